/*
 * Stands in for an interactive host by answering from queues and writing a line of text for each
 * action it is asked to do. Callers fill the queues beforehand and afterwards inspect the recorded
 * lines, the counters and the last title and pointer state. The line format matters, because
 * messages() takes the message texts back out of the recorded lines.
 */
#include "host/scripted_host.h"

namespace xl {

namespace {

QString buttonsName(Host::Buttons buttons) {
  switch (buttons) {
    case Host::Buttons::Ok:
      return QStringLiteral("Ok");
    case Host::Buttons::YesNo:
      return QStringLiteral("YesNo");
    case Host::Buttons::YesNoCancel:
      return QStringLiteral("YesNoCancel");
  }
  return QString();
}

}  // namespace

// A call with a detail text records it as a fifth part.
int ScriptedHost::messageBox(const QString& t, const QString& text, Buttons buttons, int defaultButton,
                             const QString& detail) {
  QString call = QStringLiteral("messageBox %1|%2|%3|%4").arg(t, text, buttonsName(buttons)).arg(defaultButton);
  if (!detail.isEmpty()) call += u'|' + detail;
  calls << call;
  // Runs after the call is recorded and before the queue is looked at, so the callback can already
  // see this box in calls and can still queue its answer.
  if (onMessageBox) onMessageBox();
  // With nothing queued, an Ok box answers 1 whatever defaultButton says; the other kinds answer
  // defaultButton.
  if (messageAnswers.empty()) return buttons == Buttons::Ok ? 1 : defaultButton;
  int answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

int ScriptedHost::openPreGenerationDialog() {
  int answer = 1;
  if (!dialogAnswers.empty()) {
    answer = dialogAnswers.front();
    dialogAnswers.pop_front();
  }
  // Recorded after the answer is settled, unlike a message box, so that the line can carry it.
  calls << QStringLiteral("openPreGenerationDialog %1").arg(answer);
  return answer;
}

int ScriptedHost::f_szyb(const QString& directory, const PageForm&, int reportType) {
  ++uploads;
  calls << QStringLiteral("f_szyb %1|%2").arg(directory).arg(reportType);
  // Reports success without writing a file; the form is ignored and does not appear in the record.
  return 1;
}

int ScriptedHost::f_open_help(int topic) {
  calls << QStringLiteral("f_open_help %1").arg(topic);
  return 1;
}

void ScriptedHost::setMainTitle(const QString& t) {
  title = t;
  calls << QStringLiteral("setMainTitle %1").arg(t);
}

void ScriptedHost::setBusyPointer(bool b) {
  busy = b;
  calls << QStringLiteral("setBusyPointer %1").arg(b ? 1 : 0);
}

void ScriptedHost::closeReportWindow() {
  ++closeRequests;
  calls << QStringLiteral("closeReportWindow");
}

void ScriptedHost::showStatusMessage(const QString& text) {
  statusMessages << text;
  calls << QStringLiteral("showStatusMessage %1").arg(text);
}

QStringList ScriptedHost::messages() const {
  QStringList texts;
  for (const QString& call : calls)
    if (call.startsWith(u"messageBox ")) texts << call.section(u'|', 1, 1);
  return texts;
}

}  // namespace xl

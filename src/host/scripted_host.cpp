#include "host/scripted_host.h"

namespace xl {

int ScriptedHost::messageBox(const QString& t, const QString& text, Buttons buttons, int defaultButton) {
  calls << QStringLiteral("messageBox %1|%2|%3|%4")
               .arg(t, text, buttons == Buttons::YesNo ? QStringLiteral("YesNo") : QStringLiteral("Ok"))
               .arg(defaultButton);
  if (messageAnswers.empty()) return buttons == Buttons::YesNo ? defaultButton : 1;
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
  calls << QStringLiteral("openPreGenerationDialog %1").arg(answer);
  return answer;
}

int ScriptedHost::f_szyb(const QString& directory, const PageForm&, int reportType) {
  ++uploads;
  calls << QStringLiteral("f_szyb %1|%2").arg(directory).arg(reportType);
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

QStringList ScriptedHost::messages() const {
  QStringList texts;
  for (const QString& call : calls)
    if (call.startsWith(u"messageBox ")) texts << call.section(u'|', 1, 1);
  return texts;
}

}  // namespace xl

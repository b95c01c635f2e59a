#include "host/help_topics.h"

#include <QFile>
#include <QRegularExpression>

// The help pages are compiled into this static library; nothing else refers
// to them, so they are registered by hand before the first read.
static void registerHelpPages() { Q_INIT_RESOURCE(resources); }

namespace xl {

std::optional<QString> helpTopicHtml(int topic) {
  static const bool registered = (registerHelpPages(), true);
  Q_UNUSED(registered);
  QFile file(QStringLiteral(":/help/%1.html").arg(topic));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

std::optional<QString> helpTopicText(int topic) {
  std::optional<QString> html = helpTopicHtml(topic);
  if (!html) return std::nullopt;
  static const QRegularExpression head(QStringLiteral("<head>.*</head>"),
                                       QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  static const QRegularExpression blankLines(QStringLiteral("\\n\\s*\\n+"));
  QString text = html->remove(head).remove(tag);
  text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return text.replace(blankLines, QStringLiteral("\n")).trimmed();
}

}  // namespace xl

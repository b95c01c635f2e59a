#include "platform/csv_text.h"

namespace xl {

namespace {

QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
  return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

}  // namespace

void CsvText::addLine(const QStringList& fields) {
  QStringList quoted;
  for (const QString& field : fields) quoted << csvField(field);
  text_ += quoted.join(u',') + QStringLiteral("\r\n");
}

QByteArray CsvText::bytes() const { return QByteArray("\xEF\xBB\xBF") + text_.toUtf8(); }

}  // namespace xl

#include "platform/csv_text.h"

namespace xl {

namespace {

QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
  return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString lineText(const QStringList& fields) {
  QStringList quoted;
  for (const QString& field : fields) quoted << csvField(field);
  return quoted.join(u',') + QStringLiteral("\r\n");
}

}  // namespace

void CsvText::addLine(const QStringList& fields) { text_ += lineText(fields); }

QByteArray CsvText::bytes() const { return byteOrderMark() + text_.toUtf8(); }

QByteArray CsvText::byteOrderMark() { return QByteArray("\xEF\xBB\xBF"); }

QByteArray CsvText::lineBytes(const QStringList& fields) { return lineText(fields).toUtf8(); }

}  // namespace xl

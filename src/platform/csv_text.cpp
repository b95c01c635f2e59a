/*
 * Builds CSV bytes by appending to a buffer, either the object's own or one the caller passes.
 * addLine() and lineBytes() both go through appendLine(), so stored and streamed lines come out
 * identical.
 */
#include "platform/csv_text.h"

namespace xl {

namespace {

bool needsQuotes(const QString& text) {
  for (const QChar c : text)
    if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') return true;
  return false;
}

}  // namespace

void CsvText::addLine(const QStringList& fields) { appendLine(bytes_, fields); }

// The mark is added on reading and not stored, so no lines yield the mark alone.
QByteArray CsvText::bytes() const { return byteOrderMark() + bytes_; }

QByteArray CsvText::byteOrderMark() { return QByteArray("\xEF\xBB\xBF"); }

QByteArray CsvText::lineBytes(const QStringList& fields) {
  QByteArray line;
  appendLine(line, fields);
  return line;
}

void CsvText::appendLine(QByteArray& out, const QStringList& fields) {
  for (qsizetype i = 0; i < fields.size(); ++i) appendField(out, fields.at(i), i == 0);
  endLine(out);
}

void CsvText::appendField(QByteArray& out, const QString& field, bool first) {
  if (!first) out += ',';
  if (!needsQuotes(field)) {
    out += field.toUtf8();
    return;
  }
  out += '"';
  // replace() edits in place, hence the copy; a"b becomes "a""b".
  out += QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")).toUtf8();
  out += '"';
}

void CsvText::endLine(QByteArray& out) { out += "\r\n"; }

}  // namespace xl

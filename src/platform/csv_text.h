#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace xl {

// CSV for spreadsheet programs, the one form every CSV of the program
// takes: UTF-8 with a byte order mark (so that Excel reads the Chinese
// texts as UTF-8), fields separated by commas, a field quoted where it holds
// a comma, a quote or a line break (its quotes doubled), lines ending in
// CRLF.
class CsvText {
public:
  void addLine(const QStringList& fields);
  QByteArray bytes() const;

  // For CSV written out as it is made: what bytes() begins with, then each
  // line's bytes, made whole or appended to `out` field by field (each field
  // but a line's first after a comma) and ended by endLine().
  static QByteArray byteOrderMark();
  static QByteArray lineBytes(const QStringList& fields);
  static void appendLine(QByteArray& out, const QStringList& fields);
  static void appendField(QByteArray& out, const QString& field, bool first);
  static void endLine(QByteArray& out);

private:
  QByteArray bytes_;  // the lines, in UTF-8
};

}  // namespace xl

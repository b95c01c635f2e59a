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
  // line's bytes.
  static QByteArray byteOrderMark();
  static QByteArray lineBytes(const QStringList& fields);

private:
  QString text_;
};

}  // namespace xl

/*
 * Counts a class's rows and adds up their values exactly, one row at a time, then writes the
 * totals as a line of text.
 */
#include "engine/sqlite_class_totals.h"

namespace xl {

void ClassTotals::addRow(int argc, sqlite3_value** argv, int first) {
  ++rows;
  // With `first` 5, argument 7 goes to sums[2], so `sums` needs argc - first entries.
  for (int j = first; j < argc; ++j) addExactValue(sums[static_cast<size_t>(j - first)], argv[j]);
}

void appendClassLine(QString& text, const QString& key, const ClassTotals& totals) {
  text += key + u';' + QString::number(totals.rows);
  // "?" wins over any total; a sum that took no value stays empty, unlike a total of 0.
  for (const ExactSum& sum : totals.sums)
    text += u';' + (sum.unreadable ? QStringLiteral("?") : sum.any ? exactTotal(sum).toString() : QString());
  text += u'\n';
}

}  // namespace xl

#pragma once

#include "platform/decimal.h"
#include "platform/value.h"

#include <QString>
#include <optional>

namespace xl {

// The display format of a field.
//
// "[general]" (or no format) shows a number's exact text without trailing
// zeros ("12.5", "3").
//
// A pattern is made of '#' (an optional digit), '0' (a mandatory digit), ','
// (digits grouped by three) and one '.' (the decimal point). The value is
// rounded half away from zero to the pattern's fraction digits; trailing
// fraction zeros in '#' positions are dropped. A value wider than the
// pattern shows all its integer digits. A negative value gets a leading '-';
// one that rounds to zero shows no sign. The integer part always shows at
// least one digit, so 0 with "####" shows "0" and 0.5 with "###.00" shows
// "0.50": a field that reads "" or ".50" is easily taken for empty or
// misread.
//
// NULL shows "", texts show as they are.
class DisplayFormat {
public:
  DisplayFormat() = default;  // "[general]"
  // nullopt for a format that is neither "[general]" nor a pattern.
  static std::optional<DisplayFormat> parse(const QString& format);

  QString format(const Decimal& value) const;
  QString format(const Value& value) const;
  // As format(), without digit grouping: a number for a CSV file
  // ("68492.50" where the page shows "68,492.50").
  QString formatUngrouped(const Decimal& value) const;

  // The pattern as given, "[general]" for the general format.
  QString pattern() const { return general_ ? QStringLiteral("[general]") : pattern_; }
  // The spreadsheet number format that shows a number as format() does:
  // "General" for the general format, else the pattern with a mandatory
  // integer digit ("##,###,###,###.00" as "##,###,###,##0.00"). With
  // `percent` the cell holds the fraction (0.6036 for 60.36) and the format
  // ends in "%", so the sheet shows the page's text and computes with the
  // true value.
  QString spreadsheetFormat(bool percent) const;

private:
  QString pattern_;
  bool general_ = true;
  bool grouping_ = false;
  int minimumIntegerDigits_ = 1;
  int fractionDigits_ = 0;
  int mandatoryFractionDigits_ = 0;
};

}  // namespace xl

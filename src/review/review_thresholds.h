#pragma once

namespace xl::review {

// The limits of the checks of a report before it is sent, in one place.

// A figure of pages 4 to 8 is set against the station's own months when at
// least kMinimumHistoryMonths of the kHistoryMonths before it hold it.
inline constexpr int kHistoryMonths = 24;
inline constexpr int kMinimumHistoryMonths = 6;
// It is flagged when its robust z (distance from the median in units of the
// scaled median absolute deviation) is beyond kRobustZLimit and it changed
// by more than kChangeLimitPercent against the previous month (against the
// median where the previous month is not stored).
inline constexpr double kRobustZLimit = 4.0;
inline constexpr int kChangeLimitPercent = 50;
// The median absolute deviation times this estimates the standard deviation
// of normally spread months.
inline constexpr double kMadScale = 1.4826;
// A figure whose value and median are both below this (in its own unit:
// vehicles, hours, yuan) is small: its swings are ordinary.
inline constexpr int kSmallFigure = 20;

// A generated month is flagged when fewer than this share of its working
// days (Monday to Friday of the period) lie before the generation date.
inline constexpr int kMinimumWorkingDaysPercent = 80;
// ... when more than this share of the period's repair orders are still open.
inline constexpr int kOpenOrdersPercent = 20;
// ... when the orders settled after the period's end but by the generation
// (the next month will count them) are more than this share of those
// settled in the period; repair orders and parts sales each on their own.
inline constexpr int kLateSettlementsPercent = 5;

// The longest note an acknowledgement keeps.
inline constexpr int kNoteLength = 100;

}  // namespace xl::review

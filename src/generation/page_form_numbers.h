#pragma once

namespace xl {

// The page forms dw_3 ... dw_7 of pages 4 to 8 by what they show.
inline constexpr int kCountsForm = 3;  // page 4, repair counts
inline constexpr int kHoursForm = 4;   // page 5, repair times
inline constexpr int kLabourForm = 5;  // page 6, labour income
inline constexpr int kCostForm = 6;    // page 7, revenue and cost
inline constexpr int kPartsForm = 7;   // page 8, parts retail

}  // namespace xl

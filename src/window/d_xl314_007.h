#pragma once

#include "forms/page_form_definition.h"

namespace xl {

// Page 7 "收益／成本": the cost statement against the labour income, month
// and year to date with shares, and the unit costs and incomes.
const PageFormDefinition& d_xl314_007();

}  // namespace xl

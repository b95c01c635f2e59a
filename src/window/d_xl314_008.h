#pragma once

#include "forms/page_form_definition.h"

namespace xl {

// Page 8 "备件零售额": parts income, cost, profit and margins, other income,
// the month's turnover and the parts stock figures.
const PageFormDefinition& d_xl314_008();

}  // namespace xl

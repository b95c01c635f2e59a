#pragma once

#include "forms/page_form_definition.h"

namespace xl {

// Page 4 "维修台次" by order type (report type 1): the month's repair
// vehicles by order type with their shares, and the daily ratios.
const PageFormDefinition& d_xl314_004();

}  // namespace xl

#pragma once

#include "forms/page_form_definition.h"

namespace xl {

// Page 5 "实际维修时间": productive hours C, G and I, non-productive hours and
// absence of the month and the year, with shares of the attendance hours and
// the labour efficiency. The breakdown of the productive hours takes entry.
const PageFormDefinition& d_xl314_005();

}  // namespace xl

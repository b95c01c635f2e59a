#pragma once

#include "forms/page_form_definition.h"

namespace xl {

// Page 6 "工时收入": labour income C, G and I of the month and the year with
// their shares, and the average income per working day.
const PageFormDefinition& d_xl314_006();

}  // namespace xl

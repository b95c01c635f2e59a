#pragma once

#include "forms/page_form_definition.h"

namespace xl {

// Page 4 "维修台次" per model group (every report type but 1): the month's
// repair vehicles in blocks per model group, whose titles and visibility the
// page filling sets from the station's model list, and the daily ratios.
const PageFormDefinition& d_xl314_0046();

}  // namespace xl

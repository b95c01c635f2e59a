#pragma once

#include "forms/page_form_definition.h"

namespace xl {

// Page 2 "人员情况": the station's staff from the station profile, with head
// counts, effective head counts and the productive share.
const PageFormDefinition& d_xl314_002();

}  // namespace xl

#pragma once

#include "forms/page_form_definition.h"

namespace xl {

// Page 3 "工位信息": the station's work stations and parking places from the
// station profile, with the workers per work station.
const PageFormDefinition& d_xl314_003();

}  // namespace xl

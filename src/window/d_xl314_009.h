#pragma once

#include "forms/page_form_definition.h"

namespace xl {

// The record buffer of the upload (the hidden form on page 1): one whole
// monthly record, every column in the record order, as a grid with a heading
// over each column. It never saves and takes no entry.
const PageFormDefinition& d_xl314_009();

}  // namespace xl

#pragma once

// The nine page forms of the report window.
#include "window/d_xl314_002.h"
#include "window/d_xl314_003.h"
#include "window/d_xl314_004.h"
#include "window/d_xl314_0046.h"
#include "window/d_xl314_005.h"
#include "window/d_xl314_006.h"
#include "window/d_xl314_007.h"
#include "window/d_xl314_008.h"
#include "window/d_xl314_009.h"

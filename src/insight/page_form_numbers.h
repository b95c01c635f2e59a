#pragma once

#include "generation/page_form_numbers.h"

#pragma once

#include "window/working_values.h"

#include <QByteArray>

namespace xl {

// The working values as one JSON object, keys in declaration order: NULL as
// null, whole numbers as numbers, decimals as exact decimal strings, texts as
// strings, and the per-group arrays as arrays of their elements 1 to 6.
QByteArray workingValuesJson(const WorkingValues& values);

}  // namespace xl

#pragma once

#include <QStringList>

namespace xl {

// xl314 settings: the settings files in the order they are read, and each
// host value in force with what set it. `arguments` as for a Command.
int runSettings(const QStringList& arguments);

}  // namespace xl

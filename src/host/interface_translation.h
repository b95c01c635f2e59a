#pragma once

#include "platform/result.h"

#include <QString>

class QCoreApplication;
class QTranslator;

namespace xl {

// Installs Qt's own texts (dialog buttons, context menus, print dialog) in
// the interface's Chinese: the locale's variant where the locale is Chinese,
// Simplified Chinese otherwise, since the program's own texts are. Gives
// the translator, a child of `application`, or a failure naming what is
// missing.
Result<QTranslator*> installQtTranslation(QCoreApplication& application);

}  // namespace xl

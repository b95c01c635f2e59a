#pragma once

#include <QString>
#include <ostream>

// Failure messages show a QString as its quoted text, and so a QStringList as
// a list of such texts. The build includes this header in every test source,
// so that every test program prints QStrings the same way.
void PrintTo(const QString& text, std::ostream* os);

/*
 * Converts the text to UTF-8; quotes inside it stay unescaped.
 */
#include "support/qt_printers.h"

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

#pragma once

#include <QString>

namespace xl {

// A text as a message may show it: each control character (C0 but the tab,
// DEL, C1) as \xNN, so that a value typed or read cannot move the cursor,
// clear the terminal or start a new line of the message. A tab, as in the
// database client's own messages, only moves along the line.
QString visibleText(const QString& text);

}  // namespace xl

#pragma once

#include <QString>

namespace xl {

// A text as a message may show it: each control character (C0, DEL, C1) as
// \u{hex}, so that a value typed or read cannot move the cursor, clear the
// terminal or start a new line of the message.
QString visibleText(const QString& text);

}  // namespace xl

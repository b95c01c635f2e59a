#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace xl {

// The look shared by all page forms.

// "宋体" at the given size; the installed CJK font stands in where 宋体 is
// missing, so that the Chinese texts render.
QFont formFont(int pointSize = 9, bool bold = false);

// The form's own background, which transparent labels show.
QColor formGrey();

enum class FieldLook {
  White,        // right- or left-aligned text on white in a lowered border
  Grey,         // the same on the form's grey
  Transparent,  // grid fields: no background, no border
};
QString fieldStyleSheet(FieldLook look);

}  // namespace xl

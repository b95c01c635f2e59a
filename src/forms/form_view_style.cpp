#include "forms/form_view_style.h"

namespace xl {

QFont formFont(int pointSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPointSize(pointSize);
  font.setBold(bold);
  return font;
}

QColor formGrey() { return QColor(192, 192, 192); }

namespace {

QString lookStyleSheet(FieldLook look) {
  switch (look) {
    case FieldLook::White:
      return QStringLiteral("QLineEdit { background: white; border: 2px inset #a0a0a0; padding: 0 2px; }");
    case FieldLook::Grey:
      return QStringLiteral("QLineEdit { background: %1; border: 2px inset #a0a0a0; padding: 0 2px; }")
          .arg(formGrey().name());
    case FieldLook::Transparent:
      return QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0 2px; }");
  }
  return QString();
}

}  // namespace

// The field that has the keyboard focus is framed in the highlight colour,
// read-only or not, so that the keyboard user sees where he is.
QString fieldStyleSheet(FieldLook look) {
  return lookStyleSheet(look) + QStringLiteral(" QLineEdit:focus { border: 2px solid palette(highlight); }");
}

}  // namespace xl

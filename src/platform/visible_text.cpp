#include "platform/visible_text.h"

namespace xl {

QString visibleText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u < 0xA0))
      shown += QStringLiteral("\\u{%1}").arg(u, 0, 16);
    else
      shown += c;
  }
  return shown;
}

}  // namespace xl

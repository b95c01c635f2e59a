/*
 * Copies a text one UTF-16 unit at a time, writing control characters as two hex digits: 0x1B
 * becomes \x1b.
 */
#include "platform/visible_text.h"

namespace xl {

QString visibleText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u < 0xA0))
      shown += QStringLiteral("\\x%1").arg(u, 2, 16, QChar(u'0'));
    else
      shown += c;
  }
  return shown;
}

}  // namespace xl

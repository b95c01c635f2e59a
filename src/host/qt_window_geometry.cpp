/*
 * Carries a window's geometry between runs through the user's settings file, and separately makes
 * a window fit its screen. Saving turns Qt's binary geometry into base64 text under one key, and
 * restoring reverses that. Having no user settings file is an ordinary outcome in both directions,
 * not a failure.
 */
#include "host/qt_window_geometry.h"

#include "host/gui_settings.h"
#include "host/settings_keys.h"
#include "host/settings_locations.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace xl {

Result<bool> restoreWindowGeometry(QWidget& window) {
  const std::optional<QString> file = userSettingsFile();
  if (!file) return false;
  const auto values = readGuiSettings(*file);
  if (!values) return values.error();
  const auto kept = values->find(windowGeometryKey());
  // Text that Qt does not accept as a geometry gives false, the same as a missing key.
  return kept != values->end() && window.restoreGeometry(QByteArray::fromBase64(kept->second.toLatin1()));
}

Status keepWindowGeometry(const QWidget& window) {
  const std::optional<QString> file = userSettingsFile();
  if (!file) return {};
  return writeGuiSettings(*file, [](const QString& key) { return key == windowGeometryKey(); },
                          {{windowGeometryKey(), QString::fromLatin1(window.saveGeometry().toBase64())}});
}

void fitWindowToScreen(QWidget& window) {
  const QRect available = window.screen()->availableGeometry();
  const QRect frame = window.frameGeometry();
  const QRect inside = window.geometry();
  // The frame's thickness on each side, as the distance between the outer and inner rectangles.
  QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                   frame.bottom() - inside.bottom());
  if (!window.isVisible()) {
    // No frame yet, so its size is estimated from the style. With a border of 4 and a title bar of
    // 24 the margins are 4, 28, 4, 4, and a free area of 1920 by 1040 leaves at most 1912 by 1008
    // for the window.
    if (margins.isNull()) {
      const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
      margins = QMargins(border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
    }
    window.resize(window.size().boundedTo(available.size().shrunkBy(margins)));
    return;
  }
  if (window.isMaximized() || window.isFullScreen() || available.contains(frame)) return;
  window.resize(window.size().boundedTo(available.size().shrunkBy(margins)));
  // QWidget::move places the frame's corner, not the content's, so the title bar lands inside the
  // free area.
  window.move(available.topLeft());
}

}  // namespace xl

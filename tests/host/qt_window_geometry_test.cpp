/*
 * Follows a main window through two starts that share one settings file. The first finds nothing
 * stored, is fitted to the screen, then moved and kept; the second must come up with the same
 * geometry. The settings file is removed before and after, so neither an earlier run nor a later
 * test is affected.
 */
#include "host/qt_window_geometry.h"
#include "host/qt_main_window.h"
#include "host/settings_locations.h"
#include "support/result_assertions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace xl {
namespace {

// Gives text such as "30,20 400×300", so a failed comparison can be read directly.
std::string shown(const QRect& r) {
  return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The whole window, title bar and status bar, is on the screen's free area.
void expectOnScreen(QtMainWindow& frame) {
  const QRect available = frame.screen()->availableGeometry();
  EXPECT_TRUE(available.contains(frame.frameGeometry())) << shown(frame.frameGeometry()) << " on " << shown(available);
  // The status bar's own position is relative to its parent, so it is mapped to screen coordinates
  // before the comparison.
  const QRect bar(frame.statusBar()->mapToGlobal(QPoint(0, 0)), frame.statusBar()->size());
  EXPECT_TRUE(frame.statusBar()->isVisible());
  EXPECT_TRUE(available.contains(bar)) << shown(bar);
}

TEST(WindowGeometry, FirstStartFitsTheScreenAndTheNextStartsWhereTheLastEnded) {
  const QString settings = *userSettingsFile();
  QFile::remove(settings);
  QRect kept;
  {
    QtMainWindow frame(QStringLiteral("经销商管理系统"));
    const Result<bool> restored = restoreWindowGeometry(frame);
    ASSERT_TRUE(succeeded(restored));
    // Having nothing stored is a success with the value false, not an error.
    EXPECT_FALSE(*restored);
    frame.statusBar()->showMessage(QStringLiteral("数据库：演示"));
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    fitWindowToScreen(frame);
    expectOnScreen(frame);

    // Larger than the screen and partly off it, as a window manager may
    // leave it: fitting brings the whole window back.
    frame.setGeometry(QRect(frame.screen()->availableGeometry().topLeft() + QPoint(50, 40),
                            frame.screen()->availableGeometry().size()));
    // On a free area of 1920×1080 at 0,0 the window would reach to 1970,1120 before its frame is
    // counted, so moving alone is not enough: it must shrink too.
    fitWindowToScreen(frame);
    expectOnScreen(frame);

    frame.setGeometry(QRect(QPoint(30, 20), frame.size() / 2));
    // Read back from the window, not taken from the request, so the comparison uses what the
    // window really had.
    kept = frame.geometry();
    ASSERT_TRUE(succeeded(keepWindowGeometry(frame)));
  }
  QtMainWindow again(QStringLiteral("经销商管理系统"));
  const Result<bool> restored = restoreWindowGeometry(again);
  ASSERT_TRUE(succeeded(restored));
  EXPECT_TRUE(*restored);
  EXPECT_EQ(shown(again.geometry()), shown(kept));
  QFile::remove(settings);
}

}  // namespace
}  // namespace xl

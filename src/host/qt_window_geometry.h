#pragma once

#include "platform/result.h"

#include <QString>

class QWidget;

namespace xl {

// The main window's size, place and maximised state, kept per user in [gui]
// of the user's settings file between runs.

// Gives `window` the geometry kept last: whether one was kept (else the
// window keeps its own), or a failure when the settings cannot be read.
Result<bool> restoreWindowGeometry(QWidget& window);
// Keeps the geometry of `window` for the next run; without a user folder
// there is nothing to keep and nothing fails.
Status keepWindowGeometry(const QWidget& window);

// Shrinks and moves `window` so that it fits the free area of its screen
// with its frame: its title bar and the task bar leave its status bar
// visible. Before the window manager has framed the window, the frame of a
// title bar is allowed for.
void fitWindowToScreen(QWidget& window);

}  // namespace xl

#pragma once

#include <QString>

class QWidget;

namespace xl {

// The main window's size, place and maximised state, kept per user in [gui]
// of the user's settings file between runs.

// Gives `window` the geometry kept last; false when none is kept (the
// window keeps its own) or the settings cannot be read (`error` says why).
bool restoreWindowGeometry(QWidget& window, QString* error);
// Keeps the geometry of `window` for the next run. False with `error`
// saying why; without a user folder there is nothing to keep.
bool keepWindowGeometry(const QWidget& window, QString* error);

// Shrinks and moves `window` so that it fits the free area of its screen
// with its frame: its title bar and the task bar leave its status bar
// visible. Before the window manager has framed the window, the frame of a
// title bar is allowed for.
void fitWindowToScreen(QWidget& window);

}  // namespace xl

#pragma once

#include <QWidget>

class QTextBrowser;

namespace xl {

// The help viewer: a window of its own that shows one help topic at a time;
// Esc closes it.
class QtHelpWindow : public QWidget {
  Q_OBJECT
public:
  explicit QtHelpWindow(QWidget* parent = nullptr);

  // Shows `topic` and brings the window to the front; false, showing
  // nothing, for a topic the program has no text for.
  bool showTopic(int topic);
  QString text() const;

private:
  QTextBrowser* browser_;
};

}  // namespace xl

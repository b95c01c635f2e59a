/*
 * Shows help topics as HTML in one reusable text browser that fills a separate window.
 */
#include "host/qt_help_window.h"

#include "host/help_topics.h"

#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace xl {

// Qt::Window makes this a top-level window although it has a parent, which still owns it.
QtHelpWindow::QtHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("help"));
  setWindowTitle(QStringLiteral("帮助"));
  browser_ = new QTextBrowser(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  close->setContext(Qt::WindowShortcut);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  resize(560, 480);
}

bool QtHelpWindow::showTopic(int topic) {
  // Looked up before anything changes, so an unknown topic leaves the window and its present text
  // alone.
  const std::optional<QString> html = helpTopicHtml(topic);
  if (!html) return false;
  browser_->setHtml(*html);
  show();
  raise();
  activateWindow();
  return true;
}

QString QtHelpWindow::text() const { return browser_->toPlainText(); }

}  // namespace xl

#pragma once

#include "forms/page_form.h"

#include <QWidget>

namespace xl {

// Draws a page form with Qt widgets: its layout cells, the display formats,
// the edit masks and the entry order, read-only state and hidden objects.
// Typed values go to PageForm::enterText, which raises the form's events.
// It rebuilds itself when the form's definition changes and redraws on the
// form's change signals.
class FormView : public QWidget {
  Q_OBJECT
public:
  explicit FormView(PageForm& form, QWidget* parent = nullptr);
  ~FormView() override;

  PageForm& form() { return form_; }
  // The widget that shows a column, computed field or named label; null when
  // the form has none (for tests that type into the view).
  QWidget* widgetFor(const QString& name) const;

private:
  class Impl;
  PageForm& form_;
  Impl* impl_;
};

}  // namespace xl

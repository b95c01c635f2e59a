#pragma once

#include "window/report_window.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace xl {

class FormView;
class PeriodField;

// Draws the report window w_xl314: tab_1 with its eight pages, the report
// period fields, the two commands of page 1 and the page forms dw_1 ... dw_7
// on pages 2 to 8 (dw_8 is never shown), under a line that names the
// station, the period shown and what the pages hold. It forwards the user's actions to
// ReportWindow and redraws on its signals; it holds no report logic. Closing
// the view closes the window.
class ReportWindowView : public QWidget {
  Q_OBJECT
public:
  explicit ReportWindowView(ReportWindow& window, QWidget* parent = nullptr);
  ~ReportWindowView() override;

  // Opens a report window: creates the window and its view (which owns the
  // window), lets `joinFrame` join the window to the frame it shows in, and
  // raises the open event.
  static ReportWindowView* open(const HostValues& host, SqlConnection& sqlca, Host& services,
                                ReportWindow::Commands commands, const std::function<void(ReportWindow&)>& joinFrame);

  QSize sizeHint() const override;

  ReportWindow& window() { return window_; }
  QTabWidget* tab_1() const { return tab_; }
  PeriodField* sle_1() const { return sle1_; }
  PeriodField* sle_2() const { return sle2_; }
  QPushButton* cb_1() const { return cb1_; }
  QPushButton* cb_2() const { return cb2_; }
  // The view of dw_1 ... dw_7.
  FormView* formView(int number) const;
  QLabel* stateLine() const { return stateLine_; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QWidget* createParameterPage();
  QWidget* createFormPage(int formNumber);
  void showPages();
  void showPeriodTexts();
  void showState();
  void addPageShortcuts();
  // Selects the next enabled page in the direction of `step` (1 or -1), round the end.
  void stepPage(int step);

  ReportWindow& window_;
  QTabWidget* tab_;
  QLabel* stateLine_;
  QLabel* st1_ = nullptr;
  QLabel* st2_ = nullptr;
  PeriodField* sle1_ = nullptr;
  PeriodField* sle2_ = nullptr;
  QPushButton* cb1_ = nullptr;
  QPushButton* cb2_ = nullptr;
  std::array<FormView*, ReportWindow::kPages - 1> formViews_{};
};

}  // namespace xl

#include "window/report_window_view.h"

#include "forms/form_view.h"
#include "forms/form_view_style.h"
#include "window/period_field.h"
#include "window/report_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace xl {

namespace {

// Positions and widths are given in the window's layout units; the view
// draws them at one fixed scale, chosen so that every page form fits its
// page without scrolling. Heights follow the font.
constexpr double kPixelsPerUnit = 0.42;
int pixels(int units) { return static_cast<int>(std::lround(units * kPixelsPerUnit)); }
void place(QWidget* widget, int x, int y, int width) {
  widget->setGeometry(pixels(x), pixels(y), pixels(width), widget->sizeHint().height());
}

// Where dw_1 ... dw_7 stand on their pages; each fills the rest of its page.
const QPoint kFormOrigins[ReportWindow::kPages - 1] = {{123, 200}, {329, 192}, {0, 92}, {251, 20},
                                                       {5, 0},     {0, 0},     {0, 0}};

// The tab control at its layout size.
constexpr QSize kTabControl(2917, 1644);

// The parameter page: Tab and Shift+Tab go round its controls in the page's
// order and stop nowhere else (the hidden record buffer, the tab bar).
class ParameterPage : public QWidget {
public:
  void setKeyboardOrder(std::vector<QWidget*> order) { order_ = std::move(order); }

protected:
  bool focusNextPrevChild(bool next) override {
    const auto at = std::find_if(order_.begin(), order_.end(), [](QWidget* widget) {
      QWidget* focused = QApplication::focusWidget();
      return focused && (focused == widget || widget->isAncestorOf(focused));
    });
    if (at == order_.end()) return QWidget::focusNextPrevChild(next);
    const size_t count = order_.size();
    const size_t index = static_cast<size_t>(at - order_.begin());
    for (size_t step = 1; step < count; ++step) {
      QWidget* candidate = order_[(index + (next ? step : count - step)) % count];
      if (candidate->isEnabled() && candidate->isVisibleTo(this)) {
        candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
    return true;
  }

private:
  std::vector<QWidget*> order_;
};

}  // namespace

ReportWindowView::ReportWindowView(ReportWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  setObjectName(QStringLiteral("w_xl314"));
  tab_ = new QTabWidget(this);
  tab_->setObjectName(QStringLiteral("tab_1"));
  tab_->tabBar()->setFont(formFont(9));
  // The pages scroll where the screen is smaller than the tab control.
  stateLine_ = new QLabel(this);
  stateLine_->setObjectName(QStringLiteral("state_line"));
  stateLine_->setTextFormat(Qt::PlainText);
  stateLine_->setContentsMargins(6, 3, 6, 3);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(stateLine_);
  layout->addWidget(tab_);
  addPageShortcuts();

  tab_->addTab(createParameterPage(), ReportWindow::pageCaption(1));
  for (int page = 2; page <= ReportWindow::kPages; ++page)
    tab_->addTab(createFormPage(page - 1), ReportWindow::pageCaption(page));
  for (int page = 1; page <= ReportWindow::kPages; ++page)
    tab_->widget(page - 1)->setObjectName(QStringLiteral("tabpage_%1").arg(page));

  connect(tab_, &QTabWidget::currentChanged, this, [this](int index) {
    if (!window_.selectPage(index + 1)) showPages();
  });
  connect(&window_, &ReportWindow::pagesChanged, this, &ReportWindowView::showPages);
  connect(&window_, &ReportWindow::periodTextsChanged, this, &ReportWindowView::showPeriodTexts);
  connect(&window_, &ReportWindow::reportShown, this, &ReportWindowView::showState);
  // A correction typed after a save makes the pages unsaved again.
  for (int number = 1; number < ReportWindow::kPages; ++number)
    connect(&window_.form(number), &PageForm::dataChanged, this, &ReportWindowView::showState);
  connect(&window_, &ReportWindow::focusRequested, this,
          [this](int field) { (field == 1 ? sle1_ : sle2_)->setFocus(Qt::OtherFocusReason); });
  showPages();
  showPeriodTexts();
  showState();
}

// Ctrl+Tab / Ctrl+PgDn go to the next enabled page and Ctrl+Shift+Tab /
// Ctrl+PgUp to the previous one, wherever the focus is in the window, also
// inside a page form.
void ReportWindowView::addPageShortcuts() {
  const auto add = [this](const QKeySequence& keys, int step) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, step] { stepPage(step); });
  };
  add(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
  add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
  add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
  add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
  add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

void ReportWindowView::stepPage(int step) {
  for (int i = 1; i < ReportWindow::kPages; ++i) {
    const int page = (window_.selectedPage() - 1 + step * i + ReportWindow::kPages) % ReportWindow::kPages + 1;
    if (window_.selectPage(page)) return;
  }
}

void ReportWindowView::showState() { stateLine_->setText(reportStateLine(window_)); }

// The page forms' views go first: they draw forms that the window owns.
ReportWindowView::~ReportWindowView() { delete tab_; }

QWidget* ReportWindowView::createParameterPage() {
  auto* page = new ParameterPage;
  page->setFont(formFont(9));
  st1_ = new QLabel(QStringLiteral("月报年"), page);
  st1_->setObjectName(QStringLiteral("st_1"));
  st1_->move(pixels(434), pixels(376));
  st2_ = new QLabel(QStringLiteral("月报月"), page);
  st2_->setObjectName(QStringLiteral("st_2"));
  st2_->move(pixels(1074), pixels(376));
  cb1_ = new QPushButton(QStringLiteral("确定(&1)"), page);
  cb1_->setObjectName(QStringLiteral("cb_1"));
  place(cb1_, 1829, 1108, 256);
  cb2_ = new QPushButton(QStringLiteral("上载(&2)"), page);
  cb2_->setObjectName(QStringLiteral("cb_2"));
  place(cb2_, 2103, 1108, 256);
  sle1_ = new PeriodField(QStringLiteral("####"), std::nullopt, page);
  sle1_->setObjectName(QStringLiteral("sle_1"));
  place(sle1_, 699, 368, 320);
  sle2_ = new PeriodField(QStringLiteral("##"), PeriodField::SpinRange{1, 12}, page);
  sle2_->setObjectName(QStringLiteral("sle_2"));
  place(sle2_, 1321, 368, 240);
  // Keyboard order by the controls' tab order (sle_2, cb_1, cb_2 at 20,
  // sle_1 at 50), equal ones in the order of creation.
  page->setKeyboardOrder({cb1_, cb2_, sle2_, sle1_});

  connect(cb1_, &QPushButton::clicked, &window_, &ReportWindow::cb_1_clicked);
  connect(cb2_, &QPushButton::clicked, &window_, &ReportWindow::cb_2_clicked);
  connect(sle1_, &PeriodField::userEdited, &window_, &ReportWindow::userEditedSle1);
  connect(sle2_, &PeriodField::userEdited, &window_, &ReportWindow::userEditedSle2);
  connect(sle1_, &PeriodField::editingFinished, &window_, &ReportWindow::finishSle1Edit);
  connect(sle2_, &PeriodField::editingFinished, &window_, &ReportWindow::finishSle2Edit);
  return page;
}

QWidget* ReportWindowView::createFormPage(int formNumber) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  const QPoint origin = kFormOrigins[formNumber - 1];
  layout->setContentsMargins(pixels(origin.x()), pixels(origin.y()), 0, 0);
  auto* view = new FormView(window_.form(formNumber), page);
  view->setObjectName(QStringLiteral("dw_%1").arg(formNumber));
  layout->addWidget(view);
  formViews_[static_cast<size_t>(formNumber - 1)] = view;
  return page;
}

// The tab control at its layout size under the state line; a smaller
// window scrolls the pages.
QSize ReportWindowView::sizeHint() const {
  return {pixels(kTabControl.width()), stateLine_->sizeHint().height() + pixels(kTabControl.height())};
}

FormView* ReportWindowView::formView(int number) const { return formViews_.at(static_cast<size_t>(number - 1)); }

void ReportWindowView::showPages() {
  for (int page = 1; page <= ReportWindow::kPages; ++page) tab_->setTabEnabled(page - 1, window_.pageEnabled(page));
  tab_->setCurrentIndex(window_.selectedPage() - 1);
}

void ReportWindowView::showPeriodTexts() {
  sle1_->setProgramText(window_.sle_1());
  sle2_->setProgramText(window_.sle_2());
}

// The window may refuse to close (unsaved changes kept on the user's word).
void ReportWindowView::closeEvent(QCloseEvent* event) {
  if (window_.close())
    event->accept();
  else
    event->ignore();
}

ReportWindowView* ReportWindowView::open(const HostValues& host, SqlConnection& sqlca, Host& services,
                                         ReportWindow::Commands commands,
                                         const std::function<void(ReportWindow&)>& joinFrame) {
  auto* window = new ReportWindow(host, sqlca, services);
  window->setCommands(std::move(commands));
  auto* view = new ReportWindowView(*window);
  window->setParent(view);
  joinFrame(*window);
  window->open();
  view->showState();
  return view;
}

}  // namespace xl

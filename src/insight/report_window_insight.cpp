#include "insight/report_window_insight.h"

#include "forms/form_view.h"
#include "host/qt_main_window.h"
#include "insight/change_history_dialog.h"
#include "insight/figure_origin.h"
#include "insight/figure_rows_dialog.h"
#include "insight/month_comparison_view.h"
#include "insight/page_form_numbers.h"
#include "insight/year_trend_dialog.h"
#include "window/report_window_view.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>

namespace xl {

namespace {

constexpr int kFirstDrilledForm = kCountsForm;
constexpr int kLastDrilledForm = kPartsForm;
// The forms whose figures a save changes: dw_1 ... dw_7.
constexpr int kFirstSavedForm = 1;
constexpr int kLastSavedForm = kPartsForm;

// The figures of a page form's view. On pages 4 to 8 a double-click, Enter
// or the context menu's "查看明细" opens the rows behind a generated figure,
// or says where any other figure comes from. On pages 2 to 8 the context
// menu's "修改记录" of a stored figure lists what saves changed it. The view
// rebuilds its fields when the form's definition changes (page 4 by report
// type); the filter then joins the new ones.
class DrillDown : public QObject {
public:
  DrillDown(ReportWindowView& view, int form) : QObject(view.formView(form)), view_(view), form_(form) {
    connect(&view.window().form(form), &PageForm::definitionChanged, this, &DrillDown::watchFields,
            Qt::QueuedConnection);
    watchFields();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QString field = watched->property(kFieldProperty).toString();
    if (field.isEmpty()) return false;
    const bool drilled = form_ >= kFirstDrilledForm && form_ <= kLastDrilledForm;
    // In a field that takes typing, a double-click selects a word and Enter
    // confirms the entry, as in any text field; its list is on the context
    // menu.
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool takesTyping = edit && !edit->isReadOnly();
    switch (event->type()) {
      case QEvent::MouseButtonDblClick:
        if (takesTyping || !drilled) return false;
        explain(field);
        return true;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || takesTyping || !drilled) return false;
        explain(field);
        return true;
      }
      case QEvent::ContextMenu: {
        // A text field keeps its own menu (copy, paste ...) above the entry.
        auto* textField = qobject_cast<QLineEdit*>(watched);
        std::unique_ptr<QMenu> menu(textField ? textField->createStandardContextMenu() : new QMenu);
        if (textField) menu->addSeparator();
        if (drilled) menu->addAction(QStringLiteral("查看明细"), this, [this, field] { explain(field); });
        if (isStoredFigure(field)) menu->addAction(QStringLiteral("修改记录"), this, [this, field] { history(field); });
        // The entries other views give the field, such as the review's reason.
        const QList<QAction*> given = static_cast<QWidget*>(watched)->actions();
        if (!given.isEmpty() && !menu->isEmpty()) menu->addSeparator();
        menu->addActions(given);
        if (menu->isEmpty()) return false;
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      default:
        return false;
    }
  }

private:
  static constexpr const char* kFieldProperty = "xl314_drill_field";

  void watchFields() {
    PageForm& form = view_.window().form(form_);
    if (!form.hasDefinition()) return;
    for (const LayoutCell& cell : form.definition().layout) {
      if (cell.kind != LayoutCell::Kind::Field) continue;
      QWidget* widget = view_.formView(form_)->widgetFor(cell.name);
      if (!widget || widget->property(kFieldProperty).isValid()) continue;
      widget->setProperty(kFieldProperty, cell.name);
      widget->setContextMenuPolicy(Qt::DefaultContextMenu);
      widget->installEventFilter(this);
    }
  }

  void explain(const QString& field) {
    ReportWindow& window = view_.window();
    const Result<std::optional<GeneratedFigure>> figure = generatedFigureAt(window, form_, field);
    if (figure && *figure) {
      auto* dialog = new FigureRowsDialog(window.sqlca(), **figure, &view_);
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      dialog->open();
      return;
    }
    const FigureOrigin origin = figure ? figureOrigin(window, form_, field) : FigureOrigin{figure.message()};
    QMessageBox box(figure ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("查看明细"), origin.text,
                    QMessageBox::NoButton, &view_);
    box.setObjectName(QStringLiteral("figure_origin"));
    box.setToolTip(origin.names);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
  }

  bool isStoredFigure(const QString& field) const {
    const PageForm& form = view_.window().form(form_);
    const FormColumn* column = form.definition().column(field);
    return column && column->updatable && column->constant.isEmpty() && form.rowCount() > 0;
  }

  // The figure's month: that of the record the form shows, or for the
  // profile on pages 2 and 3 the current month, into whose record a save
  // copies it.
  void history(const QString& field) {
    ReportWindow& window = view_.window();
    const PageForm& form = window.form(form_);
    const bool profile = !form.definition().column(QStringLiteral("cnf"));
    const QString year = profile ? window.host().gs_dqn : form.item(1, QStringLiteral("cnf")).toText();
    const QString month = profile ? window.host().gs_dqy : form.item(1, QStringLiteral("cyf")).toText();
    const QString label = form.definition().fieldLabel(field);
    auto* dialog = new ChangeHistoryDialog(window.sqlca(), form.item(1, QStringLiteral("cgsh")).toText(), year, month,
                                           field, label.isEmpty() ? field : label + u' ' + field, &view_);
    dialog->setObjectName(QStringLiteral("change_history"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  }

  ReportWindowView& view_;
  int form_;
};

void attachComparison(QtMainWindow& frame, ReportWindowView& view, QToolBar* tools) {
  auto* dock = new QDockWidget(QStringLiteral("对比"), &frame);
  dock->setObjectName(QStringLiteral("comparison_dock"));
  dock->setFeatures(QDockWidget::DockWidgetClosable);
  dock->setWidget(new MonthComparisonView(view.window(), dock));
  frame.addDockWidget(Qt::RightDockWidgetArea, dock);
  dock->hide();
  QObject::connect(&view, &QObject::destroyed, dock, &QObject::deleteLater);

  QAction* compare = dock->toggleViewAction();
  compare->setText(QStringLiteral("对比"));
  compare->setObjectName(QStringLiteral("compare"));
  compare->setToolTip(QStringLiteral("第 5 至 8 页的数字与上月和去年同月对比"));
  tools->addAction(compare);
}

void attachTrend(ReportWindowView& view, QToolBar* tools) {
  auto* trend = new QAction(QStringLiteral("趋势"), &view);
  trend->setObjectName(QStringLiteral("trend"));
  trend->setToolTip(QStringLiteral("一个指标在本年和上一年逐月的走势"));
  QObject::connect(trend, &QAction::triggered, &view, [&view] {
    auto* dialog = new YearTrendDialog(view.window(), &view);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  tools->addAction(trend);
}

}  // namespace

void attachInsight(QtMainWindow& frame, ReportWindowView& view) {
  auto* tools = frame.findChild<QToolBar*>(QStringLiteral("tools"));
  Q_ASSERT(tools);
  attachComparison(frame, view, tools);
  attachTrend(view, tools);
  for (int form = kFirstSavedForm; form <= kLastSavedForm; ++form) new DrillDown(view, form);
}

}  // namespace xl

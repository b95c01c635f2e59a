/*
 * Lists the doubtful figures of a report and ties each table row to its field on the pages.
 * refresh() is the hub: it runs the review, stores flags and notes in result_ and notes_, and
 * rebuilds the table and the fields' menu entries from them. Row i of the table is flag i of
 * result_, and the other handlers rely on that. Selecting a row leads to showFlag(); acknowledging
 * stores a note and refreshes.
 */
#include "review/review_view.h"

#include "forms/form_view.h"
#include "host/qt_main_window.h"
#include "review/report_review.h"
#include "review/review_notes.h"
#include "review/review_thresholds.h"
#include "window/report_window_view.h"

#include <QAction>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace xl {

namespace {

// The order serves the header labels, the texts of a row in refresh() and the stretched column
// alike; kColumns comes last so that it counts them.
enum Column { kLabel, kValue, kWhy, kNote, kColumns };
// Added after the field's own look, so that it wins over its background.
constexpr const char* kMarkedStyle = " QLineEdit { background: #ffe08a; }";

}  // namespace

ReviewView::ReviewView(ReportWindowView& view, QWidget* parent)
    : QWidget(parent),
      view_(view),
      caption_(new QLabel(this)),
      table_(new QTableWidget(0, kColumns, this)),
      note_(new QLineEdit(this)),
      acknowledge_(new QPushButton(QStringLiteral("确认无误"), this)) {
  setObjectName(QStringLiteral("review"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(table_);
  auto* noteRow = new QHBoxLayout;
  noteRow->addWidget(note_);
  noteRow->addWidget(acknowledge_);
  layout->addLayout(noteRow);
  caption_->setWordWrap(true);
  note_->setPlaceholderText(QStringLiteral("说明 (最多 %1 字)").arg(review::kNoteLength));
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("项目"), QStringLiteral("本月"), QStringLiteral("原因"), QStringLiteral("备注")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setWordWrap(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(kWhy, QHeaderView::Stretch);
  setMinimumWidth(720);

  ReportWindow& window = view_.window();
  // The signals only request a refresh. While the panel is hidden refresh() returns at once, and
  // showEvent() catches up.
  connect(&window, &ReportWindow::pagesChanged, this, [this] { scheduledRefresh_.request(); });
  connect(&window, &ReportWindow::reportShown, this, [this] { scheduledRefresh_.request(); });
  for (int form = 1; form <= ReportWindow::kPages; ++form)
    connect(&window.form(form), &PageForm::dataChanged, this, [this] { scheduledRefresh_.request(); });
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { showFlag(row); });
  connect(acknowledge_, &QPushButton::clicked, this, &ReviewView::acknowledgeSelected);
  connect(note_, &QLineEdit::returnPressed, this, &ReviewView::acknowledgeSelected);
}

void ReviewView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh();
}

void ReviewView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // An empty list takes the entries off the fields; they would select rows of a hidden table.
  giveFieldEntries({});
}

void ReviewView::refresh() {
  if (!isVisible()) return;
  ReportWindow& window = view_.window();
  // The selected flag stays selected and marked where the review still has it.
  const int selected = table_->currentRow();
  // Taken before result_ is replaced, and by key because rows shift: a flag in row 3 is found in
  // row 1 once two flags above it are gone.
  const QString selectedKey =
      selected >= 0 && selected < static_cast<int>(result_.flags.size()) ? result_.flags.at(selected).key() : QString();
  markField(nullptr);
  // Holds to the end of the method. Otherwise rebuilding and reselecting would run showFlag(),
  // which turns the page and overwrites a note being typed.
  const QSignalBlocker blocker(table_);
  table_->setRowCount(0);
  const Result<ReviewResult> reviewed = reviewReport(window, QDate::currentDate());
  // A failed review leaves no flags, matching the emptied table, so no row can be acknowledged.
  result_ = reviewed.value_or(ReviewResult());
  giveFieldEntries(result_.flags);
  if (!reviewed) {
    caption_->setText(reviewed.message());
    return;
  }
  const WorkingValues& v = window.values();
  const Result<QHash<QString, QString>> notes =
      readReviewNotes(window.sqlca(), window.host().gs_yhssgsh, v.is_dqn, v.is_dqy);
  // Notes that cannot be read do not hide the flags: they all count as open, and the message joins
  // the caption.
  notes_ = notes.value_or(QHash<QString, QString>());
  QStringList caption;
  if (v.is_dqn.isEmpty())
    caption << QStringLiteral("尚未载入月报。");
  else if (result_.flags.empty())
    caption << QStringLiteral("%1-%2 没有待核对的数字。").arg(v.is_dqn, v.is_dqy);
  else {
    qsizetype open = 0;
    for (const ReviewFlag& flag : result_.flags) open += notes_.contains(flag.key()) ? 0 : 1;
    // The two-argument arg() fills %1 and %2 together, the next two fill %3 and %4: 5 flags, 2 of
    // them with notes, read as 3 open and 2 acknowledged.
    caption << QStringLiteral("%1-%2 有 %3 项待核对的数字 (%4 项已确认)。")
                   .arg(v.is_dqn, v.is_dqy)
                   .arg(open)
                   .arg(result_.flags.size() - open);
  }
  caption << result_.notes;
  if (!notes)
    caption << notes.message();
  else if (!window.sqlca().checkWritable())
    caption << QStringLiteral("数据库只读，不能保存审核备注。");
  caption_->setText(caption.join(u'\n'));

  table_->setRowCount(static_cast<int>(result_.flags.size()));
  int row = 0;
  for (const ReviewFlag& flag : result_.flags) {
    const QString texts[kColumns] = {flag.label, flag.value, flag.why, notes_.value(flag.key())};
    for (int column = 0; column < kColumns; ++column) {
      auto* item = new QTableWidgetItem(texts[column]);
      if (column == kValue) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setToolTip(flag.why);
      table_->setItem(row, column, item);
    }
    // Signals are still blocked, so the mark is set directly; the shown page and the note field
    // stay as they are.
    if (flag.key() == selectedKey) {
      table_->setCurrentCell(row, 0);
      markField(&flag);
    }
    ++row;
  }
  table_->resizeRowsToContents();
}

void ReviewView::markField(const ReviewFlag* flag) {
  // At most one field is marked, and it gets its saved style sheet back before another is marked.
  // marked_ is a plain pointer, so the field must live until then.
  if (marked_) {
    marked_->setStyleSheet(markedLook_);
    marked_->setToolTip(QString());
  }
  marked_ = nullptr;
  if (!flag || flag->page < 2 || flag->column.isEmpty()) return;
  FormView* form = view_.formView(flag->page - 1);
  if (!form) return;
  marked_ = form->widgetFor(flag->column);
  if (!marked_) return;
  // Saved before the mark is appended, or restoring it would keep the highlight.
  markedLook_ = marked_->styleSheet();
  marked_->setStyleSheet(markedLook_ + QString::fromLatin1(kMarkedStyle));
  marked_->setToolTip(flag->why);
  marked_->setFocus();
}

void ReviewView::giveFieldEntries(const std::vector<ReviewFlag>& flags) {
  // Deleting an action takes it off its field.
  for (QAction* entry : fieldEntries_) delete entry;
  fieldEntries_.clear();
  int row = 0;
  for (const ReviewFlag& flag : flags) {
    FormView* form = flag.page >= 2 && !flag.column.isEmpty() ? view_.formView(flag.page - 1) : nullptr;
    if (QWidget* field = form ? form->widgetFor(flag.column) : nullptr) {
      auto* entry = new QAction(QStringLiteral("待核对：%1").arg(flag.why), this);
      connect(entry, &QAction::triggered, this, [this, row] { table_->setCurrentCell(row, 0); });
      field->addAction(entry);
      fieldEntries_.push_back(entry);
    }
    // Flags without a field count too, so the captured row equals the table row: if flag 1 has no
    // field, the entry of flag 2 still selects row 2.
    ++row;
  }
}

void ReviewView::showFlag(int row) {
  if (row < 0 || row >= static_cast<int>(result_.flags.size())) return markField(nullptr);
  const ReviewFlag& flag = result_.flags.at(static_cast<size_t>(row));
  // The page comes first, so that the field is on display when markField() gives it the focus.
  if (flag.page > 0) view_.window().selectPage(flag.page);
  markField(&flag);
  note_->setText(notes_.value(flag.key()));
}

void ReviewView::acknowledgeSelected() {
  const int row = table_->currentRow();
  if (row < 0 || row >= static_cast<int>(result_.flags.size())) return;
  const ReviewFlag& flag = result_.flags.at(static_cast<size_t>(row));
  ReportWindow& window = view_.window();
  // Station, year and month are the ones refresh() reads the notes by, so the note is found again.
  // On a failure the typed text stays for correction.
  if (const Status kept = keepReviewNote(window.sqlca(), window.host().gs_yhssgsh, window.values().is_dqn,
                                         window.values().is_dqy, flag.code, flag.column, note_->text());
      !kept) {
    caption_->setText(kept.message());
    return;
  }
  note_->clear();
  refresh();
}

void attachReview(QtMainWindow& frame, ReportWindowView& view) {
  auto* tools = frame.findChild<QToolBar*>(QStringLiteral("tools"));
  Q_ASSERT(tools);
  auto* dock = new QDockWidget(QStringLiteral("审核"), &frame);
  dock->setObjectName(QStringLiteral("review_dock"));
  dock->setFeatures(QDockWidget::DockWidgetClosable);
  dock->setWidget(new ReviewView(view, dock));
  frame.addDockWidget(Qt::RightDockWidgetArea, dock);
  // Hidden at first, so no review runs until the panel is opened.
  dock->hide();
  // The panel holds a reference to the view, so the dock goes when the view does.
  QObject::connect(&view, &QObject::destroyed, dock, &QObject::deleteLater);
  QAction* review = dock->toggleViewAction();
  review->setText(QStringLiteral("审核"));
  review->setObjectName(QStringLiteral("review"));
  review->setToolTip(QStringLiteral("上载前核对月报中可疑的数字"));
  tools->addAction(review);
}

}  // namespace xl

#include "forms/form_view.h"

#include "forms/form_view_style.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace xl {

namespace {

// Wide enough for the report's longest figure, "-99,999,999.99", and no
// wider, so that every page form fits its page.
int fieldWidth(const QFontMetrics& metrics) { return metrics.horizontalAdvance(QStringLiteral("-99,999,999.99")) + 12; }
constexpr int kGridFieldWidth = 60;

}  // namespace

// Builds the widgets of the form's layout and keeps them in step with the
// form. Every field is a line edit that takes the focus: entry fields take
// typing when the form is editable, all others only show their text.
class FormView::Impl : public QObject {
public:
  Impl(FormView& view, PageForm& form);

  void rebuild();
  void showValues();
  void showObjects();
  void showEditable();
  QWidget* widgetFor(const QString& name) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Field {
    QString name;
    int row = 1;
    QLineEdit* edit = nullptr;
    int entryPosition = 0;  // 0: not an entry field
  };

  void addCell(QGridLayout* grid, const LayoutCell& cell, int rowOffset, int formRow);
  Field* fieldOf(QObject* watched);
  // Hands the field's typed text to the form; false when the form refused it.
  bool commit(Field& field);
  void moveFrom(const Field& field, bool forward);
  bool takesEntry(const Field& field) const;
  FieldLook lookOf(const Field& field) const;

  PageForm& form_;
  QScrollArea* scroll_ = nullptr;
  std::vector<Field> fields_;
  std::map<QString, QLabel*> namedLabels_;
  int gridRows_ = 0;  // form rows that the grid style shows
};

FormView::Impl::Impl(FormView& view, PageForm& form) : QObject(&view), form_(form) {
  auto* layout = new QVBoxLayout(&view);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(&view);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  layout->addWidget(scroll_);
}

void FormView::Impl::rebuild() {
  fields_.clear();
  namedLabels_.clear();
  auto* content = new QWidget;
  content->setAutoFillBackground(true);
  QPalette palette = content->palette();
  palette.setColor(QPalette::Window, formGrey());
  content->setPalette(palette);
  content->setFont(formFont());
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);

  int lastRow = 0;
  int lastColumn = 0;
  if (form_.hasDefinition()) {
    const PageFormDefinition& definition = form_.definition();
    // A form without a scroll bar of its own still gets one while it is
    // wider than its page (a small screen, a narrow window), so that no
    // field is cut off out of reach.
    scroll_->setHorizontalScrollBarPolicy(definition.horizontalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAsNeeded);
    const bool gridStyle = definition.style == PageFormDefinition::Style::Grid;
    // The grid style repeats its line of fields once per row; the free form
    // shows row 1.
    int detailRow = std::numeric_limits<int>::max();
    for (const LayoutCell& cell : definition.layout)
      if (cell.kind == LayoutCell::Kind::Field) detailRow = std::min(detailRow, cell.row);
    gridRows_ = form_.rowCount();
    for (const LayoutCell& cell : definition.layout) {
      if (gridStyle && cell.kind == LayoutCell::Kind::Field) {
        for (int row = 1; row <= gridRows_; ++row) addCell(grid, cell, row - 1, row);
        lastRow = std::max(lastRow, detailRow + gridRows_ - 1);
      } else {
        addCell(grid, cell, 0, 1);
        lastRow = std::max(lastRow, cell.row + cell.rowSpan - 1);
      }
      lastColumn = std::max(lastColumn, cell.column + cell.columnSpan - 1);
    }
  }
  if (form_.hasDefinition())
    for (const auto& [column, fields] : form_.definition().blankColumns)
      grid->setColumnMinimumWidth(column, fields * fieldWidth(content->fontMetrics()));
  // The cells keep their natural size at the top left; the rest is form.
  grid->setRowStretch(lastRow + 1, 1);
  grid->setColumnStretch(lastColumn + 1, 1);

  std::stable_sort(fields_.begin(), fields_.end(),
                   [](const Field& a, const Field& b) { return a.entryPosition < b.entryPosition; });
  delete scroll_->takeWidget();
  scroll_->setWidget(content);
  showValues();
  showObjects();
  showEditable();
}

void FormView::Impl::addCell(QGridLayout* grid, const LayoutCell& cell, int rowOffset, int formRow) {
  const int row = cell.row + rowOffset;
  switch (cell.kind) {
    case LayoutCell::Kind::Label:
    case LayoutCell::Kind::Heading: {
      auto* label = new QLabel(cell.name.isEmpty() ? cell.text : form_.objectText(cell.name));
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      label->setFont(formFont(cell.pointSize, cell.bold));
      if (!cell.name.isEmpty()) namedLabels_[cell.name] = label;
      grid->addWidget(label, row, cell.column, cell.rowSpan, cell.columnSpan);
      return;
    }
    case LayoutCell::Kind::VerticalLine: {
      auto* line = new QFrame;
      line->setFrameShape(QFrame::VLine);
      line->setFrameShadow(QFrame::Sunken);
      grid->addWidget(line, row, cell.column, cell.rowSpan, cell.columnSpan, Qt::AlignHCenter);
      return;
    }
    case LayoutCell::Kind::Field: {
      const FormColumn* column = form_.definition().column(cell.name);
      Field field;
      field.name = cell.name;
      field.row = formRow;
      field.entryPosition = column ? column->entryPosition : 0;
      field.edit = new QLineEdit;
      field.edit->setObjectName(cell.name);
      field.edit->setAlignment((column && column->type == SqlType::Text ? Qt::AlignLeft : Qt::AlignRight) |
                               Qt::AlignVCenter);
      const bool gridStyle = form_.definition().style == PageFormDefinition::Style::Grid;
      field.edit->setFixedWidth(gridStyle ? kGridFieldWidth : fieldWidth(field.edit->fontMetrics()));
      field.edit->installEventFilter(this);
      grid->addWidget(field.edit, row, cell.column, cell.rowSpan, cell.columnSpan);
      fields_.push_back(field);
      return;
    }
  }
}

FieldLook FormView::Impl::lookOf(const Field& field) const {
  const PageFormDefinition& definition = form_.definition();
  if (definition.style == PageFormDefinition::Style::Grid) return FieldLook::Transparent;
  if (definition.greyFieldsExceptEntry && field.entryPosition <= 0) return FieldLook::Grey;
  // An entry field of a read-only form looks like one that takes no typing.
  if (field.entryPosition > 0 && form_.readOnly()) return FieldLook::Grey;
  return FieldLook::White;
}

void FormView::Impl::showValues() {
  if (form_.hasDefinition() && form_.definition().style == PageFormDefinition::Style::Grid &&
      gridRows_ != form_.rowCount()) {
    rebuild();
    return;
  }
  for (Field& field : fields_) {
    // Text being typed stays until the field hands it to the form.
    if (field.edit->hasFocus() && field.edit->isModified()) continue;
    field.edit->setText(form_.displayText(field.row, field.name));
  }
  showEditable();
}

void FormView::Impl::showObjects() {
  for (auto& [name, label] : namedLabels_) {
    label->setText(form_.objectText(name));
    label->setVisible(form_.objectVisible(name));
  }
  for (Field& field : fields_) field.edit->setVisible(form_.objectVisible(field.name));
}

bool FormView::Impl::takesEntry(const Field& field) const {
  return field.entryPosition > 0 && !form_.readOnly() && field.row <= form_.rowCount();
}

void FormView::Impl::showEditable() {
  for (Field& field : fields_) {
    const bool entry = takesEntry(field);
    // Every field takes the focus, so that the keyboard reaches a figure
    // and what it offers (its rows, its origin); only entry fields take
    // typing.
    field.edit->setReadOnly(!entry);
    field.edit->setFocusPolicy(Qt::StrongFocus);
    field.edit->setStyleSheet(fieldStyleSheet(lookOf(field)));
  }
}

QWidget* FormView::Impl::widgetFor(const QString& name) const {
  for (const Field& field : fields_)
    if (field.name == name && field.row == 1) return field.edit;
  auto label = namedLabels_.find(name);
  return label == namedLabels_.end() ? nullptr : label->second;
}

FormView::Impl::Field* FormView::Impl::fieldOf(QObject* watched) {
  for (Field& field : fields_)
    if (field.edit == watched) return &field;
  return nullptr;
}

bool FormView::Impl::commit(Field& field) {
  if (!field.edit->isModified()) return true;
  if (!form_.enterText(field.row, field.name, field.edit->text())) return false;
  field.edit->setText(form_.displayText(field.row, field.name));
  return true;
}

// Tab and Enter move on to the next entry field in entry order, Backtab to
// the previous one, wrapping around; hidden and read-only fields are passed
// over.
void FormView::Impl::moveFrom(const Field& field, bool forward) {
  std::vector<const Field*> order;
  for (const Field& f : fields_)
    if (takesEntry(f) && f.edit->isVisible()) order.push_back(&f);
  auto at = std::find(order.begin(), order.end(), &field);
  if (order.empty() || at == order.end()) return;
  const qsizetype index = at - order.begin();
  const qsizetype count = static_cast<qsizetype>(order.size());
  const qsizetype next = (index + (forward ? 1 : count - 1)) % count;
  order[static_cast<size_t>(next)]->edit->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool FormView::Impl::eventFilter(QObject* watched, QEvent* event) {
  Field* field = fieldOf(watched);
  if (!field || !takesEntry(*field)) return false;
  if (event->type() == QEvent::KeyPress) {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    // Tab with Ctrl belongs to the window: it switches pages.
    if (keyEvent->modifiers() & Qt::ControlModifier) return false;
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // A refused value keeps the input in its field.
    if (commit(*field)) moveFrom(*field, key != Qt::Key_Backtab);
    return true;
  }
  if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // Leaving by the mouse: a refused value gives way to the form's value.
    if (!commit(*field)) field->edit->setText(form_.displayText(field->row, field->name));
  }
  return false;
}

FormView::FormView(PageForm& form, QWidget* parent) : QWidget(parent), form_(form), impl_(new Impl(*this, form)) {
  connect(&form_, &PageForm::definitionChanged, this, [this] { impl_->rebuild(); });
  connect(&form_, &PageForm::dataChanged, this, [this] { impl_->showValues(); });
  connect(&form_, &PageForm::objectsChanged, this, [this] { impl_->showObjects(); });
  connect(&form_, &PageForm::readOnlyChanged, this, [this] { impl_->showEditable(); });
  impl_->rebuild();
}

FormView::~FormView() = default;

QWidget* FormView::widgetFor(const QString& name) const { return impl_->widgetFor(name); }

}  // namespace xl

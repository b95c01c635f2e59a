/*
 * Turns the pages of a report window into JSON for programs or into plain text for readers. Both
 * ways go over the window's forms and ask each one for the text and visibility of its objects,
 * always for row 1. The JSON side walks the columns, computed fields and named labels of the
 * form's definition, while the text side walks its layout cells in reading order. Form numbers run
 * one behind page numbers, since page 1 has no form here.
 */
#include "app/report_dump.h"

#include "window/report_state.h"

#include <QJsonArray>
#include <algorithm>

namespace xl {

namespace {

// NULL as null, a text as a string, a whole-number column as a number (in
// 64 bits) and every other number as its exact decimal text.
QJsonValue jsonValue(const Value& value, SqlType type) {
  if (value.isNull()) return QJsonValue::Null;
  // A whole number that does not fit falls through to the text below, so no digits are lost.
  if (type == SqlType::Integer && value.toDecimal().fitsInt()) return static_cast<qint64>(value.toInt().value());
  return value.toText();
}

// The raw value and the shown text go out side by side, because the display may format or replace
// the value.
QJsonObject fieldJson(const PageForm& form, const QString& name, const QJsonValue& value) {
  return {{QStringLiteral("value"), value},
          {QStringLiteral("text"), form.displayText(1, name)},
          {QStringLiteral("visible"), form.objectVisible(name)}};
}

QJsonObject formJson(const PageForm& form) {
  const PageFormDefinition& definition = form.definition();
  QJsonObject fields;
  for (const FormColumn& column : definition.columns)
    fields[column.name] = fieldJson(form, column.name, jsonValue(form.item(1, column.name), column.type));
  // Passing Decimal makes a computed field text even when it is whole: 12 goes out as a string,
  // not as a number.
  for (const ComputedField& field : definition.computed)
    fields[field.name] = fieldJson(form, field.name, jsonValue(form.computed(1, field.name), SqlType::Decimal));
  QJsonObject labels;
  // Unnamed labels are fixed text that has no key to be stored under, so they are skipped.
  for (const LayoutCell& cell : definition.layout)
    if (cell.kind == LayoutCell::Kind::Label && !cell.name.isEmpty())
      labels[cell.name] = QJsonObject{{QStringLiteral("text"), form.objectText(cell.name)},
                                      {QStringLiteral("visible"), form.objectVisible(cell.name)}};
  return {{QStringLiteral("object"), definition.name},
          {QStringLiteral("rows"), form.rowCount()},
          {QStringLiteral("readOnly"), form.readOnly()},
          {QStringLiteral("fields"), fields},
          {QStringLiteral("labels"), labels}};
}

QString cellText(const PageForm& form, const LayoutCell& cell) {
  switch (cell.kind) {
    case LayoutCell::Kind::Label:
      // A named label is asked of the form, which holds its current text; an unnamed one has only
      // the text of the layout.
      return cell.name.isEmpty() ? cell.text : form.objectText(cell.name);
    case LayoutCell::Kind::Heading:
      return cell.text;
    case LayoutCell::Kind::Field:
      return u'[' + form.displayText(1, cell.name) + u']';
    case LayoutCell::Kind::VerticalLine:
      return QStringLiteral("|");
  }
  return QString();
}

bool cellShown(const PageForm& form, const LayoutCell& cell) {
  // A cell without a name cannot be looked up in the form, so it counts as shown.
  return cell.name.isEmpty() || form.objectVisible(cell.name);
}

QString formText(const PageForm& form) {
  std::vector<const LayoutCell*> cells;
  for (const LayoutCell& cell : form.definition().layout)
    if (cellShown(form, cell)) cells.push_back(&cell);
  // Cells at the same row and column keep their layout order, which makes the output repeatable.
  std::stable_sort(cells.begin(), cells.end(), [](const LayoutCell* a, const LayoutCell* b) {
    return a->row != b->row ? a->row < b->row : a->column < b->column;
  });
  QString text;
  for (size_t i = 0; i < cells.size(); ++i) {
    // A new line starts only where the row changes, so cells in rows 1, 1 and 3 give two lines and
    // no blank one for row 2.
    const bool lineStart = i == 0 || cells[i]->row != cells[i - 1]->row;
    if (lineStart && i > 0) text += u'\n';
    if (!lineStart) text += QStringLiteral("  ");
    text += cellText(form, *cells[i]);
  }
  return text + u'\n';
}

}  // namespace

QJsonObject reportJson(ReportWindow& window) {
  const WorkingValues& v = window.values();
  QJsonObject forms;
  QJsonArray enabled;
  for (int page = 1; page <= ReportWindow::kPages; ++page) enabled.append(window.pageEnabled(page));
  for (int number = 1; number < ReportWindow::kPages; ++number)
    forms[QStringLiteral("dw_%1").arg(number)] = formJson(window.form(number));
  // Indexed by the enum that reportContents returns, so the order must follow that enum and a new
  // value there needs a name here.
  static const char* const contents[] = {"none", "stored", "generated-unsaved", "generated-saved"};
  return {{QStringLiteral("station"), window.host().gs_yhssgsh},
          {QStringLiteral("is_dqn"), v.is_dqn},
          {QStringLiteral("is_dqy"), v.is_dqy},
          {QStringLiteral("reportType"), reportTypeName(window)},
          {QStringLiteral("contents"), QLatin1String(contents[static_cast<int>(reportContents(window))])},
          {QStringLiteral("ii_fs"), v.ii_fs.isNull() ? QJsonValue() : QJsonValue(static_cast<qint64>(v.ii_fs.value()))},
          {QStringLiteral("pagesEnabled"), enabled},
          {QStringLiteral("forms"), forms}};
}

QString reportText(ReportWindow& window) {
  QString text = reportStateLine(window) + QStringLiteral("\n\n");
  for (int page = 2; page <= ReportWindow::kPages; ++page) {
    const PageForm& form = window.form(page - 1);
    text += QStringLiteral("== %1 %2  dw_%3  %4 ==\n")
                .arg(page)
                .arg(ReportWindow::pageCaption(page))
                .arg(page - 1)
                .arg(form.definition().name);
    text += formText(form) + u'\n';
  }
  return text;
}

}  // namespace xl

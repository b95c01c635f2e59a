/*
 * Sets the figures of one page beside those of two stored reports, the previous month's and that
 * of the same month a year before. compareMonths() loads both, then walks the page's layout and
 * reads each field that is not text or a date from the open form and from both reports, by the
 * same form number and name. A month without a report is no failure: its null pointer passes
 * through fieldOf() and textOf() as NULL and an empty text.
 */
#include "insight/month_comparison.h"

#include "model/report_codes.h"

namespace xl {

namespace {

using Kind = LayoutCell::Kind;

Decimal fieldOf(StoredReport* report, int form, const QString& field) {
  return report ? shownNumber(report->window().form(form), field) : Decimal();
}

QString textOf(StoredReport* report, int form, const QString& field) {
  return report ? report->window().form(form).displayText(1, field) : QString();
}

}  // namespace

QString captionOf(const PageFormDefinition& definition, const LayoutCell& field) {
  const LayoutCell* label = nullptr;
  const LayoutCell* heading = nullptr;
  for (const LayoutCell& cell : definition.layout) {
    // The nearest label on the left wins: with labels in columns 0 and 3, a field in column 5
    // takes the one in 3. A bare "%" is passed over, as it names nothing.
    if (cell.kind == Kind::Label && cell.row == field.row && cell.column < field.column && !cell.text.isEmpty() &&
        cell.text != QStringLiteral("%") && (!label || cell.column > label->column))
      label = &cell;
    // A heading counts when its span covers the field, so one in column 2 spanning 3 serves
    // columns 2 to 4; the lowest such heading above the field wins.
    if (cell.kind == Kind::Heading && cell.row < field.row && cell.column <= field.column &&
        field.column < cell.column + cell.columnSpan && (!heading || cell.row > heading->row))
      heading = &cell;
  }
  QString text = label ? label->text.trimmed() : field.name;
  if (heading) text += QStringLiteral("（%1）").arg(heading->text.trimmed());
  return text;
}

QString figureCaption(const PageFormDefinition& definition, const QString& field) {
  for (const LayoutCell& cell : definition.layout)
    if (cell.kind == Kind::Field && cell.name == field) return captionOf(definition, cell);
  return field;
}

Decimal ComparedFigure::changeFrom(const Decimal& earlier) const {
  if (current.isNull() || earlier.isNull() || earlier.isZero()) return {};
  // Dividing by the absolute value keeps a rise positive: from -50 to -25 is 25 / 50 * 100 = 50
  // percent.
  return (current - earlier) / earlier.abs() * Decimal(100);
}

Result<MonthComparison> compareMonths(ReportWindow& window, int page) {
  Q_ASSERT(page >= kFirstComparedPage && page <= kLastComparedPage);
  MonthComparison comparison;
  // Returning before the database is read leaves the figures empty, by which the view knows that
  // no report is loaded.
  if (window.values().ii_fs == kFillNotLoaded) return comparison;
  const int formNumber = page - 1;
  const PageForm& form = window.form(formNumber);
  comparison.month = {window.values().is_dqn, window.values().is_dqy};

  Result<std::vector<std::unique_ptr<StoredReport>>> loaded =
      StoredReport::load(window.host(), window.sqlca(), {comparison.month.previous(), comparison.month.yearBefore()});
  if (!loaded) return loaded.error();
  // The reports are told apart by position alone, in the order of the months passed to load().
  const std::unique_ptr<StoredReport> previous = std::move(loaded->at(0));
  const std::unique_ptr<StoredReport> yearBefore = std::move(loaded->at(1));
  comparison.previousMonthStored = previous != nullptr;
  comparison.lastYearStored = yearBefore != nullptr;

  const PageFormDefinition& definition = form.definition();
  for (const LayoutCell& cell : definition.layout) {
    if (cell.kind != Kind::Field) continue;
    const FormColumn* column = definition.column(cell.name);
    // A field without a column of its own is computed and stays in the comparison.
    if (column && (column->type == SqlType::Text || column->type == SqlType::DateTime)) continue;
    // The values are matched to the members of ComparedFigure by position, so the order here must
    // follow the struct.
    comparison.figures.push_back({cell.name, captionOf(definition, cell), shownNumber(form, cell.name),
                                  fieldOf(previous.get(), formNumber, cell.name),
                                  fieldOf(yearBefore.get(), formNumber, cell.name), form.displayText(1, cell.name),
                                  textOf(previous.get(), formNumber, cell.name),
                                  textOf(yearBefore.get(), formNumber, cell.name)});
  }
  return comparison;
}

}  // namespace xl

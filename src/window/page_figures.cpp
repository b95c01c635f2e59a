#include "window/page_figures.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace xl {

namespace {

const QString kPercent = QStringLiteral("%");

// The grid columns that hold year-to-date figures, by form object. Each
// year-to-date field stands beside the month's field of the same line that
// precedes it in the same order.
const std::map<QString, QSet<int>>& yearToDateColumns() {
  static const std::map<QString, QSet<int>> columns = {
      {QStringLiteral("d_xl314_005"), {5, 7}},
      {QStringLiteral("d_xl314_006"), {4, 5}},
      {QStringLiteral("d_xl314_007"), {4, 5}},
      {QStringLiteral("d_xl314_008"), {2}},
  };
  return columns;
}

bool covers(const LayoutCell& cell, int column) {
  return cell.column <= column && column < cell.column + cell.columnSpan;
}

bool isNumberField(const PageFormDefinition& definition, const QString& name) {
  const FormColumn* column = definition.column(name);
  return !column || (column->type != SqlType::Text && column->codeTable.isEmpty());
}

ExportField exportField(const PageForm& form, const QString& name) {
  const PageFormDefinition& definition = form.definition();
  ExportField field{.name = name, .text = form.displayText(1, name), .format = form.displayFormat(name)};
  if (isNumberField(definition, name) && !field.text.isEmpty())
    field.number = Decimal::fromText(QString(field.text).remove(u','));
  return field;
}

class PageReader {
public:
  explicit PageReader(const PageForm& form) : form_(form), definition_(form.definition()) {
    const auto year = yearToDateColumns().find(definition_.name);
    if (year != yearToDateColumns().end()) yearColumns_ = year->second;
    for (const LayoutCell& cell : definition_.layout) {
      if (cell.kind == LayoutCell::Kind::Heading) headings_.push_back(&cell);
      if (cell.kind == LayoutCell::Kind::Field) fieldColumns_.insert(cell.column);
      if (cell.kind == LayoutCell::Kind::VerticalLine) dividerColumns_.insert(cell.column);
    }
  }

  ExportPage read() {
    std::map<int, std::vector<const LayoutCell*>> rows;
    // A divider stands in every row it spans.
    for (const LayoutCell& cell : definition_.layout)
      if (shown(cell))
        for (int row = cell.row; row < cell.row + cell.rowSpan; ++row) rows[row].push_back(&cell);
    for (auto& [row, cells] : rows) {
      std::stable_sort(cells.begin(), cells.end(),
                       [](const LayoutCell* a, const LayoutCell* b) { return a->column < b->column; });
      readRow(cells);
    }
    ExportPage page;
    int lastColumn = -1;  // of the cells that remain besides the dividers
    for (const LayoutCell& cell : definition_.layout)
      if (shown(cell) && cell.kind != LayoutCell::Kind::VerticalLine &&
          (cell.kind != LayoutCell::Kind::Field || labelled_.contains(cell.name)))
        lastColumn = std::max(lastColumn, cell.column + cell.columnSpan - 1);
    // A divider before figures that are left out has nothing to set apart.
    for (const LayoutCell& cell : definition_.layout) {
      if (!shown(cell)) continue;
      if (cell.kind == LayoutCell::Kind::Field && !labelled_.contains(cell.name)) continue;
      if (cell.kind == LayoutCell::Kind::VerticalLine && cell.column > lastColumn) continue;
      page.cells.push_back(printCell(cell));
    }
    // The blocks that dividers set apart read one after the other (page 4's
    // halves, page 7's unit figures after the statement).
    std::stable_sort(figures_.begin(), figures_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [block, figure] : figures_) page.figures.push_back(std::move(figure));
    page.hasYearToDate = std::any_of(page.figures.begin(), page.figures.end(),
                                     [](const ExportFigure& figure) { return figure.yearToDate.has_value(); });
    return page;
  }

private:
  struct Group {
    const LayoutCell* label = nullptr;
    QString text;  // the label as the figures are named
    std::vector<std::pair<const LayoutCell*, ExportField>> month;
    std::vector<std::pair<const LayoutCell*, ExportField>> year;
  };

  bool shown(const LayoutCell& cell) const { return cell.name.isEmpty() || form_.objectVisible(cell.name); }

  QString labelText(const LayoutCell& cell) const {
    return cell.name.isEmpty() ? cell.text : form_.objectText(cell.name);
  }

  ExportCell printCell(const LayoutCell& cell) const {
    ExportCell shownCell{.cell = cell};
    switch (cell.kind) {
      case LayoutCell::Kind::Label:
        shownCell.text = labelText(cell);
        break;
      case LayoutCell::Kind::Heading:
        shownCell.text = cell.text;
        break;
      case LayoutCell::Kind::Field:
        shownCell.text = form_.displayText(1, cell.name);
        shownCell.rightAligned = isNumberField(definition_, cell.name);
        break;
      case LayoutCell::Kind::VerticalLine:
        break;
    }
    return shownCell;
  }

  // A line reads from left to right: a label starts a group of figures, the
  // fields after it belong to it, and a percent sign is the unit of the
  // field before it. A label without fields before the next one heads it
  // ("07 比例" and "生产性人员"). A divider ends the group. Fields before any
  // label have no name and are left out.
  void readRow(const std::vector<const LayoutCell*>& cells) {
    Group group;
    ExportField* last = nullptr;
    for (const LayoutCell* cell : cells) {
      if (cell->kind == LayoutCell::Kind::Label) {
        const QString text = labelText(*cell).trimmed();
        if (text == kPercent) {
          if (last) last->unit = kPercent;
          continue;
        }
        const bool continues = group.label && group.month.empty() && group.year.empty();
        const QString prefix = continues ? group.text + u' ' : QString();
        finish(group);
        group = Group{.label = cell, .text = prefix + text};
        last = nullptr;
      } else if (cell->kind == LayoutCell::Kind::VerticalLine) {
        finish(group);
        group = Group{};
        last = nullptr;
      } else if (cell->kind == LayoutCell::Kind::Field && group.label) {
        auto& side = yearColumns_.contains(cell->column) ? group.year : group.month;
        side.emplace_back(cell, exportField(form_, cell->name));
        last = &side.back().second;
        labelled_.insert(cell->name);
      }
    }
    finish(group);
  }

  // Pairs the group's year-to-date fields with its month fields in order. A
  // field in a year-to-date column without a month field beside it is a
  // figure of its own (page 5's "劳动效率G%").
  void finish(Group& group) {
    if (!group.label) return;
    const QString& label = group.text;
    const int block = static_cast<int>(std::count_if(dividerColumns_.begin(), dividerColumns_.end(),
                                                     [&](int divider) { return divider < group.label->column; }));
    if (group.month.empty()) std::swap(group.month, group.year);
    const auto& month = group.month;
    const auto& year = group.year;
    for (size_t i = 0; i < std::max(month.size(), year.size()); ++i) {
      const auto& [cell, field] = i < month.size() ? month[i] : year[i];
      ExportFigure figure{.label = label, .column = columnName(*cell, *group.label, field.unit), .month = field};
      if (i < month.size() && i < year.size()) {
        figure.yearToDate = year[i].second;
        figure.yearColumn = columnName(*year[i].first, *group.label, year[i].second.unit);
      }
      figures_.emplace_back(block, std::move(figure));
    }
  }

  // The heading of a field's column: the nearest heading above it over its
  // column, from a heading row that does not also stand over the label (a
  // label inside the headed columns, such as page 2's "05.1 业务接待", is
  // not named by them); else a one-column heading above the label, which
  // titles the lines below it in a column of labels (page 7's "工时收入",
  // "备件", "合计"); else the field's unit.
  QString columnName(const LayoutCell& field, const LayoutCell& label, const QString& unit) const {
    const LayoutCell* best = nullptr;
    for (const LayoutCell* heading : headings_) {
      if (heading->row >= field.row || !covers(*heading, field.column) || rowCoversColumn(heading->row, label.column))
        continue;
      if (!best || heading->row > best->row) best = heading;
    }
    if (!best && !fieldColumns_.contains(label.column))
      for (const LayoutCell* heading : headings_)
        if (heading->row < field.row && heading->column == label.column && heading->columnSpan == 1 &&
            (!best || heading->row > best->row))
          best = heading;
    return best ? best->text.trimmed() : unit;
  }

  bool rowCoversColumn(int row, int column) const {
    return std::any_of(headings_.begin(), headings_.end(),
                       [&](const LayoutCell* heading) { return heading->row == row && covers(*heading, column); });
  }

  const PageForm& form_;
  const PageFormDefinition& definition_;
  QSet<int> yearColumns_;
  QSet<int> fieldColumns_;
  QSet<int> dividerColumns_;
  std::vector<const LayoutCell*> headings_;
  std::vector<std::pair<int, ExportFigure>> figures_;  // by the block they stand in
  QSet<QString> labelled_;
};

}  // namespace

ExportPage readPage(const PageForm& form) { return PageReader(form).read(); }

QString fieldCaption(const PageForm& form, const QString& name) {
  const auto caption = [](const QString& label, const QString& column) {
    return column.isEmpty() || column == u"%" ? label : label + u' ' + column;
  };
  for (const ExportFigure& figure : readPage(form).figures) {
    if (figure.month.name == name) return caption(figure.label, figure.column);
    if (figure.yearToDate && figure.yearToDate->name == name) return caption(figure.label, figure.yearColumn);
  }
  return name;
}

}  // namespace xl

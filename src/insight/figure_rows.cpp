#include "insight/figure_rows.h"

#include "engine/aggregate_pass.h"

#include <QDateTime>
#include <algorithm>

namespace xl {

namespace {

// A key column's text: a date-time to the second, a number as its decimal.
QString cellText(const QVariant& value, RowColumn::Kind kind) {
  if (value.isNull()) return {};
  if (kind == RowColumn::kNumber) return decimalFromSql(value).toString();
  if (kind == RowColumn::kDate && value.typeId() == QMetaType::QDateTime)
    return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return value.toString();
}

// The list's columns of a part's rows, its measures last (none for a count).
SqlFragment selectList(const FigurePart& part) {
  QStringList columns;
  for (const RowColumn& column : part.kind.columns) columns << column.sql;
  SqlFragment sql(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")));
  for (const Measure& measure : part.measures) sql += SqlFragment(", ") + measure.expression;
  return sql + " ";
}

// The order a part's rows are read in: its kind's keys and, where they do
// not tell every row apart, each listed column and measure after them.
// Constant columns (an order's empty item columns) order nothing.
SqlFragment orderOf(const FigurePart& part) {
  QStringList keys;
  if (!part.kind.order.isEmpty()) keys << part.kind.order;
  if (!part.kind.orderIsUnique)
    for (const RowColumn& column : part.kind.columns)
      if (column.sql != u"NULL") keys << column.sql;
  SqlFragment sql(QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", ")));
  if (!part.kind.orderIsUnique)
    for (const Measure& measure : part.measures) sql += SqlFragment(", ") + measure.expression;
  return sql;
}

// The rows of a part that meet its condition.
SqlFragment rowsOf(const FigurePart& part) {
  return part.condition.isEmpty() ? part.rows : part.rows + " AND " + part.condition;
}

}  // namespace

const RowKind& rowKindOf(const GeneratedFigure& figure) {
  Q_ASSERT(!figure.parts.empty());
  const RowKind& kind = figure.parts.front().kind;
  Q_ASSERT(std::all_of(figure.parts.begin(), figure.parts.end(), [&](const FigurePart& part) {
    return std::equal(part.kind.columns.begin(), part.kind.columns.end(), kind.columns.begin(), kind.columns.end(),
                      [](const RowColumn& a, const RowColumn& b) { return a.caption == b.caption; });
  }));
  return kind;
}

QStringList figureRowHeaders(const GeneratedFigure& figure) {
  QStringList headers;
  for (const RowColumn& column : rowKindOf(figure).columns) headers << column.caption;
  return headers << QStringLiteral("计入数");
}

QStringList figureRowNames(const GeneratedFigure& figure) {
  QStringList names;
  for (const RowColumn& column : rowKindOf(figure).columns) names << column.name;
  return names << QStringLiteral("amount");
}

bool isNumberColumn(const GeneratedFigure& figure, int column) {
  const std::vector<RowColumn>& columns = rowKindOf(figure).columns;
  return column >= static_cast<int>(columns.size()) || columns[static_cast<size_t>(column)].kind == RowColumn::kNumber;
}

QStringList figureRowTexts(const GeneratedFigure& figure, const FigureRow& row) {
  return QStringList(row.cells) << figure.format.format(row.amount);
}

std::optional<std::vector<FigureRow>> FigureRowReader::next(int limit) {
  std::vector<FigureRow> rows;
  while (!atEnd() && static_cast<int>(rows.size()) < limit) {
    const FigurePart& part = figure_.parts[part_];
    const int wanted = limit - static_cast<int>(rows.size());
    const SqlFragment sql = selectList(part) + rowsOf(part) + orderOf(part) +
                            SqlFragment(QStringLiteral(" LIMIT ? OFFSET ?"), {Value(wanted), Value(offset_)});
    const auto read = db_.selectRows(sql.text, sql.params);
    if (!read) {
      error_ = QStringLiteral("读取明细时数据库出错：%1").arg(db_.lastError());
      return std::nullopt;
    }
    const std::vector<RowColumn>& columns = part.kind.columns;
    for (const std::vector<QVariant>& r : *read) {
      QStringList cells;
      for (size_t k = 0; k < columns.size(); ++k) cells << cellText(r[k], columns[k].kind);
      std::vector<Decimal> measures;
      for (size_t k = 0; k < part.measures.size(); ++k) measures.push_back(decimalFromSql(r[columns.size() + k]));
      const Decimal amount = part.measures.empty() ? Decimal(1) : part.combined(measures).rounded(kReadFractionDigits);
      rows.push_back({cells, amount, measures});
    }
    offset_ += static_cast<long long>(read->size());
    if (static_cast<int>(read->size()) < wanted) {
      ++part_;
      offset_ = 0;
    }
  }
  return rows;
}

std::optional<Decimal> figureTotal(SqlConnection& db, const GeneratedFigure& figure, QString* error) {
  Decimal total = 0;
  for (const FigurePart& part : figure.parts) {
    Int count;
    std::vector<Decimal> sums(part.measures.size());
    AggregatePass pass(part.rows);
    if (part.measures.empty()) pass.count(count, part.condition);
    for (size_t k = 0; k < part.measures.size(); ++k) pass.sum(sums[k], part.measures[k].expression, part.condition);
    if (!pass.run(db)) {
      if (error) *error = QStringLiteral("读取 %1 时数据库出错：%2").arg(figure.label, db.lastError());
      return std::nullopt;
    }
    total = total + nullToZero(part.measures.empty() ? Decimal(count) : part.combined(sums));
  }
  return total;
}

}  // namespace xl

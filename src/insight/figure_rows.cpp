#include "insight/figure_rows.h"

#include "model/filters.h"
#include "platform/aggregate_pass.h"

#include <QDateTime>

namespace xl {

namespace {

QString dateText(const QVariant& value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return value.toString();
}

constexpr int kMeasuresFrom = 8;  // the first measure's column in the select list

// The list's columns of a part's rows, its measures last (none for a count).
SqlFragment selectList(const FigurePart& part) {
  const QString item = part.workItems ? QStringLiteral("i.nxh, i.dpgrq") : QStringLiteral("NULL, NULL");
  SqlFragment sql(QStringLiteral("SELECT o.cwtdh, o.nsxh, %1, o.djsrq, %2, o.cxlzt, o.ccxh")
                      .arg(item, orderType(QStringLiteral("o"))));
  for (const Measure& measure : part.measures) sql += SqlFragment(", ") + measure.expression;
  return sql + " ";
}

QString orderOf(const FigurePart& part) {
  return part.workItems ? QStringLiteral(" ORDER BY o.nsxh, i.nxh") : QStringLiteral(" ORDER BY o.nsxh");
}

}  // namespace

const QStringList& figureRowHeaders() {
  static const QStringList headers{
      QStringLiteral("委托单号"), QStringLiteral("序号"),     QStringLiteral("项目"),
      QStringLiteral("结算日期"), QStringLiteral("派工日期"), QStringLiteral("类型"),
      QStringLiteral("状态"),     QStringLiteral("车型"),     QStringLiteral("计入数"),
  };
  return headers;
}

QStringList figureRowTexts(const FigureRow& row) {
  return {
      row.orderNumber, row.serial.toString(), row.item.toString(), row.settled, row.dispatched, row.type, row.status,
      row.model,       row.amount.toString()};
}

std::optional<std::vector<FigureRow>> FigureRowReader::next(int limit) {
  std::vector<FigureRow> rows;
  while (!atEnd() && static_cast<int>(rows.size()) < limit) {
    const FigurePart& part = figure_.parts[part_];
    const int wanted = limit - static_cast<int>(rows.size());
    const SqlFragment sql = selectList(part) + part.rows + " AND " + part.condition + orderOf(part) +
                            SqlFragment(QStringLiteral(" LIMIT ? OFFSET ?"), {Value(wanted), Value(offset_)});
    const auto read = db_.selectRows(sql.text, sql.params);
    if (!read) {
      error_ = QStringLiteral("读取明细时数据库出错：%1").arg(db_.lastError());
      return std::nullopt;
    }
    for (const std::vector<QVariant>& r : *read) {
      std::vector<Decimal> measures;
      for (size_t k = 0; k < part.measures.size(); ++k) measures.push_back(decimalFromSql(r[kMeasuresFrom + k]));
      const Decimal amount = part.measures.empty() ? Decimal(1) : part.combined(measures).rounded(kReadFractionDigits);
      rows.push_back({textFromSql(r[0]), intFromSql(r[1]), intFromSql(r[2]), dateText(r[4]), dateText(r[3]),
                      textFromSql(r[5]), textFromSql(r[6]), textFromSql(r[7]), amount, measures});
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

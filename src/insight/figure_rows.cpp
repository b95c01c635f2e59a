#include "insight/figure_rows.h"

#include "engine/aggregate_pass.h"

#include <algorithm>

namespace xl {

namespace {

// A key column's text: a number as its decimal (a whole number's digits
// directly, as its decimal writes them), a date-time as the database gives
// it (see columnSql()).
QString cellText(const QVariant& value, RowColumn::Kind kind) {
  if (value.isNull()) return {};
  if (kind == RowColumn::kNumber) {
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
      return QString::number(value.toLongLong());
    return decimalFromSql(value).toString();
  }
  return value.toString();
}

// The keys a part's rows are read in order of: its kind's keys and, where
// they do not tell every row apart, each listed column and measure after
// them. Constant columns (an order's empty item columns) order nothing.
std::vector<SqlFragment> orderKeys(const FigurePart& part) {
  std::vector<SqlFragment> keys;
  for (const QString& key : part.kind.order) keys.emplace_back(key);
  if (!part.kind.orderIsUnique) {
    for (const RowColumn& column : part.kind.columns)
      if (column.sql != u"NULL") keys.emplace_back(column.sql);
    for (const Measure& measure : part.measures) keys.push_back(measure.expression);
  }
  Q_ASSERT(!keys.empty());
  return keys;
}

// A listed column as the list shows it. PostgreSQL writes a date-time's text
// to the second itself: the driver would make a local date-time of each
// value, asking the system for its time zone every time, only for it to be
// written back as this text. SQLite keeps a date-time as its text.
QString columnSql(const RowColumn& column, Dialect dialect) {
  if (dialect == Dialect::Postgres && column.kind == RowColumn::kDate && column.sql != u"NULL")
    return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(column.sql);
  return column.sql;
}

// The list's columns of a part's rows, its measures (none for a count), then
// the order keys `resumeKeys` as the next page compares them: PostgreSQL's as
// their exact text, which a parameter in their place reads back in their own
// type; SQLite's as they are stored.
SqlFragment selectList(const FigurePart& part, const std::vector<SqlFragment>& resumeKeys, Dialect dialect) {
  QStringList columns;
  for (const RowColumn& column : part.kind.columns) columns << columnSql(column, dialect);
  SqlFragment sql(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")));
  for (const Measure& measure : part.measures) sql += SqlFragment(", ") + measure.expression;
  for (const SqlFragment& key : resumeKeys)
    sql += dialect == Dialect::Postgres ? SqlFragment(", CAST(") + key + " AS text)" : SqlFragment(", ") + key;
  return sql + " ";
}

// A parameter that compares as the key value `value` read: a SQLite value
// bound in its own storage class (a binary float through its 17-digit text,
// which reads back exactly), so that the comparison orders as ORDER BY does.
SqlFragment keyValue(const QVariant& value, Dialect dialect) {
  if (dialect == Dialect::Sqlite) {
    switch (value.typeId()) {
      case QMetaType::Double:
        return SqlFragment(QStringLiteral("CAST(? AS REAL)"), {QString::number(value.toDouble(), 'g', 17)});
      case QMetaType::Int:
      case QMetaType::LongLong:
        return SqlFragment(QStringLiteral("?"), {value.toLongLong()});
      default:
        break;
    }
  }
  return SqlFragment(QStringLiteral("?"), {value.toString()});
}

// The test that a row comes after the keys `last` in the order of `keys` (or
// has those very keys, where `orEqual`): some key greater and every key
// before it equal. NULL sorts first on SQLite and last on PostgreSQL.
SqlFragment afterKeys(const std::vector<SqlFragment>& keys, const std::vector<QVariant>& last, bool orEqual,
                      Dialect dialect) {
  const bool nullsFirst = dialect == Dialect::Sqlite;
  const auto equal = [&](const SqlFragment& key, const QVariant& value) {
    return value.isNull() ? key + " IS NULL" : key + " = " + keyValue(value, dialect);
  };
  // The key beyond `value` by `op` (">" or ">="), NULL in its place in the
  // order; "1 = 0" where nothing comes after a NULL.
  const auto beyond = [&](const SqlFragment& key, const QVariant& value, const char* op) -> SqlFragment {
    if (value.isNull()) return nullsFirst ? SqlFragment(key + " IS NOT NULL") : SqlFragment("1 = 0");
    const SqlFragment compared =
        key + SqlFragment(QStringLiteral(" %1 ").arg(QString::fromLatin1(op))) + keyValue(value, dialect);
    return nullsFirst ? compared : compared || key + " IS NULL";
  };
  SqlFragment after;
  SqlFragment equalSoFar;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (!last[k].isNull() || nullsFirst) after = after || (equalSoFar && beyond(keys[k], last[k], ">"));
    equalSoFar = equalSoFar && equal(keys[k], last[k]);
  }
  if (orEqual) after = after || equalSoFar;
  if (after.isEmpty()) return SqlFragment("1 = 0");
  // The first key's bound, which an index on it can seek to.
  if (keys.size() > 1 && !(last[0].isNull() && nullsFirst)) {
    const SqlFragment bound = last[0].isNull() ? keys[0] + " IS NULL" : beyond(keys[0], last[0], ">=");
    return bound && after;
  }
  return SqlFragment("(") + after + ")";
}

SqlFragment orderBy(const std::vector<SqlFragment>& keys) {
  return SqlFragment(" ORDER BY ") + joined(keys, QStringLiteral(", "));
}

// The rows of a part that meet its condition.
SqlFragment rowsOf(const FigurePart& part) {
  return part.condition.isEmpty() ? part.rows : part.rows + " AND " + part.condition;
}

// The row of a part from its values: its cells, then its measures, each
// taken as the number the database gives; nullopt with the failure recorded
// where a measure's value is no number.
std::optional<FigureRow> figureRow(SqlConnection& db, const FigurePart& part, const std::vector<QVariant>& values) {
  const std::vector<RowColumn>& columns = part.kind.columns;
  QStringList cells;
  for (size_t k = 0; k < columns.size(); ++k) cells << cellText(values[k], columns[k].kind);
  std::vector<Decimal> measures;
  for (size_t k = 0; k < part.measures.size(); ++k) {
    const QVariant& value = values[columns.size() + k];
    const std::optional<Decimal> number = numberFromSql(value);
    if (!number) {
      QStringList row;
      for (size_t c = 0; c < columns.size(); ++c)
        if (!cells.at(static_cast<qsizetype>(c)).isEmpty())
          row << columns[c].caption + u' ' + cells.at(static_cast<qsizetype>(c));
      db.recordError(QStringLiteral("明细行（%1）中 %2 的值 \"%3\" 不是数字")
                         .arg(row.join(QStringLiteral("，")), part.measures[k].expression.text, value.toString()));
      return std::nullopt;
    }
    measures.push_back(*number);
  }
  const Decimal amount = part.measures.empty() ? Decimal(1) : part.combined(measures).rounded(kReadFractionDigits);
  return FigureRow{cells, amount, measures};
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

FigureRowReader::FigureRowReader(SqlConnection& db, const GeneratedFigure& figure) : db_(db), figure_(figure) {
  startPart();
}

std::optional<std::vector<FigureRow>> FigureRowReader::next(int limit) {
  std::vector<FigureRow> rows;
  const auto take = [&](const FigureRow& row) { rows.push_back(row); };
  while (!atEnd() && static_cast<int>(rows.size()) < limit)
    if (!readPart(limit - static_cast<int>(rows.size()), take)) return std::nullopt;
  return rows;
}

bool FigureRowReader::readAll(const std::function<void(const FigureRow&)>& take) {
  while (!atEnd())
    if (!readPart(std::nullopt, take)) return false;
  return true;
}

bool FigureRowReader::readPart(std::optional<int> limit, const std::function<void(const FigureRow&)>& take) {
  const FigurePart& part = figure_.parts[part_];
  const Dialect dialect = db_.dialect();
  const std::vector<SqlFragment> keys = orderKeys(part);
  // Where the keys do not tell every row apart, the page starts at the last
  // keys read and passes over the rows with those keys already read: rows
  // that equal in every key are the same in every column of the list.
  const bool resume = !lastKeys_.empty();
  const long long passed = resume && !part.kind.orderIsUnique ? lastKeysRead_ : 0;
  // Only a page that may end before the part does reads the keys to go on from.
  SqlFragment sql = selectList(part, limit ? keys : std::vector<SqlFragment>(), dialect) + rowsOf(part);
  if (resume) sql += SqlFragment(" AND ") + afterKeys(keys, lastKeys_, !part.kind.orderIsUnique, dialect);
  sql += orderBy(keys);
  if (limit) sql += SqlFragment(QStringLiteral(" LIMIT ?"), {Value(*limit + passed)});
  const size_t firstKey = part.kind.columns.size() + part.measures.size();
  long long read = 0;
  bool unreadable = false;
  const bool ok = db_.selectEach(sql.text, sql.params, [&](std::vector<QVariant>&& values) {
    if (++read <= passed || unreadable) return;
    if (limit) {
      std::vector<QVariant> rowKeys(values.begin() + static_cast<std::ptrdiff_t>(firstKey), values.end());
      if (rowKeys == lastKeys_) {
        ++lastKeysRead_;
      } else {
        lastKeys_ = std::move(rowKeys);
        lastKeysRead_ = 1;
      }
    }
    const std::optional<FigureRow> row = figureRow(db_, part, values);
    if (!row) {
      unreadable = true;
      return;
    }
    ++partRows_;
    for (size_t k = 0; k < partSums_.size(); ++k)
      if (!row->measures[k].isNull()) partSums_[k] = nullToZero(partSums_[k]) + row->measures[k];
    take(*row);
  });
  if (!ok || unreadable) {
    error_ = QStringLiteral("读取明细时数据库出错：%1").arg(db_.lastError());
    return false;
  }
  if (!limit || read < *limit + passed) endPart();
  return true;
}

void FigureRowReader::endPart() {
  const FigurePart& part = figure_.parts[part_];
  std::vector<Decimal> sums = partSums_;
  // Each sum as the generation reads it.
  for (Decimal& sum : sums) sum = sum.rounded(kReadFractionDigits);
  total_ = total_ + nullToZero(part.measures.empty() ? Decimal(partRows_) : part.combined(sums));
  ++part_;
  startPart();
}

void FigureRowReader::startPart() {
  lastKeys_.clear();
  lastKeysRead_ = 0;
  partRows_ = 0;
  partSums_.assign(atEnd() ? 0 : figure_.parts[part_].measures.size(), Decimal());
}

Result<Decimal> figureTotal(SqlConnection& db, const GeneratedFigure& figure) {
  Decimal total = 0;
  for (const FigurePart& part : figure.parts) {
    Int count;
    std::vector<Decimal> sums(part.measures.size());
    AggregatePass pass(part.rows);
    if (part.measures.empty()) pass.count(count, part.condition);
    for (size_t k = 0; k < part.measures.size(); ++k) pass.sum(sums[k], part.measures[k].expression, part.condition);
    if (!pass.run(db)) return Failure{QStringLiteral("读取 %1 时数据库出错：%2").arg(figure.label, db.lastError())};
    total = total + nullToZero(part.measures.empty() ? Decimal(count) : part.combined(sums));
  }
  return total;
}

}  // namespace xl

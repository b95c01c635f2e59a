#include "model/number_check.h"

#include "model/schema.h"

#include <QStringList>

namespace xl {

namespace {

bool isWholeNumber(SqlType type) { return type == SqlType::Integer || type == SqlType::Number; }
bool isNumber(SqlType type) { return type != SqlType::Text && type != SqlType::DateTime; }

// The test that a column's value cannot be a figure, in the database's own
// terms. PostgreSQL enforces its types: only a floating-point column holds
// an infinity or NaN, a numeric one NaN.
QString unreadable(const SqlConnection& db, const TableColumn& column) {
  const QString& c = column.name;
  if (db.dialect() == Dialect::Postgres) {
    if (column.type == SqlType::Number)
      return QStringLiteral("(%1 IN ('Infinity', '-Infinity', 'NaN') OR abs(%1) >= 9.2233720368547758e18)").arg(c);
    if (column.type == SqlType::Decimal) return QStringLiteral("%1 = 'NaN'").arg(c);
    return QString();
  }
  const QString notNumber = QStringLiteral("typeof(%1) IN ('text', 'blob')").arg(c);
  if (isWholeNumber(column.type))
    return QStringLiteral(
               "(%1 OR (typeof(%2) = 'real' AND NOT (%2 > -9.2233720368547758e18 AND %2 < 9.2233720368547758e18)))")
        .arg(notNumber, c);
  return QStringLiteral("(%1 OR %2 = 9e999 OR %2 = -9e999)").arg(notNumber, c);
}

// Whether the report reads `value` of `column`, by the rules it reads with.
bool readable(const QVariant& value, const TableColumn& column) {
  const std::optional<Decimal> number = numberFromSql(value);
  return number && (!isWholeNumber(column.type) || number->fitsInt());
}

}  // namespace

QString findUnreadableNumber(SqlConnection& db, const QString& station) {
  for (const TableDefinition* table : schemaTables()) {
    QStringList tests;
    std::vector<const TableColumn*> checked;
    for (const TableColumn& column : table->columns) {
      if (!isNumber(column.type)) continue;
      const QString test = unreadable(db, column);
      if (test.isEmpty()) continue;
      tests << test;
      checked.push_back(&column);
    }
    if (tests.isEmpty()) continue;
    const bool perStation = table->column(QStringLiteral("cgsh")) != nullptr;
    QStringList selected = table->primaryKey;
    for (const TableColumn* column : checked) selected << column->name;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3(%4) LIMIT 1")
                            .arg(selected.join(u", "), table->name,
                                 perStation ? QStringLiteral("cgsh = ? AND ") : QString(), tests.join(u" OR "));
    const std::optional<std::vector<QVariant>> row =
        db.selectRow(sql, perStation ? std::vector<Value>{station} : std::vector<Value>{});
    if (db.sqlStatus() == SqlConnection::kError) return db.lastError();
    if (!row) continue;
    QStringList key;
    for (qsizetype i = 0; i < table->primaryKey.size(); ++i)
      key << QStringLiteral("%1 = %2").arg(table->primaryKey[i], row->at(static_cast<size_t>(i)).toString());
    for (size_t i = 0; i < checked.size(); ++i) {
      const QVariant& value = row->at(static_cast<size_t>(table->primaryKey.size()) + i);
      if (readable(value, *checked[i])) continue;
      return QStringLiteral("表 %1 中 %2 的行，列 %3 的值 \"%4\" %5")
          .arg(table->name, key.join(QStringLiteral("，")), checked[i]->name, value.toString(),
               numberFromSql(value) ? QStringLiteral("超出整数范围") : QStringLiteral("不是数字"));
    }
  }
  return QString();
}

}  // namespace xl

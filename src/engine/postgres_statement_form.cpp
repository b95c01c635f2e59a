#include "engine/postgres_statement_form.h"

#include <QStringList>

namespace xl {

namespace {

bool hasChecks(const ClassStatement& s) { return s.checks && !s.checks->isEmpty(); }

// The first row (by its tuple id) of the rows summed in each group whose
// checked values are no numbers: NaN sorts above every number, so the
// greatest of a row's decimals is NaN when one is; the greatest and the
// least of its whole numbers also show an infinity and a value beyond 64
// bits.
SqlFragment unreadableRows(const NumberChecks& checks) {
  QStringList whole;
  QStringList decimal;
  for (const CheckedColumn& c : checks.columns)
    (c.kind == NumberKind::Whole ? whole : decimal) << checks.alias + u'.' + c.name;
  QStringList tests;
  if (!whole.isEmpty())
    tests << QStringLiteral("greatest(%1) >= 9.2233720368547758e18 OR least(%1) <= -9.2233720368547758e18")
                 .arg(whole.join(QStringLiteral(", ")));
  if (!decimal.isEmpty()) tests << QStringLiteral("greatest(%1) = 'NaN'").arg(decimal.join(QStringLiteral(", ")));
  return SqlFragment(
      QStringLiteral("min(%1.ctid) FILTER (WHERE %2)").arg(checks.alias, tests.join(QStringLiteral(" OR "))));
}

class PostgresStatementForm final : public StatementForm {
public:
  SqlFragment classes(const SqlConnection& db, const ClassStatement& s) const override {
    Q_ASSERT_X(s.store == ClassStatement::Store::None, "PostgresStatementForm", "rows attributed on SQLite");
    // The exact sums of the values, after `columns`.
    auto withSums = [&](std::vector<SqlFragment> columns) {
      for (const SqlFragment& v : s.values) columns.push_back(SqlFragment(db.exactSum(v.text), v.params));
      if (hasChecks(s)) columns.push_back(unreadableRows(*s.checks));
      return joined(columns, QStringLiteral(", "));
    };
    if (s.shape) {
      const SqlFragment first(QStringLiteral("min(%1.ctid)::text, count(*)").arg(s.shape->alias));
      return SqlFragment("SELECT ") + withSums({first}) + " " + s.rows + " GROUP BY " +
             joined(s.shape->keys, QStringLiteral(", "));
    }
    std::vector<SqlFragment> columns;
    for (const SqlFragment& c : s.conditions) columns.push_back(SqlFragment("(") + c + ")");
    columns.push_back(SqlFragment("count(*)"));
    SqlFragment select = SqlFragment("SELECT ") + withSums(std::move(columns)) + " " + s.rows;
    if (s.conditions.empty()) return select;
    QStringList groups;
    for (size_t i = 1; i <= s.conditions.size(); ++i) groups << QString::number(i);
    return select + SqlFragment(QStringLiteral(" GROUP BY ") + groups.join(u", "));
  }

  std::optional<std::vector<PassClass>> readClasses(SqlConnection& db, const SqlFragment& sql, const ClassStatement& s,
                                                    std::vector<QString>* firstRows,
                                                    QString* unreadableRow) const override {
    const std::optional<std::vector<std::vector<QVariant>>> rows = db.selectRows(sql.text, sql.params);
    if (!rows) return std::nullopt;
    // By shape the first column is the shape's first row, else the conditions.
    const size_t k = s.shape ? 1 : s.conditions.size();
    std::vector<PassClass> classes;
    for (const std::vector<QVariant>& r : *rows) {
      PassClass c;
      if (s.shape)
        firstRows->push_back(r[0].toString());
      else
        for (size_t i = 0; i < k; ++i)
          if (!r[i].isNull() && r[i].toBool()) c.conditions |= 1ULL << i;
      c.rows = r[k].toLongLong();
      for (size_t e = 0; e < s.values.size(); ++e) c.sums.push_back(numberFromSql(r[k + 1 + e]));
      if (const size_t checked = k + 1 + s.values.size(); hasChecks(s) && !r[checked].isNull())
        *unreadableRow = r[checked].toString();
      classes.push_back(std::move(c));
    }
    return classes;
  }

  QString rowId(const QString& alias) const override { return alias + QStringLiteral(".ctid"); }
  QString rowIdText(const QString& id) const override { return id + QStringLiteral("::text"); }
  // The first rows as an array of tuple ids.
  SqlFragment amongRows(const std::vector<QString>& firstRows) const override {
    QStringList list;
    for (const QString& row : firstRows) list << u'"' + row + u'"';
    return SqlFragment("= ANY(CAST(? AS tid[]))", {u'{' + list.join(u',') + u'}'});
  }
};

}  // namespace

const StatementForm& postgresStatementForm() {
  static const PostgresStatementForm form;
  return form;
}

}  // namespace xl

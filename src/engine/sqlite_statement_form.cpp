/*
 * Writes a pass's statement as a SELECT of one registered aggregate and reads the classes back
 * from the single text it returns. classes() lines up the arguments as store and key, conditions
 * or shape keys, checked values, then summed values. The checked values name their columns by
 * argument position, so this order and the counts must agree with what the aggregates expect.
 * readClasses() installs the aggregates on the connection before it runs the statement.
 */
#include "engine/sqlite_statement_form.h"

#include "engine/sqlite_pass_aggregates.h"

#include <QStringList>

namespace xl {

namespace {

// The aggregate's text of a sum: empty for NULL, "?" for a value that was
// no finite number.
std::optional<Decimal> sumOfText(QStringView text) {
  if (text == u"?") return std::nullopt;
  return Decimal::fromText(text);
}

}  // namespace

// The first argument gives the number of columns added here, then each test as its kind and
// argument position. With 3 arguments before, t.a among those after, and t.a (whole) and t.b (not
// whole) to check, it is '1;d5,w6': the kinds stand at 3, t.rowid at 4, t.b at 5 and t.a at 6.
std::vector<SqlFragment> sqliteCheckedValues(const NumberChecks* checks, const std::vector<SqlFragment>& before,
                                             const std::vector<SqlFragment>& after) {
  // Both places are filled even with nothing to test, so the summed values still start two
  // arguments after `before`.
  if (!checks || checks->isEmpty()) return {SqlFragment("'0;'"), SqlFragment("NULL")};
  // Where the statement reads the column as an argument already (a key, a
  // shape's key, a summed value), the check tests that argument.
  auto indexOf = [](const std::vector<SqlFragment>& arguments, const QString& column) -> qsizetype {
    // Only a bare column without parameters matches; an expression around the column is another
    // value, and the column is then read on its own.
    for (size_t i = 0; i < arguments.size(); ++i)
      if (arguments[i].params.empty() && arguments[i].text == column) return static_cast<qsizetype>(i);
    return -1;
  };
  std::vector<SqlFragment> own;
  QStringList tested;
  std::vector<std::pair<QChar, QString>> inAfter;  // found among `after`: placed once own's count is known
  for (const CheckedColumn& c : checks->columns) {
    const QChar kind = c.kind == NumberKind::Whole ? u'w' : u'd';
    const QString column = checks->alias + u'.' + c.name;
    if (const qsizetype i = indexOf(before, column); i >= 0) {
      tested << kind + QString::number(i);
    } else if (indexOf(after, column) >= 0) {
      inAfter.emplace_back(kind, column);
    } else {
      // The 2 stands for the kinds and the row id, which come before the added columns.
      tested << kind + QString::number(before.size() + 2 + own.size());
      own.emplace_back(column);
    }
  }
  const size_t afterAt = before.size() + 2 + own.size();
  for (const auto& [kind, column] : inAfter) tested << kind + QString::number(afterAt + indexOf(after, column));
  std::vector<SqlFragment> arguments{SqlFragment(QStringLiteral("'%1;%2'").arg(own.size()).arg(tested.join(u','))),
                                     SqlFragment(checks->alias + QStringLiteral(".rowid"))};
  arguments.insert(arguments.end(), own.begin(), own.end());
  return arguments;
}

namespace {

// Holds no state, so one object can serve every connection. readClasses() must get the same
// ClassStatement as classes(), as the shape and the number of values decide how a line is read.
class SqliteStatementForm final : public StatementForm {
public:
  SqlFragment classes(const SqlConnection&, const ClassStatement& s) const override {
    using Store = ClassStatement::Store;
    std::vector<SqlFragment> arguments;  // one each
    if (s.store != Store::None) {
      arguments.push_back(SqlFragment("?", {Value(s.storeId)}));
      arguments.push_back(s.key);
    }
    const char* aggregate = s.store == Store::Attributed ? "xl_attributed_class_sums"
                            : s.store == Store::Kept     ? "xl_keyed_class_sums"
                                                         : "xl_class_sums";
    if (s.shape) {
      Q_ASSERT_X(s.store != Store::Attributed, "SqliteStatementForm", "rows by shape have no owner");
      // xl_shape_sums takes a store and a key in every call; 0 and NULL hold their places when no
      // store is used.
      if (s.store == Store::None) arguments.insert(arguments.end(), {SqlFragment("0"), SqlFragment("NULL")});
      arguments.push_back(SqlFragment(s.shape->alias + QStringLiteral(".rowid")));
      arguments.push_back(SqlFragment(QString::number(s.shape->keys.size())));
      arguments.insert(arguments.end(), s.shape->keys.begin(), s.shape->keys.end());
      aggregate = "xl_shape_sums";
    } else {
      // The count tells the aggregate where the conditions end.
      arguments.push_back(SqlFragment(QString::number(s.conditions.size())));
      for (const SqlFragment& c : s.conditions) arguments.push_back(SqlFragment("(") + c + ")");
    }
    // Called once all earlier arguments are in place, as their number fixes the positions written
    // into the kinds.
    const std::vector<SqlFragment> checked = sqliteCheckedValues(s.checks, arguments, s.values);
    arguments.insert(arguments.end(), checked.begin(), checked.end());
    arguments.insert(arguments.end(), s.values.begin(), s.values.end());
    return SqlFragment("SELECT ") + aggregate + "(" + joined(arguments, QStringLiteral(", ")) + ") " + s.rows;
  }

  std::optional<std::vector<PassClass>> readClasses(SqlConnection& db, const SqlFragment& sql, const ClassStatement& s,
                                                    std::vector<QString>* firstRows,
                                                    QString* unreadableRow) const override {
    if (!haveSqlitePassAggregates(db)) return std::nullopt;
    const std::optional<std::vector<QVariant>> row = db.selectRow(sql.text, sql.params);
    // Anything but one row counts as a failure, while an empty text is a success with no classes.
    if (!row || db.lastRowCount() != 1 || row->empty()) return std::nullopt;
    std::vector<PassClass> classes;
    const QString text = (*row)[0].toString();
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
      if (line.startsWith(u'!')) {
        *unreadableRow = line.mid(1).toString();
        continue;
      }
      const QList<QStringView> fields = line.split(u';');
      Q_ASSERT(static_cast<size_t>(fields.size()) == 2 + s.values.size());
      // By conditions, "5;3;12.5;?" is the class where conditions 0 and 2 hold, with 3 rows, a
      // first sum of 12.5 and no second sum. By shape the first field is a row id, so the
      // conditions stay 0.
      PassClass c{s.shape ? 0 : fields[0].toULongLong(), fields[1].toLongLong(), {}};
      if (s.shape) firstRows->push_back(fields[0].toString());
      for (qsizetype k = 2; k < fields.size(); ++k) c.sums.push_back(sumOfText(fields[k]));
      classes.push_back(std::move(c));
    }
    return classes;
  }

  QString rowId(const QString& alias) const override { return alias + QStringLiteral(".rowid"); }
  QString rowIdText(const QString& id) const override { return id; }
  // The first rows as a JSON array of row ids.
  SqlFragment amongRows(const std::vector<QString>& firstRows) const override {
    // The ids go in unquoted, so json_each gives integers to compare with rowids. One parameter
    // serves however many rows there are, and an empty list matches none.
    QStringList list(firstRows.begin(), firstRows.end());
    return SqlFragment("IN (SELECT value FROM json_each(?))", {u'[' + list.join(u',') + u']'});
  }
};

}  // namespace

const StatementForm& sqliteStatementForm() {
  static const SqliteStatementForm form;
  return form;
}

// Cheap to call before each statement, as a connection that has the aggregates is recognised by
// its driver's property.
bool haveSqlitePassAggregates(SqlConnection& db) {
  if (installSqlitePassAggregates(db.database())) return true;
  db.recordError(QStringLiteral("无法在 SQLite 数据库上注册汇总函数"));
  return false;
}

}  // namespace xl

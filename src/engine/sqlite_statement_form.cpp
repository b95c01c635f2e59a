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

SqlFragment sqliteCheckedValues(const NumberChecks* checks) {
  if (!checks || checks->isEmpty()) return SqlFragment("'', NULL");
  QString kinds;
  QStringList columns{checks->alias + QStringLiteral(".rowid")};
  for (const CheckedColumn& c : checks->columns) {
    kinds += c.kind == NumberKind::Whole ? u'w' : u'd';
    columns << checks->alias + u'.' + c.name;
  }
  return SqlFragment(u'\'' + kinds + QStringLiteral("', ") + columns.join(QStringLiteral(", ")));
}

namespace {

class SqliteStatementForm final : public StatementForm {
public:
  SqlFragment classes(const SqlConnection&, const ClassStatement& s) const override {
    using Store = ClassStatement::Store;
    std::vector<SqlFragment> columns;
    if (s.store != Store::None) columns.push_back(SqlFragment("?", {Value(s.storeId)}) + ", " + s.key);
    if (s.shape) {
      Q_ASSERT_X(s.store != Store::Attributed, "SqliteStatementForm", "rows by shape have no owner");
      if (s.store == Store::None) columns.push_back(SqlFragment("0, NULL"));
      columns.push_back(
          SqlFragment(s.shape->alias + QStringLiteral(".rowid, ") + QString::number(s.shape->keys.size())));
      columns.insert(columns.end(), s.shape->keys.begin(), s.shape->keys.end());
      columns.push_back(sqliteCheckedValues(s.checks));
      columns.insert(columns.end(), s.values.begin(), s.values.end());
      return SqlFragment("SELECT xl_shape_sums(") + joined(columns, QStringLiteral(", ")) + ") " + s.rows;
    }
    columns.push_back(SqlFragment(QString::number(s.conditions.size())));
    for (const SqlFragment& c : s.conditions) columns.push_back(SqlFragment("(") + c + ")");
    columns.push_back(sqliteCheckedValues(s.checks));
    columns.insert(columns.end(), s.values.begin(), s.values.end());
    const char* aggregate = s.store == Store::Attributed ? "xl_attributed_class_sums"
                            : s.store == Store::Kept     ? "xl_keyed_class_sums"
                                                         : "xl_class_sums";
    return SqlFragment("SELECT ") + aggregate + "(" + joined(columns, QStringLiteral(", ")) + ") " + s.rows;
  }

  std::optional<std::vector<PassClass>> readClasses(SqlConnection& db, const SqlFragment& sql, const ClassStatement& s,
                                                    std::vector<QString>* firstRows,
                                                    QString* unreadableRow) const override {
    if (!haveSqlitePassAggregates(db)) return std::nullopt;
    const std::optional<std::vector<QVariant>> row = db.selectRow(sql.text, sql.params);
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
    QStringList list(firstRows.begin(), firstRows.end());
    return SqlFragment("IN (SELECT value FROM json_each(?))", {u'[' + list.join(u',') + u']'});
  }
};

}  // namespace

const StatementForm& sqliteStatementForm() {
  static const SqliteStatementForm form;
  return form;
}

bool haveSqlitePassAggregates(SqlConnection& db) {
  if (installSqlitePassAggregates(db.database())) return true;
  db.recordError(QStringLiteral("无法在 SQLite 数据库上注册汇总函数"));
  return false;
}

}  // namespace xl

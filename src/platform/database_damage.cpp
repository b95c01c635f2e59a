#include "platform/database_damage.h"

#include <QRegularExpression>

namespace xl {

namespace {

std::optional<DamageCheck> checkSqlite(SqlConnection& db, const QStringList& tables) {
  DamageCheck check;
  for (const QString& table : tables) {
    // A pragma binds no values: the table's name goes into its text, and
    // only a plain name does.
    static const QRegularExpression plainName(QRegularExpression::anchoredPattern(u"[A-Za-z_][A-Za-z0-9_]*"));
    Q_ASSERT_X(plainName.match(table).hasMatch(), "checkForDamage", "a table's name is a plain name");
    const auto rows = db.selectRows(QStringLiteral("PRAGMA integrity_check(%1)").arg(table));
    if (!rows) return std::nullopt;
    for (const std::vector<QVariant>& row : *rows) {
      const QString text = row.at(0).toString();
      if (text != u"ok") check.findings.push_back({table, text});
    }
  }
  return check;
}

std::optional<DamageCheck> checkPostgres(SqlConnection& db, const QStringList& tables) {
  // The extension's functions live in the schema it was installed in,
  // which need not be on the search path: they are called by that name,
  // quoted by the server.
  const auto installed = db.selectRow(
      QStringLiteral("SELECT quote_ident(n.nspname) FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
                     "WHERE e.extname = 'amcheck'"));
  if (db.sqlStatus() == SqlConnection::kError) return std::nullopt;
  DamageCheck check;
  check.available = installed.has_value();
  if (!check.available) return check;
  const QString schema = installed->at(0).toString();
  for (const QString& table : tables) {
    const auto checked = db.selectRows(
        QStringLiteral("SELECT %1.bt_index_check(i.indexrelid) FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                       "JOIN pg_am a ON a.oid = c.relam WHERE i.indrelid = to_regclass(?) AND a.amname = 'btree'")
            .arg(schema),
        {table});
    if (!checked) return std::nullopt;
  }
  return check;
}

}  // namespace

std::optional<DamageCheck> checkForDamage(SqlConnection& db, const QStringList& tables) {
  return db.dialect() == Dialect::Sqlite ? checkSqlite(db, tables) : checkPostgres(db, tables);
}

}  // namespace xl

#include "platform/database_damage.h"

#include <QStringList>

namespace xl {

namespace {

QString quoted(QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The columns of each index of `table`, each list starting with the row id;
// nullopt where the indexes cannot be compared with the rows by their
// columns, or where the catalogue cannot be read (then db has failed).
std::optional<std::vector<std::pair<QString, QStringList>>> comparableIndexes(SqlConnection& db, const QString& table) {
  const auto rowTable =
      db.selectRow(QStringLiteral("SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = ?"), {table});
  if (!rowTable || rowTable->at(0).toInt() != 0) return std::nullopt;
  const auto indexes = db.selectRows(QStringLiteral("SELECT name, partial FROM pragma_index_list(?)"), {table});
  if (!indexes || indexes->empty()) return std::nullopt;
  std::vector<std::pair<QString, QStringList>> compared;
  for (const std::vector<QVariant>& index : *indexes) {
    if (index.at(1).toInt() != 0) return std::nullopt;
    const QString name = index.at(0).toString();
    const auto columns = db.selectRows(
        QStringLiteral("SELECT cid, name FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"), {name});
    if (!columns) return std::nullopt;
    QStringList read{QStringLiteral("rowid")};
    for (const std::vector<QVariant>& column : *columns) {
      if (column.at(0).toInt() < 0) return std::nullopt;  // an expression
      read << quoted(column.at(1).toString());
    }
    compared.emplace_back(name, read);
  }
  return compared;
}

enum class Agreement { Agrees, Differs, Unread };

// Whether each index of `table` agrees with its rows.
Agreement indexesAgree(SqlConnection& db, const QString& table,
                       const std::vector<std::pair<QString, QStringList>>& indexes) {
  QStringList digests;
  for (const auto& index : indexes) digests << QStringLiteral("xl_row_digest(%1)").arg(index.second.join(u", "));
  const auto rows =
      db.selectRow(QStringLiteral("SELECT %1 FROM %2 NOT INDEXED").arg(digests.join(u", "), quoted(table)));
  if (!rows) return Agreement::Unread;
  for (size_t i = 0; i < indexes.size(); ++i) {
    const auto entries = db.selectRow(QStringLiteral("SELECT xl_row_digest(%1) FROM %2 INDEXED BY %3")
                                          .arg(indexes[i].second.join(u", "), quoted(table), quoted(indexes[i].first)));
    if (!entries) return Agreement::Unread;
    if (entries->at(0) != rows->at(i)) return Agreement::Differs;
  }
  return Agreement::Agrees;
}

}  // namespace

std::optional<DamageCheck> checkForHiddenRows(SqlConnection& db, const QStringList& tables) {
  if (db.dialect() != Dialect::Sqlite) return DamageCheck{};
  DamageCheck check;
  for (const QString& table : tables) {
    // One snapshot for the rows and their indexes: a commit between their
    // reads would tell them apart. Inside a transaction, its own.
    const bool ownRead = !db.inTransaction();
    if (ownRead && !db.beginRead()) return std::nullopt;
    const auto indexes = comparableIndexes(db, table);
    const Agreement agreement = indexes ? indexesAgree(db, table, *indexes) : Agreement::Unread;
    std::optional<DamageCheck> whole;
    if (agreement != Agreement::Agrees) whole = checkForDamage(db, {table});
    if (ownRead) db.endRead();
    if (agreement == Agreement::Agrees) continue;
    if (!whole) return std::nullopt;
    check.findings.insert(check.findings.end(), whole->findings.begin(), whole->findings.end());
    // Digests that differ where SQLite's own check finds nothing are the
    // finding themselves.
    if (whole->findings.empty() && agreement == Agreement::Differs)
      check.findings.push_back({table, QStringLiteral("an index of %1 does not agree with its rows").arg(table)});
  }
  return check;
}

}  // namespace xl

/*
 * Keeps the notes with which a user acknowledges flags, one for each station, month, check and
 * field. Reading treats a missing table as having no notes and never creates it; the first note
 * kept does. Keeping a note checks the text and the database before it writes, then replaces any
 * earlier note within one guarded transaction. Notes are handed back under the key that
 * ReviewFlag::key() builds, so that they can be matched with flags.
 */
#include "review/review_notes.h"

#include "platform/transaction_guard.h"
#include "review/review_thresholds.h"

namespace xl {

namespace {

// WHERE 1 = 0 matches nothing, yet count(*) still returns one row, so getting a row means the
// table is there. A query that fails for another reason also counts as a missing table.
bool tableExists(SqlConnection& db) {
  return db.selectRow(QStringLiteral("SELECT count(*) FROM %1 WHERE 1 = 0").arg(reviewNoteTable().name)).has_value();
}

// Takes names, types and key from reviewNoteTable(), with the type names of the connected
// database. IF NOT EXISTS covers a table that another session creates after the probe.
bool createTable(SqlConnection& db) {
  const TableDefinition& table = reviewNoteTable();
  QStringList columns;
  for (const TableColumn& c : table.columns) columns << c.name + u' ' + db.typeName(c.type, c.scaleOrLength);
  columns << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(u", "));
  return db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table.name, columns.join(u", "))) >= 0;
}

}  // namespace

// Built once, on the first call; the reference stays valid while the program runs. The statements
// below name the columns themselves, so a change here must be made there too.
const TableDefinition& reviewNoteTable() {
  static const TableDefinition table{
      .name = QStringLiteral("xl314_review_note"),
      .columns = {textColumn("cgsh", 2, "station code"), textColumn("cnf", 4, "year of the monthly record"),
                  textColumn("cyf", 2, "month of the monthly record, two digits"),
                  textColumn("check_code", 30, "the check that flagged the figure"),
                  textColumn("column_name", 30, "the flagged field; empty for a check of the whole month"),
                  textColumn("note", review::kNoteLength, "why the figure stands as it is")},
      .primaryKey = {QStringLiteral("cgsh"), QStringLiteral("cnf"), QStringLiteral("cyf"), QStringLiteral("check_code"),
                     QStringLiteral("column_name")},
      .description = QStringLiteral("One row per flagged figure of a month that the user acknowledged with a note; "
                                    "the program's own table, created at the first note where missing")};
  return table;
}

Result<QHash<QString, QString>> readReviewNotes(SqlConnection& db, const QString& station, const QString& year,
                                                const QString& month) {
  QHash<QString, QString> notes;
  if (!tableExists(db)) return notes;
  const auto rows = db.selectRows(
      QStringLiteral("SELECT check_code, column_name, note FROM %1 WHERE cgsh = ? AND cnf = ? AND cyf = ?")
          .arg(reviewNoteTable().name),
      {station, year, month});
  if (!rows) return Failure{QStringLiteral("读取审核备注时数据库出错：%1").arg(db.lastError())};
  // Codes and columns are trimmed because a padded value would not match a flag's key; a note on
  // the whole month ends in a slash.
  for (const std::vector<QVariant>& row : *rows)
    notes.insert(row.at(0).toString().trimmed() + u'/' + row.at(1).toString().trimmed(), row.at(2).toString());
  return notes;
}

Status keepReviewNote(SqlConnection& db, const QString& station, const QString& year, const QString& month,
                      const QString& code, const QString& column, const QString& note) {
  // Trimmed before the checks, so that blanks alone are refused and outer spaces do not count
  // towards the length.
  const QString text = note.trimmed();
  if (text.isEmpty()) return Failure{QStringLiteral("请写一句说明再确认。")};
  if (text.size() > review::kNoteLength)
    return Failure{QStringLiteral("说明最多 %1 个字，现为 %2 个字。").arg(review::kNoteLength).arg(text.size())};
  if (!db.checkWritable()) return Failure{QStringLiteral("数据库只读，无法保存审核备注：%1").arg(db.lastError())};
  // Reads the connection's last error at the moment it is called, so it must directly follow the
  // failed step. In a return it runs before the guard's destructor, and so before the rollback.
  const auto failed = [&] { return Failure{QStringLiteral("保存审核备注时数据库出错：%1").arg(db.lastError())}; };
  // Done before the transaction begins, so a new table is not part of what the guard rolls back.
  if (!tableExists(db) && !createTable(db)) return failed();
  if (!db.beginWrite()) return failed();
  TransactionGuard transaction(db);
  const std::vector<Value> key{station, year, month, code, column};
  // Deleting first makes the insert work whether or not a note exists. Deleting no row is no
  // error; only a negative result is.
  if (db.execute(QStringLiteral("DELETE FROM %1 WHERE cgsh = ? AND cnf = ? AND cyf = ? AND check_code = ? AND "
                                "column_name = ?")
                     .arg(reviewNoteTable().name),
                 key) < 0)
    return failed();
  // The values must stand in the order of the INSERT's columns: the five of the key, then the
  // note.
  std::vector<Value> row = key;
  row.emplace_back(text);
  if (db.execute(QStringLiteral("INSERT INTO %1 (cgsh, cnf, cyf, check_code, column_name, note) VALUES (?, ?, ?, ?, "
                                "?, ?)")
                     .arg(reviewNoteTable().name),
                 row) < 0)
    return failed();
  // Takes the message from the status, not from the connection, on which a rollback has run since
  // the commit failed.
  if (const Status committed = transaction.commit(); !committed)
    return Failure{QStringLiteral("保存审核备注时数据库出错：%1").arg(committed.message())};
  return {};
}

}  // namespace xl

/*
 * Finds out which of the report's tables, view and columns a database really holds and compares
 * them with the declared ones. Reading runs one catalogue query per declared relation, in the form
 * its dialect needs, and fills a map from relation name to column names. The later checks answer
 * from that map alone, so they show the database as it was when read.
 */
#include "model/database_catalogue.h"

#include "model/schema.h"
#include "model/source_tables.h"

namespace xl {

namespace {

// The report's tables and the view, as declared.
std::vector<const TableDefinition*> declaredRelations() {
  std::vector<const TableDefinition*> relations = schemaTables();
  relations.push_back(&stockedPartsView());
  return relations;
}

}  // namespace

Result<DatabaseCatalogue> DatabaseCatalogue::read(SqlConnection& db) {
  const QString columnsSql =
      db.dialect() == Dialect::Postgres
          ? QStringLiteral(
                "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND attnum > 0 "
                "AND NOT attisdropped ORDER BY attnum")
          : QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");
  DatabaseCatalogue catalogue;
  for (const TableDefinition* relation : declaredRelations()) {
    const auto rows = db.selectRows(columnsSql, {relation->name});
    if (!rows) return Failure{db.lastError()};
    // A relation the database lacks yields no rows and so gets no entry, which is what hasTable
    // goes by.
    if (rows->empty()) continue;
    QStringList& columns = catalogue.columns_[relation->name];
    for (const auto& row : *rows) columns << row.at(0).toString().toLower();
  }
  return catalogue;
}

bool DatabaseCatalogue::has(const QString& table, const QString& column) const {
  const auto found = columns_.constFind(table);
  return found != columns_.constEnd() && found->contains(column);
}

QStringList DatabaseCatalogue::missingRequired() const {
  QStringList missing;
  for (const TableDefinition* relation : declaredRelations()) {
    // An absent relation is reported once, without a message for each of its columns.
    if (!hasTable(relation->name)) {
      missing << QStringLiteral("缺少表 %1").arg(relation->name);
      continue;
    }
    for (const TableColumn& column : relation->columns)
      if (!column.optional && !has(relation->name, column.name))
        missing << QStringLiteral("%1 缺少列 %2").arg(relation->name, column.name);
  }
  return missing;
}

}  // namespace xl

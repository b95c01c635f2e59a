/*
 * Builds a Markdown text from the program's own table and working-value declarations, so it needs
 * no database. dataDictionaryMarkdown() appends the sections in a fixed order, with tableSection()
 * writing one table or view and valueType() naming the type of a working value. The text depends
 * only on those declarations and the literals here, so a change to either changes the output.
 */
#include "app/data_dictionary.h"

#include "maintenance/change_log.h"
#include "model/report_tables.h"
#include "model/schema.h"
#include "model/source_tables.h"
#include "review/review_notes.h"
#include "window/working_values.h"

#include <QStringList>
#include <type_traits>

namespace xl {

namespace {

QString code(const QString& name) { return u'`' + name + u'`'; }

// scaleOrLength is read according to the type: 20 on a Text column gives "text(20)", 2 on a
// Decimal gives "decimal(2)". The other types ignore it.
QString columnType(const TableColumn& c) {
  switch (c.type) {
    case SqlType::Text:
      return QStringLiteral("text(%1)").arg(c.scaleOrLength);
    case SqlType::Integer:
      return QStringLiteral("integer");
    case SqlType::Decimal:
      return QStringLiteral("decimal(%1)").arg(c.scaleOrLength);
    case SqlType::Number:
      return QStringLiteral("number");
    case SqlType::DateTime:
      return QStringLiteral("date-time");
  }
  // A SqlType without a case above would end here and show as an empty type cell.
  return QString();
}

// The template puts the full stop after the description, so declarations leave it out.
// Descriptions are inserted unescaped: a "|" or a line break in a column's description would break
// its table row.
QString tableSection(const TableDefinition& table) {
  QString text = QStringLiteral("### %1\n\n%2.").arg(code(table.name), table.description);
  // A table or view without a primary key gets no "Key" sentence; columns a and b would give "
  // Key: `a`, `b`."
  if (!table.primaryKey.isEmpty()) {
    QStringList key;
    for (const QString& column : table.primaryKey) key << code(column);
    text += QStringLiteral(" Key: %1.").arg(key.join(u", "));
  }
  text += QStringLiteral("\n\n| Column | Type | Meaning |\n|---|---|---|\n");
  // All four values go into one arg() call, which replaces the markers in a single pass. Chained
  // calls would also replace a "%" marker that happened to stand in an inserted text.
  for (const TableColumn& c : table.columns)
    text +=
        QStringLiteral("| %1%2 | %3 | %4 |\n")
            .arg(code(c.name), c.optional ? QStringLiteral(" (optional)") : QString(), columnType(c), c.description);
  // The extra newline leaves a blank line after the last row, which ends the Markdown table before
  // the next heading.
  return text + u'\n';
}

// Visits the member pointer to learn the type of the field it points to; no WorkingValues object
// is created, as declval is used in decltype only.
QString valueType(const WorkingValues::Member& member) {
  return std::visit(
      [](auto pointer) {
        using Type = std::remove_cvref_t<decltype(std::declval<WorkingValues>().*pointer)>;
        // Each type in the variant needs a branch here. Without one the lambda would return void
        // for that type, and std::visit, which wants one return type for all, would not compile.
        if constexpr (std::is_same_v<Type, Int>) return QStringLiteral("whole number");
        if constexpr (std::is_same_v<Type, Decimal>) return QStringLiteral("decimal");
        if constexpr (std::is_same_v<Type, QString>) return QStringLiteral("text");
        if constexpr (std::is_same_v<Type, GroupCounts>)
          return QStringLiteral("whole number per model group [1] to [6]");
      },
      member);
}

}  // namespace

// The literals are part of the compared text too: after rewording one, or changing a declaration,
// print the dictionary again into its file, or the test named below fails.
QString dataDictionaryMarkdown() {
  QString text = QStringLiteral(
      "# Data dictionary\n\n"
      "The tables that the monthly report reads and writes, and the working values of the report window, as the "
      "program declares them. `xl314 data-dictionary` prints this file; a test fails when the two differ.\n\n"
      "Types: text(n) of n characters, integer (32 bits), decimal(s) exact with s fraction digits, number "
      "(floating), date-time. In the meanings, \"hand-kept\" marks a figure entered outside the program, "
      "\"from id_x\" the working value that a generation writes into the column and the save stores, \"read into "
      "id_x\" the working value that takes the column's value, \"passes through id_x\" a column that the "
      "generation reads into id_x and writes back.\n\n"
      "A database needs every table and column below but those marked (optional): the program reads no figure from "
      "them, and its lists of the rows behind a figure show them where the database has them. A key that names "
      "an optional column is this program's own schema's; a dealer database may key its tables otherwise.\n\n"
      "## The report's tables\n\n");
  for (const TableDefinition* table : {&stationProfileTable(), &monthlyRecordTable(), &modelListTable()})
    text += tableSection(*table);
  text += QStringLiteral("## The dealer system's tables that the statistics read\n\n");
  for (const TableDefinition& table : sourceTables()) text += tableSection(table);
  text += tableSection(stockedPartsView());
  text += QStringLiteral(
      "## The program's own tables\n\n"
      "They never alter the tables above nor the upload file. The change log records, in the transaction of each "
      "save, every figure the save changed (a figure written with the value it was loaded with is no change); "
      "`xl314 history` and the window's context menu \"修改记录\" show it. The review notes keep the "
      "acknowledgements of flagged figures that the window's 审核 panel takes.\n\n");
  text += tableSection(changeLogTable());
  text += tableSection(reviewNoteTable());
  // The template adds the semicolon after the statement, so orderShapeStatisticsSql() has to come
  // without one.
  text += QStringLiteral(
              "## PostgreSQL planner statistics\n\n"
              "The report groups the repair orders by what its rules read of them. On PostgreSQL the schema keeps "
              "statistics on those expressions together, so that the planner expects the few groups there are; a "
              "dealer database made without this program's schema should run this once, then `ANALYZE dxl013`:\n\n"
              "```sql\n%1;\n```\n\n")
              .arg(orderShapeStatisticsSql());
  text += QStringLiteral(
      "## Working values of the report window\n\n"
      "Names ending in 1 hold year-to-date values.\n\n"
      "| Name | Type | Meaning |\n|---|---|---|\n");
  // Rows follow the order of fields(). Names are read as Latin-1, which is enough for identifiers,
  // while meanings are read as UTF-8 and may hold Chinese text.
  for (const WorkingValues::Field& field : WorkingValues::fields())
    text += QStringLiteral("| %1 | %2 | %3 |\n")
                .arg(code(QString::fromLatin1(field.name)), valueType(field.member), QString::fromUtf8(field.meaning));
  return text;
}

}  // namespace xl

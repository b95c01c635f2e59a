/*
 * Gathers one PageFormDefinition step by step: a factory fixes the source table and retrieval
 * arguments, then each call appends columns, computed fields or layout cells in call order. A
 * column that takes entry must be added before entryField places it, because that method searches
 * the columns gathered so far. Plain and computed fields are placed without such a check. The
 * final build() copies the definition, so the builder keeps its state.
 */
#include "window/form_definition_builder.h"

#include "model/report_tables.h"
#include "platform/decimal.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

// Entry positions step by ten, as the forms number them.
constexpr int kEntryStep = 10;

}  // namespace

// Only a reference to the table is kept, so the table definition must outlive the builder.
FormDefinitionBuilder::FormDefinitionBuilder(const QString& name, const TableDefinition& table,
                                             std::vector<std::pair<QString, QString>> arguments)
    : table_(table) {
  definition_.name = name;
  definition_.sourceTable = table.name;
  definition_.arguments = std::move(arguments);
}

FormDefinitionBuilder FormDefinitionBuilder::onStationProfile(const QString& name) {
  return FormDefinitionBuilder(name, stationProfileTable(), {{u"cgsh"_s, u"gsh"_s}});
}

FormDefinitionBuilder FormDefinitionBuilder::onMonthlyRecord(const QString& name) {
  return FormDefinitionBuilder(name, monthlyRecordTable(),
                               {{u"cgsh"_s, u"gsh"_s}, {u"cnf"_s, u"nf"_s}, {u"cyf"_s, u"yf"_s}});
}

void FormDefinitionBuilder::column(const QString& name, const ColumnAttributes& attributes) {
  const TableColumn* tableColumn = table_.column(name);
  if (!tableColumn)
    qFatal("%s: %s has no column %s", qUtf8Printable(definition_.name), qUtf8Printable(table_.name),
           qUtf8Printable(name));
  // qFatal ends the program, so tableColumn is not null from here on.
  FormColumn c;
  c.name = name;
  c.type = tableColumn->type;
  // The table holds one number for two uses: the length of a text column, or the fraction digits
  // of any other. A scale in the attributes, even 0, replaces the table's digits; for text it is
  // ignored.
  if (c.type == SqlType::Text)
    c.textLimit = tableColumn->scaleOrLength;
  else
    c.scale = attributes.scale.value_or(tableColumn->scaleOrLength);
  c.format = attributes.format;
  c.editMask = attributes.editMask;
  c.updatable = attributes.updatable;
  c.codeTable = attributes.codeTable;
  definition_.columns.push_back(std::move(c));
}

void FormDefinitionBuilder::columns(std::initializer_list<QString> names, const ColumnAttributes& attributes) {
  for (const QString& name : names) column(name, attributes);
}

// Skips the table lookup, so the name need not be a column of the source table.
void FormDefinitionBuilder::displayColumn(const QString& name, int scale, const QString& format) {
  FormColumn c;
  c.name = name;
  c.type = SqlType::Decimal;
  c.scale = scale;
  c.constant = Decimal(0).toFixed(scale);
  c.format = format;
  definition_.columns.push_back(std::move(c));
}

// The key names are stored as given, without a lookup in the table.
void FormDefinitionBuilder::saveByKey(const QStringList& keyColumns) {
  definition_.updateTable = table_.name;
  definition_.keyColumns = keyColumns;
}

void FormDefinitionBuilder::codeTable(const QString& name, std::vector<CodeTableEntry> entries) {
  // A second call with the same name replaces the earlier entries.
  definition_.codeTables[name] = std::move(entries);
}

void FormDefinitionBuilder::addCell(LayoutCell cell) { definition_.layout.push_back(std::move(cell)); }

void FormDefinitionBuilder::label(int row, int column, const QString& text, int columnSpan) {
  addCell({.kind = LayoutCell::Kind::Label, .row = row, .column = column, .text = text, .columnSpan = columnSpan});
}

void FormDefinitionBuilder::namedLabel(int row, int column, const QString& name, const QString& text, int columnSpan) {
  addCell({.kind = LayoutCell::Kind::Label,
           .row = row,
           .column = column,
           .text = text,
           .name = name,
           .columnSpan = columnSpan});
}

void FormDefinitionBuilder::heading(int row, int column, const QString& text, int columnSpan, bool bold) {
  addCell({.kind = LayoutCell::Kind::Heading,
           .row = row,
           .column = column,
           .text = text,
           .columnSpan = columnSpan,
           .bold = bold});
}

void FormDefinitionBuilder::field(int row, int column, const QString& name, int columnSpan) {
  addCell({.kind = LayoutCell::Kind::Field, .row = row, .column = column, .name = name, .columnSpan = columnSpan});
}

// The first three calls give positions 10, 20 and 30. Placing the same column twice adds a second
// cell and overwrites its position with the later one. Computed fields are not searched, so naming
// one here stops the program.
void FormDefinitionBuilder::entryField(int row, int column, const QString& name) {
  for (FormColumn& c : definition_.columns) {
    if (c.name != name) continue;
    lastEntryPosition_ += kEntryStep;
    c.entryPosition = lastEntryPosition_;
    field(row, column, name);
    return;
  }
  qFatal("%s: no query column %s", qUtf8Printable(definition_.name), qUtf8Printable(name));
}

void FormDefinitionBuilder::computed(int row, int column, const QString& name, const QString& expression,
                                     const QString& format) {
  definition_.computed.push_back(ComputedField{name, expression, format});
  field(row, column, name);
}

// The page reader in page_figures.cpp takes a label with exactly this text as the unit of the
// field to its left, not as the start of a new line.
void FormDefinitionBuilder::percentSign(int row, int column) { label(row, column, u"%"_s); }

void FormDefinitionBuilder::verticalLine(int row, int column, int rowSpan) {
  addCell({.kind = LayoutCell::Kind::VerticalLine, .row = row, .column = column, .rowSpan = rowSpan});
}

}  // namespace xl

#pragma once

#include "forms/page_form_definition.h"
#include "model/table_definition.h"

#include <QString>
#include <initializer_list>
#include <optional>

namespace xl {

// What a form says about one of its table columns beyond the table's own type.
struct ColumnAttributes {
  QString format = {};
  QString editMask = {};
  std::optional<int> scale = {};  // fraction digits, where the form declares other ones than the table
  bool updatable = true;
  QString codeTable = {};
};

// Builds a page form definition in the order the form reads: the query's
// columns, then the layout cell by cell. Table columns take their type and
// fraction digits from the table definition, so each is declared once.
class FormDefinitionBuilder {
public:
  // A form on the station profile, retrieved by the station (gsh).
  static FormDefinitionBuilder onStationProfile(const QString& name);
  // A form on the monthly record, retrieved by station, year and month (gsh, nf, yf).
  static FormDefinitionBuilder onMonthlyRecord(const QString& name);

  // Query columns, in query order. A name the table does not have is a
  // programming error: the program stops, naming it.
  void column(const QString& name, const ColumnAttributes& attributes = {});
  // Several columns in a row that share their attributes.
  void columns(std::initializer_list<QString> names, const ColumnAttributes& attributes = {});
  // A display column: the constant zero with `scale` fraction digits, never saved.
  void displayColumn(const QString& name, int scale, const QString& format = {});
  // The form saves its changed columns to its source table by these keys.
  void saveByKey(const QStringList& keyColumns);
  void codeTable(const QString& name, std::vector<CodeTableEntry> entries);

  // Layout cells.
  void label(int row, int column, const QString& text, int columnSpan = 1);
  // A label that code addresses by name (titles, percent signs).
  void namedLabel(int row, int column, const QString& name, const QString& text, int columnSpan = 1);
  void heading(int row, int column, const QString& text, int columnSpan = 1, bool bold = false);
  void field(int row, int column, const QString& name, int columnSpan = 1);
  // A column field that takes typed entry: it gets the next entry position,
  // so the keyboard order is the order in which the entry fields are laid out.
  void entryField(int row, int column, const QString& name);
  // A computed field and its cell.
  void computed(int row, int column, const QString& name, const QString& expression, const QString& format);
  void percentSign(int row, int column);
  void verticalLine(int row, int column, int rowSpan);

  PageFormDefinition& definition() { return definition_; }
  PageFormDefinition build() const { return definition_; }

private:
  FormDefinitionBuilder(const QString& name, const TableDefinition& table,
                        std::vector<std::pair<QString, QString>> arguments);
  void addCell(LayoutCell cell);

  const TableDefinition& table_;
  PageFormDefinition definition_;
  int lastEntryPosition_ = 0;
};

}  // namespace xl

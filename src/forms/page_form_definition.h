#pragma once

#include "platform/sql_connection.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace xl {

// One column of a page form's query, in query order.
struct FormColumn {
  QString name;
  SqlType type = SqlType::Decimal;
  int scale = 0;           // fraction digits of a decimal column
  QString constant;        // SQL constant of a display column ("0.00"); empty for a table column
  QString format;          // display format; empty means "[general]"
  QString editMask;        // edit mask; empty means none
  int entryPosition = 0;   // place in the keyboard entry order; 0 takes no entry
  int textLimit = 0;       // longest text a text column accepts; 0 unlimited
  bool updatable = false;  // written to the update table when changed
  QString codeTable;       // name of a code table that shows the column's value
};

// A field computed from the row: the expression text exactly as the form
// evaluates it, and its display format.
struct ComputedField {
  QString name;
  QString expression;
  QString format;
};

struct CodeTableEntry {
  QString value;    // the stored value as text ("0", "1")
  QString display;  // what the field shows
};

// One cell of the layout. Rows and columns are grid positions; the view
// places cells on a grid of its own measure.
struct LayoutCell {
  enum class Kind {
    Label,         // a caption; `name` set when code may change its text or visibility (c11, c1q)
    Heading,       // a column heading
    Field,         // a column or computed field, named by `name`
    VerticalLine,  // a divider spanning `rowSpan` rows
  };
  Kind kind = Kind::Label;
  int row = 0;
  int column = 0;
  QString text;  // caption text of a label or heading
  QString name;  // object name
  int columnSpan = 1;
  int rowSpan = 1;
  bool bold = false;
  bool visible = true;  // as defined; code may show or hide a named cell
  int pointSize = 9;
};

struct PageFormDefinition {
  enum class Style { FreeForm, Grid };

  QString name;         // "d_xl314_002"
  QString sourceTable;  // the table the query reads
  // The query's filter: each table column equals the retrieval argument of
  // the same position ({"cgsh", "gsh"}, {"cnf", "nf"}, {"cyf", "yf"}).
  std::vector<std::pair<QString, QString>> arguments;
  std::vector<FormColumn> columns;  // query order
  std::vector<ComputedField> computed;
  std::map<QString, std::vector<CodeTableEntry>> codeTables;
  QString updateTable;  // empty: the form never saves
  QStringList keyColumns;
  std::vector<LayoutCell> layout;
  Style style = Style::FreeForm;
  bool greyFieldsExceptEntry = false;  // non-entry fields on the form's grey (page 5)
  bool horizontalScrollBar = false;
  // Grid columns left empty as a stretch of the layout, each with its width
  // in fields: what lies beyond is reached by the horizontal scroll bar.
  std::map<int, int> blankColumns;

  const FormColumn* column(const QString& columnName) const;
  const ComputedField* computedField(const QString& fieldName) const;
  // The caption that names a field on its page: the first label of its
  // layout row before it ("10.1 首保"); empty when the row has none.
  QString fieldLabel(const QString& fieldName) const;
};

}  // namespace xl

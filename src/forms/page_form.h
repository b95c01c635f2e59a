#pragma once

#include "forms/display_format.h"
#include "forms/edit_mask.h"
#include "forms/expression.h"
#include "forms/page_form_definition.h"
#include "platform/value.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace xl {

// The data-bound page form: a definition, its rows and its object states.
// Rows are numbered from 1. It retrieves by arguments, is written by code or
// by typed entry, evaluates its computed fields and saves its changed
// columns to its update table. It never inserts a row into the database.
class PageForm : public QObject {
  Q_OBJECT
public:
  explicit PageForm(QObject* parent = nullptr);

  // Switches the form object: the rows, changes and object states start anew.
  // The form keeps a reference: the definition must outlive it. A definition
  // whose expressions, formats, masks, keys or code tables do not hold
  // together is a programming error: the program stops, naming the fault.
  void setDefinition(const PageFormDefinition& definition);
  bool hasDefinition() const { return definition_ != nullptr; }
  const PageFormDefinition& definition() const { return *definition_; }

  void setConnection(SqlConnection* connection) { connection_ = connection; }

  // Replaces the rows by what the query returns; the number of rows, or -1
  // on a database error (the form is then empty).
  long retrieve(const std::vector<Value>& arguments);
  // The same with the records of a read made elsewhere, each holding the
  // form's columns (selectColumns) in their order; nullopt for a read that
  // failed. A form with records needs its definition and connection.
  long retrieved(std::optional<std::vector<std::vector<QVariant>>> records);
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Appends an empty row without a stored counterpart; its number.
  int insertRow();

  // A column of a row; NULL for a row or column the form does not have.
  Value item(int row, const QString& column) const;
  Decimal itemDecimal(int row, const QString& column) const { return item(row, column).toDecimal(); }
  // Writes a column and marks it changed; false when the row or column does not
  // exist. A number is held at the column's declared precision.
  bool setItem(int row, const QString& column, const Value& value);
  // A computed field, evaluated from the row's current values.
  Decimal computed(int row, const QString& field) const;
  // The text a column or computed field shows, in its display format.
  QString displayText(int row, const QString& name) const;
  // The format that displayText() shows a column or computed field in: its
  // display format, else its edit mask's layout, else its declared scale.
  // Precondition: `name` is a column or computed field of the form.
  const DisplayFormat& displayFormat(const QString& name) const;

  // Named objects of the layout (labels, fields). Changing one that the form
  // does not have has no effect.
  void setObjectText(const QString& name, const QString& text);
  QString objectText(const QString& name) const;
  void setObjectVisible(const QString& name, bool visible);
  bool objectVisible(const QString& name) const;
  bool hasObject(const QString& name) const;

  void setReadOnly(bool readOnly);
  bool readOnly() const { return readOnly_; }

  // Typed entry into a column: checked against the column's mask and type.
  // A refused value raises itemError and changes nothing; an accepted one is
  // taken into the row, then itemChanged is raised. False when refused or
  // when the form is read-only or the column takes no entry.
  bool enterText(int row, const QString& column, const QString& text);

  // A figure that another user changed since the form loaded it: its column
  // and the value now stored, as the form shows it.
  struct StaleFigure {
    QString column;
    QString storedText;
  };
  // A changed column of a row: its value as loaded and as the form holds it.
  struct Change {
    int row = 0;
    QString column;
    Value before;
    Value after;
  };

  // Saves the changed columns of each changed row by its key, inside the
  // connection's open transaction; a column that holds the value it was
  // loaded with is left as stored. Each update holds, besides the key, the
  // loaded values of the columns it changes, so that it overwrites nothing
  // it has not seen. 1 on success (also when nothing changed), -1 on failure
  // (a database error, a row without a stored counterpart, or an update that
  // matched no row; staleFigure() then tells a row that another user changed).
  // Changes stay marked until resetUpdate().
  int update();
  // Whether the stored counterpart of row 1 still holds the values the form
  // holds in `columns`: 1 when it does, -1 when not or on a database error
  // (staleFigure() then names the first that differs).
  int checkStored(const QStringList& columns);
  // The figure that failed the last update() or checkStored(); empty when
  // it failed otherwise or succeeded.
  const std::optional<StaleFigure>& staleFigure() const { return stale_; }
  // The saved columns that update() writes with another value than loaded,
  // row by row in column order.
  std::vector<Change> changes() const;
  void resetUpdate();
  bool isModified() const;
  bool isColumnModified(int row, const QString& column) const;

signals:
  void definitionChanged();
  void dataChanged();
  void objectsChanged();
  void readOnlyChanged(bool readOnly);
  void itemChanged(int row, const QString& column, const QString& text);
  void itemError(int row, const QString& column, const QString& text);

private:
  struct Row {
    std::vector<Value> values;
    std::vector<Value> original;  // as retrieved; empty for an inserted row
    std::set<int> changed;        // column indexes
    bool stored = false;
  };
  int columnIndex(const QString& column) const;
  const Row* rowAt(int row) const;
  Decimal numberOf(const Row& row, const QString& name) const;
  std::optional<Value> entryValue(const FormColumn& column, const QString& text) const;
  QString storedEquals(const FormColumn& column) const;
  QString keyConditions(const Row& row, std::vector<Value>& params) const;
  void findStale(const Row& row, const std::vector<int>& columns, const std::vector<Value>& expected);

  const PageFormDefinition* definition_ = nullptr;
  SqlConnection* connection_ = nullptr;
  std::vector<Row> rows_;
  std::map<QString, QString> objectTexts_;
  std::map<QString, bool> objectVisible_;
  std::map<QString, Expression> expressions_;  // by computed-field name
  std::map<QString, DisplayFormat> formats_;   // by column and computed-field name
  std::map<QString, EditMask> masks_;          // by column name
  bool readOnly_ = false;
  std::optional<StaleFigure> stale_;
};

// The select list of a form's query: its columns in order, a constant under
// its column's name.
QString selectColumns(const PageFormDefinition& definition);

}  // namespace xl

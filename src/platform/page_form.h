#pragma once

#include "platform/display_format.h"
#include "platform/edit_mask.h"
#include "platform/expression.h"
#include "platform/page_form_definition.h"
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
  // together throws std::invalid_argument.
  void setDefinition(const PageFormDefinition& definition);
  bool hasDefinition() const { return definition_ != nullptr; }
  const PageFormDefinition& definition() const { return *definition_; }

  void setConnection(SqlConnection* connection) { connection_ = connection; }

  // Replaces the rows by what the query returns; the number of rows, or -1
  // on a database error (the form is then empty).
  long retrieve(const std::vector<Value>& arguments);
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

  // Saves the changed columns of each changed row by its key, inside the
  // connection's open transaction. 1 on success (also when nothing changed),
  // -1 on failure (a database error, a row without a stored counterpart, or
  // an update that matched no row). Changes stay marked until resetUpdate().
  int update();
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

  const PageFormDefinition* definition_ = nullptr;
  SqlConnection* connection_ = nullptr;
  std::vector<Row> rows_;
  std::map<QString, QString> objectTexts_;
  std::map<QString, bool> objectVisible_;
  std::map<QString, Expression> expressions_;  // by computed-field name
  std::map<QString, DisplayFormat> formats_;   // by column and computed-field name
  std::map<QString, EditMask> masks_;          // by column name
  bool readOnly_ = false;
};

}  // namespace xl

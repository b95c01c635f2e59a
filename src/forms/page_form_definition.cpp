/*
 * Finds a form definition's columns, computed fields and captions by linear search; an unknown
 * name gives nullptr or an empty string.
 */
#include "forms/page_form_definition.h"

namespace xl {

const FormColumn* PageFormDefinition::column(const QString& columnName) const {
  // The returned pointer goes into the vector, so changing `columns` can leave it dangling.
  for (const FormColumn& c : columns)
    if (c.name == columnName) return &c;
  return nullptr;
}

const ComputedField* PageFormDefinition::computedField(const QString& fieldName) const {
  for (const ComputedField& f : computed)
    if (f.name == fieldName) return &f;
  return nullptr;
}

QString PageFormDefinition::fieldLabel(const QString& fieldName) const {
  const LayoutCell* field = nullptr;
  for (const LayoutCell& cell : layout)
    if (cell.kind == LayoutCell::Kind::Field && cell.name == fieldName) field = &cell;
  if (!field) return QString();
  const LayoutCell* label = nullptr;
  // The leftmost non-blank label wins, not the nearest: with labels at columns 1 and 3 and the
  // field at 5, column 1's.
  for (const LayoutCell& cell : layout)
    if (cell.kind == LayoutCell::Kind::Label && cell.row == field->row && cell.column < field->column &&
        !cell.text.trimmed().isEmpty() && (!label || cell.column < label->column))
      label = &cell;
  return label ? label->text.simplified() : QString();
}

}  // namespace xl

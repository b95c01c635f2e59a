/*
 * Looks up columns and computed fields by exact, case-sensitive name; the pointers returned lead
 * into the definition itself, nullptr without a match.
 */
#include "platform/page_form_definition.h"

namespace xl {

const FormColumn* PageFormDefinition::column(const QString& columnName) const {
  for (const FormColumn& c : columns)
    if (c.name == columnName) return &c;
  return nullptr;
}

const ComputedField* PageFormDefinition::computedField(const QString& fieldName) const {
  for (const ComputedField& f : computed)
    if (f.name == fieldName) return &f;
  return nullptr;
}

}  // namespace xl

#pragma once

#include "forms/page_form_definition.h"

#include <QString>

namespace xl::testing {

// An updatable column of a page form.
inline FormColumn column(const QString& name, SqlType type, int scale = 0, const QString& mask = {},
                         int entryPosition = 0) {
  FormColumn c;
  c.name = name;
  c.type = type;
  c.scale = scale;
  c.editMask = mask;
  c.entryPosition = entryPosition;
  c.updatable = true;
  return c;
}

// One cell of a page form's layout.
inline LayoutCell cell(LayoutCell::Kind kind, int row, int col, const QString& text, const QString& name = {}) {
  LayoutCell c;
  c.kind = kind;
  c.row = row;
  c.column = col;
  c.text = text;
  c.name = name;
  return c;
}

}  // namespace xl::testing

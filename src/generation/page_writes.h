#pragma once

#include "forms/page_form.h"
#include "platform/decimal.h"
#include "platform/value.h"

#include <initializer_list>

namespace xl {

// A ratio of the report: the whole number 0 when the divisor is 0, else the
// quotient. A NULL divisor is not 0, so it takes the quotient, which is NULL.
Decimal guardedQuotient(const Decimal& dividend, const Decimal& divisor);

// Writes a value into a column of row 1; the form holds it at the column's
// declared precision. NULL writes NULL. A form without a row takes nothing;
// a column the form object does not have ends the program.
void writeField(PageForm& form, const QString& column, const Value& value);

struct FieldWrite {
  const char* column;
  Value value;
};

// Writes the values into row 1 of the form, in the order given.
void writeRow1(PageForm& form, std::initializer_list<FieldWrite> writes);

}  // namespace xl

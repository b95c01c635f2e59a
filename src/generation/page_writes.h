#pragma once

#include "platform/decimal.h"
#include "platform/page_form.h"
#include "platform/value.h"

#include <initializer_list>

namespace xl {

// A ratio of the report: the whole number 0 when the divisor is 0, else the
// quotient. A NULL divisor is not 0, so it takes the quotient, which is NULL.
Decimal guardedQuotient(const Decimal& dividend, const Decimal& divisor);

struct FieldWrite {
  const char* column;
  Value value;
};

// Writes the values into row 1 of the form, in the order given. A form
// without a row takes none of them.
void writeRow1(PageForm& form, std::initializer_list<FieldWrite> writes);

}  // namespace xl

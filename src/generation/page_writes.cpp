#include "generation/page_writes.h"

namespace xl {

Decimal guardedQuotient(const Decimal& dividend, const Decimal& divisor) {
  if (divisor.isZero()) return Decimal(0);
  return dividend / divisor;
}

void writeField(PageForm& form, const QString& column, const Value& value) { form.setItem(1, column, value); }

void writeRow1(PageForm& form, std::initializer_list<FieldWrite> writes) {
  for (const FieldWrite& write : writes) writeField(form, QString::fromLatin1(write.column), write.value);
}

}  // namespace xl

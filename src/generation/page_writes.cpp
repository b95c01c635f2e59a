#include "generation/page_writes.h"

namespace xl {

Decimal guardedQuotient(const Decimal& dividend, const Decimal& divisor) {
  if (divisor.isZero()) return Decimal(0);
  return dividend / divisor;
}

void writeRow1(PageForm& form, std::initializer_list<FieldWrite> writes) {
  for (const FieldWrite& write : writes) form.setItem(1, QString::fromLatin1(write.column), write.value);
}

}  // namespace xl

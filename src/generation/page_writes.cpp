#include "generation/page_writes.h"

#include <QtGlobal>

namespace xl {

Decimal guardedQuotient(const Decimal& dividend, const Decimal& divisor) {
  if (divisor.isZero()) return Decimal(0);
  return dividend / divisor;
}

void writeField(PageForm& form, const QString& column, const Value& value) {
  // A column the form object does not have is a mistyped write list, whose
  // value would be lost unseen: stop in every build. A form without a row is
  // a legitimate state and takes nothing.
  if (!form.hasDefinition() || !form.definition().column(column))
    qFatal("Write into column %s, which the page form %s does not have", qUtf8Printable(column),
           form.hasDefinition() ? qUtf8Printable(form.definition().name) : "(none)");
  form.setItem(1, column, value);
}

void writeRow1(PageForm& form, std::initializer_list<FieldWrite> writes) {
  for (const FieldWrite& write : writes) writeField(form, QString::fromLatin1(write.column), write.value);
}

}  // namespace xl

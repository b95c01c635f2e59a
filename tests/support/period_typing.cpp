/*
 * Replaces a period field's text through simulated key events, so the field's own key handling
 * takes part.
 */
#include "support/period_typing.h"

#include "window/period_field.h"

#include <QTest>

namespace xl::testing {

void typeInto(PeriodField* field, const QString& text, Qt::Key leave) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
  QTest::keyClick(field, leave);
}

}  // namespace xl::testing

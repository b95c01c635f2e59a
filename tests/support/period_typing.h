#pragma once

#include <QString>
#include <Qt>

namespace xl {
class PeriodField;
}

namespace xl::testing {

// The user replaces the text of a period field by typing and leaves the
// field with `leave`.
void typeInto(PeriodField* field, const QString& text, Qt::Key leave = Qt::Key_Tab);

}  // namespace xl::testing

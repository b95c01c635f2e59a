#pragma once

#include <QDate>
#include <QString>

namespace xl::demo {

// The text of a decimal held as whole units of its last digit: 12345 with
// scale 2 is "123.45". Bound as text, the value reaches both databases
// exactly.
QString fixedText(long long units, int scale);

// A date-time column's value, "yyyy-MM-dd HH:mm:ss": SQLite keeps the text,
// PostgreSQL reads it as a timestamp.
QString dateTimeText(const QDate& day, int secondOfDay);

}  // namespace xl::demo

/*
 * Writes the JSON text by hand: it visits the field list, lets each member's type choose a json
 * overload, and leaves only the escaping of strings to Qt.
 */
#include "window/working_values_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace xl {

namespace {

QString jsonString(const QString& text) {
  // A one-element array makes Qt escape the text; strip the brackets.
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString json(const Int& i) { return i.isNull() ? QStringLiteral("null") : i.toString(); }
// Quoted, so that a reader's floating-point type cannot round the digits.
QString json(const Decimal& d) { return d.isNull() ? QStringLiteral("null") : jsonString(d.toString()); }
QString json(const QString& s) { return jsonString(s); }
QString json(const GroupCounts& counts) {
  QStringList elements;
  // Starts at 1 because element 0 belongs to no group; six elements are written.
  for (size_t i = 1; i < counts.size(); ++i) elements << json(counts[i]);
  return u'[' + elements.join(u", ") + u']';
}

}  // namespace

QByteArray workingValuesJson(const WorkingValues& values) {
  QStringList members;
  for (const WorkingValues::Field& field : WorkingValues::fields()) {
    const QString value = std::visit([&](auto member) { return json(values.*member); }, field.member);
    // One arg call fills both places, so a %1 inside a value is left as it is.
    members << QStringLiteral("  \"%1\": %2").arg(QString::fromLatin1(field.name), value);
  }
  return (QStringLiteral("{\n") + members.join(u",\n") + QStringLiteral("\n}\n")).toUtf8();
}

}  // namespace xl

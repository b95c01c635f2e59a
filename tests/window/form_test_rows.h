#pragma once

#include "platform/page_form.h"
#include "platform/page_form_definition.h"
#include "platform/sql_connection.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <utility>
#include <vector>

namespace xl::testing {

using ColumnValues = std::vector<std::pair<QString, Value>>;

// Inserts one row of `table` with the given columns, every value bound.
inline void insertRow(SqlConnection& db, const QString& table, const ColumnValues& values) {
  QStringList names;
  QStringList marks;
  std::vector<Value> params;
  for (const auto& [name, value] : values) {
    names << name;
    marks << QStringLiteral("?");
    params.push_back(value);
  }
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
  ASSERT_EQ(db.execute(sql, params), 1) << db.lastError().toStdString();
}

// The monthly record of station "01", May 2024, with the given figures.
inline void insertRecord(SqlConnection& db, ColumnValues figures) {
  figures.insert(figures.begin(),
                 {{QStringLiteral("cgsh"), "01"}, {QStringLiteral("cnf"), "2024"}, {QStringLiteral("cyf"), "05"}});
  insertRow(db, QStringLiteral("dxl023"), figures);
}

inline const std::vector<Value> kRecordKey{"01", "2024", "05"};

// The caption of a field's line: the text of the nearest label to its left,
// passing over percent signs.
inline QString lineLabel(const PageFormDefinition& definition, const QString& field) {
  const LayoutCell* fieldCell = nullptr;
  for (const LayoutCell& cell : definition.layout)
    if (cell.kind == LayoutCell::Kind::Field && cell.name == field) fieldCell = &cell;
  if (!fieldCell) return QStringLiteral("<no field %1>").arg(field);
  const LayoutCell* nearest = nullptr;
  for (const LayoutCell& cell : definition.layout)
    if (cell.kind == LayoutCell::Kind::Label && cell.row == fieldCell->row && cell.column < fieldCell->column &&
        cell.text != u"%" && (!nearest || cell.column > nearest->column))
      nearest = &cell;
  return nearest ? nearest->text : QString();
}

}  // namespace xl::testing

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

#pragma once

#include "platform/sql_connection.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace xl::testing {

// An upload file as the receiving side reads it.
struct UploadFileContent {
  QStringList header;  // format name, version, station, period yyyy-mm, report type
  QStringList fields;  // the fields of the data line
};

// Reads the upload file at `path` the way docs/upload-format.md tells a
// receiver to: plain ASCII, three lines ended by CR LF, a trailer whose
// column count and SHA-256 match the lines above. Adds a test failure and
// returns nullopt when the file breaks any of that.
std::optional<UploadFileContent> readUploadFile(const QString& path);

// Expects `fields` to be the stored monthly record of station "01" for
// `year` and `month` in the record order, for a file of `reportType`: every
// number at its column's scale and equal to the stored one, NULL as an empty
// field, and the repair counts of the other page-4 layout empty.
void expectFieldsHoldStoredRecord(const QStringList& fields, SqlConnection& db, const QString& year,
                                  const QString& month, int reportType);

}  // namespace xl::testing

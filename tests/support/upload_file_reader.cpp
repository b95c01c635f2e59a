/*
 * Checks an upload file in two stages: readUploadFile verifies its form and splits it, and
 * expectFieldsHoldStoredRecord compares the data fields with the database row. The first stage
 * ends at the first broken rule with nullopt, so callers must test the result before using the
 * fields. The second relies on the column order of monthlyRecordTable, which both the SELECT and
 * the field positions follow.
 */
#include "support/upload_file_reader.h"

#include "model/report_tables.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

namespace xl::testing {

std::optional<UploadFileContent> readUploadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  // Where char is signed, a byte such as 0x80 is negative and would pass the comparison without
  // the cast.
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ADD_FAILURE() << "not ASCII: " << path.toStdString();
      return std::nullopt;
    }
  if (!bytes.endsWith("\r\n")) {
    ADD_FAILURE() << "the last line is not ended by CR LF";
    return std::nullopt;
  }
  // Removing the final CR LF first keeps split from yielding an empty fourth element.
  const QList<QByteArray> lines = bytes.chopped(2).split('\n');
  if (lines.size() != 3) {
    ADD_FAILURE() << "expected 3 lines, found " << lines.size();
    return std::nullopt;
  }
  for (int i = 0; i < 2; ++i)
    if (!lines[i].endsWith('\r')) {
      ADD_FAILURE() << "line " << i + 1 << " is not ended by CR LF";
      return std::nullopt;
    }
  // The checksum covers the first two lines with their CR LF; split removed only the LF, so it is
  // put back.
  const QByteArray checked = lines[0] + '\n' + lines[1] + '\n';
  const QStringList trailer = QString::fromLatin1(lines[2]).split(u'|');
  UploadFileContent content{QString::fromLatin1(lines[0].chopped(1)).split(u'|'),
                            QString::fromLatin1(lines[1].chopped(1)).split(u'|')};
  const QString checksum = QString::fromLatin1(QCryptographicHash::hash(checked, QCryptographicHash::Sha256).toHex());
  if (trailer != QStringList{QStringLiteral("END"), QString::number(content.fields.size()), checksum}) {
    ADD_FAILURE() << "trailer " << trailer.join(u'|').toStdString() << " does not match the " << content.fields.size()
                  << " fields and checksum " << checksum.toStdString();
    return std::nullopt;
  }
  return content;
}

void expectFieldsHoldStoredRecord(const QStringList& fields, SqlConnection& db, const QString& year,
                                  const QString& month, int reportType) {
  const auto& columns = monthlyRecordTable().columns;
  // Both sizes are asserted first because the loop below indexes fields and columns up to 147.
  ASSERT_EQ(fields.size(), 148);
  ASSERT_EQ(columns.size(), 148u);
  QStringList names;
  for (const TableColumn& c : columns) names << c.name;
  const std::optional<std::vector<QVariant>> stored = db.selectRow(
      QStringLiteral("SELECT %1 FROM dxl023 WHERE cgsh = '01' AND cnf = ? AND cyf = ?").arg(names.join(u", ")),
      {year, month});
  ASSERT_TRUE(stored) << db.lastError().toStdString();

  // Positions (from 1) of the counts by model group and by order type.
  const auto omitted = [reportType](int position) {
    // With type 0, position 53 must be empty and 24 is compared; with other types it is the
    // reverse.
    return reportType == 0 ? position >= 53 && position <= 60 : position >= 24 && position <= 52;
  };
  for (int i = 0; i < 148; ++i) {
    const TableColumn& column = columns[static_cast<size_t>(i)];
    const QString& field = fields[i];
    const QVariant& value = stored->at(static_cast<size_t>(i));
    SCOPED_TRACE(column.name.toStdString() + " = \"" + field.toStdString() + "\"");
    if (omitted(i + 1) || value.isNull()) {
      EXPECT_TRUE(field.isEmpty());
      continue;
    }
    if (column.type == SqlType::Text) {
      EXPECT_EQ(field, value.toString());
      continue;
    }
    const int scale = column.type == SqlType::Decimal ? column.scaleOrLength : 0;
    const qsizetype point = field.indexOf(u'.');
    // For "12.50" the point is at index 2, so 5 - 2 - 1 = 2 fraction digits.
    EXPECT_EQ(point < 0 ? 0 : field.size() - point - 1, scale);
    const std::optional<Decimal> number = Decimal::parse(field);
    ASSERT_TRUE(number.has_value());
    EXPECT_TRUE(number->sameAs(decimalFromSql(value))) << decimalFromSql(value).toString().toStdString();
  }
}

}  // namespace xl::testing

#include "upload/upload_file.h"

#include "forms/page_form.h"
#include "model/report_tables.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace xl {

namespace {

// No field can hold the separator: numbers never do, and the only text
// columns are the checked station code, year and month.
const QString kSeparator = QStringLiteral("|");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The repair counts of the two page-4 layouts, as the first and last column
// of each block in the record order.
struct ColumnBlock {
  const char* first;
  const char* last;
};
constexpr ColumnBlock kByModelGroup{"njd", "nqtbj"};     // report type 0
constexpr ColumnBlock kByOrderType{"nadsb", "nadqtbm"};  // report type 1

// The positions of the block's first and last column in the record order.
std::pair<size_t, size_t> positionsOf(const ColumnBlock& block) {
  const auto& columns = monthlyRecordTable().columns;
  auto position = [&columns](const char* name) {
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [name](const TableColumn& c) { return c.name == QLatin1String(name); });
    Q_ASSERT(found != columns.end());
    return static_cast<size_t>(found - columns.begin());
  };
  return {position(block.first), position(block.last)};
}

// A text as it can be shown in a message: characters outside printable
// ASCII as \u{hex}, so that a control character cannot garble the message.
QString visible(const QString& text) {
  QString shown;
  for (QChar c : text) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
      shown += c;
    else
      shown += QStringLiteral("\\u{%1}").arg(c.unicode(), 0, 16);
  }
  return shown;
}

// The station code stands in the file name: letters, digits, '-' and '_'
// are safe in a file name on every system; everything else (a path
// separator, a dot, a space, a control or non-ASCII character) is refused.
Status checkKeys(const QString& station, const QString& year, const QString& month) {
  // Anchored to the whole text: '$' alone would let a final line feed pass.
  static const QRegularExpression stationPattern(QRegularExpression::anchoredPattern(u"[A-Za-z0-9_-]+"));
  static const QRegularExpression yearPattern(QRegularExpression::anchoredPattern(u"[0-9]{4}"));
  static const QRegularExpression monthPattern(QRegularExpression::anchoredPattern(u"0[1-9]|1[0-2]"));
  if (!stationPattern.match(station).hasMatch())
    return Failure{QStringLiteral("站号“%1”不能用作上载文件名：只允许英文字母、数字、“-”和“_”").arg(visible(station))};
  if (!yearPattern.match(year).hasMatch())
    return Failure{QStringLiteral("月报年份“%1”无效：应为四位数字").arg(visible(year))};
  if (!monthPattern.match(month).hasMatch())
    return Failure{QStringLiteral("月报月份“%1”无效：应为 01 至 12").arg(visible(month))};
  return {};
}

// A field of the data line: a number at its column's declared scale with '.'
// as the point and no group separators, a text as it is, NULL empty.
QString fieldText(const Value& value, const TableColumn& column) {
  if (value.isNull()) return QString();
  switch (column.type) {
    case SqlType::Decimal:
      return value.toDecimal().toFixed(column.scaleOrLength);
    case SqlType::Integer:
    case SqlType::Number:
      return value.toDecimal().toFixed(0);
    case SqlType::Text:
    case SqlType::DateTime:
      break;
  }
  return value.toText();
}

QByteArray line(const QStringList& fields) { return fields.join(kSeparator).toLatin1() + kLineEnd; }

}  // namespace

Result<UploadFile> buildUploadFile(const PageForm& record, int reportType) {
  auto refuse = [](const QString& reason) { return Failure{reason}; };
  if (record.rowCount() < 1) return refuse(QStringLiteral("没有月报记录"));
  if (reportType != 0 && reportType != 1)
    return refuse(QStringLiteral("月报类型 %1 无效：站点档案的月报类型应为 0 或 1").arg(reportType));
  const QString station = record.item(1, QStringLiteral("cgsh")).toText();
  const QString year = record.item(1, QStringLiteral("cnf")).toText();
  const QString month = record.item(1, QStringLiteral("cyf")).toText();
  if (Status keys = checkKeys(station, year, month); !keys) return keys.error();

  const auto [firstOmitted, lastOmitted] = positionsOf(reportType == 0 ? kByOrderType : kByModelGroup);
  const auto& columns = monthlyRecordTable().columns;
  QStringList fields;
  for (size_t i = 0; i < columns.size(); ++i) {
    const TableColumn& column = columns[i];
    const bool omitted = i >= firstOmitted && i <= lastOmitted;
    Q_ASSERT(column.type != SqlType::Text || i < 3);
    fields << (omitted ? QString() : fieldText(record.item(1, column.name), column));
  }

  UploadFile file;
  file.fileName = QStringLiteral("%1_%2%3.txt").arg(station, year, month);
  file.content = line({QString::fromLatin1(UploadFile::kFormatName), QString::number(UploadFile::kFormatVersion),
                       station, year + u'-' + month, QString::number(reportType)}) +
                 line(fields);
  const QByteArray checksum = QCryptographicHash::hash(file.content, QCryptographicHash::Sha256).toHex();
  file.content += line(
      {QString::fromLatin1(UploadFile::kTrailerName), QString::number(fields.size()), QString::fromLatin1(checksum)});
  return file;
}

}  // namespace xl

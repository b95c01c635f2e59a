/*
 * Turns one station's overview row into display texts, shared by the window's table and the CSV
 * export. The list of headline keys drives both the header and the fields, so a key added there
 * appears in both at the same place. Figures are passed on as the texts they arrive as, without
 * any arithmetic.
 */
#include "batch/group_overview.h"

#include "platform/csv_text.h"

#include <QDateTime>
#include <QHash>

namespace xl {

namespace {

// A stamp of the state table, in the workstation's local time.
QString shownStamp(const QString& utc) {
  // In a UTC+8 zone "2024-03-01T01:30:00Z" shows as 2024-03-01 09:30. A text that does not parse
  // is shown unchanged.
  QDateTime stamp = QDateTime::fromString(utc, Qt::ISODate);
  return stamp.isValid() ? stamp.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : utc;
}

QString stateText(const OverviewRow& row) {
  // The furthest step wins: an upload hides the save stamp, and either stamp hides the plain
  // stored flag.
  if (!row.uploadedAt.isEmpty()) return QStringLiteral("已上载 %1").arg(shownStamp(row.uploadedAt));
  if (!row.savedAt.isEmpty()) return QStringLiteral("已保存 %1").arg(shownStamp(row.savedAt));
  return row.stored ? QStringLiteral("已存储") : QStringLiteral("无");
}

}  // namespace

const QStringList& headlineFigureKeys() {
  static const QStringList keys{QStringLiteral("repair_vehicles"), QStringLiteral("productive_hours"),
                                QStringLiteral("labour_income"), QStringLiteral("parts_revenue")};
  return keys;
}

QString headlineFigureLabel(const QString& key) {
  static const QHash<QString, QString> labels{
      {QStringLiteral("repair_vehicles"), QStringLiteral("维修台次")},
      {QStringLiteral("productive_hours"), QStringLiteral("生产工时")},
      {QStringLiteral("labour_income"), QStringLiteral("工时收入")},
      {QStringLiteral("parts_revenue"), QStringLiteral("配件收入")},
      {QStringLiteral("review_flags"), QStringLiteral("审核提示")},
  };
  // "review_flags" has a caption but is not among the headline keys, so the overview gets no
  // column for it.
  return labels.value(key, key);
}

QStringList overviewHeader() {
  // These four captions match kFirstFigureColumn and the first four texts of overviewFields; a
  // column added here must change all three.
  QStringList header{QStringLiteral("服务站"), QStringLiteral("月报类型"), QStringLiteral("状态"),
                     QStringLiteral("批量运行")};
  for (const QString& key : headlineFigureKeys()) header << headlineFigureLabel(key);
  return header;
}

QStringList overviewFields(const OverviewRow& row) {
  QStringList fields{row.station.code, row.station.reportType, stateText(row),
                     row.runState.isEmpty() ? QString() : stateLabel(row.runState)};
  for (const QString& key : headlineFigureKeys()) {
    // Found by key, not by position, so the order of row.figures does not matter and a missing one
    // gives an empty field.
    const auto found = std::find_if(row.figures.begin(), row.figures.end(),
                                    [&](const HeadlineFigure& figure) { return figure.first == key; });
    fields << (found == row.figures.end() ? QString() : found->second);
  }
  return fields;
}

QByteArray overviewCsv(const std::vector<OverviewRow>& rows) {
  CsvText csv;
  csv.addLine(overviewHeader());
  for (const OverviewRow& row : rows) csv.addLine(overviewFields(row));
  return csv.bytes();
}

}  // namespace xl

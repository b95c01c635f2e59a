/*
 * Turns the profile rows of table dxl022 into the list of known stations, then narrows that list
 * to the ones a run asks for. The second step works on the first one's result and touches no
 * database. Both return a failure with a message in place of a partial list.
 */
#include "batch/batch_stations.h"
#include "platform/visible_text.h"

#include <QFile>
#include <QRegularExpression>

namespace xl {

Result<std::vector<BatchStation>> stationsWithProfile(SqlConnection& db) {
  const auto rows = db.selectRows(QStringLiteral("SELECT cgsh, lbs FROM dxl022 ORDER BY cgsh"));
  if (!rows) return Failure{QStringLiteral("读取服务站参数失败：%1").arg(db.lastError())};
  std::vector<BatchStation> stations;
  // Codes lose their surrounding spaces here, as selectStations compares them exactly with typed
  // codes, which hold none after the split.
  for (const std::vector<QVariant>& row : *rows)
    stations.push_back({row[0].toString().trimmed(), row[1].isNull() ? QString() : row[1].toString()});
  return stations;
}

Result<std::vector<BatchStation>> selectStations(const std::vector<BatchStation>& profiles, const QString& selection) {
  if (selection.trimmed().compare(u"all", Qt::CaseInsensitive) == 0) return profiles;
  QString list = selection;
  if (selection.startsWith(u'@')) {
    QFile file(selection.mid(1));
    if (!file.open(QIODevice::ReadOnly))
      return Failure{QStringLiteral("无法读取服务站列表文件：%1").arg(visibleText(selection.mid(1)))};
    list = QString::fromUtf8(file.readAll());
  }
  // Runs of commas and white space count as one separator: "01, 02" gives 01 and 02.
  static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
  std::vector<BatchStation> chosen;
  QStringList unknown;
  for (const QString& code : list.split(separators, Qt::SkipEmptyParts)) {
    const auto found =
        std::find_if(profiles.begin(), profiles.end(), [&](const BatchStation& s) { return s.code == code; });
    // Unknown codes are gathered and the loop goes on, so that one message names them all.
    if (found == profiles.end()) {
      unknown << visibleText(code);
      continue;
    }
    if (std::none_of(chosen.begin(), chosen.end(), [&](const BatchStation& s) { return s.code == code; }))
      chosen.push_back(*found);
  }
  if (!unknown.isEmpty()) return Failure{QStringLiteral("数据库中没有这些服务站的参数：%1").arg(unknown.join(u", "))};
  if (chosen.empty()) return Failure{QStringLiteral("没有给出服务站")};
  return chosen;
}

}  // namespace xl

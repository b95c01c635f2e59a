/*
 * Turns a corrections file into field entries grouped by station. The whole file is read and
 * decoded first, then cut into lines and each line at its commas. The first fault abandons what
 * was gathered, so the caller gets all the corrections or none.
 */
#include "app/batch_corrections.h"
#include "platform/visible_text.h"

#include <QFile>
#include <QStringDecoder>

namespace xl {

Result<QHash<QString, std::vector<FieldEntry>>> readCorrections(const QString& path) {
  const QString shownPath = visibleText(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Failure{QStringLiteral("无法读取更正文件：%1").arg(shownPath)};
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(file.readAll());
  if (decoder.hasError()) return Failure{QStringLiteral("更正文件 %1 不是有效的 UTF-8 文字").arg(shownPath)};
  QHash<QString, std::vector<FieldEntry>> entries;
  const QStringList lines = text.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || (i == 0 && line == u"station,column,value")) continue;
    const QStringList fields = line.split(u',');
    if (fields.size() != 3 || fields[0].trimmed().isEmpty() || fields[1].trimmed().isEmpty())
      return Failure{QStringLiteral("更正文件 %1 第 %2 行：应为 服务站,字段,值：%3")
                         .arg(shownPath)
                         .arg(i + 1)
                         .arg(visibleText(line))};
    // A repeated station and column adds a second entry after the first. The value may be empty:
    // "01,njd," is accepted, "01,njd" is not.
    entries[fields[0].trimmed()].push_back({fields[1].trimmed(), fields[2].trimmed()});
  }
  return entries;
}

}  // namespace xl

#include "host/settings_keys.h"

#include <QFile>

namespace xl {

std::optional<QString> settingsKeyFault(const QString& file, const QString& group, const QStringList& keys) {
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  const QStringList lines = QString::fromUtf8(input.readAll()).split(u'\n');
  QString current;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    const auto fault = [&](const QString& what) {
      return QStringLiteral("设置文件 %1 第 %2 行：%3").arg(file).arg(i + 1).arg(what);
    };
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      current = line.mid(1, line.indexOf(u']') - 1).trimmed();
      if (current != group) return fault(QStringLiteral("未知的组 [%1]（应为 [%2]）").arg(current, group));
      continue;
    }
    const QString key = line.left(line.indexOf(u'=')).trimmed();
    if (current != group) return fault(QStringLiteral("设置项 %1 不在 [%2] 组中").arg(key, group));
    if (!keys.contains(key)) return fault(QStringLiteral("未知的设置项 %1").arg(key));
  }
  return std::nullopt;
}

}  // namespace xl

#include "host/recent_databases.h"

#include "host/settings_file.h"
#include "host/settings_keys.h"
#include "platform/visible_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace xl {

namespace {

QStringList recentFrom(const std::vector<SettingsEntry>& entries) {
  QStringList list;
  for (int i = 0; i < kRecentDatabaseCount; ++i)
    for (const SettingsEntry& entry : entries)
      if (entry.group == guiSettingsGroup() && entry.key == recentDatabaseKey(i) && !entry.value.isEmpty())
        list << entry.value;
  return list;
}

}  // namespace

std::optional<QStringList> readRecentDatabases(const QString& file, QString* error) {
  if (!QFileInfo::exists(file)) return QStringList();
  const auto entries = readSettingsFile(file, isSettingsKey, error);
  if (!entries) return std::nullopt;
  return recentFrom(*entries);
}

bool rememberRecentDatabase(const QString& file, const QString& database, QString* error) {
  std::vector<SettingsEntry> entries;
  QList<QByteArray> lines;
  if (QFileInfo::exists(file)) {
    auto read = readSettingsFile(file, isSettingsKey, error);
    if (!read) return false;
    entries = std::move(*read);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
      if (error) *error = QStringLiteral("无法读取设置文件：%1").arg(visibleText(file));
      return false;
    }
    lines = input.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  }
  QStringList list{database};
  for (const QString& entry : recentFrom(entries))
    if (entry != database && list.size() < kRecentDatabaseCount) list << entry;

  // The file's lines without the old list; the new one goes at the head of
  // its group, which is added at the end when the file has none.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    if (entry->group == guiSettingsGroup()) lines.removeAt(entry->line - 1);
  const QByteArray header = '[' + guiSettingsGroup().toUtf8() + ']';
  qsizetype listAt = -1;
  for (qsizetype i = 0; i < lines.size() && listAt < 0; ++i)
    if (lines[i].trimmed() == header) listAt = i + 1;
  if (listAt < 0) {
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QByteArray();
    lines << header;
    listAt = lines.size();
  }
  for (int i = 0; i < list.size(); ++i)
    lines.insert(listAt + i, (recentDatabaseKey(i) + u'=' + quotedSettingsValue(list[i])).toUtf8());

  QSaveFile output(file);
  if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !output.open(QIODevice::WriteOnly) ||
      output.write(lines.join('\n') + '\n') < 0 || !output.commit()) {
    if (error) *error = QStringLiteral("无法写入设置文件 %1：%2").arg(visibleText(file), output.errorString());
    return false;
  }
  return true;
}

}  // namespace xl

/*
 * Reads and rewrites the [gui] group of a settings file. Writing parses the file only to find the
 * lines to drop, then edits the raw lines, so that everything else keeps its text.
 */
#include "host/gui_settings.h"

#include "host/settings_file.h"
#include "host/settings_keys.h"
#include "platform/visible_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace xl {

Result<std::map<QString, QString>> readGuiSettings(const QString& file) {
  std::map<QString, QString> values;
  if (!QFileInfo::exists(file)) return values;
  const auto entries = readSettingsFile(file, isSettingsKey);
  if (!entries) return entries.error();
  for (const SettingsEntry& entry : *entries)
    if (entry.group == guiSettingsGroup()) values[entry.key] = entry.value;
  return values;
}

Status writeGuiSettings(const QString& file, const std::function<bool(const QString& key)>& replaced,
                        const std::vector<std::pair<QString, QString>>& values) {
  std::vector<SettingsEntry> entries;
  QList<QByteArray> lines;
  if (QFileInfo::exists(file)) {
    auto read = readSettingsFile(file, isSettingsKey);
    if (!read) return read.error();
    entries = std::move(*read);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) return Failure{QStringLiteral("无法读取设置文件：%1").arg(visibleText(file))};
    lines = input.readAll().split('\n');
    // "a\nb\n" splits into "a", "b" and an empty piece. That piece is dropped, because the final
    // newline is added again on writing.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  }

  // Last line first, so that the line numbers of those before stay right.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    if (entry->group == guiSettingsGroup() && replaced(entry->key)) lines.removeAt(entry->line - 1);
  const QByteArray header = '[' + guiSettingsGroup().toUtf8() + ']';
  // The index just after the first [gui] header: a header at index 3 gives 4. It stays -1 if there
  // is none.
  qsizetype at = -1;
  for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
    if (lines[i].trimmed() == header) at = i + 1;
  if (at < 0) {
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QByteArray();
    lines << header;
    at = lines.size();
  }
  // Advancing the index keeps the order of the values: two of them go to 4 and 5, ahead of the
  // group's remaining lines.
  for (const auto& [key, value] : values) lines.insert(at++, (key + u'=' + quotedSettingsValue(value)).toUtf8());

  QSaveFile output(file);
  // The folder has to exist before open(). Until commit() succeeds the old file is untouched, so a
  // failure at any step leaves it whole.
  if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !output.open(QIODevice::WriteOnly) ||
      output.write(lines.join('\n') + '\n') < 0 || !output.commit())
    return Failure{QStringLiteral("无法写入设置文件 %1：%2").arg(visibleText(file), output.errorString())};
  return {};
}

}  // namespace xl

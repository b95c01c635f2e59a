/*
 * Parses an INI file line by line into entries and quotes values for writing. Each line is
 * decoded, then classified as blank, comment, group or key, and checked against the caller's
 * knownKey before its value is parsed. The current group carries over from line to line. The first
 * fault ends the reading with a failure, so a caller gets all entries or none.
 */
#include "host/settings_file.h"

#include "platform/visible_text.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace xl {

QString quotedSettingsValue(const QString& value) {
  QString quoted = value;
  // Backslashes go first; in the other order the ones added before quotes would be doubled as
  // well. The text a"b becomes "a\"b".
  quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  return u'"' + quoted + u'"';
}

namespace {

// The value after '=': a quoted text or the text up to a ';' comment.
Result<QString> valueOf(const QString& text) {
  const QString trimmed = text.trimmed();
  if (!trimmed.startsWith(u'"')) {
    // Without a ';' indexOf gives -1, for which left() returns the whole text.
    const QString value = trimmed.left(trimmed.indexOf(u';')).trimmed();
    if (value.contains(u',')) return Failure{QStringLiteral("值 \"%1\" 含逗号，须加引号").arg(visibleText(value))};
    return value;
  }
  QString value;
  qsizetype i = 1;
  for (; i < trimmed.size() && trimmed[i] != u'"'; ++i) {
    // A backslash escapes only a quote or another backslash. Before any other character it stays,
    // so "C:\db" in quotes keeps its single backslash.
    if (trimmed[i] == u'\\' && i + 1 < trimmed.size() && (trimmed[i + 1] == u'"' || trimmed[i + 1] == u'\\')) ++i;
    value += trimmed[i];
  }
  // The loop stops either at the closing quote or at the end; reaching the end means that no
  // closing quote was found.
  if (i == trimmed.size()) return Failure{QStringLiteral("引号没有结束")};
  const QString rest = trimmed.mid(i + 1).trimmed();
  if (!rest.isEmpty() && !rest.startsWith(u';'))
    return Failure{QStringLiteral("引号后多余的文字 \"%1\"").arg(visibleText(rest))};
  return value;
}

}  // namespace

Result<std::vector<SettingsEntry>> readSettingsFile(const QString& path, const SettingsKeyCheck& knownKey) {
  const QString shownPath = visibleText(path);
  QFile input(path);
  if (!input.open(QIODevice::ReadOnly)) return Failure{QStringLiteral("无法读取设置文件：%1").arg(shownPath)};
  QByteArray bytes = input.readAll();
  // A UTF-8 byte order mark would otherwise stick to the first line and keep it from being
  // recognised as a group or comment.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);

  std::vector<SettingsEntry> entries;
  QSet<QString> seen;
  QString group;
  bool inGroup = false;
  const QList<QByteArray> lines = bytes.split('\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int number = int(i) + 1;
    auto refuse = [&](const QString& what) {
      return Failure{QStringLiteral("设置文件 %1 第 %2 行：%3").arg(shownPath).arg(number).arg(what)};
    };
    QByteArray raw = lines[i];
    if (raw.endsWith('\r')) raw.chop(1);
    // A new decoder for each line ties an encoding error to the line it occurs in. Splitting the
    // bytes beforehand is sound, since a newline byte is never part of a longer UTF-8 sequence.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString line = QString(decoder.decode(raw)).trimmed();
    if (decoder.hasError()) return refuse(QStringLiteral("不是有效的 UTF-8 文字"));
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;

    if (line.startsWith(u'[')) {
      const qsizetype end = line.indexOf(u']');
      const QString after = end < 0 ? QString() : line.mid(end + 1).trimmed();
      if (end < 0 || (!after.isEmpty() && !after.startsWith(u';')))
        return refuse(QStringLiteral("组的写法有误：%1（应为 [组名]）").arg(visibleText(line)));
      group = line.mid(1, end - 1).trimmed();
      // The empty key asks about the group alone.
      if (!knownKey(group, QString())) return refuse(QStringLiteral("未知的组 [%1]").arg(visibleText(group)));
      inGroup = true;
      continue;
    }

    const qsizetype equals = line.indexOf(u'=');
    // Refuses a missing '=' and also one in first place. The line is trimmed, so the key is never
    // empty below, where knownKey would take it for a question about the group.
    if (equals <= 0) return refuse(QStringLiteral("不是 键=值 的写法：%1").arg(visibleText(line)));
    const QString key = line.left(equals).trimmed();
    const QString shownKey = visibleText(key);
    if (!inGroup) return refuse(QStringLiteral("设置项 %1 不在任何组中（应在 [host] 之下）").arg(shownKey));
    if (!knownKey(group, key))
      return refuse(QStringLiteral("未知的设置项 %1（在 [%2] 组中）").arg(shownKey, visibleText(group)));
    // The set spans the whole file, so a key repeated under a second heading of the same group is
    // also a duplicate.
    const QString id = group + u'/' + key;
    if (seen.contains(id)) return refuse(QStringLiteral("设置项 %1 重复").arg(shownKey));
    seen.insert(id);
    const Result<QString> value = valueOf(line.mid(equals + 1));
    if (!value) return refuse(QStringLiteral("设置项 %1：%2").arg(shownKey, value.message()));
    entries.push_back({group, key, *value, number});
  }
  return entries;
}

}  // namespace xl

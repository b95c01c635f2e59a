/*
 * Lists the settings files and the host values in force, each with its source. runSettings passes
 * the command line and today's date to resolveHostValues, which fills the report printed here. No
 * session is opened.
 */
#include "app/command_settings.h"

#include "app/command_run.h"
#include "host/command_line.h"
#include "host/settings_file.h"
#include "platform/visible_text.h"

#include <QDate>

namespace xl {

int runSettings(const QStringList& arguments) {
  CommandRun run(arguments,
                 QStringLiteral("列出生效的设置值及其来源：默认值、系统设置文件、用户设置文件、--settings 文件、"
                                "命令行，依次读取，后者优先"));
  if (const std::optional<int> ended = run.parse()) return *ended;

  SettingsReport report;
  if (const auto resolved = resolveHostValues(hostOptionsFrom(run.parser()), QDate::currentDate(), &report); !resolved)
    return run.fail(resolved.message());

  QTextStream& out = run.out();
  out << "设置文件 (依次读取，后者优先)：\n";
  for (const SettingsReport::File& file : report.files)
    out << "  " << file.label << ' ' << visibleText(file.path) << (file.present ? "" : " (不存在)") << '\n';
  out << "\n生效的设置值：\n";
  // A first pass finds the longest key so that the equals signs line up: with keys of 4 and 9
  // characters, the shorter is padded to 9.
  qsizetype width = 0;
  for (const SettingsReport::Entry& entry : report.entries) width = std::max(width, entry.key.size());
  for (const SettingsReport::Entry& entry : report.entries)
    out << "  " << entry.key.leftJustified(width) << " = " << visibleText(entry.value) << "　（"
        << visibleText(entry.source) << "）\n";
  return 0;
}

}  // namespace xl

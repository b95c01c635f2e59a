/*
 * Turns host options on the command line into a HostOptions value. One table drives both steps:
 * addHostOptions registers its entries before parsing, and hostOptionsFrom copies the given values
 * out afterwards.
 */
#include "host/command_line.h"

namespace xl {

namespace {

struct OptionSpec {
  const char* name;
  const char* valueName;
  const char* description;
  // The member that receives the value. Only QString members fit, so a year or tax rate is passed
  // on as text, unchecked here.
  QString HostOptions::*field;
};

const OptionSpec kOptions[] = {
    {"settings", "FILE", "设置文件 (INI)，在系统和用户的设置文件之后读取", &HostOptions::settingsFile},
    {"station", "CODE", "服务站代码", &HostOptions::station},
    {"year", "YYYY", "当前年份", &HostOptions::year},
    {"month", "MM", "当前月份", &HostOptions::month},
    {"period-start", "YYYY-MM-DD", "当前会计期间开始日期", &HostOptions::periodStart},
    {"period-end", "YYYY-MM-DD", "当前会计期间结束日期", &HostOptions::periodEnd},
    {"finance", "true|false", "是否使用财务模块", &HostOptions::finance},
    {"tax-rate", "N", "备件税率 (%)", &HostOptions::taxRate},
    {"title", "TEXT", "应用程序标题", &HostOptions::title},
    {"area", "TEXT", "主窗口标题中应用程序标题之后的文字", &HostOptions::area},
    {"upload-dir", "DIR", "上载文件目录", &HostOptions::uploadDir},
    {"db", "FILE|URI", "SQLite 数据库文件或 postgresql:// 地址", &HostOptions::db},
};

// Kept out of the table because it takes no value: its presence alone sets a member.
const QString kAllowEmptyStation = QStringLiteral("allow-empty-station");

}  // namespace

void addHostOptions(QCommandLineParser& parser) {
  for (const OptionSpec& o : kOptions)
    parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), QString::fromUtf8(o.description),
                                        QString::fromLatin1(o.valueName)));
  parser.addOption(
      QCommandLineOption(kAllowEmptyStation, QStringLiteral("数据库中没有该服务站的站点档案和维修单时仍然运行")));
}

HostOptions hostOptionsFrom(const QCommandLineParser& parser) {
  HostOptions options;
  for (const OptionSpec& o : kOptions) {
    const QString name = QString::fromLatin1(o.name);
    // An option not given leaves its member as HostOptions initialises it. If one is given twice,
    // value() returns the last.
    if (parser.isSet(name)) options.*(o.field) = parser.value(name);
  }
  options.allowEmptyStation = parser.isSet(kAllowEmptyStation);
  return options;
}

}  // namespace xl

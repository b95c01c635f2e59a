#pragma once

#include "platform/decimal.h"
#include "platform/result.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace xl {

// The finance flag and tax rate a settings section gives; unset where it
// names none.
struct StationSettings {
  std::optional<std::optional<bool>> gb_cwaz;
  std::optional<Int> gi_sl;
};

// The values the host application sets before it opens the report window.
// The module only reads them.
struct HostValues {
  QString gs_yhssgsh = QStringLiteral("01");            // station code of the logged-in user
  QString gs_dqn;                                       // current year, four digits
  QString gs_dqy;                                       // current month, two digits
  QString gs_tsxx = QStringLiteral("提示");             // title of every message box
  std::optional<bool> gb_cwaz = false;                  // finance module in use; unset selects no order
  Int gi_sl = 13;                                       // parts tax rate, percent
  QDate gd_qsrq;                                        // start of the current accounting period
  QDate gd_jzrq;                                        // end of the current accounting period
  QString gs_title = QStringLiteral("经销商管理系统");  // application title
  QString gs_dq;                                        // text after the title in the main window
  QString uploadDir;                                    // where the upload writer puts its files ("c:\holvex")
  QString database;     // SQLite file path or postgresql:// URI; empty when none is named
  QString stationNote;  // what the database lacks for the station; empty when nothing
  // The finance flag and tax rate of [host] and the command line, which a
  // station without a section of its own runs with, and each station's own
  // from its section [station.NN], by code.
  StationSettings groupSettings;
  std::map<QString, StationSettings> stationSettings;
};

// The host values of `station`: its code, and its own finance flag and tax
// rate where its section gives them, the group's otherwise.
HostValues hostValuesOfStation(const HostValues& host, const QString& station);

// Defaults for `today`: its year and month, the period from the first to
// the last day of that month, station "01", message title "提示".
HostValues defaultHostValues(const QDate& today);

// The option names shared by the GUI and every subcommand.
struct HostOptions {
  QString settingsFile;
  QString station, year, month, periodStart, periodEnd, finance, taxRate, title, area, uploadDir, db;
  bool allowEmptyStation = false;  // a station the database knows nothing of is run anyway
};

// Where the values in force came from: the settings files in the order they
// were read, and each key's value and what set it.
struct SettingsReport {
  struct File {
    QString label;  // 系统设置文件, 用户设置文件, --settings 文件
    QString path;
    bool present = false;
  };
  struct Entry {
    QString key;
    QString value;
    QString source;  // 默认值, a file's label and path, or 命令行 with the option
  };
  std::vector<File> files;
  std::vector<Entry> entries;
};

// Builds the host values in layers, each over the one before: defaults for
// `today`, the system's settings files, the user's, the file of --settings,
// then the options. The files are INI with the keys station, year, month,
// period_start, period_end, finance, tax_rate, title, area, upload_dir and
// database in group [host], and finance and tax_rate in a group
// [station.NN] for station NN, read strictly (readSettingsFile). A station's
// section stands over [host] in every file, an option over both. The
// values returned are those of the resolved station. An invalid
// value is refused: a failure naming the key and the value. `report`,
// when given, tells where each value came from.
Result<HostValues> resolveHostValues(const HostOptions& options, const QDate& today, SettingsReport* report = nullptr);

// Fails on the first host-value option of the command line whose value is
// invalid on its own (a year "20x6", a tax rate "abc"), with a usage error
// naming the option and the value.
Status checkHostOptions(const HostOptions& options);

// The keys of the host values in the settings files, in their order.
const QStringList& hostValueKeys();

// The folder that stands for "c:\holvex" when neither the settings nor the
// command line name one; empty when there is no user folder.
QString defaultUploadDir();
// The embedded demo database the GUI falls back to when no database is
// named; empty when there is no user folder.
QString defaultDemoDatabase();

}  // namespace xl

/*
 * Checks how the host's values are put together from the command line, the settings files, the
 * environment and a given day. Each test writes its files into a temporary folder, fills
 * HostOptions and resolves them, then looks at the values or at the refusal's message.
 * HostValuesTest works with one named file, SettingsLayersTest with the system's and user's files
 * as well. The environment belongs to the whole process, so changes to it go through
 * EnvironmentGuard, which undoes them when the test ends.
 */
#include "host/host_values.h"

#include "host/settings_locations.h"
#include "support/result_assertions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

using namespace Qt::StringLiterals;

namespace xl {
namespace {

// Stands in for the clock, so that the defaults are the same on any day. February of a leap year
// also shows that the month's last day is calculated: the period ends on the 29th.
const QDate kToday(2024, 2, 10);

class HostValuesTest : public ::testing::Test {
protected:
  // A settings file with the given [host] lines.
  QString settingsFile(const QByteArray& lines) {
    // The path is the same on each call and the file is truncated, so a second call within a test
    // replaces the first one's settings.
    const QString path = dir_.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[host]\n" + lines);
    return path;
  }

  Result<HostValues> resolve(const HostOptions& options) { return resolveHostValues(options, kToday); }
  // Why `options` are refused; options that resolve fail the test.
  QString refusal(const HostOptions& options) {
    // ADD_FAILURE does not leave the function, so an empty text is returned for the caller's
    // checks to go on with.
    const Result<HostValues> resolved = resolve(options);
    if (resolved) {
      ADD_FAILURE() << "the options resolve";
      return {};
    }
    return resolved.message();
  }

  QTemporaryDir dir_;
};

TEST_F(HostValuesTest, DefaultsComeFromTodaysDate) {
  const auto v = resolve({});
  ASSERT_TRUE(succeeded(v));
  EXPECT_EQ(v->gs_yhssgsh, u"01");
  EXPECT_EQ(v->gs_dqn, u"2024");
  EXPECT_EQ(v->gs_dqy, u"02");
  EXPECT_EQ(v->gd_qsrq, QDate(2024, 2, 1));
  EXPECT_EQ(v->gd_jzrq, QDate(2024, 2, 29));
  EXPECT_EQ(v->gs_tsxx, u"提示");
  // The flag is an optional: the default is a definite false, not an absent value.
  EXPECT_EQ(v->gb_cwaz, std::optional<bool>(false));
  EXPECT_TRUE(v->database.isEmpty());  // no database named
}

TEST_F(HostValuesTest, SettingsFileSetsEveryKey) {
  HostOptions options;
  // The period need not lie within the month: here month 11 runs from 26 October to 25 November.
  // The blanks and the comment after the title are not part of it.
  options.settingsFile = settingsFile(
      "station=07\nyear=2023\nmonth=11\nperiod_start=2023-10-26\nperiod_end=2023-11-25\nfinance=true\n"
      "tax_rate=17\ntitle=经销商管理系统  ; application title\narea=华东区\nupload_dir=/srv/holvex\n"
      "database=/srv/station.sqlite\n");
  const auto v = resolve(options);
  ASSERT_TRUE(succeeded(v));
  EXPECT_EQ(v->gs_yhssgsh, u"07");
  EXPECT_EQ(v->gs_dqn, u"2023");
  EXPECT_EQ(v->gs_dqy, u"11");
  EXPECT_EQ(v->gd_qsrq, QDate(2023, 10, 26));
  EXPECT_EQ(v->gd_jzrq, QDate(2023, 11, 25));
  EXPECT_EQ(v->gb_cwaz, std::optional<bool>(true));
  EXPECT_EQ(v->gi_sl.value(), 17);
  EXPECT_EQ(v->gs_title, u"经销商管理系统");
  EXPECT_EQ(v->gs_dq, u"华东区");
  EXPECT_EQ(v->uploadDir, u"/srv/holvex");
  EXPECT_EQ(v->database, u"/srv/station.sqlite");
}

TEST_F(HostValuesTest, CommandLineWinsOverSettings) {
  HostOptions options;
  options.settingsFile = settingsFile("station=07\ntax_rate=17\nfinance=true\ndatabase=/srv/a.sqlite\n");
  options.station = QStringLiteral("09");
  options.taxRate = QStringLiteral("13");
  // The file says true, so this also shows that an option of false counts as given and is not
  // mistaken for a missing one.
  options.finance = QStringLiteral("false");
  options.db = QStringLiteral("/srv/b.sqlite");
  const auto v = resolve(options);
  ASSERT_TRUE(succeeded(v));
  EXPECT_EQ(v->gs_yhssgsh, u"09");
  EXPECT_EQ(v->gi_sl.value(), 13);
  EXPECT_EQ(v->gb_cwaz, std::optional<bool>(false));
  EXPECT_EQ(v->database, u"/srv/b.sqlite");
}

// With no period given, the month decides both ends: "4" becomes "04" and the period 1 to 30 April
// 2023.
TEST_F(HostValuesTest, YearAndMonthMoveThePeriodUnlessItIsGiven) {
  HostOptions options;
  options.year = QStringLiteral("2023");
  options.month = QStringLiteral("4");
  auto v = resolve(options);
  ASSERT_TRUE(succeeded(v));
  EXPECT_EQ(v->gs_dqy, u"04");
  EXPECT_EQ(v->gd_qsrq, QDate(2023, 4, 1));
  EXPECT_EQ(v->gd_jzrq, QDate(2023, 4, 30));

  // Only the end is given, so the start still follows from the year and month.
  options.periodEnd = QStringLiteral("2023-04-25");
  v = resolve(options);
  ASSERT_TRUE(succeeded(v));
  EXPECT_EQ(v->gd_qsrq, QDate(2023, 4, 1));
  EXPECT_EQ(v->gd_jzrq, QDate(2023, 4, 25));

  // A month from the settings moves the period as well.
  HostOptions fromSettings;
  // The year is not set here and stays that of kToday, which gives December 2024.
  fromSettings.settingsFile = settingsFile("month=12\n");
  v = resolve(fromSettings);
  ASSERT_TRUE(succeeded(v));
  EXPECT_EQ(v->gd_qsrq, QDate(2024, 12, 1));
  EXPECT_EQ(v->gd_jzrq, QDate(2024, 12, 31));
}

// A station's section stands over [host] for that station alone, whichever
// file each is in; the other stations keep the group's values, and an option
// stands over every section.
TEST_F(HostValuesTest, StationSectionsGiveTheirStationsFinanceAndTaxRate) {
  HostOptions options;
  options.settingsFile =
      settingsFile("station=02\nfinance=false\ntax_rate=13\n[station.02]\ntax_rate=17\n[station.05]\nfinance=true\n");
  auto v = resolve(options);
  ASSERT_TRUE(succeeded(v));
  EXPECT_EQ(v->gi_sl.value(), 17);  // the resolved station is 02
  EXPECT_EQ(v->gb_cwaz, std::optional<bool>(false));

  // Station 05 has a finance flag of its own but no tax rate, so the rate is the 13 of [host] and
  // not the 17 of station 02, whose values it is derived from.
  const HostValues five = hostValuesOfStation(*v, u"05"_s);
  EXPECT_EQ(five.gs_yhssgsh, u"05");
  EXPECT_EQ(five.gb_cwaz, std::optional<bool>(true));
  EXPECT_EQ(five.gi_sl.value(), 13);
  // From another station's values the group's come back, not 05's.
  const HostValues nine = hostValuesOfStation(five, u"09"_s);
  EXPECT_EQ(nine.gb_cwaz, std::optional<bool>(false));
  EXPECT_EQ(nine.gi_sl.value(), 13);
  // Two stations later the section of 02 still applies: the values carry the group's and the
  // sections' settings along, so the result does not depend on the station they were last resolved
  // for.
  EXPECT_EQ(hostValuesOfStation(nine, u"02"_s).gi_sl.value(), 17);

  options.taxRate = u"9"_s;
  v = resolve(options);
  ASSERT_TRUE(succeeded(v));
  // The option's 9 beats the section's 17. It concerns the tax rate alone, so the finance flag in
  // the section of 05 keeps its effect.
  EXPECT_EQ(v->gi_sl.value(), 9);
  EXPECT_EQ(hostValuesOfStation(*v, u"05"_s).gb_cwaz, std::optional<bool>(true));

  // A null string means the option is not given. An empty one counts as given and can be refused,
  // as the cases for --db and --upload-dir below show.
  options.taxRate = QString();
  // The station resolved is the default 01, yet the bad value in the section of 05 is refused:
  // sections are checked whether or not their station is the one in use.
  options.settingsFile = settingsFile("[station.05]\ntax_rate=abc\n");
  const QString refused = refusal(options);
  EXPECT_TRUE(refused.contains(u"[station.05] tax_rate"_s)) << refused.toStdString();
  EXPECT_TRUE(refused.contains(u"abc"_s)) << refused.toStdString();
}

// One invalid value and the two ways to give it. The member pointer lets the loop set the matching
// option, so both ways are tested from the same row.
struct InvalidValue {
  const char* key;     // in the settings file
  const char* option;  // on the command line
  QString HostOptions::*field;
  const char* value;
};

TEST_F(HostValuesTest, InvalidValuesAreRefusedNamingKeyAndValue) {
  // Some values have the right form but cannot exist, such as 30 February or month 13; others have
  // the wrong form, such as a two-digit year or a rate with a percent sign. An empty folder or
  // database is refused too and does not mean "use the default".
  const InvalidValue cases[] = {
      {"station", "--station", &HostOptions::station, "ABC"},
      {"year", "--year", &HostOptions::year, "24"},
      {"month", "--month", &HostOptions::month, "13"},
      {"period_start", "--period-start", &HostOptions::periodStart, "2024-02-30"},
      {"period_end", "--period-end", &HostOptions::periodEnd, "31.12.2024"},
      {"finance", "--finance", &HostOptions::finance, "maybe"},
      {"tax_rate", "--tax-rate", &HostOptions::taxRate, "-1"},
      {"tax_rate", "--tax-rate", &HostOptions::taxRate, "13%"},
      {"upload_dir", "--upload-dir", &HostOptions::uploadDir, ""},
      {"database", "--db", &HostOptions::db, ""},
  };
  for (const InvalidValue& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    HostOptions fromSettings;
    fromSettings.settingsFile = settingsFile(QByteArray(c.key) + '=' + c.value + '\n');
    const QString fromSettingsRefused = refusal(fromSettings);
    EXPECT_TRUE(fromSettingsRefused.contains(QString::fromLatin1(c.key))) << fromSettingsRefused.toStdString();
    // The quotes matter for the empty values: any text contains an empty string, but only a
    // message that shows the value contains "".
    EXPECT_TRUE(fromSettingsRefused.contains(u'"' + QString::fromLatin1(c.value) + u'"'))
        << fromSettingsRefused.toStdString();

    HostOptions fromCommandLine;
    fromCommandLine.*(c.field) = QString::fromLatin1(c.value);
    const QString fromCommandLineRefused = refusal(fromCommandLine);
    EXPECT_TRUE(fromCommandLineRefused.contains(QString::fromLatin1(c.option))) << fromCommandLineRefused.toStdString();
  }
}

// Both dates are valid by themselves; only the pair is refused, and the message shows the start.
TEST_F(HostValuesTest, PeriodEndingBeforeItStartsIsRefused) {
  HostOptions options;
  options.periodStart = QStringLiteral("2024-02-20");
  options.periodEnd = QStringLiteral("2024-02-10");
  const QString refused = refusal(options);
  EXPECT_TRUE(refused.contains(u"2024-02-20")) << refused.toStdString();
}

TEST_F(HostValuesTest, UnquotedCommaInASettingIsRefusedNotLost) {
  HostOptions options;
  // Unquoted, the value is refused with its key named. In double quotes the same text is taken
  // whole, and the quotes do not become part of the title.
  options.settingsFile = settingsFile("title=经销商管理系统, 测试版\n");
  const QString refused = refusal(options);
  EXPECT_TRUE(refused.contains(u"title")) << refused.toStdString();

  options.settingsFile = settingsFile("title=\"经销商管理系统, 测试版\"\n");
  const auto v = resolve(options);
  ASSERT_TRUE(succeeded(v));
  EXPECT_EQ(v->gs_title, u"经销商管理系统, 测试版");
}

// A key the program does not know, a key outside [host] and a misspelt
// group are refused naming the file, the line and the key: the run must not
// go on with today's values for what the file meant to set.
TEST_F(HostValuesTest, UnknownKeysAndGroupsAreRefusedNamingFileLineAndKey) {
  // `line` counts from 1 through the whole file, blank lines and comments included: in the second
  // case the comment, the blank line and then year make it 3.
  struct Case {
    QByteArray file;
    const char* named;
    int line;
  };
  const Case cases[] = {
      {"[host]\nstation=07\nyaer=2026\n", "yaer", 3},
      {"; comment\n\nyear=2026\n[host]\nstation=07\n", "year", 3},
      {"[host]\nstation=07\n[hots]\nyear=2026\n", "[hots]", 3},
      // A station's section holds its finance flag and tax rate only.
      {"[host]\nstation=07\n[station.07]\nyear=2026\n", "year", 4},
      {"[station.007]\nfinance=true\n", "[station.007]", 1},
  };
  for (const Case& c : cases) {
    HostOptions options;
    options.settingsFile = dir_.filePath(QStringLiteral("raw.ini"));
    QFile file(options.settingsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.file);
    // Closed by hand because `file` is still in scope when the options are resolved, and unwritten
    // bytes would be missing from what is read.
    file.close();
    const QString refused = refusal(options);
    EXPECT_TRUE(refused.contains(options.settingsFile)) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("第 %1 行").arg(c.line))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QString::fromLatin1(c.named))) << refused.toStdString();
  }
}

TEST_F(HostValuesTest, UnreadableSettingsFileIsNamed) {
  // A folder and a missing file. A file named by the options has to be readable, whereas the
  // system's and user's files may be absent, as the station section test further down shows with
  // no vendor file.
  for (const QString& path : {dir_.path(), dir_.filePath(QStringLiteral("missing.ini"))}) {
    HostOptions options;
    options.settingsFile = path;
    const QString refused = refusal(options);
    EXPECT_TRUE(refused.contains(path)) << refused.toStdString();
  }
}

}  // namespace
}  // namespace xl

namespace xl {
namespace {

// Sets an environment variable for the life of the guard, or unsets it when
// given null, and puts the old state back.
class EnvironmentGuard {
public:
  // The old state is taken in the initialisers, before the body changes the variable. had_ is
  // needed beside old_ because qgetenv returns an empty array both for an unset variable and for
  // an empty one. The name is kept as a pointer and must outlive the guard; the tests pass
  // literals.
  EnvironmentGuard(const char* name, const QString* value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value)
      qputenv(name, value->toLocal8Bit());
    else
      qunsetenv(name);
  }
  // Guards on the same name must end in the reverse order of their making, as local variables do;
  // otherwise an earlier state would be overwritten by a later one.
  ~EnvironmentGuard() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Creates the missing parent folders first, since file() only puts a path together. A failed
// ASSERT leaves this helper but not the calling test, which then goes on without the file.
void writeSettings(const QString& path, const QByteArray& bytes) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The system's and the user's folders in a temporary folder: two system
// folders as XDG_CONFIG_DIRS lists them, the first the more important.
class SettingsLayersTest : public ::testing::Test {
protected:
  QString folder(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QString file(const char* name) const { return folder(name) + QStringLiteral("/xl314/xl314.ini"); }

  // The order of the members counts. The paths are built from dir_ and the guards take the paths,
  // and on destruction the environment is restored before the folder is removed.
  QTemporaryDir dir_;
  const QString user_ = folder("user");
  const QString system_ = folder("site") + u':' + folder("vendor");
  EnvironmentGuard configHome_{"XDG_CONFIG_HOME", &user_};
  EnvironmentGuard configDirs_{"XDG_CONFIG_DIRS", &system_};
};

TEST_F(SettingsLayersTest, EachLayerOverridesTheOneBeforeAndIsNamedAsTheSource) {
  // Each source leaves out one more key than the one before, so each ends up deciding exactly one
  // of the five: finance from vendor, area from site, tax_rate from user, title from the named
  // file and station from the command line.
  writeSettings(file("vendor"), "[host]\nstation=02\ntitle=厂商\ntax_rate=16\narea=全国\nfinance=true\n");
  writeSettings(file("site"), "[host]\nstation=03\ntitle=本站\ntax_rate=17\narea=华东\n");
  writeSettings(file("user"), "[host]\nstation=04\ntitle=用户\ntax_rate=9\n");
  const QString named = dir_.filePath(QStringLiteral("named.ini"));
  writeSettings(named, "[host]\nstation=05\ntitle=指定\n");
  HostOptions options;
  options.settingsFile = named;
  options.station = QStringLiteral("06");

  SettingsReport report;
  const auto v = resolveHostValues(options, kToday, &report);
  ASSERT_TRUE(succeeded(v));
  EXPECT_EQ(v->gs_yhssgsh, u"06");
  EXPECT_EQ(v->gs_title, u"指定");
  EXPECT_EQ(v->gi_sl.value(), 9);
  EXPECT_EQ(v->gs_dq, u"华东");
  EXPECT_EQ(v->gb_cwaz, std::optional<bool>(true));

  // Files are listed from the weakest to the strongest, so vendor comes before site although
  // XDG_CONFIG_DIRS names site first.
  ASSERT_EQ(report.files.size(), 4u);
  EXPECT_EQ(report.files[0].path, file("vendor"));
  EXPECT_EQ(report.files[1].path, file("site"));
  EXPECT_EQ(report.files[2].path, file("user"));
  EXPECT_EQ(report.files[3].path, named);
  std::map<QString, std::pair<QString, QString>> entries;
  for (const SettingsReport::Entry& e : report.entries) entries[e.key] = {e.value, e.source};
  EXPECT_EQ(entries[u"station"_s], std::make_pair(QStringLiteral("06"), QStringLiteral("命令行 --station")));
  EXPECT_EQ(entries[u"title"_s].second, u"--settings 文件 "_s + named);
  EXPECT_EQ(entries[u"tax_rate"_s], std::make_pair(QStringLiteral("9"), u"用户设置文件 "_s + file("user")));
  EXPECT_EQ(entries[u"area"_s].second, u"系统设置文件 "_s + file("site"));
  EXPECT_EQ(entries[u"finance"_s], std::make_pair(QStringLiteral("true"), u"系统设置文件 "_s + file("vendor")));
  EXPECT_EQ(entries[u"year"_s], std::make_pair(QStringLiteral("2024"), QStringLiteral("默认值")));
  // The resolved station 06 has no section in any file, so the report has no entry for one.
  EXPECT_EQ(entries.count(u"[station.06] tax_rate"_s), 0u);
}

TEST_F(SettingsLayersTest, StationSectionsAreReportedWithTheirFiles) {
  writeSettings(file("site"), "[host]\ntax_rate=16\n[station.03]\ntax_rate=17\nfinance=true\n");
  writeSettings(file("user"), "[station.03]\ntax_rate=9\n");
  SettingsReport report;
  const auto v = resolveHostValues({}, kToday, &report);
  ASSERT_TRUE(succeeded(v));
  // Sections are merged key by key over the files: the user's 9 replaces the site's 17, while the
  // finance flag, which the user's section lacks, stays the site's.
  EXPECT_EQ(hostValuesOfStation(*v, u"03"_s).gi_sl.value(), 9);
  std::map<QString, std::pair<QString, QString>> entries;
  for (const SettingsReport::Entry& e : report.entries) entries[e.key] = {e.value, e.source};
  EXPECT_EQ(entries[u"tax_rate"_s], std::make_pair(QStringLiteral("16"), u"系统设置文件 "_s + file("site")));
  EXPECT_EQ(entries[u"[station.03] tax_rate"_s],
            std::make_pair(QStringLiteral("9"), u"用户设置文件 "_s + file("user")));
  EXPECT_EQ(entries[u"[station.03] finance"_s],
            std::make_pair(QStringLiteral("true"), u"系统设置文件 "_s + file("site")));
}

// A fault in any layer stops the run naming that file, also in a layer that
// a later one would override.
TEST_F(SettingsLayersTest, AFaultInAnyLayerIsRefusedNamingItsFile) {
  writeSettings(file("vendor"), "[host]\nstation=02\n");
  writeSettings(file("user"), "[host]\nstation=04\nstation=05\n");
  HostOptions options;
  options.station = QStringLiteral("06");
  const auto faulty = resolveHostValues(options, kToday);
  ASSERT_FALSE(faulty);
  EXPECT_TRUE(faulty.message().contains(file("user") + QStringLiteral(" 第 3 行"))) << faulty.message().toStdString();

  // The user's file is put right first, so that the site's month is the only fault left.
  writeSettings(file("user"), "[host]\nstation=04\n");
  writeSettings(file("site"), "[host]\nmonth=13\n");
  const auto month13 = resolveHostValues(options, kToday);
  ASSERT_FALSE(month13);
  EXPECT_TRUE(month13.message().contains(u"month = \"13\"")) << month13.message().toStdString();
}

// Without HOME Qt would take the root folder for the user's: there is no
// user folder then, so no user's settings, no demo database and no upload
// folder by default, unless the XDG variables name them.
TEST(UserFolders, WithoutHomeThereAreNoneUnlessXdgNamesThem) {
  EnvironmentGuard home("HOME", nullptr);
  EnvironmentGuard configHome("XDG_CONFIG_HOME", nullptr);
  EnvironmentGuard dataHome("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(userSettingsFile(), std::nullopt);
  EXPECT_EQ(userDataFolder(), std::nullopt);
  EXPECT_TRUE(defaultDemoDatabase().isEmpty());
  const auto v = resolveHostValues({}, kToday);
  // No home folder is not an error: the values resolve, with no upload folder.
  ASSERT_TRUE(succeeded(v));
  EXPECT_TRUE(v->uploadDir.isEmpty());

  const QString root = QStringLiteral("/");
  // A home of "/" counts as none. This guard is destroyed before `home`, so the variable goes back
  // to unset and then to its first value.
  EnvironmentGuard rootHome("HOME", &root);
  EXPECT_EQ(userDataFolder(), std::nullopt);

  QTemporaryDir dir;
  const QString data = dir.filePath(QStringLiteral("data"));
  const QString config = dir.filePath(QStringLiteral("config"));
  // From here the XDG variables name the folders, and they are enough although HOME is still "/".
  EnvironmentGuard namedData("XDG_DATA_HOME", &data);
  EnvironmentGuard namedConfig("XDG_CONFIG_HOME", &config);
  EXPECT_EQ(userDataFolder(), data + QStringLiteral("/xl314"));
  EXPECT_EQ(userSettingsFile(), config + QStringLiteral("/xl314/xl314.ini"));
  EXPECT_EQ(defaultDemoDatabase(), data + QStringLiteral("/xl314/demo.sqlite"));
}

}  // namespace
}  // namespace xl

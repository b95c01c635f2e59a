/*
 * Builds one HostValues out of defaults, INI settings files and command-line options. The table
 * kSetters ties each key to its option, its parser and its printer, so checking the options,
 * reading the files and reporting the result walk the same rows. resolveHostValues applies the
 * layers from weakest to strongest, fits the period to a given year or month, and ends by
 * narrowing the values to the resolved station through hostValuesOfStation. Within [host] and the
 * options a later layer overwrites an earlier one, so the order of application is the precedence.
 */
#include "host/host_values.h"

#include "host/settings_file.h"
#include "host/settings_keys.h"
#include "host/settings_locations.h"
#include "platform/visible_text.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace xl {

HostValues defaultHostValues(const QDate& today) {
  HostValues v;
  // Zero-padded to the widths the readers of these strings get from applyYear and applyMonth too:
  // March 2024 gives "2024" and "03".
  v.gs_dqn = QStringLiteral("%1").arg(today.year(), 4, 10, QChar(u'0'));
  v.gs_dqy = QStringLiteral("%1").arg(today.month(), 2, 10, QChar(u'0'));
  v.gd_qsrq = QDate(today.year(), today.month(), 1);
  v.gd_jzrq = QDate(today.year(), today.month(), today.daysInMonth());
  v.uploadDir = defaultUploadDir();
  return v;
}

// "c:\holvex" itself on Windows; elsewhere the folder holvex in the user's
// data folder, since other systems have no drive C.
QString defaultUploadDir() {
#ifdef Q_OS_WIN
  return QStringLiteral("C:\\holvex");
#else
  const std::optional<QString> folder = userDataFolder();
  return folder ? QDir(*folder).filePath(QStringLiteral("holvex")) : QString();
#endif
}

QString defaultDemoDatabase() {
  const std::optional<QString> folder = userDataFolder();
  return folder ? QDir(*folder).filePath(QStringLiteral("demo.sqlite")) : QString();
}

namespace {

// One row per host value. An apply function returns false for a bad value and then leaves the
// HostValues untouched, which lets the caller refuse it without undoing anything.
struct Setter {
  const char* key;     // in the settings file
  const char* option;  // on the command line
  // A null string here means the option was not given; an empty but non-null one counts as given
  // and goes through apply.
  QString HostOptions::*field;
  bool (*apply)(HostValues&, const QString&);
  QString (*show)(const HostValues&);
};

bool applyStation(HostValues& v, const QString& s) {
  // The anchored pattern must match the whole text, so "012" is refused. A single character is
  // kept as it is: "1" does not become "01".
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"[0-9A-Za-z]{1,2}"));
  if (!pattern.match(s).hasMatch()) return false;
  v.gs_yhssgsh = s;
  return true;
}
bool applyYear(HostValues& v, const QString& s) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"[0-9]{4}"));
  // "0000" fits the pattern but is refused by the second test, because QDate has no year 0.
  if (!pattern.match(s).hasMatch() || s.toInt() < 1) return false;
  v.gs_dqn = s;
  return true;
}
bool applyMonth(HostValues& v, const QString& s) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"[0-9]{1,2}"));
  if (!pattern.match(s).hasMatch()) return false;
  int m = s.toInt();
  if (m < 1 || m > 12) return false;
  // Stored in two digits whatever was typed: "3" and "03" both become "03", while "0" and "13"
  // have been refused above.
  v.gs_dqy = QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
  return true;
}
bool applyDate(QDate& target, const QString& s) {
  // A text in the right form but off the calendar, such as "2023-02-29", gives an invalid date and
  // is refused, leaving the target as it was.
  QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) return false;
  target = d;
  return true;
}
bool applyPeriodStart(HostValues& v, const QString& s) { return applyDate(v.gd_qsrq, s); }
bool applyPeriodEnd(HostValues& v, const QString& s) { return applyDate(v.gd_jzrq, s); }
bool applyFinance(HostValues& v, const QString& s) {
  const QString t = s.trimmed().toLower();
  // Only these six words are accepted, in either case and with blanks around them. The third state
  // of gb_cwaz, unset, cannot be reached from text: an empty value is refused.
  if (t == u"true" || t == u"1" || t == u"yes")
    v.gb_cwaz = true;
  else if (t == u"false" || t == u"0" || t == u"no")
    v.gb_cwaz = false;
  else
    return false;
  return true;
}
bool applyTaxRate(HostValues& v, const QString& s) {
  bool ok = false;
  // The whole text must be an integer: " 17 " passes after trimming, "13%" and "13.5" fail. Both 0
  // and 100 are allowed.
  int rate = s.trimmed().toInt(&ok);
  if (!ok || rate < 0 || rate > 100) return false;
  v.gi_sl = rate;
  return true;
}
bool applyTitle(HostValues& v, const QString& s) {
  v.gs_title = s;
  return true;
}
bool applyArea(HostValues& v, const QString& s) {
  v.gs_dq = s;
  return true;
}
bool applyUploadDir(HostValues& v, const QString& s) {
  // Trimming serves only this test. The text is stored as given, with any blanks at its ends.
  if (s.trimmed().isEmpty()) return false;
  v.uploadDir = s;
  return true;
}
bool applyDatabase(HostValues& v, const QString& s) {
  if (s.trimmed().isEmpty()) return false;
  v.database = s;
  return true;
}

QString showDate(const QDate& d) { return d.toString(Qt::ISODate); }
QString showFinance(const HostValues& v) {
  return v.gb_cwaz ? (*v.gb_cwaz ? QStringLiteral("true") : QStringLiteral("false")) : QString();
}

// The order of the rows is the order of hostValueKeys and of the report, and decides which bad
// option checkHostOptions names first. resolveHostValues compares the apply pointers with
// applyYear, applyMonth and the two period functions, so wrapping one of those in a lambda here
// would stop it from recognising the key.
const Setter kSetters[] = {
    {"station", "--station", &HostOptions::station, applyStation, [](const HostValues& v) { return v.gs_yhssgsh; }},
    {"year", "--year", &HostOptions::year, applyYear, [](const HostValues& v) { return v.gs_dqn; }},
    {"month", "--month", &HostOptions::month, applyMonth, [](const HostValues& v) { return v.gs_dqy; }},
    {"period_start", "--period-start", &HostOptions::periodStart, applyPeriodStart,
     [](const HostValues& v) { return showDate(v.gd_qsrq); }},
    {"period_end", "--period-end", &HostOptions::periodEnd, applyPeriodEnd,
     [](const HostValues& v) { return showDate(v.gd_jzrq); }},
    {"finance", "--finance", &HostOptions::finance, applyFinance, showFinance},
    {"tax_rate", "--tax-rate", &HostOptions::taxRate, applyTaxRate,
     [](const HostValues& v) { return v.gi_sl.isNull() ? QString() : QString::number(v.gi_sl.value()); }},
    {"title", "--title", &HostOptions::title, applyTitle, [](const HostValues& v) { return v.gs_title; }},
    {"area", "--area", &HostOptions::area, applyArea, [](const HostValues& v) { return v.gs_dq; }},
    {"upload_dir", "--upload-dir", &HostOptions::uploadDir, applyUploadDir,
     [](const HostValues& v) { return v.uploadDir; }},
    {"database", "--db", &HostOptions::db, applyDatabase, [](const HostValues& v) { return v.database; }},
};

const QString kDefaultSource = QStringLiteral("默认值");

// A settings file of one layer, and whether it must exist.
struct SettingsLayer {
  QString label;
  QString path;
  bool required;
};

// Weakest layer first, since the caller lets later files overwrite earlier ones. Only the file
// named by --settings must exist.
std::vector<SettingsLayer> settingsLayers(const HostOptions& options) {
  std::vector<SettingsLayer> layers;
  for (const QString& path : systemSettingsFiles()) layers.push_back({QStringLiteral("系统设置文件"), path, false});
  if (const std::optional<QString> user = userSettingsFile())
    layers.push_back({QStringLiteral("用户设置文件"), *user, false});
  if (!options.settingsFile.isEmpty())
    layers.push_back({QStringLiteral("--settings 文件"), options.settingsFile, true});
  return layers;
}

}  // namespace

const QStringList& hostValueKeys() {
  static const QStringList keys = [] {
    QStringList list;
    for (const Setter& s : kSetters) list << QString::fromLatin1(s.key);
    return list;
  }();
  return keys;
}

Status checkHostOptions(const HostOptions& options) {
  for (const Setter& s : kSetters) {
    const QString& value = options.*(s.field);
    // A fresh scratch for each option, so that a value is judged alone. A period start after its
    // end passes here and is caught in resolveHostValues.
    HostValues scratch = defaultHostValues(QDate::currentDate());
    if (!value.isNull() && !s.apply(scratch, value))
      return Failure{QStringLiteral("选项值无效：%1 \"%2\"").arg(QString::fromLatin1(s.option), visibleText(value))};
  }
  return {};
}

Result<HostValues> resolveHostValues(const HostOptions& options, const QDate& today, SettingsReport* report) {
  HostValues v = defaultHostValues(today);
  // A later layer overwrites the source along with the value, so the last one to set a key is the
  // one reported.
  std::map<QString, QString> sources;                             // by key: what set it, when not the default
  std::map<std::pair<QString, QString>, QString> stationSources;  // by station and key
  auto refuse = [](const QString& key, const QString& value) {
    return Failure{QStringLiteral("设置值无效：%1 = \"%2\"").arg(key, visibleText(value))};
  };

  // A year or month given without period dates moves the period with it.
  bool monthGiven = false;
  // Set by explicit dates from any layer, even a weaker one than the year or month. With
  // period_start = 2024-01-01 in a file and --month 5, the start stays and only the end moves.
  bool periodStartGiven = false;
  bool periodEndGiven = false;
  auto apply = [&](const Setter& s, const QString& value, const QString& source) {
    if (!s.apply(v, value)) return false;
    monthGiven |= s.apply == applyYear || s.apply == applyMonth;
    periodStartGiven |= s.apply == applyPeriodStart;
    periodEndGiven |= s.apply == applyPeriodEnd;
    sources[QString::fromLatin1(s.key)] = source;
    return true;
  };

  for (const SettingsLayer& layer : settingsLayers(options)) {
    const QFileInfo info(layer.path);
    const bool present = info.exists();
    // Recorded before the test for presence, so the report also lists files that were looked for
    // and not found.
    if (report) report->files.push_back({layer.label, layer.path, present});
    if (!present && !layer.required) continue;
    // Reached by a required file that is missing as well as by a path that is a folder; both fail
    // isFile.
    if (!info.isFile()) return Failure{QStringLiteral("无法读取设置文件：%1").arg(visibleText(layer.path))};
    const auto entries = readSettingsFile(layer.path, isSettingsKey);
    if (!entries) return entries.error();
    const QString source = layer.label + u' ' + layer.path;
    for (const SettingsEntry& entry : *entries) {
      const QString station = stationOfSettingsGroup(entry.group);
      if (!station.isEmpty()) {
        // Parsed into a throwaway object so that a station's value goes through the same checks as
        // one of [host] without touching v. Only the finance flag and the tax rate are carried
        // over from it.
        HostValues read;
        for (const Setter& s : kSetters)
          if (entry.key == QString::fromLatin1(s.key) && !s.apply(read, entry.value))
            return refuse(QStringLiteral("[%1] %2").arg(entry.group, entry.key), entry.value);
        // The entry is created on first use and shared by all files: a user file that sets only
        // finance keeps the tax_rate a system file gave the same station.
        StationSettings& own = v.stationSettings[station];
        if (entry.key == u"tax_rate") own.gi_sl = read.gi_sl;
        if (entry.key == u"finance") own.gb_cwaz = read.gb_cwaz;
        stationSources[{station, entry.key}] = source;
        continue;
      }
      if (entry.group != hostSettingsGroup()) continue;
      for (const Setter& s : kSetters)
        if (entry.key == QString::fromLatin1(s.key) && !apply(s, entry.value, source))
          return refuse(entry.key, entry.value);
    }
  }
  for (const Setter& s : kSetters) {
    const QString& value = options.*(s.field);
    if (value.isNull()) continue;
    const QString option = QString::fromLatin1(s.option);
    if (!apply(s, value, QStringLiteral("命令行 %1").arg(option))) return refuse(option, value);
  }
  // An option is the user's last word, for every station.
  for (auto& [station, own] : v.stationSettings) {
    // Clearing is enough, because the station then falls back to groupSettings, filled below with
    // the option's value. With tax_rate = 9 in [station.02] and --tax-rate 6, station 02 runs with
    // 6.
    if (!options.finance.isNull()) own.gb_cwaz.reset();
    if (!options.taxRate.isNull()) own.gi_sl.reset();
  }
  // Taken after the options and before the values are narrowed to one station. The copy returned
  // holds that station's flag and rate, so a later hostValuesOfStation for another station needs
  // the group's own from here.
  v.groupSettings = {v.gb_cwaz, v.gi_sl};
  if (monthGiven) {
    // Year and month may come from different layers or the defaults. Year 2024 with month 2 gives
    // 2024-02-01 to 2024-02-29.
    QDate first(v.gs_dqn.toInt(), v.gs_dqy.toInt(), 1);
    const QString moved = QStringLiteral("随 year/month");
    if (!periodStartGiven) {
      v.gd_qsrq = first;
      sources[QStringLiteral("period_start")] = moved;
    }
    if (!periodEndGiven) {
      v.gd_jzrq = QDate(first.year(), first.month(), first.daysInMonth());
      sources[QStringLiteral("period_end")] = moved;
    }
  }
  // Tested last, when files, options and the moved period are all in. A period of a single day is
  // allowed.
  if (v.gd_qsrq > v.gd_jzrq)
    return refuse(QStringLiteral("period"),
                  v.gd_qsrq.toString(Qt::ISODate) + QStringLiteral("..") + v.gd_jzrq.toString(Qt::ISODate));
  // These entries show the group's values, since v has not been narrowed to a station yet.
  if (report)
    for (const Setter& s : kSetters) {
      const QString key = QString::fromLatin1(s.key);
      const auto source = sources.find(key);
      report->entries.push_back({key, s.show(v), source == sources.end() ? kDefaultSource : source->second});
    }
  if (report)
    for (const auto& [station, own] : v.stationSettings) {
      // Only a value the station still has for itself is listed; one cleared by an option above
      // does not appear.
      const HostValues shown = hostValuesOfStation(v, station);
      const QString group = QStringLiteral("[station.%1] ").arg(station);
      if (own.gb_cwaz)
        report->entries.push_back({group + QStringLiteral("finance"), showFinance(shown),
                                   stationSources[{station, QStringLiteral("finance")}]});
      if (own.gi_sl)
        report->entries.push_back({group + QStringLiteral("tax_rate"), QString::number(shown.gi_sl.value()),
                                   stationSources[{station, QStringLiteral("tax_rate")}]});
    }
  // Narrowed at the very end because the station code can itself come from any layer.
  return hostValuesOfStation(v, v.gs_yhssgsh);
}

HostValues hostValuesOfStation(const HostValues& host, const QString& station) {
  HostValues v = host;
  v.gs_yhssgsh = station;
  const auto own = host.stationSettings.find(station);
  const bool hasOwn = own != host.stationSettings.end();
  // Station first, then group, then the host's own value, which serves a HostValues whose
  // groupSettings were never filled, such as the plain defaults. The test asks whether the station
  // gives a flag, not whether it is true: its false beats the group's true.
  v.gb_cwaz = hasOwn && own->second.gb_cwaz ? *own->second.gb_cwaz : host.groupSettings.gb_cwaz.value_or(host.gb_cwaz);
  v.gi_sl = hasOwn && own->second.gi_sl ? *own->second.gi_sl : host.groupSettings.gi_sl.value_or(host.gi_sl);
  return v;
}

}  // namespace xl

#include "host/host_values.h"

#include "host/settings_keys.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace xl {

HostValues defaultHostValues(const QDate& today) {
  HostValues v;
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
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("holvex"));
#endif
}

QString defaultDemoDatabase() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("demo.sqlite"));
}

namespace {

struct Setter {
  const char* key;     // in the settings file
  const char* option;  // on the command line
  QString HostOptions::*field;
  bool (*apply)(HostValues&, const QString&);
};

bool applyStation(HostValues& v, const QString& s) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"[0-9A-Za-z]{1,2}"));
  if (!pattern.match(s).hasMatch()) return false;
  v.gs_yhssgsh = s;
  return true;
}
bool applyYear(HostValues& v, const QString& s) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"[0-9]{4}"));
  if (!pattern.match(s).hasMatch() || s.toInt() < 1) return false;
  v.gs_dqn = s;
  return true;
}
bool applyMonth(HostValues& v, const QString& s) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"[0-9]{1,2}"));
  if (!pattern.match(s).hasMatch()) return false;
  int m = s.toInt();
  if (m < 1 || m > 12) return false;
  v.gs_dqy = QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
  return true;
}
bool applyDate(QDate& target, const QString& s) {
  QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) return false;
  target = d;
  return true;
}
bool applyPeriodStart(HostValues& v, const QString& s) { return applyDate(v.gd_qsrq, s); }
bool applyPeriodEnd(HostValues& v, const QString& s) { return applyDate(v.gd_jzrq, s); }
bool applyFinance(HostValues& v, const QString& s) {
  const QString t = s.trimmed().toLower();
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
  if (s.trimmed().isEmpty()) return false;
  v.uploadDir = s;
  return true;
}
bool applyDatabase(HostValues& v, const QString& s) {
  if (s.trimmed().isEmpty()) return false;
  v.database = s;
  return true;
}

const Setter kSetters[] = {
    {"station", "--station", &HostOptions::station, applyStation},
    {"year", "--year", &HostOptions::year, applyYear},
    {"month", "--month", &HostOptions::month, applyMonth},
    {"period_start", "--period-start", &HostOptions::periodStart, applyPeriodStart},
    {"period_end", "--period-end", &HostOptions::periodEnd, applyPeriodEnd},
    {"finance", "--finance", &HostOptions::finance, applyFinance},
    {"tax_rate", "--tax-rate", &HostOptions::taxRate, applyTaxRate},
    {"title", "--title", &HostOptions::title, applyTitle},
    {"area", "--area", &HostOptions::area, applyArea},
    {"upload_dir", "--upload-dir", &HostOptions::uploadDir, applyUploadDir},
    {"database", "--db", &HostOptions::db, applyDatabase},
};

}  // namespace

std::optional<HostValues> resolveHostValues(const HostOptions& options, const QDate& today, QString* error) {
  HostValues v = defaultHostValues(today);
  auto refuse = [&](const QString& key, const QString& value) -> std::optional<HostValues> {
    if (error) *error = QStringLiteral("设置值无效：%1 = \"%2\"").arg(key, value);
    return std::nullopt;
  };

  // A year or month given without period dates moves the period with it.
  bool monthGiven = false;
  bool periodStartGiven = false;
  bool periodEndGiven = false;
  auto apply = [&](const Setter& s, const QString& value) {
    if (!s.apply(v, value)) return false;
    monthGiven |= s.apply == applyYear || s.apply == applyMonth;
    periodStartGiven |= s.apply == applyPeriodStart;
    periodEndGiven |= s.apply == applyPeriodEnd;
    return true;
  };

  if (!options.settingsFile.isEmpty()) {
    QFileInfo info(options.settingsFile);
    if (!info.isFile() || !info.isReadable()) {
      if (error) *error = QStringLiteral("无法读取设置文件：%1").arg(options.settingsFile);
      return std::nullopt;
    }
    QSettings settings(options.settingsFile, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
      if (error) *error = QStringLiteral("设置文件格式错误：%1").arg(options.settingsFile);
      return std::nullopt;
    }
    QStringList keys;
    for (const Setter& s : kSetters) keys << QString::fromLatin1(s.key);
    if (const std::optional<QString> fault = settingsKeyFault(options.settingsFile, QStringLiteral("host"), keys)) {
      if (error) *error = *fault;
      return std::nullopt;
    }
    settings.beginGroup(QStringLiteral("host"));
    for (const Setter& s : kSetters) {
      const QString key = QString::fromLatin1(s.key);
      if (!settings.contains(key)) continue;
      // An unquoted comma makes QSettings split the value into a list, which
      // would reach us as an empty text: refuse it rather than lose it.
      const QVariant raw = settings.value(key);
      if (raw.typeId() == QMetaType::QStringList) {
        if (error)
          *error =
              QStringLiteral("设置值无效：%1 = \"%2\" (含逗号的值须加引号)").arg(key, raw.toStringList().join(u", "));
        return std::nullopt;
      }
      const QString value = raw.toString();
      if (!apply(s, value)) return refuse(key, value);
    }
  }
  for (const Setter& s : kSetters) {
    const QString& value = options.*(s.field);
    if (value.isNull()) continue;
    if (!apply(s, value)) return refuse(QString::fromLatin1(s.option), value);
  }
  if (monthGiven) {
    QDate first(v.gs_dqn.toInt(), v.gs_dqy.toInt(), 1);
    if (!periodStartGiven) v.gd_qsrq = first;
    if (!periodEndGiven) v.gd_jzrq = QDate(first.year(), first.month(), first.daysInMonth());
  }
  if (v.gd_qsrq > v.gd_jzrq)
    return refuse(QStringLiteral("period"),
                  v.gd_qsrq.toString(Qt::ISODate) + QStringLiteral("..") + v.gd_jzrq.toString(Qt::ISODate));
  return v;
}

}  // namespace xl

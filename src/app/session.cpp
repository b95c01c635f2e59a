#include "app/session.h"

#include "app/demo_database.h"
#include "app/station_presence.h"
#include "host/command_line.h"
#include "host/settings_locations.h"
#include "model/schema.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace xl {

QString noDatabaseNamedMessage() { return QStringLiteral("未指定数据库：--db 或设置 database="); }

std::optional<Session> openSession(const QCommandLineParser& parser, QString* error, WithoutDatabase withoutDatabase,
                                   EmptyStation emptyStation) {
  const HostOptions options = hostOptionsFrom(parser);
  Result<HostValues> host = resolveHostValues(options, QDate::currentDate());
  if (!host) {
    if (error) *error = host.message();
    return std::nullopt;
  }
  return openSession(*host, error, withoutDatabase, options.allowEmptyStation ? EmptyStation::Note : emptyStation);
}

std::optional<Session> openSession(HostValues host, QString* error, WithoutDatabase withoutDatabase,
                                   EmptyStation emptyStation) {
  if (host.database.isEmpty()) {
    if (withoutDatabase == WithoutDatabase::Refuse) {
      if (error) *error = noDatabaseNamedMessage();
      return std::nullopt;
    }
    host.database = defaultDemoDatabase();
    if (host.database.isEmpty()) {
      if (error) *error = noUserFolderMessage();
      return std::nullopt;
    }
  }

  Session session{host, nullptr};
  if (host.database == defaultDemoDatabase()) {
    // The embedded demo database lives in the user's data folder and gets
    // its demo station on first use.
    const QString folder = QFileInfo(host.database).absolutePath();
    if (!QDir().mkpath(folder)) {
      if (error) *error = QStringLiteral("无法创建数据目录：%1").arg(folder);
      return std::nullopt;
    }
    DemoDataOptions demo;
    demo.station = host.gs_yhssgsh;
    demo.year = host.gs_dqn.toInt();
    demo.month = host.gs_dqy.toInt();
    session.sqlca = openDemoDatabase(host.database, demo, true, error, &session.demoCreated);
  } else {
    // Any other database must exist already: a mistyped path creates no file.
    Result<std::unique_ptr<SqlConnection>> opened = SqlConnection::open(host.database, false);
    if (!opened) {
      if (error) *error = opened.message();
      return std::nullopt;
    }
    session.sqlca = std::move(*opened);
  }
  if (!session.sqlca) return std::nullopt;

  if (const Status schema = hasSchema(*session.sqlca); !schema) {
    if (error) *error = QStringLiteral("数据库 %1 不符合月报的要求：%2").arg(session.sqlca->target(), schema.message());
    return std::nullopt;
  }

  // A station the database knows nothing of is most often a mistyped code:
  // its report would be empty, not the station's.
  QString note;
  if (!readStationNote(*session.sqlca, session.host.gs_yhssgsh, &note, error)) return std::nullopt;
  if (!note.isEmpty() && emptyStation == EmptyStation::Refuse) {
    if (error) *error = note;
    return std::nullopt;
  }
  session.host.stationNote = note;
  return session;
}

}  // namespace xl

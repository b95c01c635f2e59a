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

Result<Session> openSession(const QCommandLineParser& parser, WithoutDatabase withoutDatabase,
                            EmptyStation emptyStation) {
  const HostOptions options = hostOptionsFrom(parser);
  Result<HostValues> host = resolveHostValues(options, QDate::currentDate());
  if (!host) return host.error();
  return openSession(*host, withoutDatabase, options.allowEmptyStation ? EmptyStation::Note : emptyStation);
}

Result<Session> openSession(HostValues host, WithoutDatabase withoutDatabase, EmptyStation emptyStation) {
  if (host.database.isEmpty()) {
    if (withoutDatabase == WithoutDatabase::Refuse) return Failure{noDatabaseNamedMessage()};
    host.database = defaultDemoDatabase();
    if (host.database.isEmpty()) return Failure{noUserFolderMessage()};
  }

  Session session{host, nullptr};
  if (host.database == defaultDemoDatabase()) {
    // The embedded demo database lives in the user's data folder and gets
    // its demo station on first use.
    const QString folder = QFileInfo(host.database).absolutePath();
    if (!QDir().mkpath(folder)) return Failure{QStringLiteral("无法创建数据目录：%1").arg(folder)};
    DemoDataOptions demo;
    demo.station = host.gs_yhssgsh;
    demo.year = host.gs_dqn.toInt();
    demo.month = host.gs_dqy.toInt();
    Result<DemoDatabase> opened = openDemoDatabase(host.database, demo, true);
    if (!opened) return opened.error();
    session.sqlca = std::move(opened->sqlca);
    session.demoCreated = opened->created;
  } else {
    // Any other database must exist already: a mistyped path creates no file.
    Result<std::unique_ptr<SqlConnection>> opened = SqlConnection::open(host.database, false);
    if (!opened) return opened.error();
    session.sqlca = std::move(*opened);
  }

  if (const Status schema = hasSchema(*session.sqlca); !schema)
    return Failure{QStringLiteral("数据库 %1 不符合月报的要求：%2").arg(session.sqlca->target(), schema.message())};

  // A station the database knows nothing of is most often a mistyped code:
  // its report would be empty, not the station's.
  const Result<QString> note = readStationNote(*session.sqlca, session.host.gs_yhssgsh);
  if (!note) return note.error();
  if (!note->isEmpty() && emptyStation == EmptyStation::Refuse) return Failure{*note};
  session.host.stationNote = *note;
  return session;
}

}  // namespace xl

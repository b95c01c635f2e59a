#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace xl {

// A postgresql:// (or postgres://) URI as libpq reads it: libpq parses and
// checks it, and its keywords reach libpq again as the connect options of
// Qt's QPSQL. What the URI leaves out stays out, so that the PG* variables
// of the environment, ~/.pgpass and the service file (PGSERVICEFILE,
// ~/.pg_service.conf) fill it in as for any libpq program: Unix sockets,
// an empty host, services, several hosts with target_session_attrs.
// A password is refused wherever the URI carries it; no message or shown
// address carries one.
class PostgresAddress {
public:
  // Whether `target` names a PostgreSQL server rather than a SQLite file.
  static bool names(const QString& target);
  // The address of `uri`; a failure when it carries a password or libpq
  // refuses it.
  static Result<PostgresAddress> parse(const QString& uri);

  // The URI without the query parameters that do not say which database
  // it is: for messages and the status bar.
  const QString& shown() const { return shown_; }
  // The keywords for QSqlDatabase::setConnectOptions(), each value quoted
  // as libpq reads it; the program's own defaults (a connect timeout where
  // nothing else sets one, its fallback application name) added.
  QString connectOptions() const;
  // The same address on one server: `host` and `port` (and the numeric
  // `hostaddr`, where the address gives host addresses) as libpq reports
  // them for a connection made to it.
  PostgresAddress on(const QString& host, const QString& port, const QString& hostaddr) const;
  // `message`, a text of libpq, with the values of the URI that shown()
  // leaves out taken out where libpq quotes them.
  QString withoutHiddenValues(QString message) const;

private:
  PostgresAddress() = default;
  QString value(const QString& keyword) const;
  void set(const QString& keyword, const QString& value);

  QString shown_;
  std::vector<std::pair<QString, QString>> keywords_;  // libpq keyword, value: those the URI sets
  QStringList hiddenValues_;
};

}  // namespace xl

#include "platform/postgres_address.h"

#include <libpq-fe.h>
#include <QScopeGuard>
#include <QUrl>

namespace xl {

namespace {

const QString kPasswordRefused = QStringLiteral("数据库地址中不能含有密码；请使用 PGPASSWORD、~/.pgpass 或服务文件");

bool isPassword(const QString& keyword) { return keyword == u"password" || keyword == u"sslpassword"; }

// The query parameters that say which database an address reaches; the
// others (certificate paths, options, names) stay out of what is shown.
bool isShown(const QString& keyword) {
  static const QStringList shown{QStringLiteral("host"),
                                 QStringLiteral("hostaddr"),
                                 QStringLiteral("port"),
                                 QStringLiteral("dbname"),
                                 QStringLiteral("user"),
                                 QStringLiteral("service"),
                                 QStringLiteral("target_session_attrs")};
  return shown.contains(keyword);
}

QString decoded(const QString& text) { return QUrl::fromPercentEncoding(text.toUtf8()); }

// libpq's conninfo quoting: the value in single quotes, a quote and a
// backslash escaped with a backslash.
QString quoted(QString value) {
  value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
  return u'\'' + value + u'\'';
}

}  // namespace

bool PostgresAddress::names(const QString& target) {
  return target.startsWith(u"postgresql://") || target.startsWith(u"postgres://");
}

Result<PostgresAddress> PostgresAddress::parse(const QString& uri) {
  Q_ASSERT(names(uri));
  auto refuse = [](const QString& message) { return Failure{message}; };
  // The password is looked for before libpq parses the URI: its messages
  // about a malformed URI quote the part they refuse.
  const qsizetype authority = uri.indexOf(u"://") + 3;
  const qsizetype queryStart = uri.indexOf(u'?');
  qsizetype end = authority;
  while (end < uri.size() && uri[end] != u'@' && uri[end] != u'/' && end != queryStart) ++end;
  if (end < uri.size() && uri[end] == u'@' && uri.mid(authority, end - authority).contains(u':'))
    return refuse(kPasswordRefused);

  PostgresAddress address;
  address.shown_ = queryStart < 0 ? uri : uri.left(queryStart);
  QStringList shownItems;
  if (queryStart >= 0) {
    for (const QString& item : uri.mid(queryStart + 1).split(u'&', Qt::SkipEmptyParts)) {
      const qsizetype equals = item.indexOf(u'=');
      const QString keyword = decoded(item.left(equals));
      if (isPassword(keyword)) return refuse(kPasswordRefused);
      if (isShown(keyword))
        shownItems << item;
      else if (equals >= 0 && equals + 1 < item.size())
        address.hiddenValues_ << item.mid(equals + 1) << decoded(item.mid(equals + 1));
    }
  }
  if (!shownItems.isEmpty()) address.shown_ += u'?' + shownItems.join(u'&');

  char* message = nullptr;
  PQconninfoOption* options = PQconninfoParse(uri.toLocal8Bit().constData(), &message);
  const auto release = qScopeGuard([&] {
    PQconninfoFree(options);
    PQfreemem(message);
  });
  if (!options)
    return refuse(QStringLiteral("数据库地址无效：%1")
                      .arg(address.withoutHiddenValues(QString::fromLocal8Bit(message).trimmed())));
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    if (!option->val) continue;
    const QString keyword = QString::fromLatin1(option->keyword);
    if (isPassword(keyword)) return refuse(kPasswordRefused);
    const QString value = QString::fromLocal8Bit(option->val);
    // QPSQL turns every ';' of its connect options into a blank, which would split the value.
    if (value.contains(u';')) return refuse(QStringLiteral("数据库地址中参数 %1 的值不能含有分号").arg(keyword));
    address.keywords_.emplace_back(keyword, value);
  }
  return address;
}

QString PostgresAddress::value(const QString& keyword) const {
  for (const auto& [k, v] : keywords_)
    if (k == keyword) return v;
  return QString();
}

void PostgresAddress::set(const QString& keyword, const QString& value) {
  for (auto& [k, v] : keywords_)
    if (k == keyword) {
      v = value;
      return;
    }
  keywords_.emplace_back(keyword, value);
}

QString PostgresAddress::connectOptions() const {
  QStringList options;
  for (const auto& [keyword, value] : keywords_) options << keyword + u'=' + quoted(value);
  // A server that does not answer fails the start after 5 seconds, unless
  // the environment or a service sets a timeout of its own.
  if (value(QStringLiteral("connect_timeout")).isEmpty() && value(QStringLiteral("service")).isEmpty() &&
      qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT") && qEnvironmentVariableIsEmpty("PGSERVICE"))
    options << QStringLiteral("connect_timeout=5");
  if (value(QStringLiteral("fallback_application_name")).isEmpty())
    options << QStringLiteral("fallback_application_name=xl314");
  return options.join(u' ');
}

PostgresAddress PostgresAddress::on(const QString& host, const QString& port, const QString& hostaddr) const {
  PostgresAddress pinned = *this;
  pinned.set(QStringLiteral("host"), host);
  pinned.set(QStringLiteral("port"), port);
  if (!value(QStringLiteral("hostaddr")).isEmpty()) pinned.set(QStringLiteral("hostaddr"), hostaddr);
  return pinned;
}

QString PostgresAddress::withoutHiddenValues(QString message) const {
  // libpq quotes a value that it refuses, as written or decoded.
  for (const QString& value : hiddenValues_) message.replace(u'"' + value + u'"', QStringLiteral("\"…\""));
  return message;
}

}  // namespace xl

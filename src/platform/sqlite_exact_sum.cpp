#include "platform/sqlite_exact_sum.h"

#include "platform/decimal.h"

#include <sqlite3.h>
#include <QSqlDriver>
#include <QVariant>

#include <cmath>

namespace xl {

namespace {

constexpr int kFastScale = 6;  // fraction digits of the fast accumulator
constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
constexpr long long kFastLimit = 1LL << 53;

// The running total: values with at most kFastScale fraction digits in a
// 128-bit integer scaled by 10^kFastScale, everything else as a Decimal.
struct ExactSum {
  bool any = false;
  bool unreadable = false;  // a value that is no finite number was met
  __int128 scaled = 0;
  Decimal rest = 0;
};

// The whole number m with v = m / 10^kFastScale, when v is the nearest
// double to a decimal of at most kFastScale fraction digits.
bool scaledValue(double v, __int128* result) {
  for (int k = 0; k <= kFastScale; ++k) {
    const double shifted = v * kPowers[k];
    if (!(std::fabs(shifted) < static_cast<double>(kFastLimit))) return false;
    const long long m = std::llround(shifted);
    if (static_cast<double>(m) / kPowers[k] == v) {
      *result = static_cast<__int128>(m) * static_cast<long long>(kPowers[kFastScale - k]);
      return true;
    }
  }
  return false;
}

void step(sqlite3_context* context, int, sqlite3_value** argv) {
  auto* sum = static_cast<ExactSum**>(sqlite3_aggregate_context(context, sizeof(ExactSum*)));
  if (!sum) return sqlite3_result_error_nomem(context);
  const int type = sqlite3_value_type(argv[0]);
  if (type == SQLITE_NULL) return;
  if (!*sum) *sum = new ExactSum;
  (*sum)->any = true;
  __int128 scaled = 0;
  if (type == SQLITE_INTEGER) {
    (*sum)->scaled += static_cast<__int128>(sqlite3_value_int64(argv[0])) * static_cast<long long>(kPowers[kFastScale]);
  } else if (type == SQLITE_FLOAT) {
    const double v = sqlite3_value_double(argv[0]);
    if (scaledValue(v, &scaled))
      (*sum)->scaled += scaled;
    else if (std::isfinite(v))
      (*sum)->rest = (*sum)->rest + Decimal::fromDouble(v);
    else
      (*sum)->unreadable = true;
  } else {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::optional<Decimal> value = Decimal::parse(QString::fromUtf8(text));
    if (value && !value->isNull())
      (*sum)->rest = (*sum)->rest + *value;
    else
      (*sum)->unreadable = true;
  }
}

// The exact decimal text of value / 10^kFastScale.
QString scaledText(__int128 value) {
  const bool negative = value < 0;
  unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : value;
  QString digits;
  do {
    digits.prepend(QChar(u'0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude);
  if (digits.size() <= kFastScale) digits.prepend(QString(kFastScale + 1 - digits.size(), u'0'));
  digits.insert(digits.size() - kFastScale, u'.');
  return negative ? u'-' + digits : digits;
}

void finish(sqlite3_context* context) {
  auto* sum = static_cast<ExactSum**>(sqlite3_aggregate_context(context, 0));
  if (!sum || !*sum || !(*sum)->any) {
    if (sum) delete *sum;
    return sqlite3_result_null(context);
  }
  // A sum over a value that is no number has no figure: the statement fails.
  if ((*sum)->unreadable) {
    delete *sum;
    return sqlite3_result_error(context, "xl_exact_sum: a summed value is no finite number", -1);
  }
  const Decimal total = Decimal::fromText(scaledText((*sum)->scaled)) + (*sum)->rest;
  delete *sum;
  const QByteArray text = total.toString().toUtf8();
  sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool registerSqliteExactSum(const QSqlDatabase& db) {
  const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return false;
  sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
  return connection && sqlite3_create_function_v2(connection, "xl_exact_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                  nullptr, nullptr, step, finish, nullptr) == SQLITE_OK;
}

}  // namespace xl

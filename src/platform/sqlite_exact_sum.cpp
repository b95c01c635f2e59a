#include "platform/sqlite_exact_sum.h"

#include "platform/sqlite_handle.h"

#include <QString>

#include <array>
#include <cmath>
#include <optional>

namespace xl {

namespace {

// A value taken at 15 significant digits is m × 10^e with |m| < 10^15.
// Those of e from -kFastScale to kWideExponent are summed as whole numbers
// scaled by 10^kFastScale, those of e from -kFineScale up to below
// -kFastScale scaled by 10^kFineScale, each in a 128-bit integer that no
// sum of fewer than 10^10 values of the station's tables can overflow (a
// term is below 10^28); the rest as Decimals, which cost far more.
constexpr int kFastScale = 6;
constexpr int kFineScale = 20;
constexpr int kWideExponent = 6;
constexpr double kCents = 100;

// 10^k as 128-bit integers, for k up to the largest scale a term takes.
const std::array<Int128, kFineScale + 1> kPowersOfTen = [] {
  std::array<Int128, kFineScale + 1> powers{1};
  for (size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();
static_assert(kWideExponent + kFastScale <= kFineScale);

// Below this magnitude decimals of two fraction digits are far apart
// among doubles (an ulp is at most 2^-13), so that the nearest double to
// one, written with 15 significant digits, is that decimal.
constexpr double kCentsLimit = 1e12;

// Whether v, at least 1 and below kCentsLimit, written with 15 significant
// digits as Decimal::fromDouble takes it, is cents / 100. It is when v lies
// closer to that than half a unit of its 15th digit (cents / 100 lies on
// that digit's grid below kCentsLimit), as a product of amounts mostly does
// though it is not the nearest double to it. The test's bound leaves room
// for the rounding of v * 100, at most a ninth of that unit.
bool roundsToCents(double v, long long cents) {
  const double magnitude = std::fabs(v);
  if (magnitude < 1) return false;
  double power = 10, unit = 1e-12;  // the 15th digit's unit, in cents, while magnitude < power
  while (magnitude >= power) {
    power *= 10;
    unit *= 10;
  }
  return std::fabs(v * kCents - static_cast<double>(cents)) < 0.35 * unit;
}

// Adds a float at 15 significant digits. Amounts mostly have two fraction
// digits, which is tried first without writing the float's digits out.
void addFloat(ExactSum& sum, double v) {
  if (std::fabs(v) < kCentsLimit) {
    const long long cents = std::llround(v * kCents);
    if (static_cast<double>(cents) / kCents == v || roundsToCents(v, cents)) {
      sum.fast += cents * kPowersOfTen[kFastScale - 2];
      return;
    }
  }
  const std::optional<Decimal::Digits> digits = Decimal::significantDigits(v);
  if (!digits) {
    sum.unreadable = true;
  } else if (digits->exponent >= -kFastScale && digits->exponent <= kWideExponent) {
    sum.fast += digits->mantissa * kPowersOfTen[digits->exponent + kFastScale];
  } else if (digits->exponent >= -kFineScale && digits->exponent < -kFastScale) {
    sum.fine += digits->mantissa * kPowersOfTen[digits->exponent + kFineScale];
  } else {
    sum.rest = sum.rest + Decimal::fromDouble(v);
  }
}

// Adds one value to `sum`; NULL adds nothing.
}  // namespace

void addExactValue(ExactSum& sum, sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  if (type == SQLITE_NULL) return;
  sum.any = true;
  if (type == SQLITE_INTEGER) {
    sum.fast += sqlite3_value_int64(value) * kPowersOfTen[kFastScale];
  } else if (type == SQLITE_FLOAT) {
    addFloat(sum, sqlite3_value_double(value));
  } else {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const std::optional<Decimal> parsed = Decimal::parse(QString::fromUtf8(text));
    if (parsed && !parsed->isNull())
      sum.rest = sum.rest + *parsed;
    else
      sum.unreadable = true;
  }
}

namespace {

// The exact decimal text of value / 10^scale.
QString scaledText(const Int128& value, int scale) {
  QString digits = QString::fromStdString(decimalText(value));
  const bool negative = digits.startsWith(u'-');
  if (negative) digits.remove(0, 1);
  if (digits.size() <= scale) digits.prepend(QString(scale + 1 - digits.size(), u'0'));
  digits.insert(digits.size() - scale, u'.');
  return negative ? u'-' + digits : digits;
}

}  // namespace

Decimal exactTotal(const ExactSum& sum) {
  return Decimal::fromText(scaledText(sum.fast, kFastScale)) + Decimal::fromText(scaledText(sum.fine, kFineScale)) +
         sum.rest;
}

void resultSqliteText(sqlite3_context* context, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

namespace {

void exactSumStep(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    // The aggregate's context holds a pointer to its state, as aggregateState's does.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    if (!sqlite3_aggregate_context(context, sizeof(ExactSum*))) sqlite3_result_error_nomem(context);
    return;
  }
  ExactSum* sum = aggregateState<ExactSum>(context, true);
  if (!sum) return sqlite3_result_error_nomem(context);
  addExactValue(*sum, argv[0]);
}

void exactSumFinal(sqlite3_context* context) {
  const ExactSum* sum = aggregateState<ExactSum>(context, false);
  if (!sum || !sum->any) {
    releaseAggregateState<ExactSum>(context);
    return sqlite3_result_null(context);
  }
  // A sum over a value that is no number has no figure: the statement fails.
  if (sum->unreadable) {
    releaseAggregateState<ExactSum>(context);
    return sqlite3_result_error(context, "xl_exact_sum: a summed value is no finite number", -1);
  }
  const QString text = exactTotal(*sum).toString();
  releaseAggregateState<ExactSum>(context);
  resultSqliteText(context, text);
}

}  // namespace

bool registerSqliteExactSum(const QSqlDatabase& db) {
  sqlite3* connection = sqliteHandle(db);
  return connection && sqlite3_create_function_v2(connection, "xl_exact_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                  nullptr, nullptr, exactSumStep, exactSumFinal, nullptr) == SQLITE_OK;
}

}  // namespace xl

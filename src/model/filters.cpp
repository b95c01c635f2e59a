#include "model/filters.h"

#include "model/report_codes.h"

#include <QStringList>

namespace xl {

namespace {

// The finance flag as bound into the rules: 1 on, 0 off, NULL unset.
Value financeFlag(std::optional<bool> finance) { return finance ? Value(*finance ? 1 : 0) : Value(); }

QString column(const QString& alias, const char* name) { return alias + u'.' + QString::fromLatin1(name); }

// Not NULL and not blank.
QString hasText(const QString& expression) {
  return QStringLiteral("(%1 IS NOT NULL AND trim(%1) <> '')").arg(expression);
}

// The order number begins with one of `types`. LIKE 'x-%' holds exactly
// where the first two characters are x- (the types hold no wildcard and no
// letter), NULL for a NULL number, and spares the database a substring of
// every row for every type it tests.
QString typePrefixes(const QString& order, std::initializer_list<const char*> types) {
  QStringList tests;
  for (const char* t : types) tests << QStringLiteral("%1 LIKE '%2%'").arg(column(order, "cwtdh"), QLatin1String(t));
  return u'(' + tests.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace

SqlFragment settledOrderRule(const QString& order, std::optional<bool> finance) {
  const QString status = column(order, "cxlzt");
  return SqlFragment(QStringLiteral("((? = 1 AND (%1 = 1 OR (%2 = '%5' AND %3 = 0)))"
                                    " OR (? = 0 AND (%2 = '%5' OR (%2 = '%6' AND %4))))")
                         .arg(column(order, "lflbs"), status, column(order, "nhj"), hasText(column(order, "cfph")),
                              QLatin1String(kStatusOne), QLatin1String(kStatusTwo)),
                     {financeFlag(finance), financeFlag(finance)});
}

SqlFragment statusOneRule(const QString& order) {
  return SqlFragment(QStringLiteral("%1 = '%2'").arg(column(order, "cxlzt"), QLatin1String(kStatusOne)));
}

SqlFragment internalOrderRule(const QString& order) {
  return SqlFragment(QStringLiteral("%1 = '%2'").arg(column(order, "cxlzt"), QLatin1String(kStatusInternal)));
}

SqlFragment salesSettlementRule(const QString& sale, std::optional<bool> finance, const QString& station) {
  // The flag picks the alternative here rather than in the statement, so
  // that the issue document's EXISTS stands at the top of the condition,
  // where PostgreSQL can run it as a semi-join.
  if (!finance) return SqlFragment("1 = 0");
  if (*finance) return SqlFragment(column(sale, "lflbs") + QStringLiteral(" = 1"));
  const QString method = column(sale, "cjsfs");
  return SqlFragment(
      QStringLiteral("((%1 = '1' OR (%1 = '2' AND %2))"
                     " AND EXISTS (SELECT 1 FROM dbj028 issue WHERE issue.cgsh = ? AND issue.cdydh = %3))")
          .arg(method, hasText(column(sale, "cfph")), column(sale, "cxsdh")),
      {station});
}

SqlFragment endDateRule(const SqlConnection& db, const QString& column, const QString& is_jzrq) {
  return db.dateOnOrBefore(column, is_jzrq);
}

SqlFragment periodRule(const SqlConnection& db, const QString& column, const QString& is_qsrq, const QString& is_jzrq) {
  return SqlFragment(db.dateText(column) + QStringLiteral(" BETWEEN ? AND ?"), {is_qsrq, is_jzrq});
}

QString orderType(const QString& order) { return QStringLiteral("substr(%1, 1, 2)").arg(column(order, "cwtdh")); }

std::vector<SqlFragment> orderShapeKeys(const QString& order) {
  return {SqlFragment(column(order, "lflbs")),
          SqlFragment(column(order, "cxlzt")),
          SqlFragment(column(order, "nhj") + QStringLiteral(" = 0")),
          SqlFragment(hasText(column(order, "cfph"))),
          SqlFragment(orderType(order)),
          SqlFragment(column(order, "lsb")),
          SqlFragment(column(order, "lsp"))};
}

SqlFragment orderTypeIn(const QString& order, std::initializer_list<const char*> types) {
  return SqlFragment(typePrefixes(order, types));
}

SqlFragment orderTypeNotIn(const QString& order, std::initializer_list<const char*> types) {
  return SqlFragment(QStringLiteral("NOT ") + typePrefixes(order, types));
}

QString modelGroupJoin(const QString& order, const QString& model) {
  return QStringLiteral("JOIN dxl002 %1 ON %2 = %3").arg(model, column(model, "ccxh"), column(order, "ccxh"));
}

SqlFragment modelGroupIs(const QString& model, const QString& group) {
  return SqlFragment(column(model, "cybcx") + QStringLiteral(" = ?"), {group});
}

SqlFragment rateDivision(const QString& amount, const Int& rate) {
  return SqlFragment(QStringLiteral("(%1 / (1 + ? / 100.00))").arg(amount), {rate});
}

SqlFragment stationIs(const QString& column, const QString& station) {
  return SqlFragment(column + QStringLiteral(" = ?"), {station});
}

}  // namespace xl

#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"
#include "model/filters.h"
#include "platform/aggregate_pass.h"

namespace xl {

namespace {

// The labour charge: each of its three columns summed on its own.
struct LabourCharge {
  Decimal nyhhgsf, nbgf, nsgf;

  void addTo(AggregatePass& pass, const SqlFragment& condition) {
    pass.sum(nyhhgsf, "o.nyhhgsf", condition);
    pass.sum(nbgf, "o.nbgf", condition);
    pass.sum(nsgf, "o.nsgf", condition);
  }
  Decimal total() const { return nyhhgsf + nbgf + nsgf; }
};

}  // namespace

// Labour income C (customers), G (warranty) and I (other departments).
// With the tax-inclusive labour flag 0 the amounts are taken as they are;
// otherwise the labour tax is taken off, and warranty labour on flagged
// orders of other types is divided by the labour tax rate. Warranty labour
// takes status-1 orders only, whatever the finance flag.
void wf_gssr(ReportContext& context) {
  WorkingValues& v = context.values;
  const QString o = QStringLiteral("o");
  const SqlFragment settled = settledOrder(context);
  const SqlFragment statusOne = statusOneRule(o);
  const SqlFragment customer = customerLabourOrders(settled);
  const bool taxExcluded = v.ii_xc == Int(0);

  LabourCharge charge;
  Decimal tax, warranty, warrantyTax;
  Decimal qq = 0;
  AggregatePass income(stationOrders(context, {}, settled || statusOne));
  charge.addTo(income, customer);
  if (taxExcluded) {
    income.sum(warranty, "o.nspgf", statusOne && (warrantyOrders() || flaggedOrders()));
  } else {
    income.sum(tax, "o.ngfse", customer);
    income.sum(warranty, "o.nspgf", statusOne && warrantyOrders());
    income.sum(warrantyTax, "o.ngfse", statusOne && warrantyOrders());
    income.sum(qq, rateDivision(QStringLiteral("o.nspgf"), v.ii_gfsl), statusOne && flaggedOtherOrders());
  }
  if (income.run(context.sqlca)) {
    v.id_gssrc = taxExcluded ? charge.total() : charge.total() - tax;
    v.id_gssrg = taxExcluded ? warranty : warranty - warrantyTax;
  }

  v.id_gssrc = nullToZero(v.id_gssrc);
  v.id_gssrg = nullToZero(v.id_gssrg);
  qq = nullToZero(qq);
  v.id_gssrg = v.id_gssrg + qq;
  v.id_gssri = 0;
}

}  // namespace xl

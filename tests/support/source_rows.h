#pragma once

#include "support/insert_row.h"

#include <QString>

namespace xl::testing {

// Rows of the dealer tables for small fixtures. Fields left out are NULL,
// apart from the station "01" and, for orders, a settled status in May 2003.

// A repair order dxl013; its type is the first two characters of cwtdh.
struct RepairOrder {
  long long nsxh = 0;
  QString cwtdh = {};
  QString cxlzt = QStringLiteral("1");
  Value djsrq = "2003-05-20 10:00:00";
  Value lflbs = {}, nhj = {}, cfph = {}, lsb = {}, lsp = {}, nyhhgsf = {}, nbgf = {}, nsgf = {}, ngfse = {}, nspgf = {},
        nsplf = {}, ndgsj = {}, nse = {}, nclse = {};
  Value ccxh = {};
  QString cgsh = QStringLiteral("01");
};
void insertOrder(SqlConnection& db, const RepairOrder& order);

// A work item dxl014 of order nsxh.
struct WorkItem {
  long long nsxh = 0;
  long long nxh = 0;
  Value dpgrq = "2003-05-20 10:00:00";
  Value cxz = {}, nyxsj = {};
};
void insertItem(SqlConnection& db, const WorkItem& item);

// A parts sales order dbj033, settled through finance or by method/invoice.
struct SalesOrder {
  QString cxsdh = {};
  Value nje = {}, nse = {}, lflbs = {}, cjsfs = {}, cfph = {};
  Value dfkrq = "2003-05-20 10:00:00";
  QString cgsh = QStringLiteral("01");
};
void insertSale(SqlConnection& db, const SalesOrder& sale);

}  // namespace xl::testing

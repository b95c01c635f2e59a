/*
 * Maps the fields of each row struct to the columns of the same names and hands them to insertRow.
 * A Value field that the caller leaves at its empty default goes in as NULL. A field added to one
 * of the structs reaches its table only when its pair is added here too.
 */
#include "support/source_rows.h"

namespace xl::testing {

void insertOrder(SqlConnection& db, const RepairOrder& o) {
  insertRow(db, "dxl013",
            {{"cgsh", o.cgsh},   {"nsxh", o.nsxh},       {"cwtdh", o.cwtdh}, {"ccxh", o.ccxh},   {"cxlzt", o.cxlzt},
             {"nhj", o.nhj},     {"cfph", o.cfph},       {"lflbs", o.lflbs}, {"djsrq", o.djsrq}, {"lsb", o.lsb},
             {"lsp", o.lsp},     {"nyhhgsf", o.nyhhgsf}, {"nbgf", o.nbgf},   {"nsgf", o.nsgf},   {"ngfse", o.ngfse},
             {"nspgf", o.nspgf}, {"nsplf", o.nsplf},     {"ndgsj", o.ndgsj}, {"nse", o.nse},     {"nclse", o.nclse}});
}

void insertItem(SqlConnection& db, const WorkItem& i) {
  insertRow(db, "dxl014", {{"nsxh", i.nsxh}, {"nxh", i.nxh}, {"dpgrq", i.dpgrq}, {"cxz", i.cxz}, {"nyxsj", i.nyxsj}});
}

void insertSale(SqlConnection& db, const SalesOrder& s) {
  insertRow(db, "dbj033",
            {{"cgsh", s.cgsh},
             {"cxsdh", s.cxsdh},
             {"nje", s.nje},
             {"nse", s.nse},
             {"lflbs", s.lflbs},
             {"cjsfs", s.cjsfs},
             {"cfph", s.cfph},
             {"dfkrq", s.dfkrq}});
}

}  // namespace xl::testing

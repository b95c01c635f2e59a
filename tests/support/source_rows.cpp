#include "support/source_rows.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace xl::testing {

void insertRow(SqlConnection& db, const char* table, const Columns& columns) {
  QStringList names, marks;
  std::vector<Value> values;
  for (const auto& [name, value] : columns) {
    names << QString::fromLatin1(name);
    marks << QStringLiteral("?");
    values.push_back(value);
  }
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QString::fromLatin1(table), names.join(u", "), marks.join(u", "));
  ASSERT_EQ(db.execute(sql, values), 1) << table << ": " << db.lastError().toStdString();
}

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

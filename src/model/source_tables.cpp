#include "model/source_tables.h"

namespace xl {

namespace {

TableColumn text(const char* name, int length) { return {QString::fromLatin1(name), SqlType::Text, length}; }
TableColumn integer(const char* name) { return {QString::fromLatin1(name), SqlType::Integer, 0}; }
TableColumn decimal(const char* name, int scale) { return {QString::fromLatin1(name), SqlType::Decimal, scale}; }
TableColumn number(const char* name) { return {QString::fromLatin1(name), SqlType::Number, 0}; }
TableColumn dateTime(const char* name) { return {QString::fromLatin1(name), SqlType::DateTime, 0}; }
TableIndex index(const char* name, QStringList columns) { return {QString::fromLatin1(name), std::move(columns)}; }

}  // namespace

const std::vector<TableDefinition>& sourceTables() {
  static const std::vector<TableDefinition> tables{
      {QStringLiteral("dxl013"),
       {text("cgsh", 2), integer("nsxh"), text("cwtdh", 20), text("ccxh", 20), text("cxlzt", 1), decimal("nhj", 2),
        text("cfph", 20), integer("lflbs"), dateTime("djsrq"), integer("lsb"), integer("lsp"), decimal("nyhhgsf", 2),
        decimal("nbgf", 2), decimal("nsgf", 2), decimal("ngfse", 2), decimal("nspgf", 2), decimal("nsplf", 2),
        decimal("ndgsj", 2), decimal("nse", 2), decimal("nclse", 2)},
       {QStringLiteral("nsxh")},
       {index("dxl013_station_settled", {"cgsh", "djsrq"}), index("dxl013_station_status", {"cgsh", "cxlzt"})}},
      {QStringLiteral("dxl014"),
       {integer("nsxh"), integer("nxh"), dateTime("dpgrq"), text("cxz", 1), decimal("nyxsj", 2)},
       {QStringLiteral("nsxh"), QStringLiteral("nxh")},
       {}},
      {QStringLiteral("dxl002"),
       {text("ccxh", 20), text("cybcx", 1), text("ccxmc", 40)},
       {QStringLiteral("ccxh")},
       {}},
      {QStringLiteral("dxl018"),
       {text("cgsh", 2), number("ljsff"), number("lxchs"), integer("ngfsl")},
       {QStringLiteral("cgsh")},
       {}},
      {QStringLiteral("dbj013"), {text("cgsh", 2), number("lxjhs")}, {QStringLiteral("cgsh")}, {}},
      {QStringLiteral("dbj033"),
       {text("cgsh", 2), text("cxsdh", 20), decimal("nje", 2), decimal("nse", 2), integer("lflbs"), text("cjsfs", 1),
        text("cfph", 20), dateTime("dfkrq")},
       {QStringLiteral("cxsdh")},
       {index("dbj033_station_paid", {"cgsh", "dfkrq"})}},
      {QStringLiteral("dbj034"),
       {text("cxsdh", 20), integer("nxh"), text("cbjbh", 20), decimal("nxssl", 2), decimal("ncbdj", 2)},
       {QStringLiteral("cxsdh"), QStringLiteral("nxh")},
       {}},
      {QStringLiteral("dbj028"),
       {text("cgsh", 2), text("crcdh", 20), integer("nsxh"), text("cdydh", 20)},
       {QStringLiteral("crcdh")},
       {index("dbj028_order", {"nsxh"}), index("dbj028_sales_order", {"cdydh", "cgsh"})}},
      {QStringLiteral("dbj029"),
       {text("crcdh", 20), integer("nxh"), text("cbjbh", 20), decimal("ncbdj", 2), decimal("nrcsl", 2)},
       {QStringLiteral("crcdh"), QStringLiteral("nxh")},
       {}},
      {QStringLiteral("dbj030"),
       {text("cgsh", 2), text("cckbh", 10), text("cbjbh", 20), decimal("ndj", 2), decimal("nkcsl", 2)},
       {QStringLiteral("cgsh"), QStringLiteral("cckbh"), QStringLiteral("cbjbh")},
       {}},
      {QStringLiteral("dbj022"),
       {text("cgsh", 2), text("cdddh", 20), dateTime("dddrq")},
       {QStringLiteral("cdddh")},
       {index("dbj022_station_date", {"cgsh", "dddrq"})}},
  };
  return tables;
}

QString stockedPartsViewSql() {
  return QStringLiteral("CREATE VIEW v_xl314 AS SELECT cgsh, cbjbh FROM dbj030 GROUP BY cgsh, cbjbh");
}

}  // namespace xl

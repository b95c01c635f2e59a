/*
 * Declares the dealer system's tables as data and builds the statement for the view of stocked
 * parts. Each definition carries its columns, key, indexes and description, and for lines of a
 * document also the table through which a row reaches its station. The schema code turns these
 * definitions into CREATE statements, leaving out the optional columns in the required form. The
 * view is declared apart from the tables, since it is created by its own statement, which reads
 * dbj030 and so needs that table first.
 */
#include "model/source_tables.h"

namespace xl {

namespace {

// Index names share one namespace across the tables of a schema in SQLite and PostgreSQL, so each
// starts with its table's name. The ending _key is taken: the required form gives it to the index
// that stands in for a dropped primary key.
TableIndex index(const char* name, QStringList columns) { return {QString::fromLatin1(name), std::move(columns)}; }

}  // namespace

// The vector is built on the first call and must stay unchanged afterwards, because the schema's
// table lists keep pointers to its elements. The table names matter beyond the SQL: smallTables()
// picks dxl018, dbj013 and dxl002 by comparing names, so renaming one here would silently drop it
// from that list.
const std::vector<TableDefinition>& sourceTables() {
  // Each entry gives name, columns, primary key, indexes, description and, where needed, the
  // StationDocument. The declared indexes are created in both schema forms, so they may name
  // required columns only; a key may include optional ones. Put a key's required columns first:
  // (nsxh, nxh) of dxl014 shrinks to an index on nsxh in the required form, which still finds the
  // items of an order. The tables dxl014, dbj034 and dbj029 have no cgsh and reach it through
  // dxl013, dbj033 and dbj028. The models in dxl002 have neither, as they belong to no station.
  static const std::vector<TableDefinition> tables{
      {QStringLiteral("dxl013"),
       {
           textColumn("cgsh", 2, "station code"),
           integerColumn("nsxh", "order serial number; key; joins the work items dxl014 and the issue documents"),
           textColumn("cwtdh", 20, "order number; its first two characters are the order type, 0- to 8-"),
           textColumn("ccxh", 20, "vehicle model code (dxl002.ccxh)"),
           textColumn("cxlzt", 1, "order status code 1, 2 or 3 (an internal order), read by the order rules"),
           decimalColumn("nhj", 2, "order total amount"),
           textColumn("cfph", 20, "invoice number; empty when no invoice was issued"),
           integerColumn("lflbs", "settled-by-finance flag, 1 settled; read only with the finance flag on"),
           dateTimeColumn("djsrq", "settlement date-time of the order"),
           integerColumn("lsb", "first-service flag: 1 counts the order as a first service whatever its type"),
           integerColumn("lsp", "claim flag: 1 counts the order as a warranty claim whatever its type"),
           decimalColumn("nyhhgsf", 2, "labour charge, first of its three parts"),
           decimalColumn("nbgf", 2, "labour charge, second of its three parts"),
           decimalColumn("nsgf", 2, "labour charge, third of its three parts"),
           decimalColumn("ngfse", 2, "tax contained in the labour charge"),
           decimalColumn("nspgf", 2, "labour charge borne by the warranty"),
           decimalColumn("nsplf", 2, "parts charge borne by the warranty"),
           decimalColumn("ndgsj", 2, "labour hours of the order"),
           decimalColumn("nse", 2, "tax amount of the order"),
           decimalColumn("nclse", 2, "tax contained in the parts (material) amount"),
       },
       {QStringLiteral("nsxh")},
       {index("dxl013_station_settled", {"cgsh", "djsrq"}), index("dxl013_station_status", {"cgsh", "cxlzt"})},
       QStringLiteral("Repair orders, one row per order")},
      {QStringLiteral("dxl014"),
       {
           integerColumn("nsxh", "serial number of the order the item belongs to (dxl013.nsxh)"),
           optional(integerColumn("nxh", "item number within the order")),
           dateTimeColumn("dpgrq", "dispatch date-time of the item; dates the items of internal orders"),
           textColumn("cxz", 1, "item nature code; 1 and 2 mark warranty-type work on an order of any type"),
           decimalColumn("nyxsj", 2, "working time booked on the item, hours"),
       },
       {QStringLiteral("nsxh"), QStringLiteral("nxh")},
       {},
       QStringLiteral("Work items of the repair orders, several rows per order"),
       StationDocument{QStringLiteral("nsxh"), QStringLiteral("dxl013"), QStringLiteral("nsxh")}},
      {QStringLiteral("dxl002"),
       {
           textColumn("ccxh", 20, "vehicle model code; key"),
           textColumn("cybcx", 1, "model group of the report: 1 to 5 the reported groups, 6 other models"),
           optional(textColumn("ccxmc", 40, "model name")),
       },
       {QStringLiteral("ccxh")},
       {},
       QStringLiteral("Vehicle models, one row per model code")},
      {QStringLiteral("dxl018"),
       {
           textColumn("cgsh", 2, "station code; key"),
           numberColumn("ljsff", "repair-time method, 0 or other; read into ii_jsff"),
           numberColumn("lxchs", "tax-inclusive labour flag, 0 or other; read into ii_xc"),
           integerColumn("ngfsl", "labour tax rate, percent; read into ii_gfsl"),
       },
       {QStringLiteral("cgsh")},
       {},
       QStringLiteral("Repair parameters, one row per station")},
      {QStringLiteral("dbj013"),
       {
           textColumn("cgsh", 2, "station code; key"),
           numberColumn("lxjhs", "tax-inclusive parts flag, 0 or other; read into ii_xj"),
       },
       {QStringLiteral("cgsh")},
       {},
       QStringLiteral("Parts parameters, one row per station")},
      {QStringLiteral("dbj033"),
       {
           textColumn("cgsh", 2, "station code"),
           textColumn("cxsdh", 20, "sales order number; key; joins the lines dbj034, served by dbj028.cdydh"),
           decimalColumn("nje", 2, "order amount"),
           decimalColumn("nse", 2, "tax amount of the order"),
           integerColumn("lflbs", "settled-by-finance flag, 1 settled; read only with the finance flag on"),
           textColumn("cjsfs", 1, "settlement method code, 1 or 2"),
           textColumn("cfph", 20, "invoice number; empty when none was issued"),
           dateTimeColumn("dfkrq", "payment date-time"),
       },
       {QStringLiteral("cxsdh")},
       {index("dbj033_station_paid", {"cgsh", "dfkrq"})},
       QStringLiteral("Parts sales orders, one row per sales order")},
      {QStringLiteral("dbj034"),
       {
           textColumn("cxsdh", 20, "sales order number (dbj033.cxsdh)"),
           optional(integerColumn("nxh", "line number within the sales order")),
           optional(textColumn("cbjbh", 20, "part number")),
           decimalColumn("nxssl", 2, "quantity sold"),
           decimalColumn("ncbdj", 2, "unit cost"),
       },
       {QStringLiteral("cxsdh"), QStringLiteral("nxh")},
       {},
       QStringLiteral("Lines of the parts sales orders"),
       StationDocument{QStringLiteral("cxsdh"), QStringLiteral("dbj033"), QStringLiteral("cxsdh")}},
      {QStringLiteral("dbj028"),
       {
           textColumn("cgsh", 2, "station code"),
           textColumn("crcdh", 20, "issue document number; key; joins the lines dbj029"),
           integerColumn("nsxh", "serial number of the repair order the parts were issued to (dxl013.nsxh)"),
           textColumn("cdydh", 20, "number of the sales order the document serves (dbj033.cxsdh)"),
       },
       {QStringLiteral("crcdh")},
       {index("dbj028_order", {"nsxh"}), index("dbj028_sales_order", {"cdydh", "cgsh"})},
       QStringLiteral("Parts issue documents, one row per document that takes parts out of stock")},
      {QStringLiteral("dbj029"),
       {
           textColumn("crcdh", 20, "issue document number (dbj028.crcdh)"),
           optional(integerColumn("nxh", "line number within the document")),
           optional(textColumn("cbjbh", 20, "part number")),
           decimalColumn("ncbdj", 2, "unit cost"),
           decimalColumn("nrcsl", 2, "quantity issued"),
       },
       {QStringLiteral("crcdh"), QStringLiteral("nxh")},
       {},
       QStringLiteral("Lines of the parts issue documents"),
       StationDocument{QStringLiteral("crcdh"), QStringLiteral("dbj028"), QStringLiteral("crcdh")}},
      {QStringLiteral("dbj030"),
       {
           textColumn("cgsh", 2, "station code"),
           optional(textColumn("cckbh", 10, "warehouse code")),
           optional(textColumn("cbjbh", 20, "part number")),
           decimalColumn("ndj", 2, "unit price"),
           decimalColumn("nkcsl", 2, "quantity in stock"),
       },
       {QStringLiteral("cgsh"), QStringLiteral("cckbh"), QStringLiteral("cbjbh")},
       {},
       QStringLiteral("Parts stock, one row per station, warehouse and part number")},
      {QStringLiteral("dbj022"),
       {
           textColumn("cgsh", 2, "station code"),
           optional(textColumn("cdddh", 20, "purchase order number; key")),
           dateTimeColumn("dddrq", "order date-time"),
       },
       {QStringLiteral("cdddh")},
       {index("dbj022_station_date", {"cgsh", "dddrq"})},
       QStringLiteral("Parts purchase orders, one row per order")},
  };
  // Returned by reference, so every caller sees the same definitions at the same addresses for the
  // life of the program.
  return tables;
}

// Uses the same structure as a table, with key and indexes left empty because a view has neither.
// It is not part of sourceTables(), so the loop that creates the tables does not make a table of
// this name. The part number is optional here just as it is in dbj030, from which the view takes
// it.
const TableDefinition& stockedPartsView() {
  static const TableDefinition view{QStringLiteral("v_xl314"),
                                    {
                                        textColumn("cgsh", 2, "station code"),
                                        optional(textColumn("cbjbh", 20, "part number")),
                                    },
                                    {},
                                    {},
                                    QStringLiteral("Stocked part numbers, one row per station and part number "
                                                   "found in the parts stock dbj030")};
  return view;
}

// Without part numbers in the stock, one stock row stands for one stocked
// part: the view has a row per stock row.
QString stockedPartsViewSql(SchemaColumns form) {
  // In this form dbj030 is created without cbjbh, so a view that named the column could not be
  // created. The column list is written out here rather than taken from stockedPartsView(); a
  // further required column of the view has to be added in this statement too.
  if (form == SchemaColumns::Required)
    return QStringLiteral("CREATE VIEW %1 AS SELECT cgsh FROM dbj030").arg(stockedPartsView().name);
  // The full form takes its columns from the view's definition, in their declared order, so the
  // definition and the created view agree.
  QStringList columns;
  for (const TableColumn& c : stockedPartsView().columns) columns << c.name;
  // The second argument fills both places marked %2, which gives SELECT cgsh, cbjbh and GROUP BY
  // cgsh, cbjbh. Grouping folds the warehouses together: if a station holds part P1 in two
  // warehouses and P2 in one, the three stock rows become two rows of the view, where the required
  // form would show three. Rows without a part number form one group per station.
  return QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM dbj030 GROUP BY %2")
      .arg(stockedPartsView().name, columns.join(u", "));
}

}  // namespace xl

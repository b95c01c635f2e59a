/*
 * Works out, from the columns the database's catalogue reports, what the list behind a figure
 * shows for each kind of row and in what order it is read. A small builder gathers columns, sort
 * keys and the unit of a count through chained calls, and the RowKinds constructor runs one such
 * chain per kind. The SQL pieces refer to table aliases, so they work only inside a FROM clause
 * that uses the same ones. The row reader takes its SELECT list, ORDER BY and paging from the
 * result, and a missing key column makes it fall back to a longer sort.
 */
#include "insight/figure_row_kinds.h"

#include "model/filters.h"

namespace xl {

namespace {

// Names are plain ASCII, but captions are UTF-8 text of several bytes a character, so reading them
// as Latin-1 would garble them.
RowColumn column(const char* name, const char* caption, const QString& sql, RowColumn::Kind kind) {
  return {QString::fromLatin1(name), QString::fromUtf8(caption), sql, kind};
}
RowColumn text(const char* name, const char* caption, const QString& sql) {
  return column(name, caption, sql, RowColumn::kText);
}
// The kind steers how a cell is written: the reader turns these values into decimal text instead
// of taking the driver's own string.
RowColumn number(const char* name, const char* caption, const QString& sql) {
  return column(name, caption, sql, RowColumn::kNumber);
}
// On PostgreSQL the reader wraps a column of this kind in to_char, so the SQL given here must
// yield a date or time there, or be exactly "NULL".
RowColumn date(const char* name, const char* caption, const QString& sql) {
  return column(name, caption, sql, RowColumn::kDate);
}

// The columns and keys of a kind, each optional column of the database's
// tables taken where it is there.
class KindBuilder {
public:
  // The order counts as unique from the start; only optionalKey() withdraws that. A kind built
  // from key() calls alone therefore has to name keys that really tell its rows apart.
  KindBuilder(const DatabaseCatalogue& catalogue, const char* countUnit = "")
      : catalogue_(catalogue), kind_{{}, {}, true, QString::fromUtf8(countUnit)} {}

  KindBuilder& column(RowColumn column) {
    kind_.columns.push_back(std::move(column));
    return *this;
  }
  // A column of `table` that the database may lack.
  KindBuilder& optionalColumn(const char* table, const char* name, RowColumn column) {
    // The check must come before the SQL is used: naming a column the table lacks would make the
    // whole SELECT fail, not just leave a cell empty.
    if (catalogue_.has(QString::fromLatin1(table), QString::fromLatin1(name)))
      kind_.columns.push_back(std::move(column));
    return *this;
  }
  // Calls add up in sort order, the first key being the most significant, which is also the one
  // the reader uses as its leading bound when it resumes a page.
  KindBuilder& key(const char* sql) {
    appendKey(QString::fromLatin1(sql));
    return *this;
  }
  // A key column that the database may lack: without it the keys tell no
  // longer every row apart.
  KindBuilder& optionalKey(const char* table, const char* name, const char* sql) {
    // For example, stock rows without cckbh but with cbjbh get the order k.cbjbh and orderIsUnique
    // false; the reader then also sorts by the listed columns and the measures, and skips rows
    // with equal keys that it has already read.
    if (catalogue_.has(QString::fromLatin1(table), QString::fromLatin1(name)))
      appendKey(QString::fromLatin1(sql));
    else
      kind_.orderIsUnique = false;
    return *this;
  }
  // Hands out a copy, so the result outlives the temporary builder that the chains are called on.
  RowKind build() const { return kind_; }

private:
  void appendKey(const QString& sql) { kind_.order << sql; }

  // Held by reference: the catalogue has to outlive the builder, including one returned from
  // repairColumns().
  const DatabaseCatalogue& catalogue_;
  RowKind kind_;
};

// The columns of a repair order, with those of its work item where `items`
// (NULL for the order itself).
KindBuilder repairColumns(const DatabaseCatalogue& catalogue, bool items) {
  // The literal must stay exactly "NULL": the reader compares against that text to leave such
  // columns out of the sort keys and out of the date formatting. With items false, i.dpgrq becomes
  // NULL, so the rows need no alias i.
  const auto item = [&](const char* sql) { return QString::fromLatin1(items ? sql : "NULL"); };
  // Both variants come from this one chain because the parts of a figure must have the same
  // captions in the same order, which rowKindOf() asserts. The test for nxh ignores `items`, so
  // that column appears in both or in neither.
  KindBuilder builder(catalogue, "台次");
  builder.column(text("cwtdh", "委托单号", QStringLiteral("o.cwtdh")))
      .column(number("nsxh", "序号", QStringLiteral("o.nsxh")))
      .optionalColumn("dxl014", "nxh", number("nxh", "项目", item("i.nxh")))
      .column(date("djsrq", "结算日期", QStringLiteral("o.djsrq")))
      .column(date("dpgrq", "派工日期", item("i.dpgrq")))
      .column({QStringLiteral("order_type"), QStringLiteral("类型"), orderType(QStringLiteral("o"))})
      .column(text("cxlzt", "状态", QStringLiteral("o.cxlzt")))
      .column(text("ccxh", "车型", QStringLiteral("o.ccxh")));
  return builder;
}

// The stocked part numbers with every column of the view but the station,
// which all of them share; the station alone where the view has nothing
// else.
RowKind stockedPartsOf(const DatabaseCatalogue& catalogue) {
  const QString view = QStringLiteral("v_xl314");
  KindBuilder builder(catalogue, "种");
  QStringList columns = catalogue.columns(view);
  // With cgsh and cbjbh the list keeps cbjbh; with cgsh alone it stays, so that there is still
  // something to select and to sort by.
  if (columns.size() > 1) columns.removeAll(QStringLiteral("cgsh"));
  for (const QString& name : columns) {
    // A column without a caption of its own here is headed by its database name.
    const QString caption = name == u"cbjbh"  ? QStringLiteral("备件编号")
                            : name == u"cgsh" ? QStringLiteral("服务站")
                                              : name;
    // The kind is left at its default, text, so numbers and dates in the view are shown as the
    // driver's string for them.
    builder.column({name, caption, QStringLiteral("v.") + name});
  }
  // Without cbjbh the order is empty and not unique, and the reader sorts by the listed columns
  // instead.
  return builder.optionalKey("v_xl314", "cbjbh", "v.cbjbh").build();
}

}  // namespace

// Each kind lists its keys from the outer record inwards: issue lines sort by o.nsxh, then
// d.crcdh, then l.nxh where dbj029 has it. Columns added with column() or key() are required, and
// a query on a table without them fails. Where purchase orders lack cdddh no key remains, so the
// always listed p.dddrq is what keeps their ORDER BY from being empty.
RowKinds::RowKinds(const DatabaseCatalogue& catalogue)
    : repairOrders(repairColumns(catalogue, false).key("o.nsxh").build()),
      workItems(repairColumns(catalogue, true).key("o.nsxh").optionalKey("dxl014", "nxh", "i.nxh").build()),
      salesOrders(KindBuilder(catalogue)
                      .column(text("cxsdh", "销售单号", QStringLiteral("s.cxsdh")))
                      .column(date("dfkrq", "付款日期", QStringLiteral("s.dfkrq")))
                      .column(text("cjsfs", "结算方式", QStringLiteral("s.cjsfs")))
                      .column(text("lflbs", "财务结算", QStringLiteral("s.lflbs")))
                      .column(text("cfph", "发票号", QStringLiteral("s.cfph")))
                      .column(number("nje", "金额", QStringLiteral("s.nje")))
                      .column(number("nse", "税额", QStringLiteral("s.nse")))
                      .key("s.cxsdh")
                      .build()),
      salesLines(KindBuilder(catalogue)
                     .column(text("cxsdh", "销售单号", QStringLiteral("s.cxsdh")))
                     .column(date("dfkrq", "付款日期", QStringLiteral("s.dfkrq")))
                     .optionalColumn("dbj034", "nxh", number("nxh", "行号", QStringLiteral("l.nxh")))
                     .optionalColumn("dbj034", "cbjbh", text("cbjbh", "备件编号", QStringLiteral("l.cbjbh")))
                     .column(number("nxssl", "销售数量", QStringLiteral("l.nxssl")))
                     .column(number("ncbdj", "成本单价", QStringLiteral("l.ncbdj")))
                     .key("s.cxsdh")
                     .optionalKey("dbj034", "nxh", "l.nxh")
                     .build()),
      issueLines(KindBuilder(catalogue)
                     .column(text("crcdh", "出库单号", QStringLiteral("d.crcdh")))
                     .optionalColumn("dbj029", "nxh", number("nxh", "行号", QStringLiteral("l.nxh")))
                     .optionalColumn("dbj029", "cbjbh", text("cbjbh", "备件编号", QStringLiteral("l.cbjbh")))
                     .column(number("nrcsl", "出库数量", QStringLiteral("l.nrcsl")))
                     .column(number("ncbdj", "成本单价", QStringLiteral("l.ncbdj")))
                     .column(text("cwtdh", "委托单号", QStringLiteral("o.cwtdh")))
                     .column(number("nsxh", "序号", QStringLiteral("o.nsxh")))
                     .column(date("djsrq", "结算日期", QStringLiteral("o.djsrq")))
                     .key("o.nsxh")
                     .key("d.crcdh")
                     .optionalKey("dbj029", "nxh", "l.nxh")
                     .build()),
      stock(KindBuilder(catalogue)
                .optionalColumn("dbj030", "cckbh", text("cckbh", "仓库", QStringLiteral("k.cckbh")))
                .optionalColumn("dbj030", "cbjbh", text("cbjbh", "备件编号", QStringLiteral("k.cbjbh")))
                .column(number("nkcsl", "库存数量", QStringLiteral("k.nkcsl")))
                .column(number("ndj", "单价", QStringLiteral("k.ndj")))
                .optionalKey("dbj030", "cckbh", "k.cckbh")
                .optionalKey("dbj030", "cbjbh", "k.cbjbh")
                .build()),
      stockedParts(stockedPartsOf(catalogue)),
      purchaseOrders(KindBuilder(catalogue, "次")
                         .optionalColumn("dbj022", "cdddh", text("cdddh", "订货单号", QStringLiteral("p.cdddh")))
                         .column(date("dddrq", "订货日期", QStringLiteral("p.dddrq")))
                         .optionalKey("dbj022", "cdddh", "p.cdddh")
                         .build()) {}

}  // namespace xl

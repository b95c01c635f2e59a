/*
 * Defines three of the report's tables as data: the station profile dxl022, the monthly record
 * dxl023 and the model group names dxl024. Each definition is a function-local static, built on
 * the first call and then handed out by reference, so callers may keep pointers to it and to its
 * columns while the program runs. The staffing and work-station columns are listed once and joined
 * into both the profile and the monthly record. The order of the lists is the order of the
 * columns, and for the monthly record that is also the record order of the upload.
 */
#include "model/report_tables.h"

namespace xl {

namespace {

// The staffing and work-station figures of the station profile, which the
// monthly record keeps as they stood in its month (the save copies them).
const std::vector<TableColumn>& profileFigures() {
  // A change here alters two tables at once, dxl022 and dxl023, and moves the columns that follow
  // in both. The kind of a column matters beyond the schema: the number check accepts a value in a
  // whole-number column only if it fits 64 bits, while a decimal column asks only that the value
  // reads as a number. Staff counts by skill are decimals with one place, whereas the percentages,
  // stations and parking places are whole numbers.
  static const std::vector<TableColumn> columns{
      decimalColumn("njdslgr", 1, "skilled workers (01 熟练工人), mechanical/electrical (机电维修)"),
      decimalColumn("nbjslgr", 1, "skilled workers, body/paint (钣金/油漆)"),
      integerColumn("nslnl", "repair ability of skilled workers, percent (维修能力)"),
      decimalColumn("njdbslgr", 1, "semi-skilled workers (02 半熟练工人), mechanical/electrical"),
      decimalColumn("nbjbslgr", 1, "semi-skilled workers, body/paint"),
      integerColumn("nbslnl", "repair ability of semi-skilled workers, percent"),
      decimalColumn("njdxtgr", 1, "apprentices (03 学徒工人), mechanical/electrical"),
      decimalColumn("nbjxtgr", 1, "apprentices, body/paint"),
      integerColumn("nxtnl", "repair ability of apprentices, percent"),
      integerColumn("nfscxry", "non-productive staff (05 非生产性人员)"),
      integerColumn("nywjd", "service receptionists (05.1 业务接待)"),
      integerColumn("njdgw", "mechanical/electrical work stations (08 工位: 机电工位)"),
      integerColumn("nbjgw", "body/paint work stations (钣金工位)"),
      integerColumn("nysjjdgw", "mechanical/electrical work stations with a lift (08.1 带举升机工位)"),
      integerColumn("nysjbjgw", "body/paint work stations with a lift"),
      integerColumn("ntcw", "parking places (停车位)"),
  };
  // Handed out by reference, so a caller that wants to change a column must first take a copy, as
  // recordedProfileFigures() does.
  return columns;
}

// The profile figures as the monthly record holds them.
std::vector<TableColumn> recordedProfileFigures() {
  // This is a copy of the shared list. Editing the list itself would put the monthly record's
  // wording into the station profile too, or not, depending on which table was built first.
  std::vector<TableColumn> columns = profileFigures();
  // The loop variable is a reference so that the new text lands in the copied list. The last
  // column, for example, goes from "parking places (停车位)" to "profile copy at the month's last
  // save: parking places (停车位)".
  for (TableColumn& c : columns)
    c.description = QStringLiteral("profile copy at the month's last save: ") + c.description;
  // Only the descriptions differ from the profile's; names, types and order are the same, so a
  // figure such as ntcw is found under one name in both tables.
  return columns;
}

// Appends `more` after `columns` and keeps the order inside each list. The first list is taken by
// value, so the static lists passed in stay as they are and the result can be passed straight into
// another call, as the monthly record does. An empty list on either side simply gives the other
// one. Duplicate names are not looked for, so the lists that are joined must not share a column
// name.
std::vector<TableColumn> joined(std::vector<TableColumn> columns, const std::vector<TableColumn>& more) {
  columns.insert(columns.end(), more.begin(), more.end());
  return columns;
}

}  // namespace

// The station code alone is the key, so a station has a single row and its figures are the current
// ones; the values of a past month stand in dxl023. The column lbs holds one of the two report
// type codes of report_codes.h, 0 or 1, and so decides which counting method and which page-4 form
// the station gets.
const TableDefinition& stationProfileTable() {
  // These are the columns that the monthly record does not take over from the profile: it has its
  // own cgsh as part of a longer key, and it keeps no report type. A profile column that the
  // record should copy belongs in profileFigures() instead.
  static const std::vector<TableColumn> leading{
      textColumn("cgsh", 2, "station code; key"),
      numberColumn("lbs", "report type (月报类型): 0 counts by model group, 1 by order type; read into ii_bs"),
  };
  // The 2 leading columns and the 16 profile figures make 18 columns, with the key first. The
  // empty braces after the key stand where dxl024 names its index; this table asks for none, as
  // its key is already the station code.
  static const TableDefinition table{QStringLiteral("dxl022"),
                                     joined(leading, profileFigures()),
                                     {QStringLiteral("cgsh")},
                                     {},
                                     QStringLiteral("Station profile, one row per station: staffing, work stations, "
                                                    "report type")};
  return table;
}

// The key is the station, the year and the month, the same three columns in the same order as
// kMonthlyRecordKeyFilter, so a lookup meets one record at most. Year and month are text and are
// matched as text: March has to be written "03", since "3" would find nothing. The descriptions
// say where each figure comes from: "from" names the generated variable that fills it, "hand-kept"
// marks one that people maintain and that cannot be worked out again from the orders.
const TableDefinition& monthlyRecordTable() {
  // These five columns stand before the profile copies in the record. The two working-day figures
  // are here and not in the second list because of their place in the upload order, although they
  // are hand-kept like many columns there.
  static const std::vector<TableColumn> leading{
      textColumn("cgsh", 2, "station code; key"),
      textColumn("cnf", 4, "report year, four digits; key"),
      textColumn("cyf", 2, "report month, two digits 01 to 12; key"),
      decimalColumn("ngzr", 1, "working days of the month (divides 27.1 平均日工时收入); hand-kept, read into id_gzr"),
      decimalColumn("nljgzr", 1, "working-day figure carried, not shown, by the by-order-type page 4; hand-kept"),
  };
  // Keep the order as it is, even where it looks uneven: model group 2 has nsb2 before nbj2, while
  // groups 1, 3, 4 and 5 have nbj before nsb. A final 1 has several meanings. In njd1 to ncf1 it
  // is model group 1, in nscxgsc1 or ngssrc1 it marks the year to date, and in nbyl1 or nda1 it is
  // only a running number. Other models have no numbered columns but use nqtjd and nqtbj. The
  // variable ii_bj fills two columns, nbj and nadbj, and the year-to-date partner of nnbcb is
  // spelled nnncb1.
  static const std::vector<TableColumn> rest{
      decimalColumn("ngsde", 2, "labour-hour rate, price of one hour (37.1 工时费定额); hand-kept, read into ii_gsde"),
      decimalColumn("nspgwde", 2, "warranty (G) labour-hour rate (索赔G工时费定额); hand-kept, read into ii_spgsde"),
      decimalColumn("njd", 0, "repair vehicles of the month, mechanical/electrical (10 月维修台次: 机电); from ii_jd"),
      decimalColumn("nbj", 0, "repair vehicles of the month, body/paint (10 月维修台次: 钣金/油漆); from ii_bj"),
      decimalColumn("njd1", 0, "mechanical/electrical repair vehicles of model group 1, month; from ii_jdjd[1]"),
      decimalColumn("nbj1", 0, "body/paint repair vehicles of model group 1, month; from ii_jdbj[1]"),
      decimalColumn("nsb1", 0, "first free services (首保次数) of model group 1, month; from ii_jdsb[1]"),
      decimalColumn("nby1", 0, "maintenance services (保养次数) of model group 1, month; from ii_jdby[1]"),
      decimalColumn("ncf1", 0, "repeat repairs (重复维修) of model group 1, month; from ii_jdcf[1]"),
      decimalColumn("njd2", 0, "mechanical/electrical repair vehicles of model group 2, month; from ii_jdjd[2]"),
      decimalColumn("nsb2", 0, "first free services of model group 2, month; from ii_jdsb[2]"),
      decimalColumn("nbj2", 0, "body/paint repair vehicles of model group 2, month; from ii_jdbj[2]"),
      decimalColumn("nby2", 0, "maintenance services of model group 2, month; from ii_jdby[2]"),
      decimalColumn("ncf2", 0, "repeat repairs of model group 2, month; from ii_jdcf[2]"),
      decimalColumn("njd3", 0, "mechanical/electrical repair vehicles of model group 3, month; from ii_jdjd[3]"),
      decimalColumn("nbj3", 0, "body/paint repair vehicles of model group 3, month; from ii_jdbj[3]"),
      decimalColumn("nsb3", 0, "first free services of model group 3, month; from ii_jdsb[3]"),
      decimalColumn("nby3", 0, "maintenance services of model group 3, month; from ii_jdby[3]"),
      decimalColumn("ncf3", 0, "repeat repairs of model group 3, month; from ii_jdcf[3]"),
      decimalColumn("njd4", 0, "mechanical/electrical repair vehicles of model group 4, month; from ii_jdjd[4]"),
      decimalColumn("nbj4", 0, "body/paint repair vehicles of model group 4, month; from ii_jdbj[4]"),
      decimalColumn("nsb4", 0, "first free services of model group 4, month; from ii_jdsb[4]"),
      decimalColumn("nby4", 0, "maintenance services of model group 4, month; from ii_jdby[4]"),
      decimalColumn("ncf4", 0, "repeat repairs of model group 4, month; from ii_jdcf[4]"),
      decimalColumn("njd5", 0, "mechanical/electrical repair vehicles of model group 5, month; from ii_jdjd[5]"),
      decimalColumn("nbj5", 0, "body/paint repair vehicles of model group 5, month; from ii_jdbj[5]"),
      decimalColumn("nsb5", 0, "first free services of model group 5, month; from ii_jdsb[5]"),
      decimalColumn("nby5", 0, "maintenance services of model group 5, month; from ii_jdby[5]"),
      decimalColumn("ncf5", 0, "repeat repairs of model group 5, month; from ii_jdcf[5]"),
      decimalColumn("nqtjd", 0, "other-model repair vehicles, mechanical/electrical (10.3 其它维修); from ii_qtjd"),
      decimalColumn("nqtbj", 0, "other-model repair vehicles, body/paint; from ii_qtbj"),
      decimalColumn("nadsb", 1, "repair vehicles of the month, first free service (10.1 首保); from ii_sb"),
      decimalColumn("nadby", 1, "repair vehicles of the month, maintenance (10.2 保养); from ii_by"),
      decimalColumn("nadsp", 1, "repair vehicles of the month, warranty claims (10.3 索赔); from ii_sp"),
      decimalColumn("nadybwx", 1, "repair vehicles of the month, general repair (10.4 一般维修); from ii_yb"),
      decimalColumn("nadbj", 1, "repair vehicles of the month, body/paint (10.5 钣金/油漆); from ii_bj"),
      decimalColumn("nadpdi", 1, "repair vehicles of the month, pre-delivery inspections (10.7 PDI); from ii_pdi"),
      decimalColumn("nadcf", 1, "repair vehicles of the month, repeat repairs (10.8 重复维修); from ii_fg"),
      decimalColumn("nadqtbm", 1, "vehicles of other departments of the month (10.6 其它部门车辆); from ii_nx"),
      decimalColumn("nscxgsc", 1, "productive hours C, customer work, of the month (15.1 生产性工时C); from id_c"),
      decimalColumn("nscxgsc1", 1, "productive hours C, year to date; from id_c1"),
      decimalColumn("nscxcby", 1, "of which maintenance hours, month (15.1.1 保养工时); from id_bygs"),
      decimalColumn("nscxcyb", 1, "of which general repair hours, month (15.1.2 一般维修); from id_ybgs"),
      decimalColumn("nscxcbj", 1, "of which body/paint hours, month (15.1.3 钣金/油漆); from id_bjgs"),
      decimalColumn("nscxgsg", 1, "productive hours G, warranty, of the month (15.2 生产性工时G); from id_g"),
      decimalColumn("nscxgsg1", 1, "productive hours G, year to date; from id_g1"),
      decimalColumn("nscxgsi", 1, "productive hours I, internal, of the month (15.3 生产性工时I); from id_i"),
      decimalColumn("nscxgsi1", 1, "productive hours I, year to date; from id_i1"),
      decimalColumn("nqtbmcl", 1, "of which hours on other departments' vehicles (15.3.1 其它部门车辆); from id_nxgs"),
      decimalColumn("npdi", 1, "of which PDI hours, month (15.3.2 PDI工时); from id_pdigs"),
      decimalColumn("nfscxwgs", 1, "non-productive hours W of the month (18 非生产性W工时); hand-kept, read into id_w"),
      decimalColumn("nfscxwgs1", 1, "non-productive hours W, year to date; passes through id_w1"),
      decimalColumn("nqqxs", 1, "absence hours of the month (20 缺勤小时); hand-kept"),
      decimalColumn("nqqxs1", 1, "absence hours, year to date; passes through id_qqxs1"),
      decimalColumn("ngssrc", 2, "labour-hour income C without tax, month (22 工时收入Ｃ); from id_gssrc"),
      decimalColumn("ngssrc1", 2, "labour-hour income C, year to date; from id_gssrc1"),
      decimalColumn("ngssrg", 2, "labour-hour income G of the month (22.1 工时收入Ｇ); from id_gssrg"),
      decimalColumn("ngssrg1", 2, "labour-hour income G, year to date; from id_gssrg1"),
      decimalColumn("ngssri", 2, "labour-hour income I of the month (23 工时收入Ｉ); from id_gssri"),
      decimalColumn("ngssri1", 2, "labour-hour income I, year to date; from id_gssri1"),
      decimalColumn("nscxrygz", 2, "direct cost of normal repairs of the month (28 正常维修直接成本); hand-kept"),
      decimalColumn("nscxrygz1", 2, "direct cost of normal repairs, year to date; passes through id_scxrygz1"),
      decimalColumn("nnbcb", 2, "make-up cost of the month (30.1 弥补成本); hand-kept"),
      decimalColumn("nnncb1", 2, "make-up cost, year to date (of nnbcb); hand-kept"),
      decimalColumn("ngjsbyh", 2, "tools and equipment consumables of the month (30.2 工具设备易耗); hand-kept"),
      decimalColumn("ngjsbyh1", 2, "tools and equipment consumables, year to date; passes through id_gjyh1"),
      decimalColumn("nfscxgz", 2, "non-productive wages of the month (31.2 非生产性工资); hand-kept"),
      decimalColumn("nfscxgz1", 2, "non-productive wages, year to date; passes through id_fscxgz1"),
      decimalColumn("nshkz", 2, "social charges of the month (31.3 社会开支); hand-kept"),
      decimalColumn("nshkz1", 2, "social charges, year to date; passes through id_shkz1"),
      decimalColumn("nkgcb", 2, "operating cost of the month (33.1 开工成本); hand-kept"),
      decimalColumn("nkgcb1", 2, "operating cost, year to date; passes through id_kgcb1"),
      decimalColumn("nyjdh", 2, "post and telephone of the month (33.2 邮件及电话); hand-kept"),
      decimalColumn("nyjdh1", 2, "post and telephone, year to date; passes through id_yjdh1"),
      decimalColumn("nlcf", 2, "travel expenses of the month (33.3 差旅费); hand-kept"),
      decimalColumn("nlcf1", 2, "travel expenses, year to date; passes through id_lcf1"),
      decimalColumn("ngzs", 2, "taxes of the month (33.4 各种税); hand-kept"),
      decimalColumn("ngzs1", 2, "taxes, year to date; passes through id_gzs1"),
      decimalColumn("nbyzj", 2, "upkeep and depreciation of the month (33.5 保养及折旧); hand-kept"),
      decimalColumn("nbyzj1", 2, "upkeep and depreciation, year to date; passes through id_byzj1"),
      decimalColumn("nzj", 2, "rent of the month (33.6 租金); hand-kept"),
      decimalColumn("nzj1", 2, "rent, year to date; passes through id_zj1"),
      decimalColumn("nglf", 2, "administration fees of the month (33.7 管理费); hand-kept"),
      decimalColumn("nglf1", 2, "administration fees, year to date; passes through id_glf1"),
      decimalColumn("nggf", 2, "advertising of the month (33.8 广告费); hand-kept"),
      decimalColumn("nggf1", 2, "advertising, year to date; passes through id_ggf1"),
      decimalColumn("nbjxssr", 2, "parts retail sales of the month (43.1 备件零售额); from id_bjlse"),
      decimalColumn("nbjwxsr", 2, "repair parts income of the month (43.2 维修备件收入); from id_wxbj"),
      decimalColumn("nbjcgby", 2, "of which routine maintenance, month (43.2.1 常规保养备件收入); from id_bjby"),
      decimalColumn("nspbj", 2, "of which warranty, month (43.2.2 索赔备件收入); from id_spbj"),
      decimalColumn("nybwx", 2, "of which general repair, month (43.2.3 一般维修备件收入); from id_ybbj"),
      decimalColumn("nbjyq", 2, "of which body/paint, month (43.2.4 钣金/油漆备件收入); from id_bjbj"),
      decimalColumn("nbjxssr1", 2, "parts retail sales, year to date; from id_bjxssr1"),
      decimalColumn("nbjwxsr1", 2, "repair parts income, year to date; from id_bjwxsr1"),
      decimalColumn("nbjxscb", 2, "cost of parts sold retail, month (43.3 备件零售成本); from id_bjcgcb"),
      decimalColumn("nbjwxcb", 2, "cost of repair parts, month (43.4 备件维修成本); from id_wxcgcb"),
      decimalColumn("nbjxscb1", 2, "cost of parts sold retail, year to date; from id_bjxscb1"),
      decimalColumn("nbjwxcb1", 2, "cost of repair parts, year to date; from id_bjwxcb1"),
      decimalColumn("nqtsr", 2, "other income of the month (46 其它收入); hand-kept, read into id_qtsr"),
      decimalColumn("nqtsr1", 2, "other income, year to date; hand-kept"),
      decimalColumn("nbjkcje", 2, "value of the parts in stock at the generation (48 备件库存金额); from id_bjkcje"),
      decimalColumn("nkcpz", 0, "part numbers in stock at the generation (49 备件库存品种); from id_kcpz"),
      decimalColumn("ndhcs", 0, "parts purchase orders of the host's period (50 备件订货次数); from id_dhcs"),
      decimalColumn("nbyl1", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nbyl2", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nbyl3", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nbyl4", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nbyl5", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nda1", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nda2", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nda3", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nda4", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nda5", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nfwzz", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nspjsj", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nbjpx", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("njspx", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nwcfw", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("ngzfw", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nxszc", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nfwzz1", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nspjsj1", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nbjpx1", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("njspx1", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nwcfw1", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("ngzfw1", 0, "shown by no page, carried into the upload; hand-kept"),
      decimalColumn("nxszc1", 0, "shown by no page, carried into the upload; hand-kept"),
  };
  // The inner call puts the 16 profile copies after the 5 leading columns, and the outer call adds
  // the rest. The copies therefore take places 6 to 21, and ngsde, the first column of the last
  // list, is the 22nd. A column added to an earlier list moves all that follow, and with them
  // their places in the upload record. New columns must keep to the order that the upload expects.
  static const TableDefinition table{
      QStringLiteral("dxl023"),
      joined(joined(leading, recordedProfileFigures()), rest),
      {QStringLiteral("cgsh"), QStringLiteral("cnf"), QStringLiteral("cyf")},
      {},
      QStringLiteral("Monthly report record, one row per station, year and month: every figure of the report, in "
                     "the record order of the upload")};
  // The lists are joined on the first call only; later calls return the same object.
  return table;
}

// Unlike the other two tables this one declares no primary key, only an index on station and
// group. The number check names a bad row by its key columns, which would be none here, but it
// never gets that far: all three columns are text, so it finds nothing to test and returns early.
// A number column added to this table would be reported without anything that identifies its row.
const TableDefinition& modelListTable() {
  // The empty braces after the columns are the missing key, and the double braces that follow hold
  // a list with one index, its name and its two columns. The index starts with cgsh, so it serves
  // a search for all the groups of a station as well as one for a single group. The group code is
  // one character of text, to be compared with '1' and not with the number 1.
  static const TableDefinition table{
      QStringLiteral("dxl024"),
      {
          textColumn("cgsh", 2, "station code"),
          textColumn("cybcx", 1, "model group code: 1 to 5 the named groups, 6 other models (as dxl002.cybcx)"),
          textColumn("cybsm", 40, "group name, the title of the group's columns on page 4"),
      },
      {},
      {{QStringLiteral("dxl024_station_group"), {QStringLiteral("cgsh"), QStringLiteral("cybcx")}}},
      QStringLiteral("The station's names of the report's model groups, one row per station and group")};
  return table;
}

}  // namespace xl

#include "model/report_tables.h"

namespace xl {

namespace {

// The staffing and work-station figures of the station profile, which the
// monthly record keeps as they stood in its month (the save copies them).
const std::vector<TableColumn>& profileFigures() {
  static const std::vector<TableColumn> columns{
      {QStringLiteral("njdslgr"), SqlType::Decimal, 1, "skilled workers (01 熟练工人), mechanical/electrical"},
      {QStringLiteral("nbjslgr"), SqlType::Decimal, 1, "skilled workers, body/paint"},
      {QStringLiteral("nslnl"), SqlType::Integer, 0, "repair ability of skilled workers, percent (维修能力)"},
      {QStringLiteral("njdbslgr"), SqlType::Decimal, 1, "semi-skilled workers (02 半熟练工人), mechanical/electrical"},
      {QStringLiteral("nbjbslgr"), SqlType::Decimal, 1, "semi-skilled workers, body/paint"},
      {QStringLiteral("nbslnl"), SqlType::Integer, 0, "repair ability of semi-skilled workers, percent"},
      {QStringLiteral("njdxtgr"), SqlType::Decimal, 1, "apprentices (03 学徒工人), mechanical/electrical"},
      {QStringLiteral("nbjxtgr"), SqlType::Decimal, 1, "apprentices, body/paint"},
      {QStringLiteral("nxtnl"), SqlType::Integer, 0, "repair ability of apprentices, percent"},
      {QStringLiteral("nfscxry"), SqlType::Integer, 0, "non-productive staff (05 非生产性人员)"},
      {QStringLiteral("nywjd"), SqlType::Integer, 0, "service receptionists (05.1 业务接待)"},
      {QStringLiteral("njdgw"), SqlType::Integer, 0, "mechanical/electrical work stations (机电工位)"},
      {QStringLiteral("nbjgw"), SqlType::Integer, 0, "body/paint work stations (钣金工位)"},
      {QStringLiteral("nysjjdgw"), SqlType::Integer, 0,
       "mechanical/electrical work stations with a lift (08.1 带举升机工位)"},
      {QStringLiteral("nysjbjgw"), SqlType::Integer, 0, "body/paint work stations with a lift"},
      {QStringLiteral("ntcw"), SqlType::Integer, 0, "parking places (停车位)"},
  };
  return columns;
}

// The leading columns followed by the profile figures and then the rest.
std::vector<TableColumn> withProfileFigures(std::vector<TableColumn> columns, const std::vector<TableColumn>& rest) {
  columns.insert(columns.end(), profileFigures().begin(), profileFigures().end());
  columns.insert(columns.end(), rest.begin(), rest.end());
  return columns;
}

}  // namespace

const TableDefinition& stationProfileTable() {
  static const std::vector<TableColumn> leading{
      {QStringLiteral("cgsh"), SqlType::Text, 2, "station code"},
      {QStringLiteral("lbs"), SqlType::Number, 0, "report type (月报类型): 0 counts by order type, 1 per model group"},
  };
  static const TableDefinition table{
      QStringLiteral("dxl022"), withProfileFigures(leading, {}), {QStringLiteral("cgsh")}, {}};
  return table;
}

const TableDefinition& monthlyRecordTable() {
  static const std::vector<TableColumn> leading{
      {QStringLiteral("cgsh"), SqlType::Text, 2},      {QStringLiteral("cnf"), SqlType::Text, 4},
      {QStringLiteral("cyf"), SqlType::Text, 2},       {QStringLiteral("ngzr"), SqlType::Decimal, 1},
      {QStringLiteral("nljgzr"), SqlType::Decimal, 1},
  };
  static const std::vector<TableColumn> rest{
      {QStringLiteral("ngsde"), SqlType::Decimal, 2},    {QStringLiteral("nspgwde"), SqlType::Decimal, 2},
      {QStringLiteral("njd"), SqlType::Decimal, 0},      {QStringLiteral("nbj"), SqlType::Decimal, 0},
      {QStringLiteral("njd1"), SqlType::Decimal, 0},     {QStringLiteral("nbj1"), SqlType::Decimal, 0},
      {QStringLiteral("nsb1"), SqlType::Decimal, 0},     {QStringLiteral("nby1"), SqlType::Decimal, 0},
      {QStringLiteral("ncf1"), SqlType::Decimal, 0},     {QStringLiteral("njd2"), SqlType::Decimal, 0},
      {QStringLiteral("nsb2"), SqlType::Decimal, 0},     {QStringLiteral("nbj2"), SqlType::Decimal, 0},
      {QStringLiteral("nby2"), SqlType::Decimal, 0},     {QStringLiteral("ncf2"), SqlType::Decimal, 0},
      {QStringLiteral("njd3"), SqlType::Decimal, 0},     {QStringLiteral("nbj3"), SqlType::Decimal, 0},
      {QStringLiteral("nsb3"), SqlType::Decimal, 0},     {QStringLiteral("nby3"), SqlType::Decimal, 0},
      {QStringLiteral("ncf3"), SqlType::Decimal, 0},     {QStringLiteral("njd4"), SqlType::Decimal, 0},
      {QStringLiteral("nbj4"), SqlType::Decimal, 0},     {QStringLiteral("nsb4"), SqlType::Decimal, 0},
      {QStringLiteral("nby4"), SqlType::Decimal, 0},     {QStringLiteral("ncf4"), SqlType::Decimal, 0},
      {QStringLiteral("njd5"), SqlType::Decimal, 0},     {QStringLiteral("nbj5"), SqlType::Decimal, 0},
      {QStringLiteral("nsb5"), SqlType::Decimal, 0},     {QStringLiteral("nby5"), SqlType::Decimal, 0},
      {QStringLiteral("ncf5"), SqlType::Decimal, 0},     {QStringLiteral("nqtjd"), SqlType::Decimal, 0},
      {QStringLiteral("nqtbj"), SqlType::Decimal, 0},    {QStringLiteral("nadsb"), SqlType::Decimal, 1},
      {QStringLiteral("nadby"), SqlType::Decimal, 1},    {QStringLiteral("nadsp"), SqlType::Decimal, 1},
      {QStringLiteral("nadybwx"), SqlType::Decimal, 1},  {QStringLiteral("nadbj"), SqlType::Decimal, 1},
      {QStringLiteral("nadpdi"), SqlType::Decimal, 1},   {QStringLiteral("nadcf"), SqlType::Decimal, 1},
      {QStringLiteral("nadqtbm"), SqlType::Decimal, 1},  {QStringLiteral("nscxgsc"), SqlType::Decimal, 1},
      {QStringLiteral("nscxgsc1"), SqlType::Decimal, 1}, {QStringLiteral("nscxcby"), SqlType::Decimal, 1},
      {QStringLiteral("nscxcyb"), SqlType::Decimal, 1},  {QStringLiteral("nscxcbj"), SqlType::Decimal, 1},
      {QStringLiteral("nscxgsg"), SqlType::Decimal, 1},  {QStringLiteral("nscxgsg1"), SqlType::Decimal, 1},
      {QStringLiteral("nscxgsi"), SqlType::Decimal, 1},  {QStringLiteral("nscxgsi1"), SqlType::Decimal, 1},
      {QStringLiteral("nqtbmcl"), SqlType::Decimal, 1},  {QStringLiteral("npdi"), SqlType::Decimal, 1},
      {QStringLiteral("nfscxwgs"), SqlType::Decimal, 1}, {QStringLiteral("nfscxwgs1"), SqlType::Decimal, 1},
      {QStringLiteral("nqqxs"), SqlType::Decimal, 1},    {QStringLiteral("nqqxs1"), SqlType::Decimal, 1},
      {QStringLiteral("ngssrc"), SqlType::Decimal, 2},   {QStringLiteral("ngssrc1"), SqlType::Decimal, 2},
      {QStringLiteral("ngssrg"), SqlType::Decimal, 2},   {QStringLiteral("ngssrg1"), SqlType::Decimal, 2},
      {QStringLiteral("ngssri"), SqlType::Decimal, 2},   {QStringLiteral("ngssri1"), SqlType::Decimal, 2},
      {QStringLiteral("nscxrygz"), SqlType::Decimal, 2}, {QStringLiteral("nscxrygz1"), SqlType::Decimal, 2},
      {QStringLiteral("nnbcb"), SqlType::Decimal, 2},    {QStringLiteral("nnncb1"), SqlType::Decimal, 2},
      {QStringLiteral("ngjsbyh"), SqlType::Decimal, 2},  {QStringLiteral("ngjsbyh1"), SqlType::Decimal, 2},
      {QStringLiteral("nfscxgz"), SqlType::Decimal, 2},  {QStringLiteral("nfscxgz1"), SqlType::Decimal, 2},
      {QStringLiteral("nshkz"), SqlType::Decimal, 2},    {QStringLiteral("nshkz1"), SqlType::Decimal, 2},
      {QStringLiteral("nkgcb"), SqlType::Decimal, 2},    {QStringLiteral("nkgcb1"), SqlType::Decimal, 2},
      {QStringLiteral("nyjdh"), SqlType::Decimal, 2},    {QStringLiteral("nyjdh1"), SqlType::Decimal, 2},
      {QStringLiteral("nlcf"), SqlType::Decimal, 2},     {QStringLiteral("nlcf1"), SqlType::Decimal, 2},
      {QStringLiteral("ngzs"), SqlType::Decimal, 2},     {QStringLiteral("ngzs1"), SqlType::Decimal, 2},
      {QStringLiteral("nbyzj"), SqlType::Decimal, 2},    {QStringLiteral("nbyzj1"), SqlType::Decimal, 2},
      {QStringLiteral("nzj"), SqlType::Decimal, 2},      {QStringLiteral("nzj1"), SqlType::Decimal, 2},
      {QStringLiteral("nglf"), SqlType::Decimal, 2},     {QStringLiteral("nglf1"), SqlType::Decimal, 2},
      {QStringLiteral("nggf"), SqlType::Decimal, 2},     {QStringLiteral("nggf1"), SqlType::Decimal, 2},
      {QStringLiteral("nbjxssr"), SqlType::Decimal, 2},  {QStringLiteral("nbjwxsr"), SqlType::Decimal, 2},
      {QStringLiteral("nbjcgby"), SqlType::Decimal, 2},  {QStringLiteral("nspbj"), SqlType::Decimal, 2},
      {QStringLiteral("nybwx"), SqlType::Decimal, 2},    {QStringLiteral("nbjyq"), SqlType::Decimal, 2},
      {QStringLiteral("nbjxssr1"), SqlType::Decimal, 2}, {QStringLiteral("nbjwxsr1"), SqlType::Decimal, 2},
      {QStringLiteral("nbjxscb"), SqlType::Decimal, 2},  {QStringLiteral("nbjwxcb"), SqlType::Decimal, 2},
      {QStringLiteral("nbjxscb1"), SqlType::Decimal, 2}, {QStringLiteral("nbjwxcb1"), SqlType::Decimal, 2},
      {QStringLiteral("nqtsr"), SqlType::Decimal, 2},    {QStringLiteral("nqtsr1"), SqlType::Decimal, 2},
      {QStringLiteral("nbjkcje"), SqlType::Decimal, 2},  {QStringLiteral("nkcpz"), SqlType::Decimal, 0},
      {QStringLiteral("ndhcs"), SqlType::Decimal, 0},    {QStringLiteral("nbyl1"), SqlType::Decimal, 0},
      {QStringLiteral("nbyl2"), SqlType::Decimal, 0},    {QStringLiteral("nbyl3"), SqlType::Decimal, 0},
      {QStringLiteral("nbyl4"), SqlType::Decimal, 0},    {QStringLiteral("nbyl5"), SqlType::Decimal, 0},
      {QStringLiteral("nda1"), SqlType::Decimal, 0},     {QStringLiteral("nda2"), SqlType::Decimal, 0},
      {QStringLiteral("nda3"), SqlType::Decimal, 0},     {QStringLiteral("nda4"), SqlType::Decimal, 0},
      {QStringLiteral("nda5"), SqlType::Decimal, 0},     {QStringLiteral("nfwzz"), SqlType::Decimal, 0},
      {QStringLiteral("nspjsj"), SqlType::Decimal, 0},   {QStringLiteral("nbjpx"), SqlType::Decimal, 0},
      {QStringLiteral("njspx"), SqlType::Decimal, 0},    {QStringLiteral("nwcfw"), SqlType::Decimal, 0},
      {QStringLiteral("ngzfw"), SqlType::Decimal, 0},    {QStringLiteral("nxszc"), SqlType::Decimal, 0},
      {QStringLiteral("nfwzz1"), SqlType::Decimal, 0},   {QStringLiteral("nspjsj1"), SqlType::Decimal, 0},
      {QStringLiteral("nbjpx1"), SqlType::Decimal, 0},   {QStringLiteral("njspx1"), SqlType::Decimal, 0},
      {QStringLiteral("nwcfw1"), SqlType::Decimal, 0},   {QStringLiteral("ngzfw1"), SqlType::Decimal, 0},
      {QStringLiteral("nxszc1"), SqlType::Decimal, 0},
  };
  static const TableDefinition table{QStringLiteral("dxl023"),
                                     withProfileFigures(leading, rest),
                                     {QStringLiteral("cgsh"), QStringLiteral("cnf"), QStringLiteral("cyf")},
                                     {}};
  return table;
}

const TableDefinition& modelListTable() {
  static const TableDefinition table{
      QStringLiteral("dxl024"),
      {
          {QStringLiteral("cgsh"), SqlType::Text, 2},
          {QStringLiteral("cybcx"), SqlType::Text, 1},
          {QStringLiteral("cybsm"), SqlType::Text, 40},
      },
      {},
      {{QStringLiteral("dxl024_station_group"), {QStringLiteral("cgsh"), QStringLiteral("cybcx")}}}};
  return table;
}

}  // namespace xl

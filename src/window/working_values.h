/*
 * Keeps the report's figures as plain data and makes the struct, its list by name and its starting
 * values from one macro table, so that a new row reaches all three. The table applies the macro it
 * is given to one row after another: here for the declarations, in the source file for the list
 * and the starting values. Code that works by name walks the list and applies a member pointer to
 * an object of its own, as the JSON writer does. starting() gives 0 to the single numbers, where a
 * plain WorkingValues has NULL, and JSON shows that difference as 0 against null.
 */
#pragma once

#include "platform/decimal.h"

#include <QString>
#include <array>
#include <variant>
#include <vector>

namespace xl {

// Per model group values, indexed from 1 (groups '1' to '5', and 6 for the
// group of other models); an element never assigned is NULL.
using GroupCounts = std::array<Int, 7>;

// The working values of the report window, in declaration order: type, name,
// starting value (the window's at creation) and meaning. The struct's
// fields and every list by name are made from this one table. A
// default-constructed WorkingValues holds NULL everywhere; the per-group
// elements stay NULL until assigned. Any value may hold NULL after a read
// that found NULL. Whole numbers are held in 64 bits (counts never wrap).
// Names ending in 1 hold year-to-date values.
#define XL314_WORKING_VALUES(X)                                                                                     \
  X(Int, ii_bs, 0,                                                                                                  \
    "report type of the station (dxl022.lbs): 1 selects the page-4 form d_xl314_004, any other value d_xl314_0046") \
  X(Int, ii_jsff, 0, "repair-time method (dxl018.ljsff)")                                                           \
  X(Int, ii_xc, 0, "tax-inclusive labour flag (dxl018.lxchs)")                                                      \
  X(Int, ii_xj, 0, "tax-inclusive parts flag (dbj013.lxjhs)")                                                       \
  X(Int, ii_fs, 0,                                                                                                  \
    "fill flag: 10 until the first report is loaded, 0 while a stored report is shown, 1 after a fresh generation") \
  X(Int, ii_zrs, 0, "productive workers as a whole number")                                                         \
  X(Int, ii_gfsl, 0, "labour tax rate in percent (dxl018.ngfsl)")                                                   \
  X(QString, is_qsrq, QString(), "start date of the host's current period, yyyy/mm/dd")                             \
  X(QString, is_jzrq, QString(),                                                                                    \
    "end date of the host's current period, yyyy/mm/dd; upper bound of every as-of statistic")                      \
  X(QString, is_dqn, QString(), "report year of the last generate command")                                         \
  X(QString, is_dqy, QString(), "report month of the last generate command, two digits")                            \
  X(Int, ii_sb, 0, "first services of the month")                                                                   \
  X(Int, ii_by, 0, "maintenances of the month")                                                                     \
  X(Int, ii_sp, 0, "warranty claims of the month")                                                                  \
  X(Int, ii_yb, 0, "general repairs of the month")                                                                  \
  X(Int, ii_bj, 0, "body/paint repairs of the month")                                                               \
  X(Int, ii_fg, 0, "repeat repairs of the month")                                                                   \
  X(Int, ii_pdi, 0, "PDI orders of the month")                                                                      \
  X(Int, ii_nx, 0, "vehicles of other departments of the month")                                                    \
  X(Int, ii_zs, 0, "repair vehicles of the month")                                                                  \
  X(Int, ii_ywjd, 0, "service advisors, from the station profile")                                                  \
  X(Int, ii_gw, 0, "work stations, mechanical plus body/paint")                                                     \
  X(Int, ii_bjgw, 0, "body/paint work stations")                                                                    \
  X(Int, ii_jdgw, 0, "mechanical work stations")                                                                    \
  X(Decimal, id_gzr, 0, "working days of the month")                                                                \
  X(Decimal, id_rtc, 0, "repair vehicles per working day")                                                          \
  X(Decimal, id_scxry, 0, "effective productive workers")                                                           \
  X(Decimal, id_bjry, 0, "effective body/paint workers")                                                            \
  X(Decimal, id_jdry, 0, "effective mechanical workers")                                                            \
  X(Decimal, id_c, 0, "productive hours C (customer) of the month")                                                 \
  X(Decimal, id_g, 0, "productive hours G (warranty) of the month")                                                 \
  X(Decimal, id_i, 0, "productive hours I (internal) of the month")                                                 \
  X(Decimal, id_w, 0, "non-productive hours of the month, from the monthly record")                                 \
  X(Decimal, id_bygs, 0, "maintenance hours")                                                                       \
  X(Decimal, id_ybgs, 0, "general repair hours")                                                                    \
  X(Decimal, id_bjgs, 0, "body/paint hours")                                                                        \
  X(Decimal, id_pdigs, 0, "PDI hours")                                                                              \
  X(Decimal, id_nxgs, 0, "hours on vehicles of other departments")                                                  \
  X(Decimal, id_gssrg, 0, "labour income G of the month")                                                           \
  X(Decimal, id_gssri, 0, "labour income I of the month")                                                           \
  X(Decimal, id_gssrc, 0, "labour income C of the month")                                                           \
  X(Decimal, ii_gsde, 0, "labour-hour rate (a decimal despite its prefix)")                                         \
  X(Decimal, ii_spgsde, 0, "warranty labour-hour rate (a decimal despite its prefix)")                              \
  X(Decimal, id_qtsr, 0, "other income")                                                                            \
  X(Decimal, id_bjlse, 0, "parts retail revenue")                                                                   \
  X(Decimal, id_bjby, 0, "repair parts revenue of maintenance orders")                                              \
  X(Decimal, id_ybbj, 0, "repair parts revenue of general repair orders")                                           \
  X(Decimal, id_bjbj, 0, "repair parts revenue of body/paint orders")                                               \
  X(Decimal, id_spbj, 0, "repair parts revenue of warranty orders")                                                 \
  X(Decimal, id_wxbj, 0, "repair parts revenue, the sum of the four")                                               \
  X(Decimal, id_bjlslr, 0, "parts retail profit")                                                                   \
  X(Decimal, id_wxbjlr, 0, "repair parts profit")                                                                   \
  X(Decimal, id_bjcgcb, 0, "cost of parts sold retail")                                                             \
  X(Decimal, id_wxcgcb, 0, "cost of parts used in repairs")                                                         \
  X(Decimal, id_bjlr, 0, "parts profit")                                                                            \
  X(Decimal, id_yyye, 0, "turnover of the month")                                                                   \
  X(Decimal, id_bjkcje, 0, "parts stock value")                                                                     \
  X(Decimal, id_kcpz, 0, "number of part kinds in stock")                                                           \
  X(Decimal, id_dhcs, 0, "parts purchase orders in the period")                                                     \
  X(GroupCounts, ii_jdjd, GroupCounts(), "per model group: mechanical repairs")                                     \
  X(GroupCounts, ii_jdbj, GroupCounts(), "per model group: body/paint repairs")                                     \
  X(GroupCounts, ii_jdsb, GroupCounts(), "per model group: first services")                                         \
  X(GroupCounts, ii_jdby, GroupCounts(), "per model group: maintenances")                                           \
  X(GroupCounts, ii_jdcf, GroupCounts(), "per model group: repeat repairs")                                         \
  X(Int, ii_qtjd, 0, "mechanical repairs of the other-models group")                                                \
  X(Int, ii_qtbj, 0, "body/paint repairs of the other-models group")                                                \
  X(Int, ii_jd, 0, "mechanical repairs of all model groups")                                                        \
  X(GroupCounts, ii_nxtc, GroupCounts(), "per model group: internal-order work items")                              \
  X(Decimal, id_c1, 0, "productive hours C, year to date")                                                          \
  X(Decimal, id_g1, 0, "productive hours G, year to date")                                                          \
  X(Decimal, id_i1, 0, "productive hours I, year to date")                                                          \
  X(Decimal, id_w1, 0, "non-productive hours, year to date (monthly record nfscxwgs1)")                             \
  X(Decimal, id_qqxs1, 0, "absence hours, year to date (nqqxs1)")                                                   \
  X(Decimal, id_scxrygz1, 0, "productive staff wages, year to date (nscxrygz1)")                                    \
  X(Decimal, id_gjyh1, 0, "tools, equipment and consumables, year to date (ngjsbyh1)")                              \
  X(Decimal, id_fscxgz1, 0, "non-productive wages, year to date (nfscxgz1)")                                        \
  X(Decimal, id_shkz1, 0, "social charges, year to date (nshkz1)")                                                  \
  X(Decimal, id_kgcb1, 0, "operating cost, year to date (nkgcb1)")                                                  \
  X(Decimal, id_yjdh1, 0, "post and telephone, year to date (nyjdh1)")                                              \
  X(Decimal, id_lcf1, 0, "travel expenses, year to date (nlcf1)")                                                   \
  X(Decimal, id_gzs1, 0, "taxes, year to date (ngzs1)")                                                             \
  X(Decimal, id_byzj1, 0, "upkeep and depreciation, year to date (nbyzj1)")                                         \
  X(Decimal, id_zj1, 0, "rent, year to date (nzj1)")                                                                \
  X(Decimal, id_glf1, 0, "administration fees, year to date (nglf1)")                                               \
  X(Decimal, id_ggf1, 0, "advertising, year to date (nggf1)")                                                       \
  X(Decimal, id_gssrg1, 0, "labour income G, year to date")                                                         \
  X(Decimal, id_gssrc1, 0, "labour income C, year to date")                                                         \
  X(Decimal, id_gssri1, 0, "labour income I, year to date")                                                         \
  X(Decimal, id_mbcb1, 0, "nnncb1 of the previous month's record")                                                  \
  X(Decimal, id_bjxssr1, 0, "parts retail revenue, year to date")                                                   \
  X(Decimal, id_bjwxsr1, 0, "repair parts revenue, year to date")                                                   \
  X(Decimal, id_bjxscb1, 0, "retail parts cost, year to date")                                                      \
  X(Decimal, id_bjwxcb1, 0, "repair parts cost, year to date")                                                      \
  X(Decimal, ld_bjxssr1, 0, "parts retail revenue, year to date, as stored in the previous month's record")         \
  X(Decimal, ld_bjwxsr1, 0, "repair parts revenue, year to date, as stored in the previous month's record")         \
  X(Decimal, ld_bjxscb1, 0, "retail parts cost, year to date, as stored in the previous month's record")            \
  X(Decimal, ld_bjwxcb1, 0, "repair parts cost, year to date, as stored in the previous month's record")            \
  X(Decimal, previousC1, 0,                                                                                         \
    "the previous month's year-to-date productive hours C: the generation's (0 without that record) or a loaded "   \
    "report's year-to-date less its month hours, so that a page-5 entry can rebuild id_c1")                         \
  X(Decimal, previousG1, 0, "the same for hours G and id_g1")                                                       \
  X(Decimal, previousI1, 0, "the same for hours I and id_i1")

// The fields are independent: assigning one recalculates none of the others. If id_bjby goes from
// 100 to 150, id_wxbj, described as the sum of four revenues, keeps its old figure until other
// code assigns it again. No field has an initializer here, so a plain WorkingValues relies on the
// default constructors of the row types. A row of a built-in type such as int would hold an
// indeterminate value after a plain declaration.
struct WorkingValues {
// Turns a row into one declaration, for example the row of ii_by into "Int ii_by;". The starting
// value and the meaning are accepted and dropped, because an expansion has to take all four
// arguments of a row. The preprocessor splits arguments at commas that are not inside parentheses,
// so the type in a row must contain none: std::array<Int, 7> written there would count as two
// arguments, which the alias GroupCounts avoids.
#define XL314_DECLARE_WORKING_VALUE(type, name, start, meaning) type name;
  // The order of the rows becomes the order of the fields, of the list and of the JSON keys, so
  // moving a row moves it in all three. The rows form one logical line joined by backslashes: a
  // row added at the end needs a backslash on the row before it, and a // comment inside the table
  // would swallow the rows below it. The table macro stays defined after this header because the
  // source file expands it again, while the helper is undefined at once to keep it out of
  // including files.
  XL314_WORKING_VALUES(XL314_DECLARE_WORKING_VALUE)
#undef XL314_DECLARE_WORKING_VALUE

  // Every value by name, in declaration order: for the command line's JSON
  // output and for tests.
  using Member = std::variant<Int WorkingValues::*, Decimal WorkingValues::*, QString WorkingValues::*,
                              GroupCounts WorkingValues::*>;
  // One row of the table as run-time data. The list fills it by position, so the three members
  // must keep this order: name and meaning are both const char*, and exchanging them would still
  // compile but put the descriptions where the JSON writer takes its keys. An entry belongs to no
  // WorkingValues object and holds only pointers, so it stays valid whatever happens to the
  // objects and is cheap to copy.
  struct Field {
    // Made from the field's identifier with the # operator, so renaming a field also renames its
    // JSON key, and a reader that looks for the old key no longer finds it. The spelling is exact,
    // including prefix and trailing digit: id_c and id_c1 are two keys. It points to a string
    // literal, which lives as long as the program and must not be freed; compare its text, not the
    // pointer.
    const char* name;
    // Says which field is meant and, by the alternative it holds, of which type: Int for ii_by,
    // Decimal for id_gzr. It yields a value only together with an object, as values.*member inside
    // std::visit, and with a non-const object the same expression can assign. A row of a fifth
    // type does not compile until Member has an alternative for it. The JSON writer then needs a
    // json overload as well, because std::visit compiles its visitor for every alternative.
    Member member;
    // The table's description for a human reader, also a literal that is not freed. The JSON
    // writer leaves it out, so rewording it does not change that output. Where a row splits the
    // text over two lines, as previousC1 does, the compiler joins the adjacent literals without
    // adding anything; the space at the end of the first part is what keeps the words apart.
    const char* meaning;
  };
  // Needs no object and returns the same list at every call, so a reference to an entry may be
  // kept. The callers share the list, and it is const so that none of them can alter it for the
  // others. The entries are in table order and not sorted by name, so finding one name means a
  // search from the front.
  static const std::vector<Field>& fields();

  // Every value at its starting value.
  static WorkingValues starting();
};

}  // namespace xl

/*
 * Fills the forms of pages 2 to 8 for one month. Each form first takes its stored rows; if the
 * report is being generated, working values and figures derived from them are then written into
 * row 1. With another fill mode the stored figures are all these pages show. The derived figures
 * are computed once, before the first form is filled, and serve pages 2, 5, 7 and 8. Page 4 is
 * left to wf_page4, which does its own retrieval once the layout has been chosen here.
 */
#include "generation/indicators.h"
#include "generation/page_filling.h"
#include "generation/page_writes.h"
#include "generation/stored_rows.h"
#include "model/report_codes.h"
#include "window/page_form_definitions.h"
#include "window/report_window.h"

namespace xl {

// Pages 2 to 8 in page order. A reload that finds no row leaves its form
// empty, and the writes into it change nothing. The forms hold the values at
// their columns' precision and show them in their display formats. A
// division by an hour rate of 0 (ldxl, ldgxl) yields NULL: the field stays empty.
void wf_get1_8(ReportWindow& window, const StoredRows& rows, size_t month) {
  const WorkingValues& v = window.values();
  const bool generated = v.ii_fs == Int(kFillGenerated);
  // The form number is one less than the page number: form 1 is page 2 and form 7 is page 8. Each
  // retrieval has to precede the writes to the same form, because a form without a row takes none.
  auto retrieve = [&](int form) { window.form(form).retrieved(rows.formRows(form, month)); };

  const Indicators i = indicatorsOf(v);

  retrieve(1);
  if (generated) writeRow1(window.dw_1(), {{"mrjd", i.mrjd}});

  retrieve(2);
  // The left side of a pair names the form's column, the right side the value. The two names can
  // differ, as jdgr and id_jdry do, so a column cannot be deduced from its member.
  if (generated) writeRow1(window.dw_2(), {{"jdgr", v.id_jdry}, {"bjgr", v.id_bjry}});

  // The layout must be in place before wf_page4 runs, since that call retrieves into this same
  // form and sets its objects by name.
  window.dw_3().setDefinition(page4Definition(v));
  wf_page4(window, rows, month);

  retrieve(4);
  // Columns ending in 1 take the members ending in 1: nscxgsc1 comes from id_c1, beside nscxgsc
  // from id_c. Only ldxl and ldgxl are derived here, so an hour rate of 0 empties these two and
  // leaves the others filled.
  if (generated)
    writeRow1(window.dw_4(), {{"nscxgsc", v.id_c},
                              {"nscxcby", v.id_bygs},
                              {"nscxcyb", v.id_ybgs},
                              {"nscxcbj", v.id_bjgs},
                              {"nscxgsg", v.id_g},
                              {"nscxgsi", v.id_i},
                              {"nqtbmcl", v.id_nxgs},
                              {"npdi", v.id_pdigs},
                              {"ldxl", i.ldxl},
                              {"ldgxl", i.ldgxl},
                              {"nscxgsc1", v.id_c1},
                              {"nscxgsg1", v.id_g1},
                              {"nscxgsi1", v.id_i1},
                              {"nfscxwgs1", v.id_w1},
                              {"nqqxs1", v.id_qqxs1}});

  retrieve(5);
  if (generated)
    writeRow1(window.dw_5(), {{"ngssrc", v.id_gssrc},
                              {"ngssrg", v.id_gssrg},
                              {"ngssri", v.id_gssri},
                              {"ngssrc1", v.id_gssrc1},
                              {"ngssrg1", v.id_gssrg1},
                              {"ngssri1", v.id_gssri1}});

  retrieve(6);
  // The column gssr appears here and again on form 7. Both take i.labourIncome, so the two pages
  // cannot disagree.
  if (generated)
    writeRow1(window.dw_6(), {{"gssr", i.labourIncome},
                              {"gssr1", i.labourIncomeYear},
                              {"zgs", i.productiveHours},
                              {"zrs", v.ii_zrs},
                              {"nscxrygz1", v.id_scxrygz1},
                              {"ngjsbyh1", v.id_gjyh1},
                              {"nfscxgz1", v.id_fscxgz1},
                              {"nshkz1", v.id_shkz1},
                              {"nkgcb1", v.id_kgcb1},
                              {"nyjdh1", v.id_yjdh1},
                              {"nlcf1", v.id_lcf1},
                              {"ngzs1", v.id_gzs1},
                              {"nbyzj1", v.id_byzj1},
                              {"nzj1", v.id_zj1},
                              {"nglf1", v.id_glf1},
                              {"nggf1", v.id_ggf1},
                              {"lr2", i.lr2},
                              {"lr2l", i.lr2l},
                              {"mgr1", i.mgr1},
                              {"mgr", i.mgr},
                              {"mgw1", i.mgw1},
                              {"mgw", i.mgw},
                              {"mcl1", i.mcl1},
                              {"mcl", i.mcl}});

  retrieve(7);
  if (generated)
    writeRow1(window.dw_7(), {{"gzr", v.id_gzr},
                              {"gssr", i.labourIncome},
                              {"nbjcgby", v.id_bjby},
                              {"nspbj", v.id_spbj},
                              {"nybwx", v.id_ybbj},
                              {"nbjyq", v.id_bjbj},
                              {"nbjkcje", v.id_bjkcje},
                              {"nkcpz", v.id_kcpz},
                              {"ndhcs", v.id_dhcs},
                              {"nbjxssr", v.id_bjlse},
                              {"nbjxssr1", v.id_bjxssr1},
                              {"nbjwxsr", v.id_wxbj},
                              {"nbjwxsr1", v.id_bjwxsr1},
                              {"nbjxscb", v.id_bjcgcb},
                              {"nbjxscb1", v.id_bjxscb1},
                              {"nbjwxcb", v.id_wxcgcb},
                              {"nbjwxcb1", v.id_bjwxcb1}});
}

// Variant for the current month alone: it reads the stored rows of the one period is_dqn, is_dqy.
// That list has a single entry, hence month index 0.
void wf_get1_8(ReportWindow& window) {
  wf_get1_8(window, StoredRows::read(window, {{window.values().is_dqn, window.values().is_dqy}}), 0);
}

// Every report type other than the one by order type gets d_xl314_0046, not just the type per
// model group.
const PageFormDefinition& page4Definition(const WorkingValues& v) {
  return v.ii_bs == Int(kReportTypeByOrderType) ? d_xl314_004() : d_xl314_0046();
}

}  // namespace xl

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

// The working values of the report window, in declaration order. The window
// starts them at 0 or the empty text (ReportWindow::startingValues); the
// per-group elements stay NULL until assigned. Any value may hold NULL after
// a read that found NULL. Whole numbers are held in 64 bits (counts never
// wrap). ii_gsde and ii_spgsde hold decimals despite their prefix.
struct WorkingValues {
  Int ii_bs;
  Int ii_jsff;
  Int ii_xc;
  Int ii_xj;
  Int ii_fs;
  Int ii_zrs;
  Int ii_gfsl;
  QString is_qsrq;
  QString is_jzrq;
  QString is_dqn;
  QString is_dqy;
  Int ii_sb;
  Int ii_by;
  Int ii_sp;
  Int ii_yb;
  Int ii_bj;
  Int ii_fg;
  Int ii_pdi;
  Int ii_nx;
  Int ii_zs;
  Int ii_ywjd;
  Int ii_gw;
  Int ii_bjgw;
  Int ii_jdgw;
  Decimal id_gzr;
  Decimal id_rtc;
  Decimal id_scxry;
  Decimal id_bjry;
  Decimal id_jdry;
  Decimal id_c;
  Decimal id_g;
  Decimal id_i;
  Decimal id_w;
  Decimal id_bygs;
  Decimal id_ybgs;
  Decimal id_bjgs;
  Decimal id_pdigs;
  Decimal id_nxgs;
  Decimal id_gssrg;
  Decimal id_gssri;
  Decimal id_gssrc;
  Decimal ii_gsde;
  Decimal ii_spgsde;
  Decimal id_qtsr;
  Decimal id_bjlse;
  Decimal id_bjby;
  Decimal id_ybbj;
  Decimal id_bjbj;
  Decimal id_spbj;
  Decimal id_wxbj;
  Decimal id_bjlslr;
  Decimal id_wxbjlr;
  Decimal id_bjcgcb;
  Decimal id_wxcgcb;
  Decimal id_bjlr;
  Decimal id_yyye;
  Decimal id_bjkcje;
  Decimal id_kcpz;
  Decimal id_dhcs;
  GroupCounts ii_jdjd;
  GroupCounts ii_jdbj;
  GroupCounts ii_jdsb;
  GroupCounts ii_jdby;
  GroupCounts ii_jdcf;
  Int ii_qtjd;
  Int ii_qtbj;
  Int ii_jd;
  GroupCounts ii_nxtc;
  Decimal id_c1;
  Decimal id_g1;
  Decimal id_i1;
  Decimal id_w1;
  Decimal id_qqxs1;
  Decimal id_scxrygz1;
  Decimal id_gjyh1;
  Decimal id_fscxgz1;
  Decimal id_shkz1;
  Decimal id_kgcb1;
  Decimal id_yjdh1;
  Decimal id_lcf1;
  Decimal id_gzs1;
  Decimal id_byzj1;
  Decimal id_zj1;
  Decimal id_glf1;
  Decimal id_ggf1;
  Decimal id_gssrg1;
  Decimal id_gssrc1;
  Decimal id_gssri1;
  Decimal id_mbcb1;
  Decimal id_bjxssr1;
  Decimal id_bjwxsr1;
  Decimal id_bjxscb1;
  Decimal id_bjwxcb1;
  Decimal ld_bjxssr1;
  Decimal ld_bjwxsr1;
  Decimal ld_bjxscb1;
  Decimal ld_bjwxcb1;
  // The previous month's year-to-date productive hours C, G and I, kept apart
  // from the month's hours so that an entry on page 5 can rebuild id_c1,
  // id_g1 and id_i1: set by the generation (0 without the previous month's
  // record) and by loading a stored report (its year-to-date hours less its
  // month hours).
  Decimal previousC1;
  Decimal previousG1;
  Decimal previousI1;

  // Every value by name, in declaration order: for the command line's JSON
  // output and for tests.
  using Member = std::variant<Int WorkingValues::*, Decimal WorkingValues::*, QString WorkingValues::*,
                              GroupCounts WorkingValues::*>;
  struct Field {
    const char* name;
    Member member;
  };
  static const std::vector<Field>& fields();
};

}  // namespace xl

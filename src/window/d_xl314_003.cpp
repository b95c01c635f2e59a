#include "window/d_xl314_003.h"

#include "window/form_definition_builder.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

PageFormDefinition build() {
  auto b = FormDefinitionBuilder::onStationProfile(u"d_xl314_003"_s);
  const QString count = u"###"_s;
  const QString perStation = u"###0.00"_s;

  b.column(u"cgsh"_s);
  b.columns({u"njdgw"_s, u"nbjgw"_s, u"nysjjdgw"_s, u"nysjbjgw"_s, u"ntcw"_s}, {.editMask = count});
  b.displayColumn(u"jdgr"_s, 1);
  b.displayColumn(u"bjgr"_s, 1);
  b.saveByKey({u"cgsh"_s});

  // Grid columns: 0-1 line label (the parking line starts one step in),
  // 2 total, 3 mechanical/electrical stations, 4 body/paint stations.
  b.heading(0, 2, u"总数"_s);
  b.heading(0, 3, u"机电工位"_s);
  b.heading(0, 4, u"钣金工位"_s);

  // Staff correct the profile here after a fresh generation, before saving:
  // when the window makes this form editable, the work-station and parking
  // counts take typed entry in layout order.
  b.label(1, 0, u"08 工位"_s, 2);
  b.computed(1, 2, u"gw"_s, u" njdgw + nbjgw "_s, u"####"_s);
  b.entryField(1, 3, u"njdgw"_s);
  b.entryField(1, 4, u"nbjgw"_s);

  b.label(2, 0, u"08.1 带举升机工位"_s, 2);
  b.computed(2, 2, u"jsgw"_s, u" nysjjdgw + nysjbjgw "_s, u"####"_s);
  b.entryField(2, 3, u"nysjjdgw"_s);
  b.entryField(2, 4, u"nysjbjgw"_s);

  b.label(3, 1, u"停车位"_s);
  b.entryField(3, 2, u"ntcw"_s);

  b.label(4, 0, u"09 每个工位工人数"_s, 2);
  b.computed(4, 2, u"workers_per_station"_s, u"(jdgr+bjgr)/(njdgw+nbjgw)"_s, perStation);
  b.computed(4, 3, u"mjd"_s, u" jdgr / njdgw "_s, perStation);
  b.computed(4, 4, u"mbj"_s, u" bjgr / nbjgw "_s, perStation);
  return b.build();
}

}  // namespace

const PageFormDefinition& d_xl314_003() {
  static const PageFormDefinition definition = build();
  return definition;
}

}  // namespace xl

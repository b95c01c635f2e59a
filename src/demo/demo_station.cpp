/*
 * Writes the master data of one demo station: its profile of head counts and work stations, its
 * calculation parameters, its models and the names of their groups. writeStation draws the labour
 * rates and then the profile from a single random stream, so a draw added or moved changes those
 * that follow it for the same seed. Besides the table rows it leaves the rates, worker totals,
 * profile figures and model list in the Context, where the monthly records pick up the rates, the
 * productive workers and the profile; it therefore has to run before them. The first failed write
 * ends the run and its Status is returned.
 */
#include "demo/demo_context.h"
#include "demo/demo_format.h"
#include "demo/demo_table_rows.h"

#include <array>

namespace xl::demo {

namespace {

// The code is read as Latin-1 and the name as UTF-8, so Chinese text belongs only in the name.
struct ModelSpec {
  const char* code;
  int group;  // 0: no report group
  const char* name;
};

// The workshop's models by make: report type 0 is a Kestra station,
// report type 1 a Velmo station; both also service other makes (group 6).
constexpr std::array<ModelSpec, 10> kKestraModels{{
    {"KS30", 1, "Kestra S3 轿车"},
    {"KS50", 1, "Kestra S5 轿车"},
    {"KX50", 2, "Kestra X5 SUV"},
    {"KX70", 2, "Kestra X7 SUV"},
    {"KM60", 3, "Kestra M6 MPV"},
    {"KT20", 4, "Kestra T2 皮卡"},
    {"KE10", 5, "Kestra E1 电动车"},
    {"QT01", 6, "其它品牌轿车"},
    {"QT02", 6, "其它品牌SUV"},
    {"KS31", 0, "Kestra S3 老款"},
}};
// QT01 and QT02 stand in both model lists, so stations of different makes in one database would
// insert them twice if writeModels did not track the codes already written.
constexpr std::array<ModelSpec, 10> kVelmoModels{{
    {"VA10", 1, "Velmo A1 轿车"},
    {"VA30", 1, "Velmo A3 轿车"},
    {"VR50", 2, "Velmo R5 越野车"},
    {"VR70", 2, "Velmo R7 越野车"},
    {"VB60", 3, "Velmo B6 商务车"},
    {"VC20", 4, "Velmo C2 客货车"},
    {"VE10", 5, "Velmo E1 电动车"},
    {"QT01", 6, "其它品牌轿车"},
    {"QT02", 6, "其它品牌SUV"},
    {"VA11", 0, "Velmo A1 老款"},
}};

// Every group the models use carries a name, groups 1 to 5 and the other
// models (6). With the hidden group, group 5 has models but no name, so the
// report leaves it untitled.
constexpr std::array<const char*, 6> kKestraGroupNames{"Kestra 轿车", "Kestra SUV",    "Kestra MPV",
                                                       "Kestra 皮卡", "Kestra 电动车", "其它车型"};
constexpr std::array<const char*, 6> kVelmoGroupNames{"Velmo 轿车",   "Velmo 越野车", "Velmo 商务车",
                                                      "Velmo 客货车", "Velmo 电动车", "其它车型"};
constexpr int kHiddenGroup = 5;

// Writes one row and keeps the same figures in context.profile by column name, from where
// recordRow copies them into the monthly records when profileCopy is set.
Status writeProfile(Context& context, Random& random) {
  // A mid-size workshop: twelve to sixteen productive workers, 2 to 4
  // receptionists and about ten work stations. Head counts are decimal(1)
  // tenths.
  const long long skilledMechanics = random.between(6, 7) * 10;
  const long long skilledBody = 20;
  const long long semiSkilledMechanics = random.between(2, 3) * 10;
  const long long semiSkilledBody = 10;
  const long long apprenticeMechanics = random.between(1, 2) * 10;
  const long long apprenticeBody = random.between(0, 1) * 10;
  const long long skilledAbility = 100;
  const long long semiSkilledAbility = random.between(8, 9) * 10;
  const long long apprenticeAbility = random.between(5, 6) * 10;
  const long long mechanicalStations = random.between(6, 8);
  const long long bodyStations = random.between(2, 3);

  context.productiveWorkers =
      skilledMechanics + skilledBody + semiSkilledMechanics + semiSkilledBody + apprenticeMechanics + apprenticeBody;
  // Heads in tenths weighted by ability in percent; dividing by 100 brings the sum back to tenths.
  // With 80 skilled at 100, 30 semi-skilled at 80 and 10 apprentices at 50 that is 10900 / 100 =
  // 109, or 10.9 effective out of 12.0 productive workers. Both factors are multiples of ten, so
  // the division leaves no remainder.
  context.effectiveWorkers = ((skilledMechanics + skilledBody) * skilledAbility +
                              (semiSkilledMechanics + semiSkilledBody) * semiSkilledAbility +
                              (apprenticeMechanics + apprenticeBody) * apprenticeAbility) /
                             100;
  // A braced list is evaluated from left to right, so the draws inside it happen in the order
  // written; moving an entry that draws changes the figures of a given seed.
  const std::array<std::pair<const char*, QVariant>, 16> figures{{
      {"njdslgr", fixedText(skilledMechanics, 1)},
      {"nbjslgr", fixedText(skilledBody, 1)},
      {"nslnl", skilledAbility},
      {"njdbslgr", fixedText(semiSkilledMechanics, 1)},
      {"nbjbslgr", fixedText(semiSkilledBody, 1)},
      {"nbslnl", semiSkilledAbility},
      {"njdxtgr", fixedText(apprenticeMechanics, 1)},
      {"nbjxtgr", fixedText(apprenticeBody, 1)},
      {"nxtnl", apprenticeAbility},
      {"nfscxry", random.between(3, 5)},
      {"nywjd", random.between(2, 4)},
      {"njdgw", mechanicalStations},
      {"nbjgw", bodyStations},
      {"nysjjdgw", mechanicalStations - random.between(1, 2)},
      {"nysjbjgw", bodyStations - 1},
      {"ntcw", random.between(20, 40)},
  }};
  // Names and values grow in step from here on. The station and the report type go only into the
  // row, not into context.profile.
  QStringList columns{QStringLiteral("cgsh"), QStringLiteral("lbs")};
  std::vector<QVariant> row{context.options.station, context.options.reportType};
  for (const auto& [column, value] : figures) {
    columns << QString::fromLatin1(column);
    row.push_back(value);
    context.profile.insert(QString::fromLatin1(column), value);
  }
  TableRows insert(context, QStringLiteral("dxl022"), columns);
  if (Status written = insert.add(row); !written) return written;
  return insert.finish();
}

// Takes no Random: apart from the station number, the rows are the same for every seed.
Status writeParameters(Context& context) {
  // Repair times from the work items, tax-inclusive labour at 6 %,
  // tax-inclusive parts.
  TableRows repair(context, QStringLiteral("dxl018"),
                   {QStringLiteral("cgsh"), QStringLiteral("ljsff"), QStringLiteral("lxchs"), QStringLiteral("ngfsl")});
  if (Status written = repair.add({context.options.station, 1, 1, 6}); !written) return written;
  if (Status written = repair.finish(); !written) return written;
  TableRows parts(context, QStringLiteral("dbj013"), {QStringLiteral("cgsh"), QStringLiteral("lxjhs")});
  if (Status written = parts.add({context.options.station, 1}); !written) return written;
  return parts.finish();
}

Status writeModels(Context& context) {
  // Both arrays have the same type, so this binds a reference without a copy; lists of different
  // lengths would not compile.
  const auto& models = context.options.reportType == 1 ? kVelmoModels : kKestraModels;
  TableRows insert(context, QStringLiteral("dxl002"),
                   {QStringLiteral("ccxh"), QStringLiteral("cybcx"), QStringLiteral("ccxmc")});
  for (const ModelSpec& m : models) {
    const QString group = m.group ? QString::number(m.group) : QString();
    // Added before the check for codes already written, so the station's own list holds all ten
    // models even when none of them is inserted.
    context.models.push_back({QString::fromLatin1(m.code), group});
    // The stations of one database share its model table.
    if (context.modelsWritten) {
      if (context.modelsWritten->contains(QString::fromLatin1(m.code))) continue;
      context.modelsWritten->insert(QString::fromLatin1(m.code));
    }
    // A model without a group gets a null cybcx in the table, but an empty string in
    // context.models.
    if (Status written = insert.add(
            {QString::fromLatin1(m.code), m.group ? QVariant(group) : QVariant(), QString::fromUtf8(m.name)});
        !written)
      return written;
  }
  if (Status written = insert.finish(); !written) return written;

  const auto& names = context.options.reportType == 1 ? kVelmoGroupNames : kKestraGroupNames;
  TableRows list(context, QStringLiteral("dxl024"),
                 {QStringLiteral("cgsh"), QStringLiteral("cybcx"), QStringLiteral("cybsm")});
  // The position gives the group number, index 0 being group 1, so the names must stay in group
  // order.
  for (size_t i = 0; i < names.size(); ++i) {
    const int group = static_cast<int>(i) + 1;
    if (context.options.hiddenGroup && group == kHiddenGroup) continue;
    if (Status written = list.add({context.options.station, QString::number(group), QString::fromUtf8(names[i])});
        !written)
      return written;
  }
  return list.finish();
}

}  // namespace

Status writeStation(Context& context) {
  Random random(context.options.seed, kStationStream);
  // Hourly labour rates in cents: customer work and the maker's warranty rate.
  context.labourRate = random.between(20, 24) * 500;
  // The draw gives a customer rate of 10000 to 12000 cents in steps of 500, which puts the
  // warranty rate at 8000 to 10000.
  context.warrantyLabourRate = context.labourRate - 2000;
  if (Status written = writeProfile(context, random); !written) return written;
  if (Status written = writeParameters(context); !written) return written;
  return writeModels(context);
}

}  // namespace xl::demo

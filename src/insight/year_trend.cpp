/*
 * Builds the 24-month series of one figure from stored reports and, where there is one, the
 * window's fresh generation. The table of figures decides where a number comes from: form 0 calls
 * a function on the working values, another form is read through shownNumber. Stored and generated
 * months pass through the same two readers, figureOf and formatOf.
 */
#include "insight/year_trend.h"

#include "insight/page_form_numbers.h"
#include "model/report_codes.h"

namespace xl {

namespace {

// The repair vehicles of the month: counted by a generation, or summed from
// the stored record's counts by the report type (ii_zs).
Decimal repairVehicles(const WorkingValues& v) { return Decimal(v.ii_zs); }

}  // namespace

const std::vector<TrendFigure>& trendFigures() {
  // Built once and never changed, so the pointers that trendFigure returns and YearTrend keeps
  // stay valid.
  static const std::vector<TrendFigure> figures{
      {QStringLiteral("repair_vehicles"), QStringLiteral("10 月维修台次"), 0, {}, repairVehicles},
      {QStringLiteral("productive_hours"), QStringLiteral("17 生产性C+G+I工时"), kHoursForm, QStringLiteral("zgs")},
      {QStringLiteral("labour_income"), QStringLiteral("24 工时收入Ｃ+Ｇ+Ｉ"), kLabourForm, QStringLiteral("c24")},
      {QStringLiteral("profit_1"), QStringLiteral("34 利润Ⅰ"), kCostForm, QStringLiteral("c34")},
      {QStringLiteral("profit_2"), QStringLiteral("35 利润Ⅱ"), kCostForm, QStringLiteral("c35")},
      {QStringLiteral("parts_revenue"), QStringLiteral("43 备件总收入"), kPartsForm, QStringLiteral("c43")},
      {QStringLiteral("parts_profit"), QStringLiteral("44 备件利润"), kPartsForm, QStringLiteral("c44")},
  };
  return figures;
}

const TrendFigure* trendFigure(const QString& name) {
  for (const TrendFigure& figure : trendFigures())
    if (figure.name == name) return &figure;
  return nullptr;
}

Decimal figureOf(const TrendFigure& figure, ReportWindow& window) {
  // An entry with form 0 must set workingValue, which is called here without a check.
  if (figure.form == 0) return figure.workingValue(window.values());
  return shownNumber(window.form(figure.form), figure.field);
}

DisplayFormat formatOf(const TrendFigure& figure, ReportWindow& window) {
  // A working value has no page field to ask for a format; 1234 shows as 1,234.
  if (figure.form == 0) return *DisplayFormat::parse(QStringLiteral("#,##0"));
  return window.form(figure.form).displayFormat(figure.field);
}

Result<YearTrend> yearTrend(const HostValues& host, SqlConnection& sqlca, const QString& year,
                            const TrendFigure& figure, ReportWindow* generated) {
  YearTrend trend{&figure, year, {}};
  const bool fresh = generated && generated->values().ii_fs == Int(kFillGenerated);
  const ReportMonth freshMonth =
      fresh ? ReportMonth{generated->values().is_dqn, generated->values().is_dqy} : ReportMonth{};
  // For year 2026 the list starts at 2025-01 and next() carries it to 2026-12.
  std::vector<ReportMonth> months{
      {QStringLiteral("%1").arg(year.toInt() - 1, 4, 10, QLatin1Char('0')), QStringLiteral("01")}};
  while (months.size() < 24) months.push_back(months.back().next());
  const Result<std::vector<std::unique_ptr<StoredReport>>> loaded = StoredReport::load(host, sqlca, months);
  if (!loaded) return loaded.error();
  for (size_t i = 0; i < months.size(); ++i) {
    TrendPoint point{months[i]};
    if (const std::unique_ptr<StoredReport>& report = (*loaded)[i]) {
      point.stored = true;
      point.value = figureOf(figure, report->window());
      // The last month read sets the format of the whole trend; with no report and no generation
      // it stays the default.
      trend.format = formatOf(figure, report->window());
    }
    // Comes after the stored figure so that the generated one replaces it; `stored` stays true if
    // the month also has a record.
    if (fresh && point.month == freshMonth) {
      point.value = figureOf(figure, *generated);
      point.unsaved = true;
      trend.format = formatOf(figure, *generated);
    }
    trend.points.push_back(point);
  }
  return trend;
}

}  // namespace xl

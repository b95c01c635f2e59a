/*
 * Tests a report's figures against rules that need no outside data, except for the year to date,
 * which can also be followed from the month before. Each rule looks its figures up by column name
 * and adds a flag when they contradict each other; a figure that cannot be found is passed over.
 * The rules share one object that only refers to the window and the flag list, so both must
 * outlive it. They do not know of each other's findings, so one figure can be flagged by several.
 */
#include "review/report_invariants.h"

#include "insight/stored_report.h"
#include "model/report_codes.h"
#include "review/shown_figures.h"

namespace xl {

namespace {

// Amounts that may fall below zero: other income takes corrections.
bool mayBeNegative(const QString& column) { return column == u"nqtsr" || column == u"nqtsr1"; }

// Forms are numbered from 0, the pages of a flag from 1.
void flag(std::vector<ReviewFlag>& flags, const char* code, const ShownFigure& figure, const QString& why) {
  flags.push_back({QString::fromLatin1(code), figure.column, figure.label, figure.text, why, figure.form + 1});
}

class Invariants {
public:
  Invariants(ReportWindow& window, std::vector<ReviewFlag>& flags) : window_(window), flags_(flags) {}

  // Year-to-date columns are tested here as well as month columns; texts, dates, constants and the
  // amounts that take corrections are skipped.
  void negatives() {
    for (int form = kFirstCheckedForm; form <= kLastCheckedForm; ++form) {
      if (!window_.form(form).hasDefinition()) continue;
      for (const FormColumn& column : window_.form(form).definition().columns) {
        if (column.type == SqlType::Text || column.type == SqlType::DateTime || !column.constant.isEmpty() ||
            mayBeNegative(column.name))
          continue;
        const std::optional<ShownFigure> figure = shownFigure(window_, column.name);
        if (figure && figure->value.sign() < 0)
          flag(flags_, "negative", *figure,
               QStringLiteral("%1 不能为负数，本月为 %2").arg(figure->label, figure->text));
      }
    }
  }

  // The parts of `total` add up to no more than it.
  void partsWithin(const char* total, std::initializer_list<const char*> parts, const char* code) {
    const std::optional<ShownFigure> whole = shownFigure(window_, QString::fromLatin1(total));
    if (!whole || whole->value.isNull()) return;
    Decimal sum(0);
    QStringList names;
    for (const char* part : parts) {
      const std::optional<ShownFigure> p = shownFigure(window_, QString::fromLatin1(part));
      // One unknown part makes the sum unknown, so the whole rule is dropped instead of being
      // tested on the parts that remain.
      if (!p || p->value.isNull()) return;
      sum = sum + p->value;
      names << p->label;
    }
    // Only an excess is flagged, since a total may hold more than the parts listed. Parts of 40,
    // 35 and 30 make 105 and flag a total of 100; the flag goes to the total, and the parts are
    // named in its text.
    if (sum > whole->value)
      flag(flags_, code, *whole,
           QStringLiteral("%1 之和 %2 大于 %3 %4")
               .arg(names.join(u'、'), figureText(sum, whole->scale), whole->label, whole->text));
  }

  // `previous` may be null; then only the comparison with the month itself is made.
  void yearToDate(ReportWindow* previous) {
    for (int form = kFirstCheckedForm; form <= kLastCheckedForm; ++form) {
      if (!window_.form(form).hasDefinition()) continue;
      for (const FormColumn& column : window_.form(form).definition().columns) {
        // An empty name means that the column is no year-to-date figure.
        const QString monthColumn = monthColumnOf(column.name);
        if (monthColumn.isEmpty()) continue;
        const std::optional<ShownFigure> year = shownFigure(window_, column.name);
        const std::optional<ShownFigure> month = shownFigure(window_, monthColumn);
        if (!year || !month || year->value.isNull() || month->value.isNull()) continue;
        // Holds only for a month of zero or more: a month of -10 after a year to date of -5 gives
        // -15, which is rightly below the month.
        if (month->value.sign() >= 0 && year->value < month->value) {
          flag(flags_, "ytd_below_month", *year, QStringLiteral("年累计 %1 小于本月 %2").arg(year->text, month->text));
          // Skips the chain test, so this method flags a figure at most once.
          continue;
        }
        if (!previous) continue;
        const Decimal before = shownNumber(previous->form(form), column.name);
        if (before.isNull()) continue;
        // With 500 up to the month before and 80 in this one, 580 is expected and 570 is flagged.
        // The comparison is exact, without a tolerance for rounding.
        const Decimal expected = before + month->value;
        if (!(year->value == expected))
          flag(flags_, "ytd_chain", *year,
               QStringLiteral("应为上月年累计 %1 加本月 %2，即 %3，而为 %4")
                   .arg(figureText(before, year->scale), month->text, figureText(expected, year->scale), year->text));
      }
    }
  }

  void page4Totals() {
    // The columns below are compared only for the report type that is split by model group.
    if (!(window_.values().ii_bs == Int(kReportTypePerModelGroup))) return;
    partsWithin("njd", {"njd1", "njd2", "njd3", "njd4", "njd5", "nqtjd"}, "page4_total");
    partsWithin("nbj", {"nbj1", "nbj2", "nbj3", "nbj4", "nbj5", "nqtbj"}, "page4_total");
  }

  void hoursWithoutVehicles() {
    const bool perGroup = window_.values().ii_bs == Int(kReportTypePerModelGroup);
    // The vehicles are counted from different columns in the two layouts: the two totals that
    // page4Totals() checks, or seven separate counts.
    const std::vector<const char*> vehicles =
        perGroup ? std::vector<const char*>{"njd", "nbj"}
                 : std::vector<const char*>{"nadsb", "nadby", "nadsp", "nadybwx", "nadbj", "nadpdi", "nadqtbm"};
    const std::optional<Decimal> count = sumOf(vehicles);
    // Goes on only when every count is known and they add up to zero; a missing count proves
    // nothing.
    if (!count || !count->isZero()) return;
    for (const char* hours : {"nscxgsc", "nscxgsg", "nscxgsi"}) {
      const std::optional<ShownFigure> h = shownFigure(window_, QString::fromLatin1(hours));
      if (h && h->value.sign() > 0)
        flag(flags_, "hours_without_vehicles", *h,
             QStringLiteral("%1 为 %2，但本月维修台次为 0").arg(h->label, h->text));
    }
  }

  void incomeWithoutHours() {
    const std::pair<const char*, const char*> pairs[] = {
        {"ngssrc", "nscxgsc"}, {"ngssrg", "nscxgsg"}, {"ngssri", "nscxgsi"}};
    for (const auto& [income, hours] : pairs) {
      const std::optional<ShownFigure> i = shownFigure(window_, QString::fromLatin1(income));
      const std::optional<ShownFigure> h = shownFigure(window_, QString::fromLatin1(hours));
      // The hours must be known to be zero: NULL hours do not contradict an income.
      if (i && h && i->value.sign() > 0 && !h->value.isNull() && h->value.isZero())
        flag(flags_, "income_without_hours", *i,
             QStringLiteral("%1 为 %2，但 %3 为 0").arg(i->label, i->text, h->label));
    }
  }

  void profitWithinIncome() {
    const std::pair<const char*, const char*> pairs[] = {{"c34", "gssr"}, {"c341", "gssr1"}};
    for (const auto& [profit, income] : pairs) {
      const std::optional<ShownFigure> p = shownFigure(window_, QString::fromLatin1(profit));
      const std::optional<ShownFigure> i = shownFigure(window_, QString::fromLatin1(income));
      // A profit equal to the income is allowed. The income is written with the profit's scale, so
      // that both amounts in the message have the same precision.
      if (p && i && !p->value.isNull() && !i->value.isNull() && p->value > i->value)
        flag(flags_, "profit_over_income", *p,
             QStringLiteral("%1 %2 大于工时收入 %3").arg(p->label, p->text, figureText(i->value, p->scale)));
    }
  }

private:
  // Gives no value instead of a partial sum as soon as one column is missing or NULL, so that a
  // caller cannot take an incomplete sum for a real zero.
  std::optional<Decimal> sumOf(const std::vector<const char*>& columns) {
    Decimal sum(0);
    for (const char* column : columns) {
      const std::optional<ShownFigure> f = shownFigure(window_, QString::fromLatin1(column));
      if (!f || f->value.isNull()) return std::nullopt;
      sum = sum + f->value;
    }
    return sum;
  }

  ReportWindow& window_;
  std::vector<ReviewFlag>& flags_;
};

}  // namespace

// No rule depends on another; the order of the calls only sets the order of the flags.
void checkInvariants(ReportWindow& window, ReportWindow* previousSameYear, std::vector<ReviewFlag>& flags) {
  Invariants check(window, flags);
  check.negatives();
  check.partsWithin("nscxgsc", {"nscxcby", "nscxcyb", "nscxcbj"}, "part_exceeds_total");
  check.partsWithin("nscxgsi", {"nqtbmcl", "npdi"}, "part_exceeds_total");
  check.partsWithin("nbjwxsr", {"nbjcgby", "nspbj", "nybwx", "nbjyq"}, "part_exceeds_total");
  check.yearToDate(previousSameYear);
  check.page4Totals();
  check.hoursWithoutVehicles();
  check.incomeWithoutHours();
  check.profitWithinIncome();
}

}  // namespace xl

#include "insight/figure_origin.h"

#include "insight/page_form_numbers.h"
#include "model/report_codes.h"
#include "window/page_figures.h"

#include <QRegularExpression>

namespace xl {

namespace {

// The year-to-date figures that a generation computes: the month's figure
// plus the year-to-date value of the previous month's record, or the
// month's figure alone in January or without that record.
struct YearToDate {
  int form;
  const char* field;
  const char* month;  // the month's figure on the same page
};
constexpr YearToDate kYearToDate[] = {
    {kHoursForm, "nscxgsc1", "nscxgsc"}, {kHoursForm, "nscxgsg1", "nscxgsg"}, {kHoursForm, "nscxgsi1", "nscxgsi"},
    {kLabourForm, "ngssrc1", "ngssrc"},  {kLabourForm, "ngssrg1", "ngssrg"},  {kLabourForm, "ngssri1", "ngssri"},
    {kPartsForm, "nbjxssr1", "nbjxssr"}, {kPartsForm, "nbjwxsr1", "nbjwxsr"}, {kPartsForm, "nbjxscb1", "nbjxscb"},
    {kPartsForm, "nbjwxcb1", "nbjwxcb"},
};

const YearToDate* yearToDateAt(int form, const QString& field) {
  for (const YearToDate& entry : kYearToDate)
    if (entry.form == form && field == QLatin1String(entry.field)) return &entry;
  return nullptr;
}

}  // namespace

FigureOrigin figureOrigin(ReportWindow& window, int form, const QString& field) {
  const PageForm& page = window.form(form);
  const PageFormDefinition& definition = page.definition();
  if (const ComputedField* computed = definition.computedField(field)) {
    // The formula in the page's words, each operand named by its label and
    // shown with its value; the columns' names go to the detail.
    static const QRegularExpression name(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    const QString expression = computed->expression.simplified();
    QString worded;
    QStringList operands;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator names = name.globalMatch(expression); names.hasNext();) {
      const QRegularExpressionMatch match = names.next();
      const QString caption = fieldCaption(page, match.captured());
      worded += expression.mid(at, match.capturedStart() - at) + caption;
      at = match.capturedEnd();
      const QString line = QStringLiteral("%1 = %2").arg(caption, page.displayText(1, match.captured()));
      if (!operands.contains(line)) operands << line;
    }
    worded += expression.mid(at);
    return {QStringLiteral("公式：%1 = %2\n%3").arg(fieldCaption(page, field), worded, operands.join(u'\n')),
            QStringLiteral("%1 = %2").arg(field, expression)};
  }
  const FormColumn* column = definition.column(field);
  if (column && !column->constant.isEmpty()) return {QStringLiteral("比率：由月报的数字计算，不存储")};
  if (!(window.values().ii_fs == Int(kFillGenerated)))
    return {QStringLiteral("存储的月报：%1 年 %2 月的记录").arg(window.values().is_dqn, window.values().is_dqy)};
  if (page.rowCount() < 1) return {QStringLiteral("本月没有月报记录：此页为空")};
  // A generation writes the figures it computes into the forms; what it
  // leaves as loaded is kept by hand in the month's record or the profile.
  if (!page.isColumnModified(1, field)) return {QStringLiteral("录入数据")};
  if (const YearToDate* entry = yearToDateAt(form, field)) {
    const QString month = QString::fromLatin1(entry->month);
    const QString year = fieldCaption(page, field);
    const QString monthCaption = fieldCaption(page, month);
    return {QStringLiteral("由月报生成计算：年累计 %1 = %2 + 上月月报的 %1（1 月或没有上月月报时只计本月）\n"
                           "%2 = %3\n%1 = %4")
                .arg(year, monthCaption, page.displayText(1, month), page.displayText(1, field)),
            QStringLiteral("%1 = %2 + 上月月报的 %1").arg(field, month)};
  }
  return {QStringLiteral("由月报生成计算：本月的业务数据、站点资料或上月的年累计")};
}

std::vector<GeneratedFigure> figuresOfWindow(ReportWindow& window, const RowKinds& kinds) {
  std::vector<GeneratedFigure> figures = generatedFigures(window.context(), kinds);
  for (GeneratedFigure& figure : figures) figure.format = window.form(figure.form).displayFormat(figure.field);
  return figures;
}

Result<std::optional<GeneratedFigure>> generatedFigureAt(ReportWindow& window, int form, const QString& field) {
  if (!(window.values().ii_fs == Int(kFillGenerated))) return std::optional<GeneratedFigure>();
  const Result<DatabaseCatalogue> catalogue = DatabaseCatalogue::read(window.sqlca());
  if (!catalogue) return Failure{QStringLiteral("读取明细时数据库出错：%1").arg(catalogue.message())};
  const std::vector<GeneratedFigure> figures = figuresOfWindow(window, RowKinds(*catalogue));
  if (const GeneratedFigure* figure = findFigure(figures, form, field)) return std::optional<GeneratedFigure>(*figure);
  return std::optional<GeneratedFigure>();
}

}  // namespace xl

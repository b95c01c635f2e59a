/*
 * Looks up a report field by column name on the checked forms and writes its number as display
 * text. shownFigure() takes the first form that knows the column, uses monthColumnOf() to tell a
 * year to date from other figures, and passes value and scale to figureText().
 */
#include "review/shown_figures.h"

#include "insight/month_comparison.h"

#include <array>

namespace xl {

namespace {

// The year-to-date columns of pages 5 to 8 and their month figures; the
// pair of make-up costs breaks the naming pattern.
constexpr std::array<std::pair<const char*, const char*>, 27> kYearToDate{{
    {"nscxgsc1", "nscxgsc"},   {"nscxgsg1", "nscxgsg"}, {"nscxgsi1", "nscxgsi"}, {"nfscxwgs1", "nfscxwgs"},
    {"nqqxs1", "nqqxs"},       {"ngssrc1", "ngssrc"},   {"ngssrg1", "ngssrg"},   {"ngssri1", "ngssri"},
    {"nscxrygz1", "nscxrygz"}, {"nnncb1", "nnbcb"},     {"ngjsbyh1", "ngjsbyh"}, {"nfscxgz1", "nfscxgz"},
    {"nshkz1", "nshkz"},       {"nkgcb1", "nkgcb"},     {"nyjdh1", "nyjdh"},     {"nlcf1", "nlcf"},
    {"ngzs1", "ngzs"},         {"nbyzj1", "nbyzj"},     {"nzj1", "nzj"},         {"nglf1", "nglf"},
    {"nggf1", "nggf"},         {"nbjxssr1", "nbjxssr"}, {"nbjwxsr1", "nbjwxsr"}, {"nbjxscb1", "nbjxscb"},
    {"nbjwxcb1", "nbjwxcb"},   {"nqtsr1", "nqtsr"},     {"c341", "c34"},
}};

// A computed field has no column definition to take a scale from, so it gets 2 digits.
int scaleOf(const PageFormDefinition& definition, const QString& field) {
  if (const FormColumn* column = definition.column(field)) return column->scale;
  return 2;
}

}  // namespace

QString monthColumnOf(const QString& column) {
  for (const auto& [yearToDate, month] : kYearToDate)
    if (column == QLatin1String(yearToDate)) return QString::fromLatin1(month);
  return {};
}

std::optional<ShownFigure> shownFigure(ReportWindow& window, const QString& column) {
  for (int form = kFirstCheckedForm; form <= kLastCheckedForm; ++form) {
    const PageForm& f = window.form(form);
    if (!f.hasDefinition()) continue;
    const PageFormDefinition& definition = f.definition();
    if (!definition.column(column) && !definition.computedField(column)) continue;
    QString label = figureCaption(definition, column);
    if (!monthColumnOf(column).isEmpty()) label += QStringLiteral("（年累计）");
    const int scale = scaleOf(definition, column);
    const Decimal value = shownNumber(f, column);
    return ShownFigure{form, column, label, value, figureText(value, scale), scale};
  }
  return std::nullopt;
}

QString figureText(const Decimal& value, int scale) {
  if (value.isNull()) return QStringLiteral("（空）");
  QString text = value.rounded(scale).toFixed(scale);
  // The sign is set aside so that it is not counted as a digit: -123456 would otherwise become "-
  // 123 456".
  const bool negative = text.startsWith(u'-');
  if (negative) text.remove(0, 1);
  const qsizetype point = text.indexOf(u'.');
  // Goes leftward from the point, so an inserted space does not shift the positions still to come:
  // 1234567.8 has its point at 7, gets spaces at 4 and 1 and reads "1 234 567.8". Stopping at 0
  // keeps 123 free of a leading space.
  for (qsizetype i = (point < 0 ? text.size() : point) - 3; i > 0; i -= 3) text.insert(i, u' ');
  return negative ? u'-' + text : text;
}

}  // namespace xl

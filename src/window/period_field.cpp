/*
 * Takes digits only and reports changes made by the user through userEdited, whether typed or
 * stepped, while text set by the program stays silent.
 */
#include "window/period_field.h"

#include "platform/decimal.h"

#include <QLineEdit>
#include <algorithm>

namespace xl {

PeriodField::PeriodField(const QString& editMask, std::optional<SpinRange> spinRange, QWidget* parent)
    : QAbstractSpinBox(parent), digits_(static_cast<int>(editMask.count(u'#'))), spinRange_(spinRange) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // textEdited fires for typing but not for setText, which is why stepBy emits the signal itself.
  connect(lineEdit(), &QLineEdit::textEdited, this, &PeriodField::userEdited);
}

void PeriodField::setProgramText(const QString& text) {
  if (lineEdit()->text() != text) lineEdit()->setText(text);
}

QValidator::State PeriodField::validate(QString& input, int&) const {
  if (input.size() > digits_) return QValidator::Invalid;
  for (QChar c : input)
    if (c < u'0' || c > u'9') return QValidator::Invalid;
  // An empty field is acceptable too, so it can be cleared while typing.
  return QValidator::Acceptable;
}

PeriodField::SpinRange PeriodField::stepRange() const {
  if (spinRange_) return *spinRange_;
  // Two '#' positions give 100 - 1, so the range is 0 to 99.
  int largest = 1;
  for (int i = 0; i < digits_; ++i) largest *= 10;
  return {0, largest - 1};
}

void PeriodField::stepBy(int steps) {
  const auto [lowest, highest] = stepRange();
  const long long value = integerOfText(lineEdit()->text()) + steps;
  // Typing may leave the spin range: with 1 to 12, stepping down from 45 gives 44, clamped to 12.
  // Leading zeros are dropped, so "05" steps up to "6".
  const QString text = QString::number(std::clamp<long long>(value, lowest, highest));
  if (text == lineEdit()->text()) return;
  lineEdit()->setText(text);
  emit userEdited(text);
}

QAbstractSpinBox::StepEnabled PeriodField::stepEnabled() const {
  const auto [lowest, highest] = stepRange();
  const long long value = integerOfText(lineEdit()->text());
  StepEnabled enabled = StepNone;
  if (value < highest) enabled |= StepUpEnabled;
  if (value > lowest) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace xl

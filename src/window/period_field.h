#pragma once

#include <QAbstractSpinBox>
#include <optional>
#include <utility>

namespace xl {

// A masked edit field of the report period with spin buttons: it takes up
// to as many digits as its edit mask has '#' positions ("####", "##"). The spin
// buttons step the number within the spin range, or within what the mask
// holds when there is none; typing is bounded by the mask alone.
class PeriodField : public QAbstractSpinBox {
  Q_OBJECT
public:
  using SpinRange = std::pair<int, int>;

  PeriodField(const QString& editMask, std::optional<SpinRange> spinRange, QWidget* parent = nullptr);

  // The program sets the text: not a change of the user's.
  void setProgramText(const QString& text);

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

signals:
  // The user changed the text, by typing or with the spin buttons.
  void userEdited(const QString& text);

protected:
  StepEnabled stepEnabled() const override;

private:
  SpinRange stepRange() const;

  int digits_;
  std::optional<SpinRange> spinRange_;
};

}  // namespace xl

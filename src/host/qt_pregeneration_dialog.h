#pragma once

#include <QDialog>

class QPushButton;

namespace xl {

// The host's pre-generation dialog w_xl314_001: reminds the user that the
// current month's report is computed from the station's operational data
// and needs the month's record with its hand-kept figures, and asks how to
// go on.
class QtPregenerationDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kGenerate = 0;
  static constexpr int kShowStored = 1;
  static constexpr int kCloseReportWindow = 2;

  explicit QtPregenerationDialog(QWidget* parent = nullptr);

  // Shows the dialog modally and returns the answer; closing the dialog
  // without choosing answers kShowStored.
  int ask();
  int answer() const { return answer_; }

  QPushButton* generateButton() const { return generate_; }
  QPushButton* showStoredButton() const { return showStored_; }
  QPushButton* closeWindowButton() const { return closeWindow_; }

private:
  QPushButton* addAnswer(const QString& text, int answer);

  int answer_ = kShowStored;
  QPushButton* generate_;
  QPushButton* showStored_;
  QPushButton* closeWindow_;
};

}  // namespace xl

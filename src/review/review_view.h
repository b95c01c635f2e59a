#pragma once

#include "platform/deferred_call.h"
#include "review/review_flag.h"

#include <QDate>
#include <QHash>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace xl {

class QtMainWindow;
class ReportWindowView;

// The side panel 审核: the flags of the report the window shows, each with
// its page label, value, reason and note. Selecting one shows its page and
// marks its field; a flagged field's context menu says why while the panel
// is shown. A flag is acknowledged with a short note kept with the month. It
// follows the forms' changes.
class ReviewView : public QWidget {
  Q_OBJECT
public:
  explicit ReviewView(ReportWindowView& view, QWidget* parent = nullptr);

  QTableWidget* table() const { return table_; }
  QLabel* caption() const { return caption_; }
  QLineEdit* noteEdit() const { return note_; }
  QPushButton* acknowledgeButton() const { return acknowledge_; }
  const ReviewResult& result() const { return result_; }

  // Reads the review again.
  void refresh();
  // Shows the page and marks the field of the flag in row `row`.
  void showFlag(int row);
  // Keeps the note typed for the selected flag.
  void acknowledgeSelected();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void markField(const ReviewFlag* flag);
  // Gives each flagged field an entry "待核对：<why>" for its context menu,
  // which selects the flag; none for `flags` empty.
  void giveFieldEntries(const std::vector<ReviewFlag>& flags);

  ReportWindowView& view_;
  QLabel* caption_;
  QTableWidget* table_;
  QLineEdit* note_;
  QPushButton* acknowledge_;
  ReviewResult result_;
  QHash<QString, QString> notes_;
  QWidget* marked_ = nullptr;
  std::vector<QAction*> fieldEntries_;                          // owned by the panel, on the flagged fields
  QString markedLook_;                                          // the marked field's own style sheet
  DeferredCall scheduledRefresh_{this, [this] { refresh(); }};  // once after a burst of changes
};

// The toolbar toggle 审核 with the panel at the frame's right.
void attachReview(QtMainWindow& frame, ReportWindowView& view);

}  // namespace xl

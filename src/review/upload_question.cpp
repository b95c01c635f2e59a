/*
 * Counts the flags of a fresh review that have no note, and puts a question before the upload when
 * there are some or the count fails.
 */
#include "review/upload_question.h"

#include "review/report_review.h"
#include "review/review_notes.h"

namespace xl {

Result<int> openFlagCount(ReportWindow& window, const QDate& today) {
  const Result<ReviewResult> result = reviewReport(window, today);
  if (!result) return result.error();
  const WorkingValues& v = window.values();
  const Result<QHash<QString, QString>> notes =
      readReviewNotes(window.sqlca(), window.host().gs_yhssgsh, v.is_dqn, v.is_dqy);
  if (!notes) return notes.error();
  int open = 0;
  for (const ReviewFlag& flag : result->flags)
    if (!notes->contains(flag.key())) ++open;
  return open;
}

bool confirmUploadOfFlaggedReport(ReportWindow& window, const QDate& today) {
  const Result<int> open = openFlagCount(window, today);
  // A failure is not taken for zero: it goes on to the question, so a review that cannot run
  // neither passes silently nor blocks the upload.
  if (open && *open == 0) return true;
  const QString question = open ? QStringLiteral("月报有 %1 项待核对的数字，仍要上载吗？").arg(*open)
                                : QStringLiteral("月报未能审核：%1\n仍要上载吗？").arg(open.message());
  return window.services().messageBox(window.host().gs_tsxx, question, Host::Buttons::YesNo, 2) == 1;
}

std::function<void(ReportWindow&)> askingAboutOpenFlags(std::function<void(ReportWindow&)> upload) {
  return [upload = std::move(upload)](ReportWindow& window) {
    // The date is taken at each call, not when the upload is wrapped.
    if (confirmUploadOfFlaggedReport(window, QDate::currentDate())) upload(window);
  };
}

}  // namespace xl

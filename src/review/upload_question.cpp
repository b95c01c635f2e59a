#include "review/upload_question.h"

#include "review/report_review.h"
#include "review/review_notes.h"

namespace xl {

std::optional<int> openFlagCount(ReportWindow& window, const QDate& today, QString* error) {
  ReviewResult result;
  if (!reviewReport(window, today, &result, error)) return std::nullopt;
  const WorkingValues& v = window.values();
  const std::optional<QHash<QString, QString>> notes =
      readReviewNotes(window.sqlca(), window.host().gs_yhssgsh, v.is_dqn, v.is_dqy, error);
  if (!notes) return std::nullopt;
  int open = 0;
  for (const ReviewFlag& flag : result.flags)
    if (!notes->contains(flag.key())) ++open;
  return open;
}

bool confirmUploadOfFlaggedReport(ReportWindow& window, const QDate& today) {
  QString error;
  const std::optional<int> open = openFlagCount(window, today, &error);
  if (open && *open == 0) return true;
  const QString question = open ? QStringLiteral("月报有 %1 项待核对的数字，仍要上载吗？").arg(*open)
                                : QStringLiteral("月报未能审核：%1\n仍要上载吗？").arg(error);
  return window.services().messageBox(window.host().gs_tsxx, question, Host::Buttons::YesNo, 2) == 1;
}

std::function<void(ReportWindow&)> askingAboutOpenFlags(std::function<void(ReportWindow&)> upload) {
  return [upload = std::move(upload)](ReportWindow& window) {
    if (confirmUploadOfFlaggedReport(window, QDate::currentDate())) upload(window);
  };
}

}  // namespace xl

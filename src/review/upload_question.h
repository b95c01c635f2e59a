#pragma once

#include "platform/result.h"
#include "window/report_window.h"

#include <QDate>
#include <functional>

namespace xl {

// Before the upload of cb_2: the flags of the report shown that no note
// acknowledges. With any, asks "月报有 N 项待核对的数字，仍要上载吗？" (是 / 否,
// 否 preselected) and returns the answer; without, returns true. A review
// that fails asks the same with the failure in place of the count.
bool confirmUploadOfFlaggedReport(ReportWindow& window, const QDate& today);

// `upload` behind that question, asked with today's date: the upload road
// of a window whose user answers.
std::function<void(ReportWindow&)> askingAboutOpenFlags(std::function<void(ReportWindow&)> upload);

// The number of flags of the report shown that no note acknowledges. A
// database error is a failure.
Result<int> openFlagCount(ReportWindow& window, const QDate& today);

}  // namespace xl

#include "window/report_window.h"

#include "model/report_codes.h"
#include "window/page_form_definitions.h"
#include "window/report_read.h"
#include "window/station_parameters.h"

namespace xl {

namespace {

const QString kReportName = QStringLiteral("售后服务月报");
const QString kWrongYear = QStringLiteral("年份信息不正确!");
const QString kWrongMonth = QStringLiteral("月份信息不正确!");
const QString kIncomplete = QStringLiteral("读取数据库出错，月报数据不完整：%1");
const QString kNotSaved = QStringLiteral("月报数据不完整，不能保存：%1");
const QString kNotUploaded = QStringLiteral("月报数据不完整，不能上载：%1");

// The form objects of dw_1 ... dw_8 at creation:
//   dw_1 → d_xl314_002  staffing (station profile dxl022, page 2)
//   dw_2 → d_xl314_003  work stations (station profile, page 3)
//   dw_3 → d_xl314_0046 repair counts by order type, switched to
//          d_xl314_004 repair counts per model group by the report type
//   dw_4 → d_xl314_005  actual repair time (monthly record dxl023, page 5)
//   dw_5 → d_xl314_006  labour income (page 6)
//   dw_6 → d_xl314_007  revenue and cost (page 7)
//   dw_7 → d_xl314_008  parts retail (page 8)
//   dw_8 → d_xl314_009  the upload's record buffer, never shown
using DefinitionFunction = const PageFormDefinition& (*)();
constexpr DefinitionFunction kFormObjects[ReportWindow::kPages] = {d_xl314_002, d_xl314_003, d_xl314_0046, d_xl314_005,
                                                                   d_xl314_006, d_xl314_007, d_xl314_008,  d_xl314_009};

// The forms bound to sqlca when the window opens, in this order; dw_3 is
// bound each time its form object is chosen.
constexpr int kBoundAtOpen[] = {1, 2, 4, 5, 6, 7, 8};
// The forms that are read-only in every state, in the order they are set.
constexpr int kAlwaysReadOnly[] = {3, 5, 6, 7};

}  // namespace

ReportWindow::ReportWindow(const HostValues& host, SqlConnection& sqlca, Host& services, QObject* parent)
    : QObject(parent), host_(host), sqlca_(sqlca), services_(services), values_(WorkingValues::starting()) {
  setObjectName(QStringLiteral("w_xl314"));
  pagesEnabled_.fill(false);
  pagesEnabled_[0] = true;
  for (int number = 1; number <= kPages; ++number) {
    auto* form = new PageForm(this);
    form->setObjectName(QStringLiteral("dw_%1").arg(number));
    form->setDefinition(kFormObjects[number - 1]());
    forms_[static_cast<size_t>(number - 1)] = form;
    connect(form, &PageForm::itemChanged, this, [this, number](int row, const QString& column, const QString& text) {
      if (commands_.itemChanged) commands_.itemChanged(*this, number, row, column, text);
    });
  }
}

void ReportWindow::setPageEnabled(int page, bool enabled) {
  bool& state = pagesEnabled_.at(static_cast<size_t>(page - 1));
  if (state == enabled) return;
  state = enabled;
  emit pagesChanged();
}

bool ReportWindow::selectPage(int page) {
  if (page < 1 || page > kPages || !pageEnabled(page)) return false;
  if (selectedPage_ != page) {
    selectedPage_ = page;
    emit pagesChanged();
  }
  return true;
}

void ReportWindow::setSle1Text(const QString& text) {
  sle1_ = text;
  sle1Modified_ = false;
  emit periodTextsChanged();
}

void ReportWindow::setSle2Text(const QString& text) {
  sle2_ = text;
  sle2Modified_ = false;
  emit periodTextsChanged();
}

void ReportWindow::userEditedSle1(const QString& text) {
  sle1_ = text;
  sle1Modified_ = true;
  emit periodTextsChanged();
}

void ReportWindow::userEditedSle2(const QString& text) {
  sle2_ = text;
  sle2Modified_ = true;
  emit periodTextsChanged();
}

void ReportWindow::finishSle1Edit() {
  if (!std::exchange(sle1Modified_, false)) return;
  sle_1_modified();
}

void ReportWindow::finishSle2Edit() {
  if (!std::exchange(sle2Modified_, false)) return;
  sle_2_modified();
}

template <typename ReadStation>
void ReportWindow::open(ReadStation readStation) {
  services_.setMainTitle(host_.gs_title + host_.gs_dq + kReportName);
  setSle1Text(host_.gs_dqn);
  setSle2Text(host_.gs_dqy);
  for (int number : kBoundAtOpen) form(number).setConnection(&sqlca_);
  readStation();
  if (!openOutcome_) services_.messageBox(host_.gs_tsxx, incompleteNotice(openOutcome_.message()));
  for (int number : kAlwaysReadOnly) form(number).setReadOnly(true);
  values_.ii_fs = kFillNotLoaded;
  open_ = true;
}

void ReportWindow::open() {
  open([this] {
    ReportContext station = context();
    ReportRead read(sqlca_);
    readStationParameters(station);
    openOutcome_ = read.outcome();
  });
}

void ReportWindow::openAs(const ReportWindow& opened) {
  Q_ASSERT(opened.open_ && opened.values_.ii_fs == kFillNotLoaded && &opened.sqlca_ == &sqlca_ &&
           &opened.host_ == &host_);
  open([&] {
    values_ = opened.values_;
    openOutcome_ = opened.openOutcome_;
  });
}

bool ReportWindow::close() {
  if (!open_) return true;
  if (commands_.closeQuery && !commands_.closeQuery(*this)) return false;
  open_ = false;
  services_.setMainTitle(host_.gs_title);
  emit closed();
  services_.closeReportWindow();
  return true;
}

bool ReportWindow::hasUnsavedChanges() const {
  for (int number = 1; number < kPages; ++number)
    if (forms_[static_cast<size_t>(number - 1)]->isModified()) return true;
  return false;
}

void ReportWindow::ue_help() { services_.f_open_help(kHelpTopic); }

// Saving does nothing while no report is loaded, and refuses figures read
// with a failure: they would store a wrong report as a right one.
void ReportWindow::ue_update() {
  if (values_.ii_fs == kFillNotLoaded) return;
  if (const Status complete = figuresComplete(); !complete) {
    services_.messageBox(host_.gs_tsxx, kNotSaved.arg(complete.message()));
    return;
  }
  if (commands_.save) commands_.save(*this);
}

void ReportWindow::setReportOutcome(Status outcome) {
  reportOutcome_ = std::move(outcome);
  if (!reportOutcome_) services_.messageBox(host_.gs_tsxx, incompleteNotice(reportOutcome_.message()));
}

QString ReportWindow::incompleteNotice(const QString& failure) { return kIncomplete.arg(failure); }

// The host's cancel command has no behaviour of the window's own.
void ReportWindow::ue_cancel() {}

// The year is wrong when it is not a positive number or lies after the
// current year; the years compare as texts, character by character, so "203"
// lies after "2003" and "20" before it.
void ReportWindow::sle_1_modified() {
  if (integerOfText(sle1_) > 0 && sle1_ <= host_.gs_dqn) return;
  services_.messageBox(host_.gs_tsxx, kWrongYear);
  emit focusRequested(1);
  setSle1Text(host_.gs_dqn);
}

// The month is wrong when it is not a positive number or, in the current
// year as the year field reads now, lies after the current month. Typing is
// bounded only by the two digits: "13" in another year passes.
void ReportWindow::sle_2_modified() {
  const long long month = integerOfText(sle2_);
  if (month > 0 && !(sle1_ == host_.gs_dqn && month > integerOfText(host_.gs_dqy))) return;
  services_.messageBox(host_.gs_tsxx, kWrongMonth);
  emit focusRequested(2);
  setSle2Text(host_.gs_dqy);
}

void ReportWindow::cb_1_clicked() {
  if (commands_.generate) commands_.generate(*this);
  emit reportShown();
}

// A window whose figures are incomplete uploads nothing: its report type
// or period may be the failed read's.
void ReportWindow::cb_2_clicked() {
  if (const Status complete = figuresComplete(); !complete) {
    services_.messageBox(host_.gs_tsxx, kNotUploaded.arg(complete.message()));
    return;
  }
  if (commands_.upload) commands_.upload(*this);
}

QString ReportWindow::pageCaption(int page) {
  static const QString captions[kPages] = {QStringLiteral("参数设置"),     QStringLiteral("人员情况"),
                                           QStringLiteral("工位信息"),     QStringLiteral("维修台次"),
                                           QStringLiteral("实际维修时间"), QStringLiteral("工时收入"),
                                           QStringLiteral("收益／成本"),   QStringLiteral("备件零售额")};
  return captions[page - 1];
}

}  // namespace xl

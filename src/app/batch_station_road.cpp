#include "app/batch_station_road.h"

#include "batch/group_overview.h"
#include "review/report_review.h"
#include "upload/upload_writer.h"
#include "window/report_state.h"
#include "window/report_window.h"

#include <QDate>
#include <QTextStream>

namespace xl {

namespace {

// The value of `column` in the first page form that shows it; NULL when
// none does or that form holds no row.
Decimal shownValue(ReportWindow& window, const QString& column) {
  for (int number = 1; number <= ReportWindow::kPages; ++number) {
    const PageForm& form = window.form(number);
    if (form.definition().column(column) && form.rowCount() > 0) return form.itemDecimal(1, column);
  }
  return Decimal();
}

Decimal sumOf(ReportWindow& window, std::initializer_list<const char*> columns) {
  Decimal sum(0);
  for (const char* column : columns) sum = sum + shownValue(window, QString::fromLatin1(column));
  return sum;
}

// The last message the window showed: the one that ended the road.
QString lastMessage(const QString& messages) {
  const QStringList lines = messages.split(u'\n', Qt::SkipEmptyParts);
  return lines.isEmpty() ? QString() : lines.back().trimmed();
}

}  // namespace

std::vector<HeadlineFigure> headlineFigures(ReportWindow& window) {
  const QStringList& keys = headlineFigureKeys();
  return {
      // A report by order type counts its vehicles by kind of work.
      {keys[0], (window.values().ii_bs == Int(1) ? sumOf(window, {"nadsb", "nadby", "nadsp", "nadybwx", "nadbj"})
                                                 : sumOf(window, {"njd", "nbj"}))
                    .toString()},
      {keys[1], sumOf(window, {"nscxgsc", "nscxgsg", "nscxgsi"}).toString()},
      {keys[2], sumOf(window, {"ngssrc", "ngssrg", "ngssri"}).toString()},
      {keys[3], sumOf(window, {"nbjxssr", "nbjwxsr"}).toString()},
  };
}

StationOutcome runStationRoad(const BatchRoad& road, const BatchStation& station, SqlConnection& db,
                              WriteTurns& turns) {
  const HostValues host = hostValuesOfStation(road.host, station.code);
  StationOutcome outcome;
  QTextStream messages(&outcome.messages);
  auto ended = [&](StationState state) {
    messages.flush();
    outcome.state = state;
    outcome.reason = lastMessage(outcome.messages);
    return outcome;
  };

  // A save after a generation that cannot run would store the shown month as
  // if it had been generated.
  const bool currentMonth = road.year == host.gs_dqn && road.month.rightJustified(2, u'0') == host.gs_dqy;
  if (road.generate && road.save && !currentMonth) {
    messages << QStringLiteral("只能生成当前月份的月报，未保存") << Qt::endl;
    return ended(StationState::Refused);
  }

  bool written = false;
  UploadWriter writer = [&written, write = uploadWriter(host.gs_tsxx)](Host& services, const QString& directory,
                                                                       const PageForm& record, int reportType) {
    Result<QString> file = write(services, directory, record, reportType);
    written = file.has_value();
    return file;
  };
  const ReportRequest request{road.year, road.month, road.generate, road.entries.value(station.code), false};
  HeadlessReport report(host, db, request, messages, std::move(writer));
  ReportWindow& window = report.window();
  const auto failedOrRefused = [&] {
    return ended(window.figuresComplete() ? StationState::Refused : StationState::Failed);
  };
  if (report.notices() > 0) return failedOrRefused();
  outcome.figures = headlineFigures(window);
  // The figures left to check before the report is sent, as the window's
  // 审核 lists them; a review that cannot read what it needs fails the
  // station like any failed read.
  const Result<ReviewResult> review = reviewReport(window, QDate::currentDate());
  if (!review) {
    messages << review.message() << Qt::endl;
    return ended(StationState::Failed);
  }
  outcome.figures.push_back({QStringLiteral("review_flags"), QString::number(review->flags.size())});
  const bool generated = reportContents(window) != ReportContents::Stored;
  StationState state = generated ? StationState::Generated : StationState::Stored;

  if (road.save) {
    const int before = report.notices();
    {
      const auto turn = turns.take();
      window.ue_update();
    }
    if (report.notices() > before || window.hasUnsavedChanges()) return ended(StationState::Failed);
    outcome.saved = true;
    if (generated) state = StationState::GeneratedSaved;
  }
  if (road.upload) {
    window.cb_2_clicked();
    if (!written) return ended(StationState::Failed);
    outcome.uploaded = true;
    state = StationState::Uploaded;
  }
  messages.flush();
  outcome.state = state;
  return outcome;
}

}  // namespace xl

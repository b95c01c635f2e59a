#pragma once

#include "window/page_figures.h"
#include "window/report_window.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace xl {

// A figure to check before the report is sent, in the texts the review
// gives: the page's label of the figure, its value as shown and why it is
// doubtful.
struct ExportFlag {
  QString label;
  QString value;
  QString why;
};

// What the report window shows, gathered once for every kind of export: the
// header (station, period, report type, date of printing) and the pages.
struct ReportDocument {
  QString station;
  QString year;        // four digits
  QString month;       // two digits
  QString reportType;  // as page 2 shows it ("Kestra", "Velmo")
  QDate printed;
  std::vector<ExportPage> pages;
  // Written after the pages under flagsCaption(); none, no such part.
  std::vector<ExportFlag> flags;

  QString title() const;          // "售后服务月报"
  QString period() const;         // "2026年12月"
  QString name() const;           // "售后服务月报 01 2026-12", the document's title
  QString subject() const;        // what the document is, for its properties
  static QString flagsCaption();  // "待核对"
};

// Whether the window shows a report: a stored one or a fresh generation.
bool reportLoaded(const ReportWindow& window);

// The report as the window shows it now. The page forms are read, never
// queried again. Fields that the form keeps without a label of their own
// (the working figures beside page 7's statement) are not part of the
// report. Precondition: reportLoaded(window).
ReportDocument reportDocument(ReportWindow& window, const QDate& printed);

}  // namespace xl

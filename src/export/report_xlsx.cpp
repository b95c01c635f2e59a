/*
 * Writes a report as an Excel workbook through libxlsxwriter: a sheet for each page, then one for
 * the figures to check if there are some. writeReportXlsx sets the order: open the workbook, set
 * its properties, add the sheets, close it, all on a temporary path from the atomic writer.
 * WorkbookWriter keeps the current sheet and the first error on it, so beginSheet must run before
 * cells are written, and finishSheet reports what failed. Fields that hold a number are stored as
 * numbers with a format, the others as text.
 */
#include "export/report_xlsx.h"

#include "export/export_file.h"
#include "platform/atomic_file.h"

#include <xlsxwriter.h>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <map>

namespace xl {

namespace {

constexpr lxw_row_t kTitleRow = 0;
constexpr lxw_row_t kHeaderRow = 1;
constexpr lxw_row_t kHeadingRow = 2;
constexpr lxw_row_t kFirstFigureRow = 3;
constexpr lxw_col_t kLabelColumn = 0;
constexpr lxw_col_t kHeadingColumn = 1;
// The month and year columns must stay next to each other, since addPage sets their width as one
// range.
constexpr lxw_col_t kMonthColumn = 2;
constexpr lxw_col_t kYearColumn = 3;
constexpr double kWidestFlagText = 90;

// Width in spreadsheet character units: a CJK character takes two.
double textWidth(const QString& text) {
  double width = 0;
  // From U+2E80 on a character counts double, so "本月1" is 2 + 2 + 1 = 5 wide.
  for (const QChar c : text) width += c.unicode() >= 0x2E80 ? 2 : 1;
  return width;
}

class WorkbookWriter {
public:
  // The workbook owns the formats and frees them on closing, so the writer must not be used after
  // workbook_close.
  explicit WorkbookWriter(lxw_workbook* workbook) : workbook_(workbook) {
    bold_ = workbook_add_format(workbook_);
    format_set_bold(bold_);
    wrapped_ = workbook_add_format(workbook_);
    format_set_text_wrap(wrapped_);
  }

  // Fails when the sheet cannot be written.
  Status addPage(const ReportDocument& document, const ExportPage& page) {
    if (Status begun = beginSheet(document, page.caption); !begun) return begun;
    writeText(kHeadingRow, kLabelColumn, QStringLiteral("项目"), bold_);
    writeText(kHeadingRow, kHeadingColumn, QStringLiteral("栏目"), bold_);
    writeText(kHeadingRow, kMonthColumn, QStringLiteral("本月"), bold_);
    if (page.hasYearToDate) writeText(kHeadingRow, kYearColumn, QStringLiteral("年累计"), bold_);

    // Widths start from the headings, and the value columns from 12, so short or missing figures
    // do not make a column narrower than that.
    double labelWidth = textWidth(QStringLiteral("项目"));
    double headingWidth = textWidth(QStringLiteral("栏目"));
    double valueWidth = 12;
    lxw_row_t row = kFirstFigureRow;
    for (const ExportFigure& figure : page.figures) {
      writeText(row, kLabelColumn, figure.label);
      writeText(row, kHeadingColumn, figure.column);
      writeField(row, kMonthColumn, figure.month);
      if (figure.yearToDate) writeField(row, kYearColumn, *figure.yearToDate);
      labelWidth = std::max(labelWidth, textWidth(figure.label));
      headingWidth = std::max(headingWidth, textWidth(figure.column));
      // The year-to-date value is optional; a null pointer takes its place and is skipped. The
      // unit is counted too, because a percent format shows it in the cell.
      for (const ExportField* field : {&figure.month, figure.yearToDate ? &*figure.yearToDate : nullptr})
        if (field) valueWidth = std::max(valueWidth, textWidth(field->text + field->unit));
      ++row;
    }
    check(worksheet_set_column(sheet_, kLabelColumn, kLabelColumn, labelWidth + 2, nullptr));
    check(worksheet_set_column(sheet_, kHeadingColumn, kHeadingColumn, headingWidth + 2, nullptr));
    check(worksheet_set_column(sheet_, kMonthColumn, kYearColumn, valueWidth + 2, nullptr));
    // Keeps the rows above the first figure and the label column in view while scrolling.
    worksheet_freeze_panes(sheet_, kFirstFigureRow, kHeadingColumn);
    return finishSheet();
  }

  // The sheet of the figures to check: label, value and why, as texts.
  Status addFlags(const ReportDocument& document) {
    if (Status begun = beginSheet(document, ReportDocument::flagsCaption()); !begun) return begun;
    const QString headings[] = {QStringLiteral("项目"), QStringLiteral("本月"), QStringLiteral("原因")};
    double widths[] = {0, 12, 0};
    for (lxw_col_t column = 0; column < 3; ++column) {
      writeText(kHeadingRow, column, headings[column], bold_);
      widths[column] = std::max(widths[column], textWidth(headings[column]));
    }
    lxw_row_t row = kFirstFigureRow;
    for (const ExportFlag& flag : document.flags) {
      const QString texts[] = {flag.label, flag.value, flag.why};
      for (lxw_col_t column = 0; column < 3; ++column) {
        writeText(row, column, texts[column], column == 2 ? wrapped_ : nullptr);
        widths[column] = std::max(widths[column], textWidth(texts[column]));
      }
      ++row;
    }
    // A reason of 60 CJK characters measures 120; the cap makes the column 90 + 2 = 92 wide, and
    // the wrapped format breaks the text into lines.
    for (lxw_col_t column = 0; column < 3; ++column)
      check(worksheet_set_column(sheet_, column, column, std::min(widths[column], kWidestFlagText) + 2, nullptr));
    worksheet_freeze_panes(sheet_, kFirstFigureRow, 0);
    return finishSheet();
  }

private:
  // A new sheet named `caption` under the report's title and header.
  Status beginSheet(const ReportDocument& document, const QString& caption) {
    const QByteArray name = caption.toUtf8();
    // The name is checked before the sheet is added, so an invalid or repeated caption ends in a
    // message naming it. sheet_ changes only once the new sheet exists.
    lxw_error status = workbook_validate_sheet_name(workbook_, name.constData());
    lxw_worksheet* sheet = status == LXW_NO_ERROR ? workbook_add_worksheet(workbook_, name.constData()) : nullptr;
    if (!sheet) return Failure{QStringLiteral("工作表名“%1”无效").arg(caption)};
    sheet_ = sheet;
    // Errors are kept per sheet; finishSheet has already returned that of the sheet before.
    status_ = LXW_NO_ERROR;
    writeText(kTitleRow, kLabelColumn, document.title() + QStringLiteral("　") + caption, bold_);
    writeText(kHeaderRow, kLabelColumn,
              QStringLiteral("服务站：%1　报表年月：%2　月报类型：%3　导出日期：%4")
                  .arg(document.station, document.period(), document.reportType,
                       document.printed.toString(QStringLiteral("yyyy-MM-dd"))));
    return {};
  }

  Status finishSheet() {
    if (status_ != LXW_NO_ERROR) return Failure{QString::fromUtf8(lxw_strerror(status_))};
    return {};
  }

  // Keeps the first error and ignores later results, so a success after a failure does not hide
  // it.
  void check(lxw_error status) {
    if (status_ == LXW_NO_ERROR) status_ = status;
  }

  void writeText(lxw_row_t row, lxw_col_t column, const QString& text, lxw_format* format = nullptr) {
    // An empty text leaves its cell unwritten.
    if (!text.isEmpty()) check(worksheet_write_string(sheet_, row, column, text.toUtf8().constData(), format));
  }

  void writeField(lxw_row_t row, lxw_col_t column, const ExportField& field) {
    if (field.number.isNull()) {
      writeText(row, column, field.text);
      return;
    }
    // The figure as the page shows it, carried through its exact text.
    const bool percent = field.unit == u"%";
    // A percent format shows a cell's value times 100, so 12.5 with the unit "%" is stored as
    // 0.125. The scaling is done in Decimal, before the conversion to double.
    const Decimal number = percent ? field.number * Decimal::fromText(u"0.01") : field.number;
    check(worksheet_write_number(sheet_, row, column, number.toString().toDouble(),
                                 numberFormat(field.format.spreadsheetFormat(percent))));
  }

  lxw_format* numberFormat(const QString& pattern) {
    if (pattern == u"General") return nullptr;  // the cell's default
    // One format per pattern serves the whole workbook; without the map each formatted figure
    // would add another one to it.
    auto found = numberFormats_.find(pattern);
    if (found != numberFormats_.end()) return found->second;
    lxw_format* format = workbook_add_format(workbook_);
    format_set_num_format(format, pattern.toUtf8().constData());
    numberFormats_.emplace(pattern, format);
    return format;
  }

  lxw_workbook* workbook_;
  lxw_format* bold_;
  lxw_format* wrapped_;  // a long reason breaks into lines
  std::map<QString, lxw_format*> numberFormats_;
  lxw_worksheet* sheet_ = nullptr;
  lxw_error status_ = LXW_NO_ERROR;
};

// The document's properties; the texts must outlive the call that sets them.
lxw_error setProperties(lxw_workbook* workbook, const ReportDocument& document) {
  const QByteArray title = document.name().toUtf8();
  const QByteArray subject = document.subject().toUtf8();
  const QByteArray author = document.station.toUtf8();
  lxw_doc_properties properties{};
  properties.title = const_cast<char*>(title.constData());
  properties.subject = const_cast<char*>(subject.constData());
  properties.author = const_cast<char*>(author.constData());
  // Midnight UTC of the print date gives the same count of seconds whatever the local time zone.
  properties.created = QDateTime(document.printed, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
  return workbook_set_properties(workbook, &properties);
}

}  // namespace

Status writeReportXlsx(const ReportDocument& document, const QString& path) {
  // The library writes to a file by its name: the temporary file in the
  // target folder that replaces the target once the workbook is complete.
  const Status written = writeFileAtomicallyByName(path, [&](const QString& temporaryPath) -> Status {
    // The library takes the path as a char string, so the name is encoded the way Qt encodes local
    // file names.
    const QByteArray builtName = QFile::encodeName(temporaryPath);
    lxw_workbook* workbook = workbook_new(builtName.constData());
    if (!workbook) return Failure{QStringLiteral("无法建立 Excel 工作簿")};
    // Holds success until the first failure. The sheets are added only while it is success, and
    // the first failure is the one returned.
    Status sheets;
    if (const lxw_error set = setProperties(workbook, document); set != LXW_NO_ERROR)
      sheets = Failure{QString::fromUtf8(lxw_strerror(set))};
    WorkbookWriter writer(workbook);
    for (const ExportPage& page : document.pages) {
      if (!sheets) break;
      sheets = writer.addPage(document, page);
    }
    if (sheets && !document.flags.empty()) sheets = writer.addFlags(document);
    // Closing runs after a failure too, since it both writes the file and frees the workbook. Its
    // own error counts only when nothing failed earlier.
    const lxw_error closed = workbook_close(workbook);
    if (sheets && closed != LXW_NO_ERROR) sheets = Failure{QString::fromUtf8(lxw_strerror(closed))};
    if (sheets) return {};
    return Failure{QStringLiteral("无法写出 Excel 工作簿：%1").arg(sheets.message())};
  });
  if (!written) return Failure{exportFileFailure(path, written.message())};
  return {};
}

}  // namespace xl

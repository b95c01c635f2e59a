/*
 * Generates May 2003 from demo data for a report type, exports it in three formats and compares
 * each with the text the window displays. checkReportType() reads the exports back through unzip,
 * pdftotext and the small parsers here, so both tools must be installed. It then walks the figures
 * of the report document in order, while a CSV line counter and a sheet row counter keep step with
 * them.
 */
#include "demo/demo_data.h"
#include "export/report_document.h"
#include "export/report_export.h"
#include "host/scripted_host.h"
#include "insight/figure_origin.h"
#include "insight/figure_rows.h"
#include "support/database_test.h"
#include "support/result_assertions.h"
#include "support/window_commands.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace xl::testing {
namespace {

// Runs an external tool and returns what it printed. A tool that does not start, takes over 60
// seconds or exits with an error is recorded as a failure, but the caller goes on with whatever
// output there is.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// What a spreadsheet program shows for a number in one of the formats the
// workbook uses: "General", or digits ('0' mandatory, '#' optional), ','
// grouping by three, one '.', and a trailing '%' that shows the value times
// 100. Written from the spreadsheet's rules, not from the program's format.
QString spreadsheetText(double value, const QString& code) {
  // Fifteen significant digits drop the noise of binary fractions: 0.30000000000000004 reads 0.3.
  if (code == u"General") return QString::number(value, 'g', 15);
  QString pattern = code;
  const bool percent = pattern.endsWith(u'%');
  if (percent) {
    pattern.chop(1);
    // Scaling comes before rounding, so the fraction digits count on the percentage: 0.1234 in
    // "0.0%" becomes 12.34 and reads 12.3%.
    value *= 100;
  }
  const qsizetype point = pattern.indexOf(u'.');
  const QString integer = point < 0 ? pattern : pattern.left(point);
  const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
  EXPECT_FALSE(fraction.contains(u'#')) << code.toStdString() << ": no optional fraction digits are written";
  // The sign is left out until the end. For -1234.5 in "#,##0.00" the digits are 1234.50, the
  // whole part is grouped to 1,234 and the result is -1,234.50.
  QString digits = QString::number(std::abs(value), 'f', static_cast<int>(fraction.size()));
  const qsizetype dot = digits.indexOf(u'.');
  QString whole = dot < 0 ? digits : digits.left(dot);
  const QString rest = dot < 0 ? QString() : digits.mid(dot);
  // What remains without commas and '#' are the mandatory digits, so "000" shows 7 as 007.
  const qsizetype zeros = QString(integer).remove(u',').remove(u'#').size();
  whole = whole.rightJustified(zeros, u'0');
  // Without a mandatory digit a zero whole part disappears: 0.5 in "#.00" reads .50.
  if (whole == u"0" && zeros == 0) whole.clear();
  // Commas go in from the right, so the positions still to come stay valid: 1234567 gets one at 4,
  // then at 1. Stopping above 0 keeps 123 free of a leading comma.
  if (integer.contains(u','))
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, u',');
  // A value that rounds to zero loses its minus: -0.001 in "0.00" reads 0.00.
  const bool negative = value < 0 && (whole + rest).contains(QRegularExpression(QStringLiteral("[1-9]")));
  return (negative ? QStringLiteral("-") : QString()) + whole + rest + (percent ? QStringLiteral("%") : QString());
}

// The cells of a worksheet by reference ("C5"): the stored number and the
// format code of its style.
struct SheetCell {
  QString value;
  QString format;
};

// Finds each number cell's format in two steps: its s attribute is an index into cellXfs, and the
// entry there names a numFmtId that leads to the format code. Cells with a further attribute, such
// as a text type, do not match the pattern and are left out.
std::map<QString, SheetCell> numberCells(const QString& sheet, const QString& styles) {
  // Id 0 is built in and needs no numFmt element. Another id has to be declared in the styles, or
  // the check below fails.
  std::map<int, QString> codes{{0, QStringLiteral("General")}};
  QRegularExpression numFmt(QStringLiteral("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\"/>"));
  for (auto match = numFmt.globalMatch(styles); match.hasNext();) {
    const auto m = match.next();
    codes[m.captured(1).toInt()] = m.captured(2).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  }
  std::vector<QString> styleFormats;
  const qsizetype xfs = styles.indexOf(QStringLiteral("<cellXfs"));
  // The search is cut to cellXfs because cellStyleXfs holds xf elements too, and counting those
  // would shift every index.
  const QString cellXfs = styles.mid(xfs, styles.indexOf(QStringLiteral("</cellXfs>")) - xfs);
  QRegularExpression xf(QStringLiteral("<xf numFmtId=\"(\\d+)\""));
  for (auto match = xf.globalMatch(cellXfs); match.hasNext();) {
    const int id = match.next().captured(1).toInt();
    EXPECT_TRUE(codes.count(id)) << id;
    // An unknown id still adds an entry, an empty one, so the later styles keep their positions.
    styleFormats.push_back(codes[id]);
  }
  std::map<QString, SheetCell> cells;
  QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+\\d+)\"(?: s=\"(\\d+)\")?><v>([^<]+)</v></c>"));
  for (auto match = cell.globalMatch(sheet); match.hasNext();) {
    const auto m = match.next();
    // A cell without an s attribute has style 0.
    const size_t style = m.captured(2).isEmpty() ? 0 : m.captured(2).toUInt();
    cells[m.captured(1)] = {m.captured(3), style < styleFormats.size() ? styleFormats[style] : QString()};
  }
  return cells;
}

// Expects a UTF-8 byte order mark and skips its three bytes. Lines are split at CRLF before quotes
// are looked at, so a field cannot hold a line break.
std::vector<QStringList> csvLines(const QByteArray& bytes) {
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  std::vector<QStringList> lines;
  // The report's CSV quotes no field of pages 4 to 8 but labels with a comma.
  static const QRegularExpression field(QStringLiteral("(\"(?:[^\"]|\"\")*\"|[^,]*)(,|$)"));
  for (const QString& line : QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    QStringList fields;
    for (auto match = field.globalMatch(line); match.hasNext();) {
      const auto m = match.next();
      QString text = m.captured(1);
      if (text.startsWith(u'"'))
        text = text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
      fields << text;
      // An empty second group means the line's end was reached. Without the break, the pattern
      // would match once more there and add an empty field; a real empty field after a last comma
      // is still kept.
      if (m.captured(2).isEmpty()) break;
    }
    lines.push_back(fields);
  }
  return lines;
}

// A generated month of each report type: every figure of pages 4 to 8 reads
// the same on the page, in the PDF's text, in the CSV, in the Excel cell
// (its number shown by its format) and, where rows stand behind it, as the
// total of its list.
class OutputAgreement : public DatabaseTest {};

// Returns void because the ASSERT macros need it; a failed one ends the check for this report
// type.
void checkReportType(SqlConnection& db, int reportType) {
  DemoDataOptions options;
  options.orders = 300;
  options.year = 2003;
  options.month = 5;
  options.reportType = reportType;
  ASSERT_TRUE(succeeded(createDemoDatabase(db, options)));
  // The host's date lies in the month of the demo data, which makes May 2003 the current month and
  // lets it be generated.
  const HostValues host = defaultHostValues(QDate(2003, 5, 15));
  ScriptedHost services;
  services.messageAnswers = {1};
  services.dialogAnswers = {0};
  ReportWindow window(host, db, services);
  window.setCommands(windowCommands());
  window.open();
  window.setSle1Text(QStringLiteral("2003"));
  window.setSle2Text(QStringLiteral("05"));
  window.cb_1_clicked();
  // ii_fs is 1 for a generated report and 0 for a stored one; the figure lists below are those of
  // a generated report.
  ASSERT_TRUE(window.values().ii_fs == Int(1));

  QTemporaryDir dir;
  // EXPECT is used since an ASSERT cannot stand in a lambda that returns a value.
  const auto exported = [&](ExportFormat format) {
    const QString path = dir.filePath(QStringLiteral("report.") + exportSuffix(format));
    EXPECT_TRUE(succeeded(exportReport(window, format, path, {})));
    return path;
  };
  const QString pdf = exported(ExportFormat::Pdf);
  const QString xlsx = exported(ExportFormat::Xlsx);
  QFile csvFile(exported(ExportFormat::Csv));
  ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
  const std::vector<QStringList> csv = csvLines(csvFile.readAll());
  // The styles are shared by the sheets, so they are read once; -p makes unzip print the entry.
  const QString styles = run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/styles.xml")});

  const Result<DatabaseCatalogue> catalogue = DatabaseCatalogue::read(db);
  ASSERT_TRUE(succeeded(catalogue));
  const std::vector<GeneratedFigure> generated = figuresOfWindow(window, RowKinds(*catalogue));

  const ReportDocument document = reportDocument(window, QDate::currentDate());
  size_t csvLine = 1;
  int checked = 0;
  int listed = 0;
  for (const ExportPage& page : document.pages) {
    // Sheets and PDF pages are numbered one below the report's pages: page 4 is sheet3.xml and PDF
    // page 3, and also form 3 of the window.
    const int sheet = page.page - 1;
    const std::map<QString, SheetCell> cells =
        numberCells(run(QStringLiteral("unzip"),
                        {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)}),
                    styles);
    const QString pdfText =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(sheet), QStringLiteral("-l"),
                                          QString::number(sheet), pdf, QStringLiteral("-")});
    int row = 4;  // the sheet's first figure line
    for (const ExportFigure& figure : page.figures) {
      // The line is taken before the page is tested, so pages below 4 use up their lines too. A
      // file that is too short makes at() throw.
      const QStringList& line = csv.at(csvLine++);
      if (page.page < 4) {
        ++row;
        continue;
      }
      // The second pointer is null for a figure without a year-to-date value, and the loop passes
      // over it.
      const std::pair<const ExportField*, QString> sides[] = {
          {&figure.month, QStringLiteral("C")},
          {figure.yearToDate ? &*figure.yearToDate : nullptr, QStringLiteral("D")}};
      for (const auto& [field, column] : sides) {
        if (!field || field->number.isNull()) continue;
        const std::string where =
            QStringLiteral("page %1 %2 %3").arg(page.page).arg(figure.label, field->name).toStdString();
        // The window's text is the reference for all the comparisons that follow.
        const QString shown = window.form(page.page - 1).displayText(1, field->name);
        EXPECT_EQ(field->text, shown) << where;
        EXPECT_TRUE(pdfText.contains(shown)) << where << " " << shown.toStdString();
        // The CSV holds the month in its fourth field and the year to date in its fifth,
        // ungrouped: 1,234.50 is written 1234.50. value() gives an empty string for a missing
        // field, which fails the comparison.
        EXPECT_EQ(line.value(column == u"C" ? 3 : 4), QString(shown).remove(u',')) << where;
        const auto cell = cells.find(column + QString::number(row));
        if (cell == cells.end()) {
          ADD_FAILURE() << where << ": no number cell";
          continue;
        }
        // The cell's format shows the unit along with the number, while the window's text comes
        // without it, so the unit is added here.
        EXPECT_EQ(spreadsheetText(cell->second.value.toDouble(), cell->second.format), shown + field->unit)
            << where << " " << cell->second.value.toStdString() << " as " << cell->second.format.toStdString();
        ++checked;
        if (const GeneratedFigure* list = findFigure(generated, page.page - 1, field->name)) {
          // The total is taken from the database and put through the list's own format, so both
          // sides are compared as rounded text.
          const Result<Decimal> total = figureTotal(db, *list);
          ASSERT_TRUE(succeeded(total));
          EXPECT_EQ(list->format.format(*total), shown) << where << " list total";
          ++listed;
        }
      }
      ++row;
    }
  }
  // Equal counts prove that no CSV line was left over.
  EXPECT_EQ(csvLine, csv.size());
  // These minimums keep the test from passing when nearly all figures were skipped as null or had
  // no list.
  EXPECT_GT(checked, 20);
  EXPECT_GT(listed, 10);
}

// Report type 0 is the one per model.
TEST_P(OutputAgreement, EveryFigureOfPages4To8ReadsAlikeInEveryOutputPerModel) {
  if (IsSkipped() || HasFatalFailure()) return;
  checkReportType(db(), 0);
}
// Report type 1 is the one by order type.
TEST_P(OutputAgreement, EveryFigureOfPages4To8ReadsAlikeInEveryOutputByOrderType) {
  if (IsSkipped() || HasFatalFailure()) return;
  checkReportType(db(), 1);
}

XL314_DATABASE_TEST_SUITE(OutputAgreement);

}  // namespace
}  // namespace xl::testing

/*
 * Loads one generated month into a report window, exports it as PDF, archive PDF, workbook and
 * CSV, and reads the files back to compare them with what the window shows. Tests either export
 * straight from the window or take a ReportDocument from it, add flags and write that. The PDFs
 * and workbooks are read with pdftotext, pdffonts, pdfinfo and unzip, which have to be installed,
 * the CSV with the parser below. Page numbers start at 2: page p is form p - 1 of the window and
 * entry p - 2 of the document.
 */
#include "export/report_export.h"
#include "demo/demo_data.h"
#include "export/report_csv.h"
#include "export/report_document.h"
#include "export/report_xlsx.h"
#include "host/scripted_host.h"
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

// The demo station's month May 2003 generated in the report window, and
// the tools that read the exported files back.
class ReportExport : public DatabaseTest {
protected:
  // The order counts: the demo data must exist before the window opens on it, and the scripted
  // answers must be set before the click that asks for them. The month typed into the window is
  // the one the data was generated for.
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before db() is used.
    if (IsSkipped() || HasFatalFailure()) return;
    DemoDataOptions options;
    options.orders = 300;
    options.year = 2003;
    options.month = 5;
    ASSERT_TRUE(succeeded(createDemoDatabase(db(), options)));
    host = defaultHostValues(QDate(2003, 5, 15));
    services.messageAnswers = {1};  // 重新生成月报吗? yes
    services.dialogAnswers = {0};   // generate
    window = std::make_unique<ReportWindow>(host, db(), services);
    window->setCommands(windowCommands());
    window->open();
    window->setSle1Text(QStringLiteral("2003"));
    window->setSle2Text(QStringLiteral("05"));
    window->cb_1_clicked();
    // A fatal failure in SetUp keeps the test body from running, so no test exports from a window
    // that did not get this far.
    ASSERT_TRUE(window->values().ii_fs == Int(1));
  }
  void TearDown() override {
    // The window was built on db(), so it goes before the base class takes the database down.
    window.reset();
    DatabaseTest::TearDown();
  }

  // Every call for a format writes the same path, so a second export replaces the first. The check
  // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  QString exported(ExportFormat format) {
    const QString path = dir.filePath(QStringLiteral("report.") + exportSuffix(format));
    EXPECT_TRUE(succeeded(exportReport(*window, format, path, {})));
    return path;
  }
  // A figure of the window as the page shows it; it must show something.
  QString shown(int form, const char* name) {
    // Every text contains the empty string, so without this check a figure that shows nothing
    // would pass the searches made with it.
    const QString text = window->form(form).displayText(1, QString::fromLatin1(name));
    EXPECT_FALSE(text.isEmpty()) << name;
    return text;
  }

  // The window is built from the host values and the services; declared before it, they are
  // destroyed after it.
  HostValues host;
  ScriptedHost services;
  std::unique_ptr<ReportWindow> window;
  // Each test has its own folder, removed with its files when the fixture is destroyed.
  QTemporaryDir dir;
};

// Runs a program to its end and returns its standard output. A program that cannot be started
// fails the wait as one that takes over a minute does, so a missing tool shows as a test failure
// and not as a skip.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// RFC 4180 fields: quoted fields may hold separators, quotes and line breaks.
std::vector<QStringList> parseCsv(const QString& text) {
  // One pass with a single state, whether the position is inside quotes. Fields collect in row,
  // and only a CRLF outside quotes moves the row to rows.
  std::vector<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // The doubled quote has to be tried before the closing one: in "a""b" the second quote would
      // otherwise end the field, while the result is to be a"b.
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      row << field;
      // Needs both characters. A lone CR or LF is kept as part of the field, so a file with the
      // wrong line ends gives rows that differ from the expected ones.
      field.clear();
    } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      row << field;
      field.clear();
      rows.push_back(row);
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  // Text after the last CRLF never reaches rows; it is still in field or row here.
  EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "the last line ends in CRLF";
  return rows;
}

// The lines of a CSV file after its byte order mark.
std::vector<QStringList> csvRows(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  return parseCsv(QString::fromUtf8(bytes.mid(3)));
}

TEST_P(ReportExport, PdfTextHoldsEveryPageCaptionAndFiguresAsThePagesShowThem) {
  const QString path = exported(ExportFormat::Pdf);
  const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // Starts at 2, the first page that is exported.
  for (int page = 2; page <= ReportWindow::kPages; ++page)
    EXPECT_TRUE(text.contains(ReportWindow::pageCaption(page))) << ReportWindow::pageCaption(page).toStdString();
  for (const QString& expected : {QStringLiteral("售后服务月报"), QStringLiteral("服务站：01"),
                                  QStringLiteral("报表年月：2003年05月"), QStringLiteral("22 工时收入Ｃ")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
  // pdftotext drops the narrow spaces between Chinese and digits.
  const QString unspaced = QString(text).remove(u' ');
  // The seven exported pages take one PDF sheet each, so sheet 1 is page 2 of the window.
  for (int sheet = 1; sheet <= 7; ++sheet)
    EXPECT_TRUE(unspaced.contains(QStringLiteral("第%1页/共7页").arg(sheet))) << sheet;
  EXPECT_TRUE(text.contains(QStringLiteral("月报类型：") + shown(1, "lbs")));
  // Pairs of form and field name, with at least one field from each of the seven forms. The text
  // is searched as a whole, so this shows that a figure is there, not where it stands.
  const std::pair<int, const char*> figures[] = {{1, "slgr1"},  {2, "gw"},      {3, "zs"},  {4, "nscxgsc"},
                                                 {5, "ngssrc"}, {5, "c24"},     {6, "c29"}, {6, "nscxrygz1"},
                                                 {7, "c43"},    {7, "nbjkcje"}, {3, "rtc"}, {4, "zgs_share"}};
  for (const auto& [form, name] : figures) EXPECT_TRUE(text.contains(shown(form, name))) << name;
}

TEST_P(ReportExport, PdfEmbedsItsFonts) {
  const QStringList lines =
      run(QStringLiteral("pdffonts"), {exported(ExportFormat::Pdf)}).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GT(lines.size(), 2) << "a heading, a rule and at least one font";
  for (const QString& font : lines.mid(2)) {
    // name type encoding emb sub uni object generation: "yes" in the emb column.
    const QStringList columns = font.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 7) << font.toStdString();
    // Counted from the end, since a type such as "CID TrueType" splits into two columns. For "F
    // CID TrueType Identity-H yes yes yes 12 0" there are 9 columns, and index 9 - 5 = 4 is the
    // emb column.
    EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << font.toStdString();
  }
}

TEST_P(ReportExport, WorkbookHasASheetPerPageWithFiguresAsNumbers) {
  const QString path = exported(ExportFormat::Xlsx);
  // unzip -p writes a single member of the workbook's zip archive to standard output, so nothing
  // is unpacked into the folder.
  const auto part = [&](const char* name) {
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(name)});
  };
  const QString workbook = part("xl/workbook.xml");
  qsizetype at = 0;
  for (int page = 2; page <= ReportWindow::kPages; ++page) {
    // Each search starts where the last one hit, so a caption that exists but stands before its
    // predecessor is not found. After a miss the position is -1, from which Qt searches only the
    // last character, so the pages that follow fail as well.
    at = workbook.indexOf(QStringLiteral("name=\"%1\"").arg(ReportWindow::pageCaption(page)), at);
    EXPECT_GE(at, 0) << "sheet " << ReportWindow::pageCaption(page).toStdString() << " in page order";
  }
  // Page 6 (the fifth sheet): its first line is labour income C, the month
  // in column C and the year to date in column D, as numbers of the shown value.
  const QString sheet = part("xl/worksheets/sheet5.xml");
  for (const auto& [cell, name] : {std::pair{"C4", "ngssrc"}, std::pair{"D4", "ngssrc1"}}) {
    // Allows a style attribute but no type. A text cell carries t="s" and holds an index into the
    // shared strings, which would otherwise pass for a number.
    const QRegularExpression number(QStringLiteral("<c r=\"%1\"(?: s=\"\\d+\")?><v>([^<]+)</v></c>").arg(cell));
    const QRegularExpressionMatch match = number.match(sheet);
    ASSERT_TRUE(match.hasMatch()) << cell << " is a number cell";
    // The page groups thousands with commas, which the cell's number does not have; both sides are
    // then compared as decimals, not as text.
    EXPECT_EQ(Decimal::fromText(match.captured(1)), Decimal::fromText(shown(5, name).remove(u','))) << name;
  }
  EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A4\"[^>]* t=\"s\">")))) << "the label is a text";
  EXPECT_TRUE(sheet.contains(QStringLiteral("state=\"frozen\"")));
  // The label's cell holds only an index, so its words are looked for in the shared strings.
  EXPECT_TRUE(part("xl/sharedStrings.xml").contains(QStringLiteral("22 工时收入Ｃ")));
  EXPECT_TRUE(part("xl/styles.xml").contains(QStringLiteral("formatCode=\"##,###,###,##0.00\"")));
  // The shares are fractions with a percent format, so formulas see 0.5 for 50 %.
  EXPECT_TRUE(part("xl/styles.xml").contains(QStringLiteral("formatCode=\"##0.00%\"")));
  const QString properties = part("docProps/core.xml");
  for (const QString& expected :
       {QStringLiteral("<dc:title>售后服务月报 01 2003-05</dc:title>"), QStringLiteral("<dc:creator>01</dc:creator>"),
        QStringLiteral("<dc:subject>"), QStringLiteral("<dcterms:created xsi:type=\"dcterms:W3CDTF\">")})
    EXPECT_TRUE(properties.contains(expected)) << expected.toStdString() << properties.toStdString();
}

TEST_P(ReportExport, AnArchivePdfIsPdfA1b) {
  // The plain PDF must not claim the standard, so that the marks checked below come from the
  // archive format and not from every PDF.
  const QString plain = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), exported(ExportFormat::Pdf)});
  EXPECT_FALSE(plain.contains(QStringLiteral("<pdfaid:part>")));
  const QString path = dir.filePath(QStringLiteral("archive.pdf"));
  ASSERT_TRUE(succeeded(exportReport(*window, ExportFormat::PdfArchive, path, {})));
  const QString metadata = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
  EXPECT_TRUE(metadata.contains(QStringLiteral("<pdfaid:part>1</pdfaid:part>"))) << metadata.toStdString();
  EXPECT_TRUE(metadata.contains(QStringLiteral("<pdfaid:conformance>B</pdfaid:conformance>")));
  EXPECT_TRUE(metadata.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>01</rdf:li>")));
  // PDF/A-1 builds on PDF 1.4. The line break in the pattern keeps a longer version number from
  // matching.
  EXPECT_TRUE(
      run(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.4\n"))));
}

TEST_P(ReportExport, PdfNamesTitleAuthorAndSubject) {
  const QString path = exported(ExportFormat::Pdf);
  // Without -meta pdfinfo prints the document's information fields; with it, the XMP metadata. The
  // title is looked for in the first, the author, description and creation date in the second.
  EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("售后服务月报 01 2003-05")));
  const QString metadata = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
  for (const QString& expected : {QStringLiteral("<dc:creator><rdf:Seq><rdf:li>01</rdf:li>"),
                                  QStringLiteral("<dc:description>"), QStringLiteral("<xmp:CreateDate>")})
    EXPECT_TRUE(metadata.contains(expected)) << expected.toStdString() << metadata.toStdString();
}

TEST_P(ReportExport, CsvHoldsEveryFigureOfThePages) {
  QFile file(exported(ExportFormat::Csv));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(bytes.mid(3)));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), (QStringList{"页", "项目", "栏目", "本月", "年累计"}));

  // The expected lines come from a document taken afresh from the same window. Walking its figures
  // in step with the rows makes a missing, added or reordered line fail.
  const ReportDocument document = reportDocument(*window, QDate(2003, 5, 20));
  size_t line = 1;
  // The CSV carries numbers without the page's thousands commas: "1,234.50" is expected as
  // "1234.50".
  const auto value = [](const ExportField& field) { return QString(field.text).remove(u','); };
  for (const ExportPage& page : document.pages)
    for (const ExportFigure& figure : page.figures) {
      ASSERT_LT(line, rows.size());
      // A figure without a year to date still has an empty fifth field, so its row has the same
      // width as the others.
      const QStringList expected{page.caption, figure.label, figure.column, value(figure.month),
                                 figure.yearToDate ? value(*figure.yearToDate) : QString()};
      EXPECT_EQ(rows[line++], expected);
    }
  // No row may follow the last figure, so an export given no flags has no closing part.
  EXPECT_EQ(line, rows.size());
}

// Every shown field of every page is a figure of the export, once, with the
// text the page shows; only page 7's unlabelled working figures are left out.
TEST_P(ReportExport, DocumentHoldsEveryShownFieldOnce) {
  // Counts the names the document uses on a page, then goes through the layout of the page's form
  // and expects 1 for each shown field and 0 for the others.
  const ReportDocument document = reportDocument(*window, QDate(2003, 5, 20));
  ASSERT_EQ(document.pages.size(), 7u);
  const QSet<QString> workingFigures{"gssr", "gssr1", "lr2", "lr2l", "zgs", "zrs"};
  for (const ExportPage& page : document.pages) {
    const PageForm& form = window->form(page.page - 1);
    std::map<QString, int> exported;
    for (const ExportFigure& figure : page.figures) {
      ++exported[figure.month.name];
      EXPECT_EQ(figure.month.text, form.displayText(1, figure.month.name));
      // The year to date is a field of its own in the layout, so it is counted under its own name.
      if (figure.yearToDate) ++exported[figure.yearToDate->name];
    }
    for (const LayoutCell& cell : form.definition().layout) {
      if (cell.kind != LayoutCell::Kind::Field) continue;
      // A hidden field must be absent, not merely empty. The working figures are excused on page 7
      // only; a field of the same name on another page must be exported.
      const bool left = !form.objectVisible(cell.name) || (page.page == 7 && workingFigures.contains(cell.name));
      // Indexing the map adds a 0 for a name that was not exported, so an absent field reads as a
      // count of none.
      EXPECT_EQ(exported[cell.name], left ? 0 : 1) << page.caption.toStdString() << " " << cell.name.toStdString();
    }
  }
}

// How the figures of a line are named and paired with their year to date.
TEST_P(ReportExport, FiguresPairTheMonthWithTheYearToDateUnderTheirHeadings) {
  const ReportDocument document = reportDocument(*window, QDate(2003, 5, 20));
  EXPECT_EQ(document.period(), QStringLiteral("2003年05月"));
  EXPECT_EQ(document.reportType, window->dw_1().displayText(1, QStringLiteral("lbs")));
  // Looks a figure up by its month's field name; the pointer is into document. The return type is
  // written out because the two returns, a pointer and nullptr, would not deduce to one type.
  const auto find = [&](int page, const char* month) -> const ExportFigure* {
    for (const ExportFigure& figure : document.pages.at(static_cast<size_t>(page - 2)).figures)
      if (figure.month.name == QLatin1String(month)) return &figure;
    return nullptr;
  };
  struct Expected {
    int page;
    const char* month;
    // A null label is not compared, whereas an empty column, yearToDate or unit is a demand that
    // the figure has none.
    const char* label;
    const char* column;
    const char* yearToDate;  // empty: none
    const char* unit;
  };
  const Expected cases[] = {
      {6, "ngssrc", "22 工时收入Ｃ", "总计（不含税）", "ngssrc1", ""},
      {6, "ngssrc_share", "22 工时收入Ｃ", "占工时收入的%", "ngssrc1_share", "%"},
      {7, "nscxrygz", "28 正常维修直接成本", "", "nscxrygz1", ""},
      {7, "mgr1", "39 每个生产性工人收入", "备件", "", ""},
      {5, "ldgxl", "劳动效率G%", "%", "", "%"},
      {2, "nywjd", "05.1 业务接待", "", "", ""},
      {2, "scxbl", "07 比例 生产性人员", "%", "", "%"},
      {2, "nslnl", "01 熟练工人", "维修能力", "", "%"},
      {8, "c44_margin", "备件", "利润率", "", "%"},
      {4, "zs11", nullptr, "%", "", "%"},  // its label names the demo's model group
  };
  for (const Expected& e : cases) {
    const ExportFigure* figure = find(e.page, e.month);
    // Fatal, as the lines below dereference the figure.
    ASSERT_NE(figure, nullptr) << e.month;
    if (e.label) {
      EXPECT_EQ(figure->label, QString::fromUtf8(e.label)) << e.month;
    }
    EXPECT_EQ(figure->column, QString::fromUtf8(e.column)) << e.month;
    // Qt compares a null string equal to an empty one, so a figure without a year to date matches
    // "".
    EXPECT_EQ(figure->yearToDate ? figure->yearToDate->name : QString(), QString::fromUtf8(e.yearToDate)) << e.month;
    EXPECT_EQ(figure->month.unit, QString::fromUtf8(e.unit)) << e.month;
  }
  // Only the number before the model group is fixed, so only that is checked.
  EXPECT_TRUE(find(4, "zs11")->label.startsWith(u"10.1"));
  EXPECT_TRUE(find(2, "lbs")->month.number.isNull()) << "a coded value is a text";
}

// The figures to check that the caller gives close every format in a part
// "待核对" of their own, with each figure's label, value and why; without
// them no such part is written.
TEST_P(ReportExport, FlagsToCheckCloseEveryFormatOnlyWhenThereAreAny) {
  // The second reason holds a comma and quotes, so it comes back whole only if the CSV quotes its
  // field and doubles the quotes in it. The values cover a large figure and a negative one.
  const std::vector<ExportFlag> flags = {
      {"15.1.1 保养工时", "3 000.0", "过去 12 个月中位数 300.0，本月 3 000.0"},
      {"22 工时收入Ｃ", "-5.00", "不应为负数, 见 \"工时\""},
  };
  // What a reader of the file sees: the PDF's text without spaces, the
  // workbook's sheet names and texts, the CSV's lines.
  const auto readBack = [&](ExportFormat format, const QString& path) {
    // Brings each format down to one string, so that the same searches serve all three. Quotes
    // escaped in the workbook's XML are turned back, and CSV fields are joined by tabs.
    switch (format) {
      case ExportFormat::Pdf:
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
            .remove(u' ')
            .remove(QChar::Nbsp);
      case ExportFormat::Xlsx:
        return run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/workbook.xml")}) +
               run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")})
                   .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
      default: {
        QStringList lines;
        for (const QStringList& row : csvRows(path)) lines << row.join(u'\t');
        return lines.join(u'\n');
      }
    }
  };
  // The unflagged round comes second and writes over the flagged file at the same path, so it also
  // shows that nothing of the earlier content is left.
  for (ExportFormat format : {ExportFormat::Pdf, ExportFormat::Xlsx, ExportFormat::Csv})
    for (bool flagged : {true, false}) {
      SCOPED_TRACE(exportSuffix(format).toStdString() + (flagged ? " with flags" : " without flags"));
      // Taken anew in each round, so the flags of the round before are not carried along.
      ReportDocument document = reportDocument(*window, QDate(2003, 5, 20));
      if (flagged) document.flags = flags;
      const QString path = dir.filePath(QStringLiteral("flags.") + exportSuffix(format));
      ASSERT_TRUE(succeeded(writeReport(document, format, path)));
      const QString text = readBack(format, path);
      EXPECT_EQ(text.contains(QStringLiteral("待核对")), flagged);
      // The labels and values are also the pages' own; the reasons are not.
      const auto shown = [&](const QString& part) {
        // The PDF's text has lost its spaces in readBack, so the searched part must lose them too.
        return text.contains(format == ExportFormat::Pdf ? QString(part).remove(u' ') : part);
      };
      for (const ExportFlag& flag : flags) {
        // The reason tells the two rounds apart, being the one part that appears nowhere else;
        // label and value are asked for only when flagged.
        EXPECT_EQ(shown(flag.why), flagged) << flag.why.toStdString();
        if (flagged) {
          EXPECT_TRUE(shown(flag.label) && shown(flag.value)) << flag.label.toStdString();
        }
      }
      switch (format) {
        case ExportFormat::Pdf:
          // Both flags fit on one sheet, which raises the total from 7 to 8 and so changes the
          // page numbers on the sheets before it too.
          EXPECT_TRUE(text.contains(flagged ? QStringLiteral("第8页/共8页") : QStringLiteral("第7页/共7页")));
          break;
        case ExportFormat::Xlsx: {
          // The last sheet of the workbook.
          const qsizetype last = text.lastIndexOf(QStringLiteral("<sheet name=\""));
          ASSERT_GE(last, 0);
          // The text from the last sheet element on must begin with the flags' name, which fails
          // if another sheet follows or the flags' sheet stands earlier.
          EXPECT_EQ(text.mid(last).startsWith(QStringLiteral("<sheet name=\"待核对\"")), flagged);
          break;
        }
        default: {
          const std::vector<QStringList> rows = csvRows(path);
          // The part as parsed: an empty line, which reads as one empty field, then the caption,
          // the headings and a row for each flag, here 5 rows.
          std::vector<QStringList> expected = {{""}, {"待核对"}, {"项目", "本月", "原因"}};
          for (const ExportFlag& flag : flags) expected.push_back({flag.label, flag.value, flag.why});
          // Keeps the iterator below from stepping back past the first row.
          ASSERT_GT(rows.size(), expected.size());
          const std::vector<QStringList> tail(rows.end() - static_cast<std::ptrdiff_t>(expected.size()), rows.end());
          EXPECT_EQ(tail == expected, flagged);
          // A flag's row has 3 fields and a figure's 5, so the width of the last row shows which
          // kind closes the file.
          EXPECT_EQ(rows.back().size(), flagged ? 3 : 5);
        }
      }
    }
}

// More figures to check than a sheet holds go on to further sheets, each
// under the caption and headings, every figure once and whole.
TEST_P(ReportExport, ManyFlagsToCheckFillFurtherPdfSheets) {
  ReportDocument document = reportDocument(*window, QDate(2003, 5, 20));
  const QString why =
      QStringLiteral("过去 24 个月（2001-05 至 2003-04）中位数 976.4，本月 4 162.9，偏离 7.4 倍离散度；上月 1 485.2");
  // Labels run from 项目01号 to 项目40号. With a fixed width and a closing character none is part of
  // another, so counting each one exactly once is meaningful.
  for (int i = 1; i <= 40; ++i)
    document.flags.push_back({QStringLiteral("项目%1号").arg(i, 2, 10, QChar(u'0')), QString::number(i), why});
  const QString path = dir.filePath(QStringLiteral("many.pdf"));
  ASSERT_TRUE(succeeded(writeReport(document, ExportFormat::Pdf, path)));
  const QString text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).remove(u' ');
  const QRegularExpressionMatch total = QRegularExpression(QStringLiteral("共(\\d+)页")).match(text);
  ASSERT_TRUE(total.hasMatch());
  const int sheets = total.captured(1).toInt();
  EXPECT_GT(sheets, 8) << "the flags take more than one sheet";
  // Both places are filled with the total, so this finds the numbering of the last sheet.
  EXPECT_TRUE(text.contains(QStringLiteral("第%1页/共%1页").arg(sheets)));
  // Seven sheets belong to the pages and the rest to the flags, each with one caption. With 10
  // sheets in all, the caption and the headings are expected 3 times.
  EXPECT_EQ(text.count(QStringLiteral("待核对")), sheets - 7);
  EXPECT_EQ(text.count(QStringLiteral("原因")), sheets - 7) << "the headings on every sheet of the flags";
  for (const ExportFlag& flag : document.flags) EXPECT_EQ(text.count(flag.label), 1) << flag.label.toStdString();
  // A wrapped reason keeps each number on one line.
  const QString numbers = QString(text).remove(QChar::Nbsp);
  // One count for each of the 40 reasons. A break inside the number would leave a line break
  // between its parts, which the removal of spaces does not take out, and the count would fall
  // short.
  EXPECT_EQ(numbers.count(QStringLiteral("4162.9")), 40);
  EXPECT_EQ(numbers.count(QStringLiteral("1485.2")), 40);
}

TEST_P(ReportExport, UnwritablePathFailsAndLeavesNothing) {
  // The folder in this path does not exist, and the export is expected to fail rather than create
  // it.
  const QString missingFolder = dir.filePath(QStringLiteral("missing/report"));
  for (ExportFormat format : {ExportFormat::Pdf, ExportFormat::Xlsx, ExportFormat::Csv}) {
    const QString path = missingFolder + u'.' + exportSuffix(format);
    const Status exported = exportReport(*window, format, path, {});
    ASSERT_FALSE(exported) << path.toStdString();
    // The message has to name the path, so that the user can tell which file could not be written.
    EXPECT_TRUE(exported.message().contains(path)) << exported.message().toStdString();
    EXPECT_FALSE(QFile::exists(path));
  }
  // A folder where the file should be: it stays a folder.
  EXPECT_FALSE(exportReport(*window, ExportFormat::Csv, dir.path(), {}));
  EXPECT_TRUE(QFileInfo(dir.path()).isDir());
  // Covers all the attempts above: the listing shows neither the missing folder nor a partly
  // written file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_P(ReportExport, RefusesBeforeAReportIsLoaded) {
  // A second window on the same database, opened but without the year, the month and the click
  // that load a report in SetUp.
  ReportWindow opened(host, db(), services);
  opened.open();
  const QString path = dir.filePath(QStringLiteral("report.csv"));
  const Status exported = exportReport(opened, ExportFormat::Csv, path, {});
  ASSERT_FALSE(exported);
  EXPECT_EQ(exported.message(), QStringLiteral("尚未载入月报，没有可导出的内容"));
  // The refusal must come before the file is opened, or an empty one would be left behind.
  EXPECT_FALSE(QFile::exists(path));
}

XL314_DATABASE_TEST_SUITE(ReportExport);

}  // namespace
}  // namespace xl::testing

/*
 * Paints a report sheet by sheet on a paged device and builds the PDF on top of that. paintReport
 * lays out the flag table first, because its sheet count goes into the total at the foot of every
 * sheet. sheetFrame draws header, caption and foot and returns the area left, which a FormGrid or
 * the FlagTable then fills. Measuring and drawing the frame run through the same functions, so
 * both agree on the space. writeReportPdf paints into memory and saves only a finished document.
 */
#include "export/report_print.h"

#include "export/export_file.h"
#include "forms/form_view_style.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>

namespace xl {

namespace {

constexpr double kMarginMillimetres = 15;
constexpr int kPdfResolution = 300;

// Lengths on the sheet in device pixels.
class SheetMeasure {
public:
  // A point is 1/72 inch: at 300 dots per inch, points(3) is 3 * 300 / 72 = 12.5 pixels.
  explicit SheetMeasure(const QPaintDevice& device) : dotsPerPoint_(device.logicalDpiY() / 72.0) {}
  double points(double value) const { return value * dotsPerPoint_; }

private:
  double dotsPerPoint_;
};

// A page form laid out on the grid of its layout: each grid column as wide
// as its widest cell, each row as high as a line of the form's type.
class FormGrid {
public:
  // Keeps references to the page and the device, so both must outlive the grid.
  FormGrid(const ExportPage& page, const QPaintDevice& device, const SheetMeasure& measure)
      : page_(page), device_(device), padding_(measure.points(3)), gap_(measure.points(5)) {
    int columns = 0;
    int rows = 0;
    for (const ExportCell& shown : page_.cells) {
      columns = std::max(columns, shown.cell.column + shown.cell.columnSpan);
      rows = std::max(rows, shown.cell.row + shown.cell.rowSpan);
    }
    widths_.assign(static_cast<size_t>(columns), 0.0);
    rows_ = rows;
    rowHeight_ = QFontMetricsF(formFont(), &device_).height() * 1.6;
    // Cells of one column first, then the wider cells take what is missing
    // from their last column.
    for (bool spanning : {false, true})
      for (const ExportCell& shown : page_.cells) {
        if ((shown.cell.columnSpan > 1) != spanning) continue;
        // Columns of 50 and 30 with a gap of 5 span 50 + 5 + 30 = 85; a cell of 100 over both
        // lacks 15, so the second column grows to 45. If spanning cells came first, they would be
        // compared with columns not yet widened for their own cells and could add width that is
        // not needed.
        const double missing = cellWidth(shown) - spannedWidth(shown.cell.column, shown.cell.columnSpan);
        if (missing > 0) widths_[static_cast<size_t>(shown.cell.column + shown.cell.columnSpan - 1)] += missing;
      }
  }

  QSizeF size() const { return {columnX(static_cast<int>(widths_.size())), rows_ * rowHeight_}; }

  // Draws the grid with its top left corner at the painter's origin.
  void paint(QPainter& painter) const {
    for (const ExportCell& shown : page_.cells) {
      const LayoutCell& cell = shown.cell;
      const QRectF area(columnX(cell.column), cell.row * rowHeight_, spannedWidth(cell.column, cell.columnSpan),
                        cell.rowSpan * rowHeight_);
      switch (cell.kind) {
        case LayoutCell::Kind::Label:
        case LayoutCell::Kind::Heading:
          painter.setFont(formFont(cell.pointSize, cell.bold));
          painter.setPen(Qt::black);
          painter.drawText(area.adjusted(padding_ / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shown.text);
          break;
        case LayoutCell::Kind::Field: {
          // The box is inset by 8% of a row at top and bottom, so the frames of fields in
          // adjoining rows do not touch.
          const QRectF box = area.adjusted(0, rowHeight_ * 0.08, 0, -rowHeight_ * 0.08);
          painter.setPen(QPen(QColor(128, 128, 128), padding_ / 6));
          painter.setBrush(Qt::NoBrush);
          painter.drawRect(box);
          painter.setFont(formFont(cell.pointSize, cell.bold));
          painter.setPen(Qt::black);
          painter.drawText(box.adjusted(padding_, 0, -padding_, 0),
                           (shown.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown.text);
          break;
        }
        case LayoutCell::Kind::VerticalLine:
          painter.setPen(QPen(QColor(128, 128, 128), padding_ / 4));
          painter.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
          break;
      }
    }
  }

private:
  double cellWidth(const ExportCell& shown) const {
    const LayoutCell& cell = shown.cell;
    // A line has no text to measure; paint draws it through the middle of this strip.
    if (cell.kind == LayoutCell::Kind::VerticalLine) return 2 * padding_;
    const QFontMetricsF metrics(formFont(cell.pointSize, cell.bold), &device_);
    double width = metrics.horizontalAdvance(shown.text) + 2 * padding_;
    // An empty or short field still gets a box wide enough for "000,000.00".
    if (cell.kind == LayoutCell::Kind::Field)
      width = std::max(width, metrics.horizontalAdvance(QStringLiteral("000,000.00")) + 2 * padding_);
    return width;
  }
  double columnX(int column) const {
    double x = 0;
    for (int c = 0; c < column; ++c) x += widths_[static_cast<size_t>(c)] + gap_;
    return x;
  }
  // The difference of the two edges also counts the gap after the last spanned column, which is
  // taken off; gaps inside the span stay part of the cell.
  double spannedWidth(int column, int span) const { return columnX(column + span) - columnX(column) - gap_; }

  const ExportPage& page_;
  const QPaintDevice& device_;
  double padding_;
  double gap_;
  std::vector<double> widths_;
  int rows_ = 0;
  double rowHeight_ = 0;
};

// Draws one line of text in the given font, or only measures it without a
// painter; returns the height it takes.
double drawLine(QPainter* painter, const QPaintDevice& device, const QRectF& area, const QFont& font,
                Qt::Alignment alignment, const QString& text) {
  // The height depends on the font and the device, not on the text, so measuring without a painter
  // gives the same result as drawing.
  const double height = QFontMetricsF(font, &device).height();
  if (painter) {
    painter->setFont(font);
    painter->drawText(QRectF(area.left(), area.top(), area.width(), height), alignment | Qt::AlignVCenter, text);
  }
  return height;
}

// Draws what surrounds the body of a sheet, or only measures it without a
// painter: the first sheet under the report's title and header, the others
// under a short header, each with its caption and numbered at its foot.
// Returns the area left for the body.
QRectF sheetFrame(QPainter* painter, const QPaintDevice& device, const ReportDocument& document, const QString& caption,
                  int sheet, int sheets, const QRectF& paper) {
  const SheetMeasure measure(device);
  // `free` starts as the whole printable area and its top moves down past each part; setTop leaves
  // the bottom in place, so the height shrinks.
  QRectF free = paper;
  if (painter) painter->setPen(Qt::black);
  // The first sheet's header is taller than that of the later ones, so the body starts at a
  // different height. The sheet number therefore matters even when only measuring.
  if (sheet == 1) {
    free.setTop(free.top() + drawLine(painter, device, free, formFont(16, true), Qt::AlignHCenter, document.title()) +
                measure.points(6));
    const QString header = QStringLiteral("服务站：%1　　报表年月：%2　　月报类型：%3　　打印日期：%4")
                               .arg(document.station, document.period(), document.reportType,
                                    document.printed.toString(QStringLiteral("yyyy-MM-dd")));
    free.setTop(free.top() + drawLine(painter, device, free, formFont(10), Qt::AlignHCenter, header));
  } else {
    const QString header =
        QStringLiteral("%1　　服务站：%2　　报表年月：%3").arg(document.title(), document.station, document.period());
    free.setTop(free.top() + drawLine(painter, device, free, formFont(8), Qt::AlignLeft, header));
  }
  free.setTop(free.top() + measure.points(3));
  if (painter) {
    painter->setPen(QPen(Qt::black, measure.points(0.5)));
    painter->drawLine(QPointF(free.left(), free.top()), QPointF(free.right(), free.top()));
  }
  free.setTop(free.top() + measure.points(10));
  free.setTop(free.top() + drawLine(painter, device, free, formFont(12, true), Qt::AlignLeft, caption) +
              measure.points(8));

  const QFont footerFont = formFont(8);
  const double footerHeight = QFontMetricsF(footerFont, &device).height();
  drawLine(painter, device, QRectF(paper.left(), paper.bottom() - footerHeight, paper.width(), footerHeight),
           footerFont, Qt::AlignHCenter, QStringLiteral("第 %1 页 / 共 %2 页").arg(sheet).arg(sheets));
  free.setBottom(paper.bottom() - footerHeight - measure.points(6));
  return free;
}

void paintPageSheet(QPainter& painter, const ReportDocument& document, const ExportPage& page, int sheet, int sheets,
                    const QRectF& paper) {
  const QRectF free = sheetFrame(&painter, *painter.device(), document,
                                 QStringLiteral("%1　%2").arg(page.page).arg(page.caption), sheet, sheets, paper);
  const SheetMeasure measure(*painter.device());
  const FormGrid grid(page, *painter.device(), measure);
  const QSizeF size = grid.size();
  // One factor for both directions keeps the proportions, and 1.0 caps it so that a small form is
  // not enlarged: a form of 2500 by 2000 in an area of 2000 by 3000 gives min(1, 0.8, 1.5) = 0.8.
  const double scale = std::min({1.0, free.width() / size.width(), free.height() / size.height()});
  // Translating before scaling keeps the offset unscaled, so the grid's corner lands on that of
  // the free area. Restoring the state lets the next sheet start without this transform.
  painter.save();
  painter.translate(free.topLeft());
  painter.scale(scale, scale);
  grid.paint(painter);
  painter.restore();
}

// The figures to check as a table of label, value and why, the reasons
// wrapped in their column, split over as many sheets as they fill, each
// under the table's headings.
class FlagTable {
public:
  // Splits the flags into sheets at once, for the measured `body`. The columns take 30, 15 and 55
  // percent of its width and their positions are kept, so paint needs a body of the same place and
  // size.
  FlagTable(const ReportDocument& document, const QPaintDevice& device, const QRectF& body)
      : device_(device), padding_(SheetMeasure(device).points(3)) {
    const double widths[kColumns] = {body.width() * 0.3, body.width() * 0.15, body.width() * 0.55};
    double x = body.left();
    for (int column = 0; column < kColumns; ++column) {
      left_[column] = x;
      width_[column] = widths[column];
      x += widths[column];
    }
    heading_ = {QStringLiteral("项目"), QStringLiteral("本月"), QStringLiteral("原因")};
    headingHeight_ = rowHeight(heading_, true);
    std::vector<Row> sheet;
    double filled = headingHeight_;
    for (const ExportFlag& flag : document.flags) {
      Row row{{flag.label, unbroken(flag.value), unbroken(flag.why)}, 0};
      row.height = rowHeight(row.texts, false);
      // A row moves to a new sheet when it would overrun the body: with a body of 1000, a heading
      // of 50 and rows of 400, 400 and 200, two rows fill 850 and the third would reach 1050, so
      // it opens the next sheet, filled to 50 + 200 = 250. The check for an empty sheet keeps a
      // very tall first row from leaving a sheet with headings alone.
      if (!sheet.empty() && filled + row.height > body.height()) {
        sheets_.push_back(std::move(sheet));
        sheet.clear();
        filled = headingHeight_;
      }
      filled += row.height;
      sheet.push_back(std::move(row));
    }
    // Stores the last sheet; without flags there is none, and sheets() returns 0.
    if (!sheet.empty()) sheets_.push_back(std::move(sheet));
  }

  int sheets() const { return static_cast<int>(sheets_.size()); }

  // Draws the table's sheet `index` from the top of `body`.
  void paint(QPainter& painter, int index, const QRectF& body) const {
    double y = body.top();
    paintRow(painter, heading_, true, y, headingHeight_);
    y += headingHeight_;
    painter.setPen(QPen(QColor(128, 128, 128), padding_ / 6));
    painter.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
    for (const Row& row : sheets_.at(static_cast<size_t>(index))) {
      paintRow(painter, row.texts, false, y, row.height);
      y += row.height;
    }
  }

private:
  static constexpr int kColumns = 3;
  static constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  struct Row {
    QStringList texts;
    double height;
  };

  // The spaces that set a number's thousands apart ("14 387.0") do not
  // break a line, so that no number reads as two.
  static QString unbroken(const QString& text) {
    // The lookarounds match the space alone and leave the digits unconsumed, so both spaces in "1
    // 2 3" are found; spaces between words stay breakable.
    static const QRegularExpression groupSpace(QStringLiteral("(?<=\\d) (?=\\d)"));
    return QString(text).replace(groupSpace, QString(QChar::Nbsp));
  }
  QRectF cell(int column, double y, double height) const {
    return QRectF(left_[column] + padding_, y + padding_, width_[column] - 2 * padding_, height - 2 * padding_);
  }
  // Measures each text at its column's width with a height of 1e6, in effect unlimited, and takes
  // the tallest. cell() removes the padding added here: a text 40 high with padding 12.5 gives a
  // row of 65 and gets its 40 back when painted. Font and flags must match those in paintRow, or
  // lines would wrap elsewhere than measured.
  double rowHeight(const QStringList& texts, bool bold) const {
    const QFontMetricsF metrics(formFont(9, bold), &device_);
    double height = 0;
    for (int column = 0; column < kColumns; ++column)
      height = std::max(height, metrics.boundingRect(cell(column, 0, 1e6), kTextFlags, texts.at(column)).height());
    return height + 2 * padding_;
  }
  void paintRow(QPainter& painter, const QStringList& texts, bool bold, double y, double height) const {
    painter.setFont(formFont(9, bold));
    painter.setPen(Qt::black);
    for (int column = 0; column < kColumns; ++column)
      painter.drawText(cell(column, y, height), kTextFlags, texts.at(column));
  }

  const QPaintDevice& device_;
  double padding_;
  double left_[kColumns] = {};
  double width_[kColumns] = {};
  QStringList heading_;
  double headingHeight_ = 0;
  std::vector<std::vector<Row>> sheets_;
};

}  // namespace

void setReportPageLayout(QPagedPaintDevice& device) {
  device.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                  QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                  QPageLayout::Millimeter));
}

// The device's layout and resolution are read once, so they must be set before the call, as
// writeReportPdf does. After a failure the output on the device is incomplete.
Status paintReport(const ReportDocument& document, QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return Failure{QStringLiteral("无法在打印设备上绘制")};
  painter.setRenderHint(QPainter::Antialiasing);
  // The painter's origin is the top left corner of the printable area.
  const QRectF paper(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
  const int pages = static_cast<int>(document.pages.size());
  // The sheets of the figures to check follow the pages, so none is the first.
  const QString flagsCaption = ReportDocument::flagsCaption();
  // Measured as sheet 2 because the later sheets share the short header. The total of 2 enters
  // only the foot's text and does not change the height, so the real total need not be known yet.
  const FlagTable flags(document, device, sheetFrame(nullptr, device, document, flagsCaption, 2, 2, paper));
  const int sheets = pages + flags.sheets();
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    // begin() has already opened the first sheet, so only the later ones ask for a new page.
    if (sheet > 1 && !device.newPage()) return Failure{QStringLiteral("无法开始第 %1 页").arg(sheet)};
    if (sheet <= pages) {
      paintPageSheet(painter, document, document.pages[static_cast<size_t>(sheet - 1)], sheet, sheets, paper);
      continue;
    }
    const QRectF body = sheetFrame(&painter, device, document, flagsCaption, sheet, sheets, paper);
    flags.paint(painter, sheet - pages - 1, body);
  }
  if (!painter.end()) return Failure{QStringLiteral("无法完成打印输出")};
  return {};
}

namespace {

// The document's properties as XMP metadata: Qt's PDF writer puts only the
// title and the creator into the document information, so the author (the
// station), the subject and the date of the export are given here.
QByteArray xmpMetadata(const ReportDocument& document, PdfForm form) {
  // Escaping keeps a "<" or "&" in the station or another text from breaking the XML.
  const auto escaped = [](const QString& text) { return text.toHtmlEscaped().toUtf8(); };
  QByteArray xmp = QByteArrayLiteral(
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
      " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n");
  xmp += "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + escaped(document.name()) +
         "</rdf:li></rdf:Alt></dc:title>\n";
  xmp += "<dc:creator><rdf:Seq><rdf:li>" + escaped(document.station) + "</rdf:li></rdf:Seq></dc:creator>\n";
  xmp += "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + escaped(document.subject()) +
         "</rdf:li></rdf:Alt></dc:description>\n";
  xmp += "<xmp:CreateDate>" + document.printed.toString(Qt::ISODate).toLatin1() + "</xmp:CreateDate>\n";
  xmp += "<xmp:CreatorTool>xl314</xmp:CreatorTool>\n";
  // A PDF/A file has to declare its part and conformance level in the metadata; a plain PDF must
  // not claim them.
  if (form == PdfForm::Archive) xmp += "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n";
  xmp += "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"r\"?>";
  return xmp;
}

}  // namespace

Status writeReportPdf(const ReportDocument& document, const QString& path, PdfForm form) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner scope ends the writer before the buffer is read. A failed painting returns from
    // inside it, before the target file is touched.
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kPdfResolution);
    pdf.setTitle(document.name());
    pdf.setCreator(QStringLiteral("xl314"));
    if (form == PdfForm::Archive) pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    pdf.setDocumentXmpMetadata(xmpMetadata(document, form));
    setReportPageLayout(pdf);
    if (const Status painted = paintReport(document, pdf); !painted)
      return Failure{QStringLiteral("无法写出 PDF：%1").arg(painted.message())};
  }
  return saveExportFile(path, buffer.data());
}

}  // namespace xl

#include "export/report_csv.h"

#include "export/export_file.h"

#include <QStringList>

namespace xl {

namespace {

// A field quoted where it holds a separator, a quote or a line break.
QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
  return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString csvLine(const QStringList& fields) {
  QStringList quoted;
  for (const QString& field : fields) quoted << csvField(field);
  return quoted.join(u',') + QStringLiteral("\r\n");
}

QString csvValue(const ExportField& field) {
  return field.number.isNull() ? field.text : QString(field.text).remove(u',');
}

}  // namespace

QByteArray reportCsv(const ReportDocument& document) {
  QString text = csvLine({QStringLiteral("页"), QStringLiteral("项目"), QStringLiteral("栏目"), QStringLiteral("本月"),
                          QStringLiteral("年累计")});
  for (const ExportPage& page : document.pages)
    for (const ExportFigure& figure : page.figures)
      text += csvLine({page.caption, figure.label, figure.column, csvValue(figure.month),
                       figure.yearToDate ? csvValue(*figure.yearToDate) : QString()});
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool writeReportCsv(const ReportDocument& document, const QString& path, QString* error) {
  return saveExportFile(path, reportCsv(document), error);
}

}  // namespace xl

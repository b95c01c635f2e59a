#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace xl {

class PageForm;

// The upload file of one monthly record, in the format of
// docs/upload-format.md: a header line (format name, version, station,
// period, report type), one line of the record's 148 columns in the record
// order, and a trailer with the column count and the SHA-256 of the lines
// above. Plain ASCII, fields separated by '|', lines ended by CR LF.
struct UploadFile {
  static constexpr const char* kFormatName = "XL314-UPLOAD";
  static constexpr int kFormatVersion = 1;
  static constexpr const char* kTrailerName = "END";

  QString fileName;    // station_yyyymm.txt, e.g. "01_202612.txt"
  QByteArray content;  // the whole file
};

// The upload file of row 1 of `record` (a form over the monthly record's
// columns) for report type `reportType`. Report type 0 reports its repair
// counts by model group and leaves the by-order-type counts empty; report
// type 1 the other way round. A failure tells why when the record cannot
// be uploaded: no row, a station code that cannot stand in a file name, a
// year or month that is not one, any other report type.
Result<UploadFile> buildUploadFile(const PageForm& record, int reportType);

}  // namespace xl

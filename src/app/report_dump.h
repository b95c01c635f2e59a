#pragma once

#include "window/report_window.h"

#include <QJsonObject>
#include <QString>

namespace xl {

// What the report window shows on pages 2 to 8, for the command line.
// Both start with the station, the period, the report type and whether the
// pages hold the stored report or one generated afresh and not yet saved
// (JSON "contents": "stored", "generated-unsaved" or "none").
// The JSON holds, for each page form dw_1 ... dw_7, every column (display
// fields included) and computed field by name with its value, the text it
// shows and whether the user sees it, the form object, and the text and
// visibility of its named labels (the titles of page 4).
QJsonObject reportJson(ReportWindow& window);

// The pages as the user reads them: each page's layout line by line, labels
// as they read, fields in brackets with their shown text, hidden objects
// left out.
QString reportText(ReportWindow& window);

}  // namespace xl

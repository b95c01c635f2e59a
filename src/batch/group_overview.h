#pragma once

#include "batch/batch_run.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace xl {

// One station of the group's overview of a period: whether its record is
// stored, what the group's runs know of it, and the headline figures of the
// stored report.
struct OverviewRow {
  BatchStation station;
  bool stored = false;
  QString runState;  // the last run's state; empty when no run recorded the station
  QString savedAt;   // UTC, ISO 8601; empty when unknown
  QString uploadedAt;
  std::vector<HeadlineFigure> figures;  // empty when nothing is stored
};

// The keys of the headline figures, in the order the overview shows them.
const QStringList& headlineFigureKeys();
// The caption of a headline figure's key (of those and of "review_flags",
// the review's count); an unknown key as it is.
QString headlineFigureLabel(const QString& key);

// The overview's columns and a row's texts in them: station, report type,
// state ("无", "已存储", "已保存 …", "已上载 …"), the last run's state and
// the headline figures.
QStringList overviewHeader();
QStringList overviewFields(const OverviewRow& row);
// The first column that holds a number.
inline constexpr int kFirstFigureColumn = 4;

// The overview as the program's CSV.
QByteArray overviewCsv(const std::vector<OverviewRow>& rows);

}  // namespace xl

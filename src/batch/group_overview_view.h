#pragma once

#include "batch/group_overview.h"
#include "platform/result.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QSortFilterProxyModel;
class QTableView;

namespace xl {

// The window 集团月报概况: for a period typed as YYYY-MM, one row a station
// with the state of its record and its headline figures, sortable by any
// column, exported as CSV. A double-click asks for that station's report.
class GroupOverviewView : public QWidget {
  Q_OBJECT
public:
  // Reads the overview of a year ("YYYY") and month ("MM").
  using Loader = std::function<Result<std::vector<OverviewRow>>(const QString& year, const QString& month)>;

  GroupOverviewView(Loader loader, const QString& year, const QString& month, QWidget* parent = nullptr);

  // Reads the period in the field again; false when the period is not a
  // month or the read failed, which the foot line then says.
  bool refresh();
  // Writes the rows shown to `file`, or to one the user picks when empty.
  bool exportCsv(QString file = {});

  QLineEdit* periodField() const { return period_; }
  QTableView* table() const { return table_; }
  QLabel* foot() const { return foot_; }

signals:
  void stationChosen(const QString& station, const QString& year, const QString& month);

private:
  void showRows(const std::vector<OverviewRow>& rows);

  Loader loader_;
  QLineEdit* period_;
  QTableView* table_;
  QStandardItemModel* model_;
  QSortFilterProxyModel* proxy_;
  QLabel* foot_;
  std::vector<OverviewRow> rows_;
  QString year_;
  QString month_;
};

}  // namespace xl

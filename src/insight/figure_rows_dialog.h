#pragma once

#include "insight/figure_rows_model.h"
#include "platform/result.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace xl {

// The rows behind a generated figure: sortable by any column, filtered by
// a text, the figure's total at the foot, exportable as CSV. It only reads.
class FigureRowsDialog : public QDialog {
  Q_OBJECT
public:
  FigureRowsDialog(SqlConnection& db, const GeneratedFigure& figure, QWidget* parent = nullptr);

  FigureRowsModel* model() const { return model_; }
  QSortFilterProxyModel* proxy() const { return proxy_; }
  QTableView* table() const { return table_; }
  QLineEdit* filter() const { return filter_; }
  QLabel* foot() const { return foot_; }

  // Writes every row and the total as a CSV file; asks for the file name
  // when none is given. Nothing is written after a database error.
  bool exportCsv(QString file = {});

private:
  void showFoot();

  SqlConnection& db_;
  GeneratedFigure figure_;
  FigureRowsModel* model_;
  QSortFilterProxyModel* proxy_;
  QTableView* table_;
  QLineEdit* filter_;
  QLabel* foot_;
  QPushButton* export_;
  std::optional<Decimal> total_;
  Status read_;  // the failure of the total's or the rows' read, which the foot shows
};

}  // namespace xl

#pragma once

#include "insight/figure_rows.h"

#include <QAbstractTableModel>

namespace xl {

// The rows behind a figure for a view: fetched a page at a time as the view
// scrolls (canFetchMore / fetchMore), so that a long list opens at once.
// A database error ends the fetching and is announced by failed().
class FigureRowsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static constexpr int kPageRows = 500;
  // The role by which a column sorts: numbers as numbers.
  static constexpr int kSortRole = Qt::UserRole;

  FigureRowsModel(SqlConnection& db, const GeneratedFigure& figure, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // Fetches every remaining row; false after a database error.
  bool fetchAll();
  const std::vector<FigureRow>& rows() const { return rows_; }
  const GeneratedFigure& figure() const { return figure_; }
  QString error() const { return reader_.error(); }

signals:
  void failed(const QString& message);

private:
  GeneratedFigure figure_;
  FigureRowReader reader_;
  std::vector<FigureRow> rows_;
  bool failed_ = false;
};

}  // namespace xl

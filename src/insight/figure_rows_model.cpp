/*
 * Presents the rows of a figure as a flat table that grows by pages: fetchMore() takes up to 500
 * rows from the reader and appends them to those kept. The first failed page sets failed_, which
 * turns canFetchMore() false for good, so that neither a view nor fetchAll() asks the reader
 * again.
 */
#include "insight/figure_rows_model.h"

namespace xl {

FigureRowsModel::FigureRowsModel(SqlConnection& db, const GeneratedFigure& figure, QObject* parent)
    : QAbstractTableModel(parent), figure_(figure), reader_(db, figure) {}

int FigureRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FigureRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(figureRowHeaders(figure_).size());
}

QVariant FigureRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const FigureRow& row = rows_.at(static_cast<size_t>(index.row()));
  const QString text = figureRowTexts(figure_, row).at(index.column());
  const bool number = isNumberColumn(figure_, index.column());
  if (role == Qt::DisplayRole) return text;
  if (role == Qt::TextAlignmentRole && number) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role == kSortRole) {
    if (!number) return text;
    return text.isEmpty() ? QVariant() : QVariant(QString(text).remove(u',').toDouble());  // ordering only
  }
  return {};
}

QVariant FigureRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return figureRowHeaders(figure_).at(section);
  return section + 1;
}

bool FigureRowsModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && !failed_ && !reader_.atEnd();
}

void FigureRowsModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  std::optional<std::vector<FigureRow>> page = reader_.next(kPageRows);
  if (!page) {
    failed_ = true;
    emit failed(reader_.error());
    return;
  }
  // An empty page would put the last row number before the first, which beginInsertRows() does not
  // allow.
  if (page->empty()) return;
  const int first = static_cast<int>(rows_.size());
  // With 500 rows held, a page of 500 is announced as rows 500 to 999, before rows_ changes.
  beginInsertRows({}, first, first + static_cast<int>(page->size()) - 1);
  rows_.insert(rows_.end(), page->begin(), page->end());
  endInsertRows();
}

bool FigureRowsModel::fetchAll() {
  while (canFetchMore({})) fetchMore({});
  return !failed_;
}

}  // namespace xl

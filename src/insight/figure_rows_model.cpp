#include "insight/figure_rows_model.h"

namespace xl {

namespace {

enum Column { kSerial = 1, kItem = 2, kAmount = 8 };

}  // namespace

FigureRowsModel::FigureRowsModel(SqlConnection& db, const GeneratedFigure& figure, QObject* parent)
    : QAbstractTableModel(parent), reader_(db, figure) {}

int FigureRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FigureRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(figureRowHeaders().size());
}

QVariant FigureRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const FigureRow& row = rows_.at(static_cast<size_t>(index.row()));
  const int column = index.column();
  if (role == Qt::DisplayRole) return figureRowTexts(row).at(column);
  if (role == Qt::TextAlignmentRole && (column == kSerial || column == kItem || column == kAmount))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role == kSortRole) {
    if (column == kSerial) return row.serial.isNull() ? QVariant() : QVariant(row.serial.value());
    if (column == kItem) return row.item.isNull() ? QVariant() : QVariant(row.item.value());
    if (column == kAmount)
      return row.amount.isNull() ? QVariant() : QVariant(row.amount.toString().toDouble());  // ordering only
    return figureRowTexts(row).at(column);
  }
  return {};
}

QVariant FigureRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return figureRowHeaders().at(section);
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
  if (page->empty()) return;
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(page->size()) - 1);
  rows_.insert(rows_.end(), page->begin(), page->end());
  endInsertRows();
}

bool FigureRowsModel::fetchAll() {
  while (canFetchMore({})) fetchMore({});
  return !failed_;
}

}  // namespace xl

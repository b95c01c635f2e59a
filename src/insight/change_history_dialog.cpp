/*
 * Fills a read-only table with the logged changes of one figure while the dialog is being
 * constructed. The log is read once, and the connection is not kept afterwards. The message line
 * tells a failed read, an empty log and a filled table apart, and the table has rows only in the
 * last case. The column name selects the entries, while the figure's name serves only the title.
 */
#include "insight/change_history_dialog.h"

#include "insight/view_dialog_layout.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace xl {

ChangeHistoryDialog::ChangeHistoryDialog(SqlConnection& db, const QString& station, const QString& year,
                                         const QString& month, const QString& column, const QString& figure,
                                         QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(this)), message_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("修改记录：%1（%2年%3月）").arg(figure, year, month));
  const QStringList headers{QStringLiteral("时间"),         QStringLiteral("原值"),       QStringLiteral("新值"),
                            QStringLiteral("操作系统用户"), QStringLiteral("数据库用户"), QStringLiteral("工作站")};
  table_->setColumnCount(static_cast<int>(headers.size()));
  table_->setHorizontalHeaderLabels(headers);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);

  const auto entries = readChangeLog(db, station, year, month, column);
  if (!entries) {
    // The reason is fetched from the connection straight after the failed read, before another
    // statement could replace it.
    message_->setText(QStringLiteral("读取修改记录失败：%1").arg(db.lastError()));
  } else if (entries->empty()) {
    message_->setText(QStringLiteral("这个数字还没有被保存修改过"));
  } else {
    // The rows must exist first, since setItem has no effect outside the table's size.
    table_->setRowCount(static_cast<int>(entries->size()));
    int row = 0;
    for (const ChangeLogEntry& e : *entries) {
      // The order must match the headers above, as cells are placed by position. The table takes
      // ownership of each item.
      const QStringList cells{e.changedAt, e.oldValue, e.newValue, e.osUser, e.databaseUser, e.hostName};
      for (int c = 0; c < cells.size(); ++c) table_->setItem(row, c, new QTableWidgetItem(cells[c]));
      ++row;
    }
    message_->setText(QStringLiteral("共 %1 次修改，新的在前").arg(entries->size()));
  }
  // Only now do the contents exist that the widths are measured from.
  table_->resizeColumnsToContents();
  layOutViewDialog(*this, {}, table_, message_);
  resize(760, 320);
}

}  // namespace xl

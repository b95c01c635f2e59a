#pragma once

#include "maintenance/change_log.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace xl {

// "修改记录": the changes that saves made to one figure of a station's
// month, newest first, with who made them and where. It only reads.
class ChangeHistoryDialog : public QDialog {
  Q_OBJECT
public:
  ChangeHistoryDialog(SqlConnection& db, const QString& station, const QString& year, const QString& month,
                      const QString& column, const QString& figure, QWidget* parent = nullptr);

  QTableWidget* table() const { return table_; }
  QLabel* message() const { return message_; }

private:
  QTableWidget* table_;
  QLabel* message_;
};

}  // namespace xl

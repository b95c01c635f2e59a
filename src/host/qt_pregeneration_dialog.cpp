/*
 * Explains what the report needs and offers three answers as buttons. Each button stores its code
 * in the shared answer and then closes the dialog, and ask() returns that stored code once the
 * modal loop ends.
 */
#include "host/qt_pregeneration_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace xl {

QtPregenerationDialog::QtPregenerationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("w_xl314_001"));
  setWindowTitle(QStringLiteral("生成月报"));
  setModal(true);

  auto* text =
      new QLabel(QStringLiteral("本月的售后服务月报将根据本站的业务数据（维修单、工时、备件销售、出库、库存和采购）"
                                "重新计算。\n\n"
                                "生成前，本月的月报记录必须已经存在，其中手工填写的数字"
                                "（工作日、非生产工时、各项成本等）也必须已经录入。"),
                 this);
  text->setWordWrap(true);
  text->setMinimumWidth(420);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(buttons);

  generate_ = addAnswer(QStringLiteral("生成(&G)"), kGenerate);
  showStored_ = addAnswer(QStringLiteral("显示已存月报(&S)"), kShowStored);
  closeWindow_ = addAnswer(QStringLiteral("关闭月报窗口(&C)"), kCloseReportWindow);
  // The pointers are filled just above; the order here is the order on screen, after the stretch
  // that pushes the buttons to the right.
  for (QPushButton* button : {generate_, showStored_, closeWindow_}) buttons->addWidget(button);
  generate_->setDefault(true);
}

QPushButton* QtPregenerationDialog::addAnswer(const QString& text, int answer) {
  auto* button = new QPushButton(text, this);
  // Every button accepts, so the dialog's own result code cannot tell the answers apart; only
  // answer_ can.
  connect(button, &QPushButton::clicked, this, [this, answer] {
    answer_ = answer;
    accept();
  });
  return button;
}

int QtPregenerationDialog::ask() {
  // Reset on each call, or closing the window would return the answer of an earlier round.
  answer_ = kShowStored;
  exec();
  return answer_;
}

}  // namespace xl

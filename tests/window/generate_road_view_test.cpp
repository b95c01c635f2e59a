#include "platform/form_view.h"
#include "support/period_typing.h"
#include "support/report_window_fixture.h"
#include "window/period_field.h"
#include "window/report_window_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace xl {
namespace {

using testing::typeInto;

// The whole road of a generation as the user takes it: open the window,
// type the period, press 确定, confirm the question and the dialog.
class GenerateRoadView : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0},
                   {"nywjd", 2},
                   {"njdslgr", "4.0"},
                   {"nslnl", 100},
                   {"njdbslgr", "0.0"},
                   {"nbslnl", 80},
                   {"njdxtgr", "0.0"},
                   {"nxtnl", 40},
                   {"njdgw", 2},
                   {"nbjgw", 1}});
    insertRecord("2003", "05", {{"ngzr", "20.0"}, {"ngssrc", "1234.00"}, {"nqtsr", "100.00"}});
    insertGroup("1", QStringLiteral("Kestra 轿车"));
  }

  QString shown(ReportWindowView& view, int form, const char* name) {
    QWidget* widget = view.formView(form)->widgetFor(QString::fromLatin1(name));
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    ADD_FAILURE() << "no field " << name << " on dw_" << form;
    return QString();
  }
};

TEST_P(GenerateRoadView, GeneratedReportIsShownOnPagesTwoToEight) {
  openWindow();
  ReportWindowView view(*window);
  view.resize(1000, 600);
  view.show();
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  for (int page = 2; page <= 8; ++page) EXPECT_FALSE(view.tab_1()->isTabEnabled(page - 1));

  services.messageAnswers = {1};
  services.dialogAnswers = {0};
  typeInto(view.sle_1(), QStringLiteral("2003"));
  typeInto(view.sle_2(), QStringLiteral("5"));
  QTest::mouseClick(view.cb_1(), Qt::LeftButton);

  EXPECT_EQ(services.messages(), QStringList{QStringLiteral("重新生成月报吗?")});
  for (int page = 2; page <= 8; ++page) EXPECT_TRUE(view.tab_1()->isTabEnabled(page - 1)) << page;
  view.tab_1()->setCurrentIndex(3);
  EXPECT_EQ(window->selectedPage(), 4);
  // Figures of the generation: effective workers of the profile per
  // mechanical work station, the labour income of the orders (none) in place of the stored 1234.00, the
  // other income of the record and the working days.
  EXPECT_EQ(shown(view, 2, "mjd"), QStringLiteral("2.00"));
  EXPECT_EQ(shown(view, 3, "c11"), QStringLiteral("10.1Kestra 轿车维修次数"));
  EXPECT_EQ(shown(view, 3, "rtc"), QStringLiteral("0.00"));
  EXPECT_EQ(shown(view, 5, "ngssrc"), QStringLiteral("0"));
  EXPECT_EQ(shown(view, 7, "nqtsr"), QStringLiteral("100.00"));
  EXPECT_EQ(shown(view, 7, "c47"), QStringLiteral("100.00"));
  EXPECT_FALSE(view.formView(4)->widgetFor("nscxcby")->property("readOnly").toBool());
}

XL314_DATABASE_TEST_SUITE(GenerateRoadView);

}  // namespace
}  // namespace xl

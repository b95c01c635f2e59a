/*
 * Drives d_xl314_005 through a real FormView with simulated keys, without a database. Keys go to
 * whichever widget has the focus, so the tests check the tab order together with the values that
 * arrive in the form. Signal spies on the form count accepted changes and refused entries.
 */
#include "forms/form_view.h"
#include "window/d_xl314_005.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

// The hours page as the user types into it: its six entry fields, nothing else.
class Page5Entry : public ::testing::Test {
protected:
  // The inserted row is the row 1 that the tests read. The window must be active before any
  // typing, because focusWidget() depends on it.
  void SetUp() override {
    form.setDefinition(d_xl314_005());
    form.insertRow();
    view.resize(1000, 560);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  }
  // Gives null when the field's widget is not a line edit.
  QLineEdit* edit(const QString& name) { return qobject_cast<QLineEdit*>(view.widgetFor(name)); }
  QWidget* focused() { return QApplication::focusWidget(); }
  // Tab leaves the field, which is when its text is checked and taken over. A refused text keeps
  // the focus where it was.
  void type(const QString& text) {
    QTest::keyClicks(focused(), text);
    QTest::keyClick(focused(), Qt::Key_Tab);
  }

  // Must stay declared before `view`, which is built on it and has to be destroyed first.
  PageForm form;
  FormView view{form};
};

TEST_F(Page5Entry, TheSixEntryFieldsTakeTypingInTheirOrder) {
  QSignalSpy changes(&form, &PageForm::itemChanged);
  const QStringList order{u"nscxcby"_s, u"nscxcyb"_s, u"nscxcbj"_s, u"nscxgsg"_s, u"nqtbmcl"_s, u"npdi"_s};
  const QStringList typed{u"10"_s, u"20.5"_s, u"30"_s, u"15"_s, u"5"_s, u"4.5"_s};
  edit(order[0])->setFocus();
  for (int i = 0; i < order.size(); ++i) {
    ASSERT_EQ(focused(), edit(order[i])) << order[i].toStdString();
    type(typed[i]);
  }
  EXPECT_EQ(focused(), edit(order[0])) << "the entry order wraps around";
  // Fatal on purpose: the loop below indexes the recorded signals.
  ASSERT_EQ(changes.count(), 6);
  for (int i = 0; i < order.size(); ++i) {
    EXPECT_EQ(changes[i][1].toString(), order[i]);
    EXPECT_TRUE(form.itemDecimal(1, order[i]).sameAs(Decimal::fromText(typed[i]))) << order[i].toStdString();
  }
  EXPECT_EQ(edit(u"nscxcyb"_s)->text(), u"20.5"_s);
  // Totals and the rest of the page take the focus but no typing.
  for (const QString& shown : {u"nscxgsc"_s, u"nscxgsi"_s, u"nfscxwgs"_s, u"zgs"_s, u"ldxl"_s})
    EXPECT_TRUE(edit(shown)->isReadOnly()) << shown.toStdString();
}

TEST_F(Page5Entry, AValueTheMaskRefusesStaysInItsFieldAndChangesNothing) {
  QSignalSpy errors(&form, &PageForm::itemError);
  edit(u"nscxcby"_s)->setFocus();
  type(u"12345678"_s);  // eight whole digits where the mask holds seven
  EXPECT_EQ(focused(), edit(u"nscxcby"_s));
  // Selects the refused text, which is still in the field, so that the next typing replaces it
  // instead of adding to it.
  edit(u"nscxcby"_s)->selectAll();
  type(u"1.25"_s);  // two fraction digits where the mask holds one
  EXPECT_EQ(focused(), edit(u"nscxcby"_s));
  EXPECT_EQ(errors.count(), 2);
  EXPECT_TRUE(form.item(1, u"nscxcby"_s).isNull());

  edit(u"nscxcby"_s)->selectAll();
  type(u"1234567.5"_s);
  EXPECT_EQ(focused(), edit(u"nscxcyb"_s));
  EXPECT_TRUE(form.itemDecimal(1, u"nscxcby"_s).sameAs(Decimal::fromText(u"1234567.5")));
}

TEST_F(Page5Entry, ReadOnlyStopsTypingUntilTurnedOff) {
  QSignalSpy changes(&form, &PageForm::itemChanged);
  form.setReadOnly(true);
  EXPECT_TRUE(edit(u"npdi"_s)->isReadOnly());
  // Sent to the field directly, so the result does not depend on where the focus is.
  QTest::keyClicks(edit(u"npdi"_s), u"7"_s);
  QTest::keyClick(edit(u"npdi"_s), Qt::Key_Tab);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_TRUE(form.item(1, u"npdi"_s).isNull());

  form.setReadOnly(false);
  edit(u"npdi"_s)->setFocus();
  type(u"7"_s);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(form.itemDecimal(1, u"npdi"_s).sameAs(Decimal(7)));
}

}  // namespace
}  // namespace xl

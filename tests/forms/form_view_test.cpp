/*
 * Drives a FormView with simulated keys and compares its widgets with the PageForm behind it.
 * Typed text goes from a line edit into the form when the field is left; the form answers with
 * itemChanged or itemError, and the view shows the stored value again. Writes made by code take
 * the other way, from the form to the widgets. The fixture needs an active window before keys are
 * sent, because focus decides which field receives them.
 */
#include "forms/form_view.h"

#include "form_definition_parts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

using testing::cell;
using testing::column;

// Three entry fields whose entry order differs from their layout order, a
// display column, a computed total and a named percent sign.
PageFormDefinition entryForm() {
  using K = LayoutCell::Kind;
  PageFormDefinition d;
  d.name = u"entry"_s;
  // The last argument is the entry position, so typing runs e2, e1, e3 although the layout places
  // e1 first. The columns d and key have none and are not part of that order.
  d.columns = {column(u"e1"_s, SqlType::Decimal, 1, u"####.0"_s, 20),
               column(u"e2"_s, SqlType::Integer, 0, u"###"_s, 10), column(u"e3"_s, SqlType::Decimal, 1, {}, 30),
               column(u"d"_s, SqlType::Decimal, 2), column(u"key"_s, SqlType::Text, 0)};
  d.columns[3].format = u"###0.00"_s;
  // The blanks around the names are deliberate, as expressions may contain them.
  d.computed = {{u"total"_s, u" e1 + e2 + e3 "_s, u"0.0"_s}};
  // The key column has no cell, and the percent sign carries a name so that code can hide it or
  // change its text.
  d.layout = {cell(K::Heading, 0, 1, u"月小时"_s),         cell(K::Heading, 0, 2, u"占出勤小时的%"_s),
              cell(K::Label, 1, 0, u"15.1.1 保养工时"_s),  cell(K::Field, 1, 1, {}, u"e1"_s),
              cell(K::Label, 2, 0, u"15.1.2 一般维修"_s),  cell(K::Field, 2, 1, {}, u"e2"_s),
              cell(K::Label, 3, 0, u"15.2 生产性工时G"_s), cell(K::Field, 3, 1, {}, u"e3"_s),
              cell(K::Label, 3, 3, u"%"_s, u"c1q"_s),      cell(K::Label, 4, 0, u"17 生产性C+G+I工时"_s),
              cell(K::Field, 4, 1, {}, u"total"_s),        cell(K::Field, 4, 2, {}, u"d"_s)};
  d.greyFieldsExceptEntry = true;
  return d;
}

class FormViewTyping : public ::testing::Test {
protected:
  // The form is filled after the view was built on it, so the view has to follow the definition
  // and the row through the form's signals.
  void SetUp() override {
    form.setDefinition(definition);
    form.insertRow();
    form.setItem(1, u"d"_s, Decimal::fromText(u"2.125"));
    view.resize(640, 240);
    view.show();
    view.activateWindow();
    // Without an active window there is no focus widget, and the key helpers would be handed a
    // null pointer.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  }
  // Looks the widget up on each call, so no pointer is kept across a new definition. The result is
  // null for an unknown name or for a widget that is no line edit, such as the label c1q.
  QLineEdit* edit(const char* name) { return qobject_cast<QLineEdit*>(view.widgetFor(QString::fromLatin1(name))); }
  QWidget* focused() { return QApplication::focusWidget(); }
  // Focus is asked for twice because the leaving key must go to whichever widget has it after the
  // typing.
  void type(const char* text, Qt::Key leave) {
    QTest::keyClicks(focused(), QString::fromLatin1(text));
    QTest::keyClick(focused(), leave);
  }

  PageFormDefinition definition = entryForm();
  PageForm form;
  // The view holds on to the form, so it is declared after it: it is built later and destroyed
  // first.
  FormView view{form};
};

// Entry positions 10, 20 and 30 give e2, e1, e3 and then e2 again. Tab and Return both move
// forward, and Backtab goes back.
TEST_F(FormViewTyping, TabAndEnterFollowTheEntryOrder) {
  QSignalSpy changes(&form, &PageForm::itemChanged);
  edit("e2")->setFocus();
  type("12", Qt::Key_Tab);
  EXPECT_EQ(focused(), edit("e1"));
  type("3.5", Qt::Key_Return);
  EXPECT_EQ(focused(), edit("e3"));
  type("7.5", Qt::Key_Tab);
  EXPECT_EQ(focused(), edit("e2")) << "the order wraps around";
  QTest::keyClick(focused(), Qt::Key_Backtab);
  EXPECT_EQ(focused(), edit("e3"));

  // Three changes for four departures: going back from e2 without typing reports nothing.
  ASSERT_EQ(changes.count(), 3);
  EXPECT_EQ(changes[0][1].toString(), u"e2"_s);
  EXPECT_EQ(changes[1][1].toString(), u"e1"_s);
  EXPECT_EQ(changes[1][2].toString(), u"3.5"_s);
  EXPECT_EQ(changes[2][1].toString(), u"e3"_s);
  EXPECT_TRUE(form.item(1, u"e2"_s).toDecimal().sameAs(Decimal(12)));
  EXPECT_EQ(edit("e1")->text(), u"3.5"_s);
  // The total was recomputed from 3.5 + 12 + 7.5 and shown under the format 0.0.
  EXPECT_EQ(edit("total")->text(), u"23.0"_s);
  // The stored 2.125 is rounded for display by ###0.00.
  EXPECT_EQ(edit("d")->text(), u"2.13"_s);
  // A computed field takes the focus for the keyboard, never typing.
  EXPECT_EQ(edit("d")->focusPolicy(), Qt::StrongFocus);
  EXPECT_TRUE(edit("d")->isReadOnly());
  EXPECT_TRUE(edit("d")->styleSheet().contains(u"QLineEdit:focus"_s)) << "the focus is visible";
}

// The mask ####.0 allows four whole digits, so 12345 is refused on leaving. Focus stays, the typed
// text remains for correction, and the form still holds NULL.
TEST_F(FormViewTyping, ARefusedValueKeepsTheInputInItsField) {
  QSignalSpy errors(&form, &PageForm::itemError);
  QSignalSpy changes(&form, &PageForm::itemChanged);
  edit("e1")->setFocus();
  type("12345", Qt::Key_Tab);
  EXPECT_EQ(focused(), edit("e1"));
  EXPECT_EQ(edit("e1")->text(), u"12345"_s);
  EXPECT_EQ(errors.count(), 1);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_TRUE(form.item(1, u"e1"_s).isNull());

  // Selecting everything makes the next text replace the refused one.
  edit("e1")->selectAll();
  type("1234.5", Qt::Key_Tab);
  EXPECT_EQ(focused(), edit("e3"));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(edit("e1")->text(), u"1234.5"_s);
}

TEST_F(FormViewTyping, ReadOnlyStopsTyping) {
  QSignalSpy changes(&form, &PageForm::itemChanged);
  form.setReadOnly(true);
  EXPECT_TRUE(edit("e1")->isReadOnly());
  // The keys go straight to the field, so the result does not depend on where the focus is.
  QTest::keyClicks(edit("e1"), u"5"_s);
  QTest::keyClick(edit("e1"), Qt::Key_Tab);
  EXPECT_EQ(edit("e1")->text(), u""_s);

  form.setItem(1, u"e1"_s, Decimal(4));
  // The mask ####.0 also gives the display layout, hence 4.0 for a plain 4.
  EXPECT_EQ(edit("e1")->text(), u"4.0"_s) << "code still writes, the view still shows it";

  form.setReadOnly(false);
  EXPECT_FALSE(edit("e1")->isReadOnly());
  edit("e1")->setFocus();
  // The field shows 4.0 at this point; with the selection the 6 replaces it.
  edit("e1")->selectAll();
  type("6", Qt::Key_Tab);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(form.item(1, u"e1"_s).toDecimal().sameAs(Decimal(6)));
}

// Hiding e1, the second in the entry order, makes Tab go from e2 straight to e3. A text set on a
// hidden label is kept.
TEST_F(FormViewTyping, HiddenObjectsAreNotShownAndPassedOver) {
  form.setObjectVisible(u"e1"_s, false);
  form.setObjectVisible(u"c1q"_s, false);
  form.setObjectText(u"c1q"_s, u"‰"_s);
  // isHidden tells whether the widget itself was hidden, independent of whether its window is on
  // screen.
  EXPECT_TRUE(edit("e1")->isHidden());
  auto* percent = qobject_cast<QLabel*>(view.widgetFor(u"c1q"_s));
  ASSERT_TRUE(percent);
  EXPECT_TRUE(percent->isHidden());
  EXPECT_EQ(percent->text(), u"‰"_s);
  EXPECT_EQ(view.widgetFor(u"nosuch"_s), nullptr);

  edit("e2")->setFocus();
  type("1", Qt::Key_Tab);
  EXPECT_EQ(focused(), edit("e3"));

  form.setDefinition(definition);
  EXPECT_FALSE(edit("e1")->isHidden()) << "a new definition shows every object again";
}

// Maps a point five pixels from the field's left edge, at half its height, into the view and reads
// that pixel of the grabbed image. The field must be inside the visible part of the view.
QColor backgroundOf(const QImage& image, QWidget* view, QWidget* field) {
  // Inside the lowered border, left of the right-aligned text.
  return image.pixelColor(field->mapTo(view, QPoint(5, field->height() / 2)));
}

// e1 and e3 have an entry position and stay white; d and the computed total have none and take the
// grey.
TEST_F(FormViewTyping, OnlyEntryFieldsAreWhiteWhenTheFormGreysTheRest) {
  const QImage image = view.grab().toImage();
  EXPECT_EQ(backgroundOf(image, &view, edit("e1")), QColor(Qt::white));
  EXPECT_EQ(backgroundOf(image, &view, edit("e3")), QColor(Qt::white));
  EXPECT_EQ(backgroundOf(image, &view, edit("d")), QColor(192, 192, 192));
  EXPECT_EQ(backgroundOf(image, &view, edit("total")), QColor(192, 192, 192));
}

// Grid widgets carry their column's name as object name, which is how findChildren collects one
// field per row. No field exists before the first row is inserted.
TEST(FormViewGrid, ShowsOneTransparentLinePerRowUnderItsHeadings) {
  using K = LayoutCell::Kind;
  PageFormDefinition d;
  d.name = u"grid"_s;
  d.style = PageFormDefinition::Style::Grid;
  d.horizontalScrollBar = true;
  d.columns = {column(u"cgsh"_s, SqlType::Text, 0), column(u"ngzr"_s, SqlType::Decimal, 1)};
  d.layout = {cell(K::Heading, 0, 0, u"Cgsh"_s), cell(K::Heading, 0, 1, u"Ngzr"_s), cell(K::Field, 1, 0, {}, u"cgsh"_s),
              cell(K::Field, 1, 1, {}, u"ngzr"_s)};
  PageForm form;
  form.setDefinition(d);
  FormView view(form);
  view.resize(300, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  EXPECT_TRUE(view.findChildren<QLineEdit*>(u"ngzr"_s).isEmpty());
  form.insertRow();
  form.insertRow();
  form.setItem(1, u"cgsh"_s, u"01"_s);
  form.setItem(2, u"ngzr"_s, Decimal::fromText(u"21.50"));
  const QList<QLineEdit*> days = view.findChildren<QLineEdit*>(u"ngzr"_s);
  // The size check is fatal because both elements are indexed below.
  ASSERT_EQ(days.size(), 2);
  // Without a format or mask the declared scale decides, so 21.50 shows one decimal.
  EXPECT_EQ(days[1]->text(), u"21.5"_s);
  // In a grid widgetFor returns the first row's field; the second row's cgsh was never set.
  EXPECT_EQ(qobject_cast<QLineEdit*>(view.widgetFor(u"cgsh"_s))->text(), u"01"_s);

  const QImage image = view.grab().toImage();
  EXPECT_EQ(backgroundOf(image, &view, days[0]), QColor(192, 192, 192)) << "grid fields are transparent";
  EXPECT_TRUE(view.findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
}

// The definition leaves horizontalScrollBar alone, so the bar depends on the width: it appears at
// 120 pixels and disappears at 900.
TEST(FormViewScrolling, AFormWithoutABarOfItsOwnScrollsOnlyWhileWiderThanItsPage) {
  const PageFormDefinition definition = entryForm();
  PageForm form;
  form.setDefinition(definition);
  form.insertRow();
  FormView view(form);
  const QScrollBar* bar = view.findChild<QScrollArea*>()->horizontalScrollBar();
  for (const auto& [width, scrolls] : {std::pair{120, true}, std::pair{900, false}}) {
    view.resize(width, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Layout and scroll bar updates may still be queued after the resize, and they must be handled
    // before the bar is looked at.
    QApplication::processEvents();
    EXPECT_EQ(bar->isVisible(), scrolls) << "view width " << width;
    if (scrolls) {
      // A range above zero shows that there is something to scroll, not merely a visible bar.
      EXPECT_GT(bar->maximum(), 0);
    }
  }
}

}  // namespace
}  // namespace xl

/*
 * Checks which typed texts an EditMask takes and which number each one enters. A case has three
 * outcomes, a number, NULL or a refusal, and the test keeps them apart by looking first at the
 * optional and then at the Decimal inside it.
 */
#include "forms/edit_mask.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

struct MaskCase {
  const char* mask;
  const char* typed;
  const char* entered;  // the number entered, "NULL", or nullptr when refused
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.mask << " \"" << c.typed << '"'; }

class EditMaskTable : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskTable, AcceptsWhatFitsAndRefusesTheRest) {
  const MaskCase& c = GetParam();
  std::optional<EditMask> mask = EditMask::parse(QString::fromLatin1(c.mask));
  ASSERT_TRUE(mask);
  std::optional<Decimal> entered = mask->accept(QString::fromLatin1(c.typed));
  if (!c.entered) {
    // The message is built only when the expectation fails, and then the optional holds a value to
    // print.
    EXPECT_FALSE(entered) << "entered " << entered->toString().toStdString();
    return;
  }
  ASSERT_TRUE(entered);
  // Blank input is accepted and enters NULL: the optional is filled but its Decimal is null,
  // unlike a refusal.
  EXPECT_EQ(entered->isNull() ? std::string("NULL") : entered->toString().toStdString(), c.entered);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, EditMaskTable,
    ::testing::Values(MaskCase{"####.0", "12.5", "12.5"}, MaskCase{"####.0", "1234.5", "1234.5"},
                      MaskCase{"####.0", "12345", nullptr}, MaskCase{"####.0", "12.55", nullptr},
                      MaskCase{"####.0", "12.50", "12.5"}, MaskCase{"####.0", "0012.5", "12.5"},
                      MaskCase{"####.0", ".5", "0.5"}, MaskCase{"####.0", "  7 ", "7"}, MaskCase{"####.0", "", "NULL"},
                      MaskCase{"####.0", "   ", "NULL"}, MaskCase{"####.0", "-1", nullptr},
                      MaskCase{"####.0", "+1", nullptr}, MaskCase{"####.0", "abc", nullptr},
                      MaskCase{"####.0", "1,234", nullptr}, MaskCase{"####.0", ".", nullptr},
                      MaskCase{"####.0", "1e3", nullptr}, MaskCase{"####.0", "1.2.3", nullptr},
                      MaskCase{"#######.0", "1234567.8", "1234567.8"}, MaskCase{"#######.0", "12345678", nullptr},
                      MaskCase{"###", "100", "100"}, MaskCase{"###", "1000", nullptr}, MaskCase{"###", "1.5", nullptr},
                      MaskCase{"###", "1.0", "1"}, MaskCase{"####", "9999", "9999"}, MaskCase{"####", "10000", nullptr},
                      MaskCase{"##", "99", "99"}, MaskCase{"##", "100", nullptr}, MaskCase{"##", "0", "0"}));

// A separator such as the one in #,### belongs to display formats only.
TEST(EditMask, RefusesUnknownMasks) {
  for (const char* mask : {"", ".", "##-#", "#.#.#", "abc", "#,###"})
    EXPECT_FALSE(EditMask::parse(QString::fromLatin1(mask))) << mask;
}

}  // namespace
}  // namespace xl

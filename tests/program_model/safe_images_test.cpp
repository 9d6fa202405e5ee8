/*
 * Pins the exact text of images meant for display: string images with bounds, length and escapes,
 * and the fixed names of nil values.
 */
#include "program_model/safe_images.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeImages, TextImageEscapes) {
  // The header gives first index, last index and length: three characters from index 3 end at 5.
  // Backslashes are doubled, and 0xC1 below becomes \A because 0xC1 - 0x80 is 0x41, the code of A.
  EXPECT_EQ(Safe_Images::Image("a\\b", 3, ">"), "[ 3.. 5== 3] => \n>{a\\\\b}");
  EXPECT_EQ(Safe_Images::Image("x\ny", 1, "  "), "[ 1.. 3== 3] => \n  {x\n  y}");
  EXPECT_EQ(Safe_Images::Image(std::string(1, static_cast<char>(0xC1)), 1, ""), "[ 1.. 1== 1] => \n{\\A}");
  EXPECT_EQ(Safe_Images::Image("", 1, ""), "[ 1.. 0== 0] => \n{}");
  EXPECT_EQ(Safe_Images::Image(std::string(6000, 'x'), 1, "").size(), Safe_Images::Maximum_Length);
}

TEST(SafeImages, NilValuesHaveTheirNames) {
  EXPECT_EQ(Safe_Images::Image(Asis::Nil_Compilation_Unit), "Nil_Compilation_Unit");
  EXPECT_EQ(Safe_Images::Image(Asis::Nil_Element), "Nil_Element");
  EXPECT_EQ(Safe_Images::Image(Asis::Nil_Span), "1:1..0:0");
}

}  // namespace

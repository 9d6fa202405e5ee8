/*
 * Checks that Initialize copies the environment variables and that the getters answer from this
 * copy until it runs again, with an unset variable read as empty text.
 */
#include "support/environment_locations.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Environment_Locations {
namespace {

TEST(Environment_Locations_Test, ReadOnceAtStart) {
  ::unsetenv("OV_HOME");
  ::setenv("ZUVE_BASE", "/zuve/base", 1);
  ::setenv("ZUVE_HOME", "/zuve/home", 1);
  Initialize();
  EXPECT_EQ(Product_Home(), "");
  EXPECT_EQ(Environment_Base(), "/zuve/base");
  EXPECT_EQ(Environment_Home(), "/zuve/home");

  // Later changes of the environment are not seen until the next start.
  ::setenv("OV_HOME", "/product", 1);
  ::unsetenv("ZUVE_BASE");
  EXPECT_EQ(Product_Home(), "");
  EXPECT_EQ(Environment_Base(), "/zuve/base");
  // A second call stands for a new start: it replaces old values and also empties the base that
  // was unset.
  Initialize();
  EXPECT_EQ(Product_Home(), "/product");
  EXPECT_EQ(Environment_Base(), "");

  ::unsetenv("OV_HOME");
  ::unsetenv("ZUVE_HOME");
}

}  // namespace
}  // namespace Environment_Locations

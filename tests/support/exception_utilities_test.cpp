/*
 * Checks how exceptions carry a dotted name and how that name is read back, either inside a
 * handler or from a saved exception pointer. The name is a template argument, so it also decides
 * which handler matches.
 */
#include "support/exception_utilities.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

using Exception_Utilities::Current_Exception_Image;
using Unix_Support_Error = Exception_Utilities::Named<"UNIX_SUPPORT.ERROR">;

TEST(ExceptionImage, NameOfTheExceptionBeingHandled) {
  // With no exception being handled the image is empty; the last check of this test expects the
  // same once the handlers are left.
  EXPECT_EQ(Current_Exception_Image(true, false), "");
  try {
    throw Unix_Support_Error("stat failed");
  } catch (...) {
    // The first flag keeps the part before the last dot, the second appends the message.
    EXPECT_EQ(Current_Exception_Image(true, false), "UNIX_SUPPORT.ERROR");
    EXPECT_EQ(Current_Exception_Image(false, false), "ERROR");
    EXPECT_EQ(Current_Exception_Image(true, true), "UNIX_SUPPORT.ERROR: stat failed");
  }
  try {
    throw std::bad_alloc();
  } catch (...) {
    EXPECT_EQ(Current_Exception_Image(), "STORAGE_ERROR");
  }
  try {
    throw Language_Exceptions::Constraint_Error();
  } catch (const Exception_Utilities::Ada_Exception& e) {
    EXPECT_EQ(Current_Exception_Image(), "CONSTRAINT_ERROR");
    EXPECT_STREQ(e.what(), "CONSTRAINT_ERROR");
  }
  EXPECT_EQ(Current_Exception_Image(), "");
}

TEST(ExceptionImage, SavedOccurrence) {
  std::exception_ptr saved;
  try {
    throw Language_Exceptions::Name_Error("x");
  } catch (...) {
    // The pointer keeps the exception alive after the handler ends, so its name can still be read.
    saved = std::current_exception();
  }
  EXPECT_EQ(Exception_Utilities::Exception_Name(saved), "ADA.IO_EXCEPTIONS.NAME_ERROR");
  EXPECT_EQ(Exception_Utilities::Exception_Name(nullptr), "");
}

TEST(NamedExceptions, SameNameSameTypeOtherNameOtherType) {
  using A = Exception_Utilities::Named<"M.A">;
  using A_Again = Exception_Utilities::Named<"M.A">;
  using B = Exception_Utilities::Named<"M.B">;
  static_assert(std::is_same_v<A, A_Again>);
  static_assert(!std::is_same_v<A, B>);
  constexpr auto joined = Exception_Utilities::Fixed_Name("MAP") + Exception_Utilities::Fixed_Name(".UNDEFINED");
  EXPECT_EQ(joined.View(), "MAP.UNDEFINED");
  bool caught_b = false;
  try {
    // If both names gave one type, the first handler would take this exception and caught_b would
    // stay false.
    throw B();
  } catch (const A&) {
  } catch (const B& e) {
    caught_b = e.Name() == "M.B";
  }
  EXPECT_TRUE(caught_b);
}

}  // namespace

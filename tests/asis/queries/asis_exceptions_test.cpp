/*
 * Checks that an exception hands its catcher a status, a diagnosis and a full name, and that a
 * thrown Asis_Failed also leaves its status and diagnosis in Asis_Environment, where they outlive
 * the handler. That record is shared by the whole program, so the first test finalizes the
 * environment before it looks. The second test tells the kinds apart by the handler that takes
 * them.
 */
#include "asis/asis_exceptions.h"

#include <gtest/gtest.h>

#include "asis/asis_environment.h"

namespace {

using namespace Asis;

TEST(AsisExceptions, FailureCarriesStatusAndDiagnosisAndRecordsThem) {
  Asis_Environment::Finalize();
  EXPECT_EQ(Asis_Environment::Status(), Error_Kinds::NOT_AN_ERROR);
  EXPECT_EQ(Asis_Environment::Diagnosis(), "");
  try {
    throw Asis_Failed(Error_Kinds::OBSOLETE_REFERENCE_ERROR, "unit changed since compiled");
  } catch (const Asis_Failed& failure) {
    EXPECT_EQ(failure.Status(), Error_Kinds::OBSOLETE_REFERENCE_ERROR);
    EXPECT_EQ(failure.Diagnosis(), "unit changed since compiled");
    EXPECT_EQ(failure.Name(), "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_FAILED");
    // The image is asked for inside the handler, while the exception is still the current one.
    // With these flags it is the bare name, without the diagnosis.
    EXPECT_EQ(Exception_Utilities::Current_Exception_Image(true, false),
              "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_FAILED");
  }
  EXPECT_EQ(Asis_Environment::Status(), Error_Kinds::OBSOLETE_REFERENCE_ERROR);
  EXPECT_EQ(Asis_Environment::Diagnosis(), "unit changed since compiled");
}

TEST(AsisExceptions, InappropriateKindsAreDistinctTypesWithValueErrorStatus) {
  // Handlers are tried in order, so an Asis_Failed ends in the first one and its text cannot match
  // an expected name. A raise that returns normally reaches the last return and fails the
  // comparison too.
  auto name_of = [](auto&& raise) -> std::string {
    try {
      raise();
    } catch (const Asis_Failed&) {
      return "caught as ASIS_FAILED";
    } catch (const Asis_Error& error) {
      EXPECT_EQ(error.Status(), Error_Kinds::VALUE_ERROR);
      return error.Name();
    }
    return "";
  };
  EXPECT_EQ(name_of([] { throw Asis_Inappropriate_Element("Names"); }),
            "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_ELEMENT");
  EXPECT_EQ(name_of([] { throw Asis_Inappropriate_Compilation_Unit(); }),
            "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_COMPILATION_UNIT");
  EXPECT_EQ(name_of([] { throw Asis_Inappropriate_Library(); }),
            "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_LIBRARY");
  EXPECT_EQ(name_of([] { throw Asis_Inappropriate_Line(); }),
            "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_LINE");
  EXPECT_EQ(name_of([] { throw Asis_Inappropriate_Line_Number(); }),
            "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_LINE_NUMBER");

  // The second handler takes the failure through the Asis_Error base. The flag turns true only if
  // a unit failure is also an element failure.
  bool element_handler_took_unit_failure = false;
  try {
    throw Asis_Inappropriate_Compilation_Unit();
  } catch (const Asis_Inappropriate_Element&) {
    element_handler_took_unit_failure = true;
  } catch (const Asis_Error&) {
  }
  EXPECT_FALSE(element_handler_took_unit_failure);
}

}  // namespace

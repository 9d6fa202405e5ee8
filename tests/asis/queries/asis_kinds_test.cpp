#include "asis/asis_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

using namespace Asis;

// Checks that every literal of Kind has a distinct upper-case image that reads
// back as the same literal, and that the closing literal is the last one.
template <typename Kind>
void Check_Images(std::string_view last_image) {
  // The set stores views, not copies, so the text behind each image has to stay valid until the
  // loop ends.
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < Literal_Count<Kind>; ++i) {
    // The cast from a running number works only while the literals are numbered from 0 without
    // gaps.
    const Kind kind = static_cast<Kind>(i);
    const std::string_view image = Image(kind);
    // A missing image ends the check of this enumeration only, since ASSERT returns from the
    // function it stands in. The calls for the other enumerations still run.
    ASSERT_FALSE(image.empty()) << i;
    EXPECT_TRUE(seen.insert(image).second) << "duplicate " << image;
    for (char c : image) EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '_') << image;
    // Value gives an optional, and an empty optional never equals a kind, so an image that cannot
    // be read back fails here too.
    EXPECT_EQ(Value<Kind>(image), kind) << image;
  }
  EXPECT_EQ(Image(Kind_Range<Kind>::last), last_image);
}

TEST(AsisKinds, EveryEnumerationHasDistinctReadableImages) {
  // The closing image is written out for each type because it does not always follow from the type
  // name: Mode_Kinds ends in NOT_A_PARAMETER_MODE, and Traverse_Control ends in an ordinary
  // control value.
  Check_Images<Element_Kinds>("NOT_AN_ELEMENT");
  Check_Images<Declaration_Kinds>("NOT_A_DECLARATION");
  Check_Images<Type_Definition_Kinds>("NOT_A_TYPE_DEFINITION");
  Check_Images<Statement_Kinds>("NOT_A_STATEMENT");
  Check_Images<Expression_Kinds>("NOT_AN_EXPRESSION");
  Check_Images<Operator_Kinds>("NOT_AN_OPERATOR");
  Check_Images<Special_Operation_Kinds>("NOT_A_SPECIAL_OPERATION");
  Check_Images<Selection_Kinds>("NOT_A_SELECTION");
  Check_Images<Attribute_Kinds>("NOT_AN_ATTRIBUTE");
  Check_Images<Choice_Kinds>("NOT_A_CHOICE");
  Check_Images<Constraint_Kinds>("NOT_A_CONSTRAINT");
  Check_Images<Discrete_Range_Kinds>("NOT_A_DISCRETE_RANGE");
  Check_Images<Component_Kinds>("NOT_A_COMPONENT");
  Check_Images<Access_Type_Kinds>("NOT_AN_ACCESS_TYPE_DEFINITION");
  Check_Images<Mode_Kinds>("NOT_A_PARAMETER_MODE");
  Check_Images<Declaration_Origins>("NOT_A_DECLARATION_ORIGIN");
  Check_Images<Pragma_Kinds>("NOT_A_PRAGMA");
  Check_Images<Representation_Clause_Kinds>("NOT_A_REPRESENTATION_CLAUSE");
  Check_Images<Attribute_Clause_Attribute_Kinds>("NOT_AN_ATTRIBUTE_CLAUSE_ATTRIBUTE");
  Check_Images<If_Statement_Arm_Kinds>("NOT_AN_IF_STATEMENT_ARM");
  Check_Images<Select_Statement_Arm_Kinds>("NOT_A_SELECT_STATEMENT_ARM");
  Check_Images<Select_Alternative_Kinds>("NOT_A_SELECT_ALTERNATIVE");
  Check_Images<Compilation_Unit_Kinds>("NOT_A_COMPILATION_UNIT");
  Check_Images<Error_Kinds>("NOT_AN_ERROR");
  Check_Images<Traverse_Control>("TERMINATE_IMMEDIATELY");
}

TEST(AsisKinds, ValueIgnoresCaseAndRejectsUnknownText) {
  EXPECT_EQ(Value<Error_Kinds>("obsolete_reference_error"), Error_Kinds::OBSOLETE_REFERENCE_ERROR);
  EXPECT_EQ(Value<Traverse_Control>("Abandon_Children"), Traverse_Control::ABANDON_CHILDREN);
  // ABANDON is only the start of ABANDON_CHILDREN, so this fails if Value ever accepts a prefix.
  EXPECT_FALSE(Value<Traverse_Control>("ABANDON").has_value());
  EXPECT_FALSE(Value<Traverse_Control>("").has_value());
}

// Ranges and positions that the classification tables of the program rely on.
TEST(AsisKinds, OrderKeepsTheRangesThatCallersUse) {
  using T = Type_Definition_Kinds;
  // Counts the literals between the two ends. A new literal placed inside the range passes the
  // name check below if it starts with A_GENERIC_, but it still changes the count.
  std::size_t generic_formals = 0;
  for (std::size_t i = 0; i < Literal_Count<T>; ++i) {
    const auto kind = static_cast<T>(i);
    if (In_Range(kind, T::A_GENERIC_DISCRETE_SUBTYPE_DEFINITION,
                 T::A_GENERIC_LIMITED_PRIVATE_TYPE_DEFINITION)) {
      ++generic_formals;
      // The prefix A_GENERIC_ is exactly 10 characters long, hence the substr length.
      EXPECT_EQ(Image(kind).substr(0, 10), "A_GENERIC_") << Image(kind);
    }
  }
  EXPECT_EQ(generic_formals, 10u);

  // The declaration and statement kinds run in the order of their kind names.
  EXPECT_EQ(static_cast<int>(Declaration_Kinds::A_VARIABLE_DECLARATION), 0);
  // Positions start at 0, so 58 means that 58 declaration kinds come before this one. Adding,
  // removing or moving a literal ahead of a checked one breaks its number.
  EXPECT_EQ(static_cast<int>(Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION), 58);
  EXPECT_EQ(static_cast<int>(Statement_Kinds::A_REQUEUE_WITH_ABORT_STATEMENT), 23);
  EXPECT_EQ(static_cast<int>(Type_Definition_Kinds::A_UNIVERSAL_FIXED_DEFINITION), 33);
  EXPECT_EQ(static_cast<int>(Operator_Kinds::A_NOT_OPERATOR), 20);
  EXPECT_EQ(static_cast<int>(Compilation_Unit_Kinds::UNKNOWN), 17);
  EXPECT_EQ(static_cast<int>(Error_Kinds::INTERNAL_ERROR), 12);
}

TEST(AsisKinds, PragmaKindFromName) {
  // Matching ignores case but needs the whole name: "pack" is found, "Pac" is not.
  // "Implementation_Defined" and "Unknown" get the fallback like other unlisted names.
  const std::tuple<std::string_view, Pragma_Kinds> cases[] = {
      {"Elaborate", Pragma_Kinds::AN_ELABORATE_PRAGMA},
      {"ELABORATE_ALL", Pragma_Kinds::AN_ELABORATE_ALL_PRAGMA},
      {"pack", Pragma_Kinds::A_PACK_PRAGMA},
      {"Volatile_Components", Pragma_Kinds::A_VOLATILE_COMPONENTS_PRAGMA},
      {"Memory_Size", Pragma_Kinds::A_MEMORY_SIZE_PRAGMA},
      {"Warnings", Pragma_Kinds::AN_IMPLEMENTATION_DEFINED_PRAGMA},
      {"Implementation_Defined", Pragma_Kinds::AN_IMPLEMENTATION_DEFINED_PRAGMA},
      {"Unknown", Pragma_Kinds::AN_IMPLEMENTATION_DEFINED_PRAGMA},
      {"Pac", Pragma_Kinds::AN_IMPLEMENTATION_DEFINED_PRAGMA},
      {"", Pragma_Kinds::AN_IMPLEMENTATION_DEFINED_PRAGMA},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(Pragma_Kind_Of(name), kind) << name;
}

TEST(AsisKinds, AttributeKindFromDesignator) {
  // "First" is also the start of "first_bit", so the pair shows that the whole designator decides.
  const std::tuple<std::string_view, Attribute_Kinds> cases[] = {
      {"First", Attribute_Kinds::A_FIRST_ATTRIBUTE},
      {"first_bit", Attribute_Kinds::A_FIRST_BIT_ATTRIBUTE},
      {"Max_Size_In_Storage_Elements", Attribute_Kinds::A_MAX_SIZE_IN_STORAGE_ELEMENTS_ATTRIBUTE},
      {"Unchecked_Access", Attribute_Kinds::AN_UNCHECKED_ACCESS_ATTRIBUTE},
      {"Range", Attribute_Kinds::A_RANGE_ATTRIBUTE},
      {"Img", Attribute_Kinds::AN_IMPLEMENTATION_DEFINED_ATTRIBUTE},
      {"Unknown", Attribute_Kinds::AN_IMPLEMENTATION_DEFINED_ATTRIBUTE},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(Attribute_Kind_Of(name), kind) << name;

  // Attribute clauses have an enumeration and a lookup of their own. "Object_Size" must not be
  // taken for "Size" because of its ending.
  EXPECT_EQ(Attribute_Clause_Attribute_Kind_Of("Size"),
            Attribute_Clause_Attribute_Kinds::A_SIZE_ATTRIBUTE);
  EXPECT_EQ(Attribute_Clause_Attribute_Kind_Of("storage_pool"),
            Attribute_Clause_Attribute_Kinds::A_STORAGE_POOL_ATTRIBUTE);
  EXPECT_EQ(Attribute_Clause_Attribute_Kind_Of("Object_Size"),
            Attribute_Clause_Attribute_Kinds::AN_IMPLEMENTATION_DEFINED_ATTRIBUTE);
}

}  // namespace

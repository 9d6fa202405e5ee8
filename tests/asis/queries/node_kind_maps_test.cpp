/*
 * Tests the maps that turn a syntax Node_Kind into the kinds of the query interface. One test
 * sweeps all node kinds and asks only that the element map, and the map of the node's class where
 * the switch has one, give something other than their NOT_ value. The other pins down chosen pairs
 * whose names differ between the enumerations, which the sweep would accept with any other valid
 * kind. Both rely on node kinds being numbered from 0 up to Node_Kind_Count.
 */
#include "asis/node_kind_maps.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace Asis;
using Syntax::Node_Class;
using Syntax::Node_Kind;

// Every node kind the front end produces has an element kind and, in its
// class, a kind of that class: a node kind added to the tree without a place
// in these maps shows up here.
TEST(NodeKindMaps, EveryNodeKindHasItsKinds) {
  for (std::size_t i = 0; i < Syntax::Node_Kind_Count; ++i) {
    const auto k = static_cast<Node_Kind>(i);
    const std::string name(Syntax::Kind_Image(k));
    const Node_Class c = Syntax::Class_Of(k);
    // Nil and transparent kinds are the exception: they must map to no element at all, and since
    // they have no finer kind either, the class switch is skipped for them.
    if (c == Node_Class::Nil || Node_Kind_Maps::Is_Transparent(k)) {
      EXPECT_EQ(Node_Kind_Maps::Element_Kind(k), Element_Kinds::NOT_AN_ELEMENT) << name;
      continue;
    }
    // This holds for each remaining kind, whichever class it has.
    EXPECT_NE(Node_Kind_Maps::Element_Kind(k), Element_Kinds::NOT_AN_ELEMENT) << name;
    // Only the map of the node's own class is asked, because the others are expected to answer
    // with their NOT_ value, as the end of the next test samples.
    switch (c) {
      case Node_Class::Declaration:
        EXPECT_NE(Node_Kind_Maps::Declaration_Kind(k), Declaration_Kinds::NOT_A_DECLARATION) << name;
        break;
      case Node_Class::Type_Definition:
        EXPECT_NE(Node_Kind_Maps::Type_Definition_Kind(k), Type_Definition_Kinds::NOT_A_TYPE_DEFINITION)
            << name;
        break;
      case Node_Class::Statement:
        EXPECT_NE(Node_Kind_Maps::Statement_Kind(k), Statement_Kinds::NOT_A_STATEMENT) << name;
        break;
      case Node_Class::Expression:
        EXPECT_NE(Node_Kind_Maps::Expression_Kind(k), Expression_Kinds::NOT_AN_EXPRESSION) << name;
        break;
      case Node_Class::Choice:
        EXPECT_NE(Node_Kind_Maps::Choice_Kind(k), Choice_Kinds::NOT_A_CHOICE) << name;
        break;
      case Node_Class::Constraint:
        EXPECT_NE(Node_Kind_Maps::Constraint_Kind(k), Constraint_Kinds::NOT_A_CONSTRAINT) << name;
        break;
      case Node_Class::Discrete_Range:
        EXPECT_NE(Node_Kind_Maps::Discrete_Range_Kind(k), Discrete_Range_Kinds::NOT_A_DISCRETE_RANGE)
            << name;
        break;
      case Node_Class::Representation_Clause:
        EXPECT_NE(Node_Kind_Maps::Representation_Clause_Kind(k),
                  Representation_Clause_Kinds::NOT_A_REPRESENTATION_CLAUSE)
            << name;
        break;
      // Classes without a case here are covered by the element kind check alone.
      default:
        break;
    }
  }
}

// Several node kinds may share one target, so these maps cannot be inverted: the tree tells for
// loops from while loops, while Statement_Kinds has A_LOOP_STATEMENT for both.
TEST(NodeKindMaps, FormsTheProgramKnowsByAnotherNameMapToIt) {
  // Finds a node kind by its printed name with a linear search, so a misspelt or renamed kind
  // shows up as a test failure at run time and not as a compile error.
  auto node = [](std::string_view name) {
    for (std::size_t i = 0; i < Syntax::Node_Kind_Count; ++i) {
      if (Syntax::Kind_Image(static_cast<Node_Kind>(i)) == name) return static_cast<Node_Kind>(i);
    }
    // Unlike a fatal failure, this can be used in a function that returns a value, and it lets the
    // remaining expectations run.
    ADD_FAILURE() << "no node kind " << name;
    return Node_Kind::NOT_AN_ELEMENT;
  };
  EXPECT_EQ(Node_Kind_Maps::Statement_Kind(node("A_FOR_LOOP_STATEMENT")), Statement_Kinds::A_LOOP_STATEMENT);
  EXPECT_EQ(Node_Kind_Maps::Statement_Kind(node("A_WHILE_LOOP_STATEMENT")), Statement_Kinds::A_LOOP_STATEMENT);
  EXPECT_EQ(Node_Kind_Maps::Expression_Kind(node("AN_IDENTIFIER")), Expression_Kinds::A_SIMPLE_NAME);
  // A dereference has no expression kind of its own here and counts as a selected component.
  EXPECT_EQ(Node_Kind_Maps::Expression_Kind(node("AN_EXPLICIT_DEREFERENCE")),
            Expression_Kinds::A_SELECTED_COMPONENT);
  EXPECT_EQ(Node_Kind_Maps::Expression_Kind(node("AN_IN_MEMBERSHIP_TEST")),
            Expression_Kinds::A_SPECIAL_OPERATION);
  EXPECT_EQ(Node_Kind_Maps::Element_Kind(node("A_DEFINING_OPERATOR_SYMBOL")),
            Element_Kinds::AN_ENTITY_NAME_DEFINITION);
  EXPECT_EQ(Node_Kind_Maps::Element_Kind(node("A_GENERIC_ASSOCIATION")),
            Element_Kinds::A_PARAMETER_ASSOCIATION);
  EXPECT_EQ(Node_Kind_Maps::Element_Kind(node("A_PRAGMA_ARGUMENT_ASSOCIATION")),
            Element_Kinds::AN_ARGUMENT_ASSOCIATION);
  EXPECT_EQ(Node_Kind_Maps::Element_Kind(node("AN_AT_CLAUSE")), Element_Kinds::A_REPRESENTATION_CLAUSE);
  // Unlike the at clause above, a component clause keeps an element kind of its own and does not
  // become A_REPRESENTATION_CLAUSE.
  EXPECT_EQ(Node_Kind_Maps::Element_Kind(node("A_COMPONENT_CLAUSE")), Element_Kinds::A_COMPONENT_CLAUSE);
  EXPECT_EQ(Node_Kind_Maps::Element_Kind(node("AN_ELSIF_ARM")), Element_Kinds::AN_IF_STATEMENT_ARM);
  // The arm kinds of a select statement fold into one element kind in the same way, here shown for
  // the timed entry call.
  EXPECT_EQ(Node_Kind_Maps::Element_Kind(node("A_TIMED_ENTRY_CALL_OR_ARM")),
            Element_Kinds::A_SELECT_STATEMENT_ARM);
  // A private extension is reported as a private type, so callers that need to tell them apart
  // cannot do so by the declaration kind alone.
  EXPECT_EQ(Node_Kind_Maps::Declaration_Kind(node("A_PRIVATE_EXTENSION_DECLARATION")),
            Declaration_Kinds::A_PRIVATE_TYPE_DECLARATION);
  EXPECT_EQ(Node_Kind_Maps::Type_Definition_Kind(node("A_SIGNED_INTEGER_TYPE_DEFINITION")),
            Type_Definition_Kinds::AN_INTEGER_TYPE_DEFINITION);
  EXPECT_EQ(Node_Kind_Maps::Type_Definition_Kind(node("A_FORMAL_DISCRETE_TYPE_DEFINITION")),
            Type_Definition_Kinds::A_GENERIC_DISCRETE_SUBTYPE_DEFINITION);
  EXPECT_EQ(Node_Kind_Maps::Choice_Kind(node("AN_EXCEPTION_NAME_CHOICE")), Choice_Kinds::AN_EXCEPTION_NAME);
  EXPECT_EQ(Node_Kind_Maps::Discrete_Range_Kind(node("A_DISCRETE_RANGE_ATTRIBUTE_REFERENCE")),
            Discrete_Range_Kinds::A_RANGE_ATTRIBUTE);
  // A kind of one class is no kind of another.
  EXPECT_EQ(Node_Kind_Maps::Declaration_Kind(node("A_NULL_STATEMENT")), Declaration_Kinds::NOT_A_DECLARATION);
  // The name resembles the expression kind A_SIMPLE_NAME, but the node is a choice, so the
  // expression map must refuse it.
  EXPECT_EQ(Node_Kind_Maps::Expression_Kind(node("A_SIMPLE_NAME_CHOICE")), Expression_Kinds::NOT_AN_EXPRESSION);
}

}  // namespace

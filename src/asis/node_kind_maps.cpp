/*
 * Translates the node kinds of the syntax tree into the kind enumerations of Asis, mostly by equal
 * names, with lists of exceptions where the names differ. The Computed_ functions hold the rules
 * for the six maps asked most often; Detail::Build runs them over all node kinds, fills one set of
 * tables and publishes its address for the look-ups in the header. The remaining maps, from
 * Choice_Kind on, are not part of those tables and answer from a static map of their own. Each
 * table is filled on first use and only read afterwards.
 */
#include "asis/node_kind_maps.h"

#include <array>
#include <atomic>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace Node_Kind_Maps {

namespace {

using Asis::Syntax::Class_Of;
using Asis::Syntax::Kind_Image;
using Asis::Syntax::Node_Class;
using Asis::Syntax::Node_Kind_Count;

// Pairs a node kind's name with the literal it maps to. The list does not own its pairs, so it may
// be read only while the call that receives it runs; Node_Kind_Map uses it in its constructor and
// does not keep it.
template <typename Kind>
using Renaming = std::initializer_list<std::pair<std::string_view, Kind>>;

// A map from node kinds to Kind: a node kind listed in Renamed maps to the
// kind given there; otherwise one whose name is a literal of Kind maps to that
// literal; every other node kind maps to Other.
template <typename Kind>
class Node_Kind_Map {
 public:
  // Compares names for every node kind against the whole list, which is slow enough that the maps
  // below are static and built once; a look-up afterwards is one array access.
  Node_Kind_Map(Kind other, Renaming<Kind> renamed) {
    for (std::size_t i = 0; i < Node_Kind_Count; ++i) {
      const std::string_view name = Kind_Image(static_cast<Node_Kind>(i));
      Kind kind = Asis::Value<Kind>(name).value_or(other);
      // Runs after the match by name, so a renaming wins over a literal of the same name. A listed
      // name that no node kind has is passed over in silence, so a misspelt entry shows only as a
      // wrong answer.
      for (const auto& [node_name, literal] : renamed) {
        if (node_name == name) kind = literal;
      }
      map_[i] = kind;
    }
  }
  Kind operator()(Node_Kind kind) const noexcept {
    const auto index = static_cast<std::size_t>(kind);
    // A value beyond the table gives the last literal of Kind; the constructor's other is not
    // stored and cannot be used here.
    return index < map_.size() ? map_[index] : Asis::Kind_Range<Kind>::last;
  }

 private:
  std::array<Kind, Node_Kind_Count> map_{};
};

// Compares by image and not by enumerator, so a name that matches no node kind still compiles and
// simply gives false. An empty list gives false.
template <typename Names>
bool Is_Named(Node_Kind kind, const Names& names) {
  const std::string_view name = Kind_Image(kind);
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

// Needed for calls with a braced list, from which the template above cannot deduce its Names.
bool Is_Named(Node_Kind kind, std::initializer_list<std::string_view> names) {
  // The explicit template argument selects the template. Without it this overload would be
  // preferred and would call itself without end.
  return Is_Named<std::initializer_list<std::string_view>>(kind, names);
}

// These kinds are reported as transparent and are also forced to NOT_AN_ELEMENT by
// Computed_Element_Kind. Both read this one list, so the two answers stay in agreement when it
// changes.
constexpr std::string_view Transparent_Kinds[] = {
    "A_KNOWN_DISCRIMINANT_PART", "A_RECORD_DEFINITION", "A_NULL_RECORD_DEFINITION",
    "A_COMPONENT_DEFINITION"};

}  // namespace

namespace {

// The six maps asked most often, worked out once per node kind into the
// tables that the header's look-ups read.
bool Computed_Transparent(Node_Kind kind) noexcept {
  static const std::array<bool, Node_Kind_Count> table = [] {
    std::array<bool, Node_Kind_Count> t{};
    for (std::size_t i = 0; i < Node_Kind_Count; ++i) {
      t[i] = Is_Named(static_cast<Node_Kind>(i), Transparent_Kinds);
    }
    return t;
  }();
  const auto index = static_cast<std::size_t>(kind);
  // The bounds test comes first, so a value outside the enumeration gives false and does not read
  // past the table.
  return index < table.size() && table[index];
}

Asis::Element_Kinds Computed_Element_Kind(Node_Kind kind) noexcept {
  using E = Asis::Element_Kinds;
  // The class of a node kind settles most answers. Where one class covers several element kinds
  // (definitions, associations, paths and clauses), the name decides within it.
  static const std::array<E, Node_Kind_Count> table = [] {
    std::array<E, Node_Kind_Count> t{};
    for (std::size_t i = 0; i < Node_Kind_Count; ++i) {
      const auto k = static_cast<Node_Kind>(i);
      // The starting value also covers a node class for which the switch has no case.
      E e = E::NOT_AN_ELEMENT;
      switch (Class_Of(k)) {
        case Node_Class::Nil: e = E::NOT_AN_ELEMENT; break;
        case Node_Class::Pragma: e = E::A_PRAGMA; break;
        case Node_Class::Defining_Name: e = E::AN_ENTITY_NAME_DEFINITION; break;
        case Node_Class::Declaration: e = E::A_DECLARATION; break;
        case Node_Class::Type_Definition: e = E::A_TYPE_DEFINITION; break;
        case Node_Class::Definition:
          // The one kind of class Definition that counts as a type definition.
          // Computed_Type_Definition_Kind therefore accepts this class as well and answers
          // AN_ACCESS_TYPE_DEFINITION for it.
          if (Is_Named(k, {"AN_ACCESS_DEFINITION"})) {
            e = E::A_TYPE_DEFINITION;
          } else {
            // The other definitions need an element literal of exactly their own name; one without
            // it becomes NOT_AN_ELEMENT.
            e = Asis::Value<E>(Kind_Image(k)).value_or(E::NOT_AN_ELEMENT);
          }
          break;
        case Node_Class::Constraint: e = E::A_CONSTRAINT; break;
        case Node_Class::Discrete_Range: e = E::A_DISCRETE_RANGE; break;
        case Node_Class::Choice: e = E::A_CHOICE; break;
        case Node_Class::Expression:
          e = E::AN_EXPRESSION;
          break;
        case Node_Class::Association:
          if (Is_Named(k, {"A_PRAGMA_ARGUMENT_ASSOCIATION"})) {
            e = E::AN_ARGUMENT_ASSOCIATION;
          } else if (Is_Named(k, {"A_DISCRIMINANT_ASSOCIATION"})) {
            e = E::A_DISCRIMINANT_ASSOCIATION;
          } else if (Is_Named(k, {"A_PARAMETER_ASSOCIATION", "A_GENERIC_ASSOCIATION"})) {
            e = E::A_PARAMETER_ASSOCIATION;
          } else {
            // The fallback for the class: a new association kind counts as a component association
            // until it is named in a test above.
            e = E::A_COMPONENT_ASSOCIATION;
          }
          break;
        case Node_Class::Statement: e = E::A_STATEMENT; break;
        case Node_Class::Path:
          // The tests pick out arms of if statements, case alternatives, select alternatives and
          // expression paths. What matches none of them is taken as an arm of a select statement,
          // so a new path kind of another sort needs its own test.
          if (Is_Named(k, {"AN_IF_ARM", "AN_ELSIF_ARM", "AN_ELSE_ARM"})) {
            e = E::AN_IF_STATEMENT_ARM;
          } else if (Is_Named(k, {"A_CASE_ALTERNATIVE"})) {
            e = E::A_CASE_STATEMENT_ALTERNATIVE;
          } else if (Is_Named(k, {"AN_ACCEPT_ALTERNATIVE", "A_DELAY_ALTERNATIVE",
                                  "A_TERMINATE_ALTERNATIVE"})) {
            e = E::A_SELECT_ALTERNATIVE;
          } else if (Kind_Image(k).ends_with("_EXPRESSION_PATH")) {
            // Matched by its ending, so further kinds named this way are covered without a list.
            e = E::AN_EXPRESSION_PATH;
          } else {
            e = E::A_SELECT_STATEMENT_ARM;
          }
          break;
        case Node_Class::Clause:
          e = Asis::Value<E>(Kind_Image(k)).value_or(E::NOT_AN_ELEMENT);
          break;
        case Node_Class::Representation_Clause: e = E::A_REPRESENTATION_CLAUSE; break;
        case Node_Class::Exception_Handler: e = E::AN_EXCEPTION_HANDLER; break;
      }
      // Has to come after the switch, since it overrides what the class gave: A_RECORD_DEFINITION
      // ends as NOT_AN_ELEMENT whichever case it went through.
      if (Is_Named(k, Transparent_Kinds)) e = E::NOT_AN_ELEMENT;
      t[i] = e;
    }
    return t;
  }();
  const auto index = static_cast<std::size_t>(kind);
  return index < table.size() ? table[index] : E::NOT_AN_ELEMENT;
}

// Each map below answers its NOT_A_... literal for node kinds of other
// classes, because their names are no literals of the enumeration (the few
// names shared between classes are renamed away).

Asis::Declaration_Kinds Computed_Declaration_Kind(Node_Kind kind) noexcept {
  using D = Asis::Declaration_Kinds;
  // Both renamed kinds share a literal with a more general declaration, so a caller that must tell
  // them apart has to look at the node kind itself.
  static const Node_Kind_Map<D> map(
      D::NOT_A_DECLARATION,
      {{"A_PRIVATE_EXTENSION_DECLARATION", D::A_PRIVATE_TYPE_DECLARATION},
       {"A_GENERIC_FORMAL_INCOMPLETE_TYPE_DECLARATION", D::A_GENERIC_FORMAL_TYPE_DECLARATION}});
  // The class is tested before the map is asked, so a node kind of another class cannot slip in
  // through a name that happens to be a declaration literal.
  return Class_Of(kind) == Node_Class::Declaration ? map(kind) : D::NOT_A_DECLARATION;
}

Asis::Type_Definition_Kinds Computed_Type_Definition_Kind(Node_Kind kind) noexcept {
  using T = Asis::Type_Definition_Kinds;
  // Several node kinds may fall together here: constrained and unconstrained arrays both give
  // AN_ARRAY_TYPE_DEFINITION, and a formal private type gives the same literal whether tagged or
  // not. The map cannot be turned round to find the node kind.
  static const Node_Kind_Map<T> map(
      T::NOT_A_TYPE_DEFINITION,
      {{"A_SIGNED_INTEGER_TYPE_DEFINITION", T::AN_INTEGER_TYPE_DEFINITION},
       {"A_FLOATING_POINT_DEFINITION", T::A_FLOAT_TYPE_DEFINITION},
       {"AN_ORDINARY_FIXED_POINT_DEFINITION", T::A_FIXED_TYPE_DEFINITION},
       {"A_DECIMAL_FIXED_POINT_DEFINITION", T::A_DECIMAL_FIXED_TYPE_DEFINITION},
       {"AN_UNCONSTRAINED_ARRAY_DEFINITION", T::AN_ARRAY_TYPE_DEFINITION},
       {"A_CONSTRAINED_ARRAY_DEFINITION", T::AN_ARRAY_TYPE_DEFINITION},
       {"A_DERIVED_RECORD_EXTENSION_DEFINITION", T::A_DERIVED_WITH_RECORD_TYPE_DEFINITION},
       {"A_PRIVATE_EXTENSION_DEFINITION", T::A_DERIVED_WITH_PRIVATE_TYPE_DEFINITION},
       {"A_PROTECTED_DEFINITION", T::A_PROTECTED_TYPE_DEFINITION},
       {"A_TASK_DEFINITION", T::A_TASK_TYPE_DEFINITION},
       {"A_TAGGED_PRIVATE_TYPE_DEFINITION", T::A_PRIVATE_TYPE_DEFINITION},
       {"A_FORMAL_DISCRETE_TYPE_DEFINITION", T::A_GENERIC_DISCRETE_SUBTYPE_DEFINITION},
       {"A_FORMAL_SIGNED_INTEGER_TYPE_DEFINITION", T::A_GENERIC_INTEGER_SUBTYPE_DEFINITION},
       {"A_FORMAL_MODULAR_TYPE_DEFINITION", T::A_GENERIC_MODULAR_SUBTYPE_DEFINITION},
       {"A_FORMAL_FLOATING_POINT_DEFINITION", T::A_GENERIC_FLOAT_SUBTYPE_DEFINITION},
       {"A_FORMAL_ORDINARY_FIXED_POINT_DEFINITION", T::A_GENERIC_FIXED_SUBTYPE_DEFINITION},
       {"A_FORMAL_DECIMAL_FIXED_POINT_DEFINITION", T::A_GENERIC_DECIMAL_FIXED_SUBTYPE_DEFINITION},
       {"A_FORMAL_UNCONSTRAINED_ARRAY_DEFINITION", T::A_GENERIC_ARRAY_TYPE_DEFINITION},
       {"A_FORMAL_CONSTRAINED_ARRAY_DEFINITION", T::A_GENERIC_ARRAY_TYPE_DEFINITION},
       {"A_FORMAL_ACCESS_TYPE_DEFINITION", T::A_GENERIC_ACCESS_TYPE_DEFINITION},
       {"A_FORMAL_PRIVATE_TYPE_DEFINITION", T::A_GENERIC_PRIVATE_TYPE_DEFINITION},
       {"A_FORMAL_TAGGED_PRIVATE_TYPE_DEFINITION", T::A_GENERIC_PRIVATE_TYPE_DEFINITION},
       {"A_FORMAL_DERIVED_TYPE_DEFINITION", T::A_GENERIC_DERIVED_TYPE_DEFINITION},
       {"A_FORMAL_INTERFACE_TYPE_DEFINITION", T::AN_INTERFACE_TYPE_DEFINITION},
       {"AN_ACCESS_DEFINITION", T::AN_ACCESS_TYPE_DEFINITION}});
  const Node_Class c = Class_Of(kind);
  // Two classes are let through because AN_ACCESS_DEFINITION belongs to Definition. Other kinds of
  // that class give NOT_A_TYPE_DEFINITION unless their name is a literal or is renamed above.
  return (c == Node_Class::Type_Definition || c == Node_Class::Definition) ? map(kind)
                                                                          : T::NOT_A_TYPE_DEFINITION;
}

Asis::Statement_Kinds Computed_Statement_Kind(Node_Kind kind) noexcept {
  using S = Asis::Statement_Kinds;
  // While and for loops join the plain loop under A_LOOP_STATEMENT; the form of the iteration can
  // be read only from the node kind.
  static const Node_Kind_Map<S> map(S::NOT_A_STATEMENT,
                                    {{"A_WHILE_LOOP_STATEMENT", S::A_LOOP_STATEMENT},
                                     {"A_FOR_LOOP_STATEMENT", S::A_LOOP_STATEMENT}});
  return Class_Of(kind) == Node_Class::Statement ? map(kind) : S::NOT_A_STATEMENT;
}

Asis::Expression_Kinds Computed_Expression_Kind(Node_Kind kind) noexcept {
  using X = Asis::Expression_Kinds;
  // Short circuits and membership tests, four node kinds in all, share A_SPECIAL_OPERATION, and an
  // explicit dereference counts as a selected component. Expressions not listed keep the literal
  // of their own name.
  static const Node_Kind_Map<X> map(
      X::NOT_AN_EXPRESSION,
      {{"AN_IDENTIFIER", X::A_SIMPLE_NAME},
       {"AN_EXPLICIT_DEREFERENCE", X::A_SELECTED_COMPONENT},
       {"AN_ATTRIBUTE_REFERENCE", X::AN_ATTRIBUTE},
       {"A_POSITIONAL_ARRAY_AGGREGATE", X::AN_ARRAY_AGGREGATE},
       {"A_NAMED_ARRAY_AGGREGATE", X::AN_ARRAY_AGGREGATE},
       {"AN_AND_THEN_SHORT_CIRCUIT", X::A_SPECIAL_OPERATION},
       {"AN_OR_ELSE_SHORT_CIRCUIT", X::A_SPECIAL_OPERATION},
       {"AN_IN_MEMBERSHIP_TEST", X::A_SPECIAL_OPERATION},
       {"A_NOT_IN_MEMBERSHIP_TEST", X::A_SPECIAL_OPERATION}});
  return Class_Of(kind) == Node_Class::Expression ? map(kind) : X::NOT_AN_EXPRESSION;
}

}  // namespace

namespace Detail {

// Null until Build has finished for the first time, so a reader that finds null has to call Build.
std::atomic<const Tables*> built{nullptr};

// May be called repeatedly and from several threads: the tables are filled once, and a later call
// stores the same address again. Since it is noexcept, an exception while filling ends the
// program.
const Tables& Build() noexcept {
  static const Tables tables = [] {
    Tables t{};
    for (std::size_t i = 0; i < Node_Kind_Count; ++i) {
      const auto k = static_cast<Node_Kind>(i);
      // All six arrays are indexed by the number of the node kind, so one index gives every answer
      // about a kind.
      t.transparent[i] = Computed_Transparent(k);
      t.element[i] = Computed_Element_Kind(k);
      t.declaration[i] = Computed_Declaration_Kind(k);
      t.type_definition[i] = Computed_Type_Definition_Kind(k);
      t.statement[i] = Computed_Statement_Kind(k);
      t.expression[i] = Computed_Expression_Kind(k);
    }
    return t;
  }();
  // The release order makes the filled tables visible to a thread that loads this pointer with
  // acquire order. Storing comes last, so no reader can meet half-filled tables.
  built.store(&tables, std::memory_order_release);
  return tables;
}

}  // namespace Detail

// Node kinds here mostly carry a _CHOICE ending that the literals lack, so they are listed one by
// one: A_DISCRETE_RANGE_CHOICE gives A_DISCRETE_RANGE. A new choice kind with such a difference
// gives NOT_A_CHOICE until it is added.
Asis::Choice_Kinds Choice_Kind(Node_Kind kind) noexcept {
  using C = Asis::Choice_Kinds;
  static const Node_Kind_Map<C> map(C::NOT_A_CHOICE,
                                    {{"A_SIMPLE_EXPRESSION_CHOICE", C::A_SIMPLE_EXPRESSION},
                                     {"AN_OTHERS_CHOICE", C::AN_OTHERS_CHOICE},
                                     {"A_DISCRETE_RANGE_CHOICE", C::A_DISCRETE_RANGE},
                                     {"A_SIMPLE_NAME_CHOICE", C::A_SIMPLE_NAME},
                                     {"AN_EXCEPTION_NAME_CHOICE", C::AN_EXCEPTION_NAME}});
  return Class_Of(kind) == Node_Class::Choice ? map(kind) : C::NOT_A_CHOICE;
}

// Uses the node kinds of ranges that stand as constraints. Ranges in discrete positions have node
// kinds of their own and are answered by Discrete_Range_Kind, with literals of the same names in
// another enumeration.
Asis::Constraint_Kinds Constraint_Kind(Node_Kind kind) noexcept {
  using C = Asis::Constraint_Kinds;
  static const Node_Kind_Map<C> map(C::NOT_A_CONSTRAINT,
                                    {{"A_RANGE_ATTRIBUTE_REFERENCE", C::A_RANGE_ATTRIBUTE},
                                     {"A_SIMPLE_EXPRESSION_RANGE", C::A_SIMPLE_RANGE}});
  return Class_Of(kind) == Node_Class::Constraint ? map(kind) : C::NOT_A_CONSTRAINT;
}

Asis::Discrete_Range_Kinds Discrete_Range_Kind(Node_Kind kind) noexcept {
  using D = Asis::Discrete_Range_Kinds;
  static const Node_Kind_Map<D> map(
      D::NOT_A_DISCRETE_RANGE,
      {{"A_DISCRETE_RANGE_ATTRIBUTE_REFERENCE", D::A_RANGE_ATTRIBUTE},
       {"A_DISCRETE_SIMPLE_EXPRESSION_RANGE", D::A_SIMPLE_RANGE}});
  // A discrete range kind passed to Constraint_Kind, or a constraint passed here, gives the NOT_A_
  // literal, because each function tests its own class.
  return Class_Of(kind) == Node_Class::Discrete_Range ? map(kind) : D::NOT_A_DISCRETE_RANGE;
}

// An at clause is reported as AN_ADDRESS_CLAUSE and an attribute definition clause as
// AN_ATTRIBUTE_CLAUSE; other representation clauses are matched by name.
Asis::Representation_Clause_Kinds Representation_Clause_Kind(Node_Kind kind) noexcept {
  using R = Asis::Representation_Clause_Kinds;
  static const Node_Kind_Map<R> map(R::NOT_A_REPRESENTATION_CLAUSE,
                                    {{"AN_ATTRIBUTE_DEFINITION_CLAUSE", R::AN_ATTRIBUTE_CLAUSE},
                                     {"AN_AT_CLAUSE", R::AN_ADDRESS_CLAUSE}});
  return Class_Of(kind) == Node_Class::Representation_Clause ? map(kind)
                                                              : R::NOT_A_REPRESENTATION_CLAUSE;
}

Asis::If_Statement_Arm_Kinds If_Statement_Arm_Kind(Node_Kind kind) noexcept {
  using I = Asis::If_Statement_Arm_Kinds;
  // With an empty list a node kind is answered only when its name is a literal of I. No class is
  // tested, so the names alone keep other kinds out.
  static const Node_Kind_Map<I> map(I::NOT_AN_IF_STATEMENT_ARM, {});
  return map(kind);
}

Asis::Select_Statement_Arm_Kinds Select_Statement_Arm_Kind(Node_Kind kind) noexcept {
  using S = Asis::Select_Statement_Arm_Kinds;
  // Works by name only, while Computed_Element_Kind reaches A_SELECT_STATEMENT_ARM as a fallback.
  // A path kind can therefore be an arm there and still give NOT_A_SELECT_STATEMENT_ARM here if no
  // literal has its name.
  static const Node_Kind_Map<S> map(S::NOT_A_SELECT_STATEMENT_ARM, {});
  return map(kind);
}

Asis::Select_Alternative_Kinds Select_Alternative_Kind(Node_Kind kind) noexcept {
  using S = Asis::Select_Alternative_Kinds;
  // Also by name only. Computed_Element_Kind lists the select alternatives itself, so a new one
  // has to be added there as well, or it would be classed as an arm of the select statement.
  static const Node_Kind_Map<S> map(S::NOT_A_SELECT_ALTERNATIVE, {});
  return map(kind);
}

}  // namespace Node_Kind_Maps

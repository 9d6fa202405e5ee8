// Which expressions of a library have no type: every expression that has
// a value (names of packages, subprograms, entries, tasks and types, called
// names and formal names have none) and for which Expression_Type answers
// Nil_Element.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/types/type_queries.h"
#include "asis/types/type_views.h"
#include "fixtures/element_lookup.h"

namespace Typed_Expressions {

using Asis::Element;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;
namespace CU = Asis_Compilation_Units;

using Element_Lookup::Attached;

// Pragma arguments, context clauses and representation clauses name
// entities rather than compute values.
inline bool In_Pragma_Or_Clause(Element e) {
  for (; !e.Is_Nil(); e = Asis::Enclosing_Element(e)) {
    const auto c = Asis::Syntax::Class_Of(e.kind());
    if (c == Asis::Syntax::Node_Class::Pragma || c == Asis::Syntax::Node_Class::Clause) return true;
    if (c == Asis::Syntax::Node_Class::Representation_Clause && e.role() != Role::REPRESENTATION_EXPRESSION) {
      return true;
    }
  }
  return false;
}

// Names that stand for no value have no type: the called name of a call,
// a generic unit's name, formal names, selectors of expanded names of
// subprograms, attribute designators, subtype marks and package names.
inline bool Has_No_Value(Element e) {
  switch (e.role()) {
    case Role::CALLED_NAME:
    case Role::GENERIC_UNIT_NAME:
    case Role::FORMAL_NAME:
    case Role::ATTRIBUTE_DESIGNATOR:
    case Role::TYPE_MARK:
    case Role::SUBTYPE_MARK:
    case Role::DEFINITION:
    case Role::RESULT_PROFILE:
    case Role::CLAUSE_NAME:
    case Role::INDEX_SUBTYPE:
      return true;
    default:
      break;
  }
  const Element parent = Asis::Enclosing_Element(e);
  // Generic actuals name types, subprograms and packages as well.
  if (parent.kind() == Node_Kind::A_GENERIC_ASSOCIATION) return true;
  if (e.role() == Role::PREFIX &&
      (parent.kind() == Node_Kind::A_FUNCTION_CALL || parent.kind() == Node_Kind::A_TYPE_CONVERSION ||
       parent.kind() == Node_Kind::A_QUALIFIED_EXPRESSION || parent.kind() == Node_Kind::AN_ATTRIBUTE_REFERENCE)) {
    return true;
  }
  if (e.kind() == Node_Kind::AN_OPERATOR_SYMBOL) return true;
  // X'Range is a range, not a value.
  if (e.kind() == Node_Kind::AN_ATTRIBUTE_REFERENCE &&
      Asis::Attribute_Kind_Of(std::string(Asis::Name_Image(Asis::Child(e, Role::ATTRIBUTE_DESIGNATOR)))) ==
          Asis::Attribute_Kinds::A_RANGE_ATTRIBUTE) {
    return true;
  }
  // A name of a package, subprogram, entry, task, generic, exception or
  // type.
  if (e.kind() == Node_Kind::AN_IDENTIFIER || e.kind() == Node_Kind::A_SELECTED_COMPONENT) {
    switch (Type_Views::Denoted_Declaration(e).kind()) {
      case Node_Kind::A_PACKAGE_DECLARATION:
      case Node_Kind::A_PACKAGE_BODY_DECLARATION:
      case Node_Kind::A_PACKAGE_INSTANTIATION:
      case Node_Kind::A_PACKAGE_RENAMING_DECLARATION:
      case Node_Kind::A_GENERIC_PACKAGE_DECLARATION:
      case Node_Kind::A_PROCEDURE_DECLARATION:
      case Node_Kind::A_PROCEDURE_BODY_DECLARATION:
      case Node_Kind::A_PROCEDURE_RENAMING_DECLARATION:
      case Node_Kind::A_PROCEDURE_INSTANTIATION:
      case Node_Kind::AN_ENTRY_DECLARATION:
      case Node_Kind::A_TASK_DECLARATION:
      case Node_Kind::AN_EXCEPTION_DECLARATION:
      case Node_Kind::AN_EXCEPTION_RENAMING_DECLARATION:
      case Node_Kind::A_FULL_TYPE_DECLARATION:
      case Node_Kind::A_SUBTYPE_DECLARATION:
      case Node_Kind::A_PRIVATE_TYPE_DECLARATION:
      case Node_Kind::A_PRIVATE_EXTENSION_DECLARATION:
      case Node_Kind::AN_INCOMPLETE_TYPE_DECLARATION:
      case Node_Kind::A_TASK_TYPE_DECLARATION:
      case Node_Kind::A_PROTECTED_TYPE_DECLARATION:
      case Node_Kind::A_GENERIC_FORMAL_TYPE_DECLARATION:
      case Node_Kind::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
        return true;
      default:
        break;
    }
  }
  if (parent.kind() == Node_Kind::A_SELECTED_COMPONENT && e.role() == Role::SELECTOR) return Has_No_Value(parent);
  // The parent unit's name in a child unit's defining name, the entry name
  // of an accept statement.
  return parent.kind() == Node_Kind::A_DEFINING_EXPANDED_NAME || parent.kind() == Node_Kind::AN_ACCEPT_STATEMENT;
}

// "unit:line text" of every expression of the library's units that has a
// value but no type.
inline std::vector<std::string> Untyped_Expressions(const Asis_Libraries::Library& library) {
  std::vector<std::string> untyped;
  for (auto unit : CU::Compilation_Units(library)) {
    const std::string name = CU::Text_Name(unit);
    const auto& t = CU::Tree_Of(unit);
    for (std::uint32_t i = 1; i < t.nodes.size(); ++i) {
      const Element e{&t, i};
      if (Asis::Syntax::Class_Of(e.kind()) != Asis::Syntax::Node_Class::Expression || !Attached(e) ||
          In_Pragma_Or_Clause(e) || Has_No_Value(e)) {
        continue;
      }
      if (Asis_Expressions::Expression_Type(e).Is_Nil()) {
        untyped.push_back(name.substr(name.rfind('/') + 1) + ":" + std::to_string(Asis::Element_Span(e).First_Line) +
                          " " + Asis::Element_Image(e));
      }
    }
  }
  return untyped;
}

}  // namespace Typed_Expressions

#include "analyses/with_accounting.h"

#include <string>

#include "analyses/analysis_support.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_statements.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "asis/types/implicit_declarations.h"
#include "environment/ada_utilities.h"
#include "environment/directory_utilities.h"
#include "environment/traversal_utilities.h"
#include "program_model/ada_program_library.h"
#include "program_model/ada_traversal.h"
#include "program_model/names_and_expressions.h"
#include "program_model/unit_kinds.h"
#include "semantics/decls.h"
#include "semantics/expression_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/string_utilities.h"

namespace With_Accounting {

namespace {

namespace CU = Asis_Compilation_Units;
namespace Ada_Utilities = Directory_Utilities::Ada_Utilities;
using Asis::Declaration_Kinds;
using Asis::Nil_Element;
using Asis::Traverse_Control;
using Names_And_Expressions::Expression_Kinds;

Element Definition_Of(Element E) { return Ada_Program::Definition_Of(E, true); }

// The names of the with clauses of a unit's context clause, in order.
std::vector<Element> With_Names_Of(Compilation_Unit Unit) {
  std::vector<Element> names;
  for (const Element& clause : CU::Context_Clause_Elements(Unit, true)) {
    if (Unit_Kinds::Context_Clause_Kind(clause) != Unit_Kinds::Context_Clause_Kinds::A_WITH_CLAUSE) continue;
    for (const Element& name : Unit_Kinds::Clause_Names(clause)) names.push_back(name);
  }
  return names;
}

// The unit whose context clause In_Unit inherits: the specification of a
// body, the parent body of a subunit; Nil for any other unit.
Compilation_Unit Inherited_Context(Compilation_Unit In_Unit) {
  switch (CU::Unit_Kind(In_Unit)) {
    case Asis::Compilation_Unit_Kinds::A_SUBPROGRAM_BODY:
    case Asis::Compilation_Unit_Kinds::A_PACKAGE_BODY: {
      // A library subprogram body without specification is its own
      // library unit and inherits nothing.
      const Compilation_Unit library_unit = CU::Corresponding_Library_Unit(In_Unit);
      return CU::Is_Identical(library_unit, In_Unit) ? Asis::Nil_Compilation_Unit : library_unit;
    }
    case Asis::Compilation_Unit_Kinds::A_SUBPROGRAM_SUBUNIT:
    case Asis::Compilation_Unit_Kinds::A_PACKAGE_SUBUNIT:
    case Asis::Compilation_Unit_Kinds::A_TASK_SUBUNIT:
    case Asis::Compilation_Unit_Kinds::A_PROTECTED_SUBUNIT:
      return CU::Subunit_Parent(In_Unit);
    default:
      return Asis::Nil_Compilation_Unit;
  }
}

// The unit of the declaration a with name denotes; Nil when it denotes
// nothing.
Compilation_Unit Withed_Unit(Element Name) {
  const Element definition = Definition_Of(Name);
  if (definition.Is_Nil()) return Asis::Nil_Compilation_Unit;
  return CU::Enclosing_Compilation_Unit(definition);
}

}  // namespace

Unit_Identity Identity_Of_Unit(Element E) { return Asis_Ids::Create_Id(Lrm_Utilities::Unit_Defining_Name(E)); }

// ---------------------------------------------------------------------------
// Supplying declarations

namespace {

// The declaration of the operand's type, unless that type is one of
// Standard.
Element Type_Outside_Standard(Element Operand) {
  const Element T = Analysis_Support::Operand_Type_Declaration(Operand);
  if (T.Is_Nil() || Lrm_Utilities::Unit_Name(T) == "Standard") return Nil_Element;
  return T;
}

}  // namespace

Element Supplying_Declaration(Element Name) {
  Element D = Decls::Enclosing_Declaration(Definition_Of(Name));
  if (D.Is_Nil() && Names_And_Expressions::Expression_Kind(Name) == Expression_Kinds::A_FUNCTION_CALL) {
    D = Asis_Expressions::Called_Function(Name);
    // An implicit declaration has no unit to with: a predefined operator is
    // supplied with its operand's type (below), an inherited subprogram by
    // the explicit subprogram it was inherited from.
    if (Asis_Elements::Is_Part_Of_Inherited(D)) {
      D = Implicit_Declarations::Inherited_From(D);
    } else if (Asis_Elements::Is_Part_Of_Implicit(D)) {
      D = Nil_Element;
    }
  }
  if (D.Is_Nil()) {
    // A call of a predefined operator: it is declared with its operand's
    // type.
    using Expression_Utilities::Operator_Kind;
    switch (Expression_Utilities::Operator_Of(Name)) {
      case Operator_Kind::UNARY_MINUS:
      case Operator_Kind::UNARY_PLUS:
      case Operator_Kind::ABSOLUTE_VALUE:
        return Type_Outside_Standard(Expression_Utilities::Left_Operand(Name));
      case Operator_Kind::CONCATENATE:
      case Operator_Kind::PLUS:
      case Operator_Kind::MINUS:
      case Operator_Kind::TIMES:
      case Operator_Kind::DIVIDE:
      case Operator_Kind::MODULO:
      case Operator_Kind::REMAINDER:
      case Operator_Kind::POWER: {
        // A "+" or "-" called in prefix form with one operand has that
        // operand as both its left and its right operand.
        const Element left = Type_Outside_Standard(Expression_Utilities::Left_Operand(Name));
        return left.Is_Nil() ? Type_Outside_Standard(Expression_Utilities::Right_Operand(Name)) : left;
      }
      default:
        return Nil_Element;
    }
  }
  if (Asis_Declarations::Is_Renaming_Declaration(D) && Lrm_Utilities::In_Same_Compilation_Unit(D, Name)) {
    return Supplying_Declaration(Asis_Declarations::Renamed_Entity(D));
  }
  return D;
}

// ---------------------------------------------------------------------------
// Marking

namespace {

bool Is_Instantiation(Declaration_Kinds Kind) {
  return Kind == Declaration_Kinds::A_PACKAGE_INSTANTIATION || Kind == Declaration_Kinds::A_PROCEDURE_INSTANTIATION ||
         Kind == Declaration_Kinds::A_FUNCTION_INSTANTIATION;
}

// R is the prefix of a selected component whose selector is an operator
// symbol (P."+").
bool Prefixes_Operator(Element R) {
  const Element up = Asis_Elements::Enclosing_Element(R);
  if (Asis_Expressions::Kind(up) != Asis::Expression_Kinds::A_SELECTED_COMPONENT) return false;
  if (!Asis_Elements::Is_Identical(Asis_Expressions::Prefix(up), R)) return false;
  return Asis_Expressions::Kind(Asis_Expressions::Selector(up)) == Asis::Expression_Kinds::AN_OPERATOR_SYMBOL;
}

// R is the selector of a selected component that selects a discriminant, a
// record component or through an access value.
bool Selects_Part_Of_Object(Element R) {
  const Element up = Asis_Elements::Enclosing_Element(R);
  if (Asis_Expressions::Kind(up) != Asis::Expression_Kinds::A_SELECTED_COMPONENT) return false;
  if (Asis_Expressions::Is_Explicit_Dereference(up)) return false;
  if (!Asis_Elements::Is_Identical(Asis_Expressions::Selector(up), R)) return false;
  switch (Analysis_Support::Selection_Of(up)) {
    case Asis::Selection_Kinds::A_DISCRIMINANT:
    case Asis::Selection_Kinds::A_RECORD_COMPONENT:
    case Asis::Selection_Kinds::AN_ACCESS_OBJECT:
      return true;
    default:
      return false;
  }
}

bool Within_Declaration_Or_Statement(Element E) {
  for (Element e = Asis_Elements::Enclosing_Element(E); !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    const Asis::Element_Kinds kind = Asis_Elements::Element_Kind(e);
    if (kind == Asis::Element_Kinds::A_DECLARATION || kind == Asis::Element_Kinds::A_STATEMENT) return true;
  }
  return false;
}

}  // namespace

void Mark_Reference(Element Name, Usage_State& State) {
  const Element R = Name;
  const Element Decl = Decls::Enclosing_Declaration(Definition_Of(R));
  Element S = Supplying_Declaration(R);
  if (S.Is_Nil() && Names_And_Expressions::Expression_Kind(R) == Expression_Kinds::AN_ENUMERATION_LITERAL) {
    const Element outermost = Lrm_Utilities::Outermost_Name(R);
    if (Asis_Expressions::Kind(outermost) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
      S = Supplying_Declaration(Asis_Expressions::Prefix(outermost));
    }
  }
  if (S.Is_Nil()) return;

  if (Lrm_Utilities::Is_Unit_Declaration(S)) {
    // R names a library unit: only some uses of the name count by
    // themselves; the prefix of an expanded name does not.
    const Declaration_Kinds kind = Asis_Declarations::Kind(Decl);
    const bool counts = Asis_Declarations::Is_Renaming_Declaration(Decl) || Is_Instantiation(kind) ||
                        Prefixes_Operator(R) ||
                        Names_And_Expressions::Expression_Kind(R) == Expression_Kinds::AN_ENUMERATION_LITERAL ||
                        Lrm_Utilities::Selection_Role(R);
    if (!counts) return;
  }

  const Element U = Lrm_Utilities::Unit_Defining_Name(S);
  // Our Standard is written in upper case; its unit name is compared in the
  // mixed case of unit names.
  if (Lrm_Utilities::Unit_Name(S) == "Standard") return;
  if (Asis_Elements::Is_Identical(U, State.Unit_Name)) return;

  const Element E = Ada_Program::Enclosing_Of_Kind(R);
  const Unit_Identity K = Asis_Ids::Create_Id(U);
  const Ada_Program::Major_Element_Kinds major = Ada_Program::Major_Element_Kind(E);

  if (major != Ada_Program::Major_Element_Kinds::A_CONTEXT_CLAUSE &&
      (!Misc_Utilities::Is_In_Generic(S) || Lrm_Utilities::Is_Unit_Declaration(S)) &&
      !Misc_Utilities::Is_Ancestor_Unit(CU::Enclosing_Compilation_Unit(S), CU::Enclosing_Compilation_Unit(R)) &&
      !Selects_Part_Of_Object(R)) {
    State.Referenced_Units.Define(K, U, false);
  }

  switch (major) {
    case Ada_Program::Major_Element_Kinds::A_CONTEXT_CLAUSE:
      switch (Unit_Kinds::Context_Clause_Kind(E)) {
        case Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE:
        case Unit_Kinds::Context_Clause_Kinds::A_USE_TYPE_CLAUSE:
          if (Within_Declaration_Or_Statement(E)) {
            State.Used.Mark(K);
          } else {
            State.Use_Only.Mark(K);
          }
          return;
        default:
          return;
      }
    case Ada_Program::Major_Element_Kinds::A_DECLARATION:
      if (Asis_Declarations::Is_Renaming_Declaration(E) && !Decls::Is_Visible_Outside_Unit(E)) {
        State.Use_Only.Mark(K);
      } else {
        State.Used.Mark(K);
      }
      return;
    case Ada_Program::Major_Element_Kinds::A_PRAGMA:
      if (Asis_Elements::Pragma_Kind(E) == Asis::Pragma_Kinds::AN_ELABORATE_PRAGMA) {
        State.Use_Only.Mark(K);
      } else {
        State.Used.Mark(K);
      }
      return;
    default:
      State.Used.Mark(K);
      return;
  }
}

namespace {

// One guarded walk of the analysis over E with the state.
void Traverse(Element E, Usage_State& State) {
  auto pre = [](Element R, Traverse_Control& Control, Usage_State& S) {
    Control = Traverse_Control::CONTINUE;
    const Expression_Kinds kind = Names_And_Expressions::Expression_Kind(R);
    if (Ada_Program::Identifier_Kind(R) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE &&
        kind != Expression_Kinds::A_FUNCTION_CALL && kind != Expression_Kinds::AN_ENUMERATION_LITERAL) {
      return;
    }
    try {
      Mark_Reference(R, S);
    } catch (...) {
      // A reference that cannot be judged marks nothing.
    }
  };
  Ada_Traversal::Guarded_Walk(
      E, State, [](Usage_State&) {}, pre, Ada_Traversal::No_Operation{});
}

// Walks every element of the unit's context clause, then its declaration.
void Traverse_Unit(Compilation_Unit Unit, Usage_State& State) {
  for (const Element& item : CU::Context_Clause_Elements(Unit, true)) Traverse(item, State);
  Traverse(CU::Unit_Declaration(Unit), State);
}

bool Contains(const Element_List& List, Element E) {
  for (const Element& e : List.To_Array()) {
    if (Asis_Elements::Is_Identical(e, E)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Duplicate search

void Search_Duplicates(Compilation_Unit V, Unit_Withs& Seen, bool Top, Element_List& Duplicates) {
  if (V.Is_Nil()) return;
  const Directory_Utilities::Object object = Ada_Program::Object_Of(V);
  if (Ada_Utilities::Is_Subunit(object) || Ada_Utilities::Is_Child_Unit(object)) {
    Search_Duplicates(Ada_Program::Compilation_Unit_Of(Directory_Utilities::Traversal_Utilities::Enclosing_Object(object)),
                      Seen, false, Duplicates);
  } else if (Ada_Utilities::Is_Body(object)) {
    const Directory_Utilities::Object specification = Ada_Utilities::Other_Part(object);
    if (!Directory_Utilities::Is_Null(specification) && !Directory_Utilities::Is_Bad(specification) &&
        !Directory_Utilities::Same_Object(specification, object)) {
      Search_Duplicates(Ada_Program::Compilation_Unit_Of(specification), Seen, false, Duplicates);
    }
  }

  std::vector<Element> withs;
  std::vector<Element> uses;
  std::vector<Element> elaborates;
  for (const Element& item : CU::Context_Clause_Elements(V, true)) {
    switch (Unit_Kinds::Context_Clause_Kind(item)) {
      case Unit_Kinds::Context_Clause_Kinds::A_WITH_CLAUSE:
        withs.push_back(item);
        break;
      case Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE:
      case Unit_Kinds::Context_Clause_Kinds::A_USE_TYPE_CLAUSE:
        uses.push_back(item);
        break;
      default:
        if (Asis_Elements::Element_Kind(item) == Asis::Element_Kinds::A_PRAGMA &&
            Asis_Elements::Pragma_Kind(item) == Asis::Pragma_Kinds::AN_ELABORATE_PRAGMA) {
          elaborates.push_back(item);
        }
        break;
    }
  }
  std::vector<Element> with_names;
  for (const Element& clause : withs) {
    for (const Element& name : Unit_Kinds::Clause_Names(clause)) with_names.push_back(name);
  }

  for (std::size_t i = 0; i < with_names.size(); ++i) {
    const Element N = with_names[i];
    const Element D = Definition_Of(N);
    if (D.Is_Nil()) continue;
    // A with of one of V's own ancestors.
    if (Lrm_Utilities::Is_Child_Of(CU::Enclosing_Compilation_Unit(D), V)) {
      Duplicates.Append(N);
      continue;
    }
    const Unit_Identity K = Identity_Of_Unit(D);
    try {
      Seen.Mark(K);
    } catch (const Unit_Withs::Element_Not_Found&) {
      Seen.Add(K);
      continue;
    }
    if (!Top) continue;

    const std::string unit_text = Ada_Program::Element_Image(Lrm_Utilities::Unit_Defining_Name(D));
    bool elaborated = false;
    for (const Element& pragma : elaborates) {
      for (const Element& argument : Asis_Elements::Pragma_Argument_Associations(pragma)) {
        const std::string actual = Ada_Program::Element_Image(Asis_Statements::Actual_Parameter(argument));
        if (String_Utilities::Index(unit_text, actual, false) != 0) elaborated = true;
      }
    }
    if (elaborated) continue;
    bool used = false;
    for (const Element& clause : uses) {
      for (const Element& name : Unit_Kinds::Clause_Names(clause)) {
        if (String_Utilities::Equal(Ada_Program::Element_Image(name), unit_text, true)) used = true;
      }
    }
    if (!used) {
      Duplicates.Append(N);
      continue;
    }
    const std::string text = Ada_Program::Element_Image(N);
    for (std::size_t j = i + 1; j < with_names.size(); ++j) {
      if (String_Utilities::Equal(Ada_Program::Element_Image(with_names[j]), text, true)) {
        Duplicates.Append(with_names[j]);
        break;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The analysis

void Unused_Withs(Compilation_Unit Unit, bool Find_Duplicates, bool Find_Missing, Element_List& Unused,
                  Element_List& Redundant, Element_List& Movable, Element_List& Duplicates, Element_List& Missing) {
  if (Find_Duplicates) {
    Unit_Withs seen;
    Search_Duplicates(Unit, seen, true, Duplicates);
  }

  Usage_State state;
  state.Unit_Name = Lrm_Utilities::Unit_Defining_Name(CU::Unit_Declaration(Unit));
  for (const Element& name : With_Names_Of(Unit)) {
    const Element D = Definition_Of(name);
    if (D.Is_Nil()) continue;
    const Unit_Identity K = Identity_Of_Unit(D);
    state.With_Names.Define(K, name, false);
    state.Used.Define(K, false, false);
    state.Use_Only.Define(K, false, false);
  }

  // First pass: the unit alone.
  Traverse_Unit(Unit, state);
  std::vector<Element> first_pass;
  for (auto entry : state.Used) {
    if (!entry.Value) first_pass.push_back(state.With_Names.Find(entry.Key));
  }

  if (Find_Missing) {
    Missing = Element_List();
    for (auto entry : state.Referenced_Units) {
      if (state.With_Names.Is_Defined(entry.Key)) continue;
      if (Lrm_Utilities::Is_Subunit_Of(Unit, CU::Enclosing_Compilation_Unit(entry.Value))) continue;
      Missing.Append(entry.Value);
    }
    Missing.Reset();
  }

  // Second pass: the body family (the body of a specification with its
  // subunits), so that what only the family needs is found.
  const Directory_Utilities::Object object = Ada_Program::Object_Of(Unit);
  Directory_Utilities::Object root = object;
  if (Ada_Utilities::Is_Specification(object)) {
    root = Ada_Utilities::Other_Part(object);
    if (Directory_Utilities::Is_Null(root)) root = Directory_Utilities::Nil_Object();
  }
  const Compilation_Unit root_unit =
      Directory_Utilities::Is_Null(root) ? Asis::Nil_Compilation_Unit : Ada_Program::Compilation_Unit_Of(root);
  for (const Compilation_Unit& member : Misc_Utilities::Unit_Family(root_unit)) {
    if (Misc_Utilities::Is_Compiled(member)) Traverse_Unit(member, state);
  }

  for (auto entry : state.Used) {
    if (entry.Value) continue;
    const Element W = state.With_Names.Find(entry.Key);
    if (state.Use_Only.Is_Used(entry.Key)) {
      Redundant.Append(W);
    } else if (!Is_Needed_System_With(W)) {
      Unused.Append(W);
    }
  }
  for (const Element& W : first_pass) {
    if (Contains(Unused, W) || Contains(Redundant, W) || Is_Needed_System_With(W)) continue;
    Movable.Append(W);
  }
  Unused.Reset();
  Redundant.Reset();
  Movable.Reset();
}

// ---------------------------------------------------------------------------
// Address clauses and the with of System

Element Find_Address_Clause(Element Declaration) {
  auto pre = [](Element E, Traverse_Control& Control, Element& Found) {
    Control = Traverse_Control::CONTINUE;
    if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::AN_ATTRIBUTE) return;
    if (Asis_Expressions::Attribute_Designator_Kind(E) != Asis::Attribute_Kinds::AN_ADDRESS_ATTRIBUTE) return;
    const Element clause = Ada_Program::Enclosing_Of_Kind(E);
    switch (Asis_Representation_Clauses::Kind(clause)) {
      case Asis::Representation_Clause_Kinds::AN_ADDRESS_CLAUSE:
        break;
      case Asis::Representation_Clause_Kinds::AN_ATTRIBUTE_CLAUSE:
        if (Asis_Representation_Clauses::Attribute_Clause_Attribute_Kind(clause) !=
            Asis::Attribute_Clause_Attribute_Kinds::AN_ADDRESS_ATTRIBUTE) {
          return;
        }
        break;
      default:
        return;
    }
    Found = E;
    Control = Traverse_Control::TERMINATE_IMMEDIATELY;
  };
  return Ada_Traversal::Locate(Declaration, pre, Ada_Traversal::No_Operation{});
}

bool Is_Needed_System_With(Element Name) {
  if (!String_Utilities::Equal(Ada_Program::Element_Image(Name), "system", true)) return false;
  return !Find_Address_Clause(CU::Unit_Declaration(CU::Enclosing_Compilation_Unit(Name))).Is_Nil();
}

// ---------------------------------------------------------------------------
// With-clause lookups

bool Is_Withed(Compilation_Unit Target, Compilation_Unit In_Unit) {
  return Is_Any_Withed({Target}, In_Unit);
}

bool Is_Any_Withed(const std::vector<Compilation_Unit>& Targets, Compilation_Unit In_Unit) {
  for (Compilation_Unit unit = In_Unit; !unit.Is_Nil(); unit = Inherited_Context(unit)) {
    for (const Element& name : With_Names_Of(unit)) {
      const Compilation_Unit withed = Withed_Unit(name);
      if (withed.Is_Nil()) continue;
      for (const Compilation_Unit& target : Targets) {
        if (CU::Is_Identical(withed, target)) return true;
      }
    }
  }
  return false;
}

std::vector<Compilation_Unit> Withs_Needed(const std::vector<Compilation_Unit>& Targets, Compilation_Unit In_Unit) {
  std::vector<bool> found(Targets.size(), false);
  for (Compilation_Unit unit = In_Unit; !unit.Is_Nil(); unit = Inherited_Context(unit)) {
    for (const Element& name : With_Names_Of(unit)) {
      const Compilation_Unit withed = Withed_Unit(name);
      if (withed.Is_Nil()) continue;
      for (std::size_t i = 0; i < Targets.size(); ++i) {
        if (CU::Is_Identical(withed, Targets[i])) found[i] = true;
      }
    }
  }
  std::vector<Compilation_Unit> needed;
  for (std::size_t i = 0; i < Targets.size(); ++i) {
    if (!found[i]) needed.push_back(Targets[i]);
  }
  return needed;
}

}  // namespace With_Accounting

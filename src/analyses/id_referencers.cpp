/*
 * Walks element trees to find references, and tells of each reference how it uses its object,
 * where that object is declared and by what name it is reported. The collecting walks share one
 * pattern: the pre-operation sets Control to CONTINUE and then runs its queries under
 * Reporting_Interface_Failures, so a failed query costs one element and not the walk.
 * Referenced_Object resolves a reference to the defining name of its object, and the
 * classification and the naming build on it. The protected-type registry keeps its pairs between
 * calls; Object_Name_Of reads it, so objects must be registered before names that should go
 * through them are built.
 */
#include "analyses/id_referencers.h"

#include <climits>
#include <functional>

#include "analyses/analysis_support.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/normalized_associations.h"
#include "logging/logging.h"
#include "program_model/ada_program_library.h"
#include "program_model/ada_traversal.h"
#include "program_model/names_and_expressions.h"
#include "program_model/value_images.h"
#include "semantics/decls.h"
#include "semantics/misc_utilities.h"
#include "semantics/reference_visibility.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace Id_Referencers {

namespace {

namespace CU = Asis_Compilation_Units;
using Ada_Program::Element_List;
using Asis::Declaration_Kinds;
using Asis::Nil_Element;
using Asis::Traverse_Control;
using Names_And_Expressions::Expression_Kinds;

// Each of these texts tells the log which walk a reported failure came from.
constexpr std::string_view Collect_Comp_Units_Place = "in Id_referencers.collect_comp_units";
constexpr std::string_view Look_For_Name_Place = "in Id_Referencers.Look_For_Name";
constexpr std::string_view Collect_References_Place = "in Id_referencers.collect_references";
constexpr std::string_view Collect_Object_References_Place = "in Id_referencers.Collect_Object_References";

// Runs Step; an inappropriate element or a failed query is logged at E with
// the place text, and the walk goes on. Other exceptions end the walk.
template <typename Step>
void Reporting_Interface_Failures(Element E, std::string_view Place, Step&& Body) {
  // What Body did before it threw stays in force. The callers set Control to CONTINUE before they
  // come here, so the walk goes on below an element whose query failed.
  try {
    Body();
  } catch (const Asis::Asis_Inappropriate_Element&) {
    Logging::Report_Exception_At(Exception_Utilities::Current_Exception_Image(), "", Place,
                                 Ada_Program::Element_Site(E));
  } catch (const Asis::Asis_Failed&) {
    Logging::Report_Exception_At(Exception_Utilities::Current_Exception_Image(), "", Place,
                                 Ada_Program::Element_Site(E));
  }
}

bool Is_Reference(Element E) {
  return Ada_Program::Identifier_Kind(E) == Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE;
}

// The kinds Collect_Object_References accepts. Components and discriminants pass here although
// Class_Of has no case for them; a reference to one is classed, if at all, through the object its
// prefix names.
bool Is_Object_Declaration(Declaration_Kinds Kind) {
  switch (Kind) {
    case Declaration_Kinds::A_VARIABLE_DECLARATION:
    case Declaration_Kinds::A_CONSTANT_DECLARATION:
    case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION:
    case Declaration_Kinds::AN_INTEGER_NUMBER_DECLARATION:
    case Declaration_Kinds::A_REAL_NUMBER_DECLARATION:
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
    case Declaration_Kinds::AN_OBJECT_RENAMING_DECLARATION:
    case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION:
    case Declaration_Kinds::A_COMPONENT_DECLARATION:
      return true;
    default:
      return false;
  }
}

Element Declaration_Of(Element Name) { return Decls::Enclosing_Declaration(Ada_Program::Definition_Of(Name, true)); }


}  // namespace

std::string_view Image(Reference_Usages Usage) {
  switch (Usage) {
    case Reference_Usages::SET:
      return "SET";
    case Reference_Usages::USED:
      return "USED";
    case Reference_Usages::SET_AND_USED:
      return "SET_AND_USED";
    case Reference_Usages::NONE:
      return "NONE";
  }
  // Reached for a value that matches no case above, so that the function returns a text on every
  // path.
  return "NONE";
}

// The value of the enumerator is the index into the table, so the texts must stand in the order of
// the enumeration: value 0 gives SUBPROGRAM_PARAMETER and value 11, the last entry,
// NOT_AN_OBJECT_REF. A new class needs its text at the matching position.
std::string_view Image(Object_Reference_Class Class) {
  static constexpr std::string_view Images[] = {
      "SUBPROGRAM_PARAMETER",     "GLOBAL_VARIABLE",          "GLOBAL_CONSTANT",
      "LOCAL_PACKAGE_VARIABLE",   "LOCAL_PACKAGE_CONSTANT",   "LOCAL_TASK_VARIABLE",
      "LOCAL_TASK_CONSTANT",      "LOCAL_PROTECTED_VARIABLE", "LOCAL_PROTECTED_CONSTANT",
      "LOCAL_SUBPROGRAM_VARIABLE", "LOCAL_SUBPROGRAM_CONSTANT", "NOT_AN_OBJECT_REF",
  };
  return Images[static_cast<int>(Class)];
}

// ---------------------------------------------------------------------------
// Units an element depends on

std::vector<Compilation_Unit> Units_Needing_With(Element E) {
  // The key is the id of the unit's declaration, so many references into one unit share a key and
  // the unit comes out once. The result follows the order in which the map iterates.
  Unit_Decl_Map units;
  auto pre = [](Element R, Traverse_Control& Control, Unit_Decl_Map& Map) {
    Control = Traverse_Control::CONTINUE;
    Reporting_Interface_Failures(R, Collect_Comp_Units_Place, [&] {
      // The visibility question is asked of references only. A reference that is visible without a
      // with clause adds no unit, and neither does one whose definition is not known.
      if (!Is_Reference(R) || Reference_Visibility::Is_Visible_Without_With(R, true, false)) return;
      const Element definition = Ada_Program::Definition_Of(R, true);
      if (definition.Is_Nil()) return;
      const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(definition);
      Map.Define(Asis_Ids::Create_Id(CU::Unit_Declaration(unit)), unit, false);
    });
  };
  Ada_Traversal::Guarded_Walk(
      E, units, [](Unit_Decl_Map& Map) { Map.Clear(); }, pre, Ada_Traversal::No_Operation{});
  std::vector<Compilation_Unit> result;
  result.reserve(static_cast<std::size_t>(units.Count()));
  for (auto entry : units) result.push_back(entry.Value);
  return result;
}

// ---------------------------------------------------------------------------
// Search for one occurrence

namespace {

// What the search walk hands to its operation: the element looked for and the answer so far.
struct Search_State {
  Element Sought;
  bool Found = false;
};

}  // namespace

// Compares elements by identity and not by spelling. In X := X + 1, a search of the assigned name
// for the X on the right gives false, though both occurrences name the same variable.
// Reference_Usage and Parameter_Rule depend on this to tell one occurrence from another.
bool Look_For_Name(Element Within, Element Sought) {
  Search_State state{Sought, false};
  auto pre = [](Element E, Traverse_Control& Control, Search_State& S) {
    Control = Traverse_Control::CONTINUE;
    Reporting_Interface_Failures(E, Look_For_Name_Place, [&] {
      if (Asis_Elements::Is_Identical(E, S.Sought)) {
        S.Found = true;
        // One match settles the answer, so the rest of the tree is left unvisited.
        Control = Traverse_Control::TERMINATE_IMMEDIATELY;
      }
    });
  };
  Ada_Traversal::Guarded_Walk(
      Within, state, [](Search_State& S) { S.Found = false; }, pre, Ada_Traversal::No_Operation{});
  return state.Found;
}

// ---------------------------------------------------------------------------
// Usage of an object reference

namespace {

// One formal parameter: its defining name and its parameter specification.
struct Formal {
  Element Name;
  Element Specification;
};

// Flattens the specifications into one entry per name, so that an index into the result is a
// parameter position. For A, B : Integer; C : out Integer the result has three entries: A and B
// share the first specification, and position 2 is C.
std::vector<Formal> Formals_Of(const std::vector<Element>& Specifications) {
  std::vector<Formal> formals;
  for (const Element& specification : Specifications) {
    for (const Element& name : Asis_Declarations::Names(specification)) formals.push_back({name, specification});
  }
  return formals;
}

// Guards the reading of a parameter profile from a type in Parameter_Rule: an access-to-object
// type has none. The definition kind is tested first, so the access kind is asked only of an
// access type definition.
bool Is_Access_To_Subprogram(Element Definition) {
  if (Asis_Type_Definitions::Kind(Definition) != Asis::Type_Definition_Kinds::AN_ACCESS_TYPE_DEFINITION) return false;
  switch (Asis_Type_Definitions::Access_Type_Kind(Definition)) {
    case Asis::Access_Type_Kinds::AN_ACCESS_TO_PROCEDURE:
    case Asis::Access_Type_Kinds::AN_ACCESS_TO_PROTECTED_PROCEDURE:
    case Asis::Access_Type_Kinds::AN_ACCESS_TO_FUNCTION:
    case Asis::Access_Type_Kinds::AN_ACCESS_TO_PROTECTED_FUNCTION:
      return true;
    default:
      return false;
  }
}

// The call statement whose parameters a statement passes: a conditional or
// timed entry call passes those of the entry call that opens its first arm.
Element Call_Of(Element S) {
  switch (Asis_Statements::Kind(S)) {
    case Asis::Statement_Kinds::A_CONDITIONAL_ENTRY_CALL_STATEMENT:
    case Asis::Statement_Kinds::A_TIMED_ENTRY_CALL_STATEMENT: {
      const std::vector<Element> arms = Asis_Statements::Statement_Paths(S);
      // A statement without arms, or an arm without statements, gives Nil_Element, for which
      // Parameter_Rule answers USED.
      if (arms.empty()) return Nil_Element;
      const std::vector<Element> statements = Asis_Statements::Select_Arm_Statements(arms.front(), false);
      return statements.empty() ? Nil_Element : statements.front();
    }
    default:
      return S;
  }
}

// The formal an association gives its actual for: by its formal name, or
// by its position among the positional associations before any named one.
const Formal* Formal_Of(Element Association, std::size_t Position, const std::vector<Formal>& Formals) {
  // With formals A, B, C and the call P (X, C => Z), X at position 0 gives A, and Z is matched to
  // C by the text of the name, whatever its position. A position past the last formal or a name
  // that matches none gives nullptr. The result points into Formals and is valid only as long as
  // that vector is.
  const Element formal_name = Asis_Statements::Formal_Parameter(Association);
  if (formal_name.Is_Nil()) return Position < Formals.size() ? &Formals[Position] : nullptr;
  const std::string text = Lrm_Utilities::Name_Text(formal_name);
  for (const Formal& f : Formals) {
    if (String_Utilities::Equal(Lrm_Utilities::Name_Text(f.Name), text, true)) return &f;
  }
  return nullptr;
}

// The default arm covers the in mode, written or implied: the actual is only read.
Reference_Usages Usage_By_Mode(Element Parameter_Specification) {
  switch (Asis_Declarations::Parameter_Kind(Parameter_Specification)) {
    case Asis::Mode_Kinds::AN_OUT_MODE:
      return Reference_Usages::SET;
    case Asis::Mode_Kinds::AN_IN_OUT_MODE:
      return Reference_Usages::SET_AND_USED;
    default:
      return Reference_Usages::USED;
  }
}

// Finds the actual that contains R and answers by the mode of its formal. R may lie deeper in the
// actual: for P (Rec.X) with an out formal, Rec counts as SET. NONE means that the profile could
// not be told from the called declaration, USED that a parameter could not be matched or that
// there is nothing to match.
Reference_Usages Parameter_Rule(Element Statement, Element R) {
  const Element call = Call_Of(Statement);
  if (call.Is_Nil()) return Reference_Usages::USED;
  const Element P = Asis_Statements::Called_Procedure(call);
  // A call through an access value held in an object (the interface names
  // no declaration for it): the profile is not known here.
  if (P.Is_Nil()) return Reference_Usages::NONE;
  std::vector<Formal> formals;
  switch (Asis_Declarations::Kind(P)) {
    case Declaration_Kinds::A_VARIABLE_DECLARATION:
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
      return Reference_Usages::NONE;
    // A call through an access type: the formals come from the type definition, since there is no
    // subprogram declaration to take them from.
    case Declaration_Kinds::A_FULL_TYPE_DECLARATION: {
      const Element definition = Asis_Declarations::Type_Declaration_Definition(P);
      if (!Is_Access_To_Subprogram(definition)) return Reference_Usages::NONE;
      formals = Formals_Of(Asis_Type_Definitions::Parameters(definition));
      break;
    }
    default: {
      const Element specification = Misc_Utilities::Callable_Specification(P);
      if (specification.Is_Nil()) return Reference_Usages::USED;
      formals = Formals_Of(Asis_Declarations::Parameters(specification));
      break;
    }
  }
  // The normalized associations, when the call's profile is known to them:
  // one actual per formal, whether written by position or by name.
  for (const Normalized_Associations::Association& a : Normalized_Associations::Call_Parameters(call)) {
    // The first actual that contains R decides. Entries without a written association or an actual
    // are passed over.
    if (a.written.Is_Nil() || a.actual.Is_Nil() || !Look_For_Name(a.actual, R)) continue;
    return Usage_By_Mode(Decls::Enclosing_Declaration(a.formal));
  }
  // Reached when no normalized association contained R. The same search runs over the associations
  // as written, and Formal_Of pairs each actual with its formal.
  const std::vector<Element> associations = Asis_Statements::Procedure_Call_Parameters(call);
  for (std::size_t i = 0; i < associations.size(); ++i) {
    if (!Look_For_Name(Asis_Statements::Actual_Parameter(associations[i]), R)) continue;
    const Formal* formal = Formal_Of(associations[i], i, formals);
    if (formal == nullptr) return Reference_Usages::USED;
    return Usage_By_Mode(formal->Specification);
  }
  return Reference_Usages::USED;
}

// R is a bound of the discrete range of a slice.
bool Is_Slice_Bound(Element R) {
  const Element range = Asis_Elements::Enclosing_Element(R);
  if (Asis_Type_Definitions::Discrete_Range_Kind(range) != Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE) return false;
  if (Asis_Expressions::Kind(Asis_Elements::Enclosing_Element(range)) != Asis::Expression_Kinds::A_SLICE) return false;
  return Asis_Elements::Is_Identical(Asis_Type_Definitions::Lower_Bound(range), R) ||
         Asis_Elements::Is_Identical(Asis_Type_Definitions::Upper_Bound(range), R);
}

// R is the prefix of a dereference.
bool Is_Dereferenced(Element R) {
  // In P.all := 1 the access value P is read to reach the object that is set, so Reference_Usage
  // answers USED for P.
  const Element up = Asis_Elements::Enclosing_Element(R);
  return Analysis_Support::Selection_Of(up) == Asis::Selection_Kinds::AN_ACCESS_OBJECT &&
         Asis_Elements::Is_Identical(Asis_Expressions::Prefix(up), R);
}

}  // namespace

Reference_Usages Reference_Usage(Element Reference) {
  const Element R = Reference;
  const Element S = Ada_Program::Enclosing_Of_Kind(R);
  const Element O = Lrm_Utilities::Outermost_Name(R);
  // These positions are reads wherever the name stands, on the left of an assignment or in an out
  // parameter too, so they are settled before the statement is looked at. In A (I) := X this test
  // answers USED for I; A goes on to the assignment case and becomes SET, and X becomes USED
  // there.
  if (Misc_Utilities::Is_Index_Expression(O) || Is_Slice_Bound(R) || Is_Dereferenced(R)) {
    return Reference_Usages::USED;
  }
  // The prefix of an attribute, as X in X'Size, and a reference in an object renaming count as
  // neither read nor set.
  if (Misc_Utilities::Is_Attribute_Prefix(O) ||
      Asis_Declarations::Kind(S) == Declaration_Kinds::AN_OBJECT_RENAMING_DECLARATION) {
    return Reference_Usages::NONE;
  }
  // Outside a statement, as in the initial value of a declaration, nothing is assigned or passed
  // by a statement, so the reference counts as a read.
  if (Asis_Elements::Element_Kind(S) != Asis::Element_Kinds::A_STATEMENT) return Reference_Usages::USED;
  switch (Asis_Statements::Kind(S)) {
    case Asis::Statement_Kinds::AN_ASSIGNMENT_STATEMENT: {
      Element T = Asis_Statements::Object_Assigned_To(S);
      const Asis::Expression_Kinds kind = Asis_Expressions::Kind(T);
      if (kind == Asis::Expression_Kinds::AN_INDEXED_COMPONENT || kind == Asis::Expression_Kinds::A_SLICE) {
        T = Asis_Expressions::Prefix(T);
      }
      // A selected component is searched whole: in Rec.X := 1 both Rec and X are found in the
      // target, so setting a component counts as setting the record.
      return Look_For_Name(T, R) ? Reference_Usages::SET : Reference_Usages::USED;
    }
    case Asis::Statement_Kinds::A_PROCEDURE_CALL_STATEMENT: {
      const Element C = Asis_Statements::Called_Name(S);
      // The called name is read to make the call and is not passed, so it must be settled before
      // Parameter_Rule searches the actuals.
      if (Asis_Elements::Is_Identical(C, R)) return Reference_Usages::USED;
      if (Analysis_Support::Selection_Of(C) == Asis::Selection_Kinds::AN_ACCESS_OBJECT &&
          Asis_Elements::Is_Identical(Asis_Expressions::Prefix(C), R)) {
        return Reference_Usages::USED;
      }
      return Parameter_Rule(S, R);
    }
    case Asis::Statement_Kinds::AN_ENTRY_CALL_STATEMENT:
    case Asis::Statement_Kinds::A_CONDITIONAL_ENTRY_CALL_STATEMENT:
    case Asis::Statement_Kinds::A_TIMED_ENTRY_CALL_STATEMENT:
      return Parameter_Rule(S, R);
    default:
      return Reference_Usages::USED;
  }
}

// ---------------------------------------------------------------------------
// Reference collections

Element_List Collect_References(Element Name) {
  // A definition is its own target and a reference is resolved to one, so both give the same list.
  // A reference without a known definition gives an empty list. The exception for other elements
  // is thrown outside the walk, so it reaches the caller and is not logged.
  Element target;
  switch (Ada_Program::Identifier_Kind(Name)) {
    case Ada_Program::Identifier_Kinds::AN_IDENTIFIER_DEFINITION:
      target = Name;
      break;
    case Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE:
      target = Ada_Program::Definition_Of(Name, true);
      break;
    default:
      throw Asis::Asis_Inappropriate_Element("Id_Referencers.Collect_References");
  }
  Element_List result;
  if (target.Is_Nil()) return result;
  Element_List units = Ada_Program::Dependent_Units(target);
  auto pre = [&target](Element E, Traverse_Control& Control, Element_List& List) {
    Control = Traverse_Control::CONTINUE;
    Reporting_Interface_Failures(E, Collect_References_Place, [&] {
      // Resolved definitions are compared and not texts, so two entities with the same spelling
      // stay apart.
      if (Is_Reference(E) && Asis_Elements::Is_Identical(Ada_Program::Definition_Of(E, true), target)) {
        List.Append(E);
      }
    });
  };
  // The list gathers across the walks of all units.
  for (units.Reset(); !units.Done(); units.Next()) {
    // The function that empties the result in the other walks does nothing here: emptying it would
    // lose the references found in earlier units.
    Ada_Traversal::Guarded_Walk(
        units.Value(), result, [](Element_List&) {}, pre, Ada_Traversal::No_Operation{});
  }
  // Puts the list back at its start, so the caller can begin its own loop with Done and Value.
  result.Reset();
  return result;
}

Element_List Collect_Object_References(Element E) {
  Element_List result;
  auto pre = [](Element R, Traverse_Control& Control, Element_List& List) {
    Control = Traverse_Control::CONTINUE;
    Reporting_Interface_Failures(R, Collect_Object_References_Place, [&] {
      // Each occurrence is appended, so an object named three times under E gives three entries.
      if (Is_Reference(R) && Is_Object_Declaration(Asis_Declarations::Kind(Declaration_Of(R)))) List.Append(R);
    });
  };
  Ada_Traversal::Guarded_Walk(
      E, result, [](Element_List& List) { List = Element_List(); }, pre, Ada_Traversal::No_Operation{});
  result.Reset();
  return result;
}

// ---------------------------------------------------------------------------
// Object classification

namespace {

bool Is_Protected_Unit(Declaration_Kinds Kind) {
  return Kind == Declaration_Kinds::A_PROTECTED_DECLARATION || Kind == Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION ||
         Kind == Declaration_Kinds::A_PROTECTED_BODY_DECLARATION;
}

// Climbs from the enclosing element, so E itself is not tested; a protected unit counts as inside
// only when another one surrounds it.
bool Inside_Protected_Unit(Element E) {
  for (Element e = Asis_Elements::Enclosing_Element(E); !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    if (Is_Protected_Unit(Asis_Declarations::Kind(e))) return true;
  }
  return false;
}

// Strips the name down to the part that names the object and then compares compilation units.
// Pkg.Table (3) goes to its prefix Pkg.Table, then to the selector Table; P.all goes to P. Kinds
// without a case, a slice among them, throw, and Object_Reference_Class_Of turns that into
// NOT_AN_OBJECT_REF.
bool Is_Global(Element E) {
  switch (Names_And_Expressions::Expression_Kind(E)) {
    case Expression_Kinds::AN_INDEXED_COMPONENT:
      return Is_Global(Asis_Expressions::Prefix(E));
    case Expression_Kinds::A_SELECTED_COMPONENT:
      if (Analysis_Support::Selection_Of(E) == Asis::Selection_Kinds::AN_ACCESS_OBJECT) {
        return Is_Global(Asis_Expressions::Prefix(E));
      }
      return Is_Global(Asis_Expressions::Selector(E));
    case Expression_Kinds::A_SIMPLE_NAME:
    case Expression_Kinds::AN_ENUMERATION_LITERAL:
    case Expression_Kinds::A_CHARACTER_LITERAL:
    case Expression_Kinds::AN_OPERATOR_SYMBOL: {
      const Element object = Referenced_Object(E);
      if (Lrm_Utilities::In_Same_Compilation_Unit(object, E)) return false;
      // In different compilation units the reference is global, except when it and the object each
      // lie in a protected unit.
      return !(Inside_Protected_Unit(E) && Inside_Protected_Unit(object));
    }
    default:
      throw Asis::Asis_Inappropriate_Element("Id_Referencers.Object_Reference_Class_Of");
  }
}

Object_Reference_Class Local_Class(Element D, bool Variable) {
  using C = Object_Reference_Class;
  // The innermost unit around the declaration decides. A variable of a procedure nested in a
  // package body is LOCAL_SUBPROGRAM_VARIABLE, because the climb meets the procedure first. Block
  // statements and other elements without a case are passed over, so a variable of a block belongs
  // to the unit around the block. When no unit is met, the answer is NOT_AN_OBJECT_REF.
  for (Element e = Asis_Elements::Enclosing_Element(D); !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    switch (Asis_Declarations::Kind(e)) {
      case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
      case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
      case Declaration_Kinds::A_PROCEDURE_BODY_STUB:
      case Declaration_Kinds::A_FUNCTION_BODY_STUB:
        return Variable ? C::LOCAL_SUBPROGRAM_VARIABLE : C::LOCAL_SUBPROGRAM_CONSTANT;
      case Declaration_Kinds::A_TASK_DECLARATION:
      case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
      case Declaration_Kinds::A_TASK_BODY_DECLARATION:
        return Variable ? C::LOCAL_TASK_VARIABLE : C::LOCAL_TASK_CONSTANT;
      case Declaration_Kinds::A_PROTECTED_DECLARATION:
      case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
      case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
        return Variable ? C::LOCAL_PROTECTED_VARIABLE : C::LOCAL_PROTECTED_CONSTANT;
      case Declaration_Kinds::A_PACKAGE_DECLARATION:
      case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
      case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
      case Declaration_Kinds::A_PACKAGE_BODY_STUB:
        return Variable ? C::LOCAL_PACKAGE_VARIABLE : C::LOCAL_PACKAGE_CONSTANT;
      default:
        break;
    }
  }
  return C::NOT_AN_OBJECT_REF;
}

Object_Reference_Class Class_Of(Element E) {
  using C = Object_Reference_Class;
  // Is_Global is asked for references only. The defining name of a package variable is therefore
  // classed as LOCAL_PACKAGE_VARIABLE, while a reference to it from another unit can give
  // GLOBAL_VARIABLE.
  const bool definition =
      Ada_Program::Identifier_Kind(E) == Ada_Program::Identifier_Kinds::AN_IDENTIFIER_DEFINITION;
  const Element D = Decls::Enclosing_Declaration(definition ? E : Referenced_Object(E));
  if (D.Is_Nil()) return C::NOT_AN_OBJECT_REF;
  switch (Asis_Declarations::Kind(D)) {
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
      return C::SUBPROGRAM_PARAMETER;
    case Declaration_Kinds::A_VARIABLE_DECLARATION:
      if (!definition && Is_Global(E)) return C::GLOBAL_VARIABLE;
      return Local_Class(D, true);
    case Declaration_Kinds::A_CONSTANT_DECLARATION:
    case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION:
    case Declaration_Kinds::AN_INTEGER_NUMBER_DECLARATION:
    case Declaration_Kinds::A_REAL_NUMBER_DECLARATION:
      if (!definition && Is_Global(E)) return C::GLOBAL_CONSTANT;
      return Local_Class(D, false);
    case Declaration_Kinds::AN_OBJECT_RENAMING_DECLARATION:
      // The class is that of the object behind the renaming, through a chain of renamings if need
      // be. The element asked about is now the name in the renaming declaration, so Is_Global
      // judges from the place of the renaming and not from that of the first reference.
      return Class_Of(Asis_Declarations::Renamed_Entity(D));
    default:
      return C::NOT_AN_OBJECT_REF;
  }
}

}  // namespace

Object_Reference_Class Object_Reference_Class_Of(Element E) {
  try {
    // No exception leaves this function. A failed query and a name that Is_Global refuses give the
    // same answer as an element that names no object, so a caller cannot tell these cases apart.
    return Class_Of(E);
  } catch (...) {
    return Object_Reference_Class::NOT_AN_OBJECT_REF;
  }
}

Element Referenced_Object(Element Reference) {
  const Element R = Reference;
  if (R.Is_Nil()) return Nil_Element;
  // Starts from the outermost name, so that for the selector X in Rec.X the prefix Rec is within
  // reach of the loop below.
  Element N = Lrm_Utilities::Outermost_Name(R);
  if (Misc_Utilities::Is_Choice_Part(R)) return Nil_Element;
  // A slice is replaced by the name under it before the first lookup. R may also be a whole
  // procedure call statement, for which the name comes from the called name.
  if (Names_And_Expressions::Expression_Kind(N) == Expression_Kinds::A_SLICE) {
    N = Names_And_Expressions::Simple_Name_Of(N);
  } else if (Asis_Statements::Kind(R) == Asis::Statement_Kinds::A_PROCEDURE_CALL_STATEMENT) {
    N = Names_And_Expressions::Simple_Name_Of(Asis_Statements::Called_Name(R));
  }
  // Each round resolves N and either answers or moves on to the name before the component. For
  // Rec.X with a record variable Rec, the first round finds component X inside a full type
  // declaration and sets N to Rec; the second finds the variable declaration and returns the
  // defining name of Rec.
  while (true) {
    const Element definition = Ada_Program::Definition_Of(N, true);
    if (definition.Is_Nil()) return Nil_Element;
    const Element declaration = Decls::Enclosing_Declaration(definition);
    if (Asis_Declarations::Kind(Ada_Program::Enclosing_Of_Kind(declaration)) == Declaration_Kinds::A_FULL_TYPE_DECLARATION) {
      // A component or discriminant of a record type: the object is the one
      // the prefix names.
      const Expression_Kinds kind = Names_And_Expressions::Expression_Kind(N);
      // A bare component name has no prefix to go on with, so the loop must end here.
      if (kind != Expression_Kinds::A_SELECTED_COMPONENT && kind != Expression_Kinds::AN_INDEXED_COMPONENT) {
        return Nil_Element;
      }
      N = Names_And_Expressions::Simple_Name_Of(N);
      continue;
    }
    // The components that reach this point are declared outside a full type declaration, as those
    // of a protected type are; Object_Name_Of relies on getting them. A renaming is returned as it
    // stands and not followed to the renamed entity, which is left to the callers.
    switch (Asis_Declarations::Kind(declaration)) {
      case Declaration_Kinds::A_VARIABLE_DECLARATION:
      case Declaration_Kinds::A_COMPONENT_DECLARATION:
      case Declaration_Kinds::A_CONSTANT_DECLARATION:
      case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION:
      case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION:
      case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
      case Declaration_Kinds::AN_INTEGER_NUMBER_DECLARATION:
      case Declaration_Kinds::A_REAL_NUMBER_DECLARATION:
      case Declaration_Kinds::AN_OBJECT_RENAMING_DECLARATION:
        return definition;
      default:
        return Nil_Element;
    }
  }
}

// ---------------------------------------------------------------------------
// Object names

namespace {

// These three helpers fix the flags of the text queries, so the parts of an object name are
// written alike wherever they are joined.
std::string Expanded(Element E) { return Lrm_Utilities::Expanded_Name(E, true, false, false); }
std::string Name_Of(Element Definition) { return Lrm_Utilities::Name_Image(Definition, true); }
std::string Text_Of(Element E) { return Value_Images::Element_Text(E, 0, false, true, true); }

bool Is_Renaming_Kind(Declaration_Kinds Kind) {
  return Kind == Declaration_Kinds::AN_OBJECT_RENAMING_DECLARATION ||
         Kind == Declaration_Kinds::A_PACKAGE_RENAMING_DECLARATION ||
         Kind == Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION ||
         Kind == Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION;
}

}  // namespace

std::string Object_Name_Of(Element Reference, bool Include_Components, bool Omit_Indexing) {
  const Element R = Reference;
  if (R.Is_Nil()) return "";
  // The recursion passes false for Omit_Indexing, so only the outermost index or slice is left
  // out. For M (1) (2), with M declared in Pkg, the result is Pkg.M (1) when indexing is omitted
  // and Pkg.M (1) (2) otherwise.
  auto render = [Include_Components](Element X) { return Object_Name_Of(X, Include_Components, false); };

  // A component of a protected type: named through the registered object
  // of the type when there is one.
  const Element object = Referenced_Object(R);
  if (!object.Is_Nil()) {
    const Element C = Decls::Enclosing_Declaration(object);
    const Element around = Decls::Enclosing_Declaration(Asis_Elements::Enclosing_Element(C));
    // This must come before the switch on the expression kind, which knows nothing of the
    // registry. With Lock registered for the type, component Count is named by the expanded name
    // of Lock followed by .Count; without a registered object it gets its own expanded name.
    if (Asis_Declarations::Kind(around) == Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION) {
      const Element P = Lrm_Utilities::Is_Within_Program_Unit(C);
      const Element registered = Protected_Type_Registry::Object_Of(P);
      if (!registered.Is_Nil()) return Expanded(registered) + "." + Decls::Names_Image(C);
      return Expanded(C);
    }
  }

  const Element Def = Ada_Program::Definition_Of(R, true);
  const Element D = Decls::Enclosing_Declaration(Def);
  switch (Names_And_Expressions::Expression_Kind(R)) {
    case Expression_Kinds::AN_INDEXED_COMPONENT: {
      std::string text = render(Asis_Expressions::Prefix(R));
      if (!Omit_Indexing) {
        std::string indexes;
        for (const Element& index : Asis_Expressions::Index_Expressions(R)) {
          if (!indexes.empty()) indexes += ", ";
          indexes += Text_Of(index);
        }
        text += " (" + indexes + ")";
      }
      return text;
    }
    case Expression_Kinds::A_SLICE: {
      std::string text = render(Asis_Expressions::Prefix(R));
      if (!Omit_Indexing) text += " (" + Text_Of(Asis_Expressions::Slice_Range(R)) + ")";
      return text;
    }
    case Expression_Kinds::A_SELECTED_COMPONENT: {
      const Element X = Names_And_Expressions::Simple_Name_Of(R);
      switch (Asis_Declarations::Kind(D)) {
        case Declaration_Kinds::A_COMPONENT_DECLARATION:
        case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION: {
          // The prefix is rendered with true, whatever the caller passed, so Include_Components
          // decides only about this last component: without it, Rec.X is reported under the name
          // of Rec.
          std::string text = Object_Name_Of(X, true, false);
          if (Include_Components) text += "." + Name_Of(Def);
          return text;
        }
        case Declaration_Kinds::A_PACKAGE_INSTANTIATION:
        case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
        case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
          return render(X) + "." + Name_Of(Def);
        case Declaration_Kinds::A_VARIABLE_DECLARATION:
        case Declaration_Kinds::A_CONSTANT_DECLARATION:
          // The prefix is written as the expanded name of the definition X resolves to, and not
          // through render as in the neighbouring cases.
          return Expanded(Ada_Program::Definition_Of(X, true)) + "." + Name_Of(Def);
        case Declaration_Kinds::AN_OBJECT_RENAMING_DECLARATION:
        case Declaration_Kinds::A_PACKAGE_RENAMING_DECLARATION:
        case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
        case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
          return render(X) + "." + render(Asis_Declarations::Renamed_Entity(D));
        default:
          return render(X) + "." + Name_Of(Def);
      }
    }
    default:
      // A plain name declared by a renaming is reported as what it renames: if R renames Pkg.X,
      // with Pkg a library package, the result is Pkg.X. The recursion follows a chain of
      // renamings to its end.
      if (Is_Renaming_Kind(Asis_Declarations::Kind(D))) return render(Asis_Declarations::Renamed_Entity(D));
      return Expanded(Def);
  }
}

// Equal base definitions are not enough for two selected names: A.X and B.X both resolve to
// component X of the record type, so the prefixes are compared in turn and A against B gives
// false. When only one side is selected, as X against Pkg.X, the definitions alone decide. An
// unknown definition on either side gives false, even when both are unknown.
bool Same_Entity(Element Left, Element Right) {
  const auto base = [](Element N) { return N.Is_Nil() ? Nil_Element : Misc_Utilities::Base_Definition_Of(N); };
  const Element left = base(Left);
  const Element right = base(Right);
  if (left.Is_Nil() || right.Is_Nil() || !Asis_Elements::Is_Identical(left, right)) return false;
  if (Names_And_Expressions::Expression_Kind(Left) == Expression_Kinds::A_SELECTED_COMPONENT &&
      Names_And_Expressions::Expression_Kind(Right) == Expression_Kinds::A_SELECTED_COMPONENT) {
    return Same_Entity(Asis_Expressions::Prefix(Left), Asis_Expressions::Prefix(Right));
  }
  return true;
}

// ---------------------------------------------------------------------------
// Protected-type registry

namespace Protected_Type_Registry {

namespace {
// One map for the whole program, built at the first call, so a registration made during static
// initialization does not depend on the order of the source files.
Protected_Type_Map& The_Map() {
  static Protected_Type_Map map;
  return map;
}
}  // namespace

// The key is the id of the type element. Object_Name_Of looks up the program unit around the
// component, so Type must be the element that gives the same id.
void Register(Element Type, Element Object) { The_Map().Define(Asis_Ids::Create_Id(Type), Object, false); }

// The map is asked whether the key is defined before Find is called. An unregistered type gives
// Nil_Element, on which Object_Name_Of falls back to the component's expanded name.
Element Object_Of(Element Type) {
  const Asis_Ids::Id key = Asis_Ids::Create_Id(Type);
  return The_Map().Is_Defined(key) ? The_Map().Find(key) : Nil_Element;
}

// Afterwards components of protected types are named through their type again, until objects are
// registered anew.
void Clear() { The_Map().Clear(); }

}  // namespace Protected_Type_Registry

}  // namespace Id_Referencers

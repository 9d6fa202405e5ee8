// Definitions of names and references to them.

#include <new>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/kind_groups.h"
#include "asis/semantic/semantic_queries.h"
#include "configuration/analysis_switches.h"
#include "logging/logging.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "program_model/declarations.h"
#include "support/exception_utilities.h"

namespace Ada_Program {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element_Kinds;
using Asis::Expression_Kinds;
using Asis::Statement_Kinds;
using Asis::Type_Definition_Kinds;
namespace Groups = Asis::Kind_Groups;

// A construct the search cannot reduce to a name.
using Search_Failure = Exception_Utilities::Named<"ADA_PROGRAM.DAROZAVO_DEFINITION.FAILED">;

// Ends a search on a construct that no step can reduce. The exception goes to the catch-all
// handler in Darozavo_Definition, which logs it and answers nil, so a caller can't tell a failed
// search from one that found no definition; only the log shows the difference. Because the
// function does not return, a case may end with it and give no value.
[[noreturn]] void Fail(const char* what) { throw Search_Failure(what); }

// A nil declaration gives a nil name, so the answer of a query for a completion can be passed in
// directly even when there is no completion.
Element First_Name(Element declaration) {
  if (declaration.Is_Nil()) return Nil_Element;
  return Asis_Declarations::First_Name(declaration);
}

// The units with a separate completion: the Boolean of Definition_Of moves
// between their specification and body.
bool In_Set_U(Declaration_Kinds kind) {
  // Definition_Of takes a defining name in one of these declarations as the specification side,
  // and a name in any other declaration as the body side. Body stubs therefore count as
  // specifications here, with the subunit as their other part; the bodies themselves are not
  // listed.
  switch (kind) {
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::AN_ENTRY_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_TASK_DECLARATION:
    case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
      return true;
    default:
      return Groups::Is_Body_Stub(kind);
  }
}

// One step of the search on an expression: a result (Done) or the next
// element to look at.
struct Step {
  // Tells how Next is to be read: true ends the search with Next as the answer, which may be nil;
  // false makes Next the element of the following round.
  bool Done = false;
  Element Next;
};

Step Result(Element e) { return Step{true, e}; }
Step Go_On(Element e) { return Step{false, e}; }

// Peels one layer off an expression until a plain name is left. For P.all (3) the indexed
// component leads to its prefix P.all, the access selection leads to P, and the simple name P
// gives its definition.
Step Expression_Step(Element c) {
  switch (Asis_Expressions::Kind(c)) {
    case Expression_Kinds::A_SIMPLE_NAME:
    case Expression_Kinds::AN_OPERATOR_SYMBOL:
    case Expression_Kinds::A_CHARACTER_LITERAL:
    case Expression_Kinds::AN_ENUMERATION_LITERAL: {
      const Element d = Asis_Expressions::Name_Definition(c);
      // Implicit declarations, such as those of predefined operators, have no text in the source
      // and count as no definition. The test comes before the one for instances, so an implicit
      // declaration inside an instance gives nil too.
      if (d.Is_Nil() || Asis_Elements::Is_Part_Of_Implicit(d)) return Result(Nil_Element);
      // A definition in an expanded generic instance is replaced by the matching element of the
      // generic unit, which is where the source text stands.
      if (Asis_Elements::Is_Part_Of_Instance(d)) return Result(Asis_Elements::Corresponding_Generic_Element(c));
      return Result(d);
    }
    case Expression_Kinds::A_SELECTED_COMPONENT:
      switch (Asis_Expressions::Selection_Kind(c)) {
        // In P.all the selector names no entity, so the search goes on with P. In the other
        // selections the selector is the entity meant: Pkg.Count leads to Count and not to Pkg.
        case Asis::Selection_Kinds::AN_ACCESS_OBJECT:
          return Go_On(Asis_Expressions::Prefix(c));
        case Asis::Selection_Kinds::A_DISCRIMINANT:
        case Asis::Selection_Kinds::A_RECORD_COMPONENT:
        case Asis::Selection_Kinds::A_TASK_ENTRY:
        case Asis::Selection_Kinds::AN_EXPANDED_NAME:
          return Go_On(Asis_Expressions::Selector(c));
        case Asis::Selection_Kinds::NOT_A_SELECTION:
          Fail("selection");
      }
      // Reached only for a value outside the enumeration. Without it control would run on into the
      // function call case.
      Fail("selection");
    case Expression_Kinds::A_FUNCTION_CALL: {
      const Element prefix = Asis_Expressions::Prefix(c);
      // A call such as T'Image (X) has an attribute as its prefix and calls no declared function.
      // Without this test the attribute case below would lead on to T, and the call would be taken
      // for a reference to the type. An attribute that is not called, such as A'First, does lead
      // to its prefix A.
      if (Asis_Expressions::Kind(prefix) == Expression_Kinds::AN_ATTRIBUTE) return Result(Nil_Element);
      return Go_On(prefix);
    }
    case Expression_Kinds::AN_INDEXED_COMPONENT:
    case Expression_Kinds::A_SLICE:
    case Expression_Kinds::AN_ATTRIBUTE:
      return Go_On(Asis_Expressions::Prefix(c));
    // The answer for a conversion or qualification is the type and not the operand: Integer (X)
    // leads to Integer.
    case Expression_Kinds::A_TYPE_CONVERSION:
    case Expression_Kinds::A_QUALIFIED_EXPRESSION:
      return Go_On(Asis_Expressions::Type_Mark(c));
    case Expression_Kinds::A_PARENTHESIZED_EXPRESSION:
      return Go_On(Asis_Expressions::Expression_Parenthesized(c));
    case Expression_Kinds::AN_ALLOCATION_FROM_SUBTYPE:
      return Go_On(Asis_Expressions::Allocation_Type(c));
    // For new T'(V) this step gives the qualified expression, whose own step then leads to the
    // type mark T. Both forms of allocator thus end at the allocated type.
    case Expression_Kinds::AN_ALLOCATION_FROM_QUALIFIED_EXPRESSION:
      return Go_On(Asis_Expressions::Qualified_Object_Expression(c));
    // Literals and aggregates denote no declared entity. That is a regular answer, so it ends with
    // nil and nothing is logged.
    case Expression_Kinds::AN_INTEGER_LITERAL:
    case Expression_Kinds::A_REAL_LITERAL:
    case Expression_Kinds::A_STRING_LITERAL:
    case Expression_Kinds::A_NULL_LITERAL:
    case Expression_Kinds::A_RECORD_AGGREGATE:
    case Expression_Kinds::AN_ARRAY_AGGREGATE:
    case Expression_Kinds::AN_EXTENSION_AGGREGATE:
    case Expression_Kinds::A_SPECIAL_OPERATION:
      return Result(Nil_Element);
    default:
      // NOT_AN_EXPRESSION and the later revisions' compound expressions.
      Fail("expression");
  }
}

// Leads from a type definition to the subtype it is built on: "new Parent" leads to Parent,
// "access T" to T. Definitions that are not built on another named subtype reach the default and
// end with nil, without a failure.
Step Type_Definition_Step(Element c) {
  switch (Asis_Type_Definitions::Kind(c)) {
    case Type_Definition_Kinds::A_SUBTYPE_DEFINITION:
      return Go_On(Asis_Type_Definitions::Subtype_Definition_Subtype_Indication(c));
    case Type_Definition_Kinds::A_DERIVED_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_DERIVED_WITH_PRIVATE_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_DERIVED_WITH_RECORD_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_GENERIC_DERIVED_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_GENERIC_DERIVED_WITH_PRIVATE_TYPE_DEFINITION:
      return Go_On(Asis_Type_Definitions::Parent_Subtype(c));
    case Type_Definition_Kinds::AN_ACCESS_TYPE_DEFINITION:
      switch (Asis_Type_Definitions::Access_Type_Kind(c)) {
        case Asis::Access_Type_Kinds::AN_ACCESS_TYPE:
        case Asis::Access_Type_Kinds::AN_ACCESS_ALL_TYPE:
        case Asis::Access_Type_Kinds::AN_ACCESS_CONSTANT_TYPE:
          return Go_On(Asis_Type_Definitions::Access_To(c));
        default:
          return Result(Nil_Element);
      }
    // A private type definition names no other type, so the step goes out to the declaration
    // around it. When that is the private type declaration, Declaration_Step ends the search at
    // the corresponding type declaration.
    case Type_Definition_Kinds::A_PRIVATE_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_LIMITED_PRIVATE_TYPE_DEFINITION:
      return Go_On(Declarations::Enclosing_Declaration(c));
    case Type_Definition_Kinds::AN_INTERFACE_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_UNIVERSAL_ACCESS_DEFINITION:
    case Type_Definition_Kinds::NOT_A_TYPE_DEFINITION:
      Fail("type definition");
    default:
      return Result(Nil_Element);
  }
}

// Reduces a call or requeue to the name it calls, which the expression steps then resolve:
// Pkg.Proc (X); gives Pkg.Proc, then the selector Proc, then its definition. Statements that call
// or accept nothing by name are failures.
Step Statement_Step(Element c) {
  switch (Asis_Statements::Kind(c)) {
    case Statement_Kinds::A_PROCEDURE_CALL_STATEMENT:
    case Statement_Kinds::AN_ENTRY_CALL_STATEMENT:
      return Go_On(Asis_Statements::Called_Name(c));
    case Statement_Kinds::A_REQUEUE_STATEMENT:
    case Statement_Kinds::A_REQUEUE_WITH_ABORT_STATEMENT:
      return Go_On(Asis_Statements::Requeue_Entry(c));
    case Statement_Kinds::AN_ACCEPT_STATEMENT:
      // The entry declaration the accept statement accepts.
      return Result(Asis_Expressions::Corresponding_Name_Declaration(Asis_Statements::Accept_Entry_Direct_Name(c)));
    case Statement_Kinds::A_CONDITIONAL_ENTRY_CALL_STATEMENT:
    case Statement_Kinds::A_TIMED_ENTRY_CALL_STATEMENT: {
      // In a conditional or timed entry call the first arm begins with the entry call itself. Its
      // first statement is therefore the call, and the next round resolves it through the entry
      // call case above. The emptiness tests must precede each front (), which is undefined on an
      // empty vector.
      const std::vector<Element> arms = Asis_Statements::Statement_Paths(c);
      if (arms.empty()) Fail("select statement");
      const std::vector<Element> statements = Asis_Statements::Select_Arm_Statements(arms.front(), false);
      if (statements.empty()) Fail("select statement");
      return Go_On(statements.front());
    }
    default:
      Fail("statement");
  }
}

// Goes from a declaration to its counterpart: specification to body, body to specification, stub
// to subunit. The answer may thus be a whole declaration and not a defining name. Instantiations
// and renamings have no counterpart here but name another entity, so the search goes on with that
// name: for "procedure P renames Q.R" it goes to Q.R and then to R.
Step Declaration_Step(Element c) {
  const Declaration_Kinds kind = Asis_Declarations::Kind(c);
  switch (kind) {
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_TASK_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_DECLARATION:
      return Result(Asis_Declarations::Corresponding_Body(c));
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
      return Result(Declarations::Specification_Of(c));
    case Declaration_Kinds::A_FULL_TYPE_DECLARATION:
    case Declaration_Kinds::AN_INCOMPLETE_TYPE_DECLARATION:
    case Declaration_Kinds::A_PRIVATE_TYPE_DECLARATION:
    case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
      return Result(Asis_Declarations::Corresponding_Type_Declaration(c));
    case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION:
      return Result(Asis_Declarations::Corresponding_Constant_Declaration(First_Name(c)));
    case Declaration_Kinds::A_PACKAGE_INSTANTIATION:
    case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
    case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
      return Go_On(Asis_Declarations::Generic_Unit_Name(c));
    case Declaration_Kinds::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
    case Declaration_Kinds::AN_ENTRY_DECLARATION:
      return Result(Nil_Element);
    default:
      // Stubs and renamings are recognized by group instead of by single kinds. A declaration in
      // neither group, such as that of a variable, is a failure and gets logged.
      if (Groups::Is_Body_Stub(kind)) return Result(Asis_Declarations::Subunit(c));
      if (Groups::Is_Renaming(kind)) return Go_On(Asis_Declarations::Renamed_Entity(c));
      Fail("declaration");
  }
}

// Looks at one layer of the element and either answers or names the next element; the repetition
// is left to Darozavo_Definition. Kinds with several forms of their own are passed to the step
// functions above.
Step Search_Step(Element c) {
  switch (Asis_Elements::Element_Kind(c)) {
    case Element_Kinds::A_PRAGMA:
      return Result(Nil_Element);
    // A defining name is its own definition, so a search that starts on one ends in the first
    // round.
    case Element_Kinds::AN_ENTITY_NAME_DEFINITION:
      return Result(c);
    case Element_Kinds::A_PARAMETER_ASSOCIATION:
      return Go_On(Asis_Statements::Actual_Parameter(c));
    case Element_Kinds::A_SUBTYPE_INDICATION:
      return Go_On(Asis_Type_Definitions::Type_Mark(c));
    case Element_Kinds::A_CONSTRAINT:
      switch (Asis_Type_Definitions::Constraint_Kind(c)) {
        case Asis::Constraint_Kinds::A_RANGE_ATTRIBUTE:
          return Go_On(Asis_Type_Definitions::Constraint_Attribute(c));
        case Asis::Constraint_Kinds::A_SIMPLE_RANGE: {
          // A literal bound names nothing, so the upper bound is tried instead: 1 .. Max leads to
          // Max, while Low .. 10 leads to Low. For 1 .. 10 the upper bound is a literal as well,
          // and the search ends with nil in the next round.
          const Element lower = Asis_Type_Definitions::Lower_Bound(c);
          const Expression_Kinds lower_kind = Asis_Expressions::Kind(lower);
          if (lower_kind == Expression_Kinds::AN_INTEGER_LITERAL || lower_kind == Expression_Kinds::A_REAL_LITERAL) {
            return Go_On(Asis_Type_Definitions::Upper_Bound(c));
          }
          return Go_On(lower);
        }
        default:
          Fail("constraint");
      }
    case Element_Kinds::A_DISCRETE_RANGE:
      switch (Asis_Type_Definitions::Discrete_Range_Kind(c)) {
        case Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE:
          // Only the lower bound counts here, unlike in a range constraint: Low .. High leads to
          // Low.
          return Go_On(Asis_Type_Definitions::Lower_Bound(c));
        case Asis::Discrete_Range_Kinds::A_RANGE_ATTRIBUTE:
          return Go_On(Asis_Type_Definitions::Constraint_Attribute(c));
        case Asis::Discrete_Range_Kinds::A_DISCRETE_SUBTYPE_INDICATION:
          return Go_On(Asis_Type_Definitions::Type_Mark(c));
        case Asis::Discrete_Range_Kinds::NOT_A_DISCRETE_RANGE:
          Fail("discrete range");
      }
      Fail("discrete range");
    case Element_Kinds::A_CHOICE:
      switch (Asis_Type_Definitions::Choice_Kind(c)) {
        case Asis::Choice_Kinds::A_SIMPLE_EXPRESSION:
          return Go_On(Asis_Type_Definitions::Choice_Simple_Expression(c));
        case Asis::Choice_Kinds::A_DISCRETE_RANGE:
          return Go_On(Asis_Type_Definitions::Choice_Discrete_Range(c));
        case Asis::Choice_Kinds::A_SIMPLE_NAME:
        case Asis::Choice_Kinds::AN_EXCEPTION_NAME:
          return Go_On(Asis_Type_Definitions::Choice_Name(c));
        // The choice "others" names no entity, which is an answer and not a failure.
        case Asis::Choice_Kinds::AN_OTHERS_CHOICE:
          return Result(Nil_Element);
        case Asis::Choice_Kinds::NOT_A_CHOICE:
          Fail("choice");
      }
      Fail("choice");
    case Element_Kinds::AN_EXPRESSION:
      return Expression_Step(c);
    case Element_Kinds::A_TYPE_DEFINITION:
      return Type_Definition_Step(c);
    case Element_Kinds::A_STATEMENT:
      return Statement_Step(c);
    // A clause leads to the entity it applies to. For T'Size use 32 the attribute T'Size comes
    // first, and the attribute case of Expression_Step then leads to T. Other forms of clause are
    // failures.
    case Element_Kinds::A_REPRESENTATION_CLAUSE:
      switch (Asis_Representation_Clauses::Kind(c)) {
        case Asis::Representation_Clause_Kinds::AN_ADDRESS_CLAUSE:
          return Go_On(Asis_Representation_Clauses::Address_Clause_Simple_Name(c));
        case Asis::Representation_Clause_Kinds::AN_ATTRIBUTE_CLAUSE:
          return Go_On(Asis_Representation_Clauses::Attribute_Clause_Attribute(c));
        default:
          Fail("representation clause");
      }
    case Element_Kinds::A_DECLARATION:
      return Declaration_Step(c);
    default:
      Fail("element");
  }
}

}  // namespace

// Repeats Search_Step until a step is marked Done. For the slice Pkg.Table (1 .. 3) the rounds
// look at the slice, at Pkg.Table and at Table, and the last one gives the definition.
Element Darozavo_Definition(Element E) {
  try {
    Element c = E;
    while (true) {
      const Step step = Search_Step(c);
      if (step.Done) return step.Next;
      c = step.Next;
    }
  } catch (...) {
    // Exceptions of the ASIS queries end here as well as those of Fail, so a caller needs no
    // handler for the steps. The report is placed at E, where the search began, and not at the
    // inner element where it stopped.
    Logging::Report_Exception_At(Exception_Utilities::Current_Exception_Image(), "", "in Darozavo_Definition",
                                 Element_Site(E));
    return Nil_Element;
  }
}

// Finds the counterpart of the declaration and takes its first name. There is no handler here, so
// an exception from one of the queries reaches the caller.
Element Other_Part_Name(Element Declaration) {
  const Declaration_Kinds kind = Asis_Declarations::Kind(Declaration);
  switch (kind) {
    case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION: {
      const Element full = Asis_Declarations::Corresponding_Constant_Declaration(First_Name(Declaration));
      // The query gives the full constant's defining name.
      return Asis_Elements::Element_Kind(full) == Element_Kinds::AN_ENTITY_NAME_DEFINITION ? full : First_Name(full);
    }
    case Declaration_Kinds::AN_INCOMPLETE_TYPE_DECLARATION:
      return First_Name(Asis_Declarations::Corresponding_Type_Declaration(Declaration));
    default:
      if (Groups::Is_Body(kind)) return First_Name(Declarations::Specification_Of(Declaration));
      // This test must come before In_Set_U, which is true for stubs too: a stub's other part is
      // its subunit, asked for by a query of its own.
      if (Groups::Is_Body_Stub(kind)) return First_Name(Asis_Declarations::Subunit(Declaration));
      if (In_Set_U(kind)) return First_Name(Asis_Declarations::Corresponding_Body(Declaration));
      return Nil_Element;
  }
}

// Decides from the kind of the enclosing declaration which side the found name is on, and crosses
// over only if the other side is wanted. If the search lands in the specification of package P,
// True gives that name and False gives the name in P's body. If it lands in the body, True gives
// the specification's name and False the name found.
Element Definition_Of(Element E, bool Specification_View) {
  const Element d = Darozavo_Definition(E);
  if (d.Is_Nil()) return Nil_Element;
  const Element p = Asis_Elements::Enclosing_Element(d);
  const Declaration_Kinds kind = Asis_Declarations::Kind(p);
  if (In_Set_U(kind)) {
    if (Specification_View) return d;
    const Element other = Other_Part_Name(p);
    // A specification without a body keeps its own name, so once the search has found a definition
    // the answer is not nil.
    return other.Is_Nil() ? d : other;
  }
  if (!Specification_View) return d;
  const Element other = Other_Part_Name(p);
  // Declarations without another part, such as those of variables, end here with the name found.
  return other.Is_Nil() ? d : other;
}

// Crosses to the opposite side whichever side the search ended on. Unlike Definition_Of it does
// not fall back on the name found, so nil means that there is no other part.
Element Other_Part_Definition(Element E) {
  return Other_Part_Name(Declarations::Enclosing_Declaration(Darozavo_Definition(E)));
}

namespace {

// Appends the references to Name in every context clause and in the unit
// declaration of U, unless U is not compiled.
void Search_Unit(Element Name, Compilation_Unit U, Element_List& Found) {
  // With the switch set the unit is searched without asking whether it is compiled. Otherwise a
  // unit that isn't compiled adds nothing, and the warning is the only sign that the list of
  // references is incomplete.
  if (!Analysis_Switches::ATTEMPT_ANALYSIS_OF_UNINSTALLED_UNITS && !Is_Compiled(U)) {
    Logging::Put_Message(Asis_Compilation_Units::Unique_Name(U) +
                             " is not compiled and cannot be processed. To ensure accurate results, this unit must "
                             "be recompiled and the command re-executed.",
                         Logging::Message_Kind::WARNING_MSG);
    return;
  }
  // Context clauses stand outside the unit declaration, so a mention in a with clause would be
  // missed if only the declaration were searched. They come first, which puts their references
  // ahead of those in the unit.
  std::vector<Element> within = Asis_Compilation_Units::Context_Clause_Elements(U, false);
  within.push_back(Asis_Compilation_Units::Unit_Declaration(U));
  for (const Element& w : within) {
    for (const Element& reference : Asis_Expressions::References(Name, w)) Found.Append(reference);
  }
}

}  // namespace

// Accepts a defining name or a declaration with exactly one name. Nil, a mere use of a name and a
// declaration of several names all give an empty list, with no message.
Element_List References_To(Element Name, const std::vector<Compilation_Unit>& Units) {
  Element_List found;
  if (Name.Is_Nil()) return found;
  Element name = Name;
  if (Asis_Elements::Element_Kind(name) == Element_Kinds::A_DECLARATION) {
    const std::vector<Element> names = Asis_Declarations::Names(name);
    // A declaration such as A, B : Integer; does not tell which of its names is meant.
    if (names.size() != 1) return found;
    name = names.front();
  } else if (Identifier_Kind(name) != Identifier_Kinds::AN_IDENTIFIER_DEFINITION) {
    return found;
  }
  if (!Units.empty()) {
    // Units are searched in the order given and without a check for repeats, so a unit listed
    // twice has its references appended twice. An ASIS failure in this branch is not caught here.
    for (const Compilation_Unit& u : Units) Search_Unit(name, u, found);
  } else {
    // The name's own unit is searched before its dependents. An ASIS failure at any point in this
    // block ends the search, but the references already found stay in the list and are returned.
    try {
      const Compilation_Unit own = Asis_Compilation_Units::Enclosing_Compilation_Unit(name);
      Search_Unit(name, own, found);
      for (const Compilation_Unit& u : Asis_Compilation_Units::Dependents(own)) Search_Unit(name, u, found);
    } catch (const Asis::Asis_Failed&) {
      Logging::Report_Exception_At(Exception_Utilities::Current_Exception_Image(), "Computation of dependents failed",
                                   "", Element_Site(name));
    }
  }
  found.Reset();
  return found;
}

Element_List Dependent_Units(Element Declaration) {
  Element_List units;
  try {
    const Compilation_Unit own = Asis_Compilation_Units::Enclosing_Compilation_Unit(Declaration);
    for (const Compilation_Unit& u : Asis_Compilation_Units::Dependents(own)) {
      // A unit without a declaration is passed over, since Append would raise PROGRAM_ERROR for a
      // nil element.
      units.Append_If_Not_Nil(Asis_Compilation_Units::Unit_Declaration(u));
    }
  } catch (const Asis::Asis_Failed&) {
    // The units gathered before the failure stay in the list, so a short or empty answer may also
    // mean that the query failed; the log tells which.
    Logging::Report_Exception_At(Exception_Utilities::Current_Exception_Image(), "Computation of dependents failed",
                                 "", Element_Site(Declaration));
  }
  units.Reset();
  return units;
}

}  // namespace Ada_Program

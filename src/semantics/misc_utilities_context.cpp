// Where an element stands in the syntax.
#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/element_kind_images.h"
#include "program_model/names_and_expressions.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/string_utilities.h"

namespace Misc_Utilities {

using Asis::Element_Kinds;
using DK = Asis::Declaration_Kinds;
using Asis_Declarations::Is_One_Of;
using SK = Asis::Statement_Kinds;
using Asis::Syntax::Node_Kind;

namespace {

// The task or protected definition of the tree stands between a task or
// protected declaration and its items.
Element Owner_Of_Items(Element P) {
  // The node kind is asked directly. Left as the parent, such a definition would match no case in
  // Declaration_Sequence and its items would seem to stand in no list. Other parents pass through
  // unchanged.
  if (P.kind() == Node_Kind::A_TASK_DEFINITION || P.kind() == Node_Kind::A_PROTECTED_DEFINITION) {
    return Asis_Elements::Enclosing_Element(P);
  }
  return P;
}

// P, the holder, decides which list is fetched; E only tells the visible part from the private
// part. The two parts are separate lists, so the neighbours of E never cross the word private.
std::vector<Element> Declaration_Sequence(Element E, Element P, bool With_Pragmas) {
  // The declare part of a block has a statement as its parent, so this is settled before P is
  // asked for a declaration kind.
  if (Asis_Elements::Element_Kind(P) == Element_Kinds::A_STATEMENT) {
    return Asis_Statements::Declarative_Items(P, With_Pragmas);
  }
  switch (Asis_Declarations::Kind(P)) {
    case DK::A_PACKAGE_DECLARATION:
    case DK::A_GENERIC_PACKAGE_DECLARATION:
      if (Decls::Is_Private_Declaration(E)) return Asis_Declarations::Private_Part_Declarative_Items(P, With_Pragmas);
      return Asis_Declarations::Visible_Part_Declarative_Items(P, With_Pragmas);
    case DK::A_PACKAGE_BODY_DECLARATION:
      // The items of a body are kept in its block, not in the body declaration, so the block is
      // fetched first. The subprogram bodies below work the same way.
      return Asis_Statements::Declarative_Items(Asis_Declarations::Package_Body_Block(P), With_Pragmas);
    case DK::A_PROCEDURE_BODY_DECLARATION:
    case DK::A_FUNCTION_BODY_DECLARATION:
      return Asis_Statements::Declarative_Items(Decls::Body_Block(P), With_Pragmas);
    case DK::A_TASK_DECLARATION:
      if (Decls::Is_Private_Declaration(E)) return Asis_Declarations::Task_Declaration_Private_Items(P, With_Pragmas);
      return Decls::Task_Entries(P, With_Pragmas);
    case DK::A_PROTECTED_DECLARATION:
    case DK::A_PROTECTED_TYPE_DECLARATION:
      if (Decls::Is_Private_Declaration(E)) return Asis_Declarations::Protected_Elements(P, With_Pragmas);
      return Asis_Declarations::Protected_Operations(P, With_Pragmas);
    default:
      return {};
  }
}

// Where a statement has several lists, as if, case and select do, P is the single arm. In "if A
// then X; Y; else Z; end if;" the list for Z is therefore Z alone, without X and Y.
std::vector<Element> Statement_Sequence(Element P, bool With_Pragmas) {
  switch (Asis_Elements::Element_Kind(P)) {
    case Element_Kinds::AN_IF_STATEMENT_ARM:
      return Asis_Statements::Arm_Statements(P, With_Pragmas);
    case Element_Kinds::A_CASE_STATEMENT_ALTERNATIVE:
      return Asis_Statements::Case_Statement_Alternative_Statements(P, With_Pragmas);
    case Element_Kinds::A_SELECT_STATEMENT_ARM:
      return Asis_Statements::Select_Arm_Statements(P, With_Pragmas);
    case Element_Kinds::A_SELECT_ALTERNATIVE:
      return Asis_Statements::Select_Alternative_Statements(P, With_Pragmas);
    case Element_Kinds::AN_EXCEPTION_HANDLER:
      return Asis_Statements::Handler_Statements(P, With_Pragmas);
    // These statements hold their list directly. The statements of a body also arrive here,
    // through the block that stands for them.
    case Element_Kinds::A_STATEMENT:
      switch (Asis_Statements::Kind(P)) {
        case SK::A_LOOP_STATEMENT:
          return Asis_Statements::Loop_Statements(P, With_Pragmas);
        case SK::A_BLOCK_STATEMENT:
          return Asis_Statements::Block_Statements(P, With_Pragmas);
        case SK::AN_ACCEPT_STATEMENT:
          return Asis_Statements::Accept_Body_Statements(P, With_Pragmas);
        default:
          return {};
      }
    default:
      return {};
  }
}

}  // namespace

// Looks outward through nested indexed components. For A in B (A (I)), the parent A (I) does not
// have A among its indexes, so the search moves to A (I), which is an index of B, and the answer
// is true. For A in a plain A (I) the next parent is no indexed component, and the answer is
// false.
bool Is_Index_Expression(Element E) {
  for (;;) {
    const Element P = Asis_Elements::Enclosing_Element(E);
    if (Asis_Expressions::Kind(P) != Asis::Expression_Kinds::AN_INDEXED_COMPONENT) return false;
    for (const Element& index : Asis_Expressions::Index_Expressions(P)) {
      if (Asis_Elements::Is_Identical(index, E)) return true;
    }
    // E was the prefix of P, so the question is now asked of P as a whole.
    E = P;
  }
}

// The parent's kind is tested first, so a prefix is asked only of an attribute. In X'First this is
// true for X and false for First.
bool Is_Attribute_Prefix(Element E) {
  const Element P = Asis_Elements::Enclosing_Element(E);
  return Asis_Expressions::Kind(P) == Asis::Expression_Kinds::AN_ATTRIBUTE &&
         Asis_Elements::Is_Identical(Asis_Expressions::Prefix(P), E);
}

// The counterpart of Is_Attribute_Prefix on the other side of the tick: in X'First it is true for
// First and false for X.
bool Is_Non_Reference_Name(Element E) {
  const Element P = Asis_Elements::Enclosing_Element(E);
  return Asis_Expressions::Kind(P) == Asis::Expression_Kinds::AN_ATTRIBUTE &&
         Asis_Elements::Is_Identical(Asis_Expressions::Attribute_Designator_Name(P), E);
}

// A specification is looked up in the literal list of its type, while a literal used as an
// expression is answered by the program model. For type Color is (Red, Green, Blue), the
// specification of Green gives 1. This counts places in the list, so a representation clause does
// not change it.
int Enumeration_Position(Element E) {
  if (Asis_Declarations::Kind(E) == DK::AN_ENUMERATION_LITERAL_SPECIFICATION) {
    const Element type =
        Decls::Type_Specification(Decls::Enclosing_Declaration(Asis_Elements::Enclosing_Element(E)));
    const std::vector<Element> literals = Asis_Type_Definitions::Enumeration_Literal_Names(type);
    const Element name = Asis_Declarations::Names(E).front();
    for (std::size_t i = 0; i < literals.size(); ++i) {
      // The list may hold defining names or whole specifications, so both are compared.
      if (Asis_Elements::Is_Identical(literals[i], name) || Asis_Elements::Is_Identical(literals[i], E)) {
        return static_cast<int>(i);
      }
    }
    // A literal missing from the list of its own type is reported as wrong input, so no caller
    // receives an invented position.
    throw Asis::Asis_Inappropriate_Element("Misc_Utilities.Enumeration_Position");
  }
  const auto kind = Names_And_Expressions::Expression_Kind(E);
  if (kind == Names_And_Expressions::Expression_Kinds::AN_ENUMERATION_LITERAL ||
      kind == Names_And_Expressions::Expression_Kinds::A_CHARACTER_LITERAL) {
    return Names_And_Expressions::Literal_Position(E);
  }
  throw Asis::Asis_Inappropriate_Element("Misc_Utilities.Enumeration_Position");
}

// The inverse of Enumeration_Position. With three literals, positions 0 to 2 give a name, and 3 or
// -1 gives nil.
Element Enumeration_Literal_At(int P, Element T) {
  const std::vector<Element> literals = Asis_Type_Definitions::Enumeration_Literal_Names(T);
  // The sign is tested before the conversion to the unsigned size type, which would wrap a
  // negative P.
  if (P < 0 || static_cast<std::size_t>(P) >= literals.size()) return Asis::Nil_Element;
  // The tree lists the literal specifications; the answer is the name.
  const Element literal = literals[static_cast<std::size_t>(P)];
  if (Asis_Elements::Element_Kind(literal) == Element_Kinds::A_DECLARATION) {
    return Asis_Declarations::Names(literal).front();
  }
  return literal;
}

// Climbs from E outward, with detours where the syntax alone would miss the generic: a subunit
// stands apart from its parent, and a body lies outside its own generic declaration.
bool Is_In_Generic(Element E) {
  while (!E.Is_Nil()) {
    if (Decls::Is_Generic_Declaration(E)) return true;
    if (Is_One_Of(E, {DK::A_PACKAGE_BODY_DECLARATION, DK::A_PROCEDURE_BODY_DECLARATION, DK::A_FUNCTION_BODY_DECLARATION})) {
      // The climb goes on from the stub, which stands in the parent body. The continue makes the
      // next pass start at the stub itself.
      if (Asis_Declarations::Is_Subunit(E)) {
        E = Asis_Declarations::Body_Stub(E);
        continue;
      }
      // The recursive call also checks everything around the specification. A body that is its own
      // specification must be left out, or the call would repeat itself without end.
      const Element S = Decls::Specification_Of(E);
      if (!Asis_Elements::Is_Identical(S, E) && Is_In_Generic(S)) return true;
    }
    // Moves to the next element outward; the loop ends when there is none.
    E = Ada_Program::Enclosing_Of_Kind(E);
  }
  return false;
}

// The kind of E picks the sort of list, and its parent, after Owner_Of_Items, picks the list
// itself. Elements of other kinds, such as expressions, get an empty list.
std::vector<Element> Enclosing_Sequence(Element E, bool Without_Pragmas) {
  const bool with_pragmas = !Without_Pragmas;
  const Element P = Owner_Of_Items(Asis_Elements::Enclosing_Element(E));
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::A_DECLARATION:
      return Declaration_Sequence(E, P, with_pragmas);
    case Element_Kinds::A_STATEMENT:
      return Statement_Sequence(P, with_pragmas);
    case Element_Kinds::AN_EXCEPTION_HANDLER:
      // Only a block and an accept statement are asked for handlers. The handlers of a body are
      // found through its block.
      if (Asis_Statements::Kind(P) == SK::A_BLOCK_STATEMENT) return Asis_Statements::Block_Exception_Handlers(P, false);
      if (Asis_Statements::Kind(P) == SK::AN_ACCEPT_STATEMENT) return Asis_Statements::Accept_Exception_Handlers(P, false);
      return {};
    default:
      return {};
  }
}

// The parent tells the two uses of a block apart: the block of a body hangs directly under a
// declaration, while a declare block written among statements has a statement or an arm around it.
bool Is_Body_Block(Element E) {
  return Asis_Statements::Kind(E) == SK::A_BLOCK_STATEMENT &&
         Asis_Elements::Element_Kind(Asis_Elements::Enclosing_Element(E)) == Element_Kinds::A_DECLARATION;
}

Element Base_Definition_Of(Element N) {
  const Element D = Ada_Program::Definition_Of(N, true);
  const Element declaration = Decls::Enclosing_Declaration(D);
  // Only a renaming is followed. Otherwise the definition comes back as it was found, not as the
  // declaration around it, so callers should not expect a declaration.
  if (!declaration.Is_Nil() && Asis_Declarations::Is_Renaming_Declaration(declaration)) {
    return Asis_Declarations::Renamed_Base_Entity(declaration);
  }
  return D;
}

// In 1 .. 10 this holds for the range and for both bounds. In 1 .. N + 1 it holds for the sum but
// not for N, because only the direct parent is asked.
bool Is_Simple_Range_Part(Element E) {
  return Asis_Type_Definitions::Discrete_Range_Kind(E) == Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE ||
         Asis_Type_Definitions::Discrete_Range_Kind(Asis_Elements::Enclosing_Element(E)) ==
             Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE;
}

bool Is_Character_Literal_Specification(Element E) {
  if (Asis_Declarations::Kind(E) != DK::AN_ENUMERATION_LITERAL_SPECIFICATION) return false;
  const std::string text = Lrm_Utilities::Name_Text(Asis_Declarations::Names(E).front());
  // The quote that opens a literal such as 'A' sets it apart from an identifier such as Red. Empty
  // text is ruled out first, since front() of an empty string is undefined.
  return !text.empty() && text.front() == '\'';
}

bool Is_Named_Parameter_Association(Element E) {
  if (Asis_Elements::Element_Kind(E) != Element_Kinds::A_PARAMETER_ASSOCIATION) return false;
  // Put (Item => X) has a formal name and gives true; a positional Put (X) has none and gives
  // false unless the association is normalized.
  return Asis_Expressions::Is_Normalized(E) || !Asis_Statements::Formal_Parameter(E).Is_Nil();
}

// In Put (Item => X) this is true for Item and false for X.
bool Is_Formal_Parameter_Name(Element E) {
  const Element P = Asis_Elements::Enclosing_Element(E);
  return Asis_Elements::Element_Kind(P) == Element_Kinds::A_PARAMETER_ASSOCIATION &&
         Asis_Elements::Is_Identical(Asis_Statements::Formal_Parameter(P), E);
}

// A bound can be met in two ways: with the choice as its direct parent, handled in the switch, or
// with a range between them, handled after it.
bool Is_Choice_Part(Element E) {
  const Element C = Asis_Elements::Enclosing_Element(E);
  switch (Asis_Type_Definitions::Choice_Kind(C)) {
    case Asis::Choice_Kinds::A_SIMPLE_EXPRESSION:
      return Asis_Elements::Is_Identical(Asis_Type_Definitions::Choice_Simple_Expression(C), E);
    case Asis::Choice_Kinds::A_DISCRETE_RANGE: {
      const Element range = Asis_Type_Definitions::Choice_Discrete_Range(C);
      // A range given in another form, such as a subtype name, has no written bounds to compare
      // with E.
      if (Asis_Type_Definitions::Discrete_Range_Kind(range) != Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE) return false;
      return Asis_Elements::Is_Identical(Asis_Type_Definitions::Lower_Bound(range), E) ||
             Asis_Elements::Is_Identical(Asis_Type_Definitions::Upper_Bound(range), E);
    }
    case Asis::Choice_Kinds::A_SIMPLE_NAME:
    case Asis::Choice_Kinds::AN_EXCEPTION_NAME:
      return Asis_Elements::Is_Identical(Asis_Type_Definitions::Choice_Name(C), E);
    default:
      break;
  }
  // The tree wraps a discrete range in its choice: a bound's enclosing
  // element is the range, and the range's enclosing element is the choice.
  if (Asis_Type_Definitions::Discrete_Range_Kind(C) != Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE) return false;
  // Simple ranges occur elsewhere too, for example in a loop over 1 .. 10, so the range must
  // itself stand in a choice before its bounds count.
  if (Asis_Type_Definitions::Choice_Kind(Asis_Elements::Enclosing_Element(C)) != Asis::Choice_Kinds::A_DISCRETE_RANGE)
    return false;
  return Asis_Elements::Is_Identical(Asis_Type_Definitions::Lower_Bound(C), E) ||
         Asis_Elements::Is_Identical(Asis_Type_Definitions::Upper_Bound(C), E);
}

Element Component_Expression_For(Element A, const std::string& X) {
  for (const Element& association : Asis_Expressions::Components(A)) {
    for (const Element& choice : Asis_Expressions::Component_Choices(association)) {
      const auto kind = Asis_Type_Definitions::Choice_Kind(choice);
      // Only a choice that consists of a name can match X; others and ranges are passed over.
      if (kind != Asis::Choice_Kinds::A_SIMPLE_NAME && kind != Asis::Choice_Kinds::AN_EXCEPTION_NAME) continue;
      if (Ada_Program::Element_Class_Tag(Asis_Type_Definitions::Choice_Name(choice)) == X) {
        return Asis_Expressions::Component_Expression(association);
      }
    }
  }
  return Asis::Nil_Element;
}

bool Is_Loop_Parameter_Element(Element E) {
  return Asis_Declarations::Kind(Asis_Elements::Enclosing_Element(E)) == DK::A_LOOP_PARAMETER_SPECIFICATION;
}

bool Is_Alone_In_Sequence(Element E, bool Without_Pragmas) { return Enclosing_Sequence(E, Without_Pragmas).size() == 1; }

Element Raised_Exception_Of(Element S) {
  switch (Asis_Statements::Kind(S)) {
    case SK::A_RAISE_STATEMENT:
      return Base_Definition_Of(Asis_Statements::Raised_Exception(S));
    case SK::A_PROCEDURE_CALL_STATEMENT: {
      const Element called = Asis_Statements::Called_Procedure(S);
      // Without a called procedure, or with a type declaration in its place, there is no procedure
      // name to compare.
      if (called.Is_Nil() || Asis_Declarations::Kind(called) == DK::A_FULL_TYPE_DECLARATION) return Asis::Nil_Element;
      // The full name is compared, so a procedure called Raise_Exception in some other package is
      // not mistaken for the library one.
      if (!String_Utilities::Equal(Lrm_Utilities::Expanded_Name(called, true, false, false),
                                   "ada.exceptions.raise_exception", true)) {
        return Asis::Nil_Element;
      }
      const std::vector<Element> parameters = Asis_Statements::Procedure_Call_Parameters(S);
      if (parameters.empty()) return Asis::Nil_Element;
      const Element actual = Asis_Statements::Actual_Parameter(parameters.front());
      // An attribute such as Constraint_Error'Identity names its exception in the source. A
      // variable that holds an exception identity does not, so the result is nil.
      if (Asis_Expressions::Kind(actual) != Asis::Expression_Kinds::AN_ATTRIBUTE) return Asis::Nil_Element;
      return Base_Definition_Of(actual);
    }
    default:
      return Asis::Nil_Element;
  }
}

// The label comes mostly from the nearest major element around E. E itself is consulted only where
// one construct holds expressions in different roles. Constructs without a label give "unknown",
// never an exception from here.
std::string Expression_Context(Element E) {
  const Element M = Ada_Program::Enclosing_Of_Kind(E);
  using MK = Ada_Program::Major_Element_Kinds;
  // An expression with nothing around it is mapped to the kind that ends in "unknown", so no kind
  // is asked of a nil element.
  const MK major = M.Is_Nil() ? MK::NOT_A_MAJOR_ELEMENT : Ada_Program::Major_Element_Kind(M);
  switch (major) {
    case MK::A_PRAGMA:
      return "Pragma param";
    case MK::A_CONTEXT_CLAUSE:
    case MK::A_REPRESENTATION_CLAUSE:
      return std::string(Element_Kind_Images::Operator_Image(major));
    case MK::A_DECLARATION:
      switch (Asis_Declarations::Kind(M)) {
        case DK::A_VARIABLE_DECLARATION:
        case DK::A_CONSTANT_DECLARATION:
        case DK::A_DEFERRED_CONSTANT_DECLARATION:
        case DK::AN_INTEGER_NUMBER_DECLARATION:
        case DK::A_REAL_NUMBER_DECLARATION:
          // In "X : Integer range 1 .. 10 := 5" the bounds 1 and 10 give "constraint" and 5 gives
          // "init exp".
          return Is_Simple_Range_Part(E) ? "constraint" : "init exp";
        case DK::A_COMPONENT_DECLARATION:
        case DK::A_DISCRIMINANT_SPECIFICATION:
          return "init exp";
        case DK::A_FULL_TYPE_DECLARATION:
        case DK::A_SUBTYPE_DECLARATION:
        case DK::AN_OBJECT_RENAMING_DECLARATION:
          return "constraint";
        // An expression whose nearest major element is a subprogram, an entry or a parameter
        // specification is taken as the default of a parameter.
        case DK::A_PROCEDURE_DECLARATION:
        case DK::A_PROCEDURE_BODY_DECLARATION:
        case DK::AN_ABSTRACT_PROCEDURE_DECLARATION:
        case DK::A_FUNCTION_DECLARATION:
        case DK::A_FUNCTION_BODY_DECLARATION:
        case DK::AN_ABSTRACT_FUNCTION_DECLARATION:
        case DK::A_PROCEDURE_RENAMING_DECLARATION:
        case DK::A_FUNCTION_RENAMING_DECLARATION:
        case DK::A_GENERIC_PROCEDURE_DECLARATION:
        case DK::A_GENERIC_FUNCTION_DECLARATION:
        case DK::AN_ENTRY_DECLARATION:
        case DK::A_PROCEDURE_BODY_STUB:
        case DK::A_FUNCTION_BODY_STUB:
        case DK::A_PARAMETER_SPECIFICATION:
          return "param default";
        case DK::A_PACKAGE_INSTANTIATION:
        case DK::A_PROCEDURE_INSTANTIATION:
        case DK::A_FUNCTION_INSTANTIATION:
          return "gen actual";
        case DK::A_GENERIC_FORMAL_OBJECT_DECLARATION:
        case DK::A_GENERIC_FORMAL_TYPE_DECLARATION:
        case DK::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
        case DK::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
        case DK::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
        case DK::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
          return "genParam default";
        default:
          return "unknown";
      }
    case MK::A_STATEMENT:
      switch (Asis_Statements::Kind(M)) {
        case SK::AN_ASSIGNMENT_STATEMENT:
          if (Is_Simple_Range_Part(E)) return "constraint";
          if (Is_Index_Expression(E)) return "array index";
          return "assign exp";
        case SK::AN_EXIT_STATEMENT:
          return "when cond";
        case SK::A_RETURN_STATEMENT:
          return "return exp";
        case SK::A_PROCEDURE_CALL_STATEMENT:
        case SK::AN_ENTRY_CALL_STATEMENT:
          return "call param";
        case SK::A_DELAY_RELATIVE_STATEMENT:
        case SK::A_DELAY_UNTIL_STATEMENT:
          return "Delay exp";
        // Expressions inside nested statements do not arrive here, because the nearer statement is
        // found first. What remains for the if statement itself is its conditions.
        case SK::AN_IF_STATEMENT:
          return "if cond";
        case SK::A_CASE_STATEMENT:
          return "case cond";
        case SK::A_LOOP_STATEMENT:
          // For and while loops share one statement kind, so the node kind has to tell them apart.
          if (M.kind() == Node_Kind::A_FOR_LOOP_STATEMENT) return "Loop index";
          if (M.kind() == Node_Kind::A_WHILE_LOOP_STATEMENT) return "while cond";
          return "unknown";
        default:
          return "unknown";
      }
    case MK::NOT_A_MAJOR_ELEMENT:
      break;
  }
  return "unknown";
}

}  // namespace Misc_Utilities

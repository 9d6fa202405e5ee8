// The texts of names: name texts, name images, expanded names, and the shape
// of the names built on a name.
#include <climits>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "configuration/analysis_switches.h"
#include "program_model/ada_program.h"
#include "program_model/names_and_expressions.h"
#include "program_model/value_images.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"

namespace Lrm_Utilities {

using Asis::Element_Kinds;
using Asis::Expression_Kinds;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;
using DK = Asis::Declaration_Kinds;
namespace CU = Asis_Compilation_Units;

namespace {

// These kinds can share a name with others in one list, so Overload_Suffix may number them. Bodies
// and stubs stay out of the set because they are numbered through their specification.
bool Is_Overloadable(DK Kind) {
  switch (Kind) {
    case DK::A_PROCEDURE_DECLARATION:
    case DK::A_FUNCTION_DECLARATION:
    case DK::A_PROCEDURE_INSTANTIATION:
    case DK::A_FUNCTION_INSTANTIATION:
    case DK::AN_ENTRY_DECLARATION:
      return true;
    default:
      return false;
  }
}

bool Is_Subprogram_Body_Or_Stub(DK Kind) {
  return Kind == DK::A_PROCEDURE_BODY_DECLARATION || Kind == DK::A_FUNCTION_BODY_DECLARATION ||
         Kind == DK::A_PROCEDURE_BODY_STUB || Kind == DK::A_FUNCTION_BODY_STUB;
}

// The declarative list that holds S, pragmas left out: the items of S's
// parent that stand in S's own role (visible part, private part,
// declarative part).
std::vector<Element> Enclosing_Items(Element S) {
  // An element with no parent gives an empty list, so Overload_Suffix then counts zero namesakes
  // and adds nothing.
  std::vector<Element> items;
  const Element parent = Asis_Elements::Enclosing_Element(S);
  if (parent.Is_Nil()) return items;
  for (const Element& item : Asis_Elements::Child_Elements(parent)) {
    if (item.role() == S.role() && Asis_Elements::Element_Kind(item) != Element_Kinds::A_PRAGMA) {
      items.push_back(item);
    }
  }
  return items;
}

// "'N(i)" for the i-th of several subprograms of the same name declared in
// one list, when the analysis switch asks for it.
std::string Overload_Suffix(Element E) {
  // With the switch off, names stay plain and no list is searched.
  if (!Analysis_Switches::COMPUTE_OVERLOAD_NICKNAMES) return "";
  const Element D = Decls::Enclosing_Declaration(E);
  const DK kind = Asis_Declarations::Kind(D);
  Element S;
  if (Is_Overloadable(kind)) {
    S = D;
  } else if (Is_Subprogram_Body_Or_Stub(kind)) {
    // A body takes the number of its specification, so both get the same suffix.
    S = Decls::Specification_Of(D);
  } else {
    return "";
  }
  // Names_Image gives the bare name. Name_Image appends this very suffix, so using it here would
  // lead back into this function.
  const std::string name = Decls::Names_Image(S);
  int count = 0;
  int index = 0;
  for (const Element& item : Enclosing_Items(S)) {
    const DK item_kind = Asis_Declarations::Kind(item);
    if (!Is_Overloadable(item_kind) && !Is_Subprogram_Body_Or_Stub(item_kind)) continue;
    // A body with a separate specification is counted through it.
    if (Is_Subprogram_Body_Or_Stub(item_kind) &&
        !Asis_Elements::Is_Identical(Decls::Specification_Of(item), item)) {
      continue;
    }
    if (String_Utilities::Equal(Decls::Names_Image(item), name, false)) {
      ++count;
      if (Asis_Elements::Is_Identical(item, S)) index = count;
    }
  }
  // Numbers start at 1 in list order, and a name that occurs once gets no suffix. With three Put
  // procedures in one visible part, the second ends with count 3 and index 2, which gives "'N(2)".
  if (count <= 1) return "";
  return "'N(" + std::to_string(index) + ")";
}

std::string In_Case(const std::string& Text, bool Mixed_Case) {
  return Mixed_Case ? std::string(String_Utilities::Capitalize(Text)) : std::string(String_Utilities::Upper_Case(Text));
}

std::string Unit_Suffix(Element D, bool Short_Suffix) {
  if (Asis_Declarations::Is_Spec(D)) return Short_Suffix ? "'S" : "'Spec";
  return Short_Suffix ? "'B" : "'Body";
}

// What an Expanded_Name call shares with the climb that builds its prefix.
struct Expansion {
  std::string unit_name;  // the name of the element's own unit
  Compilation_Unit unit;
  bool mixed_case;
  bool with_unit_suffix;
  bool short_suffix;
};

// The names of the declarations around X, outermost first, separated by
// ".", up to the declaration that bears the unit's name.
std::string Prefix_Of(Element X, const Expansion& Expand) {
  // The climb starts with the declaration around X, so X's own name is not in the result and the
  // caller has to append it.
  const Element Q = Decls::Enclosing_Declaration(Ada_Program::Enclosing_Of_Kind(X));
  if (Q.Is_Nil()) return "";
  const std::string N = Name_Image(Q, Expand.mixed_case);
  // Reaching the unit's name ends the recursion. For V in procedure P of package Pack, P is met
  // first and does not match, then Pack does, so the result is "Pack.P".
  if (String_Utilities::Equal(N, Expand.unit_name, true)) {
    if (!Expand.with_unit_suffix) return N;
    // The parents of a subunit and the unit suffix are added here, at the unit's own name, so the
    // suffix lands inside the text, as in "Pack'Body.P".
    return Parent_Unit_Name_Image(N, Expand.unit, Expand.mixed_case) + Unit_Suffix(Q, Expand.short_suffix);
  }
  return Prefix_Of(Q, Expand) + "." + N;
}

bool Is_Indexed_Or_Slice(Element E) {
  const Expression_Kinds kind = Asis_Expressions::Kind(E);
  return kind == Expression_Kinds::AN_INDEXED_COMPONENT || kind == Expression_Kinds::A_SLICE;
}

// Query is the name the exception carries. The two callers walk outward from a use of a name, so a
// defining name is refused.
void Require_Reference(Element N, const char* Query) {
  if (Ada_Program::Identifier_Kind(N) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE) {
    throw Asis::Asis_Inappropriate_Element(Query);
  }
}

// A selected component in the interface's sense: X.all is a dereference.
Asis::Selection_Kinds Selection_Of(Element O) {
  if (Asis_Expressions::Is_Explicit_Dereference(O)) return Asis::Selection_Kinds::AN_ACCESS_OBJECT;
  return Asis_Expressions::Selection_Kind(O);
}

}  // namespace

// A defining name gives its own text and other elements give the image of their names. The
// overload suffix is added last, after the letter case is set, so its "'N" keeps its form in both
// cases.
std::string Name_Image(Element E, bool Mixed_Case) {
  if (E.Is_Nil()) return "";
  if (Ada_Program::Identifier_Kind(E) == Ada_Program::Identifier_Kinds::AN_IDENTIFIER_DEFINITION) {
    return In_Case(Name_Text(E), Mixed_Case) + Overload_Suffix(E);
  }
  try {
    return In_Case(Decls::Names_Image(E), Mixed_Case) + Overload_Suffix(E);
  } catch (const Asis::Asis_Inappropriate_Element&) {
    // An element for which no name can be asked has an empty image. The try block also covers the
    // suffix, so the same exception raised there ends here too.
    return "";
  } catch (...) {
    // On other failures the mixed-case form falls back on the element's own text, while the
    // upper-case form passes the exception on to the caller.
    if (!Mixed_Case) throw;
    return In_Case(Value_Images::Element_Text(E, INT_MAX, false, true, true), true) + Overload_Suffix(E);
  }
}

// Each call puts one parent in front and goes on with that parent until a unit is no subunit. For
// P, a subunit of Pack, which is a subunit of Root, the text grows from "P" to "Pack.P" to
// "Root.Pack.P".
std::string Parent_Unit_Name_Image(const std::string& Text, Compilation_Unit CU_Of_Text, bool Mixed_Case) {
  if (!CU::Is_Subunit(CU_Of_Text)) return Text;
  const Compilation_Unit P = CU::Subunit_Parent(CU_Of_Text);
  return Parent_Unit_Name_Image(Name_Image(CU::Unit_Declaration(P), Mixed_Case) + "." + Text, P, Mixed_Case);
}

std::string Expanded_Name(Element E, bool Mixed_Case, bool With_Unit_Suffix, bool Short_Suffix) {
  const Element D = Decls::Enclosing_Declaration(E);
  const Expansion expand{Name_Image(Unit_Defining_Name(E), Mixed_Case), CU::Enclosing_Compilation_Unit(E), Mixed_Case,
                         With_Unit_Suffix, Short_Suffix};
  // A unit itself has no declaration above it to climb to, so its name is built directly, with its
  // subunit parents in front and the suffix at the end.
  if (Is_Unit_Declaration(E) || Is_Unit_Name_Or_Nonexistent(E) ||
      String_Utilities::Equal(expand.unit_name, "Standard", false)) {
    const std::string base = Parent_Unit_Name_Image(Name_Image(D, Mixed_Case), expand.unit, Mixed_Case);
    return With_Unit_Suffix ? base + Unit_Suffix(D, Short_Suffix) : base;
  }
  if (Asis_Elements::Element_Kind(E) == Element_Kinds::A_DECLARATION) {
    return Prefix_Of(E, expand) + "." + Name_Image(E, Mixed_Case);
  }
  if (Asis_Elements::Element_Kind(E) == Element_Kinds::AN_ENTITY_NAME_DEFINITION &&
      Asis_Elements::Element_Kind(Asis_Elements::Enclosing_Element(E)) == Element_Kinds::A_DECLARATION) {
    // The climb starts at the declaration D, as it does in the case above, so a declaration and
    // its defining name get the same prefix.
    return Prefix_Of(D, expand) + "." + Name_Image(E, Mixed_Case);
  }
  // Other elements have no name to append; the result is the expanded name of the declaration
  // around them.
  return Prefix_Of(E, expand);
}

Element Outermost_Name(Element N) {
  Element current = N;
  Element up = Asis_Elements::Enclosing_Element(current);
  while (true) {
    const Expression_Kinds kind = Asis_Expressions::Kind(up);
    const bool climbs = kind == Expression_Kinds::A_SIMPLE_NAME || kind == Expression_Kinds::A_SLICE ||
                        kind == Expression_Kinds::A_SELECTED_COMPONENT ||
                        (kind == Expression_Kinds::AN_INDEXED_COMPONENT &&
                         Asis_Elements::Is_Identical(Names_And_Expressions::Simple_Name_Of(up), current));
    if (!climbs) return current;
    current = up;
    up = Asis_Elements::Enclosing_Element(current);
  }
}

bool Selection_Role(Element N) {
  Require_Reference(N, "Lrm_Utilities.Selection_Role");
  Element O = Outermost_Name(N);
  while (Is_Indexed_Or_Slice(O)) O = Asis_Expressions::Prefix(O);
  // Indexes and slices have been stripped by now, so A.B(I) is judged as A.B. A name without a
  // selection counts as its own selector. In A.B the result is true for B and false for A.
  if (Asis_Expressions::Kind(O) != Expression_Kinds::A_SELECTED_COMPONENT) return true;
  switch (Selection_Of(O)) {
    case Asis::Selection_Kinds::AN_ACCESS_OBJECT:
      return true;
    case Asis::Selection_Kinds::NOT_A_SELECTION:
      return false;
    default:
      return Asis_Elements::Is_Identical(Asis_Expressions::Selector(O), N);
  }
}

// Tells whether N is the leftmost part of its whole name. The walk first goes out to the whole and
// then down the prefixes: A(I).B.C leads to A, so A gives true and B and C give false.
bool Is_Name_Root(Element N) {
  Require_Reference(N, "Lrm_Utilities.Is_Name_Root");
  Element O = Outermost_Name(N);
  while (true) {
    if (Is_Indexed_Or_Slice(O)) {
      O = Asis_Expressions::Prefix(O);
    } else if (Asis_Expressions::Kind(O) == Expression_Kinds::A_SELECTED_COMPONENT) {
      if (Selection_Of(O) == Asis::Selection_Kinds::NOT_A_SELECTION) return false;
      O = Asis_Expressions::Prefix(O);
    } else {
      return Asis_Elements::Is_Identical(O, N);
    }
  }
}

// Takes a call as a statement or as an expression and gives the name called. Other elements raise
// the exception.
Element Called_Name_Of(Element E) {
  if (Asis_Elements::Element_Kind(E) == Element_Kinds::A_STATEMENT) return Asis_Statements::Called_Name(E);
  if (Names_And_Expressions::Expression_Kind(E) == Names_And_Expressions::Expression_Kinds::A_FUNCTION_CALL) {
    return Asis_Expressions::Prefix(E);
  }
  throw Asis::Asis_Inappropriate_Element("Lrm_Utilities.Called_Name_Of");
}

}  // namespace Lrm_Utilities

/*
 * Answers questions about an element's unit, position, span and order, working from the element
 * alone without stored state. Unit questions go through Unit_Defining_Name, whose Nil_Element for
 * a unit without declaration becomes an empty name or a false answer in the functions built on it.
 * Containment follows parent links upwards, and spans missing from the source are rebuilt from
 * operands. Sort computes a text for each element first and then orders elements and texts
 * together.
 */
#include "semantics/lrm_utilities.h"

#include <climits>
#include <utility>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/node_kind_maps.h"
#include "asis/traverse_element.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program_library.h"
#include "program_model/value_images.h"
#include "semantics/decls.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"

namespace Lrm_Utilities {

using DK = Asis::Declaration_Kinds;
using Asis::Element_Kinds;
using Asis::Expression_Kinds;
using Asis::Operator_Kinds;

namespace {

// The first (or last) actual parameter of a call as written.
Element Actual_At(const std::vector<Element>& associations, bool last) {
  // A call with one argument gives the same actual for first and last; one with none gives
  // Nil_Element.
  if (associations.empty()) return Asis::Nil_Element;
  return Asis_Statements::Actual_Parameter(last ? associations.back() : associations.front());
}

// Descends through parentheses and negations until it meets an equality; any other end gives
// Nil_Span. The recursion lets a negated equality without text of its own take the span of the
// equality inside it.
Span Rebuilt_Span(Element E) {
  if (Asis_Elements::Element_Kind(E) != Element_Kinds::AN_EXPRESSION) return Asis::Nil_Span;
  switch (Asis_Expressions::Kind(E)) {
    case Expression_Kinds::A_PARENTHESIZED_EXPRESSION:
      return Rebuilt_Span(Asis_Expressions::Expression_Parenthesized(E));
    case Expression_Kinds::A_FUNCTION_CALL: {
      const Operator_Kinds op = Asis_Expressions::Operator_Kind(Asis_Expressions::Prefix(E));
      const std::vector<Element> parameters = Asis_Expressions::Function_Call_Parameters(E);
      if (op == Operator_Kinds::AN_EQUAL_OPERATOR) {
        const Span left = Asis_Text::Element_Span(Actual_At(parameters, false));
        const Span right = Asis_Text::Element_Span(Actual_At(parameters, true));
        // Runs from the start of the left operand to the end of the right one: operands at
        // 7:10-7:12 and 8:4-8:9 give 7:10-8:9.
        return Span{left.First_Line, left.First_Column, right.Last_Line, right.Last_Column};
      }
      if (op == Operator_Kinds::A_NOT_OPERATOR) return Rebuilt_Span(Actual_At(parameters, false));
      return Asis::Nil_Span;
    }
    default:
      return Asis::Nil_Span;
  }
}

std::string Sort_Image(Element E) {
  if (Asis_Elements::Element_Kind(E) == Element_Kinds::A_DECLARATION) return Decls::Names_Image(E);
  return Text_Utilities::Strip_Blanks(Value_Images::Element_Text(E, INT_MAX, true, true, true));
}

}  // namespace

std::int32_t Hash(const Asis_Ids::Id& Id) noexcept { return Asis_Ids::Hash(Id); }

// Goes through the Id, so an element and its Id hash alike and a map can be searched with either.
std::int32_t Hash(Element E) noexcept { return Asis_Ids::Hash(Asis_Ids::Create_Id(E)); }

int Bucket_Of(std::int32_t Hash_Value, int Bucket_Count) noexcept {
  // The remainder takes the sign of the dividend in C++: -7 % 5 is -2, and adding 5 gives bucket
  // 3. Bucket_Count must be positive, since a zero divisor is undefined.
  const int remainder = Hash_Value % Bucket_Count;
  return remainder < 0 ? remainder + Bucket_Count : remainder;
}

Element Unit_Defining_Name(Element E) {
  const Element declaration = Declarations::Unit_Declaration_Of(E);
  if (declaration.Is_Nil()) return Asis::Nil_Element;
  return Asis_Declarations::First_Name(declaration);
}

std::string Unit_Name(Element E) { return Name_Image(Unit_Defining_Name(E), true); }

bool Is_Predefined_Unit(Element E) {
  static constexpr const char* Predefined[] = {
      "CALENDAR", "INTERFACES", "MACHINE_CODE", "SYSTEM", "UNCHECKED_CONVERSION", "UNCHECKED_DEALLOCATION",
      "TEXT_IO",  "DIRECT_IO",  "SEQUENTIAL_IO"};
  // The table is in upper case and compared with case significant, so the name is raised first;
  // new entries must be in upper case too.
  const std::string name = String_Utilities::Upper_Case(Unit_Name(E));
  for (const char* unit : Predefined) {
    if (String_Utilities::Equal(name, unit, false)) return true;
  }
  return Text_Utilities::Starts_With("ADA.", name);
}

Directory_Utilities::Object Unit_Name_Of(Element E) {
  return Ada_Program::Object_Of(Asis_Compilation_Units::Enclosing_Compilation_Unit(E));
}

bool Is_Unit_Name_Or_Nonexistent(Element E) {
  const Element name = Unit_Defining_Name(E);
  // The nil test comes first so that a nil E is not compared with a nil name.
  return !name.Is_Nil() && Asis_Elements::Is_Identical(E, name);
}

bool Contains(Element Container, Element Element_To_Find) {
  // A walk of Container meets Element_To_Find exactly when Container is it
  // or lies above it in the same tree; no walk shows a grouping node other
  // than the one it starts from. The parents are followed instead of
  // walking everything below Container.
  if (Container.Is_Nil() || Element_To_Find.Is_Nil() || Container.unit != Element_To_Find.unit) return false;
  // Node numbers identify a node only within one tree, which is why the units were compared
  // before. This test precedes the one for grouping nodes so that such a node still contains
  // itself.
  if (Element_To_Find.node == Container.node) return true;
  if (Node_Kind_Maps::Is_Transparent(Element_To_Find.kind())) return false;
  const Asis::Syntax::Tree& tree = *Element_To_Find.unit;
  for (std::uint32_t n = Element_To_Find.data().parent; n != Asis::Syntax::No_Node; n = tree.nodes[n].parent) {
    if (n == Container.node) return true;
  }
  return false;
}

Span Element_Line(Element E) {
  // Is_Text_Available raises nothing (noexcept), whatever the element.
  if (Asis_Text::Is_Text_Available(E)) return Asis_Text::Element_Span(E);
  return Rebuilt_Span(E);
}

// Reads the element's own span and does not fall back on a rebuilt one as Element_Line does.
int Last_Line_Of(Element E) { return Asis_Text::Element_Span(E).Last_Line; }

Ada_Program::Element_List Sort(const Ada_Program::Element_List& List) {
  std::vector<Element> items = Ada_Program::Element_Array_Of(List);
  std::vector<std::string> images;
  images.reserve(items.size());
  // Each image is built once here instead of at every comparison; images[i] must stay the text of
  // items[i] throughout the sort.
  for (const Element& e : items) images.push_back(Sort_Image(e));

  // Diminishing-gap insertion sort; the gap starts at the width of the
  // array and halves after each pass.
  const int last = static_cast<int>(items.size()) - 1;
  // Six elements give the gaps 5, 2 and 1; the last pass is a plain insertion sort and settles the
  // order. Empty and one-element lists skip the loop. Elements with equal images may change
  // places: for images b, b, a the first pass swaps the outer two, leaving the two b elements
  // reversed.
  for (int gap = last; gap > 0; gap /= 2) {
    for (int i = gap; i <= last; ++i) {
      for (int j = i - gap; j >= 0 && images[static_cast<std::size_t>(j + gap)] < images[static_cast<std::size_t>(j)];
           j -= gap) {
        // Both arrays are swapped together, or the later comparisons would use the text of another
        // element.
        std::swap(images[static_cast<std::size_t>(j)], images[static_cast<std::size_t>(j + gap)]);
        std::swap(items[static_cast<std::size_t>(j)], items[static_cast<std::size_t>(j + gap)]);
      }
    }
  }
  return Ada_Program::Element_List::From_Array(items);
}

}  // namespace Lrm_Utilities

/*
 * Locates an insertion point inside a declaration and collects the blank and comment lines that
 * stand directly above an element. Declarative_Items_Of chooses the item list by declaration kind,
 * then takes its first or last entry. The Insertion and Leading accessors read the one shared
 * state behind Internal::Context(). The Element form of Element_Source_Lines gathers raw lines and
 * leaves the appending to the vector form.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"
#include "update/repair_context.h"
#include "update/repair_context_state.h"

namespace Check_And_Update {

namespace {

// The first or last of Items by Position; only the visible positions apply.
Element Body_Item(const std::vector<Element>& Items, Element Block, Item_Position Position) {
  // A body without items gives its block, so there is still an element to work from. The test
  // precedes the switch, so this holds for the private positions too.
  if (Items.empty()) return Block;
  switch (Position) {
    case Item_Position::FIRST_VISIBLE:
      return Items.front();
    case Item_Position::LAST_VISIBLE:
      return Items.back();
    case Item_Position::FIRST_PRIVATE:
    case Item_Position::LAST_PRIVATE:
      break;
  }
  return Asis::Nil_Element;
}

// Unlike Body_Item, an empty part gives Nil_Element, with no enclosing element to fall back on.
Element First_Or_Last(const std::vector<Element>& Items, bool First) {
  if (Items.empty()) return Asis::Nil_Element;
  return First ? Items.front() : Items.back();
}

}  // namespace

Element Declarative_Items_Of(Element Declaration, Item_Position Position) {
  using Asis::Declaration_Kinds;
  // The position splits into two independent choices: FIRST_PRIVATE gives first = true and visible
  // = false, hence the front of the private part.
  const bool first = Position == Item_Position::FIRST_VISIBLE || Position == Item_Position::FIRST_PRIVATE;
  const bool visible = Position == Item_Position::FIRST_VISIBLE || Position == Item_Position::LAST_VISIBLE;
  // The block is passed twice: as the source of the items and as the result when it has none.
  const auto block_items = [&](Element block) {
    return Body_Item(Asis_Statements::Declarative_Items(block, false), block, Position);
  };
  switch (Asis_Declarations::Kind(Declaration)) {
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
      return First_Or_Last(visible ? Asis_Declarations::Visible_Part_Declarative_Items(Declaration, false)
                                   : Asis_Declarations::Private_Part_Declarative_Items(Declaration, false),
                           first);
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
      return block_items(Asis_Declarations::Package_Body_Block(Declaration));
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
      return block_items(Asis_Declarations::Subprogram_Body_Block(Declaration));
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
      return block_items(Asis_Declarations::Task_Body_Block(Declaration));
    case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION:
      return block_items(Asis_Declarations::Entry_Body_Block(Declaration));
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION: {
      // No block is fetched for a protected body, so an empty one gives Nil_Element.
      const auto items = Asis_Declarations::Protected_Body_Operations(Declaration, false);
      return items.empty() ? Asis::Nil_Element : Body_Item(items, Asis::Nil_Element, Position);
    }
    default:
      // Subprogram and generic subprogram declarations, instantiations and
      // renamings have no declarative part; no other declaration is the
      // declaration of a compilation unit.
      return Asis::Nil_Element;
  }
}

const Element& Insertion_Item() { return Internal::Context().Insertion_Item; }
const Asis::Span& Insertion_Span() { return Internal::Context().Insertion_Span; }
int Leading_Line_Count() { return Internal::Context().Leading_Line_Count; }
const std::string& Leading_Lines() { return Internal::Context().Leading_Lines; }

bool Is_Blank_Or_Comment(std::string_view Line) {
  const std::string trimmed = String_Utilities::Trim(std::string(Line), ' ');
  return trimmed.empty() || trimmed.starts_with("--");
}

// Scans from the bottom up and stops at the first line of code. Lines and Count are added to, not
// cleared: {"X;", "", "-- a"} moves first from 3 to 1, appends two lines and adds 2 to Count.
void Element_Source_Lines(const std::vector<std::string>& Lines_Above, std::string& Lines, int& Count) {
  std::size_t first = Lines_Above.size();
  while (first > 0 && Is_Blank_Or_Comment(Text_Utilities::Strip_Blanks(Lines_Above[first - 1]).Chars())) {
    --first;
  }
  for (std::size_t line = first; line < Lines_Above.size(); ++line) {
    Lines += Lines_Above[line];
    Lines += '\n';
    ++Count;
  }
}

void Element_Source_Lines(Element E, std::string& Lines, int& Count) {
  const int first = Asis_Text::First_Line_Number(E);
  if (first <= Asis_Text::Compilation_Unit_Span(E).First_Line) return;
  // Only the blank and comment lines right above E count: they are read
  // upwards from E, one line at a time, rather than the whole unit above.
  std::vector<std::string> above;
  for (int number = first - 1; number >= 1; --number) {
    const std::vector<Asis::Line> line = Asis_Text::Lines(E, number, number);
    if (line.empty()) break;
    std::string image = Asis_Text::Image(line.front());
    // The same test as in the vector form, so that form keeps all the lines collected here.
    if (!Is_Blank_Or_Comment(Text_Utilities::Strip_Blanks(image).Chars())) break;
    above.push_back(std::move(image));
  }
  // The lines were collected nearest first; reversing restores source order.
  std::reverse(above.begin(), above.end());
  Element_Source_Lines(above, Lines, Count);
}

}  // namespace Check_And_Update

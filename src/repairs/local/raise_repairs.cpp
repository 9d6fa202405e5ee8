/*
 * Turns a bare re-raise into one that names its exception, when the handler settles which
 * exception that is. Make_Raises_Explicit looks at one element, climbs from a bare raise to its
 * handler, and then leaves it silently, reports why it stays, or hands the new text to
 * Repair_Contract.
 */
#include "repairs/local/raise_repairs.h"

#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "repairs/local/place_names.h"
#include "repairs/local/repair_contract.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Element;
using Asis::Element_Kinds;

// The handler around E; Nil_Element when a declaration comes first (a
// re-raise in a subprogram declared inside a handler is not that handler's).
Element Enclosing_Handler(Element E) {
  for (Element outer = Asis_Elements::Enclosing_Element(E); !outer.Is_Nil();
       outer = Asis_Elements::Enclosing_Element(outer)) {
    const Element_Kinds kind = Asis_Elements::Element_Kind(outer);
    if (kind == Element_Kinds::AN_EXCEPTION_HANDLER) return outer;
    if (kind == Element_Kinds::A_DECLARATION) return Asis::Nil_Element;
  }
  return Asis::Nil_Element;
}

}  // namespace

void Make_Raises_Explicit(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (Asis_Elements::Element_Kind(E) != Element_Kinds::A_STATEMENT ||
      Asis_Statements::Kind(E) != Asis::Statement_Kinds::A_RAISE_STATEMENT) {
    return;
  }
  if (!Asis_Statements::Raised_Exception(E).Is_Nil()) return;
  const Element handler = Enclosing_Handler(E);
  // An others handler has no exception name that could be written.
  if (handler.Is_Nil() || Asis_Statements::Is_Others_Handler(handler)) return;
  const std::vector<Element> choices = Asis_Statements::Exception_Choices(handler);
  // With several choices, as in "when A | B", the text does not tell which one was raised, so
  // naming either could change the exception.
  if (choices.size() != 1) return;
  const std::string message = "Non-explicit raise statement, line" + Line_Image(E);
  // A declaration of a block inside the handler may hide the exception's
  // name.
  if (!Place_Names::Place(E).Still_Denotes(choices.front())) {
    Repair_Contract::Leave_Unchanged(message, Repair_Contract::Text_Of(choices.front()) +
                                                  " does not name the handled exception here");
    return;
  }
  Repair_Contract::Repair(message, Control, [&] {
    // The span begins after the labels, so a label in front of the statement stays. Under "when
    // Lib.Failed", "raise;" becomes "raise Lib.Failed;".
    Repair_Contract::Replace(Repair_Contract::Span_After_Labels(E),
                             "raise " + Repair_Contract::Text_Of(choices.front()) + ";\n");
  });
}

}  // namespace Check_And_Update

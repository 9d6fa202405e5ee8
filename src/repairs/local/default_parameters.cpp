#include "repairs/local/default_parameters.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/normalized_associations.h"
#include "program_model/names_and_expressions.h"
#include "repairs/local/relocated_names.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element;
using Asis::Element_Kinds;
using Asis::Statement_Kinds;
using Asis::Traverse_Control;

// A call or instantiation whose defaults may be written out: its actual
// part as written and the name after which a whole actual part goes.
struct Call_Parts {
  bool Is_Call = false;
  std::vector<Element> Written;
  Element Called_Name;
  // The last association of the index of an entry family given alone
  // (T.E (I)): the actual part goes after the parenthesis that ends it.
  Element Family_Index;
};

Call_Parts Parts_Of(Element E) {
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::AN_EXPRESSION:
      // Operator calls are left alone.
      if (Names_And_Expressions::Expression_Kind(E) != Names_And_Expressions::Expression_Kinds::A_FUNCTION_CALL ||
          !Asis_Expressions::Is_Prefix_Call(E)) {
        return {};
      }
      return {true, Asis_Expressions::Function_Call_Parameters(E), Names_And_Expressions::Simple_Name_Of(E), {}};
    case Element_Kinds::A_DECLARATION:
      switch (Asis_Declarations::Kind(E)) {
        case Declaration_Kinds::A_PACKAGE_INSTANTIATION:
        case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
        case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
          return {true, Asis_Declarations::Generic_Parameters(E), Asis_Declarations::Generic_Unit_Name(E), {}};
        default:
          return {};
      }
    case Element_Kinds::A_STATEMENT:
      switch (Asis_Statements::Kind(E)) {
        case Statement_Kinds::A_PROCEDURE_CALL_STATEMENT:
        case Statement_Kinds::AN_ENTRY_CALL_STATEMENT:
          if (Normalized_Associations::Gives_Family_Index(E)) {
            return {true, {}, Asis_Statements::Called_Name(E), Asis_Statements::Procedure_Call_Parameters(E).back()};
          }
          return {true, Asis_Statements::Procedure_Call_Parameters(E), Asis_Statements::Called_Name(E), {}};
        default:
          return {};
      }
    default:
      return {};
  }
}

// The instantiation through which a call reaches a subprogram declared in
// a generic unit; Nil_Element for any other call.
Element Instance_Of(Element Called_Name) {
  Element name = Called_Name;
  if (Asis_Expressions::Kind(name) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
    name = Asis_Expressions::Selector(name);
  }
  try {
    return Asis_Expressions::Corresponding_Instance(name);
  } catch (const Asis::Asis_Error&) {
    return Asis::Nil_Element;
  }
}

// The line and column just after the parenthesis that closes the list
// whose last association is Last; Last's own end when none is found.
std::pair<int, int> After_Closing_Parenthesis(Element Last) {
  const Asis::Span span = Asis_Text::Element_Span(Last);
  const Asis::Span whole = Asis_Text::Element_Span(Asis_Elements::Enclosing_Element(Last));
  int line = span.Last_Line;
  std::size_t from = static_cast<std::size_t>(span.Last_Column);
  for (const Asis::Line& text : Asis_Text::Lines(Last, span.Last_Line, std::max(span.Last_Line, whole.Last_Line))) {
    const std::string image = Asis_Text::Image(text);
    for (std::size_t i = from; i < image.size(); ++i) {
      if (image.compare(i, 2, "--") == 0) break;
      if (image[i] == ')') return {line, static_cast<int>(i) + 2};
    }
    ++line;
    from = 0;
  }
  return {span.Last_Line, span.Last_Column + 1};
}

bool Is_Formal_Subprogram(Element Formal) {
  switch (Asis_Declarations::Kind(Decls::Enclosing_Declaration(Formal))) {
    case Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Add_Default_Parameters(Element E, Traverse_Control& Control) {
  const Call_Parts call = Parts_Of(E);
  if (!call.Is_Call) return;
  // The formals the written actual part does not give. A formal without a
  // default expression (a generic formal subprogram with a box default)
  // has no text to write and is left to its default; so is the default
  // name of a generic formal subprogram, which denotes its subprogram by
  // the formal's profile, not by its text.
  std::vector<Normalized_Associations::Association> missing;
  for (const Normalized_Associations::Association& a : Normalized_Associations::Normalized(E)) {
    if (Asis_Elements::Is_Nil(a.written) && !Asis_Elements::Is_Nil(a.actual) && !Is_Formal_Subprogram(a.formal)) {
      missing.push_back(a);
    }
  }
  if (missing.empty()) return;
  const std::string message = "Default parameter missing in call " + Repair_Contract::Text_Of(E) + ", line" +
                              Line_Image(E);
  // Each default is written so that its names denote at the call what
  // they denote at the formal; a call where one cannot be is left whole.
  const bool instantiation = Asis_Elements::Element_Kind(E) == Element_Kinds::A_DECLARATION;
  const Element instance = instantiation ? Asis::Nil_Element : Instance_Of(call.Called_Name);
  std::string text;
  for (const Normalized_Associations::Association& a : missing) {
    const std::optional<std::string> value = Relocated_Names::Expression_At(a.actual, E, instance);
    if (!value) {
      Repair_Contract::Leave_Unchanged(message, "the default of " + Decls::Names_Image(a.formal) + ", " +
                                                    Repair_Contract::Text_Of(a.actual) +
                                                    ", cannot be written so that it means the same at the call");
      return;
    }
    if (!text.empty() || !call.Written.empty()) text += ", ";
    text += Decls::Names_Image(a.formal) + " => " + *value;
  }
  Repair_Contract::Repair(message, Control, [&] {
    if (call.Written.empty()) text = "(" + text + ")";
    if (!call.Family_Index.Is_Nil()) {
      const auto [line, column] = After_Closing_Parenthesis(call.Family_Index);
      Object_Updates::Add_Text_Before(" " + text, line, column, Current_Object(), Update_Settings());
      return;
    }
    const Element after = call.Written.empty() ? call.Called_Name : call.Written.back();
    const Asis::Span span = Asis_Text::Element_Span(after);
    Object_Updates::Add_Text_Before(text, span.Last_Line, span.Last_Column + 1, Current_Object(), Update_Settings());
  });
}

}  // namespace Check_And_Update

#include "repairs/local/default_parameters.h"

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/types/normalized_associations.h"
#include "program_model/names_and_expressions.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"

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
};

Call_Parts Parts_Of(Element E) {
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::AN_EXPRESSION:
      // Operator calls are left alone.
      if (Names_And_Expressions::Expression_Kind(E) != Names_And_Expressions::Expression_Kinds::A_FUNCTION_CALL ||
          !Asis_Expressions::Is_Prefix_Call(E)) {
        return {};
      }
      return {true, Asis_Expressions::Function_Call_Parameters(E), Names_And_Expressions::Simple_Name_Of(E)};
    case Element_Kinds::A_DECLARATION:
      switch (Asis_Declarations::Kind(E)) {
        case Declaration_Kinds::A_PACKAGE_INSTANTIATION:
        case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
        case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
          return {true, Asis_Declarations::Generic_Parameters(E), Asis_Declarations::Generic_Unit_Name(E)};
        default:
          return {};
      }
    case Element_Kinds::A_STATEMENT:
      switch (Asis_Statements::Kind(E)) {
        case Statement_Kinds::A_PROCEDURE_CALL_STATEMENT:
        case Statement_Kinds::AN_ENTRY_CALL_STATEMENT:
          return {true, Asis_Statements::Procedure_Call_Parameters(E), Asis_Statements::Called_Name(E)};
        default:
          return {};
      }
    default:
      return {};
  }
}

}  // namespace

void Add_Default_Parameters(Element E, Traverse_Control& Control) {
  const Call_Parts call = Parts_Of(E);
  if (!call.Is_Call) return;
  // The formals the written actual part does not give. A formal without a
  // default expression (a generic formal subprogram with a box default)
  // has no text to write and is left to its default.
  std::vector<Normalized_Associations::Association> missing;
  for (const Normalized_Associations::Association& a : Normalized_Associations::Normalized(E)) {
    if (Asis_Elements::Is_Nil(a.written) && !Asis_Elements::Is_Nil(a.actual)) missing.push_back(a);
  }
  if (missing.empty()) return;
  const std::string message = "Default parameter missing in call " + Repair_Contract::Text_Of(E) + ", line" +
                              Line_Image(E);
  Repair_Contract::Repair(message, Control, [&] {
    std::string text;
    for (const Normalized_Associations::Association& a : missing) {
      if (!text.empty() || !call.Written.empty()) text += ", ";
      text += Decls::Names_Image(a.formal) + " => " + Repair_Contract::Text_Of(a.actual);
    }
    const Element after = call.Written.empty() ? call.Called_Name : call.Written.back();
    if (call.Written.empty()) text = "(" + text + ")";
    const Asis::Span span = Asis_Text::Element_Span(after);
    Object_Updates::Add_Text_Before(text, span.Last_Line, span.Last_Column + 1, Current_Object(), Update_Settings());
  });
}

}  // namespace Check_And_Update

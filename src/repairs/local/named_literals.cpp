#include "repairs/local/named_literals.h"

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program.h"
#include "program_model/names_and_expressions.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "support/string_utilities.h"

namespace Named_Literals {

std::string Generated_Name(std::string_view Text, bool Is_Real) {
  std::string name = Is_Real ? "Real_Literal_" : "Integer_Literal_";
  for (const char c : Text) {
    if (c == ' ' || c == '+') continue;
    const bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (keep) {
      name += c;
    } else if (name.back() != '_') {
      name += '_';  // ".", "#", "-" and "_" all separate parts of the name
    }
  }
  if (name.back() == '_') name.pop_back();
  return name;
}

}  // namespace Named_Literals

namespace Check_And_Update {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element;
using Asis::Traverse_Control;
using Names_And_Expressions::Expression_Kinds;

std::vector<Element> Block_Items(Element Block) {
  if (Asis_Elements::Is_Nil(Block)) return {};
  return Asis_Statements::Declarative_Items(Block, false);
}

// The declarative items at the top of a unit declaration in which a
// generated name may already be declared.
std::vector<Element> Top_Level_Items(Element Unit_Declaration) {
  switch (Asis_Declarations::Kind(Unit_Declaration)) {
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
      return Asis_Declarations::Visible_Part_Declarative_Items(Unit_Declaration, false);
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
      return Block_Items(Asis_Declarations::Package_Body_Block(Unit_Declaration));
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
      return Block_Items(Asis_Declarations::Subprogram_Body_Block(Unit_Declaration));
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
      return Block_Items(Asis_Declarations::Task_Body_Block(Unit_Declaration));
    case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION:
      return Block_Items(Asis_Declarations::Entry_Body_Block(Unit_Declaration));
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
      return Asis_Declarations::Protected_Body_Operations(Unit_Declaration, false);
    default:
      return {};
  }
}

bool Unit_Declares(Element Literal, const std::string& Name) {
  if (Literal.unit == nullptr) return false;
  for (const Element item : Top_Level_Items(Unit_Elements::Unit_Declaration(*Literal.unit))) {
    if (String_Utilities::Equal(Decls::Names_Image(item), Name, true)) return true;
  }
  return false;
}

}  // namespace

void Name_Literals(Element E, Traverse_Control& Control) {
  const Expression_Kinds kind = Names_And_Expressions::Expression_Kind(E);
  if (kind != Expression_Kinds::AN_INTEGER_LITERAL && kind != Expression_Kinds::A_REAL_LITERAL) return;
  if (Ada_Program::Major_Element_Kind(Ada_Program::Enclosing_Of_Kind(E)) !=
      Ada_Program::Major_Element_Kinds::A_STATEMENT) {
    return;
  }
  const std::string text = Repair_Contract::Text_Of(E);
  const std::string message = "Adding named declaration for literal " + text + ", line" + Line_Image(E);
  Repair_Contract::Repair(message, Control, [&] {
    const Asis::Span span = Asis_Text::Element_Span(E);
    const std::string literal = String_Utilities::Trim(text, ' ');
    const std::string name = Named_Literals::Generated_Name(literal, kind == Expression_Kinds::A_REAL_LITERAL);
    // The map records the literal before anything is registered, so a
    // refused update still counts as the unit's declaration of it.
    if (!Literal_Map::Find(literal) && !Unit_Declares(E, name)) {
      Object_Updates::Add_Line_Before(name + " : constant := " + literal + ";\n",
                                      Insertion_Span().First_Line - Leading_Line_Count(), Current_Object(),
                                      Update_Settings());
    }
    Object_Updates::Add_Replace_Text(name, span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                     Current_Object(), Update_Settings());
  });
}

}  // namespace Check_And_Update

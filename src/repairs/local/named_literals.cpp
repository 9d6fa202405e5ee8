#include "repairs/local/named_literals.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/element_memo.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program.h"
#include "program_model/names_and_expressions.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "support/string_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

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

std::string Normalized_Text(std::string_view Text) {
  std::string text;
  for (const char c : Text) {
    if (c != ' ' && c != '+') text += c;
  }
  String_Utilities::Upper_Case_In_Place(text);
  return text;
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

// The declarative items at the top of a unit declaration, where the
// generated declarations go.
std::vector<Element> Top_Level_Items(Element Unit_Declaration) {
  switch (Asis_Declarations::Kind(Unit_Declaration)) {
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
      return Block_Items(Asis_Declarations::Package_Body_Block(Unit_Declaration));
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
      return Block_Items(Asis_Declarations::Subprogram_Body_Block(Unit_Declaration));
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
      return Block_Items(Asis_Declarations::Task_Body_Block(Unit_Declaration));
    default:
      return {};
  }
}

// The items that a body's specification declares in the declarative region
// the body continues: its generic formals, its parameters, discriminants,
// entries and the items of its visible and private parts.
std::vector<Element> Specification_Items(Element Specification) {
  std::vector<Element> items;
  const auto add = [&](const std::vector<Element>& more) { items.insert(items.end(), more.begin(), more.end()); };
  switch (Asis_Declarations::Kind(Specification)) {
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
      add(Asis_Declarations::Generic_Formal_Parameters(Specification, false));
      [[fallthrough]];
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
      add(Asis_Declarations::Visible_Part_Declarative_Items(Specification, false));
      add(Asis_Declarations::Private_Part_Declarative_Items(Specification, false));
      break;
    case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
      add(Asis_Declarations::Generic_Formal_Parameters(Specification, false));
      add(Asis_Declarations::Parameters(Specification));
      break;
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
      add(Asis_Declarations::Parameters(Specification));
      break;
    case Declaration_Kinds::A_TASK_DECLARATION:
    case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
      add(Asis_Type_Definitions::Discriminants(Specification));
      add(Asis_Declarations::Task_Declaration_Declarative_Items(Specification, false));
      add(Asis_Declarations::Task_Declaration_Private_Items(Specification, false));
      break;
    default:
      break;
  }
  return items;
}

// A named number that declares Name as Literal: one name, a literal of the
// same text as its value.
bool Declares_Literal(Element Declaration, const std::string& Literal) {
  const Declaration_Kinds kind = Asis_Declarations::Kind(Declaration);
  if (kind != Declaration_Kinds::AN_INTEGER_NUMBER_DECLARATION && kind != Declaration_Kinds::A_REAL_NUMBER_DECLARATION) {
    return false;
  }
  if (Asis_Declarations::Names(Declaration).size() != 1) return false;
  const Element value = Asis_Declarations::Initial_Value(Declaration);
  const Asis::Expression_Kinds value_kind = Asis_Expressions::Kind(value);
  if (value_kind != Asis::Expression_Kinds::AN_INTEGER_LITERAL && value_kind != Asis::Expression_Kinds::A_REAL_LITERAL) {
    return false;
  }
  return Named_Literals::Normalized_Text(Asis::Name_Image(value)) == Named_Literals::Normalized_Text(Literal);
}

bool Precedes(Element Declaration, Element Literal) {
  const Asis::Span before = Asis_Text::Element_Span(Declaration);
  const Asis::Span after = Asis_Text::Element_Span(Literal);
  return before.Last_Line < after.First_Line ||
         (before.Last_Line == after.First_Line && before.Last_Column < after.First_Column);
}

enum class Existing_Name {
  NONE,      // nothing of that name: the declaration can be added
  REUSABLE,  // a named number of the same literal, visible at the literal
  CONFLICT,  // anything else of that name: neither a new declaration nor the name would be right
};

// Defining names by name (lower case, as names are compared), each name's
// in the order of the tree: of every node of a unit's tree, or of the
// declarations among a specification's items. Made once per unit and per
// specification, as every literal of the unit asks about its own name.
using Names_Index = std::unordered_map<std::string, std::vector<Element>>;

std::string Name_Key(std::string_view Name) {
  std::string key(Name);
  String_Utilities::Lower_Case_In_Place(key);
  return key;
}

std::shared_ptr<const Names_Index> Unit_Names(Element Unit_Declaration) {
  static Asis::Element_Memo<std::shared_ptr<const Names_Index>> kept;
  if (const auto* index = kept.Find(Unit_Declaration)) return *index;
  auto index = std::make_shared<Names_Index>();
  const Asis::Syntax::Tree& tree = *Unit_Declaration.unit;
  for (std::uint32_t node = 1; node < tree.nodes.size(); ++node) {
    if (Asis::Syntax::Class_Of(tree.nodes[node].kind) != Asis::Syntax::Node_Class::Defining_Name) continue;
    const Element name{&tree, node};
    (*index)[Name_Key(Asis::Name_Image(name))].push_back(name);
  }
  kept.Keep(Unit_Declaration, index);
  return index;
}

std::shared_ptr<const Names_Index> Specification_Names(Element Specification) {
  static Asis::Element_Memo<std::shared_ptr<const Names_Index>> kept;
  if (const auto* index = kept.Find(Specification)) return *index;
  auto index = std::make_shared<Names_Index>();
  for (const Element item : Specification_Items(Specification)) {
    if (Asis_Elements::Element_Kind(item) != Asis::Element_Kinds::A_DECLARATION) continue;
    for (const Element name : Asis_Declarations::Names(item)) {
      (*index)[Name_Key(Asis::Name_Image(name))].push_back(name);
    }
  }
  kept.Keep(Specification, index);
  return index;
}

const std::vector<Element>& Named(const Names_Index& Index, const std::string& Key) {
  static const std::vector<Element> none;
  const auto found = Index.find(Key);
  return found == Index.end() ? none : found->second;
}

// What the unit of Literal, and the specification whose declarative region
// its body continues, already declare by Name. Every declaration of the
// unit counts, at any depth: one in a nested region would hide the new
// declaration at the literal, and one in the body's own region would clash
// with it.
Existing_Name Existing_Declaration(Element Literal, const std::string& Name, const std::string& Text) {
  const Asis::Syntax::Tree& tree = *Literal.unit;
  const Element unit_declaration = Unit_Elements::Unit_Declaration(tree);
  const std::string key = Name_Key(Name);
  std::vector<Element> found = Named(*Unit_Names(unit_declaration), key);
  const Element specification = Decls::Specification_Of(unit_declaration);
  const bool separate_specification =
      !specification.Is_Nil() && !Asis_Elements::Is_Identical(specification, unit_declaration);
  bool in_specification = false;
  if (separate_specification) {
    const std::vector<Element> declared = Named(*Specification_Names(specification), key);
    in_specification = found.empty() && declared.size() == 1;
    found.insert(found.end(), declared.begin(), declared.end());
  }
  if (found.empty()) return Existing_Name::NONE;
  if (found.size() > 1) return Existing_Name::CONFLICT;
  const Element declaration = Asis_Elements::Enclosing_Element(found.front());
  if (!Declares_Literal(declaration, Text)) return Existing_Name::CONFLICT;
  // A declaration of the specification's items is visible in the body.
  if (in_specification) return Existing_Name::REUSABLE;
  for (const Element item : Top_Level_Items(unit_declaration)) {
    if (Asis_Elements::Is_Identical(item, declaration)) {
      return Precedes(declaration, Literal) ? Existing_Name::REUSABLE : Existing_Name::CONFLICT;
    }
  }
  return Existing_Name::CONFLICT;
}

// Why the unit's insertion point cannot take a declaration; "" when it can.
// A protected body holds no object declarations, and a line inserted before
// the first item would land above the unit's header when that item shares
// the header's line.
std::string Insertion_Refusal() {
  const Element item = Insertion_Item();
  if (item.Is_Nil()) return "the unit has no declarative part";
  const Element unit_declaration = Unit_Elements::Unit_Declaration(*item.unit);
  if (Asis_Declarations::Kind(unit_declaration) == Declaration_Kinds::A_PROTECTED_BODY_DECLARATION) {
    return "a protected body cannot hold the declaration";
  }
  if (!Repair_Contract::Starts_Its_Line(item)) return "its declarative part starts on the line of the unit's header";
  return "";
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
  const std::string literal = String_Utilities::Trim(text, ' ');
  const std::string name = Named_Literals::Generated_Name(literal, kind == Expression_Kinds::A_REAL_LITERAL);
  // The map holds the names this run declared in the unit, and each name
  // with the text it was declared for: two literals of different values can
  // give one name (16#F#E1 and 16#F_E1#), and 1.0E+3 and 1.0E3 are one.
  const std::string declared_for = name + "=" + Named_Literals::Normalized_Text(literal);
  bool declare = false;
  if (Literal_Map::Is_Recorded(name)) {
    if (!Literal_Map::Is_Recorded(declared_for)) {
      Repair_Contract::Leave_Unchanged(message, name + " names another literal");
      return;
    }
  } else {
    switch (Existing_Declaration(E, name, literal)) {
      case Existing_Name::NONE: {
        const std::string refusal = Insertion_Refusal();
        if (!refusal.empty()) {
          Repair_Contract::Leave_Unchanged(message, refusal);
          return;
        }
        declare = true;
        break;
      }
      case Existing_Name::REUSABLE:
        break;
      case Existing_Name::CONFLICT:
        Repair_Contract::Leave_Unchanged(message, name + " is declared already");
        return;
    }
  }
  Repair_Contract::Repair(message, Control, [&] {
    // The name is recorded only once its declaration is registered, so a
    // refused declaration is tried again at the next literal of the name.
    if (declare) {
      Object_Updates::Add_Line_Before(name + " : constant := " + literal + ";\n",
                                      Insertion_Span().First_Line - Leading_Line_Count(), Current_Object(),
                                      Update_Settings());
      Literal_Map::Find(name);
      Literal_Map::Find(declared_for);
    }
    Repair_Contract::Replace(E, name);
  });
}

}  // namespace Check_And_Update

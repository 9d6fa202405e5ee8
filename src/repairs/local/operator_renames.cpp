#include "repairs/local/operator_renames.h"

#include <algorithm>
#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_ids.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/type_views.h"
#include "repairs/local/repair_contract.h"
#include "repairs/local/use_visibility.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Element;
using Asis::Operator_Kinds;
namespace CU = Asis_Compilation_Units;
namespace Syn = Asis::Syntax;
using Syn::Node_Kind;
using Syn::Role;

std::string Id_Image(Element E) {
  const Asis_Ids::Id id = Asis_Ids::Create_Id(E);
  return std::to_string(id.Unit) + ":" + std::to_string(id.Node) + ":" + std::to_string(id.First_Line);
}

// D is declared in Standard: its predefined operators and those of its
// types are always directly visible.
bool Declared_In_Standard(Element D) {
  const Element own = Implicit_Declarations::Is_Part_Of_Implicit(D) ? Implicit_Declarations::Owning_Type(D) : D;
  return Is_In_Standard(own);
}

// The type declaration that a subtype mark of D's profile denotes.
Element Type_Of_Mark(Element D, Element Mark) {
  if (Implicit_Declarations::Is_Part_Of_Implicit(D)) return Implicit_Declarations::Denoted(Mark);
  return Type_Views::Subtype_Mark_View(Mark);
}

// The package specification that holds Call's use clause with the
// renaming's place and its region.
struct Place {
  int Line = 0;    // the renaming goes on a line of its own before this one
  Element Region;  // the declarative region the renaming is declared in
  Element Anchor;  // an element where the renaming is visible
};

bool Is_Package_Body(Element E) { return E.kind() == Node_Kind::A_PACKAGE_BODY_DECLARATION; }

// For an operator designator that the parser left a string literal (a
// generic actual of a formal function that GNAT records no reference for,
// a predefined operator D): the instantiation's actual that names the type
// of D's first operand, whose instances tell how to name the operand
// types; the designator itself when no actual names it.
Element Actual_Type_Name(Element Actual, Element D) {
  const std::vector<Element> parameters = Asis_Declarations::Parameters(D);
  if (parameters.empty()) return Actual;
  const Element type = Type_Of_Mark(D, Asis_Declarations::Type_Mark(parameters.front()));
  const Element instantiation = Asis_Elements::Enclosing_Element(Asis_Elements::Enclosing_Element(Actual));
  for (Element a : Asis::Children(instantiation, Role::ASSOCIATION)) {
    Element name = Asis::Child(a, Role::ACTUAL);
    if (name.kind() == Node_Kind::A_SELECTED_COMPONENT) name = Asis::Child(name, Role::SELECTOR);
    if (name.kind() == Node_Kind::AN_IDENTIFIER && Type_Views::Subtype_Mark_View(name) == type) return name;
  }
  return Actual;
}

// The first operand of the operator D has a generic formal type: a call
// of it outside the generic calls the operator of the actual type.
bool Of_Formal_Type(Element D) {
  const std::vector<Element> parameters = Asis_Declarations::Parameters(D);
  if (parameters.empty()) return false;
  const Element type = Type_Of_Mark(D, Asis_Declarations::Type_Mark(parameters.front()));
  return !type.Is_Nil() && type.role() == Role::GENERIC_FORMAL;
}

// Name (an identifier) denotes through an instance something that the
// generic declaring the operator D declares too: a function or an object of
// the instance, whose type is then a type of the instance unless D is an
// operator of a formal type (the actual type's own).
bool Reaches_Instance_Of(Element Name, Element D) {
  if (Name.kind() != Node_Kind::AN_IDENTIFIER || Asis_Expressions::Corresponding_Instances(Name).empty()) return false;
  const Element generic =
      Use_Visibility::Holding_Package(Decls::Enclosing_Declaration(Asis_Expressions::Corresponding_Name_Definition(Name)));
  return !generic.Is_Nil() && generic == Use_Visibility::Holding_Package(D) && !Of_Formal_Type(D);
}

// The name whose instances tell how to name a generic's operator and
// types for a call: the operator symbol when the links record it through an
// instance, else (a predefined operator, which they do not record) a name
// that reaches an operand's type: a function the operand calls or an object
// it names, of the instance (see Reaches_Instance_Of), or the type mark that
// declares an operand object's or component's type.
Element Instance_Reference(Element Call, Element Op, Element D) {
  if (Op.kind() == Node_Kind::A_STRING_LITERAL) return Actual_Type_Name(Op, D);
  if (!Asis_Expressions::Corresponding_Instances(Op).empty()) return Op;
  for (Element a : Asis::Children(Call, Role::ASSOCIATION)) {
    Element operand = Asis::Child(a, Role::ACTUAL);
    while (operand.kind() == Node_Kind::A_PARENTHESIZED_EXPRESSION) operand = Asis::Child(operand, Role::OPERAND);
    if (operand.kind() == Node_Kind::A_FUNCTION_CALL) operand = Asis::Child(operand, Role::PREFIX);
    if (operand.kind() == Node_Kind::A_SELECTED_COMPONENT) operand = Asis::Child(operand, Role::SELECTOR);
    if (operand.kind() != Node_Kind::AN_IDENTIFIER) continue;
    if (Reaches_Instance_Of(operand, D)) return operand;
    const Element object = Decls::Enclosing_Declaration(Asis_Expressions::Corresponding_Name_Definition(operand));
    Element mark = Asis::Child(object, Role::DEFINITION);
    if (mark.Is_Nil()) mark = Asis::Child(object, Role::SUBTYPE_MARK);
    if (mark.Is_Nil()) mark = Asis::Child(Asis::Child(object, Role::COMPONENT_DEFINITION), Role::DEFINITION);
    if (mark.kind() == Node_Kind::A_SUBTYPE_INDICATION) mark = Asis::Child(mark, Role::TYPE_MARK);
    if (mark.kind() == Node_Kind::A_SELECTED_COMPONENT) mark = Asis::Child(mark, Role::SELECTOR);
    if (mark.kind() == Node_Kind::AN_IDENTIFIER && !Asis_Expressions::Corresponding_Instances(mark).empty()) return mark;
  }
  return Op;
}

// The use clause of Call's own unit, among the declarative items around
// the call, that names the package holding D or one of the instances the
// call goes through; Nil when the operator is visible through a context
// clause (or another unit's clause).
Element Local_Use_Clause(Element Call, Element Op, Element D) {
  const Element holding = Use_Visibility::Holding_Package(D);
  std::vector<Element> packages{holding};
  for (Element instance : Asis_Expressions::Corresponding_Instances(Instance_Reference(Call, Op, D))) {
    packages.push_back(instance);
  }
  for (Element p = Asis_Elements::Enclosing_Element(Call); !p.Is_Nil(); p = Asis_Elements::Enclosing_Element(p)) {
    for (Element holder : {p, Asis::Child(p, Role::BODY_BLOCK)}) {
      if (holder.Is_Nil()) continue;
      for (Element item : Asis::Children(holder)) {
        if (item.role() != Role::DECLARATIVE_ITEM && item.role() != Role::VISIBLE_ITEM &&
            item.role() != Role::PRIVATE_ITEM) {
          continue;
        }
        if (item.kind() != Node_Kind::A_USE_PACKAGE_CLAUSE || !Lrm_Utilities::Contains(p, Call)) continue;
        if (Asis_Text::Element_Span(item).Last_Line >= Asis_Text::Element_Span(Call).First_Line) continue;
        for (Element name : Asis::Children(item, Role::CLAUSE_NAME)) {
          const Element n = name.kind() == Node_Kind::A_SELECTED_COMPONENT ? Asis::Child(name, Role::SELECTOR) : name;
          const Element denoted = Decls::Enclosing_Declaration(Asis_Expressions::Corresponding_Name_Definition(n));
          for (Element package : packages) {
            if (!package.Is_Nil() && denoted == package) return item;
          }
        }
      }
    }
  }
  return Asis::Nil_Element;
}

// An infix call inside Region (a package specification) of the operator
// Definition.
bool Calls_Operator(Element Region, Element Definition) {
  std::vector<Element> work{Region};
  while (!work.empty()) {
    const Element e = work.back();
    work.pop_back();
    if (e.kind() == Node_Kind::A_FUNCTION_CALL && !Asis::Has_Flag(e, Syn::IS_PREFIX_CALL)) {
      const Element op = Asis::Child(e, Role::PREFIX);
      if (op.kind() == Node_Kind::AN_OPERATOR_SYMBOL && Asis_Expressions::Corresponding_Name_Definition(op) == Definition) {
        return true;
      }
    }
    for (Element c : Asis::Children(e)) work.push_back(c);
  }
  return false;
}

// Where the renaming for the call goes: after a use clause of the call's
// own declarative parts that makes the operator visible, else above the
// unit's first declarative item (and the comments over it). The region of
// a package body is its specification's. Definition is the operator's
// defining name.
Place Place_Of(Element Call, Element Op, Element D, Element Definition) {
  const Element clause = Local_Use_Clause(Call, Op, D);
  if (!clause.Is_Nil()) {
    Element region = Asis_Elements::Enclosing_Element(clause);
    if (region.role() == Role::BODY_BLOCK) region = Asis_Elements::Enclosing_Element(region);
    if (Is_Package_Body(region)) region = Asis_Declarations::Corresponding_Declaration(region);
    return Place{Asis_Text::Element_Span(clause).Last_Line + 1, region, clause};
  }
  Element region = CU::Unit_Declaration(CU::Enclosing_Compilation_Unit(Call));
  if (Is_Package_Body(region)) region = Asis_Declarations::Corresponding_Declaration(region);
  // A renaming in the visible part of a specification is exported to its
  // clients, where it may make their calls ambiguous: a call in the private
  // part gets its renaming there, unless the visible part calls the
  // operator too.
  const Element first_private = Declarative_Items_Of(region, Item_Position::FIRST_PRIVATE);
  if (!first_private.Is_Nil() && Asis_Text::Element_Span(Call).First_Line >= Asis_Text::Element_Span(first_private).First_Line &&
      Lrm_Utilities::Contains(region, Call)) {
    bool visible_call = false;
    for (Element item : Asis::Children(region, Role::VISIBLE_ITEM)) {
      visible_call = visible_call || Calls_Operator(item, Definition);
    }
    if (!visible_call) {
      std::string lines;
      int count = 0;
      Element_Source_Lines(first_private, lines, count);
      return Place{Asis_Text::Element_Span(first_private).First_Line - count, region, first_private};
    }
  }
  return Place{Insertion_Span().First_Line - Leading_Line_Count(), region, Insertion_Item()};
}

// The renaming declaration of D for a call of Op (written Op_Text) at
// Where, or the reason why none can be written.
struct Renaming {
  std::string Text;
  std::string Problem;
  Use_Visibility::Naming Needed;  // a with clause the names need
};

Renaming Renaming_Of(Element Call, Element Op, Element D, Operator_Kinds Kind, const std::string& Op_Text,
                     Element Where, int Line) {
  Renaming result;
  const Element reference = Instance_Reference(Call, Op, D);
  const std::vector<Element> parameters = Asis_Declarations::Parameters(D);
  if (parameters.empty()) return Renaming{"", "it has no parameters", {}};
  std::vector<Use_Visibility::Naming> names;
  for (Element mark : {Asis_Declarations::Type_Mark(parameters.front()), Asis_Declarations::Type_Mark(parameters.back()),
                       Asis_Declarations::Return_Type(D)}) {
    Use_Visibility::Naming name = Use_Visibility::Type_Name_For(reference, Where, Type_Of_Mark(D, mark));
    if (!name.Found()) return Renaming{"", "a type of its profile cannot be named (" + name.Problem + ")", {}};
    names.push_back(name);
  }
  Use_Visibility::Naming renamed = Use_Visibility::Prefix_For(reference, D, Where);
  if (!renamed.Found()) return Renaming{"", renamed.Problem, {}};
  names.push_back(renamed);
  for (const auto& n : names) {
    if (n.Declared_Until >= Line) return Renaming{"", "it names a declaration that follows the place of the renaming", {}};
    if (n.Needed_With.empty()) continue;
    if (!result.Needed.Needed_With.empty() && result.Needed.Needed_With != n.Needed_With) {
      return Renaming{"", "it needs more than one with clause", {}};
    }
    result.Needed = n;
  }
  const std::string& T = names[0].Text;
  const std::string& T2 = names[1].Text;
  const std::string& R = names[2].Text;
  const std::string Pkg = renamed.Text + ".";
  const std::string Q = "\"";
  const bool unary = parameters.size() == 1 && Asis_Declarations::Names(parameters.front()).size() == 1;
  switch (Kind) {
    case Operator_Kinds::AN_EQUAL_OPERATOR:
    case Operator_Kinds::A_NOT_EQUAL_OPERATOR:
      result.Text = "function " + Q + "=" + Q + " (Left : in " + T + ";Right : in " + T2 +
                    ") return Boolean renames " + Pkg + Q + "=" + Q + ";";
      break;
    case Operator_Kinds::A_LESS_THAN_OPERATOR:
    case Operator_Kinds::A_LESS_THAN_OR_EQUAL_OPERATOR:
    case Operator_Kinds::A_GREATER_THAN_OPERATOR:
    case Operator_Kinds::A_GREATER_THAN_OR_EQUAL_OPERATOR:
      result.Text = "function " + Q + Op_Text + Q + "(Left : in " + T + ";Right : in " + T2 +
                    ") return Boolean renames " + Pkg + Q + Op_Text + Q + ";";
      break;
    case Operator_Kinds::A_NOT_OPERATOR:
      result.Text = "function " + Q + Op_Text + Q + "(Right : in " + T + ") return " + R + " renames " + Pkg + Q +
                    Op_Text + Q + ";";
      break;
    default:
      if (unary) {
        result.Text = "function " + Q + Op_Text + Q + "(Left : in " + T + ") return " + R + " renames " + Pkg + Q +
                      Op_Text + Q + ";";
      } else {
        result.Text = "function " + Q + Op_Text + Q + "(Left : in " + T + ";Right : in " + T2 + ") return " + R +
                      " renames " + Pkg + Q + Op_Text + Q + ";";
      }
  }
  return result;
}

// The operator an operator symbol names: the symbol's own kind, or (a call
// in prefix form, a renamed name, a generic actual) the designator's text
// and the number of operands.
Operator_Kinds Kind_Of_Symbol(Element Op, std::size_t Operands) {
  const Operator_Kinds kind = Asis_Expressions::Operator_Kind(Op);
  if (kind != Operator_Kinds::NOT_AN_OPERATOR) return kind;
  std::string text = Repair_Contract::Text_Of(Op);
  std::erase(text, '"');
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool unary = Operands == 1;
  static const std::pair<const char*, Operator_Kinds> table[] = {
      {"and", Operator_Kinds::AN_AND_OPERATOR},
      {"or", Operator_Kinds::AN_OR_OPERATOR},
      {"xor", Operator_Kinds::AN_XOR_OPERATOR},
      {"=", Operator_Kinds::AN_EQUAL_OPERATOR},
      {"/=", Operator_Kinds::A_NOT_EQUAL_OPERATOR},
      {"<", Operator_Kinds::A_LESS_THAN_OPERATOR},
      {"<=", Operator_Kinds::A_LESS_THAN_OR_EQUAL_OPERATOR},
      {">", Operator_Kinds::A_GREATER_THAN_OPERATOR},
      {">=", Operator_Kinds::A_GREATER_THAN_OR_EQUAL_OPERATOR},
      {"&", Operator_Kinds::A_CONCATENATE_OPERATOR},
      {"*", Operator_Kinds::A_MULTIPLY_OPERATOR},
      {"/", Operator_Kinds::A_DIVIDE_OPERATOR},
      {"mod", Operator_Kinds::A_MOD_OPERATOR},
      {"rem", Operator_Kinds::A_REM_OPERATOR},
      {"**", Operator_Kinds::AN_EXPONENTIATE_OPERATOR},
      {"abs", Operator_Kinds::AN_ABS_OPERATOR},
      {"not", Operator_Kinds::A_NOT_OPERATOR},
  };
  if (text == "+") return unary ? Operator_Kinds::A_UNARY_PLUS_OPERATOR : Operator_Kinds::A_PLUS_OPERATOR;
  if (text == "-") return unary ? Operator_Kinds::A_UNARY_MINUS_OPERATOR : Operator_Kinds::A_MINUS_OPERATOR;
  for (const auto& [designator, k] : table) {
    if (text == designator) return k;
  }
  return Operator_Kinds::NOT_AN_OPERATOR;
}

// The operator symbol that E names an operator by, without a package name:
// the prefix of a call (infix, or in prefix form "+" (A, B)), the name a
// function renaming renames, or a generic actual; Nil for any other
// element. Use clauses make all of these visible just the same.
Element Unqualified_Operator(Element E) {
  if (E.kind() == Node_Kind::A_FUNCTION_CALL) {
    const Element prefix = Asis::Child(E, Role::PREFIX);
    return prefix.kind() == Node_Kind::AN_OPERATOR_SYMBOL ? prefix : Asis::Nil_Element;
  }
  const Element parent = Asis_Elements::Enclosing_Element(E);
  const bool generic_actual = E.role() == Role::ACTUAL && parent.kind() == Node_Kind::A_GENERIC_ASSOCIATION;
  // An operator designator given as a generic actual stays a string literal
  // where GNAT records no reference (a predefined operator).
  if (E.kind() == Node_Kind::A_STRING_LITERAL) {
    return generic_actual && !Asis_Expressions::Corresponding_Actual_Operator(E).Is_Nil() ? E : Asis::Nil_Element;
  }
  if (E.kind() != Node_Kind::AN_OPERATOR_SYMBOL) return Asis::Nil_Element;
  if (E.role() == Role::RENAMED_ENTITY) return E;
  if (generic_actual) return E;
  return Asis::Nil_Element;
}

}  // namespace

Operator_Call Operator_Named(Element E) {
  if (Insertion_Item().Is_Nil()) return {};
  const Element Op = Unqualified_Operator(E);
  if (Op.Is_Nil()) return {};
  const Element definition = Op.kind() == Node_Kind::A_STRING_LITERAL
                                 ? Asis_Expressions::Corresponding_Actual_Operator(Op)
                                 : Asis_Expressions::Corresponding_Name_Definition(Op);
  if (definition.Is_Nil()) return {};
  const Element D = Decls::Enclosing_Declaration(definition);
  if (D.Is_Nil() || Declared_In_Standard(D)) return {};
  std::size_t operands = 0;
  for (Element p : Asis_Declarations::Parameters(D)) operands += Asis_Declarations::Names(p).size();
  const Operator_Kinds kind = Kind_Of_Symbol(Op, operands);
  if (kind == Operator_Kinds::NOT_AN_OPERATOR) return {};
  // An operator declared in a region around the call (the unit, its
  // specification, a subunit's parents, a child's ancestors, a local
  // package) stays directly visible without any use clause.
  if (Use_Visibility::Is_Directly_Visible(D, E)) return {};
  return Operator_Call{Op, D, definition, kind, Of_Formal_Type(D)};
}

bool Is_Held_By(Element E, const Operator_Call& Call, const std::vector<Element>& Packages) {
  auto named = [&](Element p) { return std::find(Packages.begin(), Packages.end(), p) != Packages.end(); };
  const Element holding = Use_Visibility::Holding_Package(Call.Declaration);
  if (named(holding)) return true;
  for (Element instance : Asis_Expressions::Corresponding_Instances(Instance_Reference(E, Call.Op, Call.Declaration))) {
    if (named(instance)) return true;
  }
  // An operator of a generic that the links reach through no instance: any
  // named instance of that generic may be the one.
  if (holding.kind() != Node_Kind::A_GENERIC_PACKAGE_DECLARATION) return false;
  return std::any_of(Packages.begin(), Packages.end(),
                     [&](Element p) { return Use_Visibility::Is_Instance_Of(p, holding); });
}

bool Is_Operator_Of(const Operator_Call& Call, Element Type) {
  const Element D = Call.Declaration;
  if (Implicit_Declarations::Is_Part_Of_Implicit(D)) {
    const Element owner = Implicit_Declarations::Owning_Type(D);
    if (!owner.Is_Nil() && Type_Views::Same_Type(owner, Type)) return true;
  }
  const std::vector<Element> parameters = Asis_Declarations::Parameters(D);
  std::vector<Element> marks{Asis_Declarations::Return_Type(D)};
  for (Element p : parameters) marks.push_back(Asis_Declarations::Type_Mark(p));
  for (Element mark : marks) {
    const Element type = mark.Is_Nil() ? Asis::Nil_Element : Type_Of_Mark(D, mark);
    if (!type.Is_Nil() && Type_Views::Same_Type(type, Type)) return true;
  }
  return false;
}

std::string Renaming_Problem(Element E, const Operator_Call& Call) {
  const Place place = Place_Of(E, Call.Op, Call.Declaration, Call.Definition);
  std::string op_text = Repair_Contract::Text_Of(Call.Op);
  std::erase(op_text, '"');
  const Renaming renaming = Renaming_Of(E, Call.Op, Call.Declaration, Call.Kind, op_text, place.Anchor, place.Line);
  if (!renaming.Problem.empty()) return renaming.Problem;
  if (!renaming.Needed.Needed_With.empty() &&
      !Use_Visibility::Can_Add_With(CU::Enclosing_Compilation_Unit(E), renaming.Needed.Needed_Unit)) {
    return "the unit cannot with " + renaming.Needed.Needed_With;
  }
  return "";
}

void Add_Operator_Renames(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  const Operator_Call call = Operator_Named(E);
  if (call.Op.Is_Nil()) return;
  const Element Op = call.Op;
  const Element D = call.Declaration;
  const Element definition = call.Definition;
  const Operator_Kinds kind = call.Kind;

  const Place place = Place_Of(E, Op, D, definition);
  // A package body shares its specification's region: a renaming there
  // that the specification needs too would be a second homograph, so the
  // specification's renaming serves the body.
  if (!Lrm_Utilities::Contains(place.Region, place.Anchor) && Calls_Operator(place.Region, definition)) return;
  std::string op_text = Repair_Contract::Text_Of(Op);
  std::erase(op_text, '"');
  const std::string message = "Adding rename for operator " + op_text + ", line" + Line_Image(E);
  const Renaming renaming = Renaming_Of(E, Op, D, kind, op_text, place.Anchor, place.Line);
  // One renaming declaration per declarative region (the calls of "=" and
  // "/=" share one), also under Effort_Only; an operator that gets none is
  // reported once per region.
  std::string instances;
  if (Op.kind() == Node_Kind::AN_OPERATOR_SYMBOL) {
    for (Element instance : Asis_Expressions::Corresponding_Instances(Op)) instances += Id_Image(instance) + ",";
  }
  const std::string what = renaming.Problem.empty() ? renaming.Text : Id_Image(D) + "|" + instances;
  if (Use_Visibility::Recorded("operator|" + Id_Image(place.Region) + "|" + what)) return;
  if (Effort_Only()) {
    Repair_Contract::Repair(message, Control, [] {});
    return;
  }
  if (!renaming.Problem.empty()) {
    Report_Conflict("Could not add rename for operator " + op_text + ", line" + Line_Image(E) + ": " +
                    renaming.Problem);
    return;
  }
  if (!renaming.Needed.Needed_With.empty() &&
      !Use_Visibility::Can_Add_With(CU::Enclosing_Compilation_Unit(E), renaming.Needed.Needed_Unit)) {
    Report_Conflict("Could not add rename for operator " + op_text + ", line" + Line_Image(E) +
                    ": the unit cannot with " + renaming.Needed.Needed_With);
    return;
  }
  Repair_Contract::Repair(message, Control, [&] {
    if (!renaming.Needed.Needed_With.empty()) Use_Visibility::Add_With_Clause(E, renaming.Needed.Needed_With);
    Object_Updates::Add_Line_Before(renaming.Text + "\n", place.Line, Current_Object(), Update_Settings());
  });
}

}  // namespace Check_And_Update

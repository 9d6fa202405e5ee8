#include "repairs/local/operator_renames.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_ids.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/expression_types.h"
#include "asis/types/type_views.h"
#include "asis/types/universal_types.h"
#include "program_model/ada_program_library.h"
#include "repairs/local/repair_contract.h"
#include "repairs/local/use_visibility.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"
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
  // The renaming goes after a use clause of the specification of the
  // call's package body, another unit: that unit's run adds it.
  bool In_Other_Unit = false;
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
    // A qualified expression names its type.
    if (operand.kind() == Node_Kind::A_FUNCTION_CALL || operand.kind() == Node_Kind::A_QUALIFIED_EXPRESSION) {
      operand = Asis::Child(operand, Role::PREFIX);
    }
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

// Clause is a use package clause naming the package holding D or one of
// Packages (the instances the call goes through), or a use type clause
// naming a type of D's profile: it makes the operator D visible.
bool Makes_Visible(Element Clause, Element D, const std::vector<Element>& Packages) {
  if (Clause.kind() == Node_Kind::A_USE_TYPE_CLAUSE) {
    const Operator_Call call{Asis::Nil_Element, D, Asis::Nil_Element, Operator_Kinds::NOT_AN_OPERATOR, false};
    for (Element name : Asis::Children(Clause, Role::CLAUSE_NAME)) {
      const Element n = name.kind() == Node_Kind::A_SELECTED_COMPONENT ? Asis::Child(name, Role::SELECTOR) : name;
      const Element type = Decls::Enclosing_Declaration(Asis_Expressions::Corresponding_Name_Definition(n));
      if (!type.Is_Nil() && Is_Operator_Of(call, type)) return true;
    }
    return false;
  }
  if (Clause.kind() != Node_Kind::A_USE_PACKAGE_CLAUSE) return false;
  for (Element name : Asis::Children(Clause, Role::CLAUSE_NAME)) {
    const Element n = name.kind() == Node_Kind::A_SELECTED_COMPONENT ? Asis::Child(name, Role::SELECTOR) : name;
    const Element denoted = Decls::Enclosing_Declaration(Asis_Expressions::Corresponding_Name_Definition(n));
    for (Element package : Packages) {
      if (!package.Is_Nil() && denoted == package) return true;
    }
  }
  return false;
}

// The use clause among the declarative items around Call that makes the
// operator D visible there: of the declarative parts that enclose the call
// and precede it, and of the specification of a package body that
// encloses it (whose use clauses apply to the body, from another unit for
// a library package); Nil when the operator is visible through a context
// clause (or another unit's clause).
Element Local_Use_Clause(Element Call, Element Op, Element D) {
  std::vector<Element> packages{Use_Visibility::Holding_Package(D)};
  for (Element instance : Asis_Expressions::Corresponding_Instances(Instance_Reference(Call, Op, D))) {
    packages.push_back(instance);
  }
  const int call_line = Asis_Text::Element_Span(Call).First_Line;
  const auto is_item = [](Element item) {
    return item.role() == Role::DECLARATIVE_ITEM || item.role() == Role::VISIBLE_ITEM ||
           item.role() == Role::PRIVATE_ITEM;
  };
  for (Element p = Asis_Elements::Enclosing_Element(Call); !p.Is_Nil(); p = Asis_Elements::Enclosing_Element(p)) {
    // The nearest clause wins: a later item of a region is nearer.
    Element found;
    for (Element holder : {p, Asis::Child(p, Role::BODY_BLOCK)}) {
      if (holder.Is_Nil()) continue;
      for (Element item : Asis::Children(holder)) {
        if (!is_item(item) || Asis_Text::Element_Span(item).Last_Line >= call_line) continue;
        if (Makes_Visible(item, D, packages)) found = item;
      }
    }
    if (!found.Is_Nil()) return found;
    if (!Is_Package_Body(p)) continue;
    Element specification;
    try {
      specification = Asis_Declarations::Corresponding_Declaration(p);
    } catch (const Asis::Asis_Error&) {
    }
    if (specification.Is_Nil() || specification == p) continue;
    for (Element item : Asis::Children(specification)) {
      if (is_item(item) && Makes_Visible(item, D, packages)) found = item;
    }
    if (!found.Is_Nil()) return found;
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
    // The tree's own child list: no list is made for every node.
    for (const std::uint32_t c : e.unit->children(e.node)) work.push_back(Element{e.unit, c});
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
    return Place{Asis_Text::Element_Span(clause).Last_Line + 1, region, clause, clause.unit != Call.unit};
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

// The formal parameter name Name (a defining name of D's profile) as the
// renaming writes it: as D declares it, in mixed case for a predefined
// operator (whose formals the language names Left and Right).
std::string Formal_Name(Element D, Element Name) {
  const std::string image(Asis::Name_Image(Name));
  if (!Implicit_Declarations::Is_Part_Of_Implicit(D)) return image;
  return std::string(String_Utilities::Capitalize(image));
}

Renaming Renaming_Of(Element Call, Element Op, Element D, Operator_Kinds Kind, const std::string& Op_Text,
                     Element Where, int Line) {
  Renaming result;
  const Element reference = Instance_Reference(Call, Op, D);
  const std::vector<Element> parameters = Asis_Declarations::Parameters(D);
  if (parameters.empty()) return Renaming{"", "it has no parameters", {}};
  // The renaming declares the formals of the renamed operator, with their
  // names: a call that names a formal (Op (Right => X)) stays legal once
  // the renaming hides the operator it renames.
  std::vector<Use_Visibility::Naming> names;
  std::vector<std::string> formals;
  for (Element parameter : parameters) {
    Use_Visibility::Naming name =
        Use_Visibility::Type_Name_For(reference, Where, Type_Of_Mark(D, Asis_Declarations::Type_Mark(parameter)));
    if (!name.Found()) return Renaming{"", "a type of its profile cannot be named (" + name.Problem + ")", {}};
    for (Element formal : Asis_Declarations::Names(parameter)) {
      formals.push_back(Formal_Name(D, formal) + " : in " + name.Text);
    }
    names.push_back(name);
  }
  Use_Visibility::Naming result_type =
      Use_Visibility::Type_Name_For(reference, Where, Type_Of_Mark(D, Asis_Declarations::Return_Type(D)));
  if (!result_type.Found()) {
    return Renaming{"", "a type of its profile cannot be named (" + result_type.Problem + ")", {}};
  }
  names.push_back(result_type);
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
  std::string profile;
  for (const std::string& formal : formals) profile += (profile.empty() ? "" : ";") + formal;
  const std::string Q = "\"";
  // The calls of "/=" are served by a renaming of "=", which declares both.
  const bool equality = Kind == Operator_Kinds::AN_EQUAL_OPERATOR || Kind == Operator_Kinds::A_NOT_EQUAL_OPERATOR;
  const std::string designator = equality ? "=" : Op_Text;
  result.Text = "function " + Q + designator + Q + (equality ? " " : "") + "(" + profile + ") return " +
                result_type.Text + " renames " + renamed.Text + "." + Q + designator + Q + ";";
  return result;
}

// The last line of E's text, as Asis_Text::Element_Span gives it, without
// working out its columns: the walks below ask it of every node.
int Last_Line(Element E) {
  const Syn::Node& node = E.data();
  if (node.first_token == Syn::No_Token) return Asis::Nil_Span.Last_Line;
  return static_cast<int>(E.unit->line_of(node.last_token));
}

// The expressions of a range whose type only its universal operands
// decide (a loop range whose bounds are both universal, whose parameter is
// then of type Integer; a membership test of a universal value in a range
// of universal bounds): its bounds (and tested value); empty for any other
// element.
std::vector<Element> Universal_Range_Parts(Element E) {
  const auto universal = [](Element X) {
    const Element type = X.Is_Nil() ? Asis::Nil_Element : Expression_Types::Type_Of(X);
    return !type.Is_Nil() && Universal_Types::Is_Universal(type);
  };
  std::vector<Element> parts;
  const auto add_range = [&](Element Range) {
    const Element low = Asis::Child(Range, Role::LOWER_BOUND);
    const Element high = Asis::Child(Range, Role::UPPER_BOUND);
    if (!universal(low) || !universal(high)) return false;
    parts.push_back(low);
    parts.push_back(high);
    return true;
  };
  if (E.kind() == Node_Kind::A_LOOP_PARAMETER_SPECIFICATION) {
    for (Element range : Asis::Children(E)) {
      if (range.kind() == Node_Kind::A_DISCRETE_SIMPLE_EXPRESSION_RANGE && add_range(range)) return parts;
    }
    return {};
  }
  if (E.kind() == Node_Kind::AN_IN_MEMBERSHIP_TEST || E.kind() == Node_Kind::A_NOT_IN_MEMBERSHIP_TEST) {
    const Element tested = Asis::Child(E, Role::LEFT_OPERAND);
    if (!universal(tested)) return {};
    for (Element choice : Asis::Children(E, Role::MEMBERSHIP_CHOICE)) {
      if (choice.kind() == Node_Kind::A_SIMPLE_EXPRESSION_RANGE) add_range(choice);
    }
    if (!parts.empty()) parts.push_back(tested);
  }
  return parts;
}

// A call of the operator Op_Text (lower case) below E.
bool Calls_Designator(Element E, const std::string& Op_Text) {
  if (E.kind() == Node_Kind::A_FUNCTION_CALL) {
    const Element prefix = Asis::Child(E, Role::PREFIX);
    if (prefix.kind() == Node_Kind::AN_OPERATOR_SYMBOL) {
      std::string text = Repair_Contract::Text_Of(prefix);
      std::erase(text, '"');
      if (String_Utilities::Equal(text, Op_Text, true)) return true;
    }
  }
  for (Element c : Asis::Children(E)) {
    if (Calls_Designator(c, Op_Text)) return true;
  }
  return false;
}

// A renaming of the operator Op_Text declared at Where would come to be
// called by a universal expression in its scope: a range that only its
// universal operands type (see Universal_Range_Parts) resolves to a
// directly visible renaming of an operator of a numeric type where
// use-visible operators leave it universal (a loop parameter changes type,
// or a nested operator of the universal expression is then taken for that
// type and is not visible).
// Why the renaming cannot be written; "" when it can. The scope looked at
// is the renaming's region and the unit of Call.
std::string Universal_Use_Problem(Element Call, const Place& Where, const std::string& Op_Text) {
  // Keyed by the region's and the anchor's unit, node and first line, and
  // the operator.
  using Key = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                         std::uint32_t, std::string>;
  static std::map<Key, std::string> known;
  static std::string known_unit;
  const std::string unit = CU::Unique_Name(CU::Enclosing_Compilation_Unit(Call));
  if (unit != known_unit) {
    known.clear();
    known_unit = unit;
  }
  const Asis_Ids::Id region = Asis_Ids::Create_Id(Where.Region);
  const Asis_Ids::Id anchor = Asis_Ids::Create_Id(Where.Anchor);
  const Key key{region.Unit, region.Node, region.First_Line, anchor.Unit, anchor.Node, anchor.First_Line, Op_Text};
  if (const auto found = known.find(key); found != known.end()) return found->second;
  std::string problem;
  std::vector<Element> work{Where.Region};
  if (!Lrm_Utilities::Contains(Where.Region, Call)) {
    work.push_back(CU::Unit_Declaration(CU::Enclosing_Compilation_Unit(Call)));
  }
  while (!work.empty() && problem.empty()) {
    const Element e = work.back();
    work.pop_back();
    if (e.Is_Nil()) continue;
    if (e.unit == Where.Anchor.unit && Last_Line(e) < Where.Line) continue;
    const std::vector<Element> parts = Universal_Range_Parts(e);
    if (std::any_of(parts.begin(), parts.end(), [&](Element x) { return Calls_Designator(x, Op_Text); })) {
      problem = "the universal range, line" + Line_Image(e) + ", would resolve to it";
      continue;
    }
    for (const std::uint32_t c : e.unit->children(e.node)) work.push_back(Element{e.unit, c});
  }
  known.emplace(key, problem);
  return problem;
}

// The region where the renaming goes already declares it (a unit that an
// earlier run renamed the operator in).
bool Already_Declared(const Place& Where, const std::string& Text) {
  const auto normal = [](std::string text) {
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string wanted = normal(Text);
  const Element holder = Asis_Elements::Enclosing_Element(Where.Anchor);
  for (Element region : {Where.Region, holder, Asis_Elements::Enclosing_Element(holder)}) {
    for (Element h : {region, Asis::Child(region, Role::BODY_BLOCK)}) {
      if (h.Is_Nil()) continue;
      for (Element item : Asis::Children(h)) {
        if (item.kind() == Node_Kind::A_FUNCTION_RENAMING_DECLARATION &&
            normal(Repair_Contract::Text_Of(item)) == wanted) {
          return true;
        }
      }
    }
  }
  return false;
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

// The defining name of the predefined operator Symbol of Type with that
// many operands; Nil when it has none.
Element Predefined_Operator(Element Type, const std::string& Symbol, std::size_t Operands) {
  for (Element d : Implicit_Declarations::Predefined_Operators(Type)) {
    std::string name(Asis::Name_Image(Asis::Child(d, Role::NAME)));
    std::erase(name, '"');
    if (!String_Utilities::Equal(name, Symbol, true)) continue;
    std::size_t parameters = 0;
    for (Element p : Asis_Declarations::Parameters(d)) parameters += Asis_Declarations::Names(p).size();
    if (parameters == Operands) return Asis::Child(d, Role::NAME);
  }
  return Asis::Nil_Element;
}

// The type that the context of the operator call E gives it when all its
// operands are universal (2**8 in V * 2**8, -1 in Symbol'Image (-1)): the
// expected type, or the prefix type of an attribute function whose
// parameters are of that type. Nil when the call stays universal.
Element Context_Type(Element E) {
  for (Element a : Asis::Children(E, Role::ASSOCIATION)) {
    const Element type = Expression_Types::Type_Of(Asis::Child(a, Role::ACTUAL));
    if (type.Is_Nil() || !Universal_Types::Is_Universal(type)) return Asis::Nil_Element;
  }
  Element type = Expression_Types::Expected_Type(E);
  if (type.Is_Nil()) {
    Element outer = E;
    while (Asis_Elements::Enclosing_Element(outer).kind() == Node_Kind::A_PARENTHESIZED_EXPRESSION) {
      outer = Asis_Elements::Enclosing_Element(outer);
    }
    const Element association = Asis_Elements::Enclosing_Element(outer);
    const Element call = Asis_Elements::Enclosing_Element(association);
    const Element attribute = Asis::Child(call, Role::PREFIX);
    if (association.kind() == Node_Kind::A_PARAMETER_ASSOCIATION && call.kind() == Node_Kind::A_FUNCTION_CALL &&
        attribute.kind() == Node_Kind::AN_ATTRIBUTE_REFERENCE) {
      switch (Asis::Attribute_Kind_Of(Asis::Name_Image(Asis::Child(attribute, Role::ATTRIBUTE_DESIGNATOR)))) {
        case Asis::Attribute_Kinds::AN_IMAGE_ATTRIBUTE:
        case Asis::Attribute_Kinds::A_WIDE_IMAGE_ATTRIBUTE:
        case Asis::Attribute_Kinds::A_SUCC_ATTRIBUTE:
        case Asis::Attribute_Kinds::A_PRED_ATTRIBUTE:
        case Asis::Attribute_Kinds::A_POS_ATTRIBUTE:
        case Asis::Attribute_Kinds::A_MIN_ATTRIBUTE:
        case Asis::Attribute_Kinds::A_MAX_ATTRIBUTE:
          type = Type_Views::Subtype_Mark_View(Asis::Child(attribute, Role::PREFIX));
          break;
        default:
          break;
      }
    }
  }
  if (type.Is_Nil() || Universal_Types::Is_Universal(type)) return Asis::Nil_Element;
  const Type_Views::Category c = Type_Views::Category_Of(type);
  return Type_Views::Is_Integer(c) || Type_Views::Is_Real(c) ? type : Asis::Nil_Element;
}

// The defining name of the predefined operator of the context's type that
// the call E of Op calls when all its operands are universal: every
// operator of a type that a unit calls needs its renaming, whatever its
// operands. Nil when the call stays universal.
Element Context_Operator(Element E, Element Op) {
  if (E.kind() != Node_Kind::A_FUNCTION_CALL || Op.kind() != Node_Kind::AN_OPERATOR_SYMBOL) return Asis::Nil_Element;
  const Element type = Context_Type(E);
  if (type.Is_Nil()) return Asis::Nil_Element;
  std::string symbol = Repair_Contract::Text_Of(Op);
  std::erase(symbol, '"');
  return Predefined_Operator(type, symbol, Asis::Children(E, Role::ASSOCIATION).size());
}

// The actual type that the instance an operand of the call E goes through
// gives for the generic formal type Formal (First = null, First a function
// of an instance); Nil when no operand tells.
Element Actual_Of_Operands(Element E, Element Formal) {
  for (Element a : Asis::Children(E, Role::ASSOCIATION)) {
    Element operand = Asis::Child(a, Role::ACTUAL);
    while (operand.kind() == Node_Kind::A_PARENTHESIZED_EXPRESSION) operand = Asis::Child(operand, Role::OPERAND);
    if (operand.kind() == Node_Kind::A_FUNCTION_CALL) operand = Asis::Child(operand, Role::PREFIX);
    if (operand.kind() == Node_Kind::A_SELECTED_COMPONENT) operand = Asis::Child(operand, Role::SELECTOR);
    if (operand.kind() != Node_Kind::AN_IDENTIFIER) continue;
    const Element actual = Use_Visibility::Actual_Type(operand, Formal);
    if (!actual.Is_Nil()) return actual;
  }
  return Asis::Nil_Element;
}

// A call E of an operator of a generic formal type made outside the
// generic through an instance calls the operator of the actual type, which
// a use clause of the actual type's package makes visible (a renaming of
// it by that package's name renames the operator the call sees there, an
// explicit one that overrides the predefined one included): the defining
// name of the actual type's predefined operator, for the formal type that
// D's profile names (D nil: the first operand's type). Nil when no operand
// tells the instance.
Element Actual_Operator(Element E, Element Op, Element D) {
  Element formal;
  if (!D.Is_Nil()) {
    const std::vector<Element> parameters = Asis_Declarations::Parameters(D);
    if (!parameters.empty()) formal = Type_Of_Mark(D, Asis_Declarations::Type_Mark(parameters.front()));
  } else {
    for (Element a : Asis::Children(E, Role::ASSOCIATION)) {
      const Element type = Expression_Types::Type_Of(Asis::Child(a, Role::ACTUAL));
      if (!type.Is_Nil() && type.role() == Role::GENERIC_FORMAL) {
        formal = type;
        break;
      }
    }
  }
  if (formal.Is_Nil() || formal.role() != Role::GENERIC_FORMAL) return Asis::Nil_Element;
  const Element actual = Actual_Of_Operands(E, formal);
  if (actual.Is_Nil()) return Asis::Nil_Element;
  std::string symbol = Repair_Contract::Text_Of(Op);
  std::erase(symbol, '"');
  return Predefined_Operator(actual, symbol, Asis::Children(E, Role::ASSOCIATION).size());
}

}  // namespace

Operator_Call Operator_Named(Element E) {
  if (Insertion_Item().Is_Nil()) return {};
  const Element Op = Unqualified_Operator(E);
  if (Op.Is_Nil()) return {};
  const Element found = Op.kind() == Node_Kind::A_STRING_LITERAL
                            ? Asis_Expressions::Corresponding_Actual_Operator(Op)
                            : Asis_Expressions::Corresponding_Name_Definition(Op);
  Element definition = found;
  if (definition.Is_Nil()) definition = Context_Operator(E, Op);
  if (definition.Is_Nil() && E.kind() == Node_Kind::A_FUNCTION_CALL) {
    definition = Actual_Operator(E, Op, Asis::Nil_Element);
  }
  if (definition.Is_Nil()) return {};
  Element D = Decls::Enclosing_Declaration(definition);
  if (D.Is_Nil()) return {};
  if (Of_Formal_Type(D) && Implicit_Declarations::Is_Part_Of_Implicit(D) && E.kind() == Node_Kind::A_FUNCTION_CALL) {
    const Element actual = Actual_Operator(E, Op, D);
    if (!actual.Is_Nil()) {
      definition = actual;
      D = Decls::Enclosing_Declaration(actual);
    }
  }
  if (Declared_In_Standard(D)) return {};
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
  if (Already_Declared(place, renaming.Text)) return "";
  const std::string universal = Universal_Use_Problem(E, place, op_text);
  if (!universal.empty()) return universal;
  if (!renaming.Needed.Needed_With.empty() &&
      !Use_Visibility::Can_Add_With(CU::Enclosing_Compilation_Unit(E), renaming.Needed.Needed_Unit)) {
    return "the unit cannot with " + renaming.Needed.Needed_With;
  }
  return "";
}

namespace {

// Adds the renaming for the call E of the operator Call at At; Line_Text
// is the call's line (and file) for the messages.
void Add_Renaming(Element E, const Operator_Call& Call, const Place& At, const std::string& Line_Text,
                  Asis::Traverse_Control& Control) {
  const Element Op = Call.Op;
  const Element D = Call.Declaration;
  // A package body shares its specification's region: a renaming there
  // that the specification needs too would be a second homograph, so the
  // specification's renaming serves the body.
  if (!Lrm_Utilities::Contains(At.Region, At.Anchor) && Calls_Operator(At.Region, Call.Definition)) return;
  std::string op_text = Repair_Contract::Text_Of(Op);
  std::erase(op_text, '"');
  const std::string message = "Adding rename for operator " + op_text + ", line" + Line_Text;
  Renaming renaming = Renaming_Of(E, Op, D, Call.Kind, op_text, At.Anchor, At.Line);
  if (renaming.Problem.empty() && Already_Declared(At, renaming.Text)) return;
  if (renaming.Problem.empty()) renaming.Problem = Universal_Use_Problem(E, At, op_text);
  // One renaming declaration per declarative region (the calls of "=" and
  // "/=" share one), also under Effort_Only; an operator that gets none is
  // reported once per region.
  Region_Operator what{Asis_Ids::Create_Id(At.Region), {}, Asis_Ids::Nil_Id, {}};
  if (renaming.Problem.empty()) {
    what.Renaming_Text = renaming.Text;
  } else {
    what.Declaration = Asis_Ids::Create_Id(D);
    if (Op.kind() == Node_Kind::AN_OPERATOR_SYMBOL) {
      for (Element instance : Asis_Expressions::Corresponding_Instances(Op)) {
        what.Instances.push_back(Asis_Ids::Create_Id(instance));
      }
    }
  }
  if (Run_Records::Record_Operator(what)) return;
  if (Effort_Only()) {
    Repair_Contract::Repair(message, Control, [] {});
    return;
  }
  if (!renaming.Problem.empty()) {
    Report_Conflict("Could not add rename for operator " + op_text + ", line" + Line_Text + ": " + renaming.Problem);
    return;
  }
  if (!renaming.Needed.Needed_With.empty() &&
      !Use_Visibility::Can_Add_With(CU::Enclosing_Compilation_Unit(At.Anchor), renaming.Needed.Needed_Unit)) {
    Report_Conflict("Could not add rename for operator " + op_text + ", line" + Line_Text + ": the unit cannot with " +
                    renaming.Needed.Needed_With);
    return;
  }
  Repair_Contract::Repair(message, Control, [&] {
    if (!renaming.Needed.Needed_With.empty()) {
      Use_Visibility::Add_With_Clause(At.Anchor, renaming.Needed.Needed_With);
    }
    Object_Updates::Add_Line_Before(renaming.Text + "\n", At.Line, Current_Object(), Update_Settings());
  });
}

// The body of the library package (or generic package) whose
// specification's declarative part holds Clause, when that body is a unit of its own that is compiled and
// current; Nil otherwise (a body that is not compiled is not looked at).
Element Body_Of_Specification(Element Clause) {
  if (Clause.role() != Role::VISIBLE_ITEM && Clause.role() != Role::PRIVATE_ITEM) return Asis::Nil_Element;
  const Element specification = Asis_Elements::Enclosing_Element(Clause);
  if ((specification.kind() != Node_Kind::A_PACKAGE_DECLARATION &&
       specification.kind() != Node_Kind::A_GENERIC_PACKAGE_DECLARATION) ||
      specification.role() != Role::UNIT_DECLARATION) {
    return Asis::Nil_Element;
  }
  const Asis::Compilation_Unit unit = CU::Enclosing_Compilation_Unit(specification);
  const Asis::Compilation_Unit body = CU::Corresponding_Body(unit);
  if (body.Is_Nil() || CU::Is_Identical(body, unit) || !CU::Exists(body) || !Ada_Program::Is_Compiled(body)) {
    return Asis::Nil_Element;
  }
  return CU::Unit_Declaration(body);
}

// The use clause Clause of a library package specification makes operators
// visible in the package's body, a unit of its own: each that the body
// calls gets its renaming after the clause, in the specification, whose
// region the body shares (see Place_Of).
void Rename_For_Body(Element Clause, Asis::Traverse_Control& Control) {
  const Element body = Body_Of_Specification(Clause);
  if (body.Is_Nil()) return;
  const std::string file = CU::Text_Name(CU::Enclosing_Compilation_Unit(body));
  std::vector<Element> work{body};
  while (!work.empty()) {
    const Element e = work.back();
    work.pop_back();
    const std::vector<Element> children = Asis::Children(e);
    for (auto c = children.rbegin(); c != children.rend(); ++c) work.push_back(*c);
    const Operator_Call call = Operator_Named(e);
    if (call.Op.Is_Nil()) continue;
    const Place place = Place_Of(e, call.Op, call.Declaration, call.Definition);
    if (place.Anchor != Clause) continue;
    Add_Renaming(e, call, place, Line_Image(e) + " of " + file.substr(file.rfind('/') + 1), Control);
  }
}

}  // namespace

void Add_Operator_Renames(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (E.kind() == Node_Kind::A_USE_PACKAGE_CLAUSE || E.kind() == Node_Kind::A_USE_TYPE_CLAUSE) {
    if (!Insertion_Item().Is_Nil()) Rename_For_Body(E, Control);
    return;
  }
  const Operator_Call call = Operator_Named(E);
  if (call.Op.Is_Nil()) return;
  const Place place = Place_Of(E, call.Op, call.Declaration, call.Definition);
  // The use clause that makes the operator visible lies in the
  // specification of the unit's package: the renaming goes there.
  if (place.In_Other_Unit) return;
  Add_Renaming(E, call, place, Line_Image(E), Control);
}

}  // namespace Check_And_Update

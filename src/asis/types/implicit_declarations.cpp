/*
 * Gives implicit Ada declarations real syntax trees: a type's predefined operators, or the
 * subprograms a derived type inherits, are written as the text of a small package, parsed, and
 * handed out as ordinary elements. Each generated tree is owned by an entry cached under its
 * type's declaration, and an index by tree leads from a generated element back to that entry. Type
 * marks in the text are keys into the entry's own table, which is how their meaning is recovered.
 * Queries about a call build or fetch the list for the type concerned and pick the matching
 * declaration from it. One recursive lock guards the cache.
 */
#include "asis/types/implicit_declarations.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "asis/kind_groups.h"
#include "asis/syntax/parser.h"
#include "asis/types/expression_types.h"
#include "asis/types/type_views.h"
#include "asis/types/universal_types.h"

namespace Implicit_Declarations {

namespace {

using Asis::Syntax::Node_Kind;
using Asis::Syntax::Operator;
using Asis::Syntax::Role;
using Type_Views::Category;

// Ada names ignore case, so names and table keys are compared in upper case. The cast to unsigned
// char is needed because toupper is undefined for negative values.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// One generated package and what is needed to interpret it. The entry owns the tree, so elements
// handed out from it are valid only as long as the entry stays in the store.
struct Entry {
  Element type;  // the first subtype's declaration
  // What identified the type when the entry was made: a later tree at the
  // same address (after a library closed) is another type.
  std::string file_name;
  // Compared together with file_name on each later lookup; a difference in either one makes the
  // entry be rebuilt.
  std::size_t node_count = 0;
  std::shared_ptr<Asis::Syntax::Tree> tree;
  std::vector<Element> declarations;
  // Keys are in upper case, since Denoted converts the name it looks up. They are either a type's
  // simple name, a STANDARD name with its prefix, or a made-up MARK_n.
  std::map<std::string, Element> marks;  // type mark text -> declaration
  bool inherited = false;
  // Runs parallel to declarations: parents[i] is the answer of Inherited_From for declarations[i],
  // so both lists must keep the same length.
  std::vector<Element> parents;  // for inherited ones: the explicit subprograms
};

// The two maps by type own the entries and by_tree only points at them, so an entry must leave
// by_tree before it is destroyed. The mutex is recursive because building an inherited entry calls
// Inherited_Subprograms and Inherited_From while the lock is already held.
struct Store {
  std::recursive_mutex mutex;
  std::map<std::pair<const Asis::Syntax::Tree*, std::uint32_t>, std::unique_ptr<Entry>> by_type;
  std::map<std::pair<const Asis::Syntax::Tree*, std::uint32_t>, std::unique_ptr<Entry>> inherited_by_type;
  std::unordered_map<const Asis::Syntax::Tree*, Entry*> by_tree;
};

// A function-local static is constructed on first use, and C++ guarantees that this happens once
// even when several threads arrive together.
Store& The_Store() {
  static Store store;
  return store;
}

// The declarations' text for a type named T (component type C, when it is
// a one-dimensional array type).
std::string Operators_Text(Category c, const std::string& t, const std::string& component, Category component_category,
                           bool limited) {
  // Each group below adds the operators Ada predefines for a category. A signed integer type T
  // that is not limited gets 16: two equalities, four orderings, six binary arithmetic operators,
  // three unary ones and "**".
  std::string text;
  auto binary = [&](const char* symbol, const std::string& left, const std::string& right, const std::string& result) {
    // Operands of the same type share one parameter specification with two names. Code that counts
    // parameters must therefore count names, as Called_Operator does.
    if (left == right) {
      text += std::string("   function \"") + symbol + "\" (LEFT, RIGHT : " + left + ") return " + result + ";\n";
    } else {
      text += std::string("   function \"") + symbol + "\" (LEFT : " + left + "; RIGHT : " + right + ") return " +
              result + ";\n";
    }
  };
  auto unary = [&](const char* symbol, const std::string& result) {
    text += std::string("   function \"") + symbol + "\" (RIGHT : " + t + ") return " + result + ";\n";
  };
  const std::string boolean = "STANDARD.BOOLEAN";
  const std::string integer = "STANDARD.INTEGER";
  const std::string natural = "STANDARD.NATURAL";
  // Limited types have no predefined equality, and the concatenations at the end are withheld from
  // them as well.
  if (!limited) {
    binary("=", t, t, boolean);
    binary("/=", t, t, boolean);
  }
  // Ordering exists for arrays only when they are one-dimensional with discrete components. Make
  // leaves component empty for arrays of several dimensions, which rules them out here.
  const bool discrete_array = (c == Category::ARRAY || c == Category::STRING) && !component.empty() &&
                              Type_Views::Is_Discrete(component_category);
  if (Type_Views::Is_Scalar(c) || discrete_array) {
    for (const char* s : {"<", "<=", ">", ">="}) binary(s, t, t, boolean);
  }
  const bool logical = c == Category::BOOLEAN || c == Category::MODULAR ||
                       ((c == Category::ARRAY) && component_category == Category::BOOLEAN);
  if (logical) {
    for (const char* s : {"and", "or", "xor"}) binary(s, t, t, t);
    unary("not", t);
  }
  if (Type_Views::Is_Integer(c) || c == Category::FLOATING) {
    for (const char* s : {"+", "-", "*", "/"}) binary(s, t, t, t);
    if (Type_Views::Is_Integer(c)) {
      binary("mod", t, t, t);
      binary("rem", t, t, t);
    }
    for (const char* s : {"+", "-", "abs"}) unary(s, t);
    // The exponent has a type of its own: NATURAL for an integer T, INTEGER for a floating one,
    // where negative powers are allowed. The operator thus belongs to the left operand's type.
    binary("**", t, Type_Views::Is_Integer(c) ? natural : integer, t);
  }
  if (c == Category::FIXED || c == Category::DECIMAL) {
    binary("+", t, t, t);
    binary("-", t, t, t);
    for (const char* s : {"+", "-", "abs"}) unary(s, t);
    // A fixed point type is multiplied by INTEGER from either side but only divided by it, hence
    // two forms of "*" and one of "/".
    binary("*", t, integer, t);
    binary("*", integer, t, t);
    binary("/", t, integer, t);
  }
  // Either side may be an array or a single component, which gives four forms. For STRING and
  // CHARACTER these are string & string, string & character, character & string and character &
  // character.
  if ((c == Category::ARRAY || c == Category::STRING) && !component.empty() && !limited) {
    binary("&", t, t, t);
    binary("&", t, component, t);
    binary("&", component, t, t);
    binary("&", component, component, t);
  }
  return text;
}

std::string Name_Of(Element declaration) { return std::string(Asis::Name_Image(Asis::Child(declaration, Role::NAME))); }

// Task and protected types are limited by nature and carry no keyword to look for. For other types
// the flag may sit on the definition or on the declaration, so both are checked.
bool Is_Limited(Element type) {
  const Category c = Type_Views::Category_Of(type);
  if (c == Category::TASK || c == Category::PROTECTED) return true;
  const Element definition = Type_Views::Definition_Of_View(type);
  return Asis::Has_Flag(definition, Asis::Syntax::HAS_LIMITED) || Asis::Has_Flag(type, Asis::Syntax::HAS_LIMITED);
}

// Builds the entry for a type's predefined operators. The caller takes ownership of the returned
// pointer and must enter its tree in by_tree, as Denoted cannot resolve the marks otherwise.
Entry* Make(Element type) {
  auto entry = std::make_unique<Entry>();
  entry->type = type;
  entry->file_name = type.unit->file_name;
  entry->node_count = type.unit->nodes.size();
  const Category c = Type_Views::Category_Of(type);
  const std::string t = Upper(Name_Of(type));
  std::string component;
  Category component_category = Category::UNKNOWN;
  if (c == Category::ARRAY || c == Category::STRING) {
    const Element component_view = Type_Views::First_Subtype(Type_Views::Component_View(type));
    // The component needs a declaration, because the generated text refers to it by name. With an
    // anonymous component type or more than one index, component stays empty and neither ordering
    // nor "&" is produced.
    if (Asis::Syntax::Class_Of(component_view.kind()) == Asis::Syntax::Node_Class::Declaration &&
        Type_Views::Index_Views(type).size() == 1) {
      component = Upper(Name_Of(component_view));
      component_category = Type_Views::Category_Of(component_view);
      entry->marks[component] = component_view;
    }
  }
  entry->marks[t] = type;
  // The generated text writes these three with their prefix, so a user's type that is itself
  // called BOOLEAN, INTEGER or NATURAL has a different key.
  entry->marks["STANDARD.BOOLEAN"] = Type_Views::Standard("BOOLEAN");
  entry->marks["STANDARD.INTEGER"] = Type_Views::Standard("INTEGER");
  entry->marks["STANDARD.NATURAL"] = Type_Views::Standard("NATURAL");
  const std::string body = Operators_Text(c, t, component, component_category, Is_Limited(type));
  try {
    entry->tree =
        Asis::Syntax::Parse_Unit("implicit declarations of " + t, "package IMPLICIT is\n" + body + "end IMPLICIT;\n");
  } catch (const std::exception&) {
    // A name that does not read back as an identifier: no operators rather
    // than a failure.
    entry->tree = Asis::Syntax::Parse_Unit("implicit declarations", "package IMPLICIT is\nend IMPLICIT;\n");
  }
  // Node 0 is the root of the parsed tree. Only the package itself is of interest among its
  // children, and its visible items are collected in the order in which the text was written.
  for (std::uint32_t n : entry->tree->children(0)) {
    const Element unit{entry->tree.get(), n};
    if (unit.role() != Role::UNIT_DECLARATION) continue;
    for (Element item : Asis::Children(unit, Role::VISIBLE_ITEM)) entry->declarations.push_back(item);
  }
  return entry.release();
}

// Tells generated elements from those of source files: a null answer means that the tree is not
// one of the store's. The entry is still owned by the store, so callers must not keep or delete
// it.
const Entry* Entry_Of_Tree(const Asis::Syntax::Tree* tree) {
  Store& store = The_Store();
  const std::lock_guard lock(store.mutex);
  const auto it = store.by_tree.find(tree);
  return it == store.by_tree.end() ? nullptr : it->second;
}

// The operator symbol a call names, also through its package (P."=").
Element Operator_Symbol_Of(Element call) {
  const Element prefix = Asis::Child(call, Role::PREFIX);
  return prefix.kind() == Node_Kind::A_SELECTED_COMPONENT ? Asis::Child(prefix, Role::SELECTOR) : prefix;
}

Operator Operator_Of(Element call) {
  const Element prefix = Operator_Symbol_Of(call);
  return prefix.kind() == Node_Kind::AN_OPERATOR_SYMBOL ? static_cast<Operator>(prefix.data().detail)
                                                        : Operator::NOT_AN_OPERATOR;
}

// Whether a subtype mark names a class-wide type (T'Class): a parameter or
// result of T'Class does not make a subprogram primitive for T.
bool Is_Class_Wide_Mark(Element mark) {
  // For an access parameter the question is about the designated type, so access T'Class counts as
  // class-wide just like T'Class.
  if (mark.kind() == Node_Kind::AN_ACCESS_DEFINITION) {
    mark = Asis::Child(Asis::Child(mark, Role::ACCESS_TARGET), Role::TYPE_MARK);
  }
  if (mark.kind() != Node_Kind::AN_ATTRIBUTE_REFERENCE) return false;
  const auto designator = Asis::Name_Image(Asis::Child(mark, Role::ATTRIBUTE_DESIGNATOR));
  return Asis::Attribute_Kind_Of(std::string(designator)) == Asis::Attribute_Kinds::A_CLASS_ATTRIBUTE;
}

// The type a parameter's or result's mark gives, an access parameter's
// designated type included (an access parameter designating T makes a
// subprogram primitive for T).
Element Profile_Type(Element mark) {
  if (mark.kind() == Node_Kind::AN_ACCESS_DEFINITION) {
    mark = Asis::Child(Asis::Child(mark, Role::ACCESS_TARGET), Role::TYPE_MARK);
  }
  return Type_Views::View_Of_Definition(mark);
}

// The primitive subprograms of a type: declared after it in the same
// package (its visible part, then its private part), with a parameter or
// result of the type, or an access parameter designating it (not of its
// class).
std::vector<Element> Primitives(Element type) {
  std::vector<Element> result;
  // Only types declared directly in a package or generic package specification are handled; a type
  // declared elsewhere, such as in a block or a body, yields an empty list.
  const Element package = Asis::Enclosing_Element(type);
  if (package.kind() != Node_Kind::A_PACKAGE_DECLARATION && package.kind() != Node_Kind::A_GENERIC_PACKAGE_DECLARATION) {
    return result;
  }
  bool after = false;
  std::vector<Element> items = Asis::Children(package, Role::VISIBLE_ITEM);
  const std::vector<Element> private_items = Asis::Children(package, Role::PRIVATE_ITEM);
  // Visible items come first, so the single "after" flag works across both parts: for a type
  // declared in the visible part, all private items count as declared after it.
  items.insert(items.end(), private_items.begin(), private_items.end());
  for (Element item : items) {
    if (item == type) after = true;
    if (!after || !Asis::Kind_Groups::Is_Subprogram_Declaration(item.kind())) continue;
    const Element result_mark = Asis::Child(item, Role::RESULT_PROFILE);
    // One matching result or parameter is enough. The class-wide test has to come along with the
    // type comparison, or a subprogram that mentions only T'Class could be taken for a primitive
    // of T.
    bool uses = !Is_Class_Wide_Mark(result_mark) && Type_Views::Same_Type(Profile_Type(result_mark), type);
    for (Element p : Asis::Children(item, Role::PARAMETER)) {
      const Element mark = Asis::Child(p, Role::DEFINITION);
      if (!Is_Class_Wide_Mark(mark) && Type_Views::Same_Type(Profile_Type(mark), type)) uses = true;
    }
    if (uses) result.push_back(item);
  }
  return result;
}

// The text of a profile's type mark in an inherited declaration: the
// derived type's name for the parent type, else a key for what it denotes.
std::string Mark_Text(Element mark, Element parent, Element derived, const std::string& derived_name,
                      std::map<std::string, Element>& marks, int& counter) {
  // Replacing the parent by the derived type is what turns a parent's profile into the inherited
  // one. With D derived from T, procedure P (X : T; N : INTEGER) becomes P (X : D; N : MARK_1),
  // and MARK_1 leads to the view of INTEGER. Keys are used instead of the original names because
  // those need not be visible, or unique, in the generated package.
  const Element view = Type_Views::View_Of_Definition(mark);
  if (Type_Views::Same_Type(view, parent)) return derived_name;
  const std::string key = "MARK_" + std::to_string(++counter);
  marks[key] = view;
  (void)derived;
  return key;
}

// Builds the entry for the subprograms that derived inherits from parent. As with Make, ownership
// of the result passes to the caller, who also registers its tree.
Entry* Make_Inherited(Element derived, Element parent) {
  auto entry = std::make_unique<Entry>();
  entry->type = derived;
  entry->inherited = true;
  entry->file_name = derived.unit->file_name;
  entry->node_count = derived.unit->nodes.size();
  const std::string d = Upper(Name_Of(derived));
  entry->marks[d] = derived;
  // Inheritance is transitive: the parent's own primitives are followed by those the parent
  // inherited. The second list comes from the parent's generated tree, so this call may recurse up
  // the chain of derivations.
  std::vector<Element> sources = Primitives(parent);
  const auto grand = Inherited_Subprograms(parent);
  sources.insert(sources.end(), grand.begin(), grand.end());
  std::string body;
  // Shared by all the profiles of the package, so no two marks get the same key in the entry's
  // single table.
  int counter = 0;
  for (Element source : sources) {
    const bool function = source.kind() == Node_Kind::A_FUNCTION_DECLARATION ||
                          source.kind() == Node_Kind::AN_ABSTRACT_FUNCTION_DECLARATION ||
                          source.kind() == Node_Kind::AN_EXPRESSION_FUNCTION_DECLARATION;
    std::string text = function ? "   function " : "   procedure ";
    text += std::string(Asis::Name_Image(Asis::Child(source, Role::NAME)));
    std::string parameters;
    for (Element p : Asis::Children(source, Role::PARAMETER)) {
      if (!parameters.empty()) parameters += "; ";
      std::string names;
      for (Element n : Asis::Children(p, Role::NAME)) names += (names.empty() ? "" : ", ") + std::string(Asis::Name_Image(n));
      // Indexed by the parameter's mode detail; a value outside the table falls back to entry 0,
      // which writes no mode. An access definition bypasses the table and writes "access" before
      // its designated type.
      static const char* modes[] = {"", "", "in ", "out ", "in out ", "access "};
      const Element mark = Asis::Child(p, Role::DEFINITION);
      const std::string type = mark.kind() == Node_Kind::AN_ACCESS_DEFINITION
                                   ? Mark_Text(Asis::Child(Asis::Child(mark, Role::ACCESS_TARGET), Role::TYPE_MARK),
                                               parent, derived, d, entry->marks, counter)
                                   : Mark_Text(mark, parent, derived, d, entry->marks, counter);
      const auto mode = static_cast<std::size_t>(p.data().detail);
      parameters += names + " : " + (mark.kind() == Node_Kind::AN_ACCESS_DEFINITION ? "access " : modes[mode < 6 ? mode : 0]) + type;
    }
    if (!parameters.empty()) text += " (" + parameters + ")";
    if (function) {
      text += " return " + Mark_Text(Asis::Child(source, Role::RESULT_PROFILE), parent, derived, d, entry->marks, counter);
    }
    body += text + ";\n";
    // Stores the explicit subprogram even across several derivations. If B derives from A and C
    // from B, the source for C is B's generated P, and Inherited_From leads from it to A's
    // explicit P. A nil answer means that the source is explicit already.
    entry->parents.push_back(Inherited_From(source).Is_Nil() ? source : Inherited_From(source));
  }
  try {
    entry->tree = Asis::Syntax::Parse_Unit("inherited subprograms of " + d, "package INHERITED is\n" + body + "end INHERITED;\n");
  } catch (const std::exception&) {
    entry->tree = Asis::Syntax::Parse_Unit("inherited subprograms", "package INHERITED is\nend INHERITED;\n");
    // The fallback package is empty, so the sources gathered so far have no declarations to stand
    // beside.
    entry->parents.clear();
  }
  for (std::uint32_t n : entry->tree->children(0)) {
    const Element unit{entry->tree.get(), n};
    if (unit.role() != Role::UNIT_DECLARATION) continue;
    for (Element item : Asis::Children(unit, Role::VISIBLE_ITEM)) entry->declarations.push_back(item);
  }
  // Inherited_From indexes parents by a position in declarations, so the lengths must agree; added
  // positions hold nil elements.
  if (entry->declarations.size() != entry->parents.size()) entry->parents.resize(entry->declarations.size());
  return entry.release();
}

// The arithmetic and logical operators, whose result is of their
// operands' type.
bool Returns_Operand_Type(Operator op) {
  // Tells Called_Operator when the type expected of the result also fixes the operands' type.
  // Comparisons do not qualify, since their result is Boolean whatever they compare, nor do "**"
  // and "&", whose operands may differ in type.
  switch (op) {
    case Operator::AND:
    case Operator::OR:
    case Operator::XOR:
    case Operator::NOT:
    case Operator::PLUS:
    case Operator::MINUS:
    case Operator::UNARY_PLUS:
    case Operator::UNARY_MINUS:
    case Operator::MULTIPLY:
    case Operator::DIVIDE:
    case Operator::MOD:
    case Operator::REM:
    case Operator::ABS:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Answers the operators of the view's first subtype, so that all subtypes of a type share one
// entry. Nil, universal types and anonymous types, which have no declaration, get an empty list.
// The list is a copy, but its elements point into the cached tree.
std::vector<Element> Predefined_Operators(Element type_view) {
  const Element type = Type_Views::First_Subtype(type_view);
  if (type.Is_Nil() || Universal_Types::Is_Universal(type) ||
      Asis::Syntax::Class_Of(type.kind()) != Asis::Syntax::Node_Class::Declaration) {
    return {};
  }
  Store& store = The_Store();
  const std::lock_guard lock(store.mutex);
  // Subscripting creates an empty slot for a new type. The entry itself is held by pointer, so its
  // address, which by_tree records, does not move.
  auto& slot = store.by_type[{type.unit, type.node}];
  if (slot && (slot->file_name != type.unit->file_name || slot->node_count != type.unit->nodes.size())) {
    // The index must be cleared first: after the reset the old tree is gone, and its key would map
    // to a destroyed entry.
    store.by_tree.erase(slot->tree.get());
    slot.reset();
  }
  if (!slot) {
    slot.reset(Make(type));
    store.by_tree[slot->tree.get()] = slot.get();
  }
  return slot->declarations;
}

// Finds the generated declaration behind a predefined operator call in three steps: settle the
// type that owns the operator, fetch that type's operators, then select by symbol, number of
// operands and, for "&", the form. Nil when one of the steps finds nothing.
Element Called_Operator(Element call) {
  if (call.kind() != Node_Kind::A_FUNCTION_CALL || !Expression_Types::Calls_Predefined_Operator(call)) {
    return Asis::Nil_Element;
  }
  const Operator op = Operator_Of(call);
  const auto associations = Asis::Children(call, Role::ASSOCIATION);
  std::vector<Element> operand_types;
  for (Element a : associations) operand_types.push_back(Expression_Types::Type_Of(Asis::Child(a, Role::ACTUAL)));
  // The type the operator belongs to: the first operand type that is not
  // universal (the left one for **, the array one for &).
  Element type;
  // In 2 * X the literal is universal and is passed over, so X decides. For "**" only the left
  // operand may decide, because the exponent's type says nothing about the owner.
  for (std::size_t i = 0; i < operand_types.size(); ++i) {
    const Element t = operand_types[i];
    if (t.Is_Nil() || Universal_Types::Is_Universal(t)) continue;
    if (op == Operator::EXPONENTIATE && i != 0) continue;
    if (op == Operator::CONCATENATE) {
      const Category c = Type_Views::Category_Of(t);
      if (c != Category::ARRAY && c != Category::STRING) continue;
    }
    type = t;
    break;
  }
  // When both operands are single components, as in 'a' & 'b', neither one names the array type;
  // only the type of the whole call does.
  if (type.Is_Nil() && op == Operator::CONCATENATE) type = Expression_Types::Type_Of(call);
  if (type.Is_Nil() && Returns_Operand_Type(op)) {
    // Universal operands (Character'Pos (C) mod 32, or two named numbers
    // of a modular type): the operator of the numeric type that the context
    // expects.
    const Element expected = Expression_Types::Expected_Type(call);
    if (!expected.Is_Nil() && !Universal_Types::Is_Universal(expected) &&
        (Type_Views::Is_Integer(Type_Views::Category_Of(expected)) ||
         Type_Views::Is_Real(Type_Views::Category_Of(expected)))) {
      type = expected;
    }
  }
  if (type.Is_Nil()) return Asis::Nil_Element;
  const std::string symbol = Upper(Asis::Name_Image(Operator_Symbol_Of(call)));
  // The declared names are compared with their quotes, so these are added when the symbol's image
  // lacks them. Both sides are in upper case, making the search for "and" one for "AND".
  const std::string wanted = symbol.front() == '"' ? symbol : "\"" + symbol + "\"";
  const std::size_t arity = associations.size();
  const auto declarations = Predefined_Operators(type);
  for (Element d : declarations) {
    if (Upper(Asis::Name_Image(Asis::Child(d, Role::NAME))) != wanted) continue;
    std::size_t parameters = 0;
    std::vector<Element> parameter_types;
    for (Element p : Asis::Children(d, Role::PARAMETER)) {
      // Counts names rather than specifications: (LEFT, RIGHT : T) is one parameter element but
      // two operands.
      for (std::size_t n = Asis::Children(p, Role::NAME).size(); n > 0; --n) {
        ++parameters;
        parameter_types.push_back(Denoted(Asis::Child(p, Role::DEFINITION)));
      }
    }
    // Separates the unary from the binary forms of "+" and "-", which share a symbol.
    if (parameters != arity) continue;
    if (op == Operator::CONCATENATE) {
      // The form whose parameter types match the operands' array-ness.
      bool fits = true;
      for (std::size_t i = 0; i < arity; ++i) {
        const Category operand = Type_Views::Category_Of(operand_types[i]);
        const bool operand_is_array = operand == Category::ARRAY || operand == Category::STRING;
        // A parameter of the owning type must meet an array operand, and a component parameter a
        // non-array one. For S & 'x' the form (T, T) fails on the second operand, while (T, C)
        // fits both.
        if (operand_is_array != Type_Views::Same_Type(parameter_types[i], type)) fits = false;
      }
      if (!fits) continue;
    }
    return d;
  }
  return Asis::Nil_Element;
}

// Lists the subprograms that a derived type inherits, building them on first request. Types that
// are not derived, or whose parent cannot be resolved, get an empty list without an entry being
// made.
std::vector<Element> Inherited_Subprograms(Element derived_type_view) {
  const Element derived = Type_Views::Full_View(Type_Views::First_Subtype(derived_type_view));
  const Element definition = Type_Views::Definition_Of_View(derived);
  // A formal derived type inherits its ancestor's primitives in the
  // generic formal part.
  if (definition.kind() != Node_Kind::A_DERIVED_TYPE_DEFINITION &&
      definition.kind() != Node_Kind::A_DERIVED_RECORD_EXTENSION_DEFINITION &&
      definition.kind() != Node_Kind::A_FORMAL_DERIVED_TYPE_DEFINITION) {
    return {};
  }
  const Element parent =
      Type_Views::First_Subtype(Type_Views::View_Of_Definition(Asis::Child(definition, Role::PARENT_SUBTYPE)));
  if (parent.Is_Nil()) return {};
  Store& store = The_Store();
  const std::lock_guard lock(store.mutex);
  auto& slot = store.inherited_by_type[{derived.unit, derived.node}];
  if (slot && (slot->file_name != derived.unit->file_name || slot->node_count != derived.unit->nodes.size())) {
    store.by_tree.erase(slot->tree.get());
    slot.reset();
  }
  if (!slot) {
    // Mark the slot as being made, so that a cycle of derivations (which
    // legal sources do not have) ends.
    static thread_local int depth = 0;
    // What ends the recursion is this count, kept per thread: the slot stays empty while its entry
    // is being built, so a cycle would come back here. A call that finds 17 builds already under
    // way answers an empty list.
    if (depth > 16) return {};
    ++depth;
    Entry* made = Make_Inherited(derived, parent);
    --depth;
    auto& again = store.inherited_by_type[{derived.unit, derived.node}];
    again.reset(made);
    store.by_tree[made->tree.get()] = made;
    return made->declarations;
  }
  return slot->declarations;
}

// Maps a generated declaration to the explicit subprogram it stands for, by its position in the
// entry. Nil for source elements, for predefined operators, and for elements inside a declaration
// such as its parameters.
Element Inherited_From(Element inherited_declaration) {
  if (inherited_declaration.Is_Nil()) return Asis::Nil_Element;
  const Entry* entry = Entry_Of_Tree(inherited_declaration.unit);
  if (entry == nullptr || !entry->inherited) return Asis::Nil_Element;
  for (std::size_t i = 0; i < entry->declarations.size(); ++i) {
    if (entry->declarations[i] == inherited_declaration) return entry->parents[i];
  }
  return Asis::Nil_Element;
}

// Called_Declaration gives the parent type's subprogram for such a call. Comparing it with
// Inherited_From of each candidate works because entries record the explicit subprogram, not an
// intermediate inherited one.
Element Called_Inherited(Element call) {
  const Element derived = Expression_Types::Inherited_Through(call);
  if (derived.Is_Nil()) return Asis::Nil_Element;
  const Element called = Expression_Types::Called_Declaration(call);
  for (Element d : Inherited_Subprograms(derived)) {
    if (Inherited_From(d) == called) return d;
  }
  return Asis::Nil_Element;
}

bool Is_Part_Of_Implicit(Element element) { return !element.Is_Nil() && Entry_Of_Tree(element.unit) != nullptr; }

// An element is implicit exactly when its tree is in the store, and the entry's flag then decides
// between inherited and predefined. Nil counts as explicit.
Asis::Declaration_Origins Origin(Element declaration) {
  if (declaration.Is_Nil()) return Asis::Declaration_Origins::AN_EXPLICIT_DECLARATION;
  const Entry* entry = Entry_Of_Tree(declaration.unit);
  if (entry == nullptr) return Asis::Declaration_Origins::AN_EXPLICIT_DECLARATION;
  return entry->inherited ? Asis::Declaration_Origins::AN_IMPLICIT_INHERITED_DECLARATION
                          : Asis::Declaration_Origins::AN_IMPLICIT_PREDEFINED_DECLARATION;
}

// The type for which the element's tree was generated; nil for elements of source files.
Element Owning_Type(Element element) {
  if (element.Is_Nil()) return Asis::Nil_Element;
  const Entry* entry = Entry_Of_Tree(element.unit);
  return entry == nullptr ? Asis::Nil_Element : entry->type;
}

// Resolves a type mark in a generated tree through the entry's table. Names from other trees, and
// names that are not among the keys, give nil.
Element Denoted(Element name) {
  if (name.Is_Nil()) return Asis::Nil_Element;
  const Entry* entry = Entry_Of_Tree(name.unit);
  if (entry == nullptr) return Asis::Nil_Element;
  std::string key;
  if (name.kind() == Node_Kind::A_SELECTED_COMPONENT) {
    key = Upper(Asis::Element_Image(name));
  } else {
    const Element parent = Asis::Enclosing_Element(name);
    // A name inside a selected component is looked up by the whole of it: for BOOLEAN in
    // STANDARD.BOOLEAN the key is "STANDARD.BOOLEAN", as BOOLEAN alone is not the key entered for
    // it.
    key = parent.kind() == Node_Kind::A_SELECTED_COMPONENT ? Upper(Asis::Element_Image(parent))
                                                           : Upper(Asis::Name_Image(name));
  }
  const auto it = entry->marks.find(key);
  return it == entry->marks.end() ? Asis::Nil_Element : it->second;
}

}  // namespace Implicit_Declarations

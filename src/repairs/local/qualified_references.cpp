#include "repairs/local/qualified_references.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analyses/id_referencers.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "asis/asis_exceptions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/expression_types.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/normalized_associations.h"
#include "asis/types/type_views.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/unit_kinds.h"
#include "repairs/local/operator_renames.h"
#include "repairs/local/repair_contract.h"
#include "repairs/local/use_visibility.h"
#include "semantics/decls.h"
#include "semantics/visibility.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/string_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element;
using Asis::Element_Kinds;
using Asis::Traverse_Control;

bool Is_Selected_Component(Element E) {
  return Asis_Expressions::Kind(E) == Asis::Expression_Kinds::A_SELECTED_COMPONENT;
}

// The run keeps the use package clause (its names are then qualified
// like any other, as they may need a clause that goes).
void Keep_Clause(Element Clause) { Run_Records::Keep_Use_Clause(Clause); }

// The name is part of the name of a with or use clause that the run
// removes. The names of use type clauses are qualified like any other: such
// a clause stays when the use clauses go.
bool In_Context_Clause_Name(Element E) {
  Element outer = Asis_Elements::Enclosing_Element(E);
  while (Is_Selected_Component(outer)) outer = Asis_Elements::Enclosing_Element(outer);
  switch (Asis_Elements::Element_Kind(outer)) {
    case Element_Kinds::A_WITH_CLAUSE:
    case Element_Kinds::A_PRIVATE_WITH_CLAUSE:
    case Element_Kinds::A_LIMITED_WITH_CLAUSE:
    case Element_Kinds::A_LIMITED_PRIVATE_WITH_CLAUSE:
      return true;
    case Element_Kinds::A_USE_PACKAGE_CLAUSE:
      return !Run_Records::Is_Kept_Use_Clause(outer);
    default:
      return false;
  }
}

// ---- Names of what a derived type inherits ---------------------------------

// A view of a type derived (directly or not) from Ancestor's type, not of
// that type itself.
bool Strictly_Derived(Element View, Element Ancestor) {
  return !View.Is_Nil() && !Ancestor.Is_Nil() && !Type_Views::Same_Type(View, Ancestor) &&
         Type_Views::Is_Derived_From(View, Ancestor);
}

// The types of a subprogram's profile: one per formal name, then the
// result type of a function.
std::vector<Element> Profile_Types(Element Subprogram) {
  std::vector<Element> types;
  for (const Element& parameter : Asis_Declarations::Parameters(Subprogram)) {
    const Element type = Type_Views::Type_Of_Declaration(parameter);
    for (std::size_t n = Asis_Declarations::Names(parameter).size(); n > 0; --n) types.push_back(type);
  }
  switch (Asis_Declarations::Kind(Subprogram)) {
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
      types.push_back(Type_Views::Type_Of_Declaration(Subprogram));
      break;
    default:
      break;
  }
  return types;
}

// The profile that the context of a subprogram name E expects, when E is
// the actual of a formal subprogram (its profile, the formal types of the
// generic replaced by the instance's actuals) or the name a subprogram
// renaming renames (the renaming's profile); empty otherwise.
std::vector<Element> Expected_Profile(Element E) {
  Element name = E;
  Element parent = Asis_Elements::Enclosing_Element(name);
  while (Is_Selected_Component(parent)) {
    name = parent;
    parent = Asis_Elements::Enclosing_Element(parent);
  }
  switch (Asis_Declarations::Kind(parent)) {
    case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
      return name.role() == Asis::Syntax::Role::RENAMED_ENTITY ? Profile_Types(parent) : std::vector<Element>{};
    default:
      break;
  }
  if (name.role() != Asis::Syntax::Role::ACTUAL || name != E) return {};
  const Element formal = Decls::Enclosing_Declaration(Normalized_Associations::Formal_Of_Actual(E));
  switch (Asis_Declarations::Kind(formal)) {
    case Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      break;
    default:
      return {};
  }
  const Element instantiation = Asis_Elements::Enclosing_Element(Asis_Elements::Enclosing_Element(E));
  const std::vector<Normalized_Associations::Association> actuals =
      Normalized_Associations::Generic_Actuals(instantiation);
  std::vector<Element> types = Profile_Types(formal);
  for (Element& type : types) {
    for (const Normalized_Associations::Association& a : actuals) {
      if (!a.actual.Is_Nil() && !a.defaulted && Decls::Enclosing_Declaration(a.formal) == type) {
        type = Type_Views::Subtype_Mark_View(a.actual);
      }
    }
  }
  return types;
}

bool Is_Range(Element E) {
  switch (E.kind()) {
    case Asis::Syntax::Node_Kind::A_SIMPLE_EXPRESSION_RANGE:
    case Asis::Syntax::Node_Kind::A_DISCRETE_SIMPLE_EXPRESSION_RANGE:
      return true;
    default:
      return false;
  }
}

// The index type at position Position (0-based) of the array type that
// the prefix of an indexed component or slice has.
Element Index_Of_Prefix(Element Prefix, std::size_t Position) {
  Element view = Expression_Types::Type_Of(Prefix);
  if (Type_Views::Category_Of(view) == Type_Views::Category::ACCESS) view = Type_Views::Designated_View(view);
  const std::vector<Element> indexes = Type_Views::Index_Views(view);
  return Position < indexes.size() ? indexes[Position] : Asis::Nil_Element;
}

// The type that the context of an enumeration or character literal E
// gives it where no formal, target or operand does: the other bound of a
// range or the type mark that constrains it, the selector of a case, the
// tested expression of a membership test, the index type of an array
// aggregate's choice, of an index or of a slice, the type an attribute
// function's prefix names. Nil_Element when none of these applies.
Element Literal_Context_Type(Element E) {
  using Asis::Syntax::Node_Kind;
  using Asis::Syntax::Role;
  Element x = E;
  Element up = Asis_Elements::Enclosing_Element(x);
  while (up.kind() == Node_Kind::A_PARENTHESIZED_EXPRESSION) {
    x = up;
    up = Asis_Elements::Enclosing_Element(up);
  }
  if (Is_Range(up) && (x.role() == Role::LOWER_BOUND || x.role() == Role::UPPER_BOUND)) {
    const Element other = Asis::Child(up, x.role() == Role::LOWER_BOUND ? Role::UPPER_BOUND : Role::LOWER_BOUND);
    switch (other.kind()) {
      case Node_Kind::AN_ENUMERATION_LITERAL:
      case Node_Kind::A_CHARACTER_LITERAL:
      case Node_Kind::AN_IDENTIFIER:
        break;
      default: {
        const Element type = Expression_Types::Type_Of(other);
        if (!type.Is_Nil()) return type;
      }
    }
    // Hue range Red .. Blue: the type mark of the subtype indication.
    x = up;
    up = Asis_Elements::Enclosing_Element(up);
    const auto constrains = [](Element C) {
      return C.role() == Role::RANGE_CONSTRAINT || C.role() == Role::CONSTRAINT;
    };
    for (Element owner = up; !owner.Is_Nil() && constrains(x); owner = Asis_Elements::Enclosing_Element(owner)) {
      const Element mark = Asis::Child(owner, Role::TYPE_MARK);
      if (!mark.Is_Nil()) return Type_Views::Subtype_Mark_View(mark);
      x = owner;
    }
    if (constrains(x)) return Asis::Nil_Element;
  }
  if (up.kind() == Node_Kind::A_SIMPLE_EXPRESSION_CHOICE || up.kind() == Node_Kind::A_SIMPLE_NAME_CHOICE ||
      up.kind() == Node_Kind::A_DISCRETE_RANGE_CHOICE) {
    x = up;
    up = Asis_Elements::Enclosing_Element(up);
  }
  switch (up.kind()) {
    case Node_Kind::A_CASE_ALTERNATIVE:
    case Node_Kind::A_CASE_EXPRESSION_PATH:
      if (x.role() != Role::CHOICE) return Asis::Nil_Element;
      return Expression_Types::Type_Of(Asis::Child(Asis_Elements::Enclosing_Element(up), Role::CASE_SELECTOR));
    case Node_Kind::AN_IN_MEMBERSHIP_TEST:
    case Node_Kind::A_NOT_IN_MEMBERSHIP_TEST:
      if (x.role() != Role::MEMBERSHIP_CHOICE) return Asis::Nil_Element;
      return Expression_Types::Type_Of(Asis::Child(up, Role::LEFT_OPERAND));
    case Node_Kind::AN_ARRAY_COMPONENT_ASSOCIATION:
    case Node_Kind::A_RECORD_COMPONENT_ASSOCIATION: {
      if (x.role() != Role::CHOICE) return Asis::Nil_Element;
      const Element aggregate = Asis_Elements::Enclosing_Element(up);
      Element type = Expression_Types::Type_Of(aggregate);
      if (type.Is_Nil()) type = Expression_Types::Expected_Type(aggregate);
      const std::vector<Element> indexes = Type_Views::Index_Views(type);
      return indexes.size() == 1 ? indexes.front() : Asis::Nil_Element;
    }
    case Node_Kind::AN_INDEXED_COMPONENT: {
      if (x.role() != Role::INDEX) return Asis::Nil_Element;
      const std::vector<Element> indexes = Asis::Children(up, Role::INDEX);
      const auto at = std::find(indexes.begin(), indexes.end(), x);
      return Index_Of_Prefix(Asis::Child(up, Role::PREFIX), static_cast<std::size_t>(at - indexes.begin()));
    }
    case Node_Kind::A_SLICE:
      return x.role() == Role::SLICE_RANGE ? Index_Of_Prefix(Asis::Child(up, Role::PREFIX), 0) : Asis::Nil_Element;
    case Node_Kind::A_PARAMETER_ASSOCIATION: {
      const Element call = Asis_Elements::Enclosing_Element(up);
      const Element prefix = Asis::Child(call, Role::PREFIX);
      if (call.kind() != Node_Kind::A_FUNCTION_CALL || prefix.kind() != Node_Kind::AN_ATTRIBUTE_REFERENCE) {
        return Asis::Nil_Element;
      }
      return Type_Views::Subtype_Mark_View(Asis::Child(prefix, Role::PREFIX));
    }
    default:
      return Asis::Nil_Element;
  }
}

// The derived type whose implicit declaration the reference E denotes
// where the links give the declaration D that it is inherited from
// (3.4(17-19)): the type that the context expects of an enumeration
// literal given as the actual of a call of an inherited subprogram, or the
// type that the expected profile of a subprogram name puts in place of one
// of D's. Nil_Element when E denotes D itself.
Element Inheriting_Type(Element E, Element D) {
  try {
    if (Asis_Declarations::Kind(D) == Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION) {
      const Element literal_type = Decls::Enclosing_Declaration(Asis_Elements::Enclosing_Element(D));
      Element context;
      const Element association = Asis_Elements::Enclosing_Element(E);
      if (Asis_Elements::Element_Kind(association) == Element_Kinds::A_PARAMETER_ASSOCIATION) {
        // An actual of a call of an inherited subprogram, for a formal of
        // the parent type.
        const Element formal_type = Type_Views::Type_Of_Declaration(
            Decls::Enclosing_Declaration(Normalized_Associations::Formal_Of_Actual(E)));
        if (Type_Views::Same_Type(formal_type, literal_type)) {
          context = Expression_Types::Inherited_Through(Asis_Elements::Enclosing_Element(association));
        }
      }
      if (context.Is_Nil()) context = Literal_Context_Type(E);
      return Strictly_Derived(context, literal_type) ? Type_Views::First_Subtype(context) : Asis::Nil_Element;
    }
    switch (Asis_Declarations::Kind(D)) {
      case Declaration_Kinds::A_PROCEDURE_DECLARATION:
      case Declaration_Kinds::A_FUNCTION_DECLARATION:
      case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
      case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
      case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
      case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
      case Declaration_Kinds::AN_ABSTRACT_PROCEDURE_DECLARATION:
      case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
        break;
      default:
        return {};
    }
    const std::vector<Element> expected = Expected_Profile(E);
    if (expected.empty()) return {};
    const std::vector<Element> own = Profile_Types(D);
    if (own.size() != expected.size()) return {};
    for (std::size_t i = 0; i < own.size(); ++i) {
      if (Strictly_Derived(expected[i], own[i])) return Type_Views::First_Subtype(expected[i]);
    }
  } catch (const Asis::Asis_Error&) {
  }
  return {};
}

// What the reference denotes: its declaration, or the implicit declaration
// that a derived type inherits from it (a literal of a derived enumeration
// type stands for by the derived type's declaration).
Element Denoted_Entity(Element E) {
  const Element d = Use_Visibility::Denoted_Declaration(E);
  if (d.Is_Nil() || Implicit_Declarations::Is_Part_Of_Implicit(d)) return d;
  const Element derived = Inheriting_Type(E, d);
  if (derived.Is_Nil()) return d;
  if (Asis_Declarations::Kind(d) == Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION) return derived;
  for (const Element& inherited : Implicit_Declarations::Inherited_Subprograms(derived)) {
    if (Implicit_Declarations::Inherited_From(inherited) == d) return inherited;
  }
  return d;
}

// The declaration of what the reference denotes, implicit ones included;
// Nil when it is none that a prefix may be written for (a discriminant,
// component, parameter, generic formal or operator).
Element Qualifiable_Declaration(Element E) {
  const Element d = Denoted_Entity(E);
  if (Asis_Elements::Is_Nil(d)) return d;
  // What a formal derived type inherits is declared in the generic formal
  // part, like the formal itself.
  const Element owner = Implicit_Declarations::Owning_Type(d);
  if (!Asis_Elements::Is_Nil(owner) && owner.role() == Asis::Syntax::Role::GENERIC_FORMAL) {
    return Use_Visibility::Is_Directly_Visible(d, E) ? Asis::Nil_Element : d;
  }
  switch (Asis_Declarations::Kind(d)) {
    case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION:
    case Declaration_Kinds::A_COMPONENT_DECLARATION:
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
      return Asis::Nil_Element;
    case Declaration_Kinds::A_GENERIC_FORMAL_OBJECT_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_TYPE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      // The formals of another generic are reached through a formal
      // package of it (with package F is new G (<>); use F;).
      return Use_Visibility::Is_Directly_Visible(d, E) ? Asis::Nil_Element : d;
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
      return Asis_Declarations::Is_Operator_Definition(d) ? Asis::Nil_Element : d;
    default:
      return d;
  }
}

bool Is_Standard(Element Major) {
  return Asis_Declarations::Kind(Major) == Declaration_Kinds::A_PACKAGE_DECLARATION &&
         String_Utilities::Equal(Decls::Names_Image(Major), "Standard", true);
}

// The reference is a simple name that no selected component qualifies:
// it is no selector, nor does it lie in one.
bool Is_Unqualified(Element E) {
  for (Element c = E;;) {
    const Element x = Asis_Elements::Enclosing_Element(c);
    if (!Is_Selected_Component(x)) return true;
    if (!Asis_Elements::Is_Identical(Asis_Expressions::Prefix(x), c)) return false;
    c = x;
  }
}

// A reference that no prefix can make legal stays as it is, with a
// warning that names it, its line and why.
void Report_Qualification_Failure(Element E, const std::string& Text, const std::string& Problem) {
  Report_Conflict("Could not qualify reference \"" + Text + "\", line" + Line_Image(E) + ": " + Problem);
}

// The declaration that the reference E denotes and that Qualify_References
// writes a prefix for; Nil when E needs none.
Element Reference_To_Qualify(Element E) {
  const Asis::Expression_Kinds kind = Asis_Expressions::Kind(E);
  if (Ada_Program::Identifier_Kind(E) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE &&
      kind != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL && kind != Asis::Expression_Kinds::A_CHARACTER_LITERAL) {
    return Asis::Nil_Element;
  }
  // The formal named in an association (Max => 10) is no name to qualify.
  if (In_Context_Clause_Name(E) || E.role() == Asis::Syntax::Role::FORMAL_NAME) return Asis::Nil_Element;
  const Element d = Qualifiable_Declaration(E);
  // What the unit sees without a with clause needs no prefix, unless only
  // a use clause of the unit itself makes it directly visible (a package
  // declared in the unit).
  if (Asis_Elements::Is_Nil(d) ||
      (Visibility::Is_In_Units_Seen_Whole(E, d) && Use_Visibility::Is_Directly_Visible(d, E))) {
    return Asis::Nil_Element;
  }
  const Element around = Use_Visibility::Holding_Package(d);
  if (Asis_Elements::Is_Nil(around) || Is_Standard(around) || Is_In_Standard(around)) return Asis::Nil_Element;
  if (!Is_Unqualified(E)) return Asis::Nil_Element;
  return d;
}

// A name of a clause's scope, which may lie in the body or a subunit of the
// clause's unit.
struct Name_Key {
  const Asis::Syntax::Tree* Tree;
  std::uint32_t Node;
  bool operator==(const Name_Key&) const = default;
};

struct Name_Key_Hash {
  std::size_t operator()(const Name_Key& K) const noexcept {
    return std::hash<const void*>()(K.Tree) ^ (static_cast<std::size_t>(K.Node) * 0x9E3779B97F4A7C15ULL);
  }
};

// The type that holds the implicit declaration D (an inherited
// subprogram), or D itself for a type declaration (the derived type that a
// literal of a derived enumeration type stands for).
Element Holding_Type(Element D) {
  const Element owner = Implicit_Declarations::Owning_Type(D);
  if (!owner.Is_Nil()) return owner;
  return Asis_Elements::Element_Kind(D) == Element_Kinds::A_DECLARATION &&
                 Asis_Declarations::Kind(D) != Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION
             ? D
             : Asis::Nil_Element;
}

// For a reference E to what a type declared in a generic unit inherits,
// whose links lead to the parent type's declaration outside the generic:
// a name of that type in E's unit that the links give through an instance,
// all such names going through the same one. Nil_Element when there is
// none.
Element Instance_Reference(Element E, Element D) {
  if (!Asis_Expressions::Corresponding_Instances(E).empty()) return Asis::Nil_Element;
  const Element type = Holding_Type(D);
  if (type.Is_Nil() || !Misc_Utilities::Is_In_Generic(type)) return Asis::Nil_Element;
  static std::unordered_map<Name_Key, Element, Name_Key_Hash> found;
  static const Asis::Syntax::Tree* unit = nullptr;
  if (unit != E.unit) {
    found.clear();
    unit = E.unit;
  }
  const Name_Key key{type.unit, type.node};
  if (const auto at = found.find(key); at != found.end()) return at->second;
  Element result;
  try {
    const Element within =
        Asis_Compilation_Units::Unit_Declaration(Asis_Compilation_Units::Enclosing_Compilation_Unit(E));
    Element first;
    for (const Element& name : Asis_Declarations::Names(Decls::Enclosing_Declaration(type))) {
      for (const Element& reference : Asis_Expressions::References(name, within)) {
        const std::vector<Element> chain = Asis_Expressions::Corresponding_Instances(reference);
        if (chain.empty()) continue;
        if (first.Is_Nil()) {
          first = chain.front();
          result = reference;
        } else if (chain.front() != first) {
          result = Asis::Nil_Element;
          break;
        }
      }
    }
  } catch (const Asis::Asis_Error&) {
    result = Asis::Nil_Element;
  }
  found.emplace(key, result);
  return result;
}

// The prefix that qualifies E, which denotes D, with the with clause it
// needs; its Problem says why there is none.
Use_Visibility::Naming Qualifying_Prefix(Element E, Element D) {
  Use_Visibility::Naming prefix = Use_Visibility::Prefix_For(E, D);
  if (!prefix.Found()) {
    const Element reference = Instance_Reference(E, D);
    if (!reference.Is_Nil()) prefix = Use_Visibility::Prefix_For(reference, D, E);
  }
  if (prefix.Found() && !prefix.Needed_With.empty() &&
      !Use_Visibility::Can_Add_With(Asis_Compilation_Units::Enclosing_Compilation_Unit(E), prefix.Needed_Unit)) {
    prefix.Problem = "the unit cannot with " + prefix.Needed_With;
  }
  return prefix;
}

std::string Operator_Text(const Operator_Call& Call) {
  std::string text = Repair_Contract::Text_Of(Call.Op);
  std::erase(text, '"');
  return text;
}

bool Is_Named(const std::vector<Element>& Packages, Element P) {
  return std::find(Packages.begin(), Packages.end(), P) != Packages.end();
}

// What a name that a use clause may make visible denotes: the declaration
// that a prefix is written for with the package and the instances that hold
// it, or the operator it calls. Every use clause of a unit looks over the
// same names: each is worked out once per unit.
struct Scope_Name {
  Element Declaration;
  std::vector<Element> Holders;
  Operator_Call Call;
};

struct Scope_Names {
  const Asis::Syntax::Tree* Unit = nullptr;
  std::string Unit_Name;
  std::unordered_map<Name_Key, Scope_Name, Name_Key_Hash> Names;
};

Scope_Names& Unit_Scope_Names() {
  static Scope_Names names;
  return names;
}

// Starts the names over when Clause lies in another unit than the last one.
void Prepare_Scope_Names(Element Clause) {
  Scope_Names& names = Unit_Scope_Names();
  const std::string name =
      Asis_Compilation_Units::Unique_Name(Asis_Compilation_Units::Enclosing_Compilation_Unit(Clause));
  if (Clause.unit != names.Unit || name != names.Unit_Name) {
    names.Unit = Clause.unit;
    names.Unit_Name = name;
    names.Names.clear();
  }
}

// The name E of the unit of the clause last prepared for.
const Scope_Name& Scope_Name_Of(Element E) {
  auto& names = Unit_Scope_Names().Names;
  const Name_Key key{E.unit, E.node};
  const auto found = names.find(key);
  if (found != names.end()) return found->second;
  Scope_Name result;
  // Only names and calls are looked at (the repairs look at no others).
  switch (E.kind()) {
    case Asis::Syntax::Node_Kind::AN_IDENTIFIER:
    case Asis::Syntax::Node_Kind::A_CHARACTER_LITERAL:
    case Asis::Syntax::Node_Kind::AN_ENUMERATION_LITERAL:
    case Asis::Syntax::Node_Kind::AN_OPERATOR_SYMBOL:
    case Asis::Syntax::Node_Kind::A_STRING_LITERAL:
    case Asis::Syntax::Node_Kind::A_FUNCTION_CALL:
      break;
    default:
      return names.emplace(key, std::move(result)).first->second;
  }
  result.Declaration = Reference_To_Qualify(E);
  if (!Asis_Elements::Is_Nil(result.Declaration)) {
    result.Holders = Asis_Expressions::Corresponding_Instances(E);
    if (result.Holders.empty()) {
      const Element reference = Instance_Reference(E, result.Declaration);
      if (!reference.Is_Nil()) result.Holders = Asis_Expressions::Corresponding_Instances(reference);
    }
    result.Holders.push_back(Use_Visibility::Holding_Package(result.Declaration));
  } else {
    result.Call = Operator_Named(E);
  }
  return names.emplace(key, std::move(result)).first->second;
}

// The simple file name of E's unit.
std::string Unit_File_Image(Element E) {
  const std::string file = Asis_Compilation_Units::Text_Name(Asis_Compilation_Units::Enclosing_Compilation_Unit(E));
  return file.substr(file.rfind('/') + 1);
}

// Where E stands, for a message about Clause: its line, and its file when
// it lies in another unit of the clause's scope (a body or subunit).
std::string Place_Image(Element E, Element Clause) {
  std::string image = Line_Image(E);
  if (E.unit != Clause.unit) image += " of " + Unit_File_Image(E);
  return image;
}

// A reference or operator in the scope of the use package clause Clause
// that only the clause makes visible and that neither a prefix nor a
// renaming keeps legal once the clause goes: why the clause stays; "" when
// there is none.
std::string Needed_Use_Clause(Element Clause) {
  const std::vector<Element> packages = Use_Visibility::Clause_Packages(Clause);
  if (packages.empty()) return "";
  Prepare_Scope_Names(Clause);
  std::string reason;
  Use_Visibility::Find_In_Scope(Clause, [&](Element E) {
    const Scope_Name& name = Scope_Name_Of(E);
    if (!Asis_Elements::Is_Nil(name.Declaration)) {
      // A name held by a generic that the links reach through no instance
      // (an operation inherited by a type derived in the generic) may come
      // through any named instance of it.
      const auto held = [&](Element h) {
        return Is_Named(packages, h) ||
               (Asis_Declarations::Kind(h) == Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION &&
                std::any_of(packages.begin(), packages.end(),
                            [&](Element p) { return Use_Visibility::Is_Instance_Of(p, h); }));
      };
      if (std::none_of(name.Holders.begin(), name.Holders.end(), held)) return false;
      const Use_Visibility::Naming prefix = Qualifying_Prefix(E, name.Declaration);
      if (prefix.Found()) return false;
      reason = "the reference " + Repair_Contract::Text_Of(E) + ", line" + Place_Image(E, Clause) +
               ", cannot be qualified: " +
               prefix.Problem;
      return true;
    }
    const Operator_Call& call = name.Call;
    if (call.Op.Is_Nil() || call.Of_Formal_Type || !Is_Held_By(E, call, packages)) return false;
    const std::string problem = Renaming_Problem(E, call);
    if (problem.empty()) return false;
    reason = "the operator " + Operator_Text(call) + ", line" + Place_Image(E, Clause) + ", cannot be renamed: " +
             problem;
    return true;
  });
  return reason;
}

// An operator in the scope of the use type clause Clause that only the
// clause makes visible and that no renaming keeps visible once the clause
// goes: why the clause stays; "" when there is none.
std::string Needed_Use_Type_Clause(Element Clause) {
  std::vector<Element> types;
  for (Element name : Unit_Kinds::Clause_Names(Clause)) {
    const Element n = Asis_Expressions::Kind(name) == Asis::Expression_Kinds::A_SELECTED_COMPONENT
                          ? Asis_Expressions::Selector(name)
                          : name;
    const Element type = Decls::Enclosing_Declaration(Asis_Expressions::Corresponding_Name_Definition(n));
    if (!Asis_Elements::Is_Nil(type)) types.push_back(type);
  }
  if (types.empty()) return "";
  Prepare_Scope_Names(Clause);
  std::string reason;
  Use_Visibility::Find_In_Scope(Clause, [&](Element E) {
    const Operator_Call& call = Scope_Name_Of(E).Call;
    if (call.Op.Is_Nil() || call.Of_Formal_Type) return false;
    if (std::none_of(types.begin(), types.end(), [&](Element T) { return Is_Operator_Of(call, T); })) return false;
    const std::string problem = Renaming_Problem(E, call);
    if (problem.empty()) return false;
    reason = "the operator " + Operator_Text(call) + ", line" + Place_Image(E, Clause) + ", cannot be renamed: " +
             problem;
    return true;
  });
  return reason;
}

void Remove_Clause(Element E, Traverse_Control& Control, Unit_Kinds::Context_Clause_Kinds Kind, const char* What) {
  if (Unit_Kinds::Context_Clause_Kind(E) != Kind) return;
  const std::string message = std::string(What) + ", line" + Line_Image(E) + " will be removed";
  // A clause that some later name needs stays, with a warning; the repairs
  // that keep the names legal instead run with these ones.
  if (!Effort_Only()) {
    // A unit of the clause's scope whose compile is not current cannot be
    // looked at: the clause that it may need stays.
    const Element unjudged = Use_Visibility::Unjudged_Scope_Unit(E);
    const std::string reason =
        !Asis_Elements::Is_Nil(unjudged) ? Unit_File_Image(unjudged) + " is not compiled and current"
        : Kind == Unit_Kinds::Context_Clause_Kinds::A_USE_TYPE_CLAUSE ? Needed_Use_Type_Clause(E)
                                                                      : Needed_Use_Clause(E);
    if (!reason.empty()) {
      if (Kind == Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE) Keep_Clause(E);
      Repair_Contract::Leave_Unchanged(message, reason);
      return;
    }
  }
  Repair_Contract::Repair(message, Control, [&] { Repair_Contract::Replace(E, ""); });
}

}  // namespace

void Qualify_References(Element E, Traverse_Control& Control) {
  const Element d = Reference_To_Qualify(E);
  if (Asis_Elements::Is_Nil(d)) return;
  const std::string text = Repair_Contract::Text_Of(E);
  const std::string message = "Qualifying reference " + text + ", line" + Line_Image(E);
  if (Effort_Only()) {
    Repair_Contract::Repair(message, Control, [] {});
    return;
  }
  const Use_Visibility::Naming prefix = Qualifying_Prefix(E, d);
  if (!prefix.Found()) {
    Report_Qualification_Failure(E, text, prefix.Problem);
    return;
  }
  Repair_Contract::Repair(message, Control, [&] {
    if (!prefix.Needed_With.empty()) Use_Visibility::Add_With_Clause(E, prefix.Needed_With);
    const Asis::Span span = Asis_Text::Element_Span(E);
    Object_Updates::Add_Text_After(prefix.Text + ".", span.First_Line, span.First_Column, Current_Object(),
                                   Update_Settings());
  });
}

void Remove_Use_Clauses(Element E, Traverse_Control& Control) {
  // A box default of a generic formal subprogram is looked up among the
  // subprograms directly visible at the instantiation: a use clause that
  // may provide it stays.
  if (Unit_Kinds::Context_Clause_Kind(E) == Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE) {
    const Element instantiation = Use_Visibility::Box_Default_Instantiation(E);
    if (!Asis_Elements::Is_Nil(instantiation)) {
      Keep_Clause(E);
      if (!Effort_Only()) {
        Repair_Contract::Leave_Unchanged(
            "Use clause, line" + Line_Image(E) + " will be removed",
            "the instantiation, line" + Line_Image(instantiation) + ", may take a default subprogram from it");
      }
      return;
    }
  }
  Remove_Clause(E, Control, Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE, "Use clause");
}

void Remove_Use_Type_Clauses(Element E, Traverse_Control& Control) {
  Remove_Clause(E, Control, Unit_Kinds::Context_Clause_Kinds::A_USE_TYPE_CLAUSE, "Use type clause");
}

}  // namespace Check_And_Update

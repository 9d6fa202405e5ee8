#include "asis/types/normalized_associations.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "asis/asis_environment.h"
#include "asis/element_memo.h"
#include "asis/static/static_evaluation.h"
#include "asis/types/expression_types.h"
#include "asis/types/type_views.h"

namespace Normalized_Associations {

namespace {

using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;
using K = Node_Kind;

K Kind(Element e) { return e.kind(); }

std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The simple name that a formal name or choice writes (a selected
// component's selector).
std::string Written_Name(Element name) {
  while (Kind(name) == K::A_SELECTED_COMPONENT) name = Asis::Child(name, Role::SELECTOR);
  if (Kind(name) == K::A_SIMPLE_NAME_CHOICE || Kind(name) == K::A_SIMPLE_EXPRESSION_CHOICE) {
    return Written_Name(Asis::Child(name, Role::OPERAND));
  }
  return Upper(Asis::Name_Image(name));
}

struct Formal {
  Element name;     // defining name
  Element default_value;  // default expression, Nil when none
};

std::vector<Formal> Names_Of(Element declaration) {
  std::vector<Formal> result;
  const Element default_value = Asis::Child(declaration, Role::INITIAL_VALUE);
  for (Element n : Asis::Children(declaration, Role::NAME)) result.push_back({n, default_value});
  return result;
}

std::vector<Formal> Work_Out_Parameter_Profile(Element declaration) {
  std::vector<Formal> result;
  Element owner = declaration;
  // An access-to-subprogram object: the profile of its type's definition.
  const auto category = Type_Views::Category_Of(Type_Views::Type_Of_Declaration(declaration));
  switch (Kind(declaration)) {
    case K::A_PROCEDURE_INSTANTIATION:
    case K::A_FUNCTION_INSTANTIATION:
      owner = Type_Views::Denoted_Declaration(Asis::Child(declaration, Role::GENERIC_UNIT_NAME));
      break;
    case K::A_VARIABLE_DECLARATION:
    case K::A_CONSTANT_DECLARATION:
    case K::A_PARAMETER_SPECIFICATION:
    case K::A_COMPONENT_DECLARATION:
      if (category != Type_Views::Category::ACCESS) return result;
      owner = Type_Views::Ground_Definition(Type_Views::Type_Of_Declaration(declaration));
      break;
    default:
      break;
  }
  for (Element p : Asis::Children(owner, Role::PARAMETER)) {
    for (const Formal& f : Names_Of(p)) result.push_back(f);
  }
  return result;
}

// The formals of a callable declaration. Every call of a run asks for its
// callee's, and the repairs ask for the same calls: each declaration's are
// worked out once (unless working them out set the interface's status on
// its way, which asking again would do again).
std::vector<Formal> Parameter_Profile(Element declaration) {
  static Asis::Element_Memo<std::vector<Formal>> known;
  if (const std::vector<Formal>* formals = known.Find(declaration)) return *formals;
  const std::uint64_t settings = Asis_Environment::Status_Settings();
  std::vector<Formal> formals = Work_Out_Parameter_Profile(declaration);
  if (Asis_Environment::Status_Settings() == settings) known.Keep(declaration, formals);
  return formals;
}

std::vector<Formal> Generic_Profile(Element generic) {
  std::vector<Formal> result;
  for (Element f : Asis::Children(generic, Role::GENERIC_FORMAL)) {
    if (Kind(f) == K::A_PRAGMA || Kind(f) == K::A_USE_PACKAGE_CLAUSE || Kind(f) == K::A_USE_TYPE_CLAUSE) continue;
    for (const Formal& n : Names_Of(f)) result.push_back(n);
  }
  return result;
}

// The type declaration (full view, first subtype) that carries the
// discriminants of a view; a derived type without its own discriminant part
// inherits its parent's.
Element Discriminated_Declaration(Element view) {
  for (int i = 0; i < 32 && !view.Is_Nil(); ++i) {
    view = Type_Views::Full_View(Type_Views::First_Subtype(view));
    if (!Asis::Child(view, Role::DISCRIMINANT_PART).Is_Nil()) return view;
    const Element definition = Type_Views::Definition_Of_View(view);
    if (Kind(definition) != K::A_DERIVED_TYPE_DEFINITION) return view;
    view = Type_Views::View_Of_Definition(Asis::Child(definition, Role::PARENT_SUBTYPE));
  }
  return view;
}

std::vector<Formal> Discriminants_Of(Element view) {
  std::vector<Formal> result;
  const Element part = Asis::Child(Discriminated_Declaration(view), Role::DISCRIMINANT_PART);
  for (Element d : Asis::Children(part, Role::COMPONENT)) {
    for (const Formal& f : Names_Of(d)) result.push_back(f);
  }
  return result;
}

// Maps written associations onto Formals: positional ones in order, named
// ones by their names (Names_Of gives the formal names of an association),
// "others" to every formal left; formals that nothing gives take their
// defaults.
template <typename Names_Of_Association>
std::vector<Association> Map(const std::vector<Formal>& formals, const std::vector<Element>& written,
                             Names_Of_Association names_of) {
  std::vector<Association> result;
  for (const Formal& f : formals) result.push_back({f.name, Asis::Nil_Element, Asis::Nil_Element, false});
  std::size_t position = 0;
  for (Element a : written) {
    const Element actual = Asis::Child(a, Role::ACTUAL);
    const std::vector<Element> names = names_of(a);
    auto give = [&](std::size_t i) {
      result[i].written = a;
      if (Kind(actual) == K::A_BOX_EXPRESSION || actual.Is_Nil()) {
        result[i].actual = formals[i].default_value;
        result[i].defaulted = true;
      } else {
        result[i].actual = actual;
      }
    };
    if (names.empty()) {
      if (position < formals.size()) give(position);
      ++position;
      continue;
    }
    for (Element n : names) {
      if (Kind(n) == K::AN_OTHERS_CHOICE) {
        for (std::size_t i = 0; i < result.size(); ++i) {
          if (result[i].written.Is_Nil()) give(i);
        }
        continue;
      }
      const std::string wanted = Written_Name(n);
      for (std::size_t i = 0; i < formals.size(); ++i) {
        if (Upper(Asis::Name_Image(formals[i].name)) == wanted) give(i);
      }
    }
  }
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (result[i].written.Is_Nil()) {
      result[i].actual = formals[i].default_value;
      result[i].defaulted = true;
    }
  }
  return result;
}

std::vector<Element> Formal_Names_Of(Element association) {
  return Asis::Children(association, Role::FORMAL_NAME);
}

std::vector<Element> Choices_Of(Element association) { return Asis::Children(association, Role::CHOICE); }

// Does a discrete choice of a variant cover Value?
bool Covers(Element choice, const Static_Evaluation::Value& value) {
  switch (Kind(choice)) {
    case K::AN_OTHERS_CHOICE:
      return true;
    case K::A_SIMPLE_EXPRESSION_CHOICE:
    case K::A_SIMPLE_NAME_CHOICE: {
      const Element operand = Asis::Child(choice, Role::OPERAND);
      if (auto v = Static_Evaluation::Evaluate(operand)) return v->discrete == value.discrete;
      // A subtype name as a choice: its range.
      const Element view = Type_Views::Subtype_Mark_View(operand);
      if (auto bounds = Static_Evaluation::Bounds(view)) {
        return bounds->first.discrete <= value.discrete && value.discrete <= bounds->second.discrete;
      }
      return false;
    }
    case K::A_DISCRETE_RANGE_CHOICE: {
      const Element range = Asis::Child(choice, Role::DISCRETE_RANGE);
      const auto low = Static_Evaluation::Evaluate(Asis::Child(range, Role::LOWER_BOUND));
      const auto high = Static_Evaluation::Evaluate(Asis::Child(range, Role::UPPER_BOUND));
      if (low && high) return low->discrete <= value.discrete && value.discrete <= high->discrete;
      const Element view = Type_Views::View_Of_Definition(range);
      if (auto bounds = Static_Evaluation::Bounds(view)) {
        const Element constraint = Asis::Child(range, Role::CONSTRAINT);
        if (constraint.Is_Nil()) {
          return bounds->first.discrete <= value.discrete && value.discrete <= bounds->second.discrete;
        }
      }
      return false;
    }
    default:
      return false;
  }
}

// The components of a record definition's component list, descending into
// the variants that the discriminant values select (all variants when a
// value is unknown, so that every written name still finds its formal).
void Collect_Components(Element list_owner, const std::vector<Association>& discriminants,
                        std::vector<Formal>& out) {
  for (Element item : Asis::Children(list_owner, Role::COMPONENT)) {
    if (Kind(item) == K::A_RECORD_DEFINITION) {
      Collect_Components(item, discriminants, out);
    } else if (Kind(item) == K::A_COMPONENT_DECLARATION) {
      for (const Formal& f : Names_Of(item)) out.push_back(f);
    } else if (Kind(item) == K::A_VARIANT_PART) {
      const std::string discriminant = Written_Name(Asis::Child(item, Role::DISCRIMINANT_NAME));
      std::optional<Static_Evaluation::Value> value;
      for (const Association& d : discriminants) {
        if (Upper(Asis::Name_Image(d.formal)) == discriminant && !d.actual.Is_Nil()) {
          value = Static_Evaluation::Evaluate(d.actual);
        }
      }
      for (Element variant : Asis::Children(item, Role::VARIANT)) {
        bool chosen = !value.has_value();
        if (value) {
          for (Element choice : Asis::Children(variant, Role::CHOICE)) {
            if (Covers(choice, *value)) chosen = true;
          }
        }
        if (chosen) {
          Collect_Components(variant, discriminants, out);
          if (value) break;
        }
      }
    }
  }
}

Element Record_Definition_Of(Element view) {
  const Element ground = Type_Views::Ground_Definition(view);
  if (Kind(ground) == K::A_DERIVED_RECORD_EXTENSION_DEFINITION) return Asis::Child(ground, Role::RECORD_DEFINITION);
  if (Kind(ground) == K::A_RECORD_TYPE_DEFINITION) return Asis::Child(ground, Role::RECORD_DEFINITION);
  return Asis::Nil_Element;
}

// A declaration of a subprogram that a prefixed call may name: not an
// entry, not an object of an access-to-subprogram type.
bool Is_Subprogram(Element declaration) {
  switch (Kind(declaration)) {
    case K::A_PROCEDURE_DECLARATION:
    case K::A_FUNCTION_DECLARATION:
    case K::A_PROCEDURE_BODY_DECLARATION:
    case K::A_FUNCTION_BODY_DECLARATION:
    case K::A_PROCEDURE_RENAMING_DECLARATION:
    case K::A_FUNCTION_RENAMING_DECLARATION:
    case K::A_PROCEDURE_INSTANTIATION:
    case K::A_FUNCTION_INSTANTIATION:
    case K::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case K::AN_ABSTRACT_FUNCTION_DECLARATION:
    case K::A_NULL_PROCEDURE_DECLARATION:
    case K::AN_EXPRESSION_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

// The declaration lies in a task or protected unit: the object before the
// dot of a call of it is the unit's object, not a parameter.
bool In_Task_Or_Protected_Unit(Element declaration) {
  for (Element up = Asis::Enclosing_Element(declaration); !up.Is_Nil(); up = Asis::Enclosing_Element(up)) {
    switch (Kind(up)) {
      case K::A_PROTECTED_DEFINITION:
      case K::A_TASK_DEFINITION:
      case K::A_PROTECTED_BODY_DECLARATION:
      case K::A_TASK_BODY_DECLARATION:
        return true;
      default:
        break;
    }
  }
  return false;
}

// A declaration of an object: what the prefix of a prefixed call denotes
// when it is a name.
bool Is_Object(Element declaration) {
  switch (Kind(declaration)) {
    case K::A_VARIABLE_DECLARATION:
    case K::A_CONSTANT_DECLARATION:
    case K::A_DEFERRED_CONSTANT_DECLARATION:
    case K::A_PARAMETER_SPECIFICATION:
    case K::A_COMPONENT_DECLARATION:
    case K::A_DISCRIMINANT_SPECIFICATION:
    case K::AN_OBJECT_RENAMING_DECLARATION:
    case K::A_GENERIC_FORMAL_OBJECT_DECLARATION:
    case K::A_LOOP_PARAMETER_SPECIFICATION:
    case K::A_RETURN_VARIABLE_SPECIFICATION:
    case K::A_RETURN_CONSTANT_SPECIFICATION:
      return true;
    default:
      return false;
  }
}

bool Is_Function(Element declaration) {
  switch (Kind(declaration)) {
    case K::A_FUNCTION_DECLARATION:
    case K::A_FUNCTION_BODY_DECLARATION:
    case K::A_FUNCTION_RENAMING_DECLARATION:
    case K::A_FUNCTION_INSTANTIATION:
    case K::AN_EXPRESSION_FUNCTION_DECLARATION:
    case K::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

// The declaration lies in the body of a function of the simple name Name
// (upper case): the called name Name.Op is then an expanded name.
bool In_Function_Body_Named(Element declaration, const std::string& name) {
  for (Element up = Asis::Enclosing_Element(declaration); !up.Is_Nil(); up = Asis::Enclosing_Element(up)) {
    if (Kind(up) != K::A_FUNCTION_BODY_DECLARATION) continue;
    std::string written = Upper(Asis::Name_Image(Asis::Child(up, Role::NAME)));
    if (const auto dot = written.rfind('.'); dot != std::string::npos) written.erase(0, dot + 1);
    if (written == name) return true;
  }
  return false;
}

Element Prefixed_Object(Element call, Element declaration) {
  // Prefixed notation came with Ada 2005: before, the prefix of a called
  // name is always the name of an enclosing unit or region.
  if (call.Is_Nil() || call.unit->version < Asis::Syntax::Language_Version::ADA_2005) return Asis::Nil_Element;
  const Element name = Asis::Child(call, Kind(call) == K::A_FUNCTION_CALL ? Role::PREFIX : Role::CALLED_NAME);
  if (Kind(name) != K::A_SELECTED_COMPONENT) return Asis::Nil_Element;
  if (!Is_Subprogram(declaration) || In_Task_Or_Protected_Unit(declaration)) return Asis::Nil_Element;
  if (Asis::Children(declaration, Role::PARAMETER).empty()) return Asis::Nil_Element;
  const Element prefix = Asis::Child(name, Role::PREFIX);
  switch (Kind(prefix)) {
    case K::AN_IDENTIFIER:
    case K::A_SELECTED_COMPONENT: {
      // A name: an object, a function called without actuals, or the unit
      // or region of an expanded name (a function whose body holds the
      // callee among them).
      const Element denoted = Type_Views::Denoted_Declaration(prefix);
      if (Is_Object(denoted)) return prefix;
      if (Is_Function(denoted) && !In_Function_Body_Named(declaration, Written_Name(prefix))) return prefix;
      return Asis::Nil_Element;
    }
    case K::A_FUNCTION_CALL:
    case K::AN_INDEXED_COMPONENT:
    case K::AN_EXPLICIT_DEREFERENCE:
    case K::A_TYPE_CONVERSION:
    case K::A_QUALIFIED_EXPRESSION:
      return prefix;
    default:
      return Asis::Nil_Element;
  }
}

// ---- The operations a private extension's partial view inherits -----------

// The simple name of a defining name (the last part of a defining expanded
// name), in upper case.
std::string Simple_Name(Element defining_name) {
  std::string name = Upper(Asis::Name_Image(defining_name));
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
  return name;
}

bool Is_Package(Element declaration) {
  return Kind(declaration) == K::A_PACKAGE_DECLARATION || Kind(declaration) == K::A_GENERIC_PACKAGE_DECLARATION;
}

// The parent (or ancestor) subtype's view of a derived type declaration
// as written: Nil when the declaration derives from nothing.
Element Written_Parent(Element type_declaration) {
  const Element definition = Asis::Child(type_declaration, Role::DEFINITION);
  switch (Kind(definition)) {
    case K::A_DERIVED_TYPE_DEFINITION:
    case K::A_DERIVED_RECORD_EXTENSION_DEFINITION:
    case K::A_PRIVATE_EXTENSION_DEFINITION:
      return Type_Views::View_Of_Definition(Asis::Child(definition, Role::PARENT_SUBTYPE));
    default:
      return Asis::Nil_Element;
  }
}

// The types of a subprogram's parameters, one per formal name.
std::vector<Element> Parameter_Types(Element subprogram) {
  std::vector<Element> types;
  for (Element p : Asis::Children(subprogram, Role::PARAMETER)) {
    const Element type = Type_Views::Type_Of_Declaration(p);
    for (std::size_t n = Asis::Children(p, Role::NAME).size(); n > 0; --n) types.push_back(type);
  }
  return types;
}

// The explicit primitive subprogram of the type Type_View that the
// subprogram Derived_Version overrides or stands for: declared beside the
// type (among the visible items of its package), of the same name, whose
// parameters are each of the same type as Derived_Version's or of a type
// that Derived_Version's parameter type derives from.
Element Primitive_Beside(Element type_view, Element derived_version) {
  const Element package = Asis::Enclosing_Element(type_view);
  if (!Is_Package(package)) return Asis::Nil_Element;
  const std::string name = Simple_Name(Asis::Child(derived_version, Role::NAME));
  const std::vector<Element> wanted = Parameter_Types(derived_version);
  for (Element item : Asis::Children(package, Role::VISIBLE_ITEM)) {
    if (!Is_Subprogram(item) || Kind(item) == K::A_PROCEDURE_INSTANTIATION ||
        Kind(item) == K::A_FUNCTION_INSTANTIATION || Simple_Name(Asis::Child(item, Role::NAME)) != name) {
      continue;
    }
    const std::vector<Element> types = Parameter_Types(item);
    if (types.size() != wanted.size()) continue;
    bool conforms = true;
    for (std::size_t i = 0; conforms && i < types.size(); ++i) {
      conforms = types[i].Is_Nil() || wanted[i].Is_Nil() || Type_Views::Same_Type(types[i], wanted[i]) ||
                 Type_Views::Is_Derived_From(wanted[i], types[i]);
    }
    if (conforms) return item;
  }
  return Asis::Nil_Element;
}

// For a call of a subprogram that a private extension inherits through its
// ancestor: the ancestor's subprogram, whose formal names and defaults the
// call has (3.4(17-22), 7.3.1), when the full view derives from another
// parent (type Alarm is new Clocks.Clock with private; ... type Alarm is
// new Walls.Wall with null record;), whose overriding subprogram the links
// give and whose body the call executes. The partial view's subprogram is
// the one declared, in the package's private part and body too; one that
// only the full view inherits keeps its own. Nil_Element for any other
// call.
Element Partial_View_Operation(Element call, Element declaration) {
  static thread_local bool busy = false;
  if (busy || !Is_Subprogram(declaration)) return Asis::Nil_Element;
  busy = true;
  Element result;
  for (Element association : Asis::Children(call, Role::ASSOCIATION)) {
    const Element actual = Asis::Child(association, Role::ACTUAL);
    switch (Kind(actual)) {
      case K::AN_IDENTIFIER:
      case K::A_SELECTED_COMPONENT:
      case K::AN_INDEXED_COMPONENT:
      case K::AN_EXPLICIT_DEREFERENCE:
      case K::A_FUNCTION_CALL:
      case K::A_TYPE_CONVERSION:
      case K::A_QUALIFIED_EXPRESSION:
        break;
      default:
        continue;
    }
    const Element partial = Type_Views::First_Subtype(Expression_Types::Type_Of(actual));
    if (Kind(partial) != K::A_PRIVATE_EXTENSION_DECLARATION) continue;
    const Element ancestor = Written_Parent(partial);
    const Element full_parent = Written_Parent(Type_Views::Full_View(partial));
    if (ancestor.Is_Nil() || full_parent.Is_Nil() || Type_Views::Same_Type(ancestor, full_parent)) continue;
    // The ancestor's own primitive, or the one it inherits in turn.
    Element type = Type_Views::First_Subtype(ancestor);
    for (int depth = 0; depth < 32 && !type.Is_Nil() && result.Is_Nil(); ++depth) {
      result = Primitive_Beside(type, declaration);
      type = Type_Views::First_Subtype(Written_Parent(type));
    }
    break;
  }
  busy = false;
  return result == declaration ? Asis::Nil_Element : result;
}

}  // namespace

Element Prefixed_Call_Object(Element call) {
  switch (Kind(call)) {
    case K::A_FUNCTION_CALL:
    case K::A_PROCEDURE_CALL_STATEMENT:
      return Prefixed_Object(call, Expression_Types::Called_Declaration(call));
    default:
      return Asis::Nil_Element;
  }
}

bool Gives_Family_Index(Element call) {
  if (Kind(call) != K::AN_ENTRY_CALL_STATEMENT && Kind(call) != K::A_PROCEDURE_CALL_STATEMENT) return false;
  const Element declaration = Expression_Types::Called_Declaration(call);
  if (Kind(declaration) != K::AN_ENTRY_DECLARATION || Asis::Child(declaration, Role::FAMILY_DEFINITION).Is_Nil()) {
    return false;
  }
  // T.E (I) (X): the called name holds the index. T.E (I): the only
  // parenthesised part is the index (9.5.3).
  switch (Kind(Asis::Child(call, Role::CALLED_NAME))) {
    case K::AN_INDEXED_COMPONENT:
    case K::A_FUNCTION_CALL:
      return false;
    default:
      return !Asis::Children(call, Role::ASSOCIATION).empty();
  }
}

std::vector<Association> Call_Parameters(Element call) {
  const Element declaration = Expression_Types::Called_Declaration(call);
  if (declaration.Is_Nil()) return {};
  std::vector<Formal> formals = Parameter_Profile(declaration);
  // The associations give the family index: every parameter takes its
  // default.
  if (Gives_Family_Index(call)) return Map(formals, {}, Formal_Names_Of);
  const Element object = Prefixed_Object(call, declaration);
  if (object.Is_Nil() || formals.empty()) {
    const Element seen = Partial_View_Operation(call, declaration);
    return Map(Parameter_Profile(seen.Is_Nil() ? declaration : seen), Asis::Children(call, Role::ASSOCIATION),
               Formal_Names_Of);
  }
  // A call in prefixed notation: the object before the dot is the first
  // actual, the association list gives the other formals.
  const Formal first = formals.front();
  formals.erase(formals.begin());
  std::vector<Association> result = Map(formals, Asis::Children(call, Role::ASSOCIATION), Formal_Names_Of);
  result.insert(result.begin(), {first.name, object, object, false});
  return result;
}

std::vector<Association> Generic_Actuals(Element instantiation) {
  const Element generic = Type_Views::Denoted_Declaration(Asis::Child(instantiation, Role::GENERIC_UNIT_NAME));
  if (generic.Is_Nil()) return {};
  return Map(Generic_Profile(generic), Asis::Children(instantiation, Role::ASSOCIATION), Formal_Names_Of);
}

std::vector<Association> Discriminant_Constraint(Element constraint) {
  if (Kind(constraint) != K::A_DISCRIMINANT_CONSTRAINT) return {};
  const Element indication = Asis::Enclosing_Element(constraint);
  const Element view = Type_Views::View_Of_Definition(indication);
  return Map(Discriminants_Of(view), Asis::Children(constraint, Role::ASSOCIATION), Formal_Names_Of);
}

std::vector<Association> Record_Aggregate(Element aggregate) {
  const Element view = Expression_Types::Type_Of(aggregate);
  if (view.Is_Nil()) return {};
  const auto written = Asis::Children(aggregate, Role::ASSOCIATION);
  std::vector<Formal> formals;
  if (Kind(aggregate) != K::AN_EXTENSION_AGGREGATE) formals = Discriminants_Of(view);
  // The discriminants' values select the variants: map them first.
  const auto discriminants = Map(formals, written, Choices_Of);
  Collect_Components(Record_Definition_Of(view), discriminants, formals);
  return Map(formals, written, Choices_Of);
}

std::vector<Association> Normalized(Element owner) {
  switch (Kind(owner)) {
    case K::A_FUNCTION_CALL:
    case K::A_PROCEDURE_CALL_STATEMENT:
    case K::AN_ENTRY_CALL_STATEMENT:
      return Call_Parameters(owner);
    case K::A_PACKAGE_INSTANTIATION:
    case K::A_PROCEDURE_INSTANTIATION:
    case K::A_FUNCTION_INSTANTIATION:
    case K::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
      return Generic_Actuals(owner);
    case K::A_DISCRIMINANT_CONSTRAINT:
      return Discriminant_Constraint(owner);
    case K::A_RECORD_AGGREGATE:
    case K::AN_EXTENSION_AGGREGATE:
      return Record_Aggregate(owner);
    case K::A_POSITIONAL_ARRAY_AGGREGATE:
    case K::A_NAMED_ARRAY_AGGREGATE:
      // An aggregate whose form the links have not settled: a record
      // aggregate when its type is a record type.
      if (Asis::Has_Flag(owner, Asis::Syntax::IS_PROVISIONAL) &&
          Type_Views::Category_Of(Expression_Types::Type_Of(owner)) == Type_Views::Category::RECORD) {
        return Record_Aggregate(owner);
      }
      return {};
    default:
      return {};
  }
}

std::vector<Element> Formals(Element owner) {
  std::vector<Element> result;
  for (const Association& a : Normalized(owner)) result.push_back(a.formal);
  return result;
}

Element Formal_Of_Actual(Element actual) {
  const Element association = Asis::Enclosing_Element(actual);
  const Element owner = Asis::Enclosing_Element(association);
  // The aggregate's own type comes from its context, never from its
  // components: stop a component from asking its aggregate back.
  static thread_local int depth = 0;
  if (depth > 8) return Asis::Nil_Element;
  ++depth;
  Element result;
  for (const Association& a : Normalized(owner)) {
    if (a.written == association) {
      result = a.formal;
      break;
    }
  }
  --depth;
  return result;
}

}  // namespace Normalized_Associations

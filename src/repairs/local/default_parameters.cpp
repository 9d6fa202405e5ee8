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
#include "asis/types/expression_types.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/normalized_associations.h"
#include "asis/types/type_views.h"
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

// For a call of a subprogram that a derived type inherits (Derived, by
// Expression_Types::Inherited_Through): the derived type when the formal
// is of a type that the inheritance replaces by it (3.4(18)), a type that
// Derived comes from and that the subprogram is a primitive of (declared
// in the same package); Nil_Element otherwise.
Element Replacing_Type(Element Derived, Element Formal) {
  if (Derived.Is_Nil()) return Asis::Nil_Element;
  const Element declaration = Decls::Enclosing_Declaration(Formal);
  const Element type = Type_Views::Type_Of_Declaration(declaration);
  if (type.Is_Nil() || Type_Views::Same_Type(type, Derived) || !Type_Views::Is_Derived_From(Derived, type)) {
    return Asis::Nil_Element;
  }
  const Element subprogram = Decls::Enclosing_Declaration(Asis_Elements::Enclosing_Element(declaration));
  const Element type_region = Asis_Elements::Enclosing_Element(Type_Views::First_Subtype(type));
  return Asis_Elements::Is_Identical(Asis_Elements::Enclosing_Element(subprogram), type_region) ? Derived
                                                                                               : Asis::Nil_Element;
}

// The one type among Items that inherits the subprogram Called (whose
// inherited subprograms include one made from it); Nil_Element when none
// or several do.
Element Inheriting_Type_Among(const std::vector<Element>& Items, Element Called) {
  Element found;
  for (const Element& item : Items) {
    if (Asis_Declarations::Kind(item) != Declaration_Kinds::A_FULL_TYPE_DECLARATION) continue;
    for (const Element& inherited : Implicit_Declarations::Inherited_Subprograms(item)) {
      if (!Asis_Elements::Is_Identical(Implicit_Declarations::Inherited_From(inherited), Called)) continue;
      if (!found.Is_Nil()) return Asis::Nil_Element;
      found = item;
    }
  }
  return found;
}

// For a call that no actual and no result ties to a derived type: the
// derived type whose inherited subprogram the called name denotes, the one
// of the package that an expanded name names (Hues.Paint), or the one
// declared in the innermost region around the call that inherits the
// callee (Paint where a block declares type Tone is new Base.Color).
// Nil_Element when none.
Element Inheriting_Type_Of_Name(Element Call, Element Called_Name, Element Called) {
  using Asis::Syntax::Role;
  if (Called.Is_Nil()) return Asis::Nil_Element;
  if (Asis_Expressions::Kind(Called_Name) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
    const Element package = Type_Views::Denoted_Declaration(Asis_Expressions::Prefix(Called_Name));
    if (Asis_Declarations::Kind(package) != Declaration_Kinds::A_PACKAGE_DECLARATION ||
        Asis_Elements::Is_Identical(package, Asis_Elements::Enclosing_Element(Called))) {
      return Asis::Nil_Element;
    }
    return Inheriting_Type_Among(Asis_Declarations::Visible_Part_Declarative_Items(package, false), Called);
  }
  for (Element up = Asis_Elements::Enclosing_Element(Call); !up.Is_Nil(); up = Asis_Elements::Enclosing_Element(up)) {
    // The callee's own region: its explicit declaration is the one seen.
    if (Asis_Elements::Is_Identical(up, Asis_Elements::Enclosing_Element(Called))) return Asis::Nil_Element;
    std::vector<Element> items = Asis::Children(up, Role::DECLARATIVE_ITEM);
    for (const Role role : {Role::VISIBLE_ITEM, Role::PRIVATE_ITEM}) {
      for (const Element& item : Asis::Children(up, role)) items.push_back(item);
    }
    if (Asis_Declarations::Kind(up) == Declaration_Kinds::A_PACKAGE_BODY_DECLARATION) {
      const Element specification = Decls::Specification_Of(up);
      if (!specification.Is_Nil()) {
        for (const Role role : {Role::VISIBLE_ITEM, Role::PRIVATE_ITEM}) {
          for (const Element& item : Asis::Children(specification, role)) items.push_back(item);
        }
      }
    }
    const Element found = Inheriting_Type_Among(items, Called);
    if (!found.Is_Nil()) return found;
  }
  return Asis::Nil_Element;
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
  // The default of a formal whose type the inheritance replaced is of the
  // parent type: it is written converted to the derived type, which the
  // call converts it to (3.4(27)).
  Element derived;
  if (!instantiation) {
    try {
      derived = Expression_Types::Inherited_Through(E);
      if (derived.Is_Nil()) {
        derived = Inheriting_Type_Of_Name(E, call.Called_Name, Expression_Types::Called_Declaration(E));
      }
    } catch (const Asis::Asis_Error&) {
    }
  }
  std::string text;
  for (const Normalized_Associations::Association& a : missing) {
    std::optional<std::string> value = Relocated_Names::Expression_At(a.actual, E, instance);
    const Element replacing = Replacing_Type(derived, a.formal);
    if (value && !replacing.Is_Nil()) {
      // A record or private type may be tagged, where a conversion from
      // the parent is no legal view conversion: such a call stays whole.
      const Type_Views::Category category = Type_Views::Category_Of(replacing);
      const std::vector<Element> names = Asis_Declarations::Names(Type_Views::First_Subtype(replacing));
      const std::string type_name =
          category == Type_Views::Category::RECORD || category == Type_Views::Category::PRIVATE || names.empty()
              ? ""
              : Relocated_Names::Name_At(names.front(), "", E, Asis::Nil_Element);
      if (type_name.empty()) {
        value.reset();
      } else {
        value = type_name + " (" + *value + ")";
      }
    }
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

#include "repairs/local/parameter_mode_repairs.h"

#include <string>
#include <vector>

#include "analyses/id_referencers.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "asis/types/normalized_associations.h"
#include "asis/types/type_views.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/names_and_expressions.h"
#include "repairs/local/repair_contract.h"
#include "repairs/local/update_groups.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/string_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Element;

bool Is_Parameter_Specification(Element E) {
  return Asis_Elements::Element_Kind(E) == Asis::Element_Kinds::A_DECLARATION &&
         Asis_Declarations::Kind(E) == Asis::Declaration_Kinds::A_PARAMETER_SPECIFICATION;
}

enum class Parameter_Usage { NO_PROBLEM, NOT_USED, NOT_SET, NOT_SET_OR_USED };

bool Is_Body(Element D) {
  if (Asis_Elements::Element_Kind(D) != Asis::Element_Kinds::A_DECLARATION) return false;
  const Asis::Declaration_Kinds kind = Asis_Declarations::Kind(D);
  return kind == Asis::Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION ||
         kind == Asis::Declaration_Kinds::A_FUNCTION_BODY_DECLARATION;
}

// The parameter specification of Callable that declares a parameter whose
// name text is Name (letter case counting); Nil_Element when none.
Element Parameter_Named(Element Callable, const std::string& Name) {
  if (Callable.Is_Nil()) return Asis::Nil_Element;
  for (const Element& parameter : Asis_Declarations::Parameters(Callable)) {
    for (const Element& name : Asis_Declarations::Names(parameter)) {
      if (Asis_Expressions::Name(name) == Name) return parameter;
    }
  }
  return Asis::Nil_Element;
}

// The "in out" parameter specification of a subprogram body that Reference
// denotes: a parameter of a subprogram declaration or body stub stands for
// the parameter of the same name in the body or subunit; Nil_Element for
// anything else.
Element Body_Parameter_Of(Element Reference) {
  const Element definition = Ada_Program::Definition_Of(Reference, true);
  if (definition.Is_Nil()) return Asis::Nil_Element;
  const Element parameter = Decls::Enclosing_Declaration(definition);
  if (!Is_Parameter_Specification(parameter) ||
      Asis_Declarations::Parameter_Kind(parameter) != Asis::Mode_Kinds::AN_IN_OUT_MODE) {
    return Asis::Nil_Element;
  }
  const Element owner = Ada_Program::Enclosing_Of_Kind(parameter);
  if (Is_Body(owner)) return parameter;
  if (Asis_Elements::Element_Kind(owner) != Asis::Element_Kinds::A_DECLARATION) return Asis::Nil_Element;
  switch (Asis_Declarations::Kind(owner)) {
    case Asis::Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Asis::Declaration_Kinds::A_FUNCTION_DECLARATION: {
      // A body given as a stub is completed by the subunit's body.
      Element completion = Decls::Body_Of(owner);
      if (!Is_Body(completion) && !completion.Is_Nil()) completion = Asis_Declarations::Subunit(completion);
      return Parameter_Named(completion, Asis_Expressions::Name(definition));
    }
    case Asis::Declaration_Kinds::A_PROCEDURE_BODY_STUB:
    case Asis::Declaration_Kinds::A_FUNCTION_BODY_STUB:
      return Parameter_Named(Asis_Declarations::Subunit(owner), Asis_Expressions::Name(definition));
    default:
      return Asis::Nil_Element;
  }
}

// ---- How the body uses the parameter ----------------------------------------

using Usages = Id_Referencers::Reference_Usages;

bool Is_Kind(Element E, Names_And_Expressions::Expression_Kinds Kind) {
  return Names_And_Expressions::Expression_Kind(E) == Kind;
}

// The largest object name built on a reference to the parameter: its
// components, elements, slices and view conversions. Partial when the name
// is a part of the parameter; Dereferenced when it reaches through the
// parameter's access value (explicitly, or implicitly from a parameter of
// an access type), so that the parameter itself is only read.
struct Object_Name {
  Element Top;
  bool Partial = false;
  bool Dereferenced = false;
};

Object_Name Object_Name_Of(Element Reference, bool Parameter_Is_Access) {
  using Kinds = Names_And_Expressions::Expression_Kinds;
  Object_Name name{Reference};
  for (;;) {
    const Element up = Asis_Elements::Enclosing_Element(name.Top);
    const Kinds kind = Names_And_Expressions::Expression_Kind(up);
    if (kind == Kinds::A_SELECTED_COMPONENT && Asis_Elements::Is_Identical(name.Top, Reference) &&
        Asis_Elements::Is_Identical(Asis_Expressions::Selector(up), Reference)) {
      // The parameter named by an expanded name (Proc.Param).
    } else if (kind == Kinds::A_SELECTED_COMPONENT || kind == Kinds::AN_INDEXED_COMPONENT || kind == Kinds::A_SLICE) {
      if (!Asis_Elements::Is_Identical(Asis_Expressions::Prefix(up), name.Top)) return name;
      const bool implicit = Parameter_Is_Access && Asis_Elements::Is_Identical(name.Top, Reference);
      if (Asis_Expressions::Is_Explicit_Dereference(up) || implicit) name.Dereferenced = true;
      name.Partial = true;
    } else if (kind == Kinds::A_TYPE_CONVERSION) {
      if (!Asis_Elements::Is_Identical(Asis_Expressions::Converted_Or_Qualified_Expression(up), name.Top)) {
        return name;
      }
    } else {
      return name;
    }
    name.Top = up;
  }
}

// Attributes through which a parameter can be changed without a reference
// that shows it: the access values and the address of the object.
bool Is_Alias_Attribute(Element Attribute) {
  const std::string designator = Names_And_Expressions::Attribute_Designator_Image(Attribute);
  for (const char* name : {"Access", "Unchecked_Access", "Unrestricted_Access", "Address"}) {
    if (String_Utilities::Equal(designator, name, true)) return true;
  }
  return false;
}

// The usage of an actual by the mode of the formal it is given for.
Usages Usage_As_Actual(Element Association, const Object_Name& Name) {
  const Element owner = Asis_Elements::Enclosing_Element(Association);
  const bool function_call =
      Names_And_Expressions::Expression_Kind(owner) == Names_And_Expressions::Expression_Kinds::A_FUNCTION_CALL;
  const Element formal = Normalized_Associations::Formal_Of_Actual(Name.Top);
  // A callee whose profile is not known may write the actual; operator
  // and function calls only read theirs.
  if (formal.Is_Nil()) return function_call ? Usages::USED : Usages::SET_AND_USED;
  switch (Asis_Declarations::Parameter_Kind(Decls::Enclosing_Declaration(formal))) {
    case Asis::Mode_Kinds::AN_OUT_MODE:
      // Writing part of a parameter leaves the rest as it came in.
      return Name.Partial ? Usages::SET_AND_USED : Usages::SET;
    case Asis::Mode_Kinds::AN_IN_OUT_MODE:
      return Usages::SET_AND_USED;
    default:
      return Usages::USED;
  }
}

// How a reference to the parameter uses it, for the choice of its mode.
// Besides the usage analysis this counts as setting and using the
// parameter every place where a write need not show as a reference: the
// prefix of 'Access, 'Unchecked_Access or 'Address, the renamed object of
// an object renaming, an actual of an instantiation or of a call whose
// formal is not "in", and the object of a protected procedure or entry
// call. A write to a part of the parameter uses the rest of it.
Usages Mode_Usage(Element Reference, bool Parameter_Is_Access) {
  const Object_Name name = Object_Name_Of(Reference, Parameter_Is_Access);
  if (name.Dereferenced) return Usages::USED;
  const Element up = Asis_Elements::Enclosing_Element(name.Top);
  if (Is_Kind(up, Names_And_Expressions::Expression_Kinds::AN_ATTRIBUTE) &&
      Asis_Elements::Is_Identical(Asis_Expressions::Prefix(up), name.Top)) {
    return Is_Alias_Attribute(up) ? Usages::SET_AND_USED : Id_Referencers::Reference_Usage(Reference);
  }
  switch (Asis_Elements::Element_Kind(up)) {
    case Asis::Element_Kinds::A_PARAMETER_ASSOCIATION:
      if (Asis_Elements::Is_Identical(Asis_Statements::Actual_Parameter(up), name.Top)) {
        return Usage_As_Actual(up, name);
      }
      break;
    case Asis::Element_Kinds::A_DECLARATION:
      if (Asis_Declarations::Kind(up) == Asis::Declaration_Kinds::AN_OBJECT_RENAMING_DECLARATION) {
        return Usages::SET_AND_USED;
      }
      break;
    case Asis::Element_Kinds::A_STATEMENT:
      switch (Asis_Statements::Kind(up)) {
        case Asis::Statement_Kinds::AN_ASSIGNMENT_STATEMENT:
          if (Asis_Elements::Is_Identical(Asis_Statements::Object_Assigned_To(up), name.Top)) {
            return name.Partial ? Usages::SET_AND_USED : Usages::SET;
          }
          break;
        case Asis::Statement_Kinds::A_PROCEDURE_CALL_STATEMENT:
        case Asis::Statement_Kinds::AN_ENTRY_CALL_STATEMENT:
          // The called name is an operation of the object: a protected
          // procedure or entry, or a task entry.
          if (name.Partial && Asis_Elements::Is_Identical(Asis_Statements::Called_Name(up), name.Top)) {
            return Usages::SET_AND_USED;
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return Id_Referencers::Reference_Usage(Reference);
}

struct Usage_Walk {
  Element Parameter;
  bool Parameter_Is_Access = false;
  Parameter_Usage Usage = Parameter_Usage::NOT_SET_OR_USED;
  Element Visiting;
};

void Look_At_Reference(Element E, Asis::Traverse_Control& Control, Usage_Walk& Walk) {
  Walk.Visiting = E;
  if (Ada_Program::Identifier_Kind(E) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE) return;
  if (!Asis_Elements::Is_Identical(Body_Parameter_Of(E), Walk.Parameter)) return;
  switch (Mode_Usage(E, Walk.Parameter_Is_Access)) {
    case Usages::SET:
      if (Walk.Usage == Parameter_Usage::NOT_SET_OR_USED) Walk.Usage = Parameter_Usage::NOT_USED;
      if (Walk.Usage == Parameter_Usage::NOT_SET) Walk.Usage = Parameter_Usage::NO_PROBLEM;
      break;
    case Usages::USED:
      if (Walk.Usage == Parameter_Usage::NOT_SET_OR_USED) Walk.Usage = Parameter_Usage::NOT_SET;
      if (Walk.Usage == Parameter_Usage::NOT_USED) Walk.Usage = Parameter_Usage::NO_PROBLEM;
      break;
    case Usages::SET_AND_USED:
      Walk.Usage = Parameter_Usage::NO_PROBLEM;
      break;
    case Usages::NONE:
      break;
  }
  if (Walk.Usage == Parameter_Usage::NO_PROBLEM) Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
}

void No_Post_Operation(Element, Asis::Traverse_Control&, Usage_Walk&) {}

bool Is_Access_Parameter(Element Parameter) {
  if (Asis_Declarations::Parameter_Kind(Parameter) == Asis::Mode_Kinds::AN_ACCESS_MODE) return true;
  try {
    return Type_Views::Category_Of(Type_Views::Type_Of_Declaration(Parameter)) == Type_Views::Category::ACCESS;
  } catch (const Asis::Asis_Error&) {
    return false;
  }
}

// How the body uses the parameter: read, set, both or neither.
Parameter_Usage Check_Parameter(Element Parameter, Element Body) {
  Usage_Walk walk{Parameter, Is_Access_Parameter(Parameter), Parameter_Usage::NOT_SET_OR_USED, Asis::Nil_Element};
  Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
  try {
    Asis::Traverse_Element(Body, control, walk, Look_At_Reference, No_Post_Operation);
  } catch (const Asis::Asis_Failed& failure) {
    if (failure.Status() != Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR) throw;
    Logging::Report_Asis_Failure(Ada_Program::Element_Site(walk.Visiting),
                                 "Skipping uncompiled construct " + Ada_Program::Element_Image(walk.Visiting), "");
  }
  return walk.Usage;
}

// ---- Whether an out parameter is set on every way out ------------------------

// The statement holds a return statement.
bool Holds_Return(Element Statement) {
  bool found = false;
  Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
  Asis::Traverse_Element(
      Statement, control, found,
      [](Element E, Asis::Traverse_Control& C, bool& Found) {
        if (Asis_Statements::Kind(E) == Asis::Statement_Kinds::A_RETURN_STATEMENT) {
          Found = true;
          C = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
        }
      },
      [](Element, Asis::Traverse_Control&, bool&) {});
  return found;
}

// The name is the parameter as a whole (its simple or expanded name).
bool Names_Parameter(Element Name, Element Parameter) {
  if (Is_Kind(Name, Names_And_Expressions::Expression_Kinds::A_SELECTED_COMPONENT)) {
    Name = Asis_Expressions::Selector(Name);
  }
  return Ada_Program::Identifier_Kind(Name) == Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE &&
         Asis_Elements::Is_Identical(Body_Parameter_Of(Name), Parameter);
}

// The statement sets the whole parameter: assigns it, or passes it as the
// actual of an "out" formal.
bool Sets_Whole_Parameter(Element Statement, Element Parameter) {
  switch (Asis_Statements::Kind(Statement)) {
    case Asis::Statement_Kinds::AN_ASSIGNMENT_STATEMENT:
      return Names_Parameter(Asis_Statements::Object_Assigned_To(Statement), Parameter);
    case Asis::Statement_Kinds::A_PROCEDURE_CALL_STATEMENT:
    case Asis::Statement_Kinds::AN_ENTRY_CALL_STATEMENT:
      for (const Element& association : Asis_Statements::Procedure_Call_Parameters(Statement)) {
        const Element actual = Asis_Statements::Actual_Parameter(association);
        if (!Names_Parameter(actual, Parameter)) continue;
        const Element formal = Normalized_Associations::Formal_Of_Actual(actual);
        if (!formal.Is_Nil() && Asis_Declarations::Parameter_Kind(Decls::Enclosing_Declaration(formal)) ==
                                    Asis::Mode_Kinds::AN_OUT_MODE) {
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

// The body sets the whole parameter before it can return: one of the
// statements of its own sequence (not one inside a compound statement)
// sets it, and no return statement comes before that statement. An "out"
// parameter passed by copy that is not set returns an undefined value
// where "in out" returned the caller's.
bool Is_Set_On_Every_Return(Element Parameter, Element Body) {
  for (const Element& statement :
       Asis_Statements::Block_Statements(Asis_Declarations::Subprogram_Body_Block(Body), false)) {
    if (Sets_Whole_Parameter(statement, Parameter)) return true;
    if (Holds_Return(statement)) return false;
  }
  return false;
}

// ---- Whether the subprogram's profile may change ---------------------------

// ", line N of Unit" for an element.
std::string Place_Of(Element E) {
  return ", line" + Line_Image(E) + " of " + Lrm_Utilities::Unit_Name(E);
}

bool Is_Tagged_Definition(Element Definition) {
  using Kind = Asis::Syntax::Node_Kind;
  switch (Definition.kind()) {
    case Kind::A_RECORD_TYPE_DEFINITION:
    case Kind::A_PRIVATE_TYPE_DEFINITION:
      return Asis::Has_Flag(Definition, Asis::Syntax::HAS_TAGGED);
    case Kind::A_DERIVED_RECORD_EXTENSION_DEFINITION:
    case Kind::A_PRIVATE_EXTENSION_DEFINITION:
    case Kind::A_TAGGED_PRIVATE_TYPE_DEFINITION:
    case Kind::AN_INTERFACE_TYPE_DEFINITION:
    case Kind::A_FORMAL_TAGGED_PRIVATE_TYPE_DEFINITION:
    case Kind::A_FORMAL_DERIVED_TYPE_DEFINITION:
    case Kind::A_FORMAL_INTERFACE_TYPE_DEFINITION:
      return true;
    default:
      return false;
  }
}

// The type declaration of a parameter's type when that type is tagged (in
// either of its views); Nil_Element otherwise and for a class-wide type.
Element Tagged_Type_Of(Element Parameter) {
  const Element mark = Asis_Declarations::Type_Mark(Parameter);
  if (Is_Kind(mark, Names_And_Expressions::Expression_Kinds::AN_ATTRIBUTE)) return Asis::Nil_Element;
  const Element type = Type_Views::First_Subtype(Type_Views::Subtype_Mark_View(mark));
  if (Asis_Elements::Element_Kind(type) != Asis::Element_Kinds::A_DECLARATION) return Asis::Nil_Element;
  for (const Element view : {type, Type_Views::Full_View(type)}) {
    if (view.Is_Nil()) continue;
    if (Asis_Declarations::Kind(view) == Asis::Declaration_Kinds::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION ||
        Is_Tagged_Definition(Asis_Declarations::Type_Declaration_Definition(view))) {
      return type;
    }
  }
  return Asis::Nil_Element;
}

// The subprogram is a primitive operation of a tagged type: a parameter's
// type is tagged and declared in the same declarative region. Its modes
// must conform to those of the operations it overrides and that override
// it, wherever those are.
std::string Dispatching_Reason(Element Declaration) {
  const Element region = Asis_Elements::Enclosing_Element(Declaration);
  for (const Element& parameter : Asis_Declarations::Parameters(Declaration)) {
    Element type;
    try {
      type = Tagged_Type_Of(parameter);
    } catch (const Asis::Asis_Error&) {
      continue;
    }
    if (!type.Is_Nil() && Asis_Elements::Is_Identical(Asis_Elements::Enclosing_Element(type), region)) {
      return "it is a primitive operation of the tagged type " + Decls::Names_Image(type);
    }
  }
  return {};
}

// Pragmas that give the subprogram a convention of another language: the
// modes decide how the parameters are passed.
std::string Convention_Reason(Element Declaration, const std::string& Name) {
  for (const Element& item : Misc_Utilities::Enclosing_Sequence(Declaration, false)) {
    if (Asis_Elements::Element_Kind(item) != Asis::Element_Kinds::A_PRAGMA) continue;
    const std::string pragma = Asis_Elements::Name(item);
    bool convention = false;
    for (const char* name : {"Export", "Convention", "Import", "Interface", "Export_Procedure",
                             "Export_Valued_Procedure", "External"}) {
      convention = convention || String_Utilities::Equal(pragma, name, true);
    }
    if (!convention) continue;
    for (const Element& argument : Asis_Elements::Pragma_Argument_Associations(item)) {
      if (String_Utilities::Equal(Repair_Contract::Text_Of(Asis_Statements::Actual_Parameter(argument)), Name, true)) {
        return "pragma " + pragma + Place_Of(item) + " gives it a convention";
      }
    }
  }
  return {};
}

// The last token of a generic formal subprogram is the box of "is <>".
bool Has_Box_Default(Element Formal) {
  const Asis::Syntax::Node& node = Formal.data();
  if (node.last_token == Asis::Syntax::No_Token) return false;
  std::uint32_t last = node.last_token;
  if (Formal.unit->token_text(last) == ";" && last > 0) --last;
  return Formal.unit->token_text(last) == "<>";
}

// What a reference to the subprogram (or an instantiation that may take
// it by default) says against a change of its modes; "" for nothing.
struct Reference_Search {
  Element Definition;
  std::string Name;
  std::string Reason;
};

std::string Reference_Reason(Element E, const Reference_Search& Search) {
  switch (Asis_Declarations::Kind(E)) {
    case Asis::Declaration_Kinds::A_PACKAGE_INSTANTIATION:
    case Asis::Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
    case Asis::Declaration_Kinds::A_FUNCTION_INSTANTIATION:
    case Asis::Declaration_Kinds::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
      for (const Normalized_Associations::Association& a : Normalized_Associations::Generic_Actuals(E)) {
        if (!a.written.Is_Nil() || a.formal.Is_Nil()) continue;
        const Element formal = Decls::Enclosing_Declaration(a.formal);
        const Asis::Declaration_Kinds kind = Asis_Declarations::Kind(formal);
        if ((kind == Asis::Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION ||
             kind == Asis::Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION) &&
            String_Utilities::Equal(Decls::Names_Image(formal), Search.Name, true) && Has_Box_Default(formal)) {
          return "the instantiation" + Place_Of(E) + " may take it as the default of a generic formal";
        }
      }
      return {};
    default:
      break;
  }
  if (Ada_Program::Identifier_Kind(E) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE) return {};
  if (!Asis_Elements::Is_Identical(Ada_Program::Definition_Of(E, true), Search.Definition)) return {};
  // The whole name: an expanded name ends with the reference.
  Element name = E;
  for (Element up = Asis_Elements::Enclosing_Element(name);
       Is_Kind(up, Names_And_Expressions::Expression_Kinds::A_SELECTED_COMPONENT) &&
       Asis_Elements::Is_Identical(Asis_Expressions::Selector(up), name);
       up = Asis_Elements::Enclosing_Element(name)) {
    name = up;
  }
  const Element up = Asis_Elements::Enclosing_Element(name);
  if (Is_Kind(up, Names_And_Expressions::Expression_Kinds::AN_ATTRIBUTE)) {
    const std::string designator = Names_And_Expressions::Attribute_Designator_Image(up);
    if (String_Utilities::Equal(designator, "Address", true)) return {};
    return "it is the prefix of '" + designator + Place_Of(up);
  }
  if (Asis_Elements::Element_Kind(up) == Asis::Element_Kinds::A_PARAMETER_ASSOCIATION) {
    switch (Asis_Declarations::Kind(Asis_Elements::Enclosing_Element(up))) {
      case Asis::Declaration_Kinds::A_PACKAGE_INSTANTIATION:
      case Asis::Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
      case Asis::Declaration_Kinds::A_FUNCTION_INSTANTIATION:
      case Asis::Declaration_Kinds::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
        return "it is a generic actual" + Place_Of(up);
      default:
        return {};
    }
  }
  switch (Asis_Declarations::Kind(up)) {
    case Asis::Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
    case Asis::Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
      return "it is renamed" + Place_Of(up);
    case Asis::Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case Asis::Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return "it is the default of a generic formal" + Place_Of(up);
    default:
      return {};
  }
}

void Look_For_Fixing_Reference(Element E, Asis::Traverse_Control& Control, Reference_Search& Search) {
  Control = Asis::Traverse_Control::CONTINUE;
  try {
    Search.Reason = Reference_Reason(E, Search);
  } catch (const Asis::Asis_Error&) {
    return;
  }
  if (!Search.Reason.empty()) Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
}

void No_Search_Post_Operation(Element, Asis::Traverse_Control&, Reference_Search&) {}

// The first reference in the units that can see the subprogram declared by
// Declaration that fixes its modes.
std::string Fixing_Reference_Reason(Element Declaration) {
  const std::vector<Element> names = Asis_Declarations::Names(Declaration);
  if (names.empty()) return {};
  Reference_Search search{names.front(), Asis_Expressions::Name(names.front()), {}};
  std::vector<Element> units{Asis_Compilation_Units::Unit_Declaration(
      Asis_Compilation_Units::Enclosing_Compilation_Unit(Declaration))};
  for (const Element& unit : Ada_Program::Element_Array_Of(Ada_Program::Dependent_Units(Declaration))) {
    units.push_back(unit);
  }
  for (const Element& unit : units) {
    Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
    try {
      Asis::Traverse_Element(unit, control, search, Look_For_Fixing_Reference, No_Search_Post_Operation);
    } catch (const Asis::Asis_Error&) {
      return "its references cannot all be read";
    }
    if (!search.Reason.empty()) return search.Reason;
  }
  return {};
}

// Why the modes of the subprogram Name must stay as they are; "" when they
// may change. Declarations: its declarations, the first one last.
std::string Fixed_Profile_Reason(const std::vector<Element>& Declarations, const std::string& Name) {
  std::string reason = Dispatching_Reason(Declarations.back());
  for (const Element& declaration : Declarations) {
    if (reason.empty()) reason = Convention_Reason(declaration, Name);
  }
  if (reason.empty()) reason = Fixing_Reference_Reason(Declarations.back());
  return reason;
}

}  // namespace

void Add_Parameter_Modes(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (!Is_Parameter_Specification(E)) return;
  if (Asis_Declarations::Parameter_Kind(E) != Asis::Mode_Kinds::A_DEFAULT_IN_MODE) return;
  Repair_Contract::Repair(
      "Parameter " + Repair_Contract::Text_Of(E) + " has mode missing, line" + Line_Image(E), Control, [&] {
        const Asis::Span mark = Asis_Text::Element_Span(Asis_Declarations::Type_Mark(E));
        Object_Updates::Add_Text_Before(Repair_Contract::Mode_Text(Asis::Mode_Kinds::AN_IN_MODE), mark.First_Line,
                                        mark.First_Column, Current_Object(), Update_Settings());
      });
}

void Adjust_In_Out_Parameters(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (!Is_Parameter_Specification(E)) return;
  if (Asis_Declarations::Parameter_Kind(E) != Asis::Mode_Kinds::AN_IN_OUT_MODE) return;
  const std::vector<Element> names = Asis_Declarations::Names(E);
  if (names.size() != 1) return;
  const Element body = Ada_Program::Enclosing_Of_Kind(E);
  if (!Is_Body(body)) return;
  const Parameter_Usage usage = Check_Parameter(E, body);
  if (usage != Parameter_Usage::NOT_USED && usage != Parameter_Usage::NOT_SET) return;

  const bool in_mode = usage == Parameter_Usage::NOT_SET;
  const std::string message = "In out parameter " + Lrm_Utilities::Expanded_Name(E, true, false, false) +
                              ", line" + Line_Image(E) +
                              (in_mode ? " need only be an in mode parameter" : " need only be an out mode parameter");
  if (!in_mode && !Is_Set_On_Every_Return(E, body)) {
    Repair_Contract::Leave_Unchanged(message, "the body may return without setting it, and as an out parameter it "
                                              "would then give back no defined value");
    return;
  }
  const std::string name = Asis_Expressions::Name(names.front());

  // Every declaration of the subprogram states the mode: the body, the
  // stub of a subunit's body and the separate specification change
  // together or not at all.
  std::vector<Element> others;
  if (Asis_Declarations::Is_Subunit(body)) others.push_back(Asis_Declarations::Body_Stub(body));
  const Element specification = Decls::Specification_Of(body);
  if (!specification.Is_Nil() && !Asis_Elements::Is_Identical(specification, body) &&
      (others.empty() || !Asis_Elements::Is_Identical(specification, others.front()))) {
    others.push_back(specification);
  }
  std::vector<Element> parameters{E};
  for (const Element& declaration : others) {
    const Element parameter = declaration.Is_Nil() ? declaration : Parameter_Named(declaration, name);
    if (parameter.Is_Nil()) {
      Repair_Contract::Leave_Unchanged(message, "no other declaration of its subprogram" +
                                                    (declaration.Is_Nil() ? std::string() : Place_Of(declaration)) +
                                                    " has a parameter of the same name");
      return;
    }
    parameters.push_back(parameter);
  }
  std::vector<Element> declarations{body};
  declarations.insert(declarations.end(), others.begin(), others.end());
  const std::string reason = Fixed_Profile_Reason(declarations, Asis_Expressions::Name(Asis_Declarations::Names(body).front()));
  if (!reason.empty()) {
    Repair_Contract::Leave_Unchanged(message, reason);
    return;
  }

  Repair_Contract::Repair(message, Control, [&] {
    const std::string mode =
        Repair_Contract::Mode_Text(in_mode ? Asis::Mode_Kinds::AN_IN_MODE : Asis::Mode_Kinds::AN_OUT_MODE);
    const std::string in_out = Repair_Contract::Mode_Text(Asis::Mode_Kinds::AN_IN_OUT_MODE);
    const std::string type_mark = Repair_Contract::Text_Of(Asis_Declarations::Type_Mark(E));
    Update_Groups::Register_Group([&] {
      for (const Element& parameter : parameters) {
        // The other names of a specification "A, B : in out T" keep their
        // mode.
        std::string text;
        for (const Element& other_name : Asis_Declarations::Names(parameter)) {
          if (!text.empty()) text += "; ";
          const std::string other_text = Asis_Expressions::Name(other_name);
          text += other_text + " : " + (other_text == name ? mode : in_out) + type_mark;
        }
        const Asis::Span span = Asis_Text::Element_Span(parameter);
        Object_Updates::Add_Replace_Text(text, span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                         Lrm_Utilities::Unit_Name_Of(parameter), Update_Settings());
      }
    });
  });
}

}  // namespace Check_And_Update

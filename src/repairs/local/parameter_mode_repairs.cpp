#include "repairs/local/parameter_mode_repairs.h"

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "analyses/id_referencers.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/repair_contract.h"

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
    case Asis::Declaration_Kinds::A_FUNCTION_DECLARATION:
      return Parameter_Named(Decls::Body_Of(owner), Asis_Expressions::Name(definition));
    case Asis::Declaration_Kinds::A_PROCEDURE_BODY_STUB:
    case Asis::Declaration_Kinds::A_FUNCTION_BODY_STUB:
      return Parameter_Named(Asis_Declarations::Subunit(owner), Asis_Expressions::Name(definition));
    default:
      return Asis::Nil_Element;
  }
}

struct Usage_Walk {
  Element Parameter;
  Parameter_Usage Usage = Parameter_Usage::NOT_SET_OR_USED;
  Element Visiting;
};

void Look_At_Reference(Element E, Asis::Traverse_Control& Control, Usage_Walk& Walk) {
  Walk.Visiting = E;
  if (Ada_Program::Identifier_Kind(E) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE) return;
  if (!Asis_Elements::Is_Identical(Body_Parameter_Of(E), Walk.Parameter)) return;
  using Usages = Id_Referencers::Reference_Usages;
  switch (Id_Referencers::Reference_Usage(E)) {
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

// How the body uses the parameter: read, set, both or neither.
Parameter_Usage Check_Parameter(Element Parameter, Element Body) {
  Usage_Walk walk{Parameter, Parameter_Usage::NOT_SET_OR_USED, Asis::Nil_Element};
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

}  // namespace

void Add_Parameter_Modes(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (!Is_Parameter_Specification(E)) return;
  if (Asis_Declarations::Parameter_Kind(E) != Asis::Mode_Kinds::A_DEFAULT_IN_MODE) return;
  Repair_Contract::Repair(
      "Parameter " + Repair_Contract::Text_Of(E) + " has mode missing, line" + Line_Image(E), Control, [&] {
        const Asis::Span mark = Asis_Text::Element_Span(Asis_Declarations::Type_Mark(E));
        Object_Updates::Add_Text_Before(" in ", mark.First_Line, mark.First_Column, Current_Object(),
                                        Update_Settings());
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
  Repair_Contract::Repair(message, Control, [&] {
    const std::string mode = in_mode ? " in " : " out ";
    const std::string type_mark = Repair_Contract::Text_Of(Asis_Declarations::Type_Mark(E));
    const std::string name = Asis_Expressions::Name(names.front());
    const Asis::Span span = Asis_Text::Element_Span(E);
    Object_Updates::Add_Replace_Text(Decls::Names_Image(E) + " : " + mode + type_mark, span.First_Line,
                                     span.First_Column, span.Last_Line, span.Last_Column, Current_Object(),
                                     Update_Settings());
    const Element specification = Decls::Specification_Of(body);
    if (specification.Is_Nil() || Asis_Elements::Is_Identical(specification, body)) return;
    const Element other = Parameter_Named(specification, name);
    if (other.Is_Nil()) return;
    // The other names of a specification "A, B : in out T" keep their mode.
    std::string text;
    for (const Element& other_name : Asis_Declarations::Names(other)) {
      if (!text.empty()) text += "; ";
      const std::string other_text = Asis_Expressions::Name(other_name);
      text += other_text + " : " + (other_text == name ? mode : std::string(" in out ")) + type_mark;
    }
    const Asis::Span other_span = Asis_Text::Element_Span(other);
    Object_Updates::Add_Replace_Text(text, other_span.First_Line, other_span.First_Column, other_span.Last_Line,
                                     other_span.Last_Column, Lrm_Utilities::Unit_Name_Of(other), Update_Settings());
  });
}

}  // namespace Check_And_Update

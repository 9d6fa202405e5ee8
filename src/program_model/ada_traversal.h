// The program's walks over the ASIS element traversal.
//
// Each walk is a function template instantiated with the walk's own state
// type and operations (callables taking (Element, Traverse_Control&, State&)),
// so every instantiation keeps its own state and the order of calls of the
// underlying traversal:
//
//   Locate          walks from a state that starts as Nil_Element (or the
//                   state type's default) and returns the final state;
//                   failures pass to the caller.
//   Guarded_Walk    initialises the state, walks unless the element is nil,
//                   and reports a failure through the log instead of
//                   propagating it; the state keeps what was gathered.
//   Walk_Elements   the unit walk: body blocks are not handed to the
//                   pre-operation, nor, with Major_Elements_Only, anything
//                   that is not a major element; a pre-operation that meets
//                   an uncompiled construct is warned about and the walk
//                   goes on.
#pragma once

#include <new>
#include <string>
#include <string_view>

#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_kinds.h"
#include "asis/asis_statements.h"
#include "asis/traverse_element.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "support/exception_utilities.h"

namespace Ada_Traversal {

using Asis::Element;
using Asis::Traverse_Control;

using Quit = Exception_Utilities::Named<"ADA_TRAVERSAL.QUIT">;

// The advice line of a guarded walk's failure report.
inline constexpr std::string_view Partial_Results_Advice = "Expect partial analysis results for this Unit.";

inline constexpr std::string_view Inconsistent_Unit_Message = "Unit is inconsistently compiled";
inline constexpr std::string_view Recompile_Advice = "Try Cleaning and Re-Compilation.";
inline constexpr std::string_view Storage_Error_Message = "Traversal terminated due to Storage_Error";
inline constexpr std::string_view Unhandled_Exception_Message = "Traversal terminated due to Unhandled_Exception";
inline constexpr std::string_view Asis_Failed_Message = "Traversal terminated with ASIS_FAILED, Status: ";
inline constexpr std::string_view Other_Exception_Message = "Traversal terminated due to unhandled exception ";
inline constexpr std::string_view Uncompiled_Construct_Warning = "Skipping uncompiled construct";

// Sets Control to CONTINUE; the state is left alone.
struct No_Operation {
  template <typename State>
  void operator()(Element, Traverse_Control& Control, State&) const {
    Control = Traverse_Control::CONTINUE;
  }
};

// Leaves Control alone and sets Flag to False.
void Clear_Flag(Element E, Traverse_Control& Control, bool& Flag);

// Whether an element of E's kind can hold declarations or statements below
// it (walks that look only for those skip the others).
bool May_Contain_Declarations_Or_Statements(Element E);

// Reports the failure being handled for a walk of E (call inside a handler).
void Report_Walk_Failure(Element E);

template <typename State = Element, typename Pre, typename Post>
State Locate(Element E, Pre&& Pre_Operation, Post&& Post_Operation) {
  State state{};
  Traverse_Control control = Traverse_Control::CONTINUE;
  Asis::Traverse_Element(E, control, state, Pre_Operation, Post_Operation);
  return state;
}

template <typename State, typename Initialize, typename Pre, typename Post>
void Guarded_Walk(Element E, State& S, Initialize&& Initialize_State, Pre&& Pre_Operation,
                  Post&& Post_Operation) {
  Initialize_State(S);
  if (E.Is_Nil()) return;
  try {
    Traverse_Control control = Traverse_Control::CONTINUE;
    Asis::Traverse_Element(E, control, S, Pre_Operation, Post_Operation);
  } catch (...) {
    Report_Walk_Failure(E);
  }
}

template <typename State, typename Pre, typename Post>
void Walk_Elements(Element E, State& S, Pre&& Pre_Operation, Post&& Post_Operation,
                   bool Major_Elements_Only) {
  auto body_block = [](Element e) {
    return Asis_Statements::Kind(e) == Asis::Statement_Kinds::A_BLOCK_STATEMENT &&
           Asis_Elements::Element_Kind(Asis_Elements::Enclosing_Element(e)) ==
               Asis::Element_Kinds::A_DECLARATION;
  };
  auto pre = [&](Element e, Traverse_Control& control, State& state) {
    if (body_block(e)) return;
    if (Major_Elements_Only && !Ada_Program::Is_Major_Element(e)) return;
    try {
      Pre_Operation(e, control, state);
    } catch (const Asis::Asis_Failed& failure) {
      if (failure.Status() != Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR) throw;
      Logging::Put_Message(std::string(Uncompiled_Construct_Warning) + Ada_Program::Element_Image(e),
                           Logging::Message_Kind::WARNING_MSG);
      control = Traverse_Control::CONTINUE;
    }
  };
  Traverse_Control control = Traverse_Control::CONTINUE;
  Asis::Traverse_Element(E, control, S, pre, Post_Operation);
}

}  // namespace Ada_Traversal

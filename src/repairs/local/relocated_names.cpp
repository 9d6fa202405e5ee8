/*
 * Rewrites an expression's text so that its names and operators keep their meaning at another
 * place. Expression_At first walks the expression with Relocate, which collects replacement texts
 * by token position in one shared Relocation, and then copies the source tokens with the
 * replacements put in. The walk must finish before the copy, and a single name that cannot be
 * written leaves the whole expression without a result. Operators that the place does not see
 * become prefix calls, whose operands go through Expression_At again.
 */
#include "repairs/local/relocated_names.h"

#include <map>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/expression_types.h"
#include "asis/types/type_views.h"
#include "program_model/names_and_expressions.h"
#include "semantics/decls.h"
#include "semantics/misc_utilities.h"
#include "semantics/visibility.h"

namespace Relocated_Names {
namespace {

using Asis::Declaration_Kinds;
using Kinds = Names_And_Expressions::Expression_Kinds;

// Relocate_Name leaves names declared this way as they stand: they get no replacement and do not
// count as a failure.
bool Is_Component(Element Declaration) {
  switch (Asis_Declarations::Kind(Declaration)) {
    case Declaration_Kinds::A_COMPONENT_DECLARATION:
    case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION:
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
      return true;
    default:
      return false;
  }
}

// One name of the expression to be written anew: its tokens and its text.
struct Replacement {
  std::uint32_t Last_Token;
  std::string Text;
};

// The state of one walk. Replacements is keyed by the first token of the replaced text. Failed is
// set but not cleared, and once it is set the collected entries are not used.
struct Relocation {
  Element Place;
  Element Instance;
  std::map<std::uint32_t, Replacement> Replacements;
  bool Failed = false;
};

// An empty Text means that no name could be written, which is how Name_At reports it, so the walk
// fails instead of dropping the name from the expression.
void Replace(Element E, const std::string& Text, Relocation& R) {
  if (Text.empty()) {
    R.Failed = true;
    return;
  }
  R.Replacements[E.data().first_token] = Replacement{E.data().last_token, Text};
}

// An operator call that Place may write as it is: a predefined operator
// of a type of Standard (or a universal type), or an operator declared
// around Place.
bool Operator_Seen_At(Element Call, Element Place) {
  if (Names_And_Expressions::Calls_Predefined_Function(Call)) {
    const std::vector<Element> operands = Asis_Expressions::Function_Call_Parameters(Call);
    if (operands.empty()) return false;
    const Element view = Expression_Types::Type_Of(Asis_Statements::Actual_Parameter(operands.front()));
    if (view.Is_Nil()) return false;
    if (Type_Views::Is_Of_Standard(Type_Views::First_Subtype(view))) return true;
    return Visibility::Is_Declared_Around(Type_Views::First_Subtype(view), Place);
  }
  const Element called = Asis_Expressions::Corresponding_Called_Function(Call);
  return !called.Is_Nil() && Visibility::Is_Declared_Around(called, Place);
}

void Relocate(Element E, Relocation& R);

// The name of the operator an operator call calls, as Place may write it:
// the operator symbol where a use clause makes the operator visible, else
// its expanded name (Lib."+"); "" when neither can be written. A
// predefined operator is declared with the type of its operands.
std::string Operator_Name_At(Element Call, const Relocation& R) {
  std::string symbol(Asis_Expressions::Name(Asis_Expressions::Prefix(Call)));
  if (symbol.empty()) return {};
  // The symbol is brought to its quoted form because Relocate_Operator_Call tells a bare symbol
  // from an expanded name by the leading quote.
  if (symbol.front() != '"') symbol = '"' + symbol + '"';
  if (Names_And_Expressions::Calls_Predefined_Function(Call)) {
    const std::vector<Element> operands = Asis_Expressions::Function_Call_Parameters(Call);
    if (operands.empty()) return {};
    const Element type = Type_Views::First_Subtype(
        Expression_Types::Type_Of(Asis_Statements::Actual_Parameter(operands.front())));
    if (Asis_Elements::Element_Kind(type) != Asis::Element_Kinds::A_DECLARATION) return {};
    const std::vector<Element> names = Asis_Declarations::Names(type);
    if (names.empty()) return {};
    const std::string type_name = Name_At(names.front(), "", R.Place, R.Instance);
    if (type_name.empty()) return {};
    // The type's own name is cut off and its prefix kept: in "Lib.Count" dot is 3, so "Lib." is
    // joined with the symbol to Lib."+". A type name without a dot gives the bare symbol.
    const std::size_t dot = type_name.rfind('.');
    return dot == std::string::npos ? symbol : type_name.substr(0, dot + 1) + symbol;
  }
  const Element called = Asis_Expressions::Corresponding_Called_Function(Call);
  if (called.Is_Nil()) return {};
  const std::vector<Element> names = Asis_Declarations::Names(called);
  if (names.empty()) return {};
  return Name_At(names.front(), symbol, R.Place, R.Instance);
}

// An operator call that Place does not see as written: in place when a use
// clause makes its operator visible, else in prefix notation with the
// operator's expanded name: Lib."+" (Lib.Start, 1).
void Relocate_Operator_Call(Element Call, Relocation& R) {
  const std::string name = Operator_Name_At(Call, R);
  if (name.empty()) {
    R.Failed = true;
    return;
  }
  const std::vector<Element> operands = Asis_Expressions::Function_Call_Parameters(Call);
  // The infix form stays, so the operator itself gets no entry and only names inside the operands
  // do.
  if (name.front() == '"') {
    for (const Element& operand : operands) Relocate(Asis_Statements::Actual_Parameter(operand), R);
    return;
  }
  std::string text = name + " (";
  bool first = true;
  for (const Element& operand : operands) {
    // Each operand is built as finished text by a walk of its own, since the call becomes a single
    // replacement and the copying loop would skip entries for tokens inside it.
    const std::optional<std::string> value =
        Expression_At(Asis_Statements::Actual_Parameter(operand), R.Place, R.Instance);
    if (!value) {
      R.Failed = true;
      return;
    }
    text += (first ? "" : ", ") + *value;
    first = false;
  }
  Replace(Call, text + ")", R);
}

void Relocate_Children(Element E, Relocation& R) {
  for (const Element& child : Asis_Elements::Child_Elements(E)) {
    if (R.Failed) return;
    Relocate(child, R);
  }
}

// E is the text to be replaced and Selector the name that is looked up. They are the same for a
// simple name; for an expanded name the old prefix is replaced along with the selector.
void Relocate_Name(Element E, Element Selector, const std::string& As_Written, Relocation& R) {
  const Element definition = Asis_Expressions::Corresponding_Name_Definition(Selector);
  if (definition.Is_Nil()) {
    R.Failed = true;
    return;
  }
  if (Is_Component(Decls::Enclosing_Declaration(definition))) return;
  Replace(E, Name_At(definition, As_Written, R.Place, R.Instance), R);
}

// A selected component whose prefix denotes a package, a subprogram or
// another region (an expanded name), not an object.
bool Is_Expanded_Name(Element E) {
  const Element prefix = Asis_Expressions::Prefix(E);
  const Element selector = Asis_Expressions::Name_Definition_Of_Name(prefix);
  if (selector.Is_Nil()) return false;
  const Element declaration = Decls::Enclosing_Declaration(selector);
  if (Visibility::Opens_Region(declaration)) return true;
  switch (Asis_Declarations::Kind(declaration)) {
    case Declaration_Kinds::A_PACKAGE_INSTANTIATION:
    case Declaration_Kinds::A_PACKAGE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

// Records what must change in E and writes no text itself. In Lib.Rec.Field, with Lib a package
// and Rec an object, the outer prefix is no region, so the walk goes down to Lib.Rec, replaces
// that and leaves .Field to be copied.
void Relocate(Element E, Relocation& R) {
  if (R.Failed || E.Is_Nil()) return;
  switch (Names_And_Expressions::Expression_Kind(E)) {
    case Kinds::A_SIMPLE_NAME:
    case Kinds::AN_ENUMERATION_LITERAL:
    case Kinds::A_CHARACTER_LITERAL:
    case Kinds::AN_OPERATOR_SYMBOL:
      // A formal parameter name, as Left in F (Left => X), is resolved by the called subprogram
      // and not by what Place sees, so it stays.
      if (Misc_Utilities::Is_Formal_Parameter_Name(E) || Misc_Utilities::Is_Non_Reference_Name(E)) return;
      Relocate_Name(E, E, std::string(Asis_Expressions::Name(E)), R);
      return;
    case Kinds::A_SELECTED_COMPONENT:
      if (Is_Expanded_Name(E)) {
        Relocate_Name(E, Asis_Expressions::Selector(E), "", R);
      } else {
        Relocate(Asis_Expressions::Prefix(E), R);
      }
      return;
    case Kinds::A_FUNCTION_CALL:
      if (!Asis_Expressions::Is_Prefix_Call(E)) {
        if (!Operator_Seen_At(E, R.Place)) {
          Relocate_Operator_Call(E, R);
          return;
        }
        for (const Element& operand : Asis_Expressions::Function_Call_Parameters(E)) {
          Relocate(Asis_Statements::Actual_Parameter(operand), R);
        }
        return;
      }
      Relocate_Children(E, R);
      return;
    case Kinds::AN_ATTRIBUTE:
      // The designator, such as First in T'First, is no declared name, so the walk takes just the
      // prefix and the arguments.
      Relocate(Asis_Expressions::Prefix(E), R);
      for (const Element& argument : Asis_Expressions::Attribute_Designator_Arguments(E)) Relocate(argument, R);
      return;
    default:
      Relocate_Children(E, R);
      return;
  }
}

}  // namespace

std::string Name_At(Element Definition, const std::string& As_Written, Element Place, Element Instance) {
  Visibility::Answer name = Visibility::Relocated_Name(Definition, As_Written, Place, Instance);
  return name.Found() ? std::move(name.Text) : std::string();
}

std::optional<std::string> Expression_At(Element Expression, Element Place, Element Instance) {
  Relocation relocation{Place, Instance, {}, false};
  // An Asis_Error raised during the walk ends in the same empty answer as a name that cannot be
  // written.
  try {
    Relocate(Expression, relocation);
  } catch (const Asis::Asis_Error&) {
    return std::nullopt;
  }
  if (relocation.Failed) return std::nullopt;
  const Asis::Syntax::Tree& tree = *Expression.unit;
  const std::uint32_t first = Expression.data().first_token;
  const std::uint32_t last = Expression.data().last_token;
  if (first == Asis::Syntax::No_Token || last == Asis::Syntax::No_Token) return std::nullopt;
  std::string text;
  for (std::uint32_t t = first; t <= last; ++t) {
    if (t > first) {
      // The blanks between two tokens of one line stay; a line break or a
      // comment between them becomes one blank.
      const std::uint32_t from = tree.tokens[t - 1].offset + tree.tokens[t - 1].length;
      // The gap is measured from the end of the previous source token, so after a replacement it
      // is the one that followed the replaced text.
      const std::string_view gap = std::string_view(tree.text).substr(from, tree.tokens[t].offset - from);
      text += gap.find('\n') != std::string_view::npos || gap.find("--") != std::string_view::npos ? std::string(" ")
                                                                                                    : std::string(gap);
    }
    const auto replacement = relocation.Replacements.find(t);
    if (replacement != relocation.Replacements.end()) {
      text += replacement->second.Text;
      // Jumps to the end of the replaced range: an entry at token 5 with Last_Token 7 sets t to 7,
      // and the loop goes on at 8.
      t = replacement->second.Last_Token;
    } else {
      text += tree.token_text(t);
    }
  }
  return text;
}

}  // namespace Relocated_Names

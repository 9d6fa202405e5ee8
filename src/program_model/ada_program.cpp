/*
 * Answers questions about the elements of an Ada program: what kind they are, which major element
 * encloses them, what text, lines and comments they have, and how to name them in the log.
 * Elements without text of their own take a second path, which works out a line and an image from
 * their parts. The site and place classes at the end build on these functions to tell where a
 * failure happened, and they hand the unit's name on to Unit_Name_Images. Nothing here keeps state
 * between calls.
 */
#include "program_model/ada_program.h"

#include <exception>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_environment.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/traverse_element.h"
#include "configuration/analysis_switches.h"
#include "environment/path_names.h"
#include "logging/unit_name_images.h"
#include "program_model/declarations.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"

namespace Ada_Program {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element_Kinds;
using Asis::Expression_Kinds;
using Asis::Operator_Kinds;
using Asis::Statement_Kinds;
using Asis::Traverse_Control;

// Carriage returns at either end of a line of a file written with CR LF.
std::string Trim_Carriage_Returns(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] == '\r') ++first;
  while (last > first && text[last - 1] == '\r') --last;
  // A text of nothing but carriage returns gives an empty string, since the second loop stops
  // where the first one ended.
  return std::string(text.substr(first, last - first));
}

std::string Stripped(std::string_view text) {
  return Text_Utilities::Strip_Blanks(text);
}

// The actual parameters of a call in the order written.
std::vector<Element> Actuals_Of(Element call) {
  std::vector<Element> actuals;
  for (const Element& association : Asis_Expressions::Function_Call_Parameters(call)) {
    // The list may hold associations or bare expressions. Associations are unwrapped, so callers
    // get the expressions themselves in both cases.
    if (Asis_Elements::Element_Kind(association) == Element_Kinds::A_PARAMETER_ASSOCIATION) {
      actuals.push_back(Asis_Statements::Actual_Parameter(association));
    } else {
      actuals.push_back(association);
    }
  }
  return actuals;
}

// The operator belongs to the prefix of the call, which is the function name: for A = B that is
// "=".
Operator_Kinds Operator_Of_Call(Element call) {
  return Asis_Expressions::Operator_Kind(Asis_Expressions::Prefix(call));
}

// The line of an expression that has no text of its own, from its parts.
int Implicit_First_Line(Element e) {
  // Zero means that no line is known; callers must not take it for a line of the file.
  if (Asis_Elements::Element_Kind(e) != Element_Kinds::AN_EXPRESSION) return 0;
  switch (Asis_Expressions::Kind(e)) {
    case Expression_Kinds::A_PARENTHESIZED_EXPRESSION:
      return Implicit_First_Line(Asis_Expressions::Expression_Parenthesized(e));
    case Expression_Kinds::A_FUNCTION_CALL: {
      const Operator_Kinds op = Operator_Of_Call(e);
      if (op == Operator_Kinds::A_NOT_OPERATOR) {
        const auto actuals = Actuals_Of(e);
        // An inequality can be held as not (A = B) with no text for the outer parts. The search
        // goes from the "not" through the parentheses to the equality call, which yields the line
        // of A.
        return actuals.empty() ? 0 : Implicit_First_Line(actuals.front());
      }
      if (op == Operator_Kinds::AN_EQUAL_OPERATOR) {
        const auto actuals = Actuals_Of(e);
        // The left operand is normally written in the source, so the full lookup is used here. It
        // can come back to this function for an operand without text, but always with a smaller
        // part, so the recursion ends.
        return actuals.empty() ? 0 : First_Line_Of(actuals.front());
      }
      return 0;
    }
    default:
      return 0;
  }
}

// These kinds are major elements without a further test. Is_Major_Element and
// Enclosing_Major_Element both rely on this list, so a kind added here changes both alike.
bool Is_Clause_Or_Pragma_Or_Representation(Element_Kinds kind) {
  return kind == Element_Kinds::A_WITH_CLAUSE || kind == Element_Kinds::A_USE_PACKAGE_CLAUSE ||
         kind == Element_Kinds::A_USE_TYPE_CLAUSE || kind == Element_Kinds::A_PRAGMA ||
         kind == Element_Kinds::A_REPRESENTATION_CLAUSE;
}

// Declarations that count as part of the construct around them: a loop parameter belongs to its
// loop, an enumeration literal to its type. The search for an enclosing major element passes over
// them.
bool Is_Climbed_Over(Declaration_Kinds kind) {
  return kind == Declaration_Kinds::A_LOOP_PARAMETER_SPECIFICATION ||
         kind == Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION;
}

}  // namespace

// ---------------------------------------------------------------------------
// Classification

std::string_view Image(Major_Element_Kinds Kind) {
  switch (Kind) {
    case Major_Element_Kinds::A_CONTEXT_CLAUSE: return "A_CONTEXT_CLAUSE";
    case Major_Element_Kinds::A_DECLARATION: return "A_DECLARATION";
    case Major_Element_Kinds::A_STATEMENT: return "A_STATEMENT";
    case Major_Element_Kinds::A_PRAGMA: return "A_PRAGMA";
    case Major_Element_Kinds::A_REPRESENTATION_CLAUSE: return "A_REPRESENTATION_CLAUSE";
    case Major_Element_Kinds::NOT_A_MAJOR_ELEMENT: return "NOT_A_MAJOR_ELEMENT";
  }
  // Reached only by a value that none of the cases names.
  return "";
}

std::string_view Image(Identifier_Kinds Kind) {
  switch (Kind) {
    case Identifier_Kinds::AN_IDENTIFIER_DEFINITION: return "AN_IDENTIFIER_DEFINITION";
    case Identifier_Kinds::AN_IDENTIFIER_REFERENCE: return "AN_IDENTIFIER_REFERENCE";
    case Identifier_Kinds::NOT_AN_IDENTIFIER: return "NOT_AN_IDENTIFIER";
  }
  return "";
}

std::string_view Image(Prompt_Kinds Kind) {
  switch (Kind) {
    case Prompt_Kinds::AN_ALTERNATIVE_PROMPT: return "AN_ALTERNATIVE_PROMPT";
    case Prompt_Kinds::A_COMPILATION_UNIT_PROMPT: return "A_COMPILATION_UNIT_PROMPT";
    case Prompt_Kinds::A_CONTEXT_CLAUSE_PROMPT: return "A_CONTEXT_CLAUSE_PROMPT";
    case Prompt_Kinds::A_DECLARATION_PROMPT: return "A_DECLARATION_PROMPT";
    case Prompt_Kinds::AN_EXPRESSION_PROMPT: return "AN_EXPRESSION_PROMPT";
    case Prompt_Kinds::A_GENERIC_PARAMETER_PROMPT: return "A_GENERIC_PARAMETER_PROMPT";
    case Prompt_Kinds::AN_IDENTIFIER_PROMPT: return "AN_IDENTIFIER_PROMPT";
    case Prompt_Kinds::A_PRAGMA_PROMPT: return "A_PRAGMA_PROMPT";
    case Prompt_Kinds::A_STATEMENT_PROMPT: return "A_STATEMENT_PROMPT";
    case Prompt_Kinds::NOT_A_PROMPT: return "NOT_A_PROMPT";
  }
  return "";
}

// Goes by the element kind alone. A loop parameter specification is thus A_DECLARATION here,
// although Is_Major_Element rejects it; callers that care must ask both.
Major_Element_Kinds Major_Element_Kind(Element E) {
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::A_WITH_CLAUSE:
    case Element_Kinds::A_USE_PACKAGE_CLAUSE:
    case Element_Kinds::A_USE_TYPE_CLAUSE:
      return Major_Element_Kinds::A_CONTEXT_CLAUSE;
    case Element_Kinds::A_DECLARATION:
      return Major_Element_Kinds::A_DECLARATION;
    case Element_Kinds::A_STATEMENT:
      return Major_Element_Kinds::A_STATEMENT;
    case Element_Kinds::A_PRAGMA:
      return Major_Element_Kinds::A_PRAGMA;
    case Element_Kinds::A_REPRESENTATION_CLAUSE:
      return Major_Element_Kinds::A_REPRESENTATION_CLAUSE;
    default:
      return Major_Element_Kinds::NOT_A_MAJOR_ELEMENT;
  }
}

bool Is_Major_Element(Element E) {
  const Element_Kinds kind = Asis_Elements::Element_Kind(E);
  if (kind == Element_Kinds::A_DECLARATION) return !Is_Climbed_Over(Asis_Declarations::Kind(E));
  return kind == Element_Kinds::A_STATEMENT || Is_Clause_Or_Pragma_Or_Representation(kind);
}

Identifier_Kinds Identifier_Kind(Element E) {
  const Element_Kinds kind = Asis_Elements::Element_Kind(E);
  if (kind == Element_Kinds::AN_ENTITY_NAME_DEFINITION) return Identifier_Kinds::AN_IDENTIFIER_DEFINITION;
  if (kind != Element_Kinds::AN_EXPRESSION) return Identifier_Kinds::NOT_AN_IDENTIFIER;
  switch (Asis_Expressions::Kind(E)) {
    case Expression_Kinds::A_SIMPLE_NAME:
      return Identifier_Kinds::AN_IDENTIFIER_REFERENCE;
    case Expression_Kinds::A_SELECTED_COMPONENT: {
      // The expanded name of a child unit in its own declaration.
      const Element parent = Asis_Elements::Enclosing_Element(E);
      switch (Asis_Declarations::Kind(parent)) {
        case Declaration_Kinds::A_PACKAGE_DECLARATION:
        case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
        case Declaration_Kinds::A_PROCEDURE_DECLARATION:
        case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
        case Declaration_Kinds::A_FUNCTION_DECLARATION:
        case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
        case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
        case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
        case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION: {
          const auto names = Asis_Declarations::Names(parent);
          // Only the unit's own name counts as a definition. In the declaration of package A.B the
          // element A.B is identical to the first name; another selected component directly under
          // the same declaration is not an identifier. Identity is compared, not text, so an equal
          // spelling elsewhere does not match.
          if (!names.empty() && Asis_Elements::Is_Identical(E, names.front())) {
            return Identifier_Kinds::AN_IDENTIFIER_DEFINITION;
          }
          return Identifier_Kinds::NOT_AN_IDENTIFIER;
        }
        default:
          return Identifier_Kinds::NOT_AN_IDENTIFIER;
      }
    }
    default:
      return Identifier_Kinds::NOT_AN_IDENTIFIER;
  }
}

Element Enclosing_Major_Element(Element E) {
  if (E.Is_Nil()) return Nil_Element;
  // The search starts at the parent, so a major element does not find itself.
  Element c = Asis_Elements::Enclosing_Element(E);
  while (!c.Is_Nil()) {
    const Element_Kinds kind = Asis_Elements::Element_Kind(c);
    if (Is_Clause_Or_Pragma_Or_Representation(kind)) return c;
    if (kind == Element_Kinds::A_STATEMENT) {
      // A block directly under a declaration stands for the body of that declaration, so the
      // declaration is the answer. A block among other statements is a statement of its own and is
      // returned.
      if (Asis_Statements::Kind(c) == Statement_Kinds::A_BLOCK_STATEMENT) {
        const Element parent = Asis_Elements::Enclosing_Element(c);
        if (Asis_Elements::Element_Kind(parent) == Element_Kinds::A_DECLARATION) return parent;
      }
      return c;
    }
    if (kind == Element_Kinds::A_DECLARATION && !Is_Climbed_Over(Asis_Declarations::Kind(c))) return c;
    c = Asis_Elements::Enclosing_Element(c);
  }
  // No major element was found up to the root, as for an element with only climbed-over
  // declarations around it.
  return Nil_Element;
}

bool Aggregate_Within_Limit(Element Expression) {
  const int limit = Analysis_Switches::IGNORE_AGGREGATES_OVER_N_LINES;
  // With this value every expression passes, and neither its kind nor its span is looked at.
  if (limit == 2147483647) return true;
  switch (Asis_Expressions::Kind(Expression)) {
    case Expression_Kinds::A_RECORD_AGGREGATE:
    case Expression_Kinds::AN_ARRAY_AGGREGATE:
    case Expression_Kinds::AN_EXTENSION_AGGREGATE:
      break;
    default:
      // The limit concerns aggregates only; other expressions pass whatever their length.
      return true;
  }
  const Asis::Span span = Asis_Text::Element_Span(Expression);
  return span.Last_Line - span.First_Line < limit;
}

// A prompt is an element that exists but has no element kind; a nil element is not a prompt.
bool Is_Prompt(Element E) {
  return !E.Is_Nil() && Asis_Elements::Element_Kind(E) == Element_Kinds::NOT_AN_ELEMENT;
}

Prompt_Kinds Prompt_Kind(Element E) {
  // The position in this table is cast to Prompt_Kinds, so both must keep the same order, starting
  // at zero. Inserting a text or an enumerator on one side only would shift all later results.
  static constexpr std::string_view kPrompts[] = {
      "[alternative]", "[comp_unit]",  "[context_clause]", "[declaration]", "[expression]",
      "[generic_parameter]", "[identifier]", "[pragma]", "[statement]"};
  // The comparison below is exact, so surrounding blanks have to go first.
  const std::string text = Stripped(Ada_Program::Element_Image(E));
  for (std::size_t i = 0; i < std::size(kPrompts); ++i) {
    if (text == kPrompts[i]) return static_cast<Prompt_Kinds>(i);
  }
  return Prompt_Kinds::NOT_A_PROMPT;
}

// ---------------------------------------------------------------------------
// Text, lines and comments

int First_Line_Of(Element E) {
  // Is_Text_Available raises nothing (noexcept), whatever the element.
  if (Asis_Text::Is_Text_Available(E)) return Asis_Text::First_Line_Number(E);
  // Without text the line comes from the parts, and is 0 when they give none either.
  return Implicit_First_Line(E);
}

std::string Element_Image(Element E) {
  // Is_Text_Available raises nothing (noexcept), whatever the element.
  const bool available = Asis_Text::Is_Text_Available(E);
  // Nil must be sorted out before the fallback, which would answer "<No Image>" instead of an
  // empty string.
  if (E.Is_Nil()) return "";
  if (!available) return Expression_Image(E);
  return Asis_Text::Image(E);
}

// Rebuilds the text of an expression that has none, which succeeds only for an inequality held as
// a negated equality; other forms give "<No Image>".
std::string Expression_Image(Element E) {
  if (Asis_Elements::Element_Kind(E) != Element_Kinds::AN_EXPRESSION) return "<No Image>";
  switch (Asis_Expressions::Kind(E)) {
    case Expression_Kinds::A_PARENTHESIZED_EXPRESSION:
      return Expression_Image(Asis_Expressions::Expression_Parenthesized(E));
    case Expression_Kinds::A_FUNCTION_CALL: {
      const Operator_Kinds op = Operator_Of_Call(E);
      const auto actuals = Actuals_Of(E);
      if (op == Operator_Kinds::AN_EQUAL_OPERATOR && !actuals.empty()) {
        // An equality call that arrives here is taken as the inner part of an inequality, so it is
        // written with "/=": not (A = B) becomes "A /= B". Do not use this function for an
        // equality that has its own text; Element_Image gives that text.
        return Ada_Program::Element_Image(actuals.front()) + " /= " + Ada_Program::Element_Image(actuals.back());
      }
      if (op == Operator_Kinds::A_NOT_OPERATOR && !actuals.empty()) {
        // No "not" is added, because the "/=" written for the operand already expresses it.
        return Expression_Image(actuals.front());
      }
      return "<No Image>";
    }
    default:
      return "<No Image>";
  }
}

// Asks the library directly, without the nil test and the fallback of Element_Image.
std::string Raw_Image(Element E) { return Asis_Text::Image(E); }

std::string Element_Class_Tag(Element E) { return Asis_Text::Image(E); }

String_List Text_Lines(Element E) {
  String_List result;
  for (const Asis::Line& line : Asis_Text::Lines(E)) {
    // Files with CR LF and with LF endings thus give the same lines; indentation is kept.
    result.Append(Trim_Carriage_Returns(Asis_Text::Image(line)));
  }
  return result;
}

bool Is_Comment_Line(std::string_view Text) {
  const std::string trimmed = String_Utilities::Trim(Text, ' ');
  // The size is tested first, so that an empty text or a single "-" is not indexed past its end.
  return trimmed.size() >= 2 && trimmed[0] == '-' && trimmed[1] == '-';
}

String_List Leading_Comments(Element E) {
  String_List result;
  // The unit's text starts at line 1: comments above its first clause are
  // the leading comments of that clause.
  const int first = Asis_Text::First_Line_Number(E);
  if (first <= 1) return result;
  const std::vector<Asis::Line> lines = Asis_Text::Lines(E, 1, first - 1);
  // Starts past the end: if the line just above the element is no comment, it stays there and the
  // result is empty.
  std::size_t block_start = lines.size();
  for (std::size_t i = lines.size(); i > 0; --i) {
    const std::string text = Stripped(Trim_Carriage_Returns(Asis_Text::Image(lines[i - 1])));
    if (!Is_Comment_Line(text)) break;
    block_start = i - 1;
  }
  // A second pass downwards puts the comments in source order. They keep their indentation here,
  // whereas Trailing_Comments returns stripped text.
  for (std::size_t i = block_start; i < lines.size(); ++i) {
    result.Append(Trim_Carriage_Returns(Asis_Text::Image(lines[i])));
  }
  return result;
}

String_List Trailing_Comments(Element E) {
  String_List result;
  const int last = Asis_Text::Last_Line_Number(E);
  // A nil element has no unit to ask, so its text counts as having no lines.
  const int text_last = E.Is_Nil() ? 0 : E.unit->line_count();
  // Leaves when the element has no line or ends on the last one; otherwise the range from last + 1
  // holds at least one line.
  if (last == 0 || last >= text_last) return result;
  for (const Asis::Line& line : Asis_Text::Lines(E, last + 1, text_last)) {
    const std::string text = Stripped(Trim_Carriage_Returns(Asis_Text::Image(line)));
    // Only comments that follow without a gap belong to the element; a blank line or code ends
    // them.
    if (!Is_Comment_Line(text)) break;
    result.Append(text);
  }
  return result;
}

String_List Comments_Of(Element E) {
  String_List result;
  for (const Asis::Line& line : Asis_Text::Lines(E)) {
    const std::string comment = Asis_Text::Comment_Image(line);
    // Lines without a comment add nothing, so positions in this list do not match those of
    // Text_Lines.
    if (!comment.empty()) result.Append(comment);
  }
  return result;
}

// ---------------------------------------------------------------------------
// Named block and loop statements

namespace Conversion {

// Walks the tree below Within and returns the first block or loop statement with the given name,
// or Nil_Element when there is none.
Element Find_Named_Statement(std::string_view Name, Element Within) {
  Element result = Nil_Element;
  // The traversal passes a state to both operations; this search has no use for one and keeps its
  // result in the captured variable.
  int unused_state = 0;
  Traverse_Control control = Traverse_Control::CONTINUE;
  auto locate_named = [&](Element e, Traverse_Control& c, int&) {
    Element name = Nil_Element;
    if (Asis_Elements::Element_Kind(e) == Element_Kinds::A_STATEMENT) {
      switch (Asis_Statements::Kind(e)) {
        case Statement_Kinds::A_BLOCK_STATEMENT:
          name = Asis_Statements::Block_Simple_Name(e);
          break;
        case Statement_Kinds::A_LOOP_STATEMENT:
          name = Asis_Statements::Loop_Simple_Name(e);
          break;
        default:
          break;
      }
    }
    // The name stays nil for other elements and for statements without a name, and must not be
    // asked for its text then.
    if (!name.Is_Nil() && String_Utilities::Equal(Asis_Expressions::Name(name), Name, true)) {
      result = e;
      // Ends the whole traversal. Without this a later statement of the same name, perhaps nested
      // in this one, would replace the result.
      c = Traverse_Control::TERMINATE_IMMEDIATELY;
    }
  };
  auto nothing = [](Element, Traverse_Control&, int&) {};
  Asis::Traverse_Element(Within, control, unused_state, locate_named, nothing);
  return result;
}

}  // namespace Conversion

// ---------------------------------------------------------------------------
// Status and debug images

std::string Asis_Status_Image() {
  // Describes the exception being handled, so this function gives its full answer only when called
  // from within a handler.
  const std::string location = Exception_Utilities::Current_Exception_Image(true, false);
  std::string text;
  // With no location to report, the text begins with the diagnosis itself.
  if (!location.empty()) text = "Raise location: " + location + ". Asis Diagnosis: ";
  text += Asis_Environment::Diagnosis();
  text += ">>STATUS: ";
  text += Asis::Image(Asis_Environment::Status());
  text += ", Version: ";
  text += Asis_Environment::ASIS_Implementor_Version();
  return text;
}

std::string Debug_Image(Element E) {
  // Has to come first, because the file name below is read through the element's unit.
  if (E.Is_Nil()) return "Nil_Element";
  const Asis::Span span = Asis_Text::Element_Span(E);
  return std::string(Asis::Image(Asis_Elements::Element_Kind(E))) + " " +
         std::string(Asis::Syntax::Kind_Image(E.kind())) + " at " + E.unit->file_name + ":" +
         std::to_string(span.First_Line) + ":" + std::to_string(span.First_Column) + ".." +
         std::to_string(span.Last_Line) + ":" + std::to_string(span.Last_Column);
}

std::string Debug_Image(const std::vector<Element>& Elements) {
  std::string text;
  // Each image ends with a line feed, the last one too; an empty list gives an empty string.
  for (const Element& e : Elements) text += Debug_Image(e) + "\n";
  return text;
}

std::string Debug_Image(const Element_List& List) {
  Element_List walk = List;  // the caller's cursor stays where it is
  std::string text;
  for (; !walk.Done(); walk.Next()) text += Debug_Image(walk.Value()) + "\n";
  return text;
}

std::string Debug_Image(String_List List) {
  std::string text;
  for (; !List.Done(); List.Next()) text += List.Value() + "\n";
  return text;
}

// ---------------------------------------------------------------------------
// Failure site

bool Element_Site::Is_Nil() const { return E_.Is_Nil(); }

int Element_Site::First_Line() const { return First_Line_Of(E_); }

std::string Element_Site::Unit_Unique_Name() const {
  if (E_.Is_Nil()) return "";
  // The library's name of the unit (predefined units are presented under
  // the environment's folder); the file read when no open library holds it.
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(E_);
  return unit.Is_Nil() ? E_.unit->file_name : Asis_Compilation_Units::Unique_Name(unit);
}

std::string Element_Site::Unit_Name_Image() const {
  // The same text that Unit_Name_Images gives for a null object.
  if (E_.Is_Nil()) return "<>";
  // The place is a local object handed over by address, so it must live until the call below
  // returns.
  const Program_Unit_Place place(E_);
  try {
    return Unit_Name_Images::Unit_Name_Image(
        Directory_Utilities::Path_Names::Resolve(Unit_Unique_Name()), &place);
  } catch (const Exception_Utilities::Ada_Exception&) {
    // Without a program library to tell subunits and child units apart the
    // unit's own header names it: 'S for a specification, 'B for a body,
    // nothing for a subunit.
    const Asis::Syntax::Unit_Header& header = E_.unit->header;
    if (header.unit_name.empty()) return "<>";
    // Tested before is_body, so that a subunit gets no 'B: Proc with the parent Pkg reads
    // "Pkg.Proc".
    if (header.is_subunit) return String_Utilities::Capitalize(header.parent_unit_name + "." + header.unit_name);
    return String_Utilities::Capitalize(header.unit_name) + (header.is_body ? "'B" : "'S");
  }
}

int Program_Unit_Place::First_Line() const { return First_Line_Of(E_); }

std::string Program_Unit_Place::Program_Unit_Path() const {
  // The names of the program units from below the unit declaration down to
  // the innermost one around the element.
  std::string path;
  // Walks outwards and stops at the unit declaration, whose name the image already carries, or
  // when no declaration is left.
  for (Element d = Declarations::Is_Within_Program_Unit(E_);
       !d.Is_Nil() && !Declarations::Is_Unit_Declaration(d);
       d = Declarations::Enclosing_Declaration(Asis_Elements::Enclosing_Element(d))) {
    const std::string names = Declarations::Names_Image(d);
    // Outer names go in front because the walk starts inside: P within Q first gives "P" and then
    // "Q.P".
    path = path.empty() ? names : names + "." + path;
  }
  return path;
}

// The text comes from the library and the current exception; the element plays no part in it.
std::string Element_Site::Status_Image() const { return Asis_Status_Image(); }

}  // namespace Ada_Program

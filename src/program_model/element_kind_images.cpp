/*
 * Turns kind values into short display texts, mostly by using the enumerator's value as an index
 * into a constant table. Kinds with few values, or whose text must be computed, use a switch
 * instead. Short_Kind_Name ties these together: it classifies an element by its major kind, asks
 * the matching query for the finer kind, and adds a word such as "decl" or "stmt". The tables
 * carry no keys, so their order has to follow the order of the enumerations.
 */
#include "program_model/element_kind_images.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"

namespace Element_Kind_Images {
namespace {

// Taking the table by reference keeps its length N as a template argument, so a table that is too
// short or too long stops the build. The assertion checks the count only; two entries swapped by
// mistake would still compile.
template <typename Kind, std::size_t N>
std::string_view From_Table(const std::string_view (&table)[N], Kind kind) {
  static_assert(N == Asis::Literal_Count<Kind>, "one name per literal");
  // The cast works as an index because the enumerators are numbered from zero without gaps. The
  // closing "Not a ..." value is an ordinary entry and needs its own text.
  return table[static_cast<std::size_t>(kind)];
}

// In the order of the interface's declaration kinds; the names after
// "Gen func param" are those of the later revisions' declarations.
constexpr std::string_view kDeclarationNames[] = {
    "Var", "Rec Comp", "Const", "Deferred const", "Gen obj param", "Discrim", "Parameter", "Int num",
    "Real num", "Exception", "Enum Lit", "Loop id", "Type", "Interface type", "Incomplete type",
    "Inc Tagged type", "Private Type", "Subtype", "Pkg spec", "Pkg body", "Proc spec", "Proc body",
    "Abstract Proc", "null proc", "Func spec", "Func body", "Abstract Func", "Object rename", "Excep rename",
    "Pkg rename", "Proc rename", "Func rename", "Gen pkg rename", "Gen proc rename", "Gen func rename",
    "Gen pkg", "Gen proc", "Gen func", "Pkg inst", "Proc inst", "Func inst", "Task", "Task body",
    "Task type", "Entry", "Entry body", "Protected", "Protected type", "Protected Body", "Proc subunit",
    "Protect subunit", "Func subunit", "Pkg subunit", "Task subunit", "Gen type param", "Gen Ptype param",
    "Gen pkg param", "Gen proc param", "Gen func param",
    "Expr func", "Return var", "Return const", "Entry index", "Choice param", "Elem iter", "Gen iter",
    "Not a declaration"};

// Entries are found by position alone, so a new statement kind needs its name inserted at the same
// place as its enumerator, before "Not a statement".
constexpr std::string_view kStatementNames[] = {
    "Null", "Assign", "Proc call", "Exit", "Return", "Ext Return", "Goto", "Entry call", "Delay",
    "delay until", "Abort", "Raise", "Code", "If", "Case", "Loop", "Block", "Accept", "Select",
    "Cond entry call", "Timed Entry Call", "Asynch select", "Requeue", "Requeue Abort", "Not a statement"};

constexpr std::string_view kRepresentationClauseNames[] = {"Attribute clause", "Enum Rep", "Record Rep",
                                                           "Address", "Not a rep clause"};

// The "Generic" entries name the formal types of generic units, so a formal integer type reads
// "Generic Integer" and an ordinary one "Integer".
constexpr std::string_view kTypeDefinitionNames[] = {
    "Subtype", "Enum", "Integer", "Modular", "Float", "Fixed", "Decimal Fixed", "Array", "Record", "Access",
    "Derived", "Derived with private", "Derived with record", "Protected", "Task", "Interface Type",
    "Private", "Limited private", "Generic Subtype", "Generic Integer", "Generic Modular", "Generic Float",
    "Generic Fixed", "Generic Decimal", "Generic Array", "Generic Access", "Generic Private",
    "Generic LPrivate", "Generic Derived", "Generic derived with private", "Universal Access",
    "Universal Integer", "Universal Real", "Universal Fixed", "Not a type definition"};

// Three neighbouring kinds share the text "Aggregate", so a name cannot be mapped back to one
// kind. This table is indexed directly and not through From_Table, so its length has to be kept in
// step with the enumeration by hand.
constexpr std::string_view kExpressionNames[] = {
    "Simple name", "Op symbol", "Indexed Component", "Slice", "Selected component", "Attribute",
    "Char lit", "Int lit", "Real lit", "Enum lit", "Null lit", "String lit", "Aggregate", "Aggregate",
    "Aggregate", "Type conversion", "Qualified expr", "Allocator", "Complex expr", "Func call",
    "Not an expression"};

// "Def in" stands for a parameter written without a mode and stays distinct from an explicit "in".
// Parameter_Mode_Image merges the two.
constexpr std::string_view kModeNames[] = {"Def in", "in", "out", "in out", "access", "Not a parameter"};

constexpr std::string_view kAttributeClauseNames[] = {
    "address", "alignment", "bit order", "component size", "external tag", "input", "machine radix",
    "output", "read", "small", "size", "storage pool", "storage size", "write", "imp defined",
    "not an attribute"};

// "+" and "-" appear twice on purpose: before and just after "&" stand the binary and the unary
// operators. Removing the seeming duplicates would shift every later name.
constexpr std::string_view kOperatorNames[] = {"and", "or", "xor", "=", "/=", "<", "<=", ">", ">=", "+", "-",
                                               "&", "+", "-", "*", "/", "mod", "rem", "**", "abs", "not",
                                               "not an operator"};

}  // namespace

std::string_view Context_Clause_Image(Unit_Kinds::Context_Clause_Kinds Kind) {
  switch (Kind) {
    case Unit_Kinds::Context_Clause_Kinds::A_WITH_CLAUSE: return "with";
    case Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE: return "use";
    case Unit_Kinds::Context_Clause_Kinds::A_USE_TYPE_CLAUSE: return "use type";
    case Unit_Kinds::Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE: return "Not a context clause";
  }
  // Reached only when Kind matches none of the cases above. The empty text then leaves
  // Short_Kind_Name with just " clause".
  return "";
}

std::string_view Declaration_Kind_Name(Asis::Declaration_Kinds Kind) { return From_Table(kDeclarationNames, Kind); }

std::string_view Statement_Kind_Name(Asis::Statement_Kinds Kind) { return From_Table(kStatementNames, Kind); }

// Returns a string and not a view, because the default branch cuts its text out of a longer image.
// The listed kinds have fixed spellings; the others are derived from their literal.
std::string Pragma_Kind_Name(Asis::Pragma_Kinds Kind) {
  using P = Asis::Pragma_Kinds;
  switch (Kind) {
    case P::A_CONTROLLED_PRAGMA: return "Controlled";
    case P::AN_ELABORATE_PRAGMA: return "Elaborate";
    case P::AN_INLINE_PRAGMA: return "Inline";
    case P::AN_INTERFACE_PRAGMA: return "Interface";
    case P::A_LIST_PRAGMA: return "List";
    case P::A_MEMORY_SIZE_PRAGMA: return "Memory_Size";
    case P::AN_OPTIMIZE_PRAGMA: return "Optimize";
    case P::A_PACK_PRAGMA: return "Pack";
    case P::A_PAGE_PRAGMA: return "Page";
    case P::A_PRIORITY_PRAGMA: return "Priority";
    case P::A_SHARED_PRAGMA: return "Shared";
    case P::A_STORAGE_UNIT_PRAGMA: return "Storage_Unit";
    case P::A_SUPPRESS_PRAGMA: return "Suppress";
    case P::A_SYSTEM_NAME_PRAGMA: return "System_Name";
    case P::AN_IMPLEMENTATION_DEFINED_PRAGMA: return "imp defined";
    case P::AN_UNKNOWN_PRAGMA: return "UNKNOWN";
    case P::NOT_A_PRAGMA: return "!!ERROR!!";
    default: {
      // The literal between its article and its "_PRAGMA".
      const std::string_view image = Asis::Image(Kind);
      // The first underscore ends the article and the last one starts the suffix, so underscores
      // inside the name survive. For "AN_ATTACH_HANDLER_PRAGMA" they are at 2 and 17, and the 14
      // characters from index 3 give "ATTACH_HANDLER". The image must therefore have an underscore
      // on both sides of the name.
      const std::size_t first = image.find('_');
      const std::size_t last = image.rfind('_');
      return std::string(image.substr(first + 1, last - first - 1));
    }
  }
}

std::string_view Representation_Clause_Name(Asis::Representation_Clause_Kinds Kind) {
  return From_Table(kRepresentationClauseNames, Kind);
}

std::string_view Type_Definition_Name(Asis::Type_Definition_Kinds Kind) {
  return From_Table(kTypeDefinitionNames, Kind);
}

std::string_view Expression_Kind_Name(Names_And_Expressions::Expression_Kinds Kind) {
  // Expression_Kinds here is the program model's own enumeration, not the interface's, and the
  // lookup has no length check. A kind added there needs an entry in kExpressionNames, or this
  // reads past the table.
  return kExpressionNames[static_cast<std::size_t>(Kind)];
}

std::string_view Identifier_Kind_Name(Ada_Program::Identifier_Kinds Kind) {
  switch (Kind) {
    case Ada_Program::Identifier_Kinds::AN_IDENTIFIER_DEFINITION: return "Id def";
    case Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE: return "Id ref";
    case Ada_Program::Identifier_Kinds::NOT_AN_IDENTIFIER: return "Not An Id";
  }
  return "";
}

// Goes from the coarse to the fine: major kinds are settled in the switch, and only elements
// without one reach the identifier, expression and type definition tests. Each finer query is
// asked only after the element's class is known.
std::string Short_Kind_Name(Element E) {
  switch (Ada_Program::Major_Element_Kind(E)) {
    case Ada_Program::Major_Element_Kinds::A_CONTEXT_CLAUSE:
      // The suffix is added to the bare clause word, so a use type clause becomes "use type" plus
      // " clause".
      return std::string(Context_Clause_Image(Unit_Kinds::Context_Clause_Kind(E))) + " clause";
    case Ada_Program::Major_Element_Kinds::A_DECLARATION:
      return std::string(Declaration_Kind_Name(Asis_Declarations::Kind(E))) + " decl";
    case Ada_Program::Major_Element_Kinds::A_STATEMENT:
      return std::string(Statement_Kind_Name(Asis_Statements::Kind(E))) + " stmt";
    case Ada_Program::Major_Element_Kinds::A_PRAGMA:
      return Pragma_Kind_Name(Asis_Elements::Pragma_Kind(E));
    case Ada_Program::Major_Element_Kinds::A_REPRESENTATION_CLAUSE:
      return std::string(Representation_Clause_Name(Asis_Representation_Clauses::Kind(E)));
    case Ada_Program::Major_Element_Kinds::NOT_A_MAJOR_ELEMENT:
      break;
  }
  // This must precede the expression test. An identifier reference that is also an expression is
  // reported as "Id ref" and would otherwise get its expression kind name.
  const Ada_Program::Identifier_Kinds identifier = Ada_Program::Identifier_Kind(E);
  if (identifier != Ada_Program::Identifier_Kinds::NOT_AN_IDENTIFIER) {
    return std::string(Identifier_Kind_Name(identifier));
  }
  const Asis::Element_Kinds kind = Asis_Elements::Element_Kind(E);
  if (kind == Asis::Element_Kinds::AN_EXPRESSION) {
    return std::string(Expression_Kind_Name(Names_And_Expressions::Expression_Kind(E)));
  }
  if (kind == Asis::Element_Kinds::A_TYPE_DEFINITION) {
    // The suffix tells a definition from the declaration around it: an array type's definition
    // reads "Array type def", while the declaration reads "Type decl".
    return std::string(Type_Definition_Name(Asis_Type_Definitions::Kind(E))) + " type def";
  }
  // Elements that fit none of the classes above still get a text, so callers need not handle a
  // failure for them here.
  return "unknown";
}

// Narrows in steps: a non-declaration gets a fixed text, a declaration that is no parameter gets
// its kind name, and only a parameter specification is asked for its mode.
std::string Parameter_Mode_Image(Element E) {
  if (Ada_Program::Major_Element_Kind(E) != Ada_Program::Major_Element_Kinds::A_DECLARATION) {
    return "Not a Declaration";
  }
  const Asis::Declaration_Kinds kind = Asis_Declarations::Kind(E);
  // A variable therefore yields "Var" and a generic formal object "Gen obj param", in both cases
  // without any mode.
  if (kind != Asis::Declaration_Kinds::A_PARAMETER_SPECIFICATION) return std::string(Declaration_Kind_Name(kind));
  switch (Asis_Declarations::Parameter_Kind(E)) {
    // An omitted mode means "in" in Ada, so both kinds give the same text.
    case Asis::Mode_Kinds::A_DEFAULT_IN_MODE:
    case Asis::Mode_Kinds::AN_IN_MODE:
      return "in parameter";
    case Asis::Mode_Kinds::AN_OUT_MODE:
      return "out parameter";
    case Asis::Mode_Kinds::AN_IN_OUT_MODE:
      return "in out parameter";
    case Asis::Mode_Kinds::AN_ACCESS_MODE:
      return "access parameter";
    case Asis::Mode_Kinds::NOT_A_PARAMETER_MODE:
      return "Not a parameter";
  }
  // Covers a mode value that matches no case, with the same text as the explicit non-mode.
  return "Not a parameter";
}

std::string_view Major_Kind_Image(Ada_Program::Major_Element_Kinds Kind) {
  // The order has to follow Major_Element_Kinds, and nothing here checks the length. The returned
  // view points to a string literal, so it stays valid after the call.
  static constexpr std::string_view kNames[] = {"Context clause", "Declaration", "Statement",
                                                "Pragma",         "A rep clause", "Not a major element"};
  return kNames[static_cast<std::size_t>(Kind)];
}

std::string_view Prompt_Image(Ada_Program::Prompt_Kinds Kind) {
  // Also matched by position only: a new prompt kind needs its text at the same index, ahead of
  // "Not a prompt" if that stays the last value.
  static constexpr std::string_view kNames[] = {"Alternative", "Comp_Unit",  "Context_Clause", "Declaration",
                                                "Expression",  "Generic_Param", "Identifier", "Pragma",
                                                "Statement",   "Not a prompt"};
  return kNames[static_cast<std::size_t>(Kind)];
}

std::string_view Mode_Image(Asis::Mode_Kinds Kind) { return From_Table(kModeNames, Kind); }

std::string_view Attribute_Clause_Image(Asis::Attribute_Clause_Attribute_Kinds Kind) {
  return From_Table(kAttributeClauseNames, Kind);
}

// Shares its name with the header's overload for major element kinds. The argument's type chooses
// between them: an operator kind gives a symbol such as "<=", a major kind a word such as
// "Statement".
std::string_view Operator_Image(Asis::Operator_Kinds Kind) { return From_Table(kOperatorNames, Kind); }

}  // namespace Element_Kind_Images

#include "repairs/renaming/declaration_map.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <set>
#include <tuple>
#include <unordered_map>

#include "analyses/id_referencers.h"
#include "analyses/with_accounting.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/kind_groups.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "asis/types/type_views.h"
#include "configuration/policy_files.h"
#include "environment/ada_utilities.h"
#include "environment/path_names.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/ada_traversal.h"
#include "program_model/asis_library.h"
#include "repairs/renaming/primitive_families.h"
#include "repairs/renaming/unit_dependences.h"
#include "semantics/decls.h"
#include "semantics/misc_utilities.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace Declaration_Map {
namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Declaration_Kinds;
using K = Asis::Declaration_Kinds;

std::string Upper(std::string S) {
  String_Utilities::Upper_Case_In_Place(S);
  return S;
}

std::string Prefix_Of(const std::string& Name) {
  const std::size_t dot = Name.rfind('.');
  return dot == std::string::npos ? "" : Name.substr(0, dot);
}
std::string Last_Segment(const std::string& Name) {
  const std::size_t dot = Name.rfind('.');
  return dot == std::string::npos ? Name : Name.substr(dot + 1);
}
bool Is_Qualified(const std::string& Name) { return Name.find('.') != std::string::npos; }

K Kind(Element E) { return Asis_Declarations::Kind(E); }

bool Is_Identical(Element L, Element R) { return Asis_Elements::Is_Identical(L, R); }

bool Is_Stub(Element E) {
  switch (Kind(E)) {
    case K::A_PROCEDURE_BODY_STUB:
    case K::A_FUNCTION_BODY_STUB:
    case K::A_PACKAGE_BODY_STUB:
    case K::A_TASK_BODY_STUB:
    case K::A_PROTECTED_BODY_STUB:
      return true;
    default:
      return false;
  }
}

bool Is_Package_Or_Body(Element E) {
  const K kind = Kind(E);
  return kind == K::A_PACKAGE_DECLARATION || kind == K::A_GENERIC_PACKAGE_DECLARATION ||
         kind == K::A_PACKAGE_BODY_DECLARATION;
}

// The declaration lies directly in a package declaration, generic package
// declaration or package body (the body's declarative part).
bool Is_Package_Level(Element D) {
  Element parent = Asis_Elements::Enclosing_Element(D);
  if (parent.Is_Nil()) return false;
  if (Asis_Elements::Element_Kind(parent) == Asis::Element_Kinds::A_STATEMENT) {
    parent = Asis_Elements::Enclosing_Element(parent);  // the body block
  }
  return Is_Package_Or_Body(parent);
}

// Some name inside Within denotes Declaration.
bool Has_Dependency(Element Declaration, Element Within) {
  bool found = false;
  Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
  Asis::Traverse_Element(
      Within, control, found,
      [&](Element E, Asis::Traverse_Control& Control, bool& Found) {
        if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::A_SIMPLE_NAME) return;
        if (Is_Identical(Decls::Enclosing_Declaration(Ada_Program::Definition_Of(E, true)), Declaration)) {
          Found = true;
          Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
        }
      },
      [](Element, Asis::Traverse_Control&, bool&) {});
  return found;
}

Element Parameter_Named(Element Subprogram, const std::string& Name) {
  if (Subprogram.Is_Nil()) return Asis::Nil_Element;
  for (const Element parameter : Asis_Declarations::Parameters(Subprogram)) {
    for (const Element name : Asis_Declarations::Names(parameter)) {
      if (String_Utilities::Equal(Lrm_Utilities::Name_Text(name), Name, true)) return parameter;
    }
  }
  return Asis::Nil_Element;
}

// The declaration a full name denotes. A name of a library unit denotes that
// unit's declaration; the designation look-up alone reads "A.B" as the
// declaration B inside A and so misses the child unit A.B.
Element Declaration_Named(const std::string& Name) {
  const Compilation_Unit unit = CU::Library_Unit(Name, Asis_Library::The_Library());
  if (!CU::Is_Nil(unit)) return CU::Unit_Declaration(unit);
  return Ada_Program::Unit_File_Name(Name);
}

// The Ada 95 reserved words.
bool Is_Reserved_Word(const std::string& Name) {
  static const std::vector<std::string> words = {
      "ABORT",  "ABS",       "ABSTRACT", "ACCEPT",  "ACCESS",    "ALIASED", "ALL",      "AND",     "ARRAY",
      "AT",     "BEGIN",     "BODY",     "CASE",    "CONSTANT",  "DECLARE", "DELAY",    "DELTA",   "DIGITS",
      "DO",     "ELSE",      "ELSIF",    "END",     "ENTRY",     "EXCEPTION", "EXIT",   "FOR",     "FUNCTION",
      "GENERIC", "GOTO",     "IF",       "IN",      "IS",        "LIMITED", "LOOP",     "MOD",     "NEW",
      "NOT",    "NULL",      "OF",       "OR",      "OTHERS",    "OUT",     "PACKAGE",  "PRAGMA",  "PRIVATE",
      "PROCEDURE", "PROTECTED", "RAISE", "RANGE",   "RECORD",    "REM",     "RENAMES",  "REQUEUE", "RETURN",
      "REVERSE", "SELECT",   "SEPARATE", "SUBTYPE", "TAGGED",    "TASK",    "TERMINATE", "THEN",   "TYPE",
      "UNTIL",  "USE",       "WHEN",     "WHILE",   "WITH",      "XOR"};
  return std::find(words.begin(), words.end(), Upper(Name)) != words.end();
}

// Letters and digits with single underlines between them, starting with a
// letter; ASCII only (the views are Ada 95 text).
bool Is_Identifier(const std::string& Name) {
  if (Name.empty() || std::isalpha(static_cast<unsigned char>(Name.front())) == 0) return false;
  for (std::size_t i = 0; i < Name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(Name[i]);
    if (c >= 128) return false;
    if (c == '_') {
      if (i + 1 == Name.size() || Name[i + 1] == '_') return false;
      continue;
    }
    if (std::isalnum(c) == 0) return false;
  }
  return true;
}

bool Is_Operator_Symbol(const std::string& Name) {
  static const std::vector<std::string> operators = {"AND", "OR", "XOR", "=", "/=", "<", "<=", ">", ">=", "+",
                                                     "-", "&", "*", "/", "MOD", "REM", "**", "ABS", "NOT"};
  if (Name.size() < 3 || Name.front() != '"' || Name.back() != '"') return false;
  return std::find(operators.begin(), operators.end(), Upper(Name.substr(1, Name.size() - 2))) != operators.end();
}

bool Is_Function(Element D) {
  switch (Kind(D)) {
    case K::A_FUNCTION_DECLARATION: case K::AN_ABSTRACT_FUNCTION_DECLARATION: case K::A_FUNCTION_BODY_DECLARATION:
    case K::A_FUNCTION_RENAMING_DECLARATION: case K::A_GENERIC_FUNCTION_DECLARATION:
    case K::A_FUNCTION_INSTANTIATION: case K::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

// The declarative region a declaration lies in: its enclosing element, or
// the body around a package body's block.
Element Region_Of(Element D) {
  Element parent = Asis_Elements::Enclosing_Element(D);
  if (!parent.Is_Nil() && Asis_Elements::Element_Kind(parent) == Asis::Element_Kinds::A_STATEMENT &&
      Is_Package_Or_Body(Asis_Elements::Enclosing_Element(parent))) {
    parent = Asis_Elements::Enclosing_Element(parent);
  }
  return parent;
}

// The declarations declared directly in a region, by upper-case name: its
// parameters, its declarative items (those of a package body's block too,
// the entries and components of task and protected definitions, the
// discriminants of a discriminant part) and the literals of its enumeration
// types.
using Names_Map = std::unordered_map<std::string, std::vector<Element>>;

Names_Map Index_Region(Element Region) {
  Names_Map names;
  if (Region.Is_Nil()) return names;
  std::vector<Element> items;
  for (const Element child : Asis_Elements::Child_Elements(Region)) {
    const auto kind = Asis_Elements::Element_Kind(child);
    if (kind == Asis::Element_Kinds::A_DECLARATION) {
      items.push_back(child);
    } else if (kind == Asis::Element_Kinds::A_STATEMENT) {
      if (Is_Package_Or_Body(Region)) {
        for (const Element item : Asis_Elements::Child_Elements(child)) items.push_back(item);  // the body's block
      }
    } else if (kind != Asis::Element_Kinds::AN_EXPRESSION) {
      for (const Element item : Asis_Elements::Child_Elements(child)) items.push_back(item);
    }
  }
  for (const Element item : items) {
    if (Asis_Elements::Element_Kind(item) != Asis::Element_Kinds::A_DECLARATION) continue;
    for (const Element n : Asis_Declarations::Names(item)) names[Upper(Lrm_Utilities::Name_Text(n))].push_back(item);
    if (Kind(item) != K::A_FULL_TYPE_DECLARATION) continue;
    Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
    int unused = 0;
    Asis::Traverse_Element(
        item, control, unused,
        [&](Element E, Asis::Traverse_Control&, int&) {
          if (Kind(E) != K::AN_ENUMERATION_LITERAL_SPECIFICATION) return;
          for (const Element n : Asis_Declarations::Names(E)) names[Upper(Lrm_Utilities::Name_Text(n))].push_back(E);
        },
        [](Element, Asis::Traverse_Control&, int&) {});
  }
  return names;
}

// The indexes of the regions asked about while a Region_Cache_Scope lives
// (a load, or the checks): the library does not change meanwhile.
class Region_Cache {
 public:
  const Names_Map& Of(Element Region) {
    auto& bucket = Buckets_[Asis_Elements::Hash(Region)];
    for (const std::size_t i : bucket) {
      if (Is_Identical(Regions_[i].first, Region)) return Regions_[i].second;
    }
    bucket.push_back(Regions_.size());
    Regions_.emplace_back(Region, Index_Region(Region));
    return Regions_.back().second;
  }

 private:
  std::deque<std::pair<Element, Names_Map>> Regions_;
  std::unordered_map<std::int32_t, std::vector<std::size_t>> Buckets_;
};

Region_Cache* Active_Cache = nullptr;

struct Region_Cache_Scope {
  Region_Cache Cache;
  Region_Cache* Outer = Active_Cache;
  Region_Cache_Scope() { Active_Cache = &Cache; }
  ~Region_Cache_Scope() { Active_Cache = Outer; }
  Region_Cache_Scope(const Region_Cache_Scope&) = delete;
  Region_Cache_Scope& operator=(const Region_Cache_Scope&) = delete;
};

// The declarations declared directly in Region that are called Name.
std::vector<Element> Declared_In(Element Region, const std::string& Name) {
  if (Active_Cache == nullptr) {
    const Names_Map names = Index_Region(Region);
    const auto found = names.find(Upper(Name));
    return found == names.end() ? std::vector<Element>{} : found->second;
  }
  const Names_Map& names = Active_Cache->Of(Region);
  const auto found = names.find(Upper(Name));
  return found == names.end() ? std::vector<Element>{} : found->second;
}

// An enumeration type declared directly in Region (a package, or the body
// of one) has a literal called Name.
bool Declares_Literal(Element Region, const std::string& Name) {
  const std::vector<Element> found = Declared_In(Region, Name);
  return std::any_of(found.begin(), found.end(),
                     [](Element D) { return Kind(D) == K::AN_ENUMERATION_LITERAL_SPECIFICATION; });
}

bool Is_Subprogram_Renaming(Element D) {
  return Kind(D) == K::A_PROCEDURE_RENAMING_DECLARATION || Kind(D) == K::A_FUNCTION_RENAMING_DECLARATION;
}

// The subprogram renaming declaration that completes the subprogram
// declaration Subprogram of a package specification (a renaming-as-body, in
// the private part or in the package body): a renaming of the same name and
// a type conformant profile there can only be its completion. Nil when
// there is none.
Element Renaming_As_Body(Element Subprogram) {
  if (Kind(Subprogram) != K::A_PROCEDURE_DECLARATION && Kind(Subprogram) != K::A_FUNCTION_DECLARATION) {
    return Asis::Nil_Element;
  }
  const Element package = Asis_Elements::Enclosing_Element(Subprogram);
  if (Kind(package) != K::A_PACKAGE_DECLARATION && Kind(package) != K::A_GENERIC_PACKAGE_DECLARATION) {
    return Asis::Nil_Element;
  }
  const auto names = Asis_Declarations::Names(Subprogram);
  if (names.size() != 1) return Asis::Nil_Element;
  const std::string name = Lrm_Utilities::Name_Text(names.front());
  std::vector<Element> regions = {package};
  const Element body = Asis_Declarations::Corresponding_Body(package);
  if (!body.Is_Nil() && !Is_Identical(body, package)) regions.push_back(body);
  for (const Element region : regions) {
    for (const Element d : Declared_In(region, name)) {
      if (Is_Subprogram_Renaming(d) && Primitive_Families::Type_Conformant(d, Subprogram)) return d;
    }
  }
  return Asis::Nil_Element;
}

// The subprogram declaration of a package specification that the renaming
// declaration D completes (the converse of Renaming_As_Body); Nil when D is
// no renaming-as-body.
Element Completed_By_Renaming(Element D) {
  if (!Is_Subprogram_Renaming(D)) return Asis::Nil_Element;
  Element package = Region_Of(D);
  if (Kind(package) == K::A_PACKAGE_BODY_DECLARATION) package = Asis_Declarations::Corresponding_Declaration(package);
  if (Kind(package) != K::A_PACKAGE_DECLARATION && Kind(package) != K::A_GENERIC_PACKAGE_DECLARATION) {
    return Asis::Nil_Element;
  }
  const auto names = Asis_Declarations::Names(D);
  if (names.size() != 1) return Asis::Nil_Element;
  for (const Element d : Declared_In(package, Lrm_Utilities::Name_Text(names.front()))) {
    if (!Is_Identical(d, D) && Is_Identical(Renaming_As_Body(d), D)) return d;
  }
  return Asis::Nil_Element;
}

// The declaration lies in the compiler's runtime (Standard included): its
// text is not the user's to change.
bool Is_Predefined(Element D) {
  const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(D);
  if (CU::Is_Nil(unit)) return false;
  if (CU::Is_Predefined(unit) || String_Utilities::Equal(CU::Name(unit), "Standard", true)) return true;
  return Directory_Utilities::Ada_Utilities::Is_Predefined_Unit_File(Ada_Program::Object_Of(unit));
}

std::string Place_Image(Element E) {
  const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(E);
  return Directory_Utilities::Path_Names::Full_Name(Ada_Program::Object_Of(unit)) + ", line " +
         std::to_string(Asis_Text::Element_Span(E).First_Line);
}

// A source name that denotes one of several declarations of its name in
// one region (overloads): the note says which the designation took.
void Note_Overloads(const std::string& Source, Element source) {
  if (Source.find('\'') != std::string::npos || !Is_Qualified(Source)) return;
  const auto names = Asis_Declarations::Names(source);
  if (names.size() != 1) return;
  const std::string name = Lrm_Utilities::Name_Text(names.front());
  int count = 0;
  for (const Element d : Declared_In(Region_Of(source), name)) {
    // A body whose specification is the source is the source itself.
    if (!Is_Identical(d, source) && Is_Identical(Asis_Declarations::Corresponding_Specification(d), source)) continue;
    ++count;
  }
  if (count < 2) return;
  Logging::Put_Message("Source declaration " + Source + " names " + std::to_string(count) +
                           " declarations; the one at " + Place_Image(source) + " is taken (" + Source +
                           "'N(2) names the second).",
                       Logging::Message_Kind::NOTE_MSG);
}

// D lies in a generic package, or in the body of one: what it declares
// exists once per instance, and its text may name the generic formals.
bool Is_In_Generic_Unit(Element D) {
  for (Element e = Asis_Elements::Enclosing_Element(D); !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    if (Decls::Is_Generic_Declaration(e)) return true;
    if (Kind(e) == K::A_PACKAGE_BODY_DECLARATION &&
        Decls::Is_Generic_Declaration(Asis_Declarations::Corresponding_Specification(e))) {
      return true;
    }
  }
  return false;
}

Mapping With_Source(const Mapping& M, Element Source, Element Container) {
  Mapping twin = M;
  twin.Source_Decl = Source;
  twin.Container = Container;
  return twin;
}

void Add_Twin(const Mapping& Twin, Map_State& State) {
  if (Twin.Source_Decl.Is_Nil()) return;
  State.Decl_Map->Define(Asis_Ids::Create_Id(Twin.Source_Decl), Twin, false);
}

// Enters the declarations that change with the entry's source.
void Add_Twins(const Mapping& M, Map_State& State) {
  const Element source = M.Source_Decl;
  const bool visible = Decls::Is_Visible_Outside_Unit(source);
  switch (Kind(source)) {
    case K::A_PROCEDURE_DECLARATION:
    case K::A_FUNCTION_DECLARATION:
    case K::A_PACKAGE_DECLARATION:
    case K::A_GENERIC_PACKAGE_DECLARATION:
    case K::A_GENERIC_PROCEDURE_DECLARATION:
    case K::A_GENERIC_FUNCTION_DECLARATION:
    case K::AN_ENTRY_DECLARATION:
    case K::A_TASK_DECLARATION:
    case K::A_TASK_TYPE_DECLARATION:
    case K::A_PROTECTED_DECLARATION:
    case K::A_PROTECTED_TYPE_DECLARATION: {
      Element body = Asis_Declarations::Corresponding_Body(source);
      // A renaming-as-body completes the declaration as a body does.
      if (body.Is_Nil()) body = Renaming_As_Body(source);
      if (body.Is_Nil()) return;
      // A task entry has no body of its own (its accept statements follow
      // its references); only a protected entry has an entry body.
      if (Kind(source) == K::AN_ENTRY_DECLARATION && Kind(body) != K::AN_ENTRY_BODY_DECLARATION) return;
      Element stub = Asis::Nil_Element;
      if (Is_Stub(body)) {
        stub = body;
        body = Asis_Declarations::Corresponding_Subunit(stub);
      } else if (Asis_Declarations::Is_Subunit(body)) {
        stub = Asis_Declarations::Body_Stub(body);
      }
      const Element destination_body =
          M.Container.Is_Nil() ? Asis::Nil_Element : Asis_Declarations::Corresponding_Body(M.Container);
      if (!body.Is_Nil()) {
        // The body goes where the declaration's body goes: into the body of
        // the destination for a declaration other units see, beside the
        // declaration otherwise (the destination is a body then). A subunit
        // renamed in place stays in its own body.
        Element container = Asis::Nil_Element;
        if (visible) {
          container = destination_body;
        } else if (M.Kind != Mapping_Kind::RENAMED_LOCALLY) {
          container = M.Container;
        } else if (Asis_Declarations::Is_Subunit(body)) {
          container = body;
        }
        const Mapping twin = With_Source(M, body, container);
        Add_Twin(twin, State);
        Record_Units_Needing_With(twin, State);
      }
      if (!stub.Is_Nil()) Add_Twin(With_Source(M, stub, visible ? destination_body : M.Container), State);
      return;
    }
    case K::A_DEFERRED_CONSTANT_DECLARATION: {
      const auto names = Asis_Declarations::Names(source);
      if (names.empty()) return;
      Add_Twin(With_Source(M, Decls::Enclosing_Declaration(Asis_Declarations::Corresponding_Constant_Declaration(names.front())),
                           M.Container),
               State);
      return;
    }
    case K::AN_INCOMPLETE_TYPE_DECLARATION:
      Add_Twin(With_Source(M, Asis_Declarations::Corresponding_Type_Declaration(source), M.Container), State);
      return;
    // The full view of a private type or private extension (one declaration
    // kind here) changes with it as an incomplete type's does: renamed alone,
    // the partial view would have no completion, or (when the old view is
    // kept) the kept one none.
    case K::A_PRIVATE_TYPE_DECLARATION: {
      const Element full = Decls::Corresponding_Type_Declaration(source);
      if (Asis_Elements::Element_Kind(full) == Asis::Element_Kinds::A_DECLARATION && !Is_Identical(full, source)) {
        Add_Twin(With_Source(M, full, M.Container), State);
      }
      return;
    }
    case K::A_PARAMETER_SPECIFICATION: {
      const auto names = Asis_Declarations::Names(source);
      if (names.empty()) return;
      const std::string name = Lrm_Utilities::Name_Text(names.front());
      const Element subprogram = Asis_Elements::Enclosing_Element(source);
      Element body = Asis_Declarations::Corresponding_Body(subprogram);
      if (body.Is_Nil() || Is_Identical(body, subprogram)) return;
      Element stub = Asis::Nil_Element;
      if (Is_Stub(body)) {
        stub = body;
        body = Asis_Declarations::Corresponding_Subunit(stub);
      } else if (Asis_Declarations::Is_Subunit(body)) {
        stub = Asis_Declarations::Body_Stub(body);
      }
      if (!body.Is_Nil()) Add_Twin(With_Source(M, Parameter_Named(body, name), body), State);
      if (!stub.Is_Nil()) Add_Twin(With_Source(M, Parameter_Named(stub, name), stub), State);
      return;
    }
    default:
      return;
  }
}

// Enters the entry; a present key gives SOURCE_DECLARATION_IS_DUPLICATE.
Mapping_Status Enter(Mapping& M, const std::string& Destination, Mapping_Status Status, bool With_Twins,
                     Map_State& State) {
  M.New_Name = Is_Qualified(Destination) ? Last_Segment(Destination) : Destination;
  Record_Units_Needing_With(M, State);
  try {
    State.Decl_Map->Define(Asis_Ids::Create_Id(M.Source_Decl), M, true);
  } catch (const Decl_Map_Type::Multiply_Defined&) {
    return Mapping_Status::SOURCE_DECLARATION_IS_DUPLICATE;
  }
  if (With_Twins) Add_Twins(M, State);
  return Status;
}

const Mapping* Entry_Of(Element Declaration, const Map_State& State) {
  if (!State.Created || Declaration.Is_Nil()) return nullptr;
  const Asis_Ids::Id key = Asis_Ids::Create_Id(Declaration);
  if (!State.Decl_Map->Is_Defined(key)) return nullptr;
  return &State.Decl_Map->Find(key);
}

std::string Expanded(Element E, bool With_Suffix) {
  if (E.Is_Nil()) return "";
  return Lrm_Utilities::Expanded_Name(E, true, With_Suffix, true);
}

void Error(const std::string& Text) { Logging::Put_Message(Text, Logging::Message_Kind::ERROR_MSG); }

}  // namespace

Mapping No_Mapping() { return Mapping{}; }

std::string Trimmed_Field(const std::string& Field) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  std::size_t first = 0;
  std::size_t last = Field.size();
  while (first < last && blank(Field[first])) ++first;
  while (last > first && blank(Field[last - 1])) --last;
  return Field.substr(first, last - first);
}

Mapping_Status Check_New_Name(const std::string& New_Name, Element Source) {
  if (Is_Operator_Symbol(New_Name)) {
    return Is_Function(Source) ? Mapping_Status::OK : Mapping_Status::DESTINATION_NAME_IS_OPERATOR_SYMBOL;
  }
  if (!Is_Identifier(New_Name)) return Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER;
  if (Is_Reserved_Word(New_Name)) return Mapping_Status::DESTINATION_NAME_IS_RESERVED_WORD;
  // A declaration of that name in Standard: the new name would hide it
  // wherever the renamed declaration is visible.
  if (!Ada_Program::Unit_File_Name("Standard." + New_Name).Is_Nil()) return Mapping_Status::DESTINATION_NAME_IS_PREDEFINED;
  return Mapping_Status::OK;
}

// ---- Policy lines ----------------------------------------------------------

std::string Status_Text(Mapping_Status Status, const std::string& S, const std::string& D) {
  switch (Status) {
    case Mapping_Status::OK: return "";
    case Mapping_Status::SOURCE_DECL_NOT_FOUND: return " Source declaration " + S + " not found.";
    case Mapping_Status::SOURCE_DECL_NOT_ALLOWED: return " Source declaration " + S + " not allowed.";
    case Mapping_Status::SOURCE_DECL_HAS_MULTIPLE_NAMES:
      return " Source declaration " + S + " is part of a multi-name declaration.";
    case Mapping_Status::SOURCE_DECLARATION_IS_DUPLICATE: return " Source declaration " + S + " specified twice.";
    case Mapping_Status::DESTINATION_DECLARATION_ALREADY_EXISTS:
      return " Destination declaration " + D + " already exists.";
    case Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND:
      return " Destination declaration " + D + " does not exists.";
    case Mapping_Status::DESTINATION_DECLARATION_NOT_QUALIFIED_NAME:
      return " Destination container declaration " + D + " is not a qualified name.";
    case Mapping_Status::DESTINATION_CONTAINER_NOT_FOUND:
      return " Destination container declaration in " + D + " not found.";
    case Mapping_Status::DESTINATION_CONTAINER_BODY_NOT_FOUND:
      return " Source declaration " + S + " is a two part declaration. No body for destination " + D + " found.";
    case Mapping_Status::DESTINATION_DECLARATION_NOT_ALLOWED:
      return " Destination container declaration " + D + " is not a package or generic package.";
    case Mapping_Status::MAPPING_IS_IDENTICAL: return " Source declaration " + S + " same as destination.";
    case Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER:
      return " Destination declaration " + D + " is not a name made of identifiers.";
    case Mapping_Status::DESTINATION_NAME_IS_RESERVED_WORD:
      return " Destination declaration " + D + " ends with a reserved word.";
    case Mapping_Status::DESTINATION_NAME_IS_OPERATOR_SYMBOL:
      return " Destination declaration " + D + " ends with an operator symbol, which only a function can have.";
    case Mapping_Status::DESTINATION_NAME_IS_PREDEFINED:
      return " Destination declaration " + D + " would hide the predefined declaration of that name.";
    case Mapping_Status::DESTINATION_DECLARATION_IS_DUPLICATE:
      return " Destination declaration " + D + " specified twice.";
    case Mapping_Status::SOURCE_DECL_IS_PREDEFINED:
      return " Source declaration " + S + " is predefined and cannot be changed.";
    case Mapping_Status::SOURCE_DECL_BODY_NOT_FOUND:
      return " Source declaration " + S + " is a two part declaration. No body of it found in the library to move "
             "with it.";
    case Mapping_Status::SOURCE_DECL_IN_GENERIC_UNIT:
      return " Source declaration " + S + " is declared in a generic unit, where each instance has its own; one "
             "declaration elsewhere cannot stand for them.";
  }
  return "";
}

bool Load(const std::string& File_Name, Map_State& State, bool Replace_References_Only) {
  // A missing file, or a folder in its place: a message, not the reader's
  // exception.
  std::error_code error;
  if (std::filesystem::is_directory(File_Name, error)) {
    Error("Configuration policy file " + File_Name + " is a folder, not a file.");
    return false;
  }
  if (!std::filesystem::exists(File_Name, error)) {
    Error(Policy_Files::Missing_File(File_Name));
    return false;
  }
  bool ok = true;
  bool found_any = false;
  bool first_line = true;
  const Region_Cache_Scope cache;
  // The accepted destinations (upper case).
  std::set<std::string> destinations;
  try {
    Policy_Files::Read_Entries(File_Name, [&](int number, const std::string& read) {
      std::string line = read;
      // A byte order mark at the start of the file is not text.
      if (first_line && line.starts_with("\xEF\xBB\xBF")) line = Trimmed_Field(line.substr(3));
      first_line = false;
      if (Policy_Files::Is_Skipped(Trimmed_Field(line))) return;
      auto fields = Policy_Files::Split_Two_Fields(line);
      if (!fields) {
        Error(Policy_Files::Two_Field_Format_Error(number, line));
        ok = false;
        return;
      }
      fields->Source = Trimmed_Field(fields->Source);
      fields->Destination = Trimmed_Field(fields->Destination);
      Mapping_Status status = Mapping_Status::OK;
      // Two declarations renamed or moved to the same name would collide
      // (with the references only, several may be merged into one).
      const std::string destination = Upper(fields->Destination);
      if (!Replace_References_Only && destinations.contains(destination)) {
        status = Mapping_Status::DESTINATION_DECLARATION_IS_DUPLICATE;
      } else {
        status = Check_Mapping(fields->Source, fields->Destination, State);
      }
      bool accepted = status == Mapping_Status::OK;
      if (status == Mapping_Status::DESTINATION_DECLARATION_ALREADY_EXISTS) accepted = Replace_References_Only;
      if (status == Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND) accepted = !Replace_References_Only;
      if (accepted) {
        found_any = true;
        destinations.insert(destination);
        return;
      }
      Error("On Line number" + Policy_Files::Line_Number_Image(number) +
            Status_Text(status, fields->Source, fields->Destination));
      ok = false;
    });
  } catch (const Language_Exceptions::Name_Error&) {
    Error(Policy_Files::Missing_File(File_Name));
    return false;
  } catch (const Language_Exceptions::Use_Error&) {
    Error("Configuration policy file " + File_Name + " cannot be read.");
    return false;
  }
  if (!found_any) {
    Logging::Put_Message("No mappings were found in the file.", Logging::Message_Kind::WARNING_MSG);
    return false;
  }
  return ok;
}

Mapping_Kind Kind_Of_Names(const std::string& Source, const std::string& Destination) {
  const std::string s = Upper(Source);
  const std::string d = Upper(Destination);
  if (Prefix_Of(s) == Prefix_Of(d)) {
    return Last_Segment(s) == Last_Segment(d) ? Mapping_Kind::NO_MAPPING : Mapping_Kind::RENAMED_LOCALLY;
  }
  return Last_Segment(s) == Last_Segment(d) ? Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER
                                            : Mapping_Kind::MOVED_AND_RENAMED;
}

Mapping_Status Check_Mapping(const std::string& S, const std::string& D, Map_State& State) {
  if (!State.Created) {
    State.Decl_Map = std::make_shared<Decl_Map_Type>();
    State.Destination_Map = std::make_shared<Destination_Map_Type>();
    State.Created = true;
  }
  if (Upper(S) == Upper(D)) return Mapping_Status::MAPPING_IS_IDENTICAL;

  Mapping m;
  if (!Is_Qualified(S)) {
    if (Is_Qualified(D)) return Mapping_Status::SOURCE_DECL_NOT_ALLOWED;
    const auto& library = Asis_Library::The_Library();
    const Compilation_Unit source_unit = CU::Library_Unit(S, library);
    if (CU::Is_Nil(source_unit)) return Mapping_Status::SOURCE_DECL_NOT_FOUND;
    if (Is_Predefined(CU::Unit_Declaration(source_unit))) return Mapping_Status::SOURCE_DECL_IS_PREDEFINED;
    if (const Mapping_Status name = Check_New_Name(D, CU::Unit_Declaration(source_unit)); name != Mapping_Status::OK) {
      return name;
    }
    const Compilation_Unit destination_unit = CU::Library_Unit(D, library);
    if (CU::Is_Nil(destination_unit)) {
      // A new name for the unit: the unit is renamed as a declaration is
      // renamed in place (with the references only, the name must exist).
      m.Kind = Mapping_Kind::RENAMED_LOCALLY;
      m.Source_Decl = CU::Unit_Declaration(source_unit);
      if (!Is_Allowed_Source(m.Source_Decl, m.Kind)) return Mapping_Status::SOURCE_DECL_NOT_ALLOWED;
      return Enter(m, D, Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, true, State);
    }
    m.Kind = Mapping_Kind::COMP_UNIT_RENAME;
    m.Source_Decl = CU::Unit_Declaration(source_unit);
    m.Container = CU::Unit_Declaration(destination_unit);
    return Enter(m, D, Mapping_Status::OK, false, State);
  }
  if (!Is_Qualified(D)) return Mapping_Status::DESTINATION_DECLARATION_NOT_QUALIFIED_NAME;
  // A name with an empty segment ("P.", "P..X") names nothing; the look-up
  // would read it as its prefix.
  if (S.front() == '.' || S.back() == '.' || S.find("..") != std::string::npos) {
    return Mapping_Status::SOURCE_DECL_NOT_FOUND;
  }

  m.Source_Decl = Declaration_Named(S);
  m.Kind = Kind_Of_Names(S, D);
  if (m.Source_Decl.Is_Nil()) return Mapping_Status::SOURCE_DECL_NOT_FOUND;
  if (Asis_Declarations::Names(m.Source_Decl).size() > 1) return Mapping_Status::SOURCE_DECL_HAS_MULTIPLE_NAMES;
  if (!Is_Allowed_Source(m.Source_Decl, m.Kind)) return Mapping_Status::SOURCE_DECL_NOT_ALLOWED;
  if (m.Kind != Mapping_Kind::RENAMED_LOCALLY && Is_In_Generic_Unit(m.Source_Decl)) {
    return Mapping_Status::SOURCE_DECL_IN_GENERIC_UNIT;
  }
  if (Is_Predefined(m.Source_Decl)) return Mapping_Status::SOURCE_DECL_IS_PREDEFINED;
  Note_Overloads(S, m.Source_Decl);
  // Every name of the destination must be one; a new simple name must be
  // one the source can have.
  for (std::size_t from = 0;;) {
    const std::size_t dot = D.find('.', from);
    const std::string segment = D.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (dot == std::string::npos) {
      if (m.Kind != Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER) {
        const Mapping_Status name = Check_New_Name(segment, m.Source_Decl);
        // A destination that exists already hides the predefined name today.
        const bool exists = name == Mapping_Status::DESTINATION_NAME_IS_PREDEFINED && !Declaration_Named(D).Is_Nil();
        if (name != Mapping_Status::OK && !exists) return name;
      }
      break;
    }
    // A designation may end a name with an attribute ('BODY).
    if (!Is_Identifier(segment.substr(0, segment.find('\'')))) return Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER;
    from = dot + 1;
  }

  Mapping_Status status;
  const Element prefix = Declaration_Named(Prefix_Of(D));
  // A literal of an enumeration type of the destination's region is a
  // declaration of that name too (the designation look-up leaves literals
  // out).
  const Element prefix_body = prefix.Is_Nil() ? Asis::Nil_Element : Asis_Declarations::Corresponding_Body(prefix);
  if (!Declaration_Named(D).Is_Nil() || Declares_Literal(prefix, Last_Segment(D)) ||
      (!prefix_body.Is_Nil() && !Is_Identical(prefix_body, prefix) && Declares_Literal(prefix_body, Last_Segment(D)))) {
    status = Mapping_Status::DESTINATION_DECLARATION_ALREADY_EXISTS;
    m.Container = prefix;
  } else {
    status = Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND;
    m.Container = prefix;
    if (m.Container.Is_Nil()) return Mapping_Status::DESTINATION_CONTAINER_NOT_FOUND;
    // A move goes into the package (or package body) the prefix names, not
    // into a subprogram, type or instance there, nor into the runtime.
    if ((m.Kind == Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER || m.Kind == Mapping_Kind::MOVED_AND_RENAMED) &&
        (!Is_Package_Or_Body(m.Container) || Is_Predefined(m.Container))) {
      return Mapping_Status::DESTINATION_DECLARATION_NOT_ALLOWED;
    }
    m.Container = Enclosing_Package(m.Container);
    if (Decls::Is_Visible_Outside_Unit(m.Container) && !Decls::Is_Visible_Outside_Unit(m.Source_Decl) &&
        !Is_Part_Declaration(m.Source_Decl)) {
      const Element body = Asis_Declarations::Corresponding_Body(m.Container);
      if (!body.Is_Nil()) m.Container = body;
    }
    if (!Is_Allowed_Destination(m.Source_Decl, m.Container, m.Kind)) {
      return Mapping_Status::DESTINATION_DECLARATION_NOT_ALLOWED;
    }
    // A declaration renamed in place keeps its body where it is.
    if (m.Kind != Mapping_Kind::RENAMED_LOCALLY && !Has_Needed_Body(m.Source_Decl, m.Container)) {
      return Mapping_Status::DESTINATION_CONTAINER_BODY_NOT_FOUND;
    }
    // Moved without its body, the declaration would have no completion at
    // the destination (and the body left behind none to complete).
    if (m.Kind != Mapping_Kind::RENAMED_LOCALLY && Lacks_Body_To_Move(m.Source_Decl)) {
      return Mapping_Status::SOURCE_DECL_BODY_NOT_FOUND;
    }
  }
  return Enter(m, D, status, true, State);
}

bool Is_Allowed_Source(Element Declaration, Mapping_Kind Kind_Of_Mapping) {
  const K kind = Kind(Declaration);
  switch (Kind_Of_Mapping) {
    case Mapping_Kind::NO_MAPPING: return false;
    case Mapping_Kind::COMP_UNIT_RENAME: return true;
    case Mapping_Kind::RENAMED_LOCALLY:
      switch (kind) {
        case K::A_VARIABLE_DECLARATION: case K::A_COMPONENT_DECLARATION: case K::A_CONSTANT_DECLARATION:
        case K::A_DEFERRED_CONSTANT_DECLARATION: case K::A_GENERIC_FORMAL_OBJECT_DECLARATION:
        case K::A_DISCRIMINANT_SPECIFICATION: case K::A_PARAMETER_SPECIFICATION:
        case K::AN_INTEGER_NUMBER_DECLARATION: case K::A_REAL_NUMBER_DECLARATION:
        case K::AN_EXCEPTION_DECLARATION: case K::AN_ENUMERATION_LITERAL_SPECIFICATION:
        case K::A_PRIVATE_TYPE_DECLARATION: case K::A_FULL_TYPE_DECLARATION:
        case K::AN_INCOMPLETE_TYPE_DECLARATION: case K::A_SUBTYPE_DECLARATION:
        case K::A_PROCEDURE_DECLARATION: case K::A_FUNCTION_DECLARATION:
        case K::AN_ABSTRACT_PROCEDURE_DECLARATION: case K::AN_ABSTRACT_FUNCTION_DECLARATION:
        case K::A_PACKAGE_DECLARATION:
        case K::AN_OBJECT_RENAMING_DECLARATION: case K::AN_EXCEPTION_RENAMING_DECLARATION:
        case K::A_PACKAGE_RENAMING_DECLARATION: case K::A_PROCEDURE_RENAMING_DECLARATION:
        case K::A_FUNCTION_RENAMING_DECLARATION: case K::A_GENERIC_PACKAGE_RENAMING_DECLARATION:
        case K::A_GENERIC_PROCEDURE_RENAMING_DECLARATION: case K::A_GENERIC_FUNCTION_RENAMING_DECLARATION:
        case K::A_GENERIC_PACKAGE_DECLARATION: case K::A_GENERIC_PROCEDURE_DECLARATION:
        case K::A_GENERIC_FUNCTION_DECLARATION:
        case K::A_PACKAGE_INSTANTIATION: case K::A_PROCEDURE_INSTANTIATION: case K::A_FUNCTION_INSTANTIATION:
        case K::A_TASK_DECLARATION: case K::A_TASK_TYPE_DECLARATION:
        case K::A_PROTECTED_DECLARATION: case K::A_PROTECTED_TYPE_DECLARATION:
        case K::AN_ENTRY_DECLARATION:
        case K::A_GENERIC_FORMAL_TYPE_DECLARATION: case K::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
        case K::A_GENERIC_FORMAL_PACKAGE_DECLARATION: case K::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
        case K::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
          return true;
        default:
          return false;
      }
    case Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER:
    case Mapping_Kind::MOVED_AND_RENAMED:
      switch (kind) {
        case K::A_VARIABLE_DECLARATION: case K::A_CONSTANT_DECLARATION:
        case K::AN_INTEGER_NUMBER_DECLARATION: case K::A_REAL_NUMBER_DECLARATION:
        case K::AN_EXCEPTION_DECLARATION: case K::A_FULL_TYPE_DECLARATION: case K::A_SUBTYPE_DECLARATION:
        case K::A_PROCEDURE_DECLARATION: case K::A_FUNCTION_DECLARATION: case K::A_PACKAGE_DECLARATION:
        case K::AN_OBJECT_RENAMING_DECLARATION: case K::AN_EXCEPTION_RENAMING_DECLARATION:
        case K::A_PACKAGE_RENAMING_DECLARATION: case K::A_PROCEDURE_RENAMING_DECLARATION:
        case K::A_FUNCTION_RENAMING_DECLARATION: case K::A_GENERIC_PACKAGE_RENAMING_DECLARATION:
        case K::A_GENERIC_PROCEDURE_RENAMING_DECLARATION: case K::A_GENERIC_FUNCTION_RENAMING_DECLARATION:
        case K::A_GENERIC_PACKAGE_DECLARATION: case K::A_GENERIC_PROCEDURE_DECLARATION:
        case K::A_GENERIC_FUNCTION_DECLARATION:
        case K::A_PACKAGE_INSTANTIATION: case K::A_PROCEDURE_INSTANTIATION: case K::A_FUNCTION_INSTANTIATION:
        case K::A_TASK_DECLARATION: case K::A_TASK_TYPE_DECLARATION:
        case K::A_PROTECTED_DECLARATION: case K::A_PROTECTED_TYPE_DECLARATION:
          return !Decls::Is_Private_Declaration(Declaration) && Is_Package_Level(Declaration);
        default:
          return false;
      }
  }
  return false;
}

bool Is_Allowed_Destination(Element Source, Element Container, Mapping_Kind Kind_Of_Mapping) {
  switch (Kind_Of_Mapping) {
    case Mapping_Kind::NO_MAPPING: return false;
    case Mapping_Kind::COMP_UNIT_RENAME:
    case Mapping_Kind::RENAMED_LOCALLY: return true;
    default: break;
  }
  switch (Kind(Container)) {
    case K::A_PACKAGE_DECLARATION:
      switch (Kind(Source)) {
        case K::A_PROCEDURE_BODY_DECLARATION: case K::A_FUNCTION_BODY_DECLARATION:
        case K::A_PACKAGE_BODY_DECLARATION: case K::A_TASK_BODY_DECLARATION:
        case K::A_PROTECTED_BODY_DECLARATION:
          return false;
        default:
          return true;
      }
    case K::A_PACKAGE_BODY_DECLARATION: return true;
    default: return false;
  }
}

bool Has_Needed_Body(Element Source, Element Container) {
  const K kind = Kind(Source);
  if (kind != K::A_PROCEDURE_DECLARATION && kind != K::A_FUNCTION_DECLARATION && kind != K::A_PACKAGE_DECLARATION) {
    return true;
  }
  if (Asis_Declarations::Corresponding_Body(Source).Is_Nil() && Renaming_As_Body(Source).Is_Nil()) return true;
  const K container = Kind(Container);
  if (container == K::A_PACKAGE_BODY_DECLARATION) return true;
  return (container == K::A_PACKAGE_DECLARATION || container == K::A_GENERIC_PACKAGE_DECLARATION) &&
         !Asis_Declarations::Corresponding_Body(Container).Is_Nil();
}

namespace {

// A pragma Import (or Interface) of D's declarative region names D: the
// pragma completes D.
bool Is_Imported(Element D) {
  const Element region = Asis_Elements::Enclosing_Element(D);
  if (region.Is_Nil()) return false;
  std::vector<Element> items;
  if (Kind(region) == K::A_PACKAGE_DECLARATION || Kind(region) == K::A_GENERIC_PACKAGE_DECLARATION) {
    items = Asis_Declarations::Visible_Part_Declarative_Items(region, true);
    const std::vector<Element> hidden = Asis_Declarations::Private_Part_Declarative_Items(region, true);
    items.insert(items.end(), hidden.begin(), hidden.end());
  } else {
    items = Asis_Elements::Child_Elements(region);
  }
  for (const Element item : items) {
    if (Asis_Elements::Element_Kind(item) != Asis::Element_Kinds::A_PRAGMA) continue;
    const auto pragma = Asis_Elements::Pragma_Kind(item);
    if (pragma != Asis::Pragma_Kinds::AN_IMPORT_PRAGMA && pragma != Asis::Pragma_Kinds::AN_INTERFACE_PRAGMA) continue;
    for (const Element association : Asis_Elements::Pragma_Argument_Associations(item)) {
      Element name = Asis_Statements::Actual_Parameter(association);
      if (Asis_Expressions::Kind(name) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
        name = Asis_Expressions::Selector(name);
      }
      const auto kind = Asis_Expressions::Kind(name);
      if (kind != Asis::Expression_Kinds::A_SIMPLE_NAME && kind != Asis::Expression_Kinds::AN_OPERATOR_SYMBOL) continue;
      if (Is_Identical(Decls::Enclosing_Declaration(Ada_Program::Definition_Of(name, true)), D)) return true;
    }
  }
  return false;
}

// D must be completed by a body.
bool Requires_Body(Element D) {
  switch (Kind(D)) {
    case K::A_PROCEDURE_DECLARATION:
    case K::A_FUNCTION_DECLARATION:
      return !Is_Imported(D);
    case K::A_GENERIC_PROCEDURE_DECLARATION:
    case K::A_GENERIC_FUNCTION_DECLARATION:
    case K::A_TASK_DECLARATION:
    case K::A_TASK_TYPE_DECLARATION:
    case K::A_PROTECTED_DECLARATION:
    case K::A_PROTECTED_TYPE_DECLARATION:
      return true;
    case K::A_PACKAGE_DECLARATION:
    case K::A_GENERIC_PACKAGE_DECLARATION: {
      std::vector<Element> items = Asis_Declarations::Visible_Part_Declarative_Items(D, true);
      const std::vector<Element> hidden = Asis_Declarations::Private_Part_Declarative_Items(D, true);
      items.insert(items.end(), hidden.begin(), hidden.end());
      return std::any_of(items.begin(), items.end(), [](Element Item) {
        if (Asis_Elements::Element_Kind(Item) == Asis::Element_Kinds::A_PRAGMA) {
          return Asis_Elements::Pragma_Kind(Item) == Asis::Pragma_Kinds::AN_ELABORATE_BODY_PRAGMA;
        }
        return Asis_Elements::Element_Kind(Item) == Asis::Element_Kinds::A_DECLARATION && Requires_Body(Item);
      });
    }
    default:
      return false;
  }
}

}  // namespace

bool Lacks_Body_To_Move(Element Source) {
  if (!Requires_Body(Source)) return false;
  const Element body = Asis_Declarations::Corresponding_Body(Source);
  // A renaming-as-body completes the declaration and moves with it.
  if (body.Is_Nil() || Is_Identical(body, Source)) return Renaming_As_Body(Source).Is_Nil();
  return Is_Stub(body) && Asis_Declarations::Corresponding_Subunit(body).Is_Nil();
}

Element Enclosing_Package(Element E) {
  for (Element e = E; !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    if (Is_Package_Or_Body(e)) return e;
  }
  return E;
}

// ---- Store and queries -----------------------------------------------------

Mapping Mapping_Of(Element Declaration, const Map_State& State) {
  const Mapping* entry = Entry_Of(Declaration, State);
  return entry == nullptr ? No_Mapping() : *entry;
}
Element Destination_Of(Element Declaration, const Map_State& State) {
  const Mapping* entry = Entry_Of(Declaration, State);
  return entry == nullptr ? Asis::Nil_Element : entry->Container;
}
std::string New_Name_Of(Element Declaration, const Map_State& State) {
  const Mapping* entry = Entry_Of(Declaration, State);
  return entry == nullptr ? std::string() : entry->New_Name;
}
Mapping_Kind Mapping_Kind_Of(Element Declaration, const Map_State& State) {
  const Mapping* entry = Entry_Of(Declaration, State);
  return entry == nullptr ? Mapping_Kind::NO_MAPPING : entry->Kind;
}

void Record_Needed_With(Compilation_Unit Needed, Compilation_Unit Client, Map_State& State) {
  if (!State.Created || CU::Is_Nil(Needed) || CU::Is_Nil(Client)) return;
  if (String_Utilities::Equal(CU::Name(Needed), "standard", true) || Is_Secondary_Unit(Needed) ||
      CU::Is_Identical(Library_Unit_Of(Needed), Library_Unit_Of(Client))) {
    return;
  }
  const Element client_declaration = CU::Unit_Declaration(Client);
  const Asis_Ids::Id key = Asis_Ids::Create_Id(client_declaration);
  Destination_Map_Type& map = *State.Destination_Map;
  if (!map.Is_Defined(key)) {
    map.Define(key, Needed_Withs{{Needed}, client_declaration}, true);
    return;
  }
  Needed_Withs& value = map.Find(key);
  for (const Compilation_Unit& unit : value.Units) {
    if (CU::Is_Identical(unit, Needed)) return;
  }
  value.Units.push_back(Needed);
}

void Record_Units_Needing_With(const Mapping& M, Map_State& State) {
  if (M.Container.Is_Nil() || M.Source_Decl.Is_Nil()) return;
  // A declaration renamed in place keeps the unit, and the with clauses,
  // it has; a renamed library unit's container is its parent, which must
  // not get the child's with clauses.
  if (M.Kind != Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER && M.Kind != Mapping_Kind::MOVED_AND_RENAMED) return;
  const Compilation_Unit client = CU::Enclosing_Compilation_Unit(M.Container);
  for (const Compilation_Unit& unit : Id_Referencers::Units_Needing_With(M.Source_Decl)) {
    Record_Needed_With(unit, client, State);
  }
}

std::vector<Compilation_Unit> Source_Units(const Map_State& State) {
  std::vector<Compilation_Unit> units;
  if (!State.Created) return units;
  for (auto entry : *State.Decl_Map) {
    const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(entry.Value.Source_Decl);
    if (std::any_of(units.begin(), units.end(), [&](const Compilation_Unit& u) { return CU::Is_Identical(u, unit); })) {
      continue;
    }
    units.push_back(unit);
  }
  return units;
}

std::vector<Compilation_Unit> Needed_Units(Element Client_Declaration, const Map_State& State) {
  if (!State.Created) return {};
  const Asis_Ids::Id key = Asis_Ids::Create_Id(Client_Declaration);
  if (!State.Destination_Map->Is_Defined(key)) return {};
  const Needed_Withs& value = State.Destination_Map->Find(key);
  if (Decls::Is_Visible_Outside_Unit(Client_Declaration)) return value.Units;
  const Element specification = Asis_Declarations::Corresponding_Specification(Client_Declaration);
  const Asis_Ids::Id specification_key = Asis_Ids::Create_Id(specification);
  if (specification.Is_Nil() || !State.Destination_Map->Is_Defined(specification_key)) return value.Units;
  const Needed_Withs& served = State.Destination_Map->Find(specification_key);
  std::vector<Compilation_Unit> units;
  for (const Compilation_Unit& unit : value.Units) {
    if (std::none_of(served.Units.begin(), served.Units.end(),
                     [&](const Compilation_Unit& u) { return CU::Is_Identical(u, unit); })) {
      units.push_back(unit);
    }
  }
  return units;
}

bool Is_Part_Declaration(Element Declaration) {
  switch (Kind(Declaration)) {
    case K::A_COMPONENT_DECLARATION: case K::A_DISCRIMINANT_SPECIFICATION: case K::A_PARAMETER_SPECIFICATION:
    case K::A_GENERIC_FORMAL_OBJECT_DECLARATION: case K::A_GENERIC_FORMAL_TYPE_DECLARATION:
    case K::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION: case K::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
    case K::A_GENERIC_FORMAL_PROCEDURE_DECLARATION: case K::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

bool Is_Secondary_Unit(Compilation_Unit Unit) { return Asis::Kind_Groups::Is_Secondary_Unit(CU::Unit_Kind(Unit)); }

Compilation_Unit Library_Unit_Of(Compilation_Unit Unit) {
  if (CU::Is_Subunit(Unit)) return Library_Unit_Of(CU::Subunit_Parent(Unit));
  if (Is_Secondary_Unit(Unit)) {
    const Compilation_Unit library_unit = CU::Corresponding_Library_Unit(Unit);
    return CU::Is_Nil(library_unit) ? Unit : library_unit;
  }
  return Unit;
}

void Initialize_Iterator(Mapping_Iterator& Iterator) {
  Iterator.Slots.assign(Iterator_Slots, No_Mapping());
  Iterator.Current = 1;
  Iterator.Last = 1;
}

bool Precedes(const Mapping& Left, const Mapping& Right) {
  if (Left.Kind == Mapping_Kind::NO_MAPPING) return Right.Kind == Mapping_Kind::NO_MAPPING;
  if (Right.Kind == Mapping_Kind::NO_MAPPING) return true;
  if (Is_Identical(Left.Container, Right.Container)) return Has_Dependency(Left.Source_Decl, Right.Source_Decl);
  return Left.New_Name < Right.New_Name;
}

Mapping_Iterator Start_Mappings(const Map_State& State) {
  Mapping_Iterator iterator;
  Initialize_Iterator(iterator);
  if (State.Created) {
    std::size_t count = 0;
    for (auto entry : *State.Decl_Map) {
      if (count == iterator.Slots.size()) iterator.Slots.push_back(No_Mapping());
      iterator.Slots[count++] = entry.Value;
    }
    if (count > 0) iterator.Last = static_cast<int>(count);
    // The map gives its entries in the order of their hashes, which differ
    // from run to run; the snapshot starts in source order (unit, then
    // position) so that the sort below always gives the same order.
    const auto key = [](const Mapping& M) {
      const Asis::Span span = Asis_Text::Element_Span(M.Source_Decl);
      return std::tuple(CU::Unique_Name(CU::Enclosing_Compilation_Unit(M.Source_Decl)), span.First_Line,
                        span.First_Column);
    };
    std::stable_sort(iterator.Slots.begin(), iterator.Slots.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](const Mapping& L, const Mapping& R) { return key(L) < key(R); });
  }
  // Shell sort over every slot, gaps from the last index minus the first.
  auto& slots = iterator.Slots;
  const int last = static_cast<int>(slots.size());
  for (int gap = last - 1; gap > 0; gap /= 2) {
    for (int i = 1 + gap; i <= last; ++i) {
      for (int j = i - gap; j >= 1 && Precedes(slots[static_cast<std::size_t>(j + gap - 1)],
                                                 slots[static_cast<std::size_t>(j - 1)]);
           j -= gap) {
        std::swap(slots[static_cast<std::size_t>(j + gap - 1)], slots[static_cast<std::size_t>(j - 1)]);
      }
    }
  }
  return iterator;
}

bool Mappings_Done(const Mapping_Iterator& Iterator) { return Iterator.Current > Iterator.Last; }
const Mapping& Current_Mapping(const Mapping_Iterator& Iterator) {
  return Iterator.Slots[static_cast<std::size_t>(Iterator.Current - 1)];
}
Element Current_Source(const Mapping_Iterator& Iterator) { return Current_Mapping(Iterator).Source_Decl; }
void Next_Mapping(Mapping_Iterator& Iterator) { ++Iterator.Current; }

std::vector<Element> Clients(const Map_State& State) {
  std::vector<Element> clients;
  if (!State.Created) return clients;
  for (auto entry : *State.Destination_Map) clients.push_back(entry.Value.Client_Decl);
  return clients;
}

// ---- Checks and report -----------------------------------------------------

namespace {

struct Check_State {
  Element Source;
  Element Destination;
  const Map_State* State = nullptr;
  bool Found = false;
};

// D is a component or discriminant of a full type declared in a private
// part, and Destination lies outside the package that declares it and its
// body: from there the component cannot be seen.
bool Sees_Private_Component(Element D, Element Destination) {
  const Element type = Decls::Enclosing_Declaration(Asis_Elements::Enclosing_Element(D));
  if (Kind(type) != K::A_FULL_TYPE_DECLARATION || !Decls::Is_Private_Declaration(type)) return false;
  if (Destination.Is_Nil()) return false;
  const Element holder = Enclosing_Package(Asis_Elements::Enclosing_Element(type));
  const Element body = Asis_Declarations::Corresponding_Body(holder);
  return !Lrm_Utilities::Contains(holder, Destination) && (body.Is_Nil() || !Lrm_Utilities::Contains(body, Destination));
}

// D is the full view of a deferred constant or of a private type whose
// partial view is visible outside its unit: a name that denotes the full
// view (from another unit, where only the partial view is seen) sees the
// partial view from anywhere.
bool Has_Visible_Partial_View(Element D) {
  Element partial;
  if (Kind(D) == K::A_CONSTANT_DECLARATION) {
    const auto names = Asis_Declarations::Names(D);
    if (names.size() != 1) return false;
    partial = Decls::Enclosing_Declaration(Asis_Declarations::Corresponding_Constant_Declaration(names.front()));
  } else if (Kind(D) == K::A_FULL_TYPE_DECLARATION) {
    partial = Decls::Corresponding_Type_Declaration(D);
  } else {
    return false;
  }
  return !partial.Is_Nil() && !Is_Identical(partial, D) && Decls::Is_Visible_Outside_Unit(partial);
}

void Check_Reference(Element E, Asis::Traverse_Control& Control, Check_State& S) {
  switch (Asis_Expressions::Kind(E)) {
    case Asis::Expression_Kinds::A_SIMPLE_NAME:
    case Asis::Expression_Kinds::AN_OPERATOR_SYMBOL:
    case Asis::Expression_Kinds::A_CHARACTER_LITERAL:
    case Asis::Expression_Kinds::AN_ENUMERATION_LITERAL:
      break;
    default:
      return;
  }
  const Element d = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(E, true));
  if (d.Is_Nil() || Lrm_Utilities::Contains(S.Source, d)) return;
  bool problem = false;
  if (Is_Part_Declaration(d) && Sees_Private_Component(d, S.Destination)) {
    // A component of a type whose full view is private: visible only
    // inside the package that declares it.
    S.Found = true;
    Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
    return;
  }
  if (Decls::Is_Visible_Outside_Unit(S.Source)) {
    if (!Lrm_Utilities::In_Same_Compilation_Unit(d, S.Source)) return;
    if (Is_Identical(Destination_Of(d, *S.State), S.Destination)) return;
    problem = !S.Destination.Is_Nil() &&
              With_Accounting::Is_Withed(CU::Enclosing_Compilation_Unit(S.Destination),
                                         CU::Enclosing_Compilation_Unit(S.Source));
  } else {
    if (Decls::Is_Visible_Outside_Unit(d) || Is_Part_Declaration(d) || Has_Visible_Partial_View(d)) return;
    const Element destination = Destination_Of(d, *S.State);
    problem = destination.Is_Nil() || !Is_Identical(destination, S.Destination);
  }
  if (problem) {
    S.Found = true;
    Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
  }
}


// ---- What a new name would change ---------------------------------------
//
// A declaration renamed in place keeps its place, but the names around it
// are resolved again under the new name: the new name must still denote the
// renamed declaration at each of its references, and must not take over a
// reference that denotes another declaration of that name today. The model
// is the language's: a declaration declared in an inner declarative region
// hides one of an outer region; a directly visible declaration hides a
// use-visible one; two use-visible declarations of one name that are not
// both overloadable cancel each other.

bool Is_Overloadable(Element D) {
  switch (Kind(D)) {
    case K::A_PROCEDURE_DECLARATION: case K::A_FUNCTION_DECLARATION: case K::A_PROCEDURE_BODY_DECLARATION:
    case K::A_FUNCTION_BODY_DECLARATION: case K::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case K::AN_ABSTRACT_FUNCTION_DECLARATION: case K::A_PROCEDURE_RENAMING_DECLARATION:
    case K::A_FUNCTION_RENAMING_DECLARATION: case K::A_PROCEDURE_INSTANTIATION: case K::A_FUNCTION_INSTANTIATION:
    case K::AN_ENUMERATION_LITERAL_SPECIFICATION: case K::AN_ENTRY_DECLARATION:
    case K::A_GENERIC_FORMAL_PROCEDURE_DECLARATION: case K::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
    case K::A_PROCEDURE_BODY_STUB: case K::A_FUNCTION_BODY_STUB:
      return true;
    default:
      return false;
  }
}

// Two declarations of one name that overload each other: both overloadable
// and not homographs (their profiles are not type conformant). Of two
// homographs the inner (or directly visible) one hides the other, and two
// use-visible ones make the name ambiguous, as for any other declarations.
bool Overload_Each_Other(Element A, Element B) {
  return Is_Overloadable(A) && Is_Overloadable(B) && !Primitive_Families::Type_Conformant(A, B);
}

bool Has_Name(Element D, const std::string& Name) {
  for (const Element n : Asis_Declarations::Names(D)) {
    if (String_Utilities::Equal(Lrm_Utilities::Name_Text(n), Name, true)) return true;
  }
  return false;
}

// The regions around Place, innermost first: the enclosing constructs of its
// text, then for a subunit those around its stub, for a body its
// specification (a subprogram body's specification beside it), and the
// parent units of a child unit.
std::vector<Element> Regions_Around(Element Place) {
  std::vector<Element> regions;
  const auto add = [&](Element E) {
    regions.push_back(E);
    // An accept statement: the names of its parameters denote those of the
    // entry it accepts.
    if (Asis_Statements::Kind(E) == Asis::Statement_Kinds::AN_ACCEPT_STATEMENT) {
      const Element entry = Lrm_Utilities::Nearest_Declaration(
          Ada_Program::Definition_Of(Asis_Statements::Accept_Entry_Direct_Name(E), true));
      if (!entry.Is_Nil()) regions.push_back(entry);
      return;
    }
    if (Asis_Elements::Element_Kind(E) != Asis::Element_Kinds::A_DECLARATION) return;
    const Element specification = Asis_Declarations::Corresponding_Specification(E);
    if (!specification.Is_Nil() && !Is_Identical(specification, E)) regions.push_back(specification);
  };
  Element e = Asis_Elements::Enclosing_Element(Place);
  for (int guard = 0; guard < 10000 && !e.Is_Nil(); ++guard) {
    add(e);
    Element next = Asis_Elements::Enclosing_Element(e);
    if (next.Is_Nil() && Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_DECLARATION) {
      if (Asis_Declarations::Is_Subunit(e)) {
        next = Asis_Declarations::Body_Stub(e);
      } else {
        const Element specification = Asis_Declarations::Corresponding_Specification(e);
        const Element unit_declaration = specification.Is_Nil() ? e : specification;
        const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(unit_declaration);
        for (Compilation_Unit parent = CU::Child_Parent(unit); !CU::Is_Nil(parent); parent = CU::Child_Parent(parent)) {
          if (String_Utilities::Equal(CU::Name(parent), "Standard", true)) break;
          regions.push_back(CU::Unit_Declaration(parent));
        }
      }
    }
    e = next;
  }
  return regions;
}

int Index_In(const std::vector<Element>& Regions, Element Region) {
  for (std::size_t i = 0; i < Regions.size(); ++i) {
    if (Is_Identical(Regions[i], Region)) return static_cast<int>(i);
  }
  return -1;
}

// The units whose context clauses are in force at Place: its own, those of
// the body of a subunit and of the specification of a body, and those of the
// declarations of the ancestors of a child unit (the scope of a with or use
// clause of a library unit declaration is its whole declarative region,
// child units included).
std::vector<Compilation_Unit> Context_Units(Element Place) {
  std::vector<Compilation_Unit> units;
  Compilation_Unit u = CU::Enclosing_Compilation_Unit(Place);
  while (!CU::Is_Nil(u)) {
    units.push_back(u);
    if (CU::Is_Subunit(u)) {
      u = CU::Subunit_Parent(u);
    } else if (Is_Secondary_Unit(u) && !CU::Is_Identical(CU::Corresponding_Declaration(u), u)) {
      u = CU::Corresponding_Declaration(u);
    } else {
      break;
    }
  }
  if (CU::Is_Nil(u)) return units;
  for (Compilation_Unit parent = CU::Child_Parent(u); !CU::Is_Nil(parent); parent = CU::Child_Parent(parent)) {
    if (String_Utilities::Equal(CU::Name(parent), "Standard", true)) break;
    units.push_back(parent);
  }
  return units;
}

// The packages named by the use clauses in force at Place: those of the
// context clauses in force there and those among the declarations of the
// regions around it.
std::vector<Element> Used_Packages(Element Place, const std::vector<Element>& Regions) {
  std::vector<Element> clauses;
  for (const Compilation_Unit& u : Context_Units(Place)) {
    for (const Element c : CU::Context_Clause_Elements(u)) clauses.push_back(c);
  }
  for (const Element region : Regions) {
    for (const Element c : Asis_Elements::Child_Elements(region)) {
      if (Asis_Elements::Element_Kind(c) == Asis::Element_Kinds::A_STATEMENT && Is_Package_Or_Body(region)) {
        for (const Element item : Asis_Elements::Child_Elements(c)) clauses.push_back(item);
      } else {
        clauses.push_back(c);
      }
    }
  }
  std::vector<Element> packages;
  for (const Element clause : clauses) {
    if (Asis_Elements::Element_Kind(clause) != Asis::Element_Kinds::A_USE_PACKAGE_CLAUSE) continue;
    for (const Element name : Asis_Expressions::Named_Uses(clause)) {
      Element used = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(name, true));
      if (Kind(used) == K::A_PACKAGE_RENAMING_DECLARATION) used = Decls::Renamed_Declaration(used);
      if (!used.Is_Nil()) packages.push_back(used);
    }
  }
  return packages;
}

// The declarations of the visible part of Package called Name, the
// literals of its enumeration types included.
std::vector<Element> Visible_Named(Element Package, const std::string& Name) {
  std::vector<Element> found;
  if (Kind(Package) != K::A_PACKAGE_DECLARATION && Kind(Package) != K::A_PACKAGE_INSTANTIATION) return found;
  const std::vector<Element> items = Asis_Declarations::Visible_Part_Declarative_Items(Package, false);
  for (const Element item : items) {
    if (Asis_Elements::Element_Kind(item) == Asis::Element_Kinds::A_DECLARATION && Has_Name(item, Name)) {
      found.push_back(item);
    }
  }
  if (Kind(Package) != K::A_PACKAGE_DECLARATION) return found;
  for (const Element d : Declared_In(Package, Name)) {
    if (Kind(d) != K::AN_ENUMERATION_LITERAL_SPECIFICATION) continue;
    Element type = d;
    while (!type.Is_Nil() && !Is_Identical(Asis_Elements::Enclosing_Element(type), Package)) {
      type = Asis_Elements::Enclosing_Element(type);
    }
    if (std::any_of(items.begin(), items.end(), [&](Element Item) { return Is_Identical(Item, type); })) {
      found.push_back(d);
    }
  }
  return found;
}

// Some context clause in force at Place withs a library unit whose root
// is called Name (a with clause makes that name directly visible).
bool Withs_Unit_Named(Element Place, const std::string& Name) {
  for (const Compilation_Unit& u : Context_Units(Place)) {
    for (const Compilation_Unit withed : CU::Referenced_Units(u)) {
      // "with A.B;" makes A directly visible too.
      const std::string full = CU::Name(withed);
      if (String_Utilities::Equal(full.substr(0, full.find('.')), Name, true)) return true;
    }
  }
  return false;
}

// The simple name is a direct name: not the selector of an expanded name,
// not a defining name, not a name that designates nothing by itself.
bool Is_Direct_Name(Element N) {
  if (Asis_Expressions::Kind(N) != Asis::Expression_Kinds::A_SIMPLE_NAME &&
      Asis_Expressions::Kind(N) != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL) {
    return false;
  }
  if (Misc_Utilities::Is_Non_Reference_Name(N)) return false;
  const Element parent = Asis_Elements::Enclosing_Element(N);
  // The formal or component named in an association.
  switch (Asis_Elements::Element_Kind(parent)) {
    case Asis::Element_Kinds::A_PARAMETER_ASSOCIATION:
    case Asis::Element_Kinds::A_COMPONENT_ASSOCIATION:
    case Asis::Element_Kinds::A_DISCRIMINANT_ASSOCIATION:
    case Asis::Element_Kinds::A_CHOICE: {
      const auto children = Asis_Elements::Child_Elements(parent);
      if (children.empty() || !Is_Identical(children.back(), N)) return false;
      break;
    }
    default:
      break;
  }
  if (Asis_Expressions::Kind(parent) == Asis::Expression_Kinds::A_SELECTED_COMPONENT &&
      Is_Identical(Asis_Expressions::Selector(parent), N)) {
    return false;
  }
  return true;
}

std::string Denoted_Image(Element D) { return Lrm_Utilities::Expanded_Name(D, true, true, true); }

struct Rename_Check {
  Element Source;      // the renamed (or moved) declaration
  std::string Old_Name;
  std::string New_Name;
  std::string Problem;  // the first problem found
  Mapping_Kind Kind = Mapping_Kind::RENAMED_LOCALLY;
  Element Region = Asis::Nil_Element;  // where the declaration is declared afterwards
};

// Whether the declaration belongs to the renamed declaration (it, or one of
// the twins entered with it).
bool Is_Renamed(Element D, const Rename_Check& C, const Map_State& State) {
  if (D.Is_Nil()) return false;
  if (Is_Identical(D, C.Source)) return true;
  const Mapping m = Mapping_Of(D, State);
  return m.Kind == C.Kind && String_Utilities::Equal(m.New_Name, C.New_Name, true) && Has_Name(D, C.Old_Name);
}

// A reference N of the renamed declaration: under the new name it must
// still denote it.
void Check_Reference_Keeps_Meaning(Element N, Rename_Check& C, const Map_State& State) {
  const std::vector<Element> regions = Regions_Around(N);
  const int own = Index_In(regions, C.Region);
  // A reference outside the region a declaration moves to is written with
  // the destination's expanded name.
  if (own < 0 && C.Kind != Mapping_Kind::RENAMED_LOCALLY) return;
  const int limit = own < 0 ? static_cast<int>(regions.size()) : own;
  for (int i = 0; i < limit; ++i) {
    for (const Element other : Declared_In(regions[static_cast<std::size_t>(i)], C.New_Name)) {
      if (Is_Renamed(other, C, State)) continue;
      if (Overload_Each_Other(other, C.Source)) continue;
      C.Problem = "at " + Place_Image(N) + " the name would denote " + Denoted_Image(other) + " instead.";
      return;
    }
  }
  if (own >= 0) return;
  // Seen through a use clause: any directly visible declaration of the new
  // name hides it, another use-visible one makes the name ambiguous.
  if (Withs_Unit_Named(N, C.New_Name)) {
    C.Problem = "at " + Place_Image(N) + " the name would denote the library unit " + C.New_Name + " instead.";
    return;
  }
  const Element home = C.Region;
  for (const Element package : Used_Packages(N, regions)) {
    if (Is_Identical(package, home)) continue;
    for (const Element other : Visible_Named(package, C.New_Name)) {
      if (Is_Renamed(other, C, State) || (Overload_Each_Other(other, C.Source))) continue;
      C.Problem = "at " + Place_Image(N) + " the name would be ambiguous with " + Denoted_Image(other) + ".";
      return;
    }
  }
}

// A name N that is the new name already and denotes Other: the renamed
// declaration must not take it over.
void Check_Name_Not_Taken_Over(Element N, Element Other, Rename_Check& C) {
  if (Overload_Each_Other(Other, C.Source)) return;
  // Components and discriminants are named by selection or in their own
  // type only.
  if (Kind(Other) == K::A_COMPONENT_DECLARATION || Kind(Other) == K::A_DISCRIMINANT_SPECIFICATION) return;
  const std::vector<Element> regions = Regions_Around(N);
  const int renamed = Index_In(regions, C.Region);
  int other = -1;
  for (std::size_t i = 0; i < regions.size() && other < 0; ++i) {
    for (const Element d : Declared_In(regions[i], C.New_Name)) {
      if (Is_Identical(d, Other)) other = static_cast<int>(i);
    }
  }
  if (renamed >= 0 && (other < 0 || renamed <= other)) {
    C.Problem = "at " + Place_Image(N) + " the name " + C.New_Name + ", which denotes " + Denoted_Image(Other) +
                ", would denote the renamed declaration instead.";
    return;
  }
  if (renamed >= 0 || other >= 0) return;
  // Both seen through use clauses (or Other a library unit's name).
  if (Asis_Elements::Enclosing_Element(Other).Is_Nil()) return;
  const Element home = C.Region;
  for (const Element package : Used_Packages(N, regions)) {
    if (Is_Identical(package, home)) {
      C.Problem = "at " + Place_Image(N) + " the name " + C.New_Name + ", which denotes " + Denoted_Image(Other) +
                  ", would be ambiguous with the renamed declaration.";
      return;
    }
  }
}


// The units where a name can denote one of the sources: the source units,
// their bodies and subunits, and the units that depend on them.
std::vector<Compilation_Unit> Units_To_Scan(const std::vector<Element>& Sources) {
  std::vector<Compilation_Unit> sources;
  std::set<std::string> dependents;
  for (const Element source : Sources) {
    const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(source);
    sources.push_back(Library_Unit_Of(unit));
    for (const Compilation_Unit& d : CU::Dependents(unit)) dependents.insert(CU::Unique_Name(d));
  }
  std::vector<Compilation_Unit> units;
  for (const Compilation_Unit& unit : CU::Compilation_Units(Asis_Library::The_Library())) {
    if (CU::Is_Predefined(unit) || Is_Predefined(CU::Unit_Declaration(unit))) continue;
    const Compilation_Unit library_unit = Library_Unit_Of(unit);
    if (dependents.contains(CU::Unique_Name(unit)) ||
        std::any_of(sources.begin(), sources.end(), [&](const Compilation_Unit& s) { return CU::Is_Identical(s, library_unit); })) {
      units.push_back(unit);
    }
  }
  return units;
}

// A body or stub entered with its specification: the check of the
// specification (declared in the region where the references see it) covers
// it, and the body's region (a package body) is not the one use clauses name.
bool Completes_Mapped_Declaration(Element D, const Map_State& State) {
  if (Is_Subprogram_Renaming(D)) {
    const Element completed = Completed_By_Renaming(D);
    return !completed.Is_Nil() && Entry_Of(completed, State) != nullptr;
  }
  switch (Kind(D)) {
    case K::A_PROCEDURE_BODY_DECLARATION: case K::A_FUNCTION_BODY_DECLARATION: case K::A_PACKAGE_BODY_DECLARATION:
    case K::A_TASK_BODY_DECLARATION: case K::A_PROTECTED_BODY_DECLARATION:
      break;
    default:
      if (!Is_Stub(D)) return false;
  }
  const Element specification = Asis_Declarations::Corresponding_Declaration(D);
  return !specification.Is_Nil() && !Is_Identical(specification, D) && Entry_Of(specification, State) != nullptr;
}

// For each declaration renamed in place, the first place where its new name
// would change what a name denotes.
std::vector<Rename_Check> Renames_That_Change_Meaning(const Map_State& State) {
  std::vector<Rename_Check> checks;
  if (!State.Created) return checks;
  std::set<std::string> keys;
  for (auto entry : *State.Decl_Map) {
    const Mapping& m = entry.Value;
    if (m.Source_Decl.Is_Nil()) continue;
    // A library unit's new name is a new unit, not a name in a region.
    if (Asis_Elements::Enclosing_Element(m.Source_Decl).Is_Nil()) continue;
    Element region = Asis::Nil_Element;
    if (m.Kind == Mapping_Kind::RENAMED_LOCALLY) {
      region = Region_Of(m.Source_Decl);
    } else if (m.Kind == Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER || m.Kind == Mapping_Kind::MOVED_AND_RENAMED) {
      region = m.Container;
    }
    if (region.Is_Nil()) continue;
    const auto names = Asis_Declarations::Names(m.Source_Decl);
    if (names.size() != 1) continue;
    const std::string old_name = Lrm_Utilities::Name_Text(names.front());
    if (Completes_Mapped_Declaration(m.Source_Decl, State)) continue;
    // One check per renamed declaration: its twins are the same entity.
    // One check per renamed entity: its twins (and overloads renamed
    // alike) share the kind, both names and the expanded name.
    const std::string key = std::to_string(static_cast<int>(m.Kind)) + " " + Upper(old_name) + " " +
                            Upper(m.New_Name) + " " + Upper(Expanded(m.Source_Decl, false));
    if (!keys.insert(key).second) continue;
    checks.push_back({m.Source_Decl, old_name, m.New_Name, "", m.Kind, region});
  }
  if (checks.empty()) return checks;
  // The checks a simple name concerns, by its upper-case text.
  std::unordered_map<std::string, std::vector<std::size_t>> by_name;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    by_name[Upper(checks[i].Old_Name)].push_back(i);
    if (!String_Utilities::Equal(checks[i].Old_Name, checks[i].New_Name, true)) {
      by_name[Upper(checks[i].New_Name)].push_back(i);
    }
  }
  // The names a declaration can take over lie where its region is seen.
  std::vector<Element> sources;
  for (const Rename_Check& c : checks) {
    sources.push_back(c.Source);
    sources.push_back(c.Region);
  }
  for (const Compilation_Unit& unit : Units_To_Scan(sources)) {
    std::vector<Element> roots = CU::Context_Clause_Elements(unit);
    roots.push_back(CU::Unit_Declaration(unit));
    for (const Element root : roots) {
      Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
      int unused = 0;
      Asis::Traverse_Element(
          root, control, unused,
          [&](Element N, Asis::Traverse_Control&, int&) {
            if (Asis_Elements::Element_Kind(N) != Asis::Element_Kinds::AN_EXPRESSION) return;
            const auto kind = Asis_Expressions::Kind(N);
            if (kind != Asis::Expression_Kinds::A_SIMPLE_NAME && kind != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL) {
              return;
            }
            const std::string text = Lrm_Utilities::Name_Text(N);
            const auto concerned = by_name.find(Upper(text));
            if (concerned == by_name.end()) return;
            for (const std::size_t i : concerned->second) {
              Rename_Check& c = checks[i];
              if (!c.Problem.empty()) continue;
              const bool old_name = String_Utilities::Equal(text, c.Old_Name, true);
              const bool new_name = String_Utilities::Equal(text, c.New_Name, true);
              if (!old_name && !new_name) continue;
              if (!Is_Direct_Name(N)) continue;
              const Element d = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(N, true));
              if (d.Is_Nil()) continue;
              if (old_name && Is_Renamed(d, c, State)) {
                Check_Reference_Keeps_Meaning(N, c, State);
              } else if (new_name && !Is_Renamed(d, c, State)) {
                Check_Name_Not_Taken_Over(N, d, c);
              }
            }
          },
          [](Element, Asis::Traverse_Control&, int&) {});
    }
  }
  return checks;
}

}  // namespace

namespace {

// A moved type whose primitive operations stay in its package: they would
// no longer be operations of the type (abstract ones could not be called,
// derived types would not inherit them). Those moved into the same
// destination stay primitive. The text after "but" ("" when nothing stays).
std::string Operations_Left_Behind(Element Source, Element Destination, const Map_State& State) {
  std::string names;
  int count = 0;
  for (const Element operation : Primitive_Families::Primitive_Operations(Source)) {
    if (!Destination.Is_Nil() && Is_Identical(Destination_Of(operation, State), Destination)) continue;
    names += (names.empty() ? "" : ", ") + Expanded(operation, false);
    ++count;
  }
  if (count == 0) return "";
  return std::string(count == 1 ? " but its primitive operation " : " but its primitive operations ") + names +
         " would stay in " + Expanded(Asis_Elements::Enclosing_Element(Source), false) +
         ": moved, the type would lose " + (count == 1 ? "it." : "them.");
}

// A moved subprogram that is a primitive operation of a type of its
// package (a type that does not move along into the same destination): the
// text after "but" when the move changes the program ("" otherwise). Out of
// the package the subprogram is no longer an operation of the type: derived
// types no longer inherit it, and for a tagged type a call whose operand is
// of the type's class no longer dispatches (it no longer compiles).
std::string Primitive_Problem(Element Source, Element Destination, const Map_State& State) {
  for (const Element type : Primitive_Families::Primitive_Types(Source)) {
    bool moves_along = false;
    for (const Element view : {type, Type_Views::Full_View(type)}) {
      const Element to = view.Is_Nil() ? Asis::Nil_Element : Destination_Of(view, State);
      if (!to.Is_Nil() && !Destination.Is_Nil() && Is_Identical(to, Destination)) moves_along = true;
    }
    if (moves_along) continue;
    const std::vector<Element> derived = Primitive_Families::Derived_Types(type);
    if (!derived.empty()) {
      std::string names;
      for (const Element d : derived) names += (names.empty() ? "" : ", ") + Expanded(d, false);
      return " but it is a primitive operation of " + Expanded(type, false) + ", which the derived types " + names +
             " inherit: moved, it would no longer be an operation of the type.";
    }
    if (Primitive_Families::Is_Tagged(type)) {
      return " but it is a primitive operation of the tagged type " + Expanded(type, false) +
             ": moved, it would no longer be an operation of the type, and a call on an operand of " +
             Expanded(type, false) + "'Class would no longer dispatch to it.";
    }
  }
  return "";
}

}  // namespace

bool Move_Breaks_References(Element Source, const Map_State& State) {
  Check_State state{Source, Destination_Of(Source, State), &State, false};
  Ada_Traversal::Guarded_Walk(
      Source, state, [](Check_State& S) { S.Found = false; }, Check_Reference,
      [](Element, Asis::Traverse_Control&, Check_State&) {});
  return state.Found;
}

bool Move_Makes_Circular_Withs(Element Source, const Map_State& State) {
  const Element destination = Destination_Of(Source, State);
  if (destination.Is_Nil() || !Decls::Is_Visible_Outside_Unit(Source)) return false;
  const Compilation_Unit source_unit = CU::Enclosing_Compilation_Unit(Source);
  const Compilation_Unit destination_unit = Library_Unit_Of(CU::Enclosing_Compilation_Unit(destination));
  if (CU::Is_Identical(Library_Unit_Of(source_unit), destination_unit)) return false;
  // The specifications the destination depends on: one of them that names
  // the source would have to with the destination in turn.
  std::vector<Compilation_Unit> supporters = CU::Supporters(destination_unit);
  std::vector<Compilation_Unit> candidates = CU::Dependents(source_unit);
  candidates.push_back(source_unit);
  for (const Compilation_Unit& unit : candidates) {
    if (Is_Secondary_Unit(unit) || CU::Is_Identical(unit, destination_unit)) continue;
    const bool supports =
        Misc_Utilities::Is_Ancestor_Unit(unit, destination_unit) ||
        std::any_of(supporters.begin(), supporters.end(), [&](const Compilation_Unit& u) { return CU::Is_Identical(u, unit); });
    if (!supports) continue;
    bool names_source = false;
    std::vector<Element> roots = CU::Context_Clause_Elements(unit);
    roots.push_back(CU::Unit_Declaration(unit));
    for (const Element root : roots) {
      Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
      Asis::Traverse_Element(
          root, control, names_source,
          [&](Element E, Asis::Traverse_Control& Control, bool& Found) {
            // The source's own text, and the pragmas and representation
            // clauses beside it, which move with it.
            const auto kind = Asis_Elements::Element_Kind(E);
            if (Is_Identical(E, Source) ||
                ((kind == Asis::Element_Kinds::A_PRAGMA || kind == Asis::Element_Kinds::A_REPRESENTATION_CLAUSE) &&
                 Is_Identical(Asis_Elements::Enclosing_Element(E), Asis_Elements::Enclosing_Element(Source)))) {
              Control = Asis::Traverse_Control::ABANDON_CHILDREN;
              return;
            }
            if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::A_SIMPLE_NAME) return;
            if (Is_Identical(Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(E, true)), Source)) {
              Found = true;
              Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
            }
          },
          [](Element, Asis::Traverse_Control&, bool&) {});
      if (names_source) return true;
    }
  }
  return false;
}

namespace {

// The declarative items of the destination of a move that come before the
// place where the moved text goes by default: those of its visible part, or
// of the declarative part of a package body.
std::vector<Element> Destination_Items(Element Destination) {
  switch (Kind(Destination)) {
    case K::A_PACKAGE_DECLARATION:
    case K::A_GENERIC_PACKAGE_DECLARATION:
      return Asis_Declarations::Visible_Part_Declarative_Items(Destination, true);
    case K::A_PACKAGE_BODY_DECLARATION:
      return Asis_Statements::Declarative_Items(Asis_Declarations::Package_Body_Block(Destination), true);
    default:
      return {};
  }
}

// What a name in the destination denotes when it uses Source: a body is
// called through its specification (moved with it). A call of the moved
// subprogram that the destination's body evaluates while it is elaborated
// (directly, or through another of its subprograms) must come after the
// moved body, else it raises Program_Error; so the body goes before every
// item that names the specification.
Element Named_Declaration(Element Source) {
  switch (Kind(Source)) {
    case K::A_PROCEDURE_BODY_DECLARATION:
    case K::A_FUNCTION_BODY_DECLARATION:
    case K::A_PACKAGE_BODY_DECLARATION:
    case K::A_TASK_BODY_DECLARATION:
    case K::A_PROTECTED_BODY_DECLARATION: {
      const Element specification = Asis_Declarations::Corresponding_Specification(Source);
      return specification.Is_Nil() ? Source : specification;
    }
    default:
      return Source;
  }
}

// The first name in Within that denotes Source.
Element First_Name_Of(Element Source, Element Within) {
  Source = Named_Declaration(Source);
  Element found = Asis::Nil_Element;
  Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
  Asis::Traverse_Element(
      Within, control, found,
      [&](Element E, Asis::Traverse_Control& Control, Element& Found) {
        if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::A_SIMPLE_NAME) return;
        if (Is_Identical(Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(E, true)), Source)) {
          Found = E;
          Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
        }
      },
      [](Element, Asis::Traverse_Control&, Element&) {});
  return found;
}

// Whether the moved text can go right before Item of the destination: its
// line holds nothing before it, and every declaration of the destination's
// unit (or moved into the destination) that the text names is declared
// before the item.
bool Can_Go_Before(Element Source, Element Item, const Map_State& State) {
  const Asis::Span item_span = Asis_Text::Element_Span(Item);
  const auto lines = Asis_Text::Lines(Item, item_span.First_Line, item_span.First_Line);
  if (lines.empty()) return false;
  const std::string line = Asis_Text::Image(lines.front());
  const std::size_t before = std::min(line.size(), static_cast<std::size_t>(std::max(item_span.First_Column - 1, 0)));
  if (line.substr(0, before).find_first_not_of(" \t") != std::string::npos) return false;
  const Compilation_Unit unit = Library_Unit_Of(CU::Enclosing_Compilation_Unit(Item));
  bool ok = true;
  Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
  Asis::Traverse_Element(
      Source, control, ok,
      [&](Element E, Asis::Traverse_Control& Control, bool& Ok) {
        if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::A_SIMPLE_NAME) return;
        const Element d = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(E, true));
        if (d.Is_Nil() || Lrm_Utilities::Contains(Source, d)) return;
        const Mapping_Kind kind = Mapping_Kind_Of(d, State);
        bool late = false;
        if (kind == Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER || kind == Mapping_Kind::MOVED_AND_RENAMED) {
          // One moved into the destination's unit goes to the end of its
          // part: after Item when both are in one unit (or Item is in the
          // specification and the declaration goes to the body); a
          // declaration moved into the specification comes before any
          // item of the body.
          const Element destination = Destination_Of(d, State);
          const Compilation_Unit to =
              destination.Is_Nil() ? Compilation_Unit{} : CU::Enclosing_Compilation_Unit(destination);
          late = !destination.Is_Nil() && CU::Is_Identical(Library_Unit_Of(to), unit) &&
                 (CU::Is_Identical(to, CU::Enclosing_Compilation_Unit(Item)) || Is_Secondary_Unit(to));
        } else if (CU::Is_Identical(Library_Unit_Of(CU::Enclosing_Compilation_Unit(d)), unit)) {
          const Asis::Span span = Asis_Text::Element_Span(d);
          late = CU::Is_Identical(CU::Enclosing_Compilation_Unit(d), CU::Enclosing_Compilation_Unit(Item)) &&
                 (span.Last_Line > item_span.First_Line ||
                  (span.Last_Line == item_span.First_Line && span.Last_Column >= item_span.First_Column));
          // A declaration of the destination's body cannot be named from its
          // specification.
          if (!CU::Is_Identical(CU::Enclosing_Compilation_Unit(d), CU::Enclosing_Compilation_Unit(Item)) &&
              Is_Secondary_Unit(CU::Enclosing_Compilation_Unit(d))) {
            late = true;
          }
        }
        if (late) {
          Ok = false;
          Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
        }
      },
      [](Element, Asis::Traverse_Control&, bool&) {});
  return ok;
}

}  // namespace

Element Used_Before_Insertion(Element Source, Element Destination) {
  for (const Element item : Destination_Items(Destination)) {
    const Element found = First_Name_Of(Source, item);
    if (!found.Is_Nil()) return found;
  }
  return Asis::Nil_Element;
}

Element Insertion_Item(Element Source, Element Destination) {
  for (const Element item : Destination_Items(Destination)) {
    if (!First_Name_Of(Source, item).Is_Nil()) return item;
  }
  return Asis::Nil_Element;
}

Element Called_While_Elaborated(Element Source, Element Destination) {
  if (Kind(Source) != K::A_PROCEDURE_DECLARATION && Kind(Source) != K::A_FUNCTION_DECLARATION) return Asis::Nil_Element;
  if (Kind(Destination) != K::A_PACKAGE_DECLARATION) return Asis::Nil_Element;
  const Element body = Asis_Declarations::Corresponding_Body(Source);
  if (body.Is_Nil() || Is_Identical(body, Source)) return Asis::Nil_Element;
  std::vector<Element> items = Asis_Declarations::Visible_Part_Declarative_Items(Destination, true);
  const std::vector<Element> hidden = Asis_Declarations::Private_Part_Declarative_Items(Destination, true);
  items.insert(items.end(), hidden.begin(), hidden.end());
  Element found = Asis::Nil_Element;
  for (const Element item : items) {
    Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
    Asis::Traverse_Element(
        item, control, found,
        [&](Element E, Asis::Traverse_Control& Control, Element& Found) {
          // Not evaluated while the specification is elaborated: default
          // expressions (evaluated at each call), renamed entities,
          // pragmas and the text of generic units.
          if (Asis_Elements::Element_Kind(E) == Asis::Element_Kinds::A_PRAGMA) {
            Control = Asis::Traverse_Control::ABANDON_CHILDREN;
            return;
          }
          if (Asis_Elements::Element_Kind(E) == Asis::Element_Kinds::A_DECLARATION) {
            if (Kind(E) == K::A_PARAMETER_SPECIFICATION || Asis::Kind_Groups::Is_Renaming(Kind(E)) ||
                Decls::Is_Generic_Declaration(E)) {
              Control = Asis::Traverse_Control::ABANDON_CHILDREN;
            }
            return;
          }
          if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::A_SIMPLE_NAME) return;
          if (Is_Identical(Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(E, true)), Source)) {
            Found = E;
            Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
          }
        },
        [](Element, Asis::Traverse_Control&, Element&) {});
    if (!found.Is_Nil()) return found;
  }
  return Asis::Nil_Element;
}

bool Parent_Is_Mapped(Element Declaration, const Map_State& State) {
  for (Element e = Asis_Elements::Enclosing_Element(Declaration); !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    if (!Destination_Of(e, State).Is_Nil()) return true;
  }
  return false;
}

bool Check_Mappings(const Map_State& State, bool Replace_References_Only) {
  const Region_Cache_Scope cache;
  bool problems = false;
  std::set<std::string> dependence_lines;
  const auto problem = [&](const std::string& Text) {
    Error(Text);
    problems = true;
  };
  for (Mapping_Iterator it = Start_Mappings(State); !Mappings_Done(it); Next_Mapping(it)) {
    const Mapping& slot = Current_Mapping(it);
    const Element source = slot.Source_Decl;
    if (slot.Kind == Mapping_Kind::COMP_UNIT_RENAME && !Replace_References_Only) {
      problem("Compilation unit " + Expanded(source, false) + " is specified to be renamed to " +
              slot.New_Name + " but such renames are not allowed.");
      continue;
    }
    if (source.Is_Nil()) continue;
    const Element destination = Destination_Of(source, State);
    const std::string head =
        "Source declaration " + Expanded(source, false) + " is specified to move into " + Expanded(destination, false);
    // An operation of a family of overriding primitive operations, renamed
    // or moved alone, would no longer override (or be overridden by) the
    // others: dispatching calls would run other bodies, or a type would
    // lack an operation it must have.
    const std::vector<Element> family = Primitive_Families::Other_Members(source);
    if (!family.empty()) {
      std::string names;
      for (const Element member : family) names += (names.empty() ? "" : ", ") + Expanded(member, false);
      problem(head + " but it is a primitive operation that overrides or is overridden by " + names +
              ": renaming or moving one operation of the family alone would change the program.");
      continue;
    }
    // Moved out of its package, a primitive operation is no longer one:
    // the types derived from its type would lose the operation they
    // inherit, and a call with an operand of a tagged type's class would
    // no longer dispatch to it (nor compile).
    if (slot.Kind != Mapping_Kind::RENAMED_LOCALLY && slot.Kind != Mapping_Kind::COMP_UNIT_RENAME) {
      const std::string primitive = Primitive_Problem(source, destination, State);
      if (!primitive.empty()) {
        problem(head + primitive);
        continue;
      }
    }
    if (slot.Kind != Mapping_Kind::RENAMED_LOCALLY && slot.Kind != Mapping_Kind::COMP_UNIT_RENAME) {
      const std::string left_behind = Operations_Left_Behind(source, destination, State);
      if (!left_behind.empty()) {
        // A full view gives the same line as its partial view.
        if (dependence_lines.insert(head + left_behind).second) problem(head + left_behind);
        continue;
      }
    }
    // A move makes the units that name the declaration depend on the
    // destination's unit, and that unit on the units the moved text names.
    if (slot.Kind != Mapping_Kind::RENAMED_LOCALLY && slot.Kind != Mapping_Kind::COMP_UNIT_RENAME) {
      const std::string dependence = Unit_Dependences::Dependence_Problem(
          source, destination,
          [](Element E, const void* Context) {
            return Mapping_Kind_Of(E, *static_cast<const Map_State*>(Context)) != Mapping_Kind::NO_MAPPING;
          },
          &State);
      if (!dependence.empty()) {
        // A body twin gives the same line as its declaration.
        if (dependence_lines.insert(head + dependence).second) problem(head + dependence);
        continue;
      }
    }
    // A rename in place keeps the declaration where it is, so everything it
    // sees stays visible: only a move can break its references.
    if (slot.Kind != Mapping_Kind::RENAMED_LOCALLY && Move_Breaks_References(source, State)) {
      problem(head + (Decls::Is_Visible_Outside_Unit(source)
                          ? " but this move would create a cross with."
                          : " but this move would result in references to non-visible declarations."));
    } else if (slot.Kind != Mapping_Kind::RENAMED_LOCALLY && Move_Makes_Circular_Withs(source, State)) {
      problem(head + " but this move would create a cross with.");
    }
    // The destination names the declaration before the place the moved
    // text goes: the name would come before the declaration.
    if (slot.Kind != Mapping_Kind::RENAMED_LOCALLY && !destination.Is_Nil() && Is_Identical(slot.Source_Decl, source)) {
      const Element early = Used_Before_Insertion(source, destination);
      if (!early.Is_Nil() && !Can_Go_Before(source, Insertion_Item(source, destination), State)) {
        problem(head + " but " + Expanded(destination, false) +
                " names it before the place the moved declaration would go, at " + Place_Image(early) + ".");
        continue;
      }
    }
    // The destination's specification calls the moved subprogram while it
    // is elaborated: its body, in the destination's body, would not be
    // elaborated yet (Program_Error), where before the body of its old
    // package was.
    if (slot.Kind != Mapping_Kind::RENAMED_LOCALLY && !destination.Is_Nil()) {
      const Element call = Called_While_Elaborated(source, destination);
      if (!call.Is_Nil()) {
        problem(head + " but " + Expanded(destination, false) + " calls it while its specification is elaborated, at " +
                Place_Image(call) + ", before the body could be elaborated.");
        continue;
      }
    }
    const Mapping own = Mapping_Of(destination, State);
    if (!destination.Is_Nil() && Is_Identical(own.Source_Decl, destination)) continue;
    if (Parent_Is_Mapped(source, State)) {
      problem(head + " but a parent of that declaration is also specified to be renamed.");
    }
  }
  // A new name that changes what some name denotes: the program would
  // compile and compute something else.
  if (!Replace_References_Only) {
    for (const Rename_Check& c : Renames_That_Change_Meaning(State)) {
      if (c.Problem.empty()) continue;
      std::string plan = "to be renamed to " + c.New_Name;
      if (c.Kind != Mapping_Kind::RENAMED_LOCALLY) plan = "to move into " + Expanded(c.Region, false);
      if (c.Kind == Mapping_Kind::MOVED_AND_RENAMED) plan += " and be renamed to " + c.New_Name;
      problem("Source declaration " + Expanded(c.Source, false) + " is specified " + plan + " but " + c.Problem);
    }
  }
  return problems;
}

void Report_Mappings(const Map_State& State) {
  for (Mapping_Iterator it = Start_Mappings(State); !Mappings_Done(it); Next_Mapping(it)) {
    const Mapping& slot = Current_Mapping(it);
    const std::string head = "Source declaration " + Expanded(slot.Source_Decl, true);
    const std::string new_name = slot.New_Name;
    std::string text;
    switch (slot.Kind) {
      case Mapping_Kind::MOVED_AND_RENAMED:
        text = head + " will be moved into " + Expanded(slot.Container, true) + " and renamed to " + new_name;
        break;
      case Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER:
        text = head + " will be moved into " + Expanded(slot.Container, true);
        break;
      case Mapping_Kind::RENAMED_LOCALLY:
      case Mapping_Kind::COMP_UNIT_RENAME:
        text = head + " will be renamed to " + new_name;
        break;
      case Mapping_Kind::NO_MAPPING:
        continue;
    }
    Logging::Put_Message(text, Logging::Message_Kind::POSITIVE_MSG);
  }
}

}  // namespace Declaration_Map

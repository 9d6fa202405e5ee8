#include "repairs/renaming/declaration_map.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "analyses/id_referencers.h"
#include "analyses/with_accounting.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "asis/kind_groups.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "configuration/policy_files.h"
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
      if (body.Is_Nil()) return;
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
  }
  return "";
}

bool Load(const std::string& File_Name, Map_State& State, bool Replace_References_Only) {
  bool ok = true;
  bool found_any = false;
  Policy_Files::Read_Entries(File_Name, [&](int number, const std::string& line) {
    const auto fields = Policy_Files::Split_Two_Fields(line);
    if (!fields) {
      Error(Policy_Files::Two_Field_Format_Error(number, line));
      ok = false;
      return;
    }
    const Mapping_Status status = Check_Mapping(fields->Source, fields->Destination, State);
    bool accepted = status == Mapping_Status::OK;
    if (status == Mapping_Status::DESTINATION_DECLARATION_ALREADY_EXISTS) accepted = Replace_References_Only;
    if (status == Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND) accepted = !Replace_References_Only;
    if (accepted) {
      found_any = true;
      return;
    }
    Error("On Line number" + Policy_Files::Line_Number_Image(number) +
          Status_Text(status, fields->Source, fields->Destination));
    ok = false;
  });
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

  m.Source_Decl = Declaration_Named(S);
  m.Kind = Kind_Of_Names(S, D);
  if (m.Source_Decl.Is_Nil()) return Mapping_Status::SOURCE_DECL_NOT_FOUND;
  if (Asis_Declarations::Names(m.Source_Decl).size() > 1) return Mapping_Status::SOURCE_DECL_HAS_MULTIPLE_NAMES;
  if (!Is_Allowed_Source(m.Source_Decl, m.Kind)) return Mapping_Status::SOURCE_DECL_NOT_ALLOWED;

  Mapping_Status status;
  if (!Declaration_Named(D).Is_Nil()) {
    status = Mapping_Status::DESTINATION_DECLARATION_ALREADY_EXISTS;
    m.Container = Declaration_Named(Prefix_Of(D));
  } else {
    status = Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND;
    m.Container = Declaration_Named(Prefix_Of(D));
    if (m.Container.Is_Nil()) return Mapping_Status::DESTINATION_CONTAINER_NOT_FOUND;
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
  if (Asis_Declarations::Corresponding_Body(Source).Is_Nil()) return true;
  const K container = Kind(Container);
  if (container == K::A_PACKAGE_BODY_DECLARATION) return true;
  return (container == K::A_PACKAGE_DECLARATION || container == K::A_GENERIC_PACKAGE_DECLARATION) &&
         !Asis_Declarations::Corresponding_Body(Container).Is_Nil();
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

bool Parent_Is_Mapped(Element Declaration, const Map_State& State) {
  for (Element e = Asis_Elements::Enclosing_Element(Declaration); !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    if (!Destination_Of(e, State).Is_Nil()) return true;
  }
  return false;
}

bool Check_Mappings(const Map_State& State, bool Replace_References_Only) {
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
    // inherit.
    if (slot.Kind != Mapping_Kind::RENAMED_LOCALLY && slot.Kind != Mapping_Kind::COMP_UNIT_RENAME) {
      std::string inheritance;
      for (const Element type : Primitive_Families::Controlling_Types(source)) {
        const std::vector<Element> derived = Primitive_Families::Derived_Types(type);
        if (derived.empty()) continue;
        std::string names;
        for (const Element d : derived) names += (names.empty() ? "" : ", ") + Expanded(d, false);
        inheritance = " but it is a primitive operation of " + Expanded(type, false) + ", which the derived types " +
                      names + " inherit: moved, it would no longer be an operation of the type.";
        break;
      }
      if (!inheritance.empty()) {
        problem(head + inheritance);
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
    const Mapping own = Mapping_Of(destination, State);
    if (!destination.Is_Nil() && Is_Identical(own.Source_Decl, destination)) continue;
    if (Parent_Is_Mapped(source, State)) {
      problem(head + " but a parent of that declaration is also specified to be renamed.");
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

#include "repairs/local/qualified_references.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analyses/id_referencers.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_ids.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/implicit_declarations.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/unit_kinds.h"
#include "repairs/local/operator_renames.h"
#include "repairs/local/repair_contract.h"
#include "repairs/local/use_visibility.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element;
using Asis::Element_Kinds;
using Asis::Traverse_Control;

bool Is_Selected_Component(Element E) {
  return Asis_Expressions::Kind(E) == Asis::Expression_Kinds::A_SELECTED_COMPONENT;
}

// The run keeps the use package clause (its names are then qualified
// like any other, as they may need a clause that goes).
std::string Kept_Key(Element Clause) {
  const Asis_Ids::Id id = Asis_Ids::Create_Id(Clause);
  return "kept use clause|" + std::to_string(id.Unit) + ":" + std::to_string(id.Node);
}

void Keep_Clause(Element Clause) { Use_Visibility::Recorded(Kept_Key(Clause)); }

// The name is part of the name of a with or use clause that the run
// removes. The names of use type clauses are qualified like any other: such
// a clause stays when the use clauses go.
bool In_Context_Clause_Name(Element E) {
  Element outer = Asis_Elements::Enclosing_Element(E);
  while (Is_Selected_Component(outer)) outer = Asis_Elements::Enclosing_Element(outer);
  switch (Asis_Elements::Element_Kind(outer)) {
    case Element_Kinds::A_WITH_CLAUSE:
    case Element_Kinds::A_PRIVATE_WITH_CLAUSE:
    case Element_Kinds::A_LIMITED_WITH_CLAUSE:
    case Element_Kinds::A_LIMITED_PRIVATE_WITH_CLAUSE:
      return true;
    case Element_Kinds::A_USE_PACKAGE_CLAUSE:
      return !Use_Visibility::Is_Recorded(Kept_Key(outer));
    default:
      return false;
  }
}

// The declaration of what the reference denotes, implicit ones included;
// Nil when it is none that a prefix may be written for (a discriminant,
// component, parameter, generic formal or operator).
Element Qualifiable_Declaration(Element E) {
  const Element d = Use_Visibility::Denoted_Declaration(E);
  if (Asis_Elements::Is_Nil(d)) return d;
  // What a formal derived type inherits is declared in the generic formal
  // part, like the formal itself.
  const Element owner = Implicit_Declarations::Owning_Type(d);
  if (!Asis_Elements::Is_Nil(owner) && owner.role() == Asis::Syntax::Role::GENERIC_FORMAL) {
    return Use_Visibility::Is_Directly_Visible(d, E) ? Asis::Nil_Element : d;
  }
  switch (Asis_Declarations::Kind(d)) {
    case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION:
    case Declaration_Kinds::A_COMPONENT_DECLARATION:
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
      return Asis::Nil_Element;
    case Declaration_Kinds::A_GENERIC_FORMAL_OBJECT_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_TYPE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      // The formals of another generic are reached through a formal
      // package of it (with package F is new G (<>); use F;).
      return Use_Visibility::Is_Directly_Visible(d, E) ? Asis::Nil_Element : d;
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
      return Asis_Declarations::Is_Operator_Definition(d) ? Asis::Nil_Element : d;
    default:
      return d;
  }
}

bool Is_Standard(Element Major) {
  return Asis_Declarations::Kind(Major) == Declaration_Kinds::A_PACKAGE_DECLARATION &&
         String_Utilities::Equal(Decls::Names_Image(Major), "Standard", true);
}

// The reference is a simple name that no selected component qualifies:
// it is no selector, nor does it lie in one.
bool Is_Unqualified(Element E) {
  for (Element c = E;;) {
    const Element x = Asis_Elements::Enclosing_Element(c);
    if (!Is_Selected_Component(x)) return true;
    if (!Asis_Elements::Is_Identical(Asis_Expressions::Prefix(x), c)) return false;
    c = x;
  }
}

void Record_Instantiation(Element E) {
  if (Asis_Declarations::Kind(E) != Declaration_Kinds::A_PACKAGE_INSTANTIATION) return;
  const Element generic = Decls::Enclosing_Declaration(
      Ada_Program::Definition_Of(Asis_Declarations::Generic_Unit_Name(E), true));
  if (!Asis_Elements::Is_Nil(generic)) Instantiation_Map().Define(Asis_Ids::Create_Id(generic), E, false);
}

// The declaration is seen from the reference's unit without a with clause
// (in that unit, its specification, or a subunit's parents).
bool Is_Seen_Without_With(Element Reference, Element D) {
  namespace CU = Asis_Compilation_Units;
  const Asis::Compilation_Unit RU = CU::Enclosing_Compilation_Unit(Reference);
  const Asis::Compilation_Unit DU = CU::Enclosing_Compilation_Unit(D);
  if (RU.Is_Nil() || DU.Is_Nil()) return false;
  for (Asis::Compilation_Unit u = RU; !u.Is_Nil();) {
    if (CU::Is_Identical(u, DU)) return true;
    const Asis::Compilation_Unit spec = CU::Corresponding_Declaration(u);
    if (!spec.Is_Nil() && CU::Is_Identical(spec, DU)) return true;
    u = CU::Is_Subunit(u) ? CU::Subunit_Parent(u) : Asis::Nil_Compilation_Unit;
  }
  return false;
}

// A reference that no prefix can make legal stays as it is, with a
// warning that names it, its line and why.
void Report_Qualification_Failure(Element E, const std::string& Text, const std::string& Problem) {
  Report_Conflict("Could not qualify reference \"" + Text + "\", line" + Line_Image(E) + ": " + Problem);
}

// The declaration that the reference E denotes and that Qualify_References
// writes a prefix for; Nil when E needs none.
Element Reference_To_Qualify(Element E) {
  const Asis::Expression_Kinds kind = Asis_Expressions::Kind(E);
  if (Ada_Program::Identifier_Kind(E) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE &&
      kind != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL && kind != Asis::Expression_Kinds::A_CHARACTER_LITERAL) {
    return Asis::Nil_Element;
  }
  // The formal named in an association (Max => 10) is no name to qualify.
  if (In_Context_Clause_Name(E) || E.role() == Asis::Syntax::Role::FORMAL_NAME) return Asis::Nil_Element;
  const Element d = Qualifiable_Declaration(E);
  // What the unit sees without a with clause needs no prefix, unless only
  // a use clause of the unit itself makes it directly visible (a package
  // declared in the unit).
  if (Asis_Elements::Is_Nil(d) || (Is_Seen_Without_With(E, d) && Use_Visibility::Is_Directly_Visible(d, E))) {
    return Asis::Nil_Element;
  }
  const Element around = Use_Visibility::Holding_Package(d);
  if (Asis_Elements::Is_Nil(around) || Is_Standard(around) || Is_In_Standard(around)) return Asis::Nil_Element;
  if (!Is_Unqualified(E)) return Asis::Nil_Element;
  return d;
}

// The prefix that qualifies E, which denotes D, with the with clause it
// needs; its Problem says why there is none.
Use_Visibility::Naming Qualifying_Prefix(Element E, Element D) {
  Use_Visibility::Naming prefix = Use_Visibility::Prefix_For(E, D);
  if (prefix.Found() && !prefix.Needed_With.empty() &&
      !Use_Visibility::Can_Add_With(Asis_Compilation_Units::Enclosing_Compilation_Unit(E), prefix.Needed_Unit)) {
    prefix.Problem = "the unit cannot with " + prefix.Needed_With;
  }
  return prefix;
}

std::string Operator_Text(const Operator_Call& Call) {
  std::string text = Repair_Contract::Text_Of(Call.Op);
  std::erase(text, '"');
  return text;
}

bool Is_Named(const std::vector<Element>& Packages, Element P) {
  return std::find(Packages.begin(), Packages.end(), P) != Packages.end();
}

// What a name that a use clause may make visible denotes: the declaration
// that a prefix is written for with the package and the instances that hold
// it, or the operator it calls. Every use clause of a unit looks over the
// same names: each is worked out once per unit.
struct Scope_Name {
  Element Declaration;
  std::vector<Element> Holders;
  Operator_Call Call;
};

// A name of a clause's scope, which may lie in the body or a subunit of the
// clause's unit.
struct Name_Key {
  const Asis::Syntax::Tree* Tree;
  std::uint32_t Node;
  bool operator==(const Name_Key&) const = default;
};

struct Name_Key_Hash {
  std::size_t operator()(const Name_Key& K) const noexcept {
    return std::hash<const void*>()(K.Tree) ^ (static_cast<std::size_t>(K.Node) * 0x9E3779B97F4A7C15ULL);
  }
};

struct Scope_Names {
  const Asis::Syntax::Tree* Unit = nullptr;
  std::string Unit_Name;
  std::unordered_map<Name_Key, Scope_Name, Name_Key_Hash> Names;
};

Scope_Names& Unit_Scope_Names() {
  static Scope_Names names;
  return names;
}

// Starts the names over when Clause lies in another unit than the last one.
void Prepare_Scope_Names(Element Clause) {
  Scope_Names& names = Unit_Scope_Names();
  const std::string name =
      Asis_Compilation_Units::Unique_Name(Asis_Compilation_Units::Enclosing_Compilation_Unit(Clause));
  if (Clause.unit != names.Unit || name != names.Unit_Name) {
    names.Unit = Clause.unit;
    names.Unit_Name = name;
    names.Names.clear();
  }
}

// The name E of the unit of the clause last prepared for.
const Scope_Name& Scope_Name_Of(Element E) {
  auto& names = Unit_Scope_Names().Names;
  const Name_Key key{E.unit, E.node};
  const auto found = names.find(key);
  if (found != names.end()) return found->second;
  Scope_Name result;
  // Only names and calls are looked at (the repairs look at no others).
  switch (E.kind()) {
    case Asis::Syntax::Node_Kind::AN_IDENTIFIER:
    case Asis::Syntax::Node_Kind::A_CHARACTER_LITERAL:
    case Asis::Syntax::Node_Kind::AN_ENUMERATION_LITERAL:
    case Asis::Syntax::Node_Kind::AN_OPERATOR_SYMBOL:
    case Asis::Syntax::Node_Kind::A_STRING_LITERAL:
    case Asis::Syntax::Node_Kind::A_FUNCTION_CALL:
      break;
    default:
      return names.emplace(key, std::move(result)).first->second;
  }
  result.Declaration = Reference_To_Qualify(E);
  if (!Asis_Elements::Is_Nil(result.Declaration)) {
    result.Holders = Asis_Expressions::Corresponding_Instances(E);
    result.Holders.push_back(Use_Visibility::Holding_Package(result.Declaration));
  } else {
    result.Call = Operator_Named(E);
  }
  return names.emplace(key, std::move(result)).first->second;
}

// The simple file name of E's unit.
std::string Unit_File_Image(Element E) {
  const std::string file = Asis_Compilation_Units::Text_Name(Asis_Compilation_Units::Enclosing_Compilation_Unit(E));
  return file.substr(file.rfind('/') + 1);
}

// Where E stands, for a message about Clause: its line, and its file when
// it lies in another unit of the clause's scope (a body or subunit).
std::string Place_Image(Element E, Element Clause) {
  std::string image = Line_Image(E);
  if (E.unit != Clause.unit) image += " of " + Unit_File_Image(E);
  return image;
}

// A reference or operator in the scope of the use package clause Clause
// that only the clause makes visible and that neither a prefix nor a
// renaming keeps legal once the clause goes: why the clause stays; "" when
// there is none.
std::string Needed_Use_Clause(Element Clause) {
  const std::vector<Element> packages = Use_Visibility::Clause_Packages(Clause);
  if (packages.empty()) return "";
  Prepare_Scope_Names(Clause);
  std::string reason;
  Use_Visibility::Find_In_Scope(Clause, [&](Element E) {
    const Scope_Name& name = Scope_Name_Of(E);
    if (!Asis_Elements::Is_Nil(name.Declaration)) {
      // A name held by a generic that the links reach through no instance
      // (an operation inherited by a type derived in the generic) may come
      // through any named instance of it.
      const auto held = [&](Element h) {
        return Is_Named(packages, h) ||
               (Asis_Declarations::Kind(h) == Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION &&
                std::any_of(packages.begin(), packages.end(),
                            [&](Element p) { return Use_Visibility::Is_Instance_Of(p, h); }));
      };
      if (std::none_of(name.Holders.begin(), name.Holders.end(), held)) return false;
      const Use_Visibility::Naming prefix = Qualifying_Prefix(E, name.Declaration);
      if (prefix.Found()) return false;
      reason = "the reference " + Repair_Contract::Text_Of(E) + ", line" + Place_Image(E, Clause) +
               ", cannot be qualified: " +
               prefix.Problem;
      return true;
    }
    const Operator_Call& call = name.Call;
    if (call.Op.Is_Nil() || call.Of_Formal_Type || !Is_Held_By(E, call, packages)) return false;
    const std::string problem = Renaming_Problem(E, call);
    if (problem.empty()) return false;
    reason = "the operator " + Operator_Text(call) + ", line" + Place_Image(E, Clause) + ", cannot be renamed: " +
             problem;
    return true;
  });
  return reason;
}

// An operator in the scope of the use type clause Clause that only the
// clause makes visible and that no renaming keeps visible once the clause
// goes: why the clause stays; "" when there is none.
std::string Needed_Use_Type_Clause(Element Clause) {
  std::vector<Element> types;
  for (Element name : Unit_Kinds::Clause_Names(Clause)) {
    const Element n = Asis_Expressions::Kind(name) == Asis::Expression_Kinds::A_SELECTED_COMPONENT
                          ? Asis_Expressions::Selector(name)
                          : name;
    const Element type = Decls::Enclosing_Declaration(Asis_Expressions::Corresponding_Name_Definition(n));
    if (!Asis_Elements::Is_Nil(type)) types.push_back(type);
  }
  if (types.empty()) return "";
  Prepare_Scope_Names(Clause);
  std::string reason;
  Use_Visibility::Find_In_Scope(Clause, [&](Element E) {
    const Operator_Call& call = Scope_Name_Of(E).Call;
    if (call.Op.Is_Nil() || call.Of_Formal_Type) return false;
    if (std::none_of(types.begin(), types.end(), [&](Element T) { return Is_Operator_Of(call, T); })) return false;
    const std::string problem = Renaming_Problem(E, call);
    if (problem.empty()) return false;
    reason = "the operator " + Operator_Text(call) + ", line" + Place_Image(E, Clause) + ", cannot be renamed: " +
             problem;
    return true;
  });
  return reason;
}

void Remove_Clause(Element E, Traverse_Control& Control, Unit_Kinds::Context_Clause_Kinds Kind, const char* What) {
  if (Unit_Kinds::Context_Clause_Kind(E) != Kind) return;
  const std::string message = std::string(What) + ", line" + Line_Image(E) + " will be removed";
  // A clause that some later name needs stays, with a warning; the repairs
  // that keep the names legal instead run with these ones.
  if (!Effort_Only()) {
    // A unit of the clause's scope whose compile is not current cannot be
    // looked at: the clause that it may need stays.
    const Element unjudged = Use_Visibility::Unjudged_Scope_Unit(E);
    const std::string reason =
        !Asis_Elements::Is_Nil(unjudged) ? Unit_File_Image(unjudged) + " is not compiled and current"
        : Kind == Unit_Kinds::Context_Clause_Kinds::A_USE_TYPE_CLAUSE ? Needed_Use_Type_Clause(E)
                                                                      : Needed_Use_Clause(E);
    if (!reason.empty()) {
      if (Kind == Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE) Keep_Clause(E);
      Repair_Contract::Leave_Unchanged(message, reason);
      return;
    }
  }
  Repair_Contract::Repair(message, Control, [&] { Repair_Contract::Replace(E, ""); });
}

}  // namespace

void Qualify_References(Element E, Traverse_Control& Control) {
  Record_Instantiation(E);
  const Element d = Reference_To_Qualify(E);
  if (Asis_Elements::Is_Nil(d)) return;
  const std::string text = Repair_Contract::Text_Of(E);
  const std::string message = "Qualifying reference " + text + ", line" + Line_Image(E);
  if (Effort_Only()) {
    Repair_Contract::Repair(message, Control, [] {});
    return;
  }
  const Use_Visibility::Naming prefix = Qualifying_Prefix(E, d);
  if (!prefix.Found()) {
    Report_Qualification_Failure(E, text, prefix.Problem);
    return;
  }
  Repair_Contract::Repair(message, Control, [&] {
    if (!prefix.Needed_With.empty()) Use_Visibility::Add_With_Clause(E, prefix.Needed_With);
    const Asis::Span span = Asis_Text::Element_Span(E);
    Object_Updates::Add_Text_After(prefix.Text + ".", span.First_Line, span.First_Column, Current_Object(),
                                   Update_Settings());
  });
}

void Remove_Use_Clauses(Element E, Traverse_Control& Control) {
  // A box default of a generic formal subprogram is looked up among the
  // subprograms directly visible at the instantiation: a use clause that
  // may provide it stays.
  if (Unit_Kinds::Context_Clause_Kind(E) == Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE) {
    const Element instantiation = Use_Visibility::Box_Default_Instantiation(E);
    if (!Asis_Elements::Is_Nil(instantiation)) {
      Keep_Clause(E);
      if (!Effort_Only()) {
        Repair_Contract::Leave_Unchanged(
            "Use clause, line" + Line_Image(E) + " will be removed",
            "the instantiation, line" + Line_Image(instantiation) + ", may take a default subprogram from it");
      }
      return;
    }
  }
  Remove_Clause(E, Control, Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE, "Use clause");
}

void Remove_Use_Type_Clauses(Element E, Traverse_Control& Control) {
  Remove_Clause(E, Control, Unit_Kinds::Context_Clause_Kinds::A_USE_TYPE_CLAUSE, "Use type clause");
}

}  // namespace Check_And_Update

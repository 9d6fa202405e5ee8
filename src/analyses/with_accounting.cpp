#include "analyses/with_accounting.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "analyses/analysis_support.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_environment.h"
#include "asis/element_memo.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "asis/types/implicit_declarations.h"
#include "environment/ada_utilities.h"
#include "environment/directory_utilities.h"
#include "environment/traversal_utilities.h"
#include "program_model/ada_program_library.h"
#include "program_model/ada_traversal.h"
#include "program_model/names_and_expressions.h"
#include "program_model/unit_kinds.h"
#include "semantics/decls.h"
#include "semantics/expression_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/string_utilities.h"

namespace With_Accounting {

namespace {

namespace CU = Asis_Compilation_Units;
namespace Ada_Utilities = Directory_Utilities::Ada_Utilities;
using Asis::Declaration_Kinds;
using Asis::Nil_Element;
using Asis::Traverse_Control;
using Names_And_Expressions::Expression_Kinds;

Element Definition_Of(Element E) { return Ada_Program::Definition_Of(E, true); }

// The names of the with clauses of a unit's context clause, in order.
std::vector<Element> With_Names_Of(Compilation_Unit Unit) {
  std::vector<Element> names;
  for (const Element& clause : CU::Context_Clause_Elements(Unit, true)) {
    if (Unit_Kinds::Context_Clause_Kind(clause) != Unit_Kinds::Context_Clause_Kinds::A_WITH_CLAUSE) continue;
    for (const Element& name : Unit_Kinds::Clause_Names(clause)) names.push_back(name);
  }
  return names;
}

// The unit whose context clause In_Unit inherits: the specification of a
// body, the parent body of a subunit; Nil for any other unit.
Compilation_Unit Inherited_Context(Compilation_Unit In_Unit) {
  switch (CU::Unit_Kind(In_Unit)) {
    case Asis::Compilation_Unit_Kinds::A_SUBPROGRAM_BODY:
    case Asis::Compilation_Unit_Kinds::A_PACKAGE_BODY: {
      // A library subprogram body without specification is its own
      // library unit and inherits nothing.
      const Compilation_Unit library_unit = CU::Corresponding_Library_Unit(In_Unit);
      return CU::Is_Identical(library_unit, In_Unit) ? Asis::Nil_Compilation_Unit : library_unit;
    }
    case Asis::Compilation_Unit_Kinds::A_SUBPROGRAM_SUBUNIT:
    case Asis::Compilation_Unit_Kinds::A_PACKAGE_SUBUNIT:
    case Asis::Compilation_Unit_Kinds::A_TASK_SUBUNIT:
    case Asis::Compilation_Unit_Kinds::A_PROTECTED_SUBUNIT:
      return CU::Subunit_Parent(In_Unit);
    default:
      return Asis::Nil_Compilation_Unit;
  }
}

// The unit of the declaration a with name denotes; Nil when it denotes
// nothing.
Compilation_Unit Withed_Unit(Element Name) {
  const Element definition = Definition_Of(Name);
  if (definition.Is_Nil()) return Asis::Nil_Compilation_Unit;
  return CU::Enclosing_Compilation_Unit(definition);
}

}  // namespace

Unit_Identity Identity_Of_Unit(Element E) { return Asis_Ids::Create_Id(Lrm_Utilities::Unit_Defining_Name(E)); }

// ---------------------------------------------------------------------------
// Supplying declarations

namespace {

// The declaration of the operand's type, unless that type is one of
// Standard.
Element Type_Outside_Standard(Element Operand) {
  const Element T = Analysis_Support::Operand_Type_Declaration(Operand);
  if (T.Is_Nil() || Lrm_Utilities::Unit_Name(T) == "Standard") return Nil_Element;
  return T;
}

// The supplying declaration of Name, whose definition is Definition.
Element Supplying_From(Element Name, Element Definition) {
  Element D = Decls::Enclosing_Declaration(Definition);
  if (D.Is_Nil() && Names_And_Expressions::Expression_Kind(Name) == Expression_Kinds::A_FUNCTION_CALL) {
    D = Asis_Expressions::Called_Function(Name);
    // An implicit declaration has no unit to with: a predefined operator is
    // supplied with its operand's type (below), an inherited subprogram by
    // the explicit subprogram it was inherited from.
    if (Asis_Elements::Is_Part_Of_Inherited(D)) {
      D = Implicit_Declarations::Inherited_From(D);
    } else if (Asis_Elements::Is_Part_Of_Implicit(D)) {
      D = Nil_Element;
    }
  }
  if (D.Is_Nil()) {
    // A call of a predefined operator: it is declared with its operand's
    // type.
    using Expression_Utilities::Operator_Kind;
    switch (Expression_Utilities::Operator_Of(Name)) {
      case Operator_Kind::UNARY_MINUS:
      case Operator_Kind::UNARY_PLUS:
      case Operator_Kind::ABSOLUTE_VALUE:
        return Type_Outside_Standard(Expression_Utilities::Left_Operand(Name));
      case Operator_Kind::CONCATENATE:
      case Operator_Kind::PLUS:
      case Operator_Kind::MINUS:
      case Operator_Kind::TIMES:
      case Operator_Kind::DIVIDE:
      case Operator_Kind::MODULO:
      case Operator_Kind::REMAINDER:
      case Operator_Kind::POWER: {
        // A "+" or "-" called in prefix form with one operand has that
        // operand as both its left and its right operand.
        const Element left = Type_Outside_Standard(Expression_Utilities::Left_Operand(Name));
        return left.Is_Nil() ? Type_Outside_Standard(Expression_Utilities::Right_Operand(Name)) : left;
      }
      default:
        return Nil_Element;
    }
  }
  if (Asis_Declarations::Is_Renaming_Declaration(D) && Lrm_Utilities::In_Same_Compilation_Unit(D, Name)) {
    const Element renamed = Asis_Declarations::Renamed_Entity(D);
    return Supplying_From(renamed, Definition_Of(renamed));
  }
  return D;
}

}  // namespace

Element Supplying_Declaration(Element Name) { return Supplying_From(Name, Definition_Of(Name)); }

// ---------------------------------------------------------------------------
// Marking

namespace {

bool Is_Instantiation(Declaration_Kinds Kind) {
  return Kind == Declaration_Kinds::A_PACKAGE_INSTANTIATION || Kind == Declaration_Kinds::A_PROCEDURE_INSTANTIATION ||
         Kind == Declaration_Kinds::A_FUNCTION_INSTANTIATION;
}

// R is the prefix of a selected component whose selector is an operator
// symbol (P."+").
bool Prefixes_Operator(Element R) {
  const Element up = Asis_Elements::Enclosing_Element(R);
  if (Asis_Expressions::Kind(up) != Asis::Expression_Kinds::A_SELECTED_COMPONENT) return false;
  if (!Asis_Elements::Is_Identical(Asis_Expressions::Prefix(up), R)) return false;
  return Asis_Expressions::Kind(Asis_Expressions::Selector(up)) == Asis::Expression_Kinds::AN_OPERATOR_SYMBOL;
}

// R is the selector of a selected component that selects a discriminant, a
// record component or through an access value.
bool Selects_Part_Of_Object(Element R) {
  const Element up = Asis_Elements::Enclosing_Element(R);
  if (Asis_Expressions::Kind(up) != Asis::Expression_Kinds::A_SELECTED_COMPONENT) return false;
  if (Asis_Expressions::Is_Explicit_Dereference(up)) return false;
  if (!Asis_Elements::Is_Identical(Asis_Expressions::Selector(up), R)) return false;
  switch (Analysis_Support::Selection_Of(up)) {
    case Asis::Selection_Kinds::A_DISCRIMINANT:
    case Asis::Selection_Kinds::A_RECORD_COMPONENT:
    case Asis::Selection_Kinds::AN_ACCESS_OBJECT:
      return true;
    default:
      return false;
  }
}

bool Within_Declaration_Or_Statement(Element E) {
  for (Element e = Asis_Elements::Enclosing_Element(E); !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    const Asis::Element_Kinds kind = Asis_Elements::Element_Kind(e);
    if (kind == Asis::Element_Kinds::A_DECLARATION || kind == Asis::Element_Kinds::A_STATEMENT) return true;
  }
  return false;
}

// What one reference tells about the with clauses: the library unit that
// supplies what it denotes, whether it needs that unit's with (else it only
// uses it, as a use clause of a context clause does) and whether it counts
// among the units the walked unit references.
struct Reference_Fact {
  Unit_Identity Unit;
  Element Unit_Name;
  bool Needs_With = true;
  bool Referenced = false;
  // The walked unit withs that unit neither itself nor through the context
  // it inherits: the name is reached through the with of one of its
  // ancestors (Ada.Text_IO.Float_IO, which the compiler implements as a child
  // of Ada.Text_IO), or through a with of its own parent's declaration.
  bool Through_Ancestor = false;
  // With Through_Ancestor: the identities of the unit's ancestors, nearest
  // first.
  std::vector<Unit_Identity> Ancestors;
  // With Through_Ancestor: the unit is an ancestor of units that a context
  // clause applying to the walked unit withs, and a with of a child makes
  // its ancestors visible (Interfaces.C through "with Interfaces.C.Pointers;").
  // The withed descendants of the outermost such context clause (a parent's
  // declaration before a specification, a specification before its body),
  // in order, and the unit of that clause; none when that clause withs the
  // unit itself, or when the walked unit lies below the unit.
  std::vector<Unit_Identity> Descendants;
  Compilation_Unit Descendants_Context;
};

// The unit whose defining name is Unit_Name is Standard. Our Standard is
// written in upper case; its unit name is compared in the mixed case of
// unit names. Asked for every reference, of the few units they supply:
// each unit's answer is kept (unless working it out set the interface's
// status on its way, which asking again would do again).
bool Names_Standard(Element Unit_Name) {
  static Asis::Element_Memo<bool> known;
  if (const bool* standard = known.Find(Unit_Name)) return *standard;
  const std::uint64_t settings = Asis_Environment::Status_Settings();
  const bool standard = Lrm_Utilities::Name_Image(Unit_Name, true) == "Standard";
  if (Asis_Environment::Status_Settings() == settings) known.Keep(Unit_Name, standard);
  return standard;
}

// The marking steps that do not depend on the analysed unit; nothing when R
// leaves the with clauses alone. Whether R counts among the referenced units
// is asked only With_Referenced.
std::optional<Reference_Fact> Judge_Reference(Element R, bool With_Referenced) {
  const Element definition = Definition_Of(R);
  const Element Decl = Decls::Enclosing_Declaration(definition);
  Element S = Supplying_From(R, definition);
  if (S.Is_Nil() && Names_And_Expressions::Expression_Kind(R) == Expression_Kinds::AN_ENUMERATION_LITERAL) {
    const Element outermost = Lrm_Utilities::Outermost_Name(R);
    if (Asis_Expressions::Kind(outermost) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
      S = Supplying_Declaration(Asis_Expressions::Prefix(outermost));
    }
  }
  if (S.Is_Nil()) return std::nullopt;

  if (Lrm_Utilities::Is_Unit_Declaration(S)) {
    // R names a library unit: only some uses of the name count by
    // themselves; the prefix of an expanded name does not.
    const Declaration_Kinds kind = Asis_Declarations::Kind(Decl);
    const bool counts = Asis_Declarations::Is_Renaming_Declaration(Decl) || Is_Instantiation(kind) ||
                        Prefixes_Operator(R) ||
                        Names_And_Expressions::Expression_Kind(R) == Expression_Kinds::AN_ENUMERATION_LITERAL ||
                        Lrm_Utilities::Selection_Role(R);
    if (!counts) return std::nullopt;
  }

  Reference_Fact fact;
  fact.Unit_Name = Lrm_Utilities::Unit_Defining_Name(S);
  if (Names_Standard(fact.Unit_Name)) return std::nullopt;

  fact.Unit = Asis_Ids::Create_Id(fact.Unit_Name);
  const Element E = Ada_Program::Enclosing_Of_Kind(R);
  const Ada_Program::Major_Element_Kinds major = Ada_Program::Major_Element_Kind(E);

  fact.Referenced =
      With_Referenced && major != Ada_Program::Major_Element_Kinds::A_CONTEXT_CLAUSE &&
      (!Misc_Utilities::Is_In_Generic(S) || Lrm_Utilities::Is_Unit_Declaration(S)) &&
      !Misc_Utilities::Is_Ancestor_Unit(CU::Enclosing_Compilation_Unit(S), CU::Enclosing_Compilation_Unit(R)) &&
      !Selects_Part_Of_Object(R);

  switch (major) {
    case Ada_Program::Major_Element_Kinds::A_CONTEXT_CLAUSE:
      switch (Unit_Kinds::Context_Clause_Kind(E)) {
        case Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE:
        case Unit_Kinds::Context_Clause_Kinds::A_USE_TYPE_CLAUSE:
          fact.Needs_With = Within_Declaration_Or_Statement(E);
          return fact;
        default:
          return std::nullopt;
      }
    case Ada_Program::Major_Element_Kinds::A_DECLARATION:
      fact.Needs_With = !Asis_Declarations::Is_Renaming_Declaration(E) || Decls::Is_Visible_Outside_Unit(E);
      return fact;
    case Ada_Program::Major_Element_Kinds::A_PRAGMA:
      fact.Needs_With = Asis_Elements::Pragma_Kind(E) != Asis::Pragma_Kinds::AN_ELABORATE_PRAGMA;
      return fact;
    default:
      return fact;
  }
}

// The identities of the ancestors of the unit whose defining name is
// Unit_Name, nearest first.
std::vector<Unit_Identity> Ancestor_Identities(Element Unit_Name) {
  std::vector<Unit_Identity> identities;
  for (Compilation_Unit parent = CU::Child_Parent(CU::Enclosing_Compilation_Unit(Unit_Name));
       !parent.Is_Nil() && CU::Exists(parent); parent = CU::Child_Parent(parent)) {
    identities.push_back(Identity_Of_Unit(CU::Unit_Declaration(parent)));
  }
  return identities;
}

// The with of the state that a fact marks: its unit's own, else, for a name
// reached through an ancestor, the nearest ancestor's; nullptr when the
// state withs none of them.
const Unit_Identity* Marked_With(const Reference_Fact& Fact, const Usage_State& State) {
  if (State.Used.Is_Defined(Fact.Unit)) return &Fact.Unit;
  if (!Fact.Through_Ancestor) return nullptr;
  if (!Fact.Descendants.empty()) {
    // Only the context clause that gives the unit first serves it; of its
    // withs, one that a reference needs already, else the first.
    if (!CU::Is_Identical(Fact.Descendants_Context, CU::Enclosing_Compilation_Unit(State.Unit_Name))) return nullptr;
    const Unit_Identity* first = nullptr;
    for (const Unit_Identity& descendant : Fact.Descendants) {
      if (!State.Used.Is_Defined(descendant)) continue;
      if (State.Used.Value(descendant)) return &descendant;
      if (!first) first = &descendant;
    }
    return first;
  }
  // A with of a library unit renaming makes the renamed unit visible under
  // the renaming's name (and its use clause, the unit's declarations), so
  // it serves what the renamed unit declares.
  const auto renaming_of = [&State](const Unit_Identity& Unit) -> const Unit_Identity* {
    for (const auto& [renamed, renaming] : State.Renamings) {
      if (renamed == Unit) return &renaming;
    }
    return nullptr;
  };
  if (const Unit_Identity* renaming = renaming_of(Fact.Unit)) return renaming;
  for (const Unit_Identity& ancestor : Fact.Ancestors) {
    if (State.Used.Is_Defined(ancestor)) return &ancestor;
    if (const Unit_Identity* renaming = renaming_of(ancestor)) return renaming;
  }
  return nullptr;
}

// The identities of the units that the library unit renaming whose
// declaration is Declaration renames, nearest first (a renaming of a
// renaming gives both); none for a unit that renames nothing.
std::vector<Unit_Identity> Renamed_Units(Element Declaration) {
  std::vector<Unit_Identity> renamed;
  for (int depth = 0; depth < 16 && !Declaration.Is_Nil() && Asis_Declarations::Is_Renaming_Declaration(Declaration);
       ++depth) {
    const Element definition = Definition_Of(Asis_Declarations::Renamed_Entity(Declaration));
    if (definition.Is_Nil()) break;
    renamed.push_back(Identity_Of_Unit(definition));
    Declaration = CU::Unit_Declaration(CU::Enclosing_Compilation_Unit(definition));
  }
  return renamed;
}

// The library units that In_Unit withs, itself or through the context it
// inherits (a body from its specification, a subunit from its parent).
std::vector<Compilation_Unit> Withed_Units(Compilation_Unit In_Unit) {
  std::vector<Compilation_Unit> units;
  for (Compilation_Unit unit = In_Unit; !unit.Is_Nil(); unit = Inherited_Context(unit)) {
    for (const Element& name : With_Names_Of(unit)) {
      const Compilation_Unit withed = Withed_Unit(name);
      if (!withed.Is_Nil()) units.push_back(withed);
    }
  }
  return units;
}

bool Contains_Unit(const std::vector<Compilation_Unit>& Units, Compilation_Unit Unit) {
  for (const Compilation_Unit& u : Units) {
    if (CU::Is_Identical(u, Unit)) return true;
  }
  return false;
}

// Ancestor is a proper ancestor of Unit.
bool Is_Proper_Ancestor(Compilation_Unit Ancestor, Compilation_Unit Unit) {
  for (Compilation_Unit parent = CU::Child_Parent(Unit); !parent.Is_Nil() && CU::Exists(parent);
       parent = CU::Child_Parent(parent)) {
    if (CU::Is_Identical(parent, Ancestor)) return true;
  }
  return false;
}

// Fills the fact's Descendants for a reference of In_Unit: the context
// clauses that apply there are In_Unit's, those it inherits (a body's
// specification, a subunit's parent body) and those of the declarations of
// its library unit's ancestors, which apply to their descendants.
void Settle_Descendants(Reference_Fact& Fact, Compilation_Unit In_Unit) {
  const Compilation_Unit supplier = CU::Enclosing_Compilation_Unit(Fact.Unit_Name);
  if (supplier.Is_Nil() || Misc_Utilities::Is_Ancestor_Unit(supplier, In_Unit)) return;
  std::vector<Compilation_Unit> contexts;
  for (Compilation_Unit unit = In_Unit; !unit.Is_Nil(); unit = Inherited_Context(unit)) contexts.push_back(unit);
  if (contexts.empty()) return;
  for (Compilation_Unit parent = CU::Child_Parent(contexts.back()); !parent.Is_Nil() && CU::Exists(parent);
       parent = CU::Child_Parent(parent)) {
    contexts.push_back(parent);
  }
  for (auto context = contexts.rbegin(); context != contexts.rend(); ++context) {
    std::vector<Unit_Identity> descendants;
    for (const Element& name : With_Names_Of(*context)) {
      const Compilation_Unit withed = Withed_Unit(name);
      if (withed.Is_Nil()) continue;
      if (CU::Is_Identical(withed, supplier)) return;
      if (Is_Proper_Ancestor(supplier, withed)) descendants.push_back(Identity_Of_Unit(Definition_Of(name)));
    }
    if (descendants.empty()) continue;
    Fact.Descendants = std::move(descendants);
    Fact.Descendants_Context = *context;
    return;
  }
}

}  // namespace

void Mark_Reference(Element Name, Usage_State& State) {
  std::optional<Reference_Fact> fact = Judge_Reference(Name, true);
  if (!fact || Asis_Elements::Is_Identical(fact->Unit_Name, State.Unit_Name)) return;
  if (fact->Referenced) State.Referenced_Units.Define(fact->Unit, fact->Unit_Name, false);
  const Compilation_Unit supplier = CU::Enclosing_Compilation_Unit(fact->Unit_Name);
  if (!Contains_Unit(Withed_Units(CU::Enclosing_Compilation_Unit(Name)), supplier)) {
    fact->Through_Ancestor = true;
    fact->Ancestors = Ancestor_Identities(fact->Unit_Name);
    Settle_Descendants(*fact, CU::Enclosing_Compilation_Unit(Name));
  }
  const Unit_Identity* key = Marked_With(*fact, State);
  (fact->Needs_With ? State.Used : State.Use_Only).Mark(key ? *key : fact->Unit);
}

namespace {

// ---------------------------------------------------------------------------
// The facts of a unit, gathered once per unit and kept while its tree lives

struct Fact_Key_Hash {
  std::size_t operator()(const std::pair<Unit_Identity, bool>& Key) const noexcept {
    return static_cast<std::uint32_t>(Lrm_Utilities::Hash(Key.first)) * 2u + Key.second;
  }
};
using Fact_Keys = std::unordered_set<std::pair<Unit_Identity, bool>, Fact_Key_Hash>;

// What the analyses ask about one unit, each answer found once.
struct Unit_Record {
  std::weak_ptr<Asis::Syntax::Tree> Tree;
  std::optional<bool> Compiled;
  bool Has_Facts = false;
  std::vector<Reference_Fact> Context;      // from the context clause
  std::vector<Reference_Fact> Declaration;  // from the unit declaration
  // The units that the unit references (Unused_Withs's missing withs), in
  // the order of the references; each unit's first reference.
  std::optional<std::vector<std::pair<Unit_Identity, Element>>> Referenced;
  std::optional<std::vector<Compilation_Unit>> Family;       // Misc_Utilities::Unit_Family
  std::optional<std::vector<Compilation_Unit>> Descendants;  // Descendant_Families
  std::optional<bool> Elaboration_Effects;                   // May_Have_Elaboration_Effects
};

// The record of Unit, valid while its tree lives; nullptr for a unit
// without a tree of its own (one that does not exist or does not parse).
Unit_Record* Record_Of(Compilation_Unit Unit) {
  static std::unordered_map<const Asis::Unit_Data*, Unit_Record> known;
  if (Unit.Is_Nil() || !CU::Exists(Unit)) return nullptr;
  try {
    (void)CU::Tree_Of(Unit);
  } catch (const Asis::Asis_Error&) {
    return nullptr;
  }
  const auto found = known.find(Unit.data);
  if (found != known.end() && found->second.Tree.lock() == Unit.data->tree) return &found->second;
  // Records of trees that are gone (a closed library) are dropped.
  std::erase_if(known, [](const auto& entry) { return entry.second.Tree.expired(); });
  Unit_Record& record = known[Unit.data];
  record = Unit_Record();
  record.Tree = Unit.data->tree;
  return &record;
}

// The compile of Unit is current.
bool Is_Compiled(Compilation_Unit Unit) {
  Unit_Record* record = Record_Of(Unit);
  if (!record) return Misc_Utilities::Is_Compiled(Unit);
  if (!record->Compiled) record->Compiled = Misc_Utilities::Is_Compiled(Unit);
  return *record->Compiled;
}

const std::vector<Compilation_Unit>& Family_Of(Compilation_Unit Unit);

// Misc_Utilities::Unit_Family, step for step, with the families of the
// units it is made of taken from Family_Of: the family of a parent holds
// those of its children, which the analyses ask for as well.
std::vector<Compilation_Unit> Work_Out_Family(Compilation_Unit U) {
  const auto append = [](std::vector<Compilation_Unit>& Result, const std::vector<Compilation_Unit>& Units) {
    for (const Compilation_Unit& unit : Units) {
      if (unit.Is_Nil()) {
        // Misc_Utilities::Unit_Family raises what it raises for it.
        const std::vector<Compilation_Unit> family = Misc_Utilities::Unit_Family(unit);
        Result.insert(Result.end(), family.begin(), family.end());
        continue;
      }
      const std::vector<Compilation_Unit>& family = Family_Of(unit);
      Result.insert(Result.end(), family.begin(), family.end());
    }
  };
  using Kinds = Asis::Compilation_Unit_Kinds;
  const std::vector<Compilation_Unit> children = CU::Children(U);
  std::vector<Compilation_Unit> result;
  switch (CU::Unit_Kind(U)) {
    case Kinds::A_SUBPROGRAM_DECLARATION:
    case Kinds::A_PACKAGE_DECLARATION:
    case Kinds::A_GENERIC_DECLARATION: {
      const Element declaration = CU::Unit_Declaration(U);
      const Element B = Decls::Body_Of(declaration);
      result.push_back(U);
      if (B.Is_Nil()) {
        // No body.
      } else if (Asis_Elements::Is_Identical(B, declaration)) {
        append(result, CU::Subunits(U));
      } else {
        append(result, {CU::Enclosing_Compilation_Unit(B)});
      }
      append(result, children);
      return result;
    }
    case Kinds::A_GENERIC_INSTANTIATION:
    case Kinds::A_PACKAGE_RENAMING_DECLARATION:
    case Kinds::A_GENERIC_RENAMING_DECLARATION:
    case Kinds::A_SUBPROGRAM_RENAMING_DECLARATION:
      return {U};
    case Kinds::A_SUBPROGRAM_BODY:
    case Kinds::A_PACKAGE_BODY:
    case Kinds::A_SUBPROGRAM_SUBUNIT:
    case Kinds::A_PACKAGE_SUBUNIT:
    case Kinds::A_TASK_SUBUNIT:
    case Kinds::A_PROTECTED_SUBUNIT:
      result.push_back(U);
      try {
        append(result, CU::Subunits(U));
      } catch (const Asis::Asis_Failed&) {
        return {U};
      }
      return result;
    default:
      return {};
  }
}

// Misc_Utilities::Unit_Family, once per unit.
const std::vector<Compilation_Unit>& Family_Of(Compilation_Unit Unit) {
  static const std::vector<Compilation_Unit> none;
  if (Unit.Is_Nil()) return none;
  Unit_Record* record = Record_Of(Unit);
  if (!record) {
    static std::vector<Compilation_Unit> scratch;
    scratch = Misc_Utilities::Unit_Family(Unit);
    return scratch;
  }
  if (!record->Family) {
    std::vector<Compilation_Unit> family = Work_Out_Family(Unit);
    // The record may have been made again meanwhile (a closed library).
    record = Record_Of(Unit);
    if (!record) {
      static std::vector<Compilation_Unit> scratch;
      scratch = std::move(family);
      return scratch;
    }
    record->Family = std::move(family);
  }
  return *record->Family;
}

// One guarded walk over E that hands every reference to On_Reference; a
// reference whose judgement fails is passed over.
template <typename Judge>
void Walk_References(Element E, Judge&& On_Reference) {
  auto pre = [&On_Reference](Element R, Traverse_Control& Control, int&) {
    Control = Traverse_Control::CONTINUE;
    const Expression_Kinds kind = Names_And_Expressions::Expression_Kind(R);
    if (Ada_Program::Identifier_Kind(R) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE &&
        kind != Expression_Kinds::A_FUNCTION_CALL && kind != Expression_Kinds::AN_ENUMERATION_LITERAL) {
      return;
    }
    try {
      On_Reference(R);
    } catch (...) {
      // A reference that cannot be judged marks nothing.
    }
  };
  int unused_state = 0;
  Ada_Traversal::Guarded_Walk(
      E, unused_state, [](int&) {}, pre, Ada_Traversal::No_Operation{});
}

// Adds the facts of the references in E, each fact once (the first
// reference that gives it).
void Gather(Element E, std::vector<Reference_Fact>& Facts, Fact_Keys& Seen) {
  Walk_References(E, [&](Element R) {
    std::optional<Reference_Fact> fact = Judge_Reference(R, false);
    if (fact && Seen.insert({fact->Unit, fact->Needs_With}).second) Facts.push_back(std::move(*fact));
  });
}

// Marks the facts of Unit's references that reach their unit through an
// ancestor or a descendant.
void Settle_Reach(std::vector<Reference_Fact>& Facts, const std::vector<Compilation_Unit>& Withed,
                  Compilation_Unit Unit) {
  for (Reference_Fact& fact : Facts) {
    if (Contains_Unit(Withed, CU::Enclosing_Compilation_Unit(fact.Unit_Name))) continue;
    fact.Through_Ancestor = true;
    fact.Ancestors = Ancestor_Identities(fact.Unit_Name);
    Settle_Descendants(fact, Unit);
  }
}

// The facts of a compiled Unit: each element of its context clause in its
// own walk, then its declaration. They do not depend on the unit being
// judged, so every analysis of the run shares them.
const Unit_Record& Facts_Of(Compilation_Unit Unit) {
  static Unit_Record scratch;
  Unit_Record* record = Record_Of(Unit);
  if (!record) {
    scratch = Unit_Record();
    record = &scratch;
  }
  if (record->Has_Facts) return *record;
  Fact_Keys seen;
  for (const Element& item : CU::Context_Clause_Elements(Unit, true)) Gather(item, record->Context, seen);
  seen.clear();
  Gather(CU::Unit_Declaration(Unit), record->Declaration, seen);
  const std::vector<Compilation_Unit> withed = Withed_Units(Unit);
  Settle_Reach(record->Context, withed, Unit);
  Settle_Reach(record->Declaration, withed, Unit);
  record->Has_Facts = true;
  return *record;
}

// The units that Unit references and that count for its missing withs.
std::vector<std::pair<Unit_Identity, Element>> Referenced_By(Compilation_Unit Unit) {
  Unit_Record* record = Record_Of(Unit);
  if (record && record->Referenced) return *record->Referenced;
  std::vector<std::pair<Unit_Identity, Element>> referenced;
  const auto add = [&](Element R) {
    const std::optional<Reference_Fact> fact = Judge_Reference(R, true);
    if (fact && fact->Referenced) referenced.emplace_back(fact->Unit, fact->Unit_Name);
  };
  for (const Element& item : CU::Context_Clause_Elements(Unit, true)) Walk_References(item, add);
  Walk_References(CU::Unit_Declaration(Unit), add);
  if (record) record->Referenced = referenced;
  return referenced;
}

// A fact that one of several withs of descendants may serve, marked once
// the other facts of the pass are (Settle_Deferred), so that a with that
// other references need serves it before one that nothing else needs.
struct Deferred_Fact {
  Reference_Fact Fact;
  Programmatic_Interface::With_Usage* Needed_Here;
};

void Mark_Fact(const Reference_Fact& Fact, Usage_State& State, Programmatic_Interface::With_Usage* Needed_Here) {
  const Unit_Identity* key = Marked_With(Fact, State);
  if (!key) return;
  (Fact.Needs_With ? State.Used : State.Use_Only).Define(*key, true, false);
  if (Needed_Here) Needed_Here->Define(*key, true, false);
}

// Marks the state with Facts; a fact of the analysed unit itself marks
// nothing. With Needed_Here every with that a fact marks is marked there as
// well. Facts served through withs of descendants go to Deferred.
void Replay(const std::vector<Reference_Fact>& Facts, Usage_State& State, const Unit_Identity& Own,
            std::vector<Deferred_Fact>& Deferred, Programmatic_Interface::With_Usage* Needed_Here = nullptr) {
  for (const Reference_Fact& fact : Facts) {
    if (fact.Unit == Own) continue;
    if (!State.Used.Is_Defined(fact.Unit) && fact.Through_Ancestor && !fact.Descendants.empty()) {
      Deferred.push_back({fact, Needed_Here});
      continue;
    }
    Mark_Fact(fact, State, Needed_Here);
  }
}

// Marks the deferred facts, those that need a with first, and forgets them.
void Settle_Deferred(std::vector<Deferred_Fact>& Deferred, Usage_State& State) {
  for (const bool needs_with : {true, false}) {
    for (const Deferred_Fact& deferred : Deferred) {
      if (deferred.Fact.Needs_With == needs_with) Mark_Fact(deferred.Fact, State, deferred.Needed_Here);
    }
  }
  Deferred.clear();
}

// The members of the families of Unit's children (each child with its body,
// subunits and own children): a with clause of a library unit declaration
// serves them all.
const std::vector<Compilation_Unit>& Descendant_Families(Compilation_Unit Unit) {
  static const std::vector<Compilation_Unit> none;
  switch (CU::Unit_Kind(Unit)) {
    case Asis::Compilation_Unit_Kinds::A_PACKAGE_DECLARATION:
    case Asis::Compilation_Unit_Kinds::A_GENERIC_DECLARATION:
      break;
    default:
      return none;
  }
  Unit_Record* record = Record_Of(Unit);
  if (record && record->Descendants) return *record->Descendants;
  std::vector<Compilation_Unit> members;
  for (const Compilation_Unit& child : CU::Children(Unit)) {
    const std::vector<Compilation_Unit>& family = Family_Of(child);
    members.insert(members.end(), family.begin(), family.end());
  }
  if (!record) {
    static std::vector<Compilation_Unit> scratch;
    scratch = std::move(members);
    return scratch;
  }
  record->Descendants = std::move(members);
  return *record->Descendants;
}

bool Contains(const Element_List& List, Element E) {
  for (const Element& e : List.To_Array()) {
    if (Asis_Elements::Is_Identical(e, E)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// What a context clause itself needs

// The text of a name without blanks, in lower case.
std::string Name_Key(const std::string& Text) {
  std::string key;
  for (const char c : Text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return key;
}

// A is B, or a prefix of B that ends at one of its dots.
bool Is_Name_Prefix(const std::string& A, const std::string& B) {
  return B.size() >= A.size() && B.compare(0, A.size(), A) == 0 && (B.size() == A.size() || B[A.size()] == '.');
}

// Name, which stands in a use clause or a pragma of a context clause, needs
// the with of Withed (whose name in the with clause has the key With_Key):
// it denotes Withed, an ancestor of Withed or something declared in one of
// them; when its meaning is not known, its text is that of Withed's name or
// of one of its prefixes, or extends it.
bool Needs_With_Of(Element Name, Compilation_Unit Withed, const std::string& With_Key) {
  Element definition = Nil_Element;
  try {
    definition = Definition_Of(Name);
  } catch (const Asis::Asis_Error&) {
    // A name whose meaning cannot be asked for is judged by its text.
  }
  if (definition.Is_Nil() || Withed.Is_Nil()) {
    const std::string key = Name_Key(Ada_Program::Element_Image(Name));
    return Is_Name_Prefix(key, With_Key) || Is_Name_Prefix(With_Key, key);
  }
  const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(definition);
  for (Compilation_Unit u = Withed; !u.Is_Nil() && CU::Exists(u); u = CU::Child_Parent(u)) {
    if (CU::Is_Identical(u, unit)) return true;
  }
  return false;
}

}  // namespace

std::vector<Element> Context_Uses_Of(Compilation_Unit Unit, Element With_Name) {
  std::vector<Element> uses;
  const Compilation_Unit withed = Withed_Unit(With_Name);
  const std::string with_key = Name_Key(Ada_Program::Element_Image(With_Name));
  for (const Element& item : CU::Context_Clause_Elements(Unit, true)) {
    switch (Unit_Kinds::Context_Clause_Kind(item)) {
      case Unit_Kinds::Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE:
      case Unit_Kinds::Context_Clause_Kinds::A_USE_TYPE_CLAUSE:
        for (const Element& name : Unit_Kinds::Clause_Names(item)) {
          if (Needs_With_Of(name, withed, with_key)) uses.push_back(name);
        }
        break;
      default:
        if (Asis_Elements::Element_Kind(item) != Asis::Element_Kinds::A_PRAGMA) break;
        for (const Element& argument : Asis_Elements::Pragma_Argument_Associations(item)) {
          if (Needs_With_Of(Asis_Statements::Actual_Parameter(argument), withed, with_key)) {
            uses.push_back(item);
            break;
          }
        }
        break;
    }
  }
  return uses;
}

namespace {

// ---------------------------------------------------------------------------
// Duplicate search

void Search_Duplicates(Compilation_Unit V, Unit_Withs& Seen, bool Top, Element_List& Duplicates) {
  if (V.Is_Nil()) return;
  const Directory_Utilities::Object object = Ada_Program::Object_Of(V);
  if (Ada_Utilities::Is_Subunit(object) || Ada_Utilities::Is_Child_Unit(object)) {
    Search_Duplicates(Ada_Program::Compilation_Unit_Of(Directory_Utilities::Traversal_Utilities::Enclosing_Object(object)),
                      Seen, false, Duplicates);
  } else if (Ada_Utilities::Is_Body(object)) {
    const Directory_Utilities::Object specification = Ada_Utilities::Other_Part(object);
    if (!Directory_Utilities::Is_Null(specification) && !Directory_Utilities::Is_Bad(specification) &&
        !Directory_Utilities::Same_Object(specification, object)) {
      Search_Duplicates(Ada_Program::Compilation_Unit_Of(specification), Seen, false, Duplicates);
    }
  }

  const std::vector<Element> with_names = With_Names_Of(V);
  for (std::size_t i = 0; i < with_names.size(); ++i) {
    const Element N = with_names[i];
    const Element D = Definition_Of(N);
    if (D.Is_Nil()) continue;
    // A with of one of V's own ancestors: the ancestor is visible in V
    // without it, but not in V's context clause, whose use clauses and
    // pragmas may need it.
    if (Lrm_Utilities::Is_Child_Of(CU::Enclosing_Compilation_Unit(D), V)) {
      if (Top && Context_Uses_Of(V, N).empty()) Duplicates.Append(N);
      continue;
    }
    const Unit_Identity K = Identity_Of_Unit(D);
    if (!Seen.Is_Defined(K)) {
      Seen.Add(K);
      continue;
    }
    Seen.Define(K, true, false);
    if (!Top) continue;

    // The withs that an ancestor's context gives do not reach V's context
    // clause: a with that its use clauses or pragmas need stays, and only a
    // repetition of it within V goes.
    if (Context_Uses_Of(V, N).empty()) {
      Duplicates.Append(N);
      continue;
    }
    const std::string text = Ada_Program::Element_Image(N);
    for (std::size_t j = i + 1; j < with_names.size(); ++j) {
      if (String_Utilities::Equal(Ada_Program::Element_Image(with_names[j]), text, true)) {
        Duplicates.Append(with_names[j]);
        break;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The analysis

void Unused_Withs(Compilation_Unit Unit, bool Find_Duplicates, bool Find_Missing, Element_List& Unused,
                  Element_List& Redundant, Element_List& Movable, Element_List& Duplicates, Element_List& Missing) {
  if (Find_Duplicates) {
    Unit_Withs seen;
    Search_Duplicates(Unit, seen, true, Duplicates);
  }

  Usage_State state;
  state.Unit_Name = Lrm_Utilities::Unit_Defining_Name(CU::Unit_Declaration(Unit));
  const Unit_Identity own = Asis_Ids::Create_Id(state.Unit_Name);
  for (const Element& name : With_Names_Of(Unit)) {
    const Element D = Definition_Of(name);
    if (D.Is_Nil()) continue;
    const Unit_Identity K = Identity_Of_Unit(D);
    state.With_Names.Define(K, name, false);
    state.Used.Define(K, false, false);
    state.Use_Only.Define(K, false, false);
    try {
      for (const Unit_Identity& renamed : Renamed_Units(Decls::Enclosing_Declaration(D))) {
        state.Renamings.emplace_back(renamed, K);
      }
    } catch (const Exception_Utilities::Ada_Exception&) {
      // A renaming whose renamed unit cannot be found serves only its own
      // name.
    }
  }

  // A unit that might need a with but whose compile is not current cannot
  // be judged: then no with is found unused or movable.
  bool complete = true;
  // The withs that a declaration of the first pass needs, even one that
  // serves nothing (a renaming in the private part): they cannot move.
  Programmatic_Interface::With_Usage needed_here;
  std::vector<Deferred_Fact> deferred;
  const auto judge = [&](Compilation_Unit Member, bool With_Context, Programmatic_Interface::With_Usage* Needed) {
    if (!Is_Compiled(Member)) {
      if (CU::Exists(Member)) complete = false;
      return;
    }
    const Unit_Record& facts = Facts_Of(Member);
    if (With_Context) Replay(facts.Context, state, own, deferred);
    Replay(facts.Declaration, state, own, deferred, Needed);
  };

  // First pass: the unit, and the units below a library unit declaration,
  // which see its with clauses (but not from their own context clauses).
  const Unit_Record& own_facts = Facts_Of(Unit);
  Replay(own_facts.Context, state, own, deferred);
  Replay(own_facts.Declaration, state, own, deferred, &needed_here);
  for (const Compilation_Unit& member : Descendant_Families(Unit)) judge(member, false, &needed_here);
  Settle_Deferred(deferred, state);
  std::vector<Element> first_pass;
  for (auto entry : state.Used) {
    if (!entry.Value && !needed_here.Is_Defined(entry.Key)) first_pass.push_back(state.With_Names.Find(entry.Key));
  }

  if (Find_Missing) {
    for (const auto& [key, name] : Referenced_By(Unit)) {
      if (key != own) state.Referenced_Units.Define(key, name, false);
    }
    Missing = Element_List();
    for (auto entry : state.Referenced_Units) {
      if (state.With_Names.Is_Defined(entry.Key)) continue;
      if (Lrm_Utilities::Is_Subunit_Of(Unit, CU::Enclosing_Compilation_Unit(entry.Value))) continue;
      Missing.Append(entry.Value);
    }
    Missing.Reset();
  }

  // Second pass: the body family (the body of a specification with its
  // subunits), so that what only the family needs is found.
  const Directory_Utilities::Object object = Ada_Program::Object_Of(Unit);
  Directory_Utilities::Object root = object;
  if (Ada_Utilities::Is_Specification(object)) {
    root = Ada_Utilities::Other_Part(object);
    if (Directory_Utilities::Is_Null(root)) root = Directory_Utilities::Nil_Object();
  }
  const Compilation_Unit root_unit =
      Directory_Utilities::Is_Null(root) ? Asis::Nil_Compilation_Unit : Ada_Program::Compilation_Unit_Of(root);
  for (const Compilation_Unit& member : Family_Of(root_unit)) judge(member, true, nullptr);
  Settle_Deferred(deferred, state);

  for (auto entry : state.Used) {
    if (entry.Value) continue;
    const Element W = state.With_Names.Find(entry.Key);
    if (state.Use_Only.Is_Used(entry.Key) || !Context_Uses_Of(Unit, W).empty()) {
      Redundant.Append(W);
    } else if (complete && !Is_Needed_System_With(W)) {
      Unused.Append(W);
    }
  }
  for (const Element& W : first_pass) {
    if (!complete || Contains(Unused, W) || Contains(Redundant, W) || Is_Needed_System_With(W)) continue;
    Movable.Append(W);
  }
  Unused.Reset();
  Redundant.Reset();
  Movable.Reset();
}

// ---------------------------------------------------------------------------
// Address clauses and the with of System

Element Find_Address_Clause(Element Declaration) {
  auto pre = [](Element E, Traverse_Control& Control, Element& Found) {
    Control = Traverse_Control::CONTINUE;
    if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::AN_ATTRIBUTE) return;
    if (Asis_Expressions::Attribute_Designator_Kind(E) != Asis::Attribute_Kinds::AN_ADDRESS_ATTRIBUTE) return;
    const Element clause = Ada_Program::Enclosing_Of_Kind(E);
    switch (Asis_Representation_Clauses::Kind(clause)) {
      case Asis::Representation_Clause_Kinds::AN_ADDRESS_CLAUSE:
        break;
      case Asis::Representation_Clause_Kinds::AN_ATTRIBUTE_CLAUSE:
        if (Asis_Representation_Clauses::Attribute_Clause_Attribute_Kind(clause) !=
            Asis::Attribute_Clause_Attribute_Kinds::AN_ADDRESS_ATTRIBUTE) {
          return;
        }
        break;
      default:
        return;
    }
    Found = E;
    Control = Traverse_Control::TERMINATE_IMMEDIATELY;
  };
  return Ada_Traversal::Locate(Declaration, pre, Ada_Traversal::No_Operation{});
}

bool Is_Needed_System_With(Element Name) {
  if (!String_Utilities::Equal(Ada_Program::Element_Image(Name), "system", true)) return false;
  return !Find_Address_Clause(CU::Unit_Declaration(CU::Enclosing_Compilation_Unit(Name))).Is_Nil();
}

// ---------------------------------------------------------------------------
// Elaboration effects and the closure of a unit

namespace {

using Asis::Type_Definition_Kinds;

bool Is_Predefined_Element(Element E) { return CU::Is_Predefined(CU::Enclosing_Compilation_Unit(E)); }

// E holds a call of a function that the program declares (not a predefined
// operator, an attribute or a function of the predefined environment), a
// call through an access value, or an allocator.
bool Calls_In(Element E) {
  if (E.Is_Nil()) return false;
  auto pre = [](Element X, Traverse_Control& Control, bool& Found) {
    Control = Traverse_Control::CONTINUE;
    switch (Asis_Expressions::Kind(X)) {
      case Asis::Expression_Kinds::AN_ALLOCATION_FROM_SUBTYPE:
      case Asis::Expression_Kinds::AN_ALLOCATION_FROM_QUALIFIED_EXPRESSION:
        Found = true;
        break;
      case Asis::Expression_Kinds::A_FUNCTION_CALL: {
        const Element prefix = Asis_Expressions::Prefix(X);
        if (Asis_Expressions::Kind(prefix) == Asis::Expression_Kinds::AN_ATTRIBUTE) return;
        Element called = Asis::Nil_Element;
        try {
          called = Asis_Expressions::Called_Function(X);
        } catch (const Asis::Asis_Error&) {
          Found = true;
          break;
        }
        if (!called.Is_Nil() && Asis_Elements::Is_Part_Of_Inherited(called)) {
          called = Implicit_Declarations::Inherited_From(called);
        } else if (!called.Is_Nil() && Asis_Elements::Is_Part_Of_Implicit(called)) {
          return;  // a predefined operator
        }
        if (called.Is_Nil()) {
          // A predefined operator has an operator symbol for its name; any
          // other call without a declaration goes through an access value.
          const Element name = Asis_Expressions::Kind(prefix) == Asis::Expression_Kinds::A_SELECTED_COMPONENT
                                   ? Asis_Expressions::Selector(prefix)
                                   : prefix;
          if (Asis_Expressions::Kind(name) == Asis::Expression_Kinds::AN_OPERATOR_SYMBOL ||
              !Asis_Expressions::Is_Prefix_Call(X)) {
            return;
          }
          Found = true;
          break;
        }
        if (!Is_Predefined_Element(called)) Found = true;
        break;
      }
      default:
        return;
    }
    if (Found) Control = Traverse_Control::TERMINATE_IMMEDIATELY;
  };
  return Ada_Traversal::Locate<bool>(E, pre, Ada_Traversal::No_Operation{});
}

// Creating or finalizing an object whose subtype indication or type
// definition is T may run code of the program: a controlled part, a task,
// a default value computed by a call; anything not understood counts.
bool Creation_May_Act(Element T, int Depth = 0) {
  if (T.Is_Nil() || Depth > 32) return true;
  Element G;
  try {
    G = Lrm_Utilities::Full_Ground_Type(T);
  } catch (const Exception_Utilities::Ada_Exception&) {
    return true;
  }
  if (G.Is_Nil()) return true;
  // The types of the predefined environment: their objects' creation and
  // finalization touch nothing that the program sees.
  if (Is_Predefined_Element(G)) return false;
  switch (Asis_Type_Definitions::Kind(G)) {
    case Type_Definition_Kinds::AN_ENUMERATION_TYPE_DEFINITION:
    case Type_Definition_Kinds::AN_INTEGER_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_MODULAR_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_FLOAT_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_FIXED_TYPE_DEFINITION:
    case Type_Definition_Kinds::A_DECIMAL_FIXED_TYPE_DEFINITION:
    case Type_Definition_Kinds::AN_ACCESS_TYPE_DEFINITION:
      return false;
    case Type_Definition_Kinds::AN_ARRAY_TYPE_DEFINITION:
      return Creation_May_Act(Asis_Type_Definitions::Component_Subtype_Indication(G), Depth + 1);
    case Type_Definition_Kinds::A_RECORD_TYPE_DEFINITION: {
      // Default values and discriminant defaults are evaluated when an
      // object is created without an initial value.
      if (Calls_In(Decls::Enclosing_Declaration(G))) return true;
      auto pre = [Depth](Element X, Traverse_Control& Control, bool& Acts) {
        Control = Traverse_Control::CONTINUE;
        const Declaration_Kinds kind = Asis_Declarations::Kind(X);
        if (kind != Declaration_Kinds::A_COMPONENT_DECLARATION &&
            kind != Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION) {
          return;
        }
        Control = Traverse_Control::ABANDON_CHILDREN;
        if (Creation_May_Act(Asis_Declarations::Object_Declaration_Definition(X), Depth + 1)) {
          Acts = true;
          Control = Traverse_Control::TERMINATE_IMMEDIATELY;
        }
      };
      return Ada_Traversal::Locate<bool>(G, pre, Ada_Traversal::No_Operation{});
    }
    default:
      return true;
  }
}

bool Items_May_Act(const std::vector<Element>& Items);

// Elaborating the declaration D, an item of a package's declarative part,
// may have effects.
bool Item_May_Act(Element D) {
  if (Asis_Elements::Element_Kind(D) == Asis::Element_Kinds::A_PRAGMA) return false;
  if (Asis_Elements::Element_Kind(D) != Asis::Element_Kinds::A_DECLARATION) return Calls_In(D);
  switch (Asis_Declarations::Kind(D)) {
    // Declaring a subprogram, a generic, a type of tasks or protected
    // objects, an exception, an entry, or a body stub runs nothing (the
    // subunit of a package body stub is a unit of the closure of its own).
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_NULL_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
    case Declaration_Kinds::AN_EXCEPTION_DECLARATION:
    case Declaration_Kinds::AN_EXCEPTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_PACKAGE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
    case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_STUB:
    case Declaration_Kinds::A_FUNCTION_BODY_STUB:
    case Declaration_Kinds::A_TASK_BODY_STUB:
    case Declaration_Kinds::A_PROTECTED_BODY_STUB:
    case Declaration_Kinds::A_PACKAGE_BODY_STUB:
    case Declaration_Kinds::AN_INCOMPLETE_TYPE_DECLARATION:
    case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION:
      return false;
    // A task object is activated.
    case Declaration_Kinds::A_TASK_DECLARATION:
      return true;
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
      return Items_May_Act(Asis_Declarations::Visible_Part_Declarative_Items(D, false)) ||
             Items_May_Act(Asis_Declarations::Private_Part_Declarative_Items(D, false));
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION: {
      const Element block = Asis_Declarations::Package_Body_Block(D);
      if (block.Is_Nil()) return false;
      for (const Element& statement : Asis_Statements::Block_Statements(block, false)) {
        if (Asis_Statements::Kind(statement) != Asis::Statement_Kinds::A_NULL_STATEMENT) return true;
      }
      return Items_May_Act(Asis_Statements::Declarative_Items(block, false));
    }
    case Declaration_Kinds::A_VARIABLE_DECLARATION:
    case Declaration_Kinds::A_CONSTANT_DECLARATION:
      return Calls_In(D) || Creation_May_Act(Asis_Declarations::Object_Declaration_Definition(D));
    case Declaration_Kinds::A_PACKAGE_INSTANTIATION: {
      // The instance's specification and body are elaborated as the
      // generic's are, with the actuals for the formals.
      if (Calls_In(D)) return true;
      const Element generic = Asis_Declarations::Corresponding_Generic_Unit(D);
      if (generic.Is_Nil()) return true;
      if (Is_Predefined_Element(generic)) return false;
      const Element generic_declaration = Decls::Enclosing_Declaration(generic);
      if (Asis_Declarations::Kind(generic_declaration) != Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION) return true;
      if (Items_May_Act(Asis_Declarations::Visible_Part_Declarative_Items(generic_declaration, false)) ||
          Items_May_Act(Asis_Declarations::Private_Part_Declarative_Items(generic_declaration, false))) {
        return true;
      }
      const Element body = Asis_Declarations::Corresponding_Body(generic_declaration);
      return !body.Is_Nil() && Item_May_Act(body);
    }
    default:
      // Types, subtypes, numbers, object renamings: what they evaluate.
      return Calls_In(D);
  }
}

bool Items_May_Act(const std::vector<Element>& Items) {
  for (const Element& item : Items) {
    if (Item_May_Act(item)) return true;
  }
  return false;
}

// The units that a partition holding Unit holds because of it: Unit, the
// units its with clauses name (but those of Skipped, names of Unit's own
// context clause), the specification and body of each, their subunits and
// parents, and so on transitively. A renaming unit brings in the unit it
// renames. The predefined environment is not followed.
std::vector<Compilation_Unit> Closure_Of(const std::vector<Compilation_Unit>& Start, Compilation_Unit Unit,
                                         const std::vector<Element>& Skipped) {
  std::vector<Compilation_Unit> units;
  std::unordered_set<const Asis::Unit_Data*> seen;
  const auto add = [&](Compilation_Unit U) {
    if (U.Is_Nil() || !CU::Exists(U) || !seen.insert(U.data).second) return;
    units.push_back(U);
  };
  for (const Compilation_Unit& u : Start) add(u);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Compilation_Unit u = units[i];
    if (CU::Is_Predefined(u)) continue;
    for (const Element& name : With_Names_Of(u)) {
      if (CU::Is_Identical(u, Unit) &&
          std::any_of(Skipped.begin(), Skipped.end(),
                      [&](const Element& s) { return Asis_Elements::Is_Identical(s, name); })) {
        continue;
      }
      try {
        add(Withed_Unit(name));
      } catch (const Asis::Asis_Error&) {
        // A with that names no unit brings in nothing.
      }
    }
    add(CU::Corresponding_Declaration(u));
    add(CU::Corresponding_Body(u));
    add(CU::Child_Parent(u));
    if (CU::Is_Subunit(u)) add(CU::Subunit_Parent(u));
    for (const Compilation_Unit& subunit : CU::Subunits(u)) add(subunit);
    try {
      const Element declaration = CU::Unit_Declaration(u);
      if (Asis_Declarations::Is_Renaming_Declaration(declaration)) {
        add(CU::Enclosing_Compilation_Unit(Definition_Of(Asis_Declarations::Renamed_Entity(declaration))));
      }
    } catch (const Asis::Asis_Error&) {
      // A unit without a tree brings in what its with clauses name.
    }
  }
  return units;
}

}  // namespace

bool May_Have_Elaboration_Effects(Compilation_Unit Unit) {
  if (Unit.Is_Nil() || CU::Is_Predefined(Unit)) return false;
  Unit_Record* record = Record_Of(Unit);
  if (record && record->Elaboration_Effects) return *record->Elaboration_Effects;
  bool effects = true;
  try {
    const Element declaration = CU::Unit_Declaration(Unit);
    switch (Asis_Declarations::Kind(declaration)) {
      case Declaration_Kinds::A_PACKAGE_DECLARATION:
      case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
      case Declaration_Kinds::A_PACKAGE_INSTANTIATION:
        effects = Item_May_Act(declaration);
        break;
      case Declaration_Kinds::A_TASK_BODY_DECLARATION:
      case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
        // A subunit of a task or protected body: its elaboration runs
        // nothing (the task is activated where its object is declared).
        effects = false;
        break;
      default:
        // Subprograms, generics and renamings: elaborating them runs
        // nothing.
        effects = false;
        break;
    }
  } catch (const Exception_Utilities::Ada_Exception&) {
    effects = true;
  }
  if (record) record->Elaboration_Effects = effects;
  return effects;
}

std::vector<Element> Withs_Holding_Elaboration(Compilation_Unit Unit, const std::vector<Element>& Removed) {
  std::vector<Element> held;
  if (Removed.empty()) return held;
  const std::vector<Compilation_Unit> rest = Closure_Of({Unit}, Unit, Removed);
  std::unordered_set<const Asis::Unit_Data*> in_rest;
  for (const Compilation_Unit& u : rest) in_rest.insert(u.data);
  for (const Element& name : Removed) {
    Compilation_Unit withed = Asis::Nil_Compilation_Unit;
    try {
      withed = Withed_Unit(name);
    } catch (const Asis::Asis_Error&) {
      // A name that denotes no unit brings in nothing.
    }
    if (withed.Is_Nil() || CU::Is_Predefined(withed) || in_rest.contains(withed.data)) continue;
    for (const Compilation_Unit& u : Closure_Of({withed}, Asis::Nil_Compilation_Unit, {})) {
      if (in_rest.contains(u.data)) continue;
      if (May_Have_Elaboration_Effects(u)) {
        held.push_back(name);
        break;
      }
    }
  }
  return held;
}

Compilation_Unit Unit_Elaborated_By_New_With(Compilation_Unit Unit, Compilation_Unit Added) {
  if (Added.Is_Nil() || CU::Is_Predefined(Added)) return Asis::Nil_Compilation_Unit;
  std::unordered_set<const Asis::Unit_Data*> in_closure;
  for (const Compilation_Unit& u : Closure_Of({Unit}, Unit, {})) in_closure.insert(u.data);
  if (in_closure.contains(Added.data)) return Asis::Nil_Compilation_Unit;
  for (const Compilation_Unit& u : Closure_Of({Added}, Asis::Nil_Compilation_Unit, {})) {
    if (!in_closure.contains(u.data) && May_Have_Elaboration_Effects(u)) return u;
  }
  return Asis::Nil_Compilation_Unit;
}

// ---------------------------------------------------------------------------
// With-clause lookups

bool Is_Withed(Compilation_Unit Target, Compilation_Unit In_Unit) {
  return Is_Any_Withed({Target}, In_Unit);
}

bool Is_Any_Withed(const std::vector<Compilation_Unit>& Targets, Compilation_Unit In_Unit) {
  const std::vector<Compilation_Unit> withed = Withed_Units(In_Unit);
  for (const Compilation_Unit& target : Targets) {
    if (Contains_Unit(withed, target)) return true;
  }
  return false;
}

std::vector<Compilation_Unit> Withs_Needed(const std::vector<Compilation_Unit>& Targets, Compilation_Unit In_Unit) {
  const std::vector<Compilation_Unit> withed = Withed_Units(In_Unit);
  std::vector<Compilation_Unit> needed;
  for (const Compilation_Unit& target : Targets) {
    if (!Contains_Unit(withed, target)) needed.push_back(target);
  }
  return needed;
}

}  // namespace With_Accounting

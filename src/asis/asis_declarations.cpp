/*
 * Answers questions about a declaration by testing its kind and then picking children of its
 * syntax node by the role they play there. The kind test comes first, so a nil or unsuitable
 * element is rejected before its node is read; Kind itself maps nil to NOT_A_DECLARATION, which is
 * what makes that test work on nil. Item lists go through Items, which also looks inside a task or
 * protected definition, and body blocks go through Body_Block. Results are computed afresh on each
 * call except in Names, which keeps the lists of large declarations between calls.
 */
#include "asis/asis_declarations.h"

#include <initializer_list>

#include "asis/element_memo.h"
#include "asis/kind_groups.h"
#include "asis/query_support.h"

namespace Asis_Declarations {

namespace {

using Asis::Declaration_Kinds;
using Asis::Syntax::Role;
using D = Asis::Declaration_Kinds;
using Query_Support::Require;

// Nil counts as no declaration, because Kind turns it into NOT_A_DECLARATION, so callers need no
// nil test of their own.
bool Is_Declaration(Element e) { return Asis_Declarations::Kind(e) != D::NOT_A_DECLARATION; }

// The query string is the qualified name under which a failure is reported, so it should match the
// public function the caller used.
void Require_Declaration(Element e, const char* query) { Require(Is_Declaration(e), query); }

// The task or protected definition of a task or protected declaration, or
// the declaration itself when its items hang directly below it.
Element Items_Holder(Element declaration) {
  const Element def = Query_Support::Child(declaration, Role::DEFINITION);
  return def.Is_Nil() ? declaration : def;
}

std::vector<Element> Items(Element declaration, Role role, bool include_pragmas) {
  std::vector<Element> items = Query_Support::Children(declaration, role, include_pragmas);
  if (items.empty()) {
    const Element holder = Items_Holder(declaration);
    // When there is no definition the holder is the declaration itself, and searching it again
    // would give the same empty list.
    if (!(holder == declaration)) items = Query_Support::Children(holder, role, include_pragmas);
  }
  return items;
}

// Shared by the four body block queries, which differ only in the kinds they accept and the name
// they report.
Element Body_Block(Element declaration, std::initializer_list<D> kinds, const char* query) {
  Require(Is_One_Of(declaration, kinds), query);
  return Query_Support::Child(declaration, Role::BODY_BLOCK);
}

}  // namespace

Declaration_Kinds Kind(Element e) noexcept {
  // The nil test must precede data(), since a nil element has no node to read.
  if (e.Is_Nil()) return D::NOT_A_DECLARATION;
  return Node_Kind_Maps::Declaration_Kind(e.data().kind);
}

bool Is_One_Of(Element e, std::initializer_list<Declaration_Kinds> kinds) noexcept {
  return Asis::Is_One_Of(Kind(e), kinds);
}

std::vector<Element> Names(Element declaration) {
  Require_Declaration(declaration, "Asis_Declarations.Names");
  // A package's names are found among hundreds of items, and repairs ask
  // for them again and again: for a declaration with many children the
  // names are kept.
  constexpr std::uint32_t Many_Children = 32;
  // The count covers all children, not just names. With 32 children or fewer a plain scan is done
  // and nothing is kept; from 33 on, the memo below is used.
  if (declaration.unit->child_count(declaration.node) <= Many_Children) {
    return Query_Support::Children(declaration, Role::NAME);
  }
  constexpr std::size_t Kept_Declarations = 1024;
  // Static, so the kept lists outlive the call and are shared by all callers. Each caller gets its
  // own copy of the vector and can change it without touching the kept one.
  static Asis::Element_Memo<std::vector<Element>> known(Kept_Declarations);
  if (const std::vector<Element>* names = known.Find(declaration)) return *names;
  std::vector<Element> names = Query_Support::Children(declaration, Role::NAME);
  known.Keep(declaration, names);
  return names;
}

Element First_Name(Element declaration) {
  Require_Declaration(declaration, "Asis_Declarations.Names");
  // Bypasses the memo of Names, as only one child is wanted. A wrong element is still reported
  // under the name of Names.
  return Query_Support::First_Child(declaration, Role::NAME);
}

Element Object_Declaration_Definition(Element declaration) {
  Require_Declaration(declaration, "Asis_Declarations.Object_Declaration_Definition");
  Element def = Query_Support::Child(declaration, Role::DEFINITION);
  // A component's definition hangs under a role of its own, so it is tried when the general one is
  // absent.
  if (def.Is_Nil()) def = Query_Support::Child(declaration, Role::COMPONENT_DEFINITION);
  return def;
}

Element Type_Declaration_Definition(Element declaration) {
  Require(Is_One_Of(declaration,
                    {D::A_FULL_TYPE_DECLARATION, D::AN_INTERFACE_TYPE_DECLARATION,
                     D::AN_INCOMPLETE_TYPE_DECLARATION, D::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION,
                     D::A_PRIVATE_TYPE_DECLARATION, D::A_SUBTYPE_DECLARATION, D::A_TASK_TYPE_DECLARATION,
                     D::A_PROTECTED_TYPE_DECLARATION, D::A_GENERIC_FORMAL_TYPE_DECLARATION,
                     D::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION}),
          "Asis_Declarations.Type_Declaration_Definition");
  return Query_Support::Child(declaration, Role::DEFINITION);
}

Element Type_Mark(Element declaration) {
  Require_Declaration(declaration, "Asis_Declarations.Type_Mark");
  // The three roles are tried in order of directness: an explicit subtype mark wins, then the
  // definition, then a component definition. If none exists, d stays nil, the loop is skipped and
  // the result is Nil_Element.
  Element d = Query_Support::Child(declaration, Role::SUBTYPE_MARK);
  if (d.Is_Nil()) d = Query_Support::Child(declaration, Role::DEFINITION);
  if (d.Is_Nil()) d = Query_Support::Child(declaration, Role::COMPONENT_DEFINITION);
  // Through an anonymous access definition to the subtype it designates,
  // then through a subtype indication to its type mark.
  for (int step = 0; step < 2 && !d.Is_Nil(); ++step) {
    // Each round moves through an access target if there is one, then to a type mark if there is
    // one. For a parameter of type "access T", the first round goes from the access definition to
    // the subtype indication and on to T. A definition with neither child is returned as it
    // stands, not as Nil_Element.
    const Element target = Query_Support::Child(d, Role::ACCESS_TARGET);
    if (!target.Is_Nil()) d = target;
    const Element mark = Query_Support::Child(d, Role::TYPE_MARK);
    if (!mark.Is_Nil()) d = mark;
  }
  return d;
}

Element Initial_Value(Element declaration) {
  Require_Declaration(declaration, "Asis_Declarations.Initial_Value");
  return Query_Support::Child(declaration, Role::INITIAL_VALUE);
}

bool Is_Initialized(Element declaration) { return !Initial_Value(declaration).Is_Nil(); }

std::vector<Element> Parameters(Element declaration) {
  Require_Declaration(declaration, "Asis_Declarations.Parameters");
  return Query_Support::Children(declaration, Role::PARAMETER, false);
}

Asis::Mode_Kinds Parameter_Kind(Element declaration) {
  Require(Is_One_Of(declaration, {D::A_PARAMETER_SPECIFICATION, D::A_GENERIC_FORMAL_OBJECT_DECLARATION}),
          "Asis_Declarations.Parameter_Kind");
  using Asis::Syntax::Mode;
  // The definition is examined before the stored mode, so an anonymous access parameter answers
  // AN_ACCESS_MODE whatever mode its node records.
  const Element def = Query_Support::Child(declaration, Role::DEFINITION);
  if (Query_Support::Is_Kind(def, "AN_ACCESS_DEFINITION")) return Asis::Mode_Kinds::AN_ACCESS_MODE;
  // The node's detail is read as a Mode, which is meaningful only for the two kinds admitted
  // above; keep the kind test ahead of this cast.
  switch (static_cast<Mode>(declaration.data().detail)) {
    case Mode::IN: return Asis::Mode_Kinds::AN_IN_MODE;
    case Mode::OUT: return Asis::Mode_Kinds::AN_OUT_MODE;
    case Mode::IN_OUT: return Asis::Mode_Kinds::AN_IN_OUT_MODE;
    case Mode::ACCESS: return Asis::Mode_Kinds::AN_ACCESS_MODE;
    // A mode left unwritten and a node without any recorded mode are both reported as the default
    // "in", distinct from an explicit "in".
    case Mode::DEFAULT_IN:
    case Mode::NOT_A_MODE: return Asis::Mode_Kinds::A_DEFAULT_IN_MODE;
  }
  // Reached only when the detail matches no case above; it then also counts as the default mode.
  return Asis::Mode_Kinds::A_DEFAULT_IN_MODE;
}

Element Return_Type(Element declaration) {
  Require_Declaration(declaration, "Asis_Declarations.Return_Type");
  return Query_Support::Child(declaration, Role::RESULT_PROFILE);
}

std::vector<Element> Visible_Part_Declarative_Items(Element declaration, bool include_pragmas) {
  Require_Declaration(declaration, "Asis_Declarations.Visible_Part_Declarative_Items");
  // Any declaration is accepted here, not just packages; one without visible items gives an empty
  // list. Items also finds those of tasks and protected declarations.
  return Items(declaration, Role::VISIBLE_ITEM, include_pragmas);
}

std::vector<Element> Private_Part_Declarative_Items(Element declaration, bool include_pragmas) {
  Require_Declaration(declaration, "Asis_Declarations.Private_Part_Declarative_Items");
  return Items(declaration, Role::PRIVATE_ITEM, include_pragmas);
}

std::vector<Element> Task_Declaration_Declarative_Items(Element declaration, bool include_pragmas) {
  Require(Is_One_Of(declaration, {D::A_TASK_DECLARATION, D::A_TASK_TYPE_DECLARATION}),
          "Asis_Declarations.Task_Declaration_Declarative_Items");
  return Items(declaration, Role::VISIBLE_ITEM, include_pragmas);
}

std::vector<Element> Task_Declaration_Private_Items(Element declaration, bool include_pragmas) {
  Require(Is_One_Of(declaration, {D::A_TASK_DECLARATION, D::A_TASK_TYPE_DECLARATION}),
          "Asis_Declarations.Task_Declaration_Private_Items");
  return Items(declaration, Role::PRIVATE_ITEM, include_pragmas);
}

std::vector<Element> Task_Entries(Element declaration) {
  std::vector<Element> entries;
  // Only the visible items are searched, so an entry in the private part is not listed. The kind
  // test is made by the called query, which raises for anything but a task declaration or task
  // type.
  for (Element item : Task_Declaration_Declarative_Items(declaration, false)) {
    if (Kind(item) == D::AN_ENTRY_DECLARATION) entries.push_back(item);
  }
  return entries;
}

std::vector<Element> Protected_Elements(Element declaration, bool include_pragmas) {
  Require(Is_One_Of(declaration, {D::A_PROTECTED_DECLARATION, D::A_PROTECTED_TYPE_DECLARATION}),
          "Asis_Declarations.Protected_Elements");
  std::vector<Element> items = Items(declaration, Role::VISIBLE_ITEM, include_pragmas);
  // Visible and private items are looked up separately, each with its own fallback to the
  // definition, and then joined so that the visible ones come first.
  const std::vector<Element> hidden = Items(declaration, Role::PRIVATE_ITEM, include_pragmas);
  items.insert(items.end(), hidden.begin(), hidden.end());
  return items;
}

std::vector<Element> Protected_Operations(Element declaration, bool include_pragmas) {
  Require(Is_One_Of(declaration, {D::A_PROTECTED_DECLARATION, D::A_PROTECTED_TYPE_DECLARATION}),
          "Asis_Declarations.Protected_Operations");
  return Items(declaration, Role::VISIBLE_ITEM, include_pragmas);
}

std::vector<Element> Protected_Body_Operations(Element declaration, bool include_pragmas) {
  Require(Kind(declaration) == D::A_PROTECTED_BODY_DECLARATION, "Asis_Declarations.Protected_Body_Operations");
  // A protected body holds its items directly under a different role, so the definition fallback
  // of Items is not used.
  return Query_Support::Children(declaration, Role::DECLARATIVE_ITEM, include_pragmas);
}

Element Subprogram_Body_Block(Element declaration) {
  return Body_Block(declaration, {D::A_PROCEDURE_BODY_DECLARATION, D::A_FUNCTION_BODY_DECLARATION},
                    "Asis_Declarations.Subprogram_Body_Block");
}

Element Package_Body_Block(Element declaration) {
  return Body_Block(declaration, {D::A_PACKAGE_BODY_DECLARATION}, "Asis_Declarations.Package_Body_Block");
}

Element Task_Body_Block(Element declaration) {
  return Body_Block(declaration, {D::A_TASK_BODY_DECLARATION}, "Asis_Declarations.Task_Body_Block");
}

Element Entry_Body_Block(Element declaration) {
  return Body_Block(declaration, {D::AN_ENTRY_BODY_DECLARATION}, "Asis_Declarations.Entry_Body_Block");
}

bool Is_Spec(Element declaration) {
  const D kind = Kind(declaration);
  // NOT_A_DECLARATION is excluded explicitly, because it is neither a body nor a stub and would
  // otherwise pass as a specification.
  return kind != D::NOT_A_DECLARATION && !Asis::Kind_Groups::Is_Body(kind) && !Asis::Kind_Groups::Is_Body_Stub(kind);
}

bool Is_Subunit(Element declaration) {
  if (!Is_Declaration(declaration)) return false;
  // The is_subunit flag belongs to the whole unit, so it would hold for declarations nested in the
  // subunit too. Requiring no parent and the unit declaration role limits the answer to the root.
  return declaration.data().parent == Asis::Syntax::No_Node &&
         declaration.data().role == Role::UNIT_DECLARATION && declaration.unit->header.is_subunit;
}

bool Is_Private(Element declaration) { return Kind(declaration) == D::A_PRIVATE_TYPE_DECLARATION; }

bool Is_Renaming_Declaration(Element declaration) { return Asis::Kind_Groups::Is_Renaming(Kind(declaration)); }

bool Is_Operator_Definition(Element declaration) {
  // Tested first because Names raises for an element that is no declaration, while this query
  // answers false.
  if (!Is_Declaration(declaration)) return false;
  const std::vector<Element> names = Names(declaration);
  // The first name decides; a declaration without names is not an operator definition.
  return !names.empty() && Query_Support::Is_Kind(names.front(), "A_DEFINING_OPERATOR_SYMBOL");
}

Element Renamed_Entity(Element declaration) {
  Require(Is_Renaming_Declaration(declaration), "Asis_Declarations.Renamed_Entity");
  // The kind test accepts every renaming group member, so one query serves object, package,
  // subprogram and other renamings alike.
  return Query_Support::Child(declaration, Role::RENAMED_ENTITY);
}

Element Generic_Unit_Name(Element declaration) {
  Require(Is_One_Of(declaration, {D::A_PACKAGE_INSTANTIATION, D::A_PROCEDURE_INSTANTIATION,
                                  D::A_FUNCTION_INSTANTIATION, D::A_GENERIC_FORMAL_PACKAGE_DECLARATION}),
          "Asis_Declarations.Generic_Unit_Name");
  return Query_Support::Child(declaration, Role::GENERIC_UNIT_NAME);
}

std::vector<Element> Generic_Parameters(Element declaration) {
  Require(Is_One_Of(declaration, {D::A_PACKAGE_INSTANTIATION, D::A_PROCEDURE_INSTANTIATION,
                                  D::A_FUNCTION_INSTANTIATION, D::A_GENERIC_FORMAL_PACKAGE_DECLARATION}),
          "Asis_Declarations.Generic_Parameters");
  return Query_Support::Children(declaration, Role::ASSOCIATION);
}

std::vector<Element> Generic_Formal_Parameters(Element declaration, bool include_pragmas) {
  Require(Is_One_Of(declaration, {D::A_GENERIC_PACKAGE_DECLARATION, D::A_GENERIC_PROCEDURE_DECLARATION,
                                  D::A_GENERIC_FUNCTION_DECLARATION}),
          "Asis_Declarations.Generic_Formal_Parameters");
  return Query_Support::Children(declaration, Role::GENERIC_FORMAL, include_pragmas);
}

}  // namespace Asis_Declarations

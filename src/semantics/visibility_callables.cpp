// The callables a call may see: the visibility service's answer for the
// repairs that name a call's associations (see visibility.h).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/element_memo.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/types/type_views.h"
#include "program_model/unit_kinds.h"
#include "semantics/decls.h"
#include "semantics/misc_utilities.h"
#include "semantics/visibility.h"
#include "support/string_utilities.h"

namespace Visibility {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element_Kinds;

// A declaration of a procedure (Procedure) or of a function (not
// Procedure): a call statement calls only procedures, a function call
// only functions.
bool Is_Callable(Element Declaration, bool Procedure) {
  switch (Asis_Declarations::Kind(Declaration)) {
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_NULL_PROCEDURE_DECLARATION:
      return Procedure;
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
      return !Procedure;
    default:
      return false;
  }
}

// The declarations a use clause makes visible: the visible part of each
// package it names (of the generic, for an instance).
void Add_Used_Declarations(Element Clause, std::vector<Element>& Items) {
  for (const Element& name : Unit_Kinds::Clause_Names(Clause)) {
    Element package = Visibility::Denoted_Package(name);
    if (Asis_Declarations::Kind(package) == Declaration_Kinds::A_PACKAGE_INSTANTIATION) {
      package = Asis_Declarations::Corresponding_Generic_Unit(package);
    }
    switch (Asis_Declarations::Kind(package)) {
      case Declaration_Kinds::A_PACKAGE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
        for (const Element& item : Asis_Declarations::Visible_Part_Declarative_Items(package, false)) {
          Items.push_back(item);
        }
        break;
      default:
        break;
    }
  }
}

// The callable declarations of a list of declarative items by name (lower
// case, as names are compared), each name's in the order of the list, and the use clauses among
// the items. Made once per list: every call of a region looks at the same
// lists around it.
struct Callables_Of_Items {
  std::unordered_map<std::string, std::vector<Element>> by_name;
  std::vector<Element> use_clauses;
};
using Callables_Index = std::shared_ptr<const Callables_Of_Items>;

std::string Name_Key(std::string Name) {
  String_Utilities::Lower_Case_In_Place(Name);
  return Name;
}

Callables_Index Index_Callables(const std::vector<Element>& Items) {
  auto index = std::make_shared<Callables_Of_Items>();
  for (const Element& item : Items) {
    if (Is_Callable(item, true) || Is_Callable(item, false)) {
      index->by_name[Name_Key(Decls::Names_Image(item))].push_back(item);
    } else if (Asis_Elements::Element_Kind(item) == Element_Kinds::A_USE_PACKAGE_CLAUSE) {
      index->use_clauses.push_back(item);
    }
  }
  return index;
}

// The index of the items that Items gives for Key, made the first time.
template <class Make_Items>
Callables_Index Kept_Index(Asis::Element_Memo<Callables_Index>& Memo, Element Key, Make_Items&& Items) {
  if (const Callables_Index* kept = Memo.Find(Key)) return *kept;
  Callables_Index index = Index_Callables(Items());
  Memo.Keep(Key, index);
  return index;
}

}  // namespace

// The callable declarations named Name (procedures for Procedure, else
// functions) that a call may see besides its callee: those of the callee's
// declarative region, of every region around the call (a body's
// specification included), and of the packages that use clauses there and
// in the context clauses name; in that order.
std::vector<Element> Visible_Callables(Element Call, Element Callee, const std::string& Name, bool Procedure) {
  static Asis::Element_Memo<Callables_Index> visible_parts;
  static Asis::Element_Memo<Callables_Index> private_parts;
  static Asis::Element_Memo<Callables_Index> packages;
  static Asis::Element_Memo<Callables_Index> used_by_clause;
  const std::string key = Name_Key(Name);
  std::vector<Element> found;
  std::vector<Element> use_clauses;
  const auto add = [&](const Callables_Index& Index) {
    if (const auto named = Index->by_name.find(key); named != Index->by_name.end()) {
      for (const Element& candidate : named->second) {
        if (Is_Callable(candidate, Procedure)) found.push_back(candidate);
      }
    }
    use_clauses.insert(use_clauses.end(), Index->use_clauses.begin(), Index->use_clauses.end());
  };
  // The declarative items around a declaration (of the visible or the
  // private part it is in). Only declarative parts declare: the sequences
  // of statements and handlers around the call are left out.
  const auto add_sequence = [&](Element Item) {
    if (Asis_Elements::Element_Kind(Item) != Element_Kinds::A_DECLARATION) return;
    auto& memo = Decls::Is_Private_Declaration(Item) ? private_parts : visible_parts;
    add(Kept_Index(memo, Asis_Elements::Enclosing_Element(Item),
                   [&] { return Misc_Utilities::Enclosing_Sequence(Item, true); }));
  };
  const auto add_package = [&](Element Package) {
    switch (Asis_Declarations::Kind(Package)) {
      case Declaration_Kinds::A_PACKAGE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
        add(Kept_Index(packages, Package, [&] {
          std::vector<Element> items = Asis_Declarations::Visible_Part_Declarative_Items(Package, false);
          for (const Element& item : Asis_Declarations::Private_Part_Declarative_Items(Package, false)) {
            items.push_back(item);
          }
          return items;
        }));
        break;
      default:
        break;
    }
  };
  add_sequence(Callee);
  add_package(Asis_Elements::Enclosing_Element(Callee));
  Element last = Call;
  for (Element up = Asis_Elements::Enclosing_Element(Call); !up.Is_Nil(); up = Asis_Elements::Enclosing_Element(up)) {
    add_sequence(last);
    if (Asis_Declarations::Kind(up) == Declaration_Kinds::A_PACKAGE_BODY_DECLARATION) {
      add_package(Decls::Specification_Of(up));
    }
    last = up;
  }
  add_sequence(last);
  // Context clauses of the call's unit and of the units it sees as a whole.
  const auto add_context = [&](Asis::Compilation_Unit Unit) {
    for (const Element& clause : Asis_Compilation_Units::Context_Clause_Elements(Unit)) {
      if (Asis_Elements::Element_Kind(clause) == Element_Kinds::A_USE_PACKAGE_CLAUSE) use_clauses.push_back(clause);
    }
  };
  Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(Call);
  for (int depth = 0; depth < 64 && !Asis_Compilation_Units::Is_Nil(unit); ++depth) {
    add_context(unit);
    const Asis::Compilation_Unit declaration = Asis_Compilation_Units::Corresponding_Declaration(unit);
    if (!Asis_Compilation_Units::Is_Nil(declaration) && !Asis_Compilation_Units::Is_Identical(declaration, unit)) {
      add_context(declaration);
    }
    unit = Asis_Compilation_Units::Is_Subunit(unit) ? Asis_Compilation_Units::Subunit_Parent(unit)
                                                    : Asis::Compilation_Unit{};
  }
  const std::vector<Element> clauses = use_clauses;
  use_clauses.clear();
  for (const Element& clause : clauses) add(Kept_Index(used_by_clause, clause, [&] {
      std::vector<Element> items;
      Add_Used_Declarations(clause, items);
      return items;
    }));
  return found;
}

}  // namespace Visibility

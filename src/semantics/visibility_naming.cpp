// The no-use-clause policy of the visibility service: names that a use
// clause makes visible, written so that they stay legal without it (see
// visibility.h, "Names without use clauses"). Its regions are those of the
// declarations below packages, generics, bodies, subprograms, tasks and
// protected units, entries, blocks, loops and accept statements; it climbs
// out of a unit into a subunit's stub, a body's declaration and a child's
// parents.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string_view>

#include "asis/asis_declarations.h"
#include "asis/asis_exceptions.h"
#include "asis/element_memo.h"
#include "asis/kind_groups.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/expression_types.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/normalized_associations.h"
#include "asis/types/type_views.h"
#include "program_model/ada_program_library.h"
#include "program_model/unit_kinds.h"
#include "semantics/lrm_utilities.h"
#include "semantics/visibility.h"
#include "support/string_utilities.h"

namespace Visibility {
namespace {

namespace Syn = Asis::Syntax;
namespace CU = Asis_Compilation_Units;
using Asis::Compilation_Unit;
using Asis::Nil_Element;
using Syn::Node_Kind;
using Syn::Role;

std::string Lower(std::string_view Text) {
  std::string s;
  for (const char c : Text) {
    if (c != ' ') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

Naming Unreachable(std::string Why) { return Naming{"", "", {}, std::move(Why)}; }

bool Is_Package_Kind(Node_Kind k) {
  return k == Node_Kind::A_PACKAGE_DECLARATION || k == Node_Kind::A_GENERIC_PACKAGE_DECLARATION;
}

// The constructs whose declarative region holds the declarations below
// them: packages, generics, bodies, subprograms, tasks and protected units,
// blocks, loops and accept statements.
bool Is_Region_Owner(Element E) {
  switch (E.kind()) {
    case Node_Kind::A_PACKAGE_DECLARATION:
    case Node_Kind::A_GENERIC_PACKAGE_DECLARATION:
    case Node_Kind::A_GENERIC_PROCEDURE_DECLARATION:
    case Node_Kind::A_GENERIC_FUNCTION_DECLARATION:
    case Node_Kind::A_PROCEDURE_DECLARATION:
    case Node_Kind::A_FUNCTION_DECLARATION:
    case Node_Kind::A_TASK_TYPE_DECLARATION:
    case Node_Kind::A_TASK_DECLARATION:
    case Node_Kind::A_PROTECTED_TYPE_DECLARATION:
    case Node_Kind::A_PROTECTED_DECLARATION:
    case Node_Kind::AN_ENTRY_DECLARATION:
    case Node_Kind::A_LOOP_STATEMENT:
    case Node_Kind::A_WHILE_LOOP_STATEMENT:
    case Node_Kind::A_FOR_LOOP_STATEMENT:
    case Node_Kind::AN_ACCEPT_STATEMENT:
      return true;
    case Node_Kind::A_BLOCK_STATEMENT:
      return E.role() != Role::BODY_BLOCK;
    default:
      return Asis::Kind_Groups::Is_Body(E.kind());
  }
}

// The construct whose declarative region immediately holds E; Nil at the
// top of a unit.
Element Region_Of(Element E) {
  for (Element p = Asis::Enclosing_Element(E); !p.Is_Nil(); p = Asis::Enclosing_Element(p)) {
    if (Is_Region_Owner(p)) return p;
  }
  return Nil_Element;
}

// The simple name that a declaration declares first.
Element First_Simple_Name(Element Declaration) {
  Element name = Asis::Child(Declaration, Role::NAME);
  if (name.kind() == Node_Kind::A_DEFINING_EXPANDED_NAME) name = Asis::Child(name, Role::SELECTOR);
  return name;
}

std::string Simple_Name(Element Declaration) { return std::string(Asis::Name_Image(First_Simple_Name(Declaration))); }

// The simple name in mixed case, as expanded names are written.
std::string Mixed_Name(Element Declaration) {
  return std::string(String_Utilities::Capitalize(Simple_Name(Declaration)));
}

// The body's declaration; the body itself when it has none, or when the
// question cannot be answered.
Element Declaration_Of_Body(Element Body) {
  try {
    const Element d = Asis_Declarations::Corresponding_Declaration(Body);
    return d.Is_Nil() ? Body : d;
  } catch (const Asis::Asis_Error&) {
    return Body;
  }
}

// The next element of the climb out of a unit's top element: the stub of a
// subunit, the declaration of a body, the parent of a child unit; Nil for a
// root library unit.
Element Outside_Of_Unit(Element Top) {
  const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(Top);
  if (unit.Is_Nil()) return Nil_Element;
  if (CU::Is_Subunit(unit)) return Unit_Kinds::Body_Stub_Of(unit);
  if (Asis::Kind_Groups::Is_Body(Top.kind())) {
    const Element d = Declaration_Of_Body(Top);
    if (d != Top) return d;
  }
  const Compilation_Unit parent = CU::Child_Parent(unit);
  if (parent.Is_Nil()) return Nil_Element;
  return CU::Unit_Declaration(parent);
}

// Calls Visit on Place's enclosing elements, innermost first, across
// units: into a subunit's stub, a body's declaration and a child's
// parents. Visit answers True to stop the climb.
template <typename F>
void Climb(Element Place, F Visit) {
  std::set<std::pair<const Syn::Tree*, std::uint32_t>> seen;
  Element e = Place;
  while (!e.Is_Nil()) {
    Element top = e;
    for (Element x = e; !x.Is_Nil(); x = Asis::Enclosing_Element(x)) {
      if (!seen.insert({x.unit, x.node}).second) return;
      if (Visit(x)) return;
      top = x;
    }
    e = Outside_Of_Unit(top);
  }
}

// Declaration holds the declarative region of Region: Region itself, or a
// body of it.
bool Is_Region(Element Declaration, Element Region) {
  if (Declaration == Region) return true;
  return Asis::Kind_Groups::Is_Body(Declaration.kind()) && Declaration_Of_Body(Declaration) == Region;
}

bool Region_Contains(Element Region, Element Place) {
  bool found = false;
  Climb(Place, [&](Element x) { return found = Is_Region(x, Region); });
  return found;
}

// The defining names of a declarative item, enumeration literals included.
void Defining_Names(Element Item, std::vector<Element>& Names) {
  for (Element n : Asis::Children(Item, Role::NAME)) {
    Names.push_back(n.kind() == Node_Kind::A_DEFINING_EXPANDED_NAME ? Asis::Child(n, Role::SELECTOR) : n);
  }
  const Element definition = Asis::Child(Item, Role::DEFINITION);
  for (Element literal : Asis::Children(definition, Role::ENUMERATION_LITERAL)) {
    for (Element n : Asis::Children(literal, Role::NAME)) Names.push_back(n);
  }
}

// The items of the declarative region that X owns: visible and private
// items, declarative items (of its body block too), parameters and generic
// formals.
std::vector<Element> Region_Items(Element X) {
  std::vector<Element> items;
  for (Element holder : {X, Asis::Child(X, Role::BODY_BLOCK)}) {
    if (holder.Is_Nil()) continue;
    for (Element c : Asis::Children(holder)) {
      switch (c.role()) {
        case Role::VISIBLE_ITEM:
        case Role::PRIVATE_ITEM:
        case Role::DECLARATIVE_ITEM:
        case Role::PARAMETER:
        case Role::GENERIC_FORMAL:
          items.push_back(c);
          break;
        default:
          break;
      }
    }
  }
  return items;
}

// The defining names of the items of the region that X owns, lower-cased,
// in order. Worked out once per region: every name placed in a region is
// looked up in each region around it.
struct Item_Name {
  std::string Lower_Name;
  Element Name;
};
using Item_Names = std::vector<Item_Name>;

std::shared_ptr<const Item_Names> Names_Of_Items(Element X) {
  // The regions asked about are those around the names of the unit at
  // hand: a few hundred kept answer nearly every question of a run.
  constexpr std::size_t Kept_Regions = 512;
  static Asis::Element_Memo<std::shared_ptr<const Item_Names>> known(Kept_Regions);
  if (const auto* names = known.Find(X)) return *names;
  auto names = std::make_shared<Item_Names>();
  for (Element item : Region_Items(X)) {
    std::vector<Element> defining;
    Defining_Names(item, defining);
    for (Element n : defining) names->push_back(Item_Name{Lower(Asis::Name_Image(n)), n});
  }
  known.Keep(X, names);
  return names;
}

// A declaration other than Intended, named Name (lower case), is declared
// in a declarative region around Place or is such a region: it hides every
// homograph of outer regions and of the library level. A library unit
// itself (the unit named Name when Intended is nil) never hides.
bool Is_Hidden(Element Place, const std::string& Name, Element Intended) {
  const auto other = [&](Element Declaration) {
    if (Intended.Is_Nil()) {
      return !(Declaration.role() == Role::UNIT_DECLARATION &&
               Lower(CU::Unit_Full_Name(CU::Enclosing_Compilation_Unit(Declaration))) == Name);
    }
    return !Is_Region(Declaration, Intended) && !Is_Region(Intended, Declaration);
  };
  bool hidden = false;
  Climb(Place, [&](Element x) {
    if (!Is_Region_Owner(x)) return false;
    if (x.kind() != Node_Kind::A_BLOCK_STATEMENT && Lower(Simple_Name(x)) == Name && other(x)) {
      return hidden = true;
    }
    for (const Item_Name& n : *Names_Of_Items(x)) {
      if (n.Lower_Name == Name && other(Semantic_Links::Innermost_Declaration(n.Name))) return hidden = true;
    }
    return false;
  });
  return hidden;
}

// The units whose context clauses apply at Place: its own unit, the parents
// of a subunit, the declaration of a body, the ancestors of a child.
std::vector<Compilation_Unit> Context_Units(Element Place) {
  std::vector<Compilation_Unit> units;
  Climb(Place, [&](Element x) {
    if (x.role() == Role::UNIT_DECLARATION) units.push_back(CU::Enclosing_Compilation_Unit(x));
    return false;
  });
  return units;
}

// The library unit named Name (lower case) can be named at Place: it is
// Place's unit or one around it, or a with clause that applies at Place
// names it or one of its descendants.
bool Is_Withed(Element Place, const std::string& Name) {
  const auto covers = [&](const std::string& Named) {
    return Named == Name || (Named.size() > Name.size() && Named.compare(0, Name.size(), Name) == 0 &&
                             Named[Name.size()] == '.');
  };
  for (const Compilation_Unit& unit : Context_Units(Place)) {
    if (covers(Lower(CU::Unit_Full_Name(unit)))) return true;
    for (Element clause : CU::Context_Clause_Elements(unit)) {
      if (clause.kind() != Node_Kind::A_WITH_CLAUSE) continue;
      for (Element name : Unit_Kinds::Clause_Names(clause)) {
        if (covers(Lower(Lrm_Utilities::Name_Text(name)))) return true;
      }
    }
  }
  return false;
}

// The generic package declaration that holds Package (itself or one
// around it); Nil when none does.
Element Generic_Around(Element Package) {
  for (Element p = Package; !p.Is_Nil(); p = Region_Of(p)) {
    if (p.kind() == Node_Kind::A_GENERIC_PACKAGE_DECLARATION) return p;
  }
  return Nil_Element;
}

// The names of the packages from Outer (excluded) down to Inner
// (included), joined by "."; "" when Inner is Outer. False when Inner does
// not lie in Outer through package specifications.
bool Relative_Name(Element Outer, Element Inner, std::string& Text) {
  std::vector<std::string> names;
  for (Element p = Inner; p != Outer; p = Region_Of(p)) {
    if (p.Is_Nil() || (p != Inner && !Is_Package_Kind(p.kind()))) return false;
    names.push_back(Mixed_Name(p));
  }
  Text.clear();
  for (auto it = names.rbegin(); it != names.rend(); ++it) Text += (Text.empty() ? "" : ".") + *it;
  return true;
}

Element Generic_Of(Element Instantiation) {
  try {
    return Asis_Declarations::Corresponding_Generic_Unit(Instantiation);
  } catch (const Asis::Asis_Error&) {
    return Nil_Element;
  }
}

// Instantiation instantiates Generic. A library-level generic is also known
// by its name, for instantiations whose names the links do not resolve (a
// runtime unit compiled without cross-references).
bool Instantiates(Element Instantiation, Element Generic) {
  const Element generic = Generic_Of(Instantiation);
  if (!generic.Is_Nil()) return generic == Generic;
  if (Generic.role() != Role::UNIT_DECLARATION) return false;
  const Element name = Asis::Child(Instantiation, Role::GENERIC_UNIT_NAME);
  return Lower(Lrm_Utilities::Name_Text(name)) ==
         Lower(CU::Unit_Full_Name(CU::Enclosing_Compilation_Unit(Generic)));
}

// A formal package of Generic in the formal part of a generic unit around
// Place; Nil when none.
Element Formal_Package_For(Element Place, Element Generic) {
  Element found;
  Climb(Place, [&](Element x) {
    for (Element formal : Asis::Children(x, Role::GENERIC_FORMAL)) {
      if (formal.kind() == Node_Kind::A_GENERIC_FORMAL_PACKAGE_DECLARATION && Instantiates(formal, Generic)) {
        found = formal;
        return true;
      }
    }
    return false;
  });
  return found;
}

// The name at Place of the package Holding, for a reference that reaches
// it through Reference's instances when Holding lies in a generic.
Naming Holder_Name(Element Reference, Element Place, Element Holding) {
  const Element generic = Generic_Around(Holding);
  if (generic.Is_Nil()) return Name_At(Place, Holding);
  const std::vector<Element> chain = Asis_Expressions::Corresponding_Instances(Reference);
  if (chain.empty()) {
    // Inside the generic (or a child of it) its name denotes the current
    // instance.
    if (Region_Contains(generic, Place)) return Name_At(Place, Holding);
    // Inside a generic with a formal package of that generic: the formal
    // package.
    const Element formal = Formal_Package_For(Place, generic);
    std::string step;
    if (formal.Is_Nil() || !Relative_Name(generic, Holding, step)) return Unreachable(No_Instance_Problem);
    Naming name = Name_At(Place, formal);
    if (name.Found() && !step.empty()) name.Text += "." + step;
    return name;
  }
  Naming name = Name_At(Place, chain.front());
  if (!name.Found()) return name;
  // Each further instantiation lies in the generic of the one before; the
  // last one instantiates the generic that holds the package.
  std::string step;
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const Element outer = Generic_Around(Region_Of(chain[i]));
    if (outer.Is_Nil() || !Instantiates(chain[i - 1], outer) || !Relative_Name(outer, chain[i], step)) {
      return Unreachable(No_Instance_Problem);
    }
    name.Text += "." + step;
  }
  if (!Instantiates(chain.back(), generic) || !Relative_Name(generic, Holding, step)) {
    return Unreachable(No_Instance_Problem);
  }
  if (!step.empty()) name.Text += "." + step;
  return name;
}

// The use package clauses whose scope may include Place: those among the
// items of the regions around it and in the context clauses that apply.
std::vector<Element> Use_Clauses_Around(Element Place) {
  std::vector<Element> clauses;
  Climb(Place, [&](Element x) {
    if (Is_Region_Owner(x)) {
      for (Element item : Region_Items(x)) {
        if (item.kind() == Node_Kind::A_USE_PACKAGE_CLAUSE) clauses.push_back(item);
      }
    }
    if (x.role() == Role::UNIT_DECLARATION) {
      for (Element clause : CU::Context_Clause_Elements(CU::Enclosing_Compilation_Unit(x))) {
        if (clause.kind() == Node_Kind::A_USE_PACKAGE_CLAUSE) clauses.push_back(clause);
      }
    }
    return false;
  });
  return clauses;
}

// The package a package name denotes, through renamings, by the links of
// each name. A chain that comes back to a renaming it passed renames
// nothing (the rule of Visibility::Renamed_Package).
Element Linked_Package(Element Name) {
  std::vector<Element> passed;
  Element n = Name;
  for (;;) {
    if (n.kind() == Node_Kind::A_SELECTED_COMPONENT) n = Asis::Child(n, Role::SELECTOR);
    const Element definition = Asis_Expressions::Corresponding_Name_Definition(n);
    if (definition.Is_Nil()) return Nil_Element;
    const Element d = Semantic_Links::Innermost_Declaration(definition);
    if (d.kind() != Node_Kind::A_PACKAGE_RENAMING_DECLARATION) return d;
    if (std::find(passed.begin(), passed.end(), d) != passed.end()) return Nil_Element;
    passed.push_back(d);
    n = Asis::Child(d, Role::RENAMED_ENTITY);
  }
}

// The name in a with clause applying at Place of a library unit renaming
// of the package Package (through renamings); Nil when there is none.
Element Withed_Renaming(Element Place, Element Package) {
  for (const Compilation_Unit& unit : Context_Units(Place)) {
    for (Element clause : CU::Context_Clause_Elements(unit)) {
      if (clause.kind() != Node_Kind::A_WITH_CLAUSE) continue;
      for (Element name : Unit_Kinds::Clause_Names(clause)) {
        const Element n = name.kind() == Node_Kind::A_SELECTED_COMPONENT ? Asis::Child(name, Role::SELECTOR) : name;
        const Element definition = Asis_Expressions::Corresponding_Name_Definition(n);
        if (definition.Is_Nil()) continue;
        const Element d = Semantic_Links::Innermost_Declaration(definition);
        if (d.kind() == Node_Kind::A_PACKAGE_RENAMING_DECLARATION && Linked_Package(name) == Package) return name;
      }
    }
  }
  return Nil_Element;
}

// A package renaming, named by a use clause around Place, that renames
// Package and that Place can name without any with clause to add.
Naming Renaming_Name(Element Place, Element Package) {
  for (Element clause : Use_Clauses_Around(Place)) {
    for (Element name : Unit_Kinds::Clause_Names(clause)) {
      Element n = name.kind() == Node_Kind::A_SELECTED_COMPONENT ? Asis::Child(name, Role::SELECTOR) : name;
      const Element definition = Asis_Expressions::Corresponding_Name_Definition(n);
      if (definition.Is_Nil()) continue;
      const Element d = Semantic_Links::Innermost_Declaration(definition);
      if (d.kind() != Node_Kind::A_PACKAGE_RENAMING_DECLARATION || Linked_Package(name) != Package) continue;
      const Naming candidate = Name_At(Place, d);
      if (candidate.Found() && candidate.Needed_With.empty()) return candidate;
    }
  }
  return Unreachable("no renaming");
}

// The actual type that an instantiation in Reference's chain gives for the
// generic formal type Formal; Nil when none is known.
Element Actual_Type_Of(Element Reference, Element Formal) {
  const Element generic = Region_Of(Formal);
  for (Element instantiation : Asis_Expressions::Corresponding_Instances(Reference)) {
    if (!Instantiates(instantiation, generic)) continue;
    for (const auto& a : Normalized_Associations::Generic_Actuals(instantiation)) {
      if (Semantic_Links::Innermost_Declaration(a.formal) != Formal || a.actual.Is_Nil()) continue;
      return Type_Views::Subtype_Mark_View(a.actual);
    }
  }
  return Nil_Element;
}

bool Is_Function_Kind(Node_Kind k) {
  switch (k) {
    case Node_Kind::A_FUNCTION_DECLARATION:
    case Node_Kind::AN_ABSTRACT_FUNCTION_DECLARATION:
    case Node_Kind::AN_EXPRESSION_FUNCTION_DECLARATION:
    case Node_Kind::A_FUNCTION_RENAMING_DECLARATION:
    case Node_Kind::A_FUNCTION_INSTANTIATION:
    case Node_Kind::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

bool Is_Procedure_Kind(Node_Kind k) {
  switch (k) {
    case Node_Kind::A_PROCEDURE_DECLARATION:
    case Node_Kind::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case Node_Kind::A_NULL_PROCEDURE_DECLARATION:
    case Node_Kind::A_PROCEDURE_RENAMING_DECLARATION:
    case Node_Kind::A_PROCEDURE_INSTANTIATION:
    case Node_Kind::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
      return true;
    default:
      return false;
  }
}

// The number of parameters a subprogram's profile declares.
std::size_t Parameter_Count(Element Subprogram) {
  std::size_t count = 0;
  for (Element p : Asis::Children(Subprogram, Role::PARAMETER)) count += Asis::Children(p, Role::NAME).size();
  return count;
}

// The visible part of Package (an instance's is its generic's) declares a
// subprogram or enumeration literal (an inherited subprogram included)
// that could be the default of the formal subprogram Formal: the same
// designator, the same kind and number of parameters. An instance's
// subprograms are counted by their declared profiles.
bool May_Match_Default(Element Package, Element Formal) {
  Element package = Package;
  if (package.kind() == Node_Kind::A_PACKAGE_INSTANTIATION) package = Generic_Of(package);
  if (!Is_Package_Kind(package.kind())) return false;
  const std::string name = Lower(Asis::Name_Image(First_Simple_Name(Formal)));
  const bool function = Formal.kind() == Node_Kind::A_GENERIC_FORMAL_FUNCTION_DECLARATION;
  const std::size_t count = Parameter_Count(Formal);
  const auto fits = [&](Element d) {
    if (Lower(Asis::Name_Image(First_Simple_Name(d))) != name) return false;
    if (d.kind() == Node_Kind::AN_ENUMERATION_LITERAL_SPECIFICATION) return function && count == 0;
    if (function ? !Is_Function_Kind(d.kind()) : !Is_Procedure_Kind(d.kind())) return false;
    // An instantiation's profile is its generic's.
    const Element profile = d.kind() == Node_Kind::A_FUNCTION_INSTANTIATION ||
                                    d.kind() == Node_Kind::A_PROCEDURE_INSTANTIATION
                                ? Generic_Of(d)
                                : d;
    return profile.Is_Nil() || Parameter_Count(profile) == count;
  };
  for (Element item : Asis::Children(package, Role::VISIBLE_ITEM)) {
    if (fits(item)) return true;
    for (Element literal : Asis::Children(Asis::Child(item, Role::DEFINITION), Role::ENUMERATION_LITERAL)) {
      if (fits(literal)) return true;
    }
    if (item.kind() == Node_Kind::A_FULL_TYPE_DECLARATION || item.kind() == Node_Kind::A_PRIVATE_EXTENSION_DECLARATION) {
      for (Element inherited : Implicit_Declarations::Inherited_Subprograms(item)) {
        if (fits(inherited)) return true;
      }
    }
  }
  return false;
}

// Calls Visit on E and every element below it.
template <typename F>
void Walk(Element E, F& Visit) {
  Visit(E);
  for (Element c : Asis::Children(E)) Walk(c, Visit);
}

}  // namespace

Element Actual_Type(Element Reference, Element Formal) { return Actual_Type_Of(Reference, Formal); }

bool Is_Instance_Of(Element Instantiation, Element Generic) {
  return Instantiation.kind() == Node_Kind::A_PACKAGE_INSTANTIATION && Instantiates(Instantiation, Generic);
}

std::vector<Element> Clause_Packages(Element Use_Clause) {
  std::vector<Element> packages;
  for (Element name : Unit_Kinds::Clause_Names(Use_Clause)) {
    const Element d = Linked_Package(name);
    if (!d.Is_Nil()) packages.push_back(d);
  }
  return packages;
}

namespace {

// The scope of a use clause: the rest of its declarative region, with the
// body of a package whose specification holds the clause, or for a context
// clause its unit; for a context clause or one of a library package, with
// the body of the library unit declaration and the subunits of a body
// (whether their compiles are current or not).
std::vector<Element> Whole_Clause_Scope(Element Use_Clause) {
  std::vector<Element> scope;
  const Element region = Region_Of(Use_Clause);
  const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(Use_Clause);
  // The body of a library unit declaration and the subunits of a body.
  const auto add_bodies = [&](const Compilation_Unit& Unit) {
    std::vector<Compilation_Unit> bodies;
    const Compilation_Unit body = CU::Corresponding_Body(Unit);
    if (!body.Is_Nil() && !CU::Is_Identical(body, Unit)) {
      scope.push_back(CU::Unit_Declaration(body));
      bodies.push_back(body);
    } else {
      bodies.push_back(Unit);
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      for (const Compilation_Unit& sub : CU::Subunits(bodies[i])) {
        scope.push_back(CU::Unit_Declaration(sub));
        bodies.push_back(sub);
      }
    }
  };
  if (!region.Is_Nil()) {
    scope.push_back(region);
    // A package's body is in the scope of the use clauses of its
    // specification (one declarative region).
    if (Is_Package_Kind(region.kind())) {
      if (region.role() == Role::UNIT_DECLARATION && !unit.Is_Nil()) {
        add_bodies(unit);
      } else {
        try {
          const Element body = Asis_Declarations::Corresponding_Body(region);
          if (!body.Is_Nil() && body != region && Asis::Kind_Groups::Is_Body(body.kind())) scope.push_back(body);
        } catch (const Asis::Asis_Error&) {
        }
      }
    }
  } else if (!unit.Is_Nil()) {
    scope.push_back(CU::Unit_Declaration(unit));
    add_bodies(unit);
  }
  return scope;
}

// A unit of the scope other than the clause's own whose compile is not
// current: what it names is not known.
bool Is_Unjudged(Element Root, Element Use_Clause) {
  if (Root.Is_Nil() || Root.unit == Use_Clause.unit) return false;
  return !Ada_Program::Is_Compiled(CU::Enclosing_Compilation_Unit(Root));
}

// The scope of the clause without the units whose compiles are not
// current, which are not looked at.
std::vector<Element> Clause_Scope(Element Use_Clause) {
  std::vector<Element> scope = Whole_Clause_Scope(Use_Clause);
  std::erase_if(scope, [&](Element Root) { return Is_Unjudged(Root, Use_Clause); });
  return scope;
}

}  // namespace

Element Unjudged_Scope_Unit(Element Use_Clause) {
  for (Element root : Whole_Clause_Scope(Use_Clause)) {
    if (Is_Unjudged(root, Use_Clause)) return root;
  }
  return Nil_Element;
}

Element Find_In_Scope(Element Use_Clause, const std::function<bool(Element)>& Test) {
  // In the clause's own unit, what follows the clause; a use clause of a
  // declarative part lies in no region's items that precede it. The other
  // units of its scope whole.
  // Follows by position (Comes_Before): a name on the clause's own line,
  // after it, is in its scope.
  const Asis::Span clause = Asis::Element_Span(Use_Clause);
  const auto ends_by_clause = [&](Element E) {
    const Asis::Span span = Asis::Element_Span(E);
    return span.Last_Line < clause.Last_Line ||
           (span.Last_Line == clause.Last_Line && span.Last_Column <= clause.Last_Column);
  };
  for (const Element root : Clause_Scope(Use_Clause)) {
    if (root.Is_Nil()) continue;
    const bool own = root.unit == Use_Clause.unit;
    std::vector<Element> work{root};
    while (!work.empty()) {
      const Element e = work.back();
      work.pop_back();
      if (own && ends_by_clause(e)) continue;
      if ((!own || Comes_Before(Use_Clause, e)) && Test(e)) return e;
      const std::vector<Element> children = Asis::Children(e);
      for (auto c = children.rbegin(); c != children.rend(); ++c) work.push_back(*c);
    }
  }
  return Nil_Element;
}

Element Box_Default_Instantiation(Element Use_Clause) {
  const std::vector<Element> packages = Clause_Packages(Use_Clause);
  if (packages.empty()) return Nil_Element;
  const std::vector<Element> scope = Clause_Scope(Use_Clause);
  Element found;
  auto visit = [&](Element E) {
    if (!found.Is_Nil()) return;
    if (E.kind() != Node_Kind::A_PACKAGE_INSTANTIATION && E.kind() != Node_Kind::A_PROCEDURE_INSTANTIATION &&
        E.kind() != Node_Kind::A_FUNCTION_INSTANTIATION) {
      return;
    }
    if (E.unit == Use_Clause.unit && !Comes_Before(Use_Clause, E)) return;
    const Element generic = Generic_Of(E);
    if (generic.Is_Nil()) return;
    std::vector<Normalized_Associations::Association> actuals;
    try {
      actuals = Normalized_Associations::Generic_Actuals(E);
    } catch (const Asis::Asis_Error&) {
    }
    for (Element formal : Asis::Children(generic, Role::GENERIC_FORMAL)) {
      if (!Asis::Kind_Groups::Is_Generic_Formal_Subprogram(formal.kind()) || !Asis::Has_Flag(formal, Syn::HAS_BOX)) {
        continue;
      }
      // An actual written for the formal needs no default.
      const bool written = std::any_of(actuals.begin(), actuals.end(), [&](const Normalized_Associations::Association& a) {
        return !a.written.Is_Nil() && Semantic_Links::Innermost_Declaration(a.formal) == formal;
      });
      if (written) continue;
      for (Element package : packages) {
        if (May_Match_Default(package, formal)) {
          found = E;
          return;
        }
      }
    }
  };
  for (Element root : scope) Walk(root, visit);
  return found;
}

Element Denoted_Declaration(Element Name) {
  const Element definition = Asis_Expressions::Corresponding_Name_Definition(Name);
  if (definition.Is_Nil()) return Nil_Element;
  const Element declaration = Semantic_Links::Innermost_Declaration(definition);
  if (declaration.kind() != Node_Kind::AN_ENUMERATION_LITERAL_SPECIFICATION) return declaration;
  // A literal of a derived enumeration type is the parent's literal in the
  // links; the context tells the derived type.
  const Element literal_type = Semantic_Links::Innermost_Declaration(Asis::Enclosing_Element(declaration));
  const Element expected = Expression_Types::Expected_Type(Name);
  if (!expected.Is_Nil() && !Type_Views::Same_Type(expected, literal_type) &&
      Type_Views::Is_Derived_From(expected, literal_type)) {
    return Type_Views::First_Subtype(expected);
  }
  return declaration;
}

Element Holding_Package(Element Declaration) {
  Element d = Declaration;
  if (Implicit_Declarations::Is_Part_Of_Implicit(d)) d = Implicit_Declarations::Owning_Type(d);
  if (d.role() == Role::UNIT_DECLARATION) {
    // A child unit is declared in its parent's region: use Parent makes it
    // visible.
    const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(d);
    if (unit.Is_Nil() || CU::Is_Subunit(unit)) return Nil_Element;
    const Compilation_Unit parent = CU::Child_Parent(CU::Corresponding_Declaration(unit));
    if (parent.Is_Nil()) return Nil_Element;
    const Element parent_declaration = CU::Unit_Declaration(parent);
    return Is_Package_Kind(parent_declaration.kind()) ? parent_declaration : Nil_Element;
  }
  const Element region = Region_Of(d);
  return Is_Package_Kind(region.kind()) ? region : Nil_Element;
}

bool Is_Directly_Visible(Element Declaration, Element Place) {
  Element d = Declaration;
  if (Implicit_Declarations::Is_Part_Of_Implicit(d)) d = Implicit_Declarations::Owning_Type(d);
  if (d.Is_Nil() || Visibility::Is_In_Standard(d)) return true;
  const Element region = d.role() == Role::UNIT_DECLARATION ? Holding_Package(d) : Region_Of(d);
  return region.Is_Nil() || Region_Contains(region, Place);
}

Naming Name_At(Element Place, Element Declaration) {
  if (Declaration.Is_Nil()) return Unreachable("nothing to name");
  const std::string simple = Mixed_Name(Declaration);
  if (Visibility::Is_In_Standard(Declaration)) {
    const bool hidden = Is_Hidden(Place, Lower(simple), Declaration);
    return Naming{hidden ? "Standard." + simple : simple, "", {}, ""};
  }
  if (Declaration.role() == Role::UNIT_DECLARATION) {
    const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(Declaration);
    std::string full = Lrm_Utilities::Expanded_Name(Declaration, true, false, false);
    Naming name{full, "", {}, ""};
    if (!CU::Is_Subunit(unit) && !Is_Withed(Place, Lower(full))) {
      // A library unit renaming that Place's context withs names the unit
      // already: the name the unit sees, as its with clause writes it, and
      // no with to add.
      const Element renaming = Withed_Renaming(Place, Declaration);
      if (renaming.Is_Nil()) {
        name.Needed_With = CU::Unit_Full_Name(unit);
        name.Needed_Unit = unit;
      } else {
        full = Lrm_Utilities::Name_Text(renaming);
        name.Text = full;
      }
    }
    const std::string root = Lower(full.substr(0, full.find('.')));
    if (Is_Hidden(Place, root, Nil_Element)) name.Text = "Standard." + full;
    return name;
  }
  const Element region = Region_Of(Declaration);
  if (region.Is_Nil()) return Unreachable("no region");
  if (!Region_Contains(region, Place)) {
    if (!Is_Package_Kind(region.kind())) return Unreachable("not visible");
    if (region.kind() == Node_Kind::A_GENERIC_PACKAGE_DECLARATION) return Unreachable(No_Instance_Problem);
    if (Declaration.role() == Role::PRIVATE_ITEM) return Unreachable("private");
  }
  // A declaration of Place's unit must come before Place, unless it is a
  // construct around Place (a declaration is no construct around itself:
  // a place that is a declarative item stands for the point before it).
  const int declared_until = Declaration.unit == Place.unit &&
                                     (Declaration == Place || !Region_Contains(Declaration, Place))
                                 ? Asis::Element_Span(Declaration).Last_Line
                                 : 0;
  if (Syn::Class_Of(region.kind()) == Syn::Node_Class::Statement) {
    // A block, loop or accept statement has no name an expanded name may
    // use here: the simple name, unless a nearer declaration hides it.
    if (Is_Hidden(Place, Lower(simple), Declaration)) return Unreachable("hidden");
    return Naming{simple, "", {}, "", declared_until};
  }
  Naming name = Name_At(Place, region);
  if (name.Found()) {
    name.Text += "." + simple;
    name.Declared_Until = std::max(name.Declared_Until, declared_until);
  }
  return name;
}

Naming Prefix_For(Element Reference, Element Declaration, Element Place) {
  const Element place = Place.Is_Nil() ? Reference : Place;
  const Element holding = Holding_Package(Declaration);
  if (holding.Is_Nil()) return Unreachable("not in a package");
  const Naming name = Holder_Name(Reference, place, holding);
  if (name.Found() && name.Needed_With.empty()) return name;
  if (Generic_Around(holding).Is_Nil()) {
    const Naming renaming = Renaming_Name(place, holding);
    if (renaming.Found()) return renaming;
  }
  return name;
}

Naming Type_Name_For(Element Reference, Element Place, Element Type_Declaration) {
  if (Type_Declaration.Is_Nil()) return Unreachable("no type");
  Element type = Type_Declaration;
  if (type.role() == Role::GENERIC_FORMAL) {
    type = Actual_Type_Of(Reference, type);
    if (type.Is_Nil()) return Unreachable("a generic formal type");
    return Name_At(Place, type);
  }
  if (Visibility::Is_In_Standard(type)) return Name_At(Place, type);
  const Element holding = Holding_Package(type);
  if (holding.Is_Nil()) return Name_At(Place, type);
  Naming name = Holder_Name(Reference, Place, holding);
  if (!name.Found()) return name;
  if (!name.Needed_With.empty() && Generic_Around(holding).Is_Nil()) {
    const Naming renaming = Renaming_Name(Place, holding);
    if (renaming.Found()) name = renaming;
  }
  name.Text += "." + Mixed_Name(type);
  return name;
}

bool Can_Add_With(Compilation_Unit Unit, Compilation_Unit Withed) {
  const Compilation_Unit library = CU::Corresponding_Declaration(Withed);
  if (library.Is_Nil() || !CU::Exists(library)) return false;
  const Element withed = CU::Unit_Declaration(library);
  const bool is_body = CU::Is_Subunit(Unit) || Asis::Kind_Groups::Is_Body(CU::Unit_Declaration(Unit).kind());
  if (Asis::Has_Flag(withed, Syn::IS_PRIVATE_DESCENDANT)) {
    // A private child is withed only from inside its parent's hierarchy.
    if (!is_body) return false;
    const std::string name = Lower(CU::Unit_Full_Name(library));
    const std::string parent = name.substr(0, name.rfind('.'));
    const std::string own = Lower(CU::Unit_Full_Name(Unit));
    if (own.compare(0, parent.size() + 1, parent + ".") != 0) return false;
  }
  if (is_body) return true;
  // A specification must not come to depend on itself: walk what the
  // withed unit's specification depends on (its withs and its parents).
  const std::string own = Lower(CU::Unit_Full_Name(Unit));
  std::set<std::string> seen;
  std::vector<Compilation_Unit> work{library};
  while (!work.empty()) {
    const Compilation_Unit u = work.back();
    work.pop_back();
    if (u.Is_Nil()) continue;
    const std::string name = Lower(CU::Unit_Full_Name(u));
    if (name == own) return false;
    if (!seen.insert(name).second) continue;
    for (const Compilation_Unit& w : CU::Referenced_Units(u)) work.push_back(CU::Corresponding_Declaration(w));
    work.push_back(CU::Child_Parent(u));
  }
  return true;
}

int With_Insertion_Line(Compilation_Unit Unit) {
  // The configuration pragmas that open a compilation stay before its
  // context clause: the line of the first item that is not a pragma, else
  // of the first token after the pragmas.
  const Syn::Tree& tree = CU::Tree_Of(Unit);
  std::uint32_t next = 0;
  for (const Element& item : CU::Context_Clause_Elements(Unit, true)) {
    if (item.kind() != Node_Kind::A_PRAGMA) return Asis::Element_Span(item).First_Line;
    if (item.data().last_token != Syn::No_Token) next = item.data().last_token + 1;
  }
  return next < tree.tokens.size() ? static_cast<int>(tree.line_of(next)) : 1;
}

}  // namespace Visibility

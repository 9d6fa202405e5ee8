// The relocation policy of the visibility service: a name written at
// another place than its own (a default expression copied to a call, an
// enumeration literal written as an aggregate's choice). Its regions are
// the constructs whose declarations a name may be hidden by: packages,
// generics, bodies, tasks and protected units, blocks and loops; a body
// stands for the region its specification opens.
#include <map>
#include <memory>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/element_memo.h"
#include "asis/kind_groups.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "asis/types/type_views.h"
#include "program_model/ada_program.h"
#include "program_model/unit_kinds.h"
#include "semantics/decls.h"
#include "semantics/misc_utilities.h"
#include "semantics/visibility.h"
#include "support/string_utilities.h"

namespace Visibility {
namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Compilation_Unit;
using Asis::Declaration_Kinds;

// ---- Declarative regions ---------------------------------------------------

bool Is_Region_Of_Names(Element E) {
  switch (Asis_Declarations::Kind(E)) {
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::A_TASK_DECLARATION:
    case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
    case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION:
      return true;
    default:
      break;
  }
  switch (Asis_Statements::Kind(E)) {
    case Asis::Statement_Kinds::A_BLOCK_STATEMENT:
    case Asis::Statement_Kinds::A_LOOP_STATEMENT:
      return true;
    default:
      return false;
  }
}

// A body stands for the region its specification opens.
Element Normalized(Element Region) {
  if (Asis_Elements::Element_Kind(Region) != Asis::Element_Kinds::A_DECLARATION || Asis_Declarations::Is_Spec(Region)) {
    return Region;
  }
  const Element specification = Decls::Specification_Of(Region);
  return specification.Is_Nil() ? Region : specification;
}

// The regions around E, innermost first, within E's unit.
std::vector<Element> Regions_In_Unit(Element E) {
  std::vector<Element> regions;
  for (Element up = Ada_Program::Enclosing_Of_Kind(E); !up.Is_Nil(); up = Ada_Program::Enclosing_Of_Kind(up)) {
    if (Is_Region_Of_Names(up)) regions.push_back(up);
  }
  return regions;
}

// The regions around Place, innermost first, across units: from a subunit
// on around its stub, from a child unit on around its parent.
std::vector<Element> Regions_Around(Element Place) {
  std::vector<Element> regions = Regions_In_Unit(Place);
  for (int depth = 0; depth < 64 && !regions.empty(); ++depth) {
    const Element top = regions.back();
    const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(top);
    if (!Asis_Elements::Is_Identical(top, CU::Unit_Declaration(unit))) break;
    if (CU::Is_Subunit(unit)) {
      const Element stub = Asis_Declarations::Body_Stub(top);
      if (stub.Is_Nil()) break;
      const std::vector<Element> outer = Regions_In_Unit(stub);
      regions.insert(regions.end(), outer.begin(), outer.end());
      continue;
    }
    const Compilation_Unit parent = CU::Child_Parent(CU::Corresponding_Declaration(unit));
    if (CU::Is_Nil(parent)) break;
    regions.push_back(CU::Unit_Declaration(parent));
  }
  return regions;
}

// ---- Hiding ------------------------------------------------------------------

// The names that a region part declares directly: the names of its
// declarations, and of the regions nested in it (whose own declarations
// are theirs). Found once per part: every name copied into a place is
// looked up in each region around it.
struct Declared_Name {
  std::string Lower_Name;
  Element Definition;
  bool Names_Region = false;  // a nested region's own name
};
using Declared_Names = std::vector<Declared_Name>;

struct Name_Collection {
  Element Region;
  Declared_Names Names;
};

void Collect_Name(Element E, Asis::Traverse_Control& Control, Name_Collection& Found) {
  Control = Asis::Traverse_Control::CONTINUE;
  auto add = [&Found](Element Name, bool Names_Region) {
    std::string name = Asis_Expressions::Name(Name);
    String_Utilities::Lower_Case_In_Place(name);
    Found.Names.push_back(Declared_Name{std::move(name), Name, Names_Region});
  };
  // The block that holds a body's declarations and statements is part of
  // the body's region.
  if (!Asis_Elements::Is_Identical(E, Found.Region) && Is_Region_Of_Names(E) && !Misc_Utilities::Is_Body_Block(E)) {
    // A nested region declares its own name here, the rest inside it.
    if (Asis_Elements::Element_Kind(E) == Asis::Element_Kinds::A_DECLARATION) {
      for (const Element& name : Asis_Declarations::Names(E)) add(name, true);
    }
    Control = Asis::Traverse_Control::ABANDON_CHILDREN;
  } else if (Ada_Program::Identifier_Kind(E) == Ada_Program::Identifier_Kinds::AN_IDENTIFIER_DEFINITION) {
    add(E, false);
  }
}

void No_Post(Element, Asis::Traverse_Control&, Name_Collection&) {}

std::shared_ptr<const Declared_Names> Names_Declared_In(Element Part) {
  constexpr std::size_t Kept_Parts = 512;
  // The parts asked about are those around the names being placed, in the
  // unit at hand and the specifications it sees: a few hundred parts kept
  // answer nearly every question of a run.
  static Asis::Element_Memo<std::shared_ptr<const Declared_Names>> memo(Kept_Parts);
  if (const auto* known = memo.Find(Part)) return *known;
  Name_Collection found{Part, {}};
  Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
  std::vector<Element> own;
  if (Asis_Elements::Element_Kind(Part) == Asis::Element_Kinds::A_DECLARATION) own = Asis_Declarations::Names(Part);
  for (const Element& child : Asis_Elements::Child_Elements(Part)) {
    bool is_own = false;
    for (const Element& name : own) is_own = is_own || Asis_Elements::Is_Identical(name, child);
    if (is_own) continue;
    Asis::Traverse_Element(child, control, found, Collect_Name, No_Post);
  }
  found.Names.shrink_to_fit();
  auto names = std::make_shared<const Declared_Names>(std::move(found.Names));
  memo.Keep(Part, names);
  return names;
}

// Region declares, directly, another entity named Name than Definition
// (the region's own name aside).
bool Declares_Other(Element Region, const std::string& Name, Element Definition) {
  std::string name = Name;
  String_Utilities::Lower_Case_In_Place(name);
  for (const Element& part : {Region, Normalized(Region)}) {
    for (const Declared_Name& declared : *Names_Declared_In(part)) {
      if (declared.Lower_Name != name) continue;
      if (declared.Names_Region || !Asis_Elements::Is_Identical(declared.Definition, Definition)) return true;
    }
  }
  return false;
}

// ---- Library units seen from a place ------------------------------------------

// The names of the library units whose names Place may use as the start of
// an expanded name: its own unit and the units its unit sees as a whole
// (the declaration of a body, the parents of a subunit and of a child),
// and every unit those name in with clauses, with the prefixes of each.
bool Sees_Library_Unit(Element Place, const std::string& Unit_Name) {
  std::vector<Compilation_Unit> scope;
  Compilation_Unit unit = CU::Enclosing_Compilation_Unit(Place);
  for (int depth = 0; depth < 64 && !CU::Is_Nil(unit); ++depth) {
    scope.push_back(unit);
    if (CU::Is_Subunit(unit)) {
      unit = CU::Subunit_Parent(unit);
      continue;
    }
    const Compilation_Unit declaration = CU::Corresponding_Declaration(unit);
    if (!CU::Is_Nil(declaration) && !CU::Is_Identical(declaration, unit)) scope.push_back(declaration);
    unit = CU::Child_Parent(CU::Is_Nil(declaration) ? unit : declaration);
  }
  std::vector<std::string> names;
  for (const Compilation_Unit& u : scope) {
    names.push_back(CU::Unit_Full_Name(u));
    for (const Compilation_Unit& withed : CU::Referenced_Units(u)) names.push_back(CU::Unit_Full_Name(withed));
  }
  for (const std::string& name : names) {
    if (String_Utilities::Equal(name, Unit_Name, true)) return true;
    if (name.size() > Unit_Name.size() && name[Unit_Name.size()] == '.' &&
        String_Utilities::Equal(name.substr(0, Unit_Name.size()), Unit_Name, true)) {
      return true;
    }
  }
  return false;
}

// ---- Use clauses ---------------------------------------------------------------

// The use clauses at the level of Region (not inside regions nested in
// it), or of a body's specification, in text order.
void Add_Use_Clauses(Element Region, std::vector<Element>& Clauses) {
  struct Walk {
    Element Region;
    std::vector<Element>* Clauses;
  };
  const auto pre = [](Element E, Asis::Traverse_Control& Control, Walk& W) {
    Control = Asis::Traverse_Control::CONTINUE;
    if (Asis_Elements::Element_Kind(E) == Asis::Element_Kinds::A_USE_PACKAGE_CLAUSE) {
      W.Clauses->push_back(E);
      Control = Asis::Traverse_Control::ABANDON_CHILDREN;
    } else if (!Asis_Elements::Is_Identical(E, W.Region) && Is_Region_Of_Names(E) && !Misc_Utilities::Is_Body_Block(E)) {
      Control = Asis::Traverse_Control::ABANDON_CHILDREN;
    } else if (Asis_Elements::Element_Kind(E) == Asis::Element_Kinds::A_STATEMENT && !Is_Region_Of_Names(E)) {
      Control = Asis::Traverse_Control::ABANDON_CHILDREN;
    }
  };
  const auto post = [](Element, Asis::Traverse_Control&, Walk&) {};
  for (const Element& part : {Normalized(Region), Region}) {
    Walk walk{part, &Clauses};
    Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
    Asis::Traverse_Element(part, control, walk, pre, post);
    if (Asis_Elements::Is_Identical(part, Region)) break;
  }
}

// The use clauses whose scope holds Place: those of the context clauses of
// Place's unit and of the units it sees as a whole, and those of the
// regions around Place that come before it.
std::vector<Element> Use_Clauses_At(Element Place, const std::vector<Element>& Around) {
  std::vector<Element> clauses;
  for (const Element& region : Around) Add_Use_Clauses(region, clauses);
  // In Place's unit, and in the parent body of a subunit, a clause counts
  // when it comes before Place (before the stub); in a specification or a
  // parent unit every clause does.
  std::vector<Element> anchors{Place};
  for (Compilation_Unit u = CU::Enclosing_Compilation_Unit(Place); CU::Is_Subunit(u) && anchors.size() < 64;
       u = CU::Subunit_Parent(u)) {
    const Element stub = Asis_Declarations::Body_Stub(CU::Unit_Declaration(u));
    if (stub.Is_Nil()) break;
    anchors.push_back(stub);
  }
  std::vector<Element> before;
  for (const Element& clause : clauses) {
    bool counts = true;
    for (const Element& anchor : anchors) {
      if (clause.unit == anchor.unit) counts = Comes_Before(clause, anchor);
    }
    if (counts) before.push_back(clause);
  }
  Compilation_Unit unit = CU::Enclosing_Compilation_Unit(Place);
  for (int depth = 0; depth < 64 && !CU::Is_Nil(unit); ++depth) {
    for (const Element& item : CU::Context_Clause_Elements(unit)) {
      if (Asis_Elements::Element_Kind(item) == Asis::Element_Kinds::A_USE_PACKAGE_CLAUSE) before.push_back(item);
    }
    if (CU::Is_Subunit(unit)) {
      unit = CU::Subunit_Parent(unit);
      continue;
    }
    const Compilation_Unit declaration = CU::Corresponding_Declaration(unit);
    if (!CU::Is_Nil(declaration) && !CU::Is_Identical(declaration, unit)) {
      for (const Element& item : CU::Context_Clause_Elements(declaration)) {
        if (Asis_Elements::Element_Kind(item) == Asis::Element_Kinds::A_USE_PACKAGE_CLAUSE) before.push_back(item);
      }
    }
    unit = CU::Child_Parent(CU::Is_Nil(declaration) ? unit : declaration);
  }
  return before;
}

// A package a use clause names: its declaration (the generic's, for an
// instance, with the instance) after renamings.
struct Used_Package {
  Element Specification;
  Element Instance;
};

std::vector<Used_Package> Used_Packages(const std::vector<Element>& Clauses) {
  std::vector<Used_Package> packages;
  for (const Element& clause : Clauses) {
    for (const Element& name : Unit_Kinds::Clause_Names(clause)) {
      Element package = Visibility::Denoted_Package(name);
      Element instance;
      if (Asis_Declarations::Kind(package) == Declaration_Kinds::A_PACKAGE_INSTANTIATION) {
        instance = package;
        package = Asis_Declarations::Corresponding_Generic_Unit(package);
      }
      packages.push_back({package, instance});
    }
  }
  return packages;
}

// The simple name of an entity of a package's visible part denotes it at
// Place through a use clause: a use clause before Place names its package
// (its instance, for a generic's), and no other declaration of the name is
// directly visible there or made visible by another use clause.
bool Is_Use_Visible(Element Definition, const std::string& Name, Element Package, Element Instance, Element Place,
                    const std::vector<Element>& Around) {
  bool used = false;
  for (const Used_Package& used_package : Used_Packages(Use_Clauses_At(Place, Around))) {
    if (used_package.Specification.Is_Nil()) return false;
    const bool same = Asis_Elements::Is_Identical(used_package.Specification, Package) &&
                      (Instance.Is_Nil() || Asis_Elements::Is_Identical(used_package.Instance, Instance));
    if (same) {
      used = true;
    } else if (Declares_Other(used_package.Specification, Name, Asis::Nil_Element)) {
      return false;
    }
  }
  if (!used) return false;
  for (const Element& outer : Around) {
    if (Declares_Other(outer, Name, Definition)) return false;
  }
  return true;
}

// Place sees a library unit whose whole name is Name (a root unit's name is
// directly visible and hides what a use clause would make visible).
bool Sees_Library_Unit_Named(Element Place, const std::string& Name) {
  return Name.find('.') == std::string::npos && Sees_Library_Unit(Place, Name);
}

// The simple name: as written, else as its declaration writes it (our
// Standard is written in upper case: its names are given in mixed case).
std::string Simple_Name_Of(Element Definition, const std::string& As_Written, bool Of_Standard) {
  if (!As_Written.empty()) return As_Written;
  const std::string text = Asis_Expressions::Name(Definition);
  // Character literals and operator symbols keep their quotes and case.
  if (!Of_Standard || text.empty() || text.front() == '\'' || text.front() == '"') return text;
  return std::string(String_Utilities::Capitalize(text));
}

// The name of a region as the first part of an expanded name: the whole
// unit name for a library unit, else its defining name.
std::string Region_Name(Element Region) {
  const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(Region);
  if (Asis_Elements::Is_Identical(Region, CU::Unit_Declaration(unit))) return CU::Unit_Full_Name(unit);
  const std::vector<Element> names = Asis_Declarations::Names(Region);
  return names.empty() ? std::string() : Asis_Expressions::Name(names.front());
}

// Place lies in the region that declares Declaration (or its body).
bool Is_Around(Element Declaration, Element Place) {
  const std::vector<Element> own = Regions_In_Unit(Declaration);
  if (own.empty()) return false;
  const Element region = Normalized(own.front());
  for (const Element& outer : Regions_Around(Place)) {
    if (Asis_Elements::Is_Identical(Normalized(outer), region)) return true;
  }
  return false;
}


}  // namespace

bool Opens_Region(Element E) { return Is_Region_Of_Names(E); }

bool Is_Declared_Around(Element Declaration, Element Place) { return Is_Around(Declaration, Place); }

Answer Relocated_Name(Element Definition, const std::string& As_Written, Element Place, Element Instance) {
  const auto none = [&](std::string Reason) { return Answer{"", Definition, std::move(Reason)}; };
  const auto found = [&](std::string Text) { return Answer{std::move(Text), Definition, ""}; };
  const Element declaration = Decls::Enclosing_Declaration(Definition);
  if (declaration.Is_Nil()) return none("no declaration");
  const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(declaration);
  const bool of_standard = Is_In_Standard(declaration);
  const std::string simple = Simple_Name_Of(Definition, As_Written, of_standard);
  if (of_standard) return found(simple);

  // Around the place: the simple name, unless a region between hides it.
  const std::vector<Element> own = Regions_In_Unit(declaration);
  const std::vector<Element> around = Regions_Around(Place);
  if (!own.empty()) {
    const Element region = Normalized(own.front());
    for (const Element& outer : around) {
      if (Asis_Elements::Is_Identical(Normalized(outer), region)) return found(simple);
      if (Declares_Other(outer, Asis_Expressions::Name(Definition), Definition)) break;
    }
  }
  if (Asis::Kind_Groups::Is_Generic_Formal(Asis_Declarations::Kind(declaration))) {
    return none("a generic formal, not visible here");
  }

  // Made visible by a use clause: the simple name.
  if (!own.empty() && simple.find('.') == std::string::npos && !Decls::Is_Private_Declaration(declaration) &&
      !Sees_Library_Unit_Named(Place, simple)) {
    const Element package = own.front();
    const bool generic = Asis_Declarations::Kind(package) == Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION;
    if ((Asis_Declarations::Kind(package) == Declaration_Kinds::A_PACKAGE_DECLARATION ||
         (generic && !Instance.Is_Nil())) &&
        Is_Use_Visible(Definition, Asis_Expressions::Name(Definition), package, generic ? Instance : Asis::Nil_Element,
                       Place, around)) {
      return found(simple);
    }
  }

  // Elsewhere: the expanded name through package specifications only,
  // from the library unit or from the instance of a generic package.
  std::string name = simple;
  Element top = declaration;
  for (const Element& region : own) {
    if (Asis_Declarations::Kind(region) == Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION) {
      if (Instance.Is_Nil()) return none("declared in a generic, and no instance is given");
      const std::vector<Element> names = Asis_Declarations::Names(Instance);
      if (names.empty()) return none("an instance without a name");
      const Answer prefix = Relocated_Name(names.front(), "", Place, Asis::Nil_Element);
      if (!prefix.Found()) return none("the instance cannot be named: " + prefix.Reason);
      return found(prefix.Text + "." + name);
    }
    if (Asis_Declarations::Kind(region) != Declaration_Kinds::A_PACKAGE_DECLARATION) {
      return none("declared in a region that no expanded name goes through");
    }
    top = region;
    name = Region_Name(region) + "." + name;
  }
  if (!Asis_Elements::Is_Identical(top, CU::Unit_Declaration(unit))) return none("not declared in a library unit");
  if (own.empty()) name = CU::Unit_Full_Name(unit);
  if (!Sees_Library_Unit(Place, CU::Unit_Full_Name(unit))) return none("its library unit is not withed here");
  // The first name of the expanded name must not be hidden at Place.
  const std::string root = name.substr(0, name.find('.'));
  for (const Element& outer : around) {
    if (Declares_Other(outer, root, Asis::Nil_Element)) return none("the expanded name's first part is hidden here");
  }
  return found(name);
}

}  // namespace Visibility

#include "semantics/visibility.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/element_memo.h"
#include "asis/kind_groups.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/type_views.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program.h"
#include "program_model/unit_kinds.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"

namespace Visibility {

namespace {

using Asis::Declaration_Kinds;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Tree;
namespace CU = Asis_Compilation_Units;

std::string Upper(std::string_view Text) { return String_Utilities::Upper_Case(Text); }

// The unit's own name as its tree writes it: a subunit by its simple name,
// which is what names it inside itself.
std::string Unit_Name(const Tree& Unit) { return Upper(Unit.header.unit_name); }

bool Is_Literal(Element Defining_Name) {
  return Defining_Name.kind() == Node_Kind::A_DEFINING_ENUMERATION_LITERAL ||
         Defining_Name.kind() == Node_Kind::A_DEFINING_CHARACTER_LITERAL;
}

// The region that holds a declaration's items: a task or protected
// declaration for the items of its definition.
Element Region_Of(Element Item) {
  const Element around = Asis_Elements::Enclosing_Element(Item);
  if (around.kind() == Node_Kind::A_TASK_DEFINITION || around.kind() == Node_Kind::A_PROTECTED_DEFINITION) {
    return Asis_Elements::Enclosing_Element(around);
  }
  return around;
}

// "file:line" of an element, for the reasons of answers.
std::string Where(Element E) {
  if (E.Is_Nil()) return "?";
  const std::string& path = E.unit->file_name;
  return path.substr(path.rfind('/') + 1) + ":" + std::to_string(Asis::Element_Span(E).First_Line);
}

// A unit around the place could not be read (its text does not parse): it
// may declare anything.
struct Unreadable {};

}  // namespace

// ---- Building blocks --------------------------------------------------------

bool Is_In_Standard(Element E) {
  if (E.Is_Nil()) return false;
  if (String_Utilities::Equal(E.unit->header.unit_name, "Standard", true)) return true;
  // An implicit declaration lies in a tree of its own, in the unit of its
  // type.
  const Asis::Compilation_Unit unit = CU::Enclosing_Compilation_Unit(E);
  return !unit.Is_Nil() && String_Utilities::Equal(CU::Unit_Full_Name(unit), "Standard", true);
}

bool Comes_Before(Element Item, Element Place) {
  if (Item.Is_Nil() || Place.Is_Nil() || Item.unit != Place.unit) return false;
  const Asis::Span before = Asis::Element_Span(Item);
  const Asis::Span after = Asis::Element_Span(Place);
  return before.Last_Line < after.First_Line ||
         (before.Last_Line == after.First_Line && before.Last_Column < after.First_Column);
}

bool Names_Or_Below(std::string_view Name, std::string_view Prefix) {
  if (Name.size() < Prefix.size() || !String_Utilities::Equal(Name.substr(0, Prefix.size()), Prefix, true)) {
    return false;
  }
  return Name.size() == Prefix.size() || Name[Prefix.size()] == '.';
}

Element Renamed_Package(Element Declaration) {
  std::vector<Element> passed;
  Element d = Declaration;
  while (Asis_Declarations::Kind(d) == Declaration_Kinds::A_PACKAGE_RENAMING_DECLARATION ||
         Asis_Declarations::Kind(d) == Declaration_Kinds::A_GENERIC_PACKAGE_RENAMING_DECLARATION) {
    for (const Element p : passed) {
      if (Asis_Elements::Is_Identical(p, d)) return Asis::Nil_Element;
    }
    passed.push_back(d);
    d = Decls::Renamed_Declaration(d);
  }
  return d;
}

Element Denoted_Package(Element Name) { return Renamed_Package(Type_Views::Denoted_Declaration(Name)); }

bool Is_In_Units_Seen_Whole(Element Place, Element Declaration) {
  const Asis::Compilation_Unit place_unit = CU::Enclosing_Compilation_Unit(Place);
  const Asis::Compilation_Unit declaration_unit = CU::Enclosing_Compilation_Unit(Declaration);
  if (place_unit.Is_Nil() || declaration_unit.Is_Nil()) return false;
  for (Asis::Compilation_Unit u = place_unit; !u.Is_Nil();) {
    if (CU::Is_Identical(u, declaration_unit)) return true;
    const Asis::Compilation_Unit specification = CU::Corresponding_Declaration(u);
    if (!specification.Is_Nil() && CU::Is_Identical(specification, declaration_unit)) return true;
    u = CU::Is_Subunit(u) ? CU::Subunit_Parent(u) : Asis::Nil_Compilation_Unit;
  }
  return false;
}

// ---- The reach of a unit ------------------------------------------------------

struct Unit_Reach {
  bool Readable = true;
  // Per tree in reach, the element up to which its declarations come before
  // a place of the unit; Nil_Element when the whole tree does (a
  // specification). The unit's own tree first, whose element is the place.
  std::vector<std::pair<const Tree*, Element>> Points;
  // The elements around the unit in the other units in reach, and the
  // declarations the unit's own top completes.
  std::vector<Element> Around;
  // The defining names in reach, by upper-case identifier.
  std::map<std::string, std::vector<Element>> Names;
  // The full names of the units in reach and of the units they with.
  std::vector<std::string> Unit_Names;
  std::vector<std::string> Withed_Names;
};

namespace {

// Adds the enclosing elements of Point, Point first, with the declarations
// of the bodies among them (a body continues the region of its
// declaration, which may stand elsewhere in the same unit).
void Add_Around(Element Point, Element Unit, std::vector<Element>& Around) {
  for (Element e = Point; !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    Around.push_back(e);
    if (!Asis_Elements::Is_Identical(e, Unit) && Asis::Kind_Groups::Is_Body(Asis_Declarations::Kind(e))) {
      const Element declaration = Asis_Declarations::Corresponding_Declaration(e);
      if (!declaration.Is_Nil() && !Asis_Elements::Is_Identical(declaration, e)) Around.push_back(declaration);
    }
  }
}

// Adds the unit of Point to the reach, Point the element up to which its
// declarations come before the place, then the units around it. The
// unit's own tree (First) adds no elements around: those depend on the
// place.
void Add_Unit(Element Point, bool First, Unit_Reach& Reach) {
  if (Point.Is_Nil()) throw Unreadable{};
  const Tree& tree = *Point.unit;
  for (const auto& [known, point] : Reach.Points) {
    if (known == &tree) return;
  }
  const Element unit = Unit_Elements::Unit_Declaration(tree);
  const bool whole = Asis_Elements::Is_Identical(Point, unit);
  Reach.Points.emplace_back(&tree, whole ? Asis::Nil_Element : Point);
  if (!First) Add_Around(Point, unit, Reach.Around);

  for (std::uint32_t node = 1; node < tree.nodes.size(); ++node) {
    const Node_Kind kind = tree.nodes[node].kind;
    if (Asis::Syntax::Class_Of(kind) != Asis::Syntax::Node_Class::Defining_Name ||
        kind == Node_Kind::A_DEFINING_EXPANDED_NAME) {
      continue;
    }
    const Element name{&tree, node};
    const Element parent = Asis_Elements::Enclosing_Element(name);
    // The unit's own name (or the last part of a child unit's name).
    if (Asis_Elements::Is_Identical(parent, unit) || parent.kind() == Node_Kind::A_DEFINING_EXPANDED_NAME) continue;
    Reach.Names[Upper(Asis::Name_Image(name))].push_back(name);
  }

  Reach.Unit_Names.push_back(Unit_Name(tree));
  for (const Element clause : Unit_Elements::Context_Clause_Elements(tree)) {
    if (Unit_Kinds::Context_Clause_Kind(clause) != Unit_Kinds::Context_Clause_Kinds::A_WITH_CLAUSE) continue;
    for (const Element name : Unit_Kinds::Clause_Names(clause)) {
      Reach.Withed_Names.push_back(Upper(Ada_Program::Element_Image(name)));
    }
  }

  if (tree.header.is_subunit) {
    // A subunit stands where its stub stands, in the region of the stub's
    // declaration.
    const Element stub = Asis_Declarations::Corresponding_Body_Stub(unit);
    if (stub.Is_Nil()) throw Unreadable{};
    const Element declaration = Decls::Specification_Of(unit);
    if (!declaration.Is_Nil()) Reach.Around.push_back(declaration);
    Add_Unit(stub, false, Reach);
    return;
  }
  const CU::Compilation_Unit compilation_unit = CU::Enclosing_Compilation_Unit(unit);
  // A tree that no open library holds has no units around it to look at.
  if (compilation_unit.Is_Nil()) return;
  if (tree.header.is_body) {
    const CU::Compilation_Unit declaration = CU::Corresponding_Declaration(compilation_unit);
    if (!declaration.Is_Nil() && CU::Exists(declaration) && !CU::Is_Identical(declaration, compilation_unit)) {
      const Element specification = CU::Unit_Declaration(declaration);
      Reach.Around.push_back(specification);
      Add_Unit(specification, false, Reach);
      return;
    }
  }
  const CU::Compilation_Unit parent = CU::Child_Parent(compilation_unit);
  if (!parent.Is_Nil() && CU::Exists(parent)) {
    const Element parent_declaration = CU::Unit_Declaration(parent);
    Reach.Around.push_back(parent_declaration);
    Add_Unit(parent_declaration, false, Reach);
  }
}

std::shared_ptr<const Unit_Reach> Build_Reach(const Tree& Unit) {
  auto reach = std::make_shared<Unit_Reach>();
  try {
    Add_Unit(Unit_Elements::Unit_Declaration(Unit), true, *reach);
  } catch (const Unreadable&) {
    reach->Readable = false;
  } catch (const Asis::Asis_Error&) {
    // Whatever could not be read may declare anything: nothing is certain.
    reach->Readable = false;
  }
  return reach;
}

// The reach of the unit of Unit, built once per unit and library.
std::shared_ptr<const Unit_Reach> Reach_Of(const Tree& Unit) {
  // The units asked about in a run are the unit at hand and, for a few
  // repairs, the units around it.
  constexpr std::size_t Kept_Units = 64;
  static Asis::Element_Memo<std::shared_ptr<const Unit_Reach>> kept(Kept_Units);
  const Element key = Unit_Elements::Unit_Declaration(Unit);
  if (const auto* known = kept.Find(key)) return *known;
  std::shared_ptr<const Unit_Reach> reach = Build_Reach(Unit);
  kept.Keep(key, reach);
  return reach;
}

}  // namespace

// ---- Places -----------------------------------------------------------------

Place::Place(Element Where) : where_(Where) {
  if (Where.Is_Nil()) return;
  reach_ = Reach_Of(*Where.unit);
  if (!reach_->Readable) return;
  try {
    const Element unit = Unit_Elements::Unit_Declaration(*Where.unit);
    if (!Asis_Elements::Is_Identical(Where, unit)) point_ = Where;
    Add_Around(Where, unit, around_);
    readable_ = true;
  } catch (const Asis::Asis_Error&) {
    around_.clear();
  }
}

bool Place::Encloses_Place(Element Region) const {
  for (const Element e : around_) {
    if (Asis_Elements::Is_Identical(e, Region)) return true;
  }
  for (const Element e : reach_->Around) {
    if (Asis_Elements::Is_Identical(e, Region)) return true;
  }
  return false;
}

bool Place::Precedes_Place(Element Declaration) const {
  for (std::size_t i = 0; i < reach_->Points.size(); ++i) {
    const auto& [tree, kept] = reach_->Points[i];
    if (tree != Declaration.unit) continue;
    const Element point = i == 0 ? point_ : kept;
    return point.Is_Nil() || Comes_Before(Declaration, point);
  }
  return false;
}

bool Place::Is_In_Scope(Element Defining_Name) const {
  Element declaration = Asis_Elements::Enclosing_Element(Defining_Name);
  // A literal is declared where its type is.
  if (Asis_Declarations::Kind(declaration) == Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION) {
    declaration = Decls::Enclosing_Declaration(declaration);
  }
  // A loop parameter is declared by its loop.
  if (Asis_Declarations::Kind(declaration) == Declaration_Kinds::A_LOOP_PARAMETER_SPECIFICATION) {
    for (Element e = declaration; !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
      if (Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_STATEMENT) return Encloses_Place(e);
    }
    return true;
  }
  // Labels, loop and block names are declared in the innermost block or
  // body around their statement.
  if (Asis_Elements::Element_Kind(declaration) != Asis::Element_Kinds::A_DECLARATION) {
    for (Element e = Asis_Elements::Enclosing_Element(declaration); !e.Is_Nil();
         e = Asis_Elements::Enclosing_Element(e)) {
      if (Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_STATEMENT &&
          Asis_Statements::Kind(e) == Asis::Statement_Kinds::A_BLOCK_STATEMENT) {
        return Encloses_Place(e);
      }
      if (Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_DECLARATION) return Encloses_Place(e);
    }
    return true;
  }
  return Encloses_Place(Region_Of(declaration));
}

Element Place::Bearer(const std::string& Identifier) const {
  const auto found = reach_->Names.find(Upper(Identifier));
  if (found == reach_->Names.end()) return Asis::Nil_Element;
  for (const Element name : found->second) {
    if (Is_In_Scope(name)) return name;
  }
  return Asis::Nil_Element;
}

bool Place::Is_Directly_Visible(Element Declaration) const {
  return Encloses_Place(Region_Of(Declaration)) && Precedes_Place(Declaration);
}

Element Place::Other_Declaration(Element Defining_Name, bool Literal) const {
  const auto found = reach_->Names.find(Upper(Asis::Name_Image(Defining_Name)));
  if (found == reach_->Names.end()) return Asis::Nil_Element;
  for (const Element other : found->second) {
    if (Asis_Elements::Is_Identical(other, Defining_Name) || !Is_In_Scope(other)) continue;
    if (!(Literal && Is_Literal(other))) return other;
  }
  return Asis::Nil_Element;
}

bool Place::Is_Library_Unit_Visible(const std::string& Full_Name) const {
  for (const std::string& name : reach_->Unit_Names) {
    if (Names_Or_Below(name, Full_Name)) return true;
  }
  for (const std::string& name : reach_->Withed_Names) {
    if (Names_Or_Below(name, Full_Name)) return true;
  }
  return false;
}

bool Place::Can_Expand(Element Declaration) const {
  for (Element e = Asis_Elements::Enclosing_Element(Declaration); !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    switch (Asis_Elements::Element_Kind(e)) {
      case Asis::Element_Kinds::A_DECLARATION:
        switch (const Declaration_Kinds kind = Asis_Declarations::Kind(e)) {
          case Declaration_Kinds::A_PACKAGE_DECLARATION:
            break;
          case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
          case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
          case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
          case Declaration_Kinds::A_TASK_DECLARATION:
          case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
          case Declaration_Kinds::A_PROTECTED_DECLARATION:
          case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
            // Named from inside only.
            if (!Encloses_Place(e)) return false;
            break;
          default:
            // A body too is named from inside only.
            if (!Asis::Kind_Groups::Is_Body(kind) || !Encloses_Place(e)) return false;
            break;
        }
        break;
      case Asis::Element_Kinds::A_STATEMENT:
        // A body's own block is named by the body; the expanded names do not
        // go through any other statement (a block, a loop).
        if (e.role() != Asis::Syntax::Role::BODY_BLOCK) return false;
        break;
      default:
        break;
    }
  }
  const Tree& tree = *Declaration.unit;
  const std::string unit = Unit_Name(tree);
  if (!tree.header.is_body && !Is_Library_Unit_Visible(unit)) return false;
  // The first part of the name must not be hidden by anything in reach.
  return Bearer(unit.substr(0, unit.find('.'))).Is_Nil();
}

Answer Place::Name_Of(Element Defining_Name, Policy Order) const {
  if (Defining_Name.Is_Nil()) return {"", Defining_Name, "no entity"};
  if (Order == Policy::SHORTEST) {
    Answer simple = Name_Of(Defining_Name, Policy::SIMPLE_FIRST);
    // The relocation policy writes an entity of Standard by its simple name
    // even where a declaration around the place hides it.
    if (Is_In_Standard(Defining_Name)) return simple;
    Answer relocated;
    try {
      relocated = Relocated_Name(Defining_Name, "", where_, Asis::Nil_Element);
    } catch (const Asis::Asis_Error& error) {
      relocated = {"", Defining_Name, std::string("the interface failed: ") + error.what()};
    }
    // On a tie the relocation policy's text: it keeps the declaration's
    // spelling of every name.
    if (relocated.Found() && (!simple.Found() || relocated.Text.size() <= simple.Text.size())) return relocated;
    if (!simple.Found()) simple.Reason += "; " + relocated.Reason;
    return simple;
  }
  if (!readable_) return {"", Defining_Name, "a unit around the place could not be read"};
  try {
    const bool literal = Is_Literal(Defining_Name);
    const std::string simple = Lrm_Utilities::Name_Image(Defining_Name, true);
    if (Is_In_Standard(Defining_Name)) {
      const Element other = Other_Declaration(Defining_Name, literal);
      if (other.Is_Nil()) return {simple, Defining_Name, ""};
      const Element standard = Bearer("Standard");
      if (standard.Is_Nil()) return {"Standard." + simple, Defining_Name, ""};
      return {"", Defining_Name, "hidden by " + Where(other) + ", and Standard by " + Where(standard)};
    }
    const Element declaration = Decls::Enclosing_Declaration(Defining_Name);
    const Element other = Other_Declaration(Defining_Name, literal);
    const bool directly_visible = Is_Directly_Visible(declaration);
    const bool simple_ok = directly_visible && other.Is_Nil();
    if (Order == Policy::SIMPLE_FIRST && simple_ok) return {simple, Defining_Name, ""};
    if (Can_Expand(declaration)) {
      const std::string expanded = Lrm_Utilities::Expanded_Name(Defining_Name, true, false, false);
      if (String_Utilities::Equal(expanded.substr(0, expanded.find('.')),
                                  Defining_Name.unit->header.unit_name.substr(
                                      0, Defining_Name.unit->header.unit_name.find('.')),
                                  true)) {
        return {expanded, Defining_Name, ""};
      }
    }
    if (simple_ok) return {simple, Defining_Name, ""};
    if (!directly_visible) return {"", Defining_Name, "not directly visible, and no expanded name reaches it"};
    return {"", Defining_Name, "hidden by " + Where(other) + ", and no expanded name reaches it"};
  } catch (const Asis::Asis_Error& error) {
    return {"", Defining_Name, std::string("the interface failed: ") + error.what()};
  }
}

Answer Place::Denotes(Element Written) const {
  if (!readable_) return {"", Asis::Nil_Element, "a unit around the place could not be read"};
  try {
    // A choice stands for the name it wraps.
    Element root = Asis_Elements::Element_Kind(Written) == Asis::Element_Kinds::A_CHOICE
                       ? Asis::Child(Written, Asis::Syntax::Role::OPERAND)
                       : Written;
    while (Asis_Expressions::Kind(root) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
      root = Asis_Expressions::Prefix(root);
    }
    const Asis::Expression_Kinds kind = Asis_Expressions::Kind(root);
    Element definition = root;
    bool literal = false;
    if (kind != Asis::Expression_Kinds::A_SIMPLE_NAME && kind != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL) {
      // A statement name is a defining name of its statement.
      if (Asis::Syntax::Class_Of(root.kind()) != Asis::Syntax::Node_Class::Defining_Name) {
        return {"", Asis::Nil_Element, "no name"};
      }
    } else {
      definition = Asis_Expressions::Corresponding_Name_Definition(root);
      if (definition.Is_Nil()) return {"", Asis::Nil_Element, "denotes nothing known"};
      literal = kind == Asis::Expression_Kinds::AN_ENUMERATION_LITERAL;
    }
    const Element other = Other_Declaration(definition, literal);
    if (!other.Is_Nil()) return {"", definition, "hidden by " + Where(other)};
    return {std::string(Asis::Name_Image(definition)), definition, ""};
  } catch (const Asis::Asis_Error& error) {
    return {"", Asis::Nil_Element, std::string("the interface failed: ") + error.what()};
  }
}

Answer Place::Is_Free(const std::string& Identifier) const {
  if (!readable_) return {Identifier, Asis::Nil_Element, "a unit around the place could not be read"};
  const Element bearer = Bearer(Identifier);
  if (!bearer.Is_Nil()) return {Identifier, bearer, "declared in scope at " + Where(bearer)};
  // A package body continues the region of its specification: what its
  // own declarative part declares would clash with a new declaration in
  // the specification.
  try {
    const auto check = [&](const std::vector<Element>& Around) -> Element {
      for (const Element region : Around) {
        const Declaration_Kinds kind = Asis_Declarations::Kind(region);
        if (kind != Declaration_Kinds::A_PACKAGE_DECLARATION &&
            kind != Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION) {
          continue;
        }
        const Element body = Asis_Declarations::Corresponding_Body(region);
        if (Asis_Declarations::Kind(body) != Declaration_Kinds::A_PACKAGE_BODY_DECLARATION) continue;
        for (const Element item :
             Asis_Statements::Declarative_Items(Asis_Declarations::Package_Body_Block(body), false)) {
          if (Asis_Elements::Element_Kind(item) != Asis::Element_Kinds::A_DECLARATION) continue;
          for (const Element name : Asis_Declarations::Names(item)) {
            if (String_Utilities::Equal(Asis::Name_Image(name), Identifier, true)) return name;
          }
        }
      }
      return Asis::Nil_Element;
    };
    Element clash = check(around_);
    if (clash.Is_Nil()) clash = check(reach_->Around);
    if (!clash.Is_Nil()) return {Identifier, clash, "declared in a package body at " + Where(clash)};
  } catch (const Asis::Asis_Error& error) {
    return {Identifier, Asis::Nil_Element, std::string("the interface failed: ") + error.what()};
  }
  return {Identifier, Asis::Nil_Element, ""};
}

}  // namespace Visibility

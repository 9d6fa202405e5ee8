#include "repairs/local/place_names.h"

#include <exception>
#include <stdexcept>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/kind_groups.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program.h"
#include "program_model/unit_kinds.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"

namespace Place_Names {
namespace {

using Asis::Declaration_Kinds;
using Asis::Syntax::Node_Kind;
namespace CU = Asis_Compilation_Units;

std::string Upper(std::string_view Text) {
  std::string text(Text);
  String_Utilities::Upper_Case_In_Place(text);
  return text;
}

bool Is_In_Standard(Element E) {
  return !E.Is_Nil() && String_Utilities::Equal(E.unit->header.unit_name, "Standard", true);
}

// The unit's own name as its tree writes it: a subunit by its simple name,
// which is what names it inside itself.
std::string Unit_Name(const Asis::Syntax::Tree& Tree) { return Upper(Tree.header.unit_name); }

// Name is Prefix or a name of a unit below it ("A" for "A.B").
bool Names_Or_Below(const std::string& Name, const std::string& Prefix) {
  return Name == Prefix || (Name.size() > Prefix.size() && Name.starts_with(Prefix) && Name[Prefix.size()] == '.');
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

}  // namespace

Place::Place(Element Where) {
  try {
    Add_Unit(Where);
  } catch (const std::exception&) {
    // Whatever could not be read may declare anything: nothing is certain.
    Points.clear();
  }
}

void Place::Add_Unit(Element Point) {
  // A unit around the place that could not be read (its text does not
  // parse) may declare anything.
  if (Point.Is_Nil()) throw std::runtime_error("a unit around the place could not be read");
  const Asis::Syntax::Tree& tree = *Point.unit;
  for (const auto& [known, point] : Points) {
    if (known == &tree) return;
  }
  const Element unit = Unit_Elements::Unit_Declaration(tree);
  const bool whole = Asis_Elements::Is_Identical(Point, unit);
  Points.emplace_back(&tree, whole ? Asis::Nil_Element : Point);

  for (Element e = Point; !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    Around.push_back(e);
    // A body continues the region of its declaration, which may stand
    // elsewhere in the same unit.
    if (!Asis_Elements::Is_Identical(e, unit) && Asis::Kind_Groups::Is_Body(Asis_Declarations::Kind(e))) {
      const Element declaration = Asis_Declarations::Corresponding_Declaration(e);
      if (!declaration.Is_Nil() && !Asis_Elements::Is_Identical(declaration, e)) Around.push_back(declaration);
    }
  }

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
    Names[Upper(Asis::Name_Image(name))].push_back(name);
  }

  Unit_Names.push_back(Unit_Name(tree));
  for (const Element clause : Unit_Elements::Context_Clause_Elements(tree)) {
    if (Unit_Kinds::Context_Clause_Kind(clause) != Unit_Kinds::Context_Clause_Kinds::A_WITH_CLAUSE) continue;
    for (const Element name : Unit_Kinds::Clause_Names(clause)) {
      Withed_Names.push_back(Upper(Ada_Program::Element_Image(name)));
    }
  }

  if (tree.header.is_subunit) {
    // A subunit stands where its stub stands, in the region of the stub's
    // declaration.
    const Element stub = Asis_Declarations::Corresponding_Body_Stub(unit);
    if (stub.Is_Nil()) throw std::runtime_error("subunit without stub");
    const Element declaration = Decls::Specification_Of(unit);
    if (!declaration.Is_Nil()) Around.push_back(declaration);
    Add_Unit(stub);
    return;
  }
  const CU::Compilation_Unit compilation_unit = CU::Enclosing_Compilation_Unit(unit);
  // A tree that no open library holds has no units around it to look at.
  if (compilation_unit.Is_Nil()) return;
  if (tree.header.is_body) {
    const CU::Compilation_Unit declaration = CU::Corresponding_Declaration(compilation_unit);
    if (!declaration.Is_Nil() && CU::Exists(declaration) && !CU::Is_Identical(declaration, compilation_unit)) {
      const Element specification = CU::Unit_Declaration(declaration);
      Around.push_back(specification);
      Add_Unit(specification);
      return;
    }
  }
  const CU::Compilation_Unit parent = CU::Child_Parent(compilation_unit);
  if (!parent.Is_Nil() && CU::Exists(parent)) {
    const Element parent_declaration = CU::Unit_Declaration(parent);
    Around.push_back(parent_declaration);
    Add_Unit(parent_declaration);
  }
}

bool Place::Encloses_Place(Element Region) const {
  for (const Element e : Around) {
    if (Asis_Elements::Is_Identical(e, Region)) return true;
  }
  return false;
}

bool Place::Precedes_Place(Element Declaration) const {
  for (const auto& [tree, point] : Points) {
    if (tree != Declaration.unit) continue;
    if (point.Is_Nil()) return true;
    const Asis::Span before = Asis::Element_Span(Declaration);
    const Asis::Span after = Asis::Element_Span(point);
    return before.Last_Line < after.First_Line ||
           (before.Last_Line == after.First_Line && before.Last_Column < after.First_Column);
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

bool Place::Bears(const std::string& Identifier) const {
  const auto found = Names.find(Upper(Identifier));
  if (found == Names.end()) return false;
  for (const Element name : found->second) {
    if (Is_In_Scope(name)) return true;
  }
  return false;
}

bool Place::Is_Directly_Visible(Element Declaration) const {
  return Encloses_Place(Region_Of(Declaration)) && Precedes_Place(Declaration);
}

bool Place::Only_Declaration(Element Defining_Name, bool Literal) const {
  const auto found = Names.find(Upper(Asis::Name_Image(Defining_Name)));
  if (found == Names.end()) return true;
  for (const Element other : found->second) {
    if (Asis_Elements::Is_Identical(other, Defining_Name) || !Is_In_Scope(other)) continue;
    const bool other_literal = other.kind() == Node_Kind::A_DEFINING_ENUMERATION_LITERAL ||
                               other.kind() == Node_Kind::A_DEFINING_CHARACTER_LITERAL;
    if (!(Literal && other_literal)) return false;
  }
  return true;
}

bool Place::Is_Library_Unit_Visible(const std::string& Full_Name) const {
  for (const std::string& name : Unit_Names) {
    if (Names_Or_Below(name, Full_Name)) return true;
  }
  for (const std::string& name : Withed_Names) {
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
  const Asis::Syntax::Tree& tree = *Declaration.unit;
  const std::string unit = Unit_Name(tree);
  if (!tree.header.is_body && !Is_Library_Unit_Visible(unit)) return false;
  // The first part of the name must not be hidden by anything in reach.
  return !Bears(unit.substr(0, unit.find('.')));
}

std::optional<std::string> Place::Name_Of(Element Defining_Name, Preference Order) const {
  if (Points.empty() || Defining_Name.Is_Nil()) return std::nullopt;
  try {
    const bool literal = Defining_Name.kind() == Node_Kind::A_DEFINING_ENUMERATION_LITERAL ||
                         Defining_Name.kind() == Node_Kind::A_DEFINING_CHARACTER_LITERAL;
    const std::string simple = Lrm_Utilities::Name_Image(Defining_Name, true);
    if (Is_In_Standard(Defining_Name)) {
      if (Only_Declaration(Defining_Name, literal)) return simple;
      if (!Bears("Standard")) return "Standard." + simple;
      return std::nullopt;
    }
    const Element declaration = Decls::Enclosing_Declaration(Defining_Name);
    const bool simple_ok = Is_Directly_Visible(declaration) && Only_Declaration(Defining_Name, literal);
    if (Order == Preference::SIMPLE_FIRST && simple_ok) return simple;
    if (Can_Expand(declaration)) {
      const std::string expanded = Lrm_Utilities::Expanded_Name(Defining_Name, true, false, false);
      if (String_Utilities::Equal(expanded.substr(0, expanded.find('.')),
                                  Defining_Name.unit->header.unit_name.substr(
                                      0, Defining_Name.unit->header.unit_name.find('.')),
                                  true)) {
        return expanded;
      }
    }
    if (simple_ok) return simple;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

bool Place::Still_Denotes(Element Written) const {
  if (Points.empty()) return false;
  try {
    // A choice stands for the name it wraps.
    Element root = Asis_Elements::Element_Kind(Written) == Asis::Element_Kinds::A_CHOICE
                       ? Asis::Child(Written, Asis::Syntax::Role::OPERAND)
                       : Written;
    while (Asis_Expressions::Kind(root) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
      root = Asis_Expressions::Prefix(root);
    }
    const Asis::Expression_Kinds kind = Asis_Expressions::Kind(root);
    if (kind != Asis::Expression_Kinds::A_SIMPLE_NAME && kind != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL) {
      // A statement name is a defining name of its statement.
      if (Asis::Syntax::Class_Of(root.kind()) != Asis::Syntax::Node_Class::Defining_Name) return false;
      return Only_Declaration(root, false);
    }
    const Element definition = Asis_Expressions::Corresponding_Name_Definition(root);
    if (definition.Is_Nil()) return false;
    return Only_Declaration(definition, kind == Asis::Expression_Kinds::AN_ENUMERATION_LITERAL);
  } catch (const std::exception&) {
    return false;
  }
}

bool Place::Is_Free(const std::string& Identifier) const {
  if (Points.empty() || Bears(Identifier)) return false;
  // A package body continues the region of its specification: what its
  // own declarative part declares would clash with a new declaration in
  // the specification.
  try {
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
          if (String_Utilities::Equal(Asis::Name_Image(name), Identifier, true)) return false;
        }
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace Place_Names

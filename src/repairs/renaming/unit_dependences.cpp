#include "repairs/renaming/unit_dependences.h"

#include <vector>

#include "analyses/id_referencers.h"
#include "analyses/with_accounting.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/kind_groups.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "program_model/ada_program.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"

namespace Unit_Dependences {
namespace {

namespace CU = Asis_Compilation_Units;
using Compilation_Unit = CU::Compilation_Unit;

// The library unit of a unit: through subunits to their body, and from a
// body to its declaration.
Compilation_Unit Library_Unit(Compilation_Unit Unit) {
  Compilation_Unit u = Unit;
  for (int depth = 0; depth < 64 && !CU::Is_Nil(u); ++depth) {
    if (CU::Is_Subunit(u)) {
      u = CU::Subunit_Parent(u);
    } else if (Asis::Kind_Groups::Is_Secondary_Unit(CU::Unit_Kind(u))) {
      const Compilation_Unit declaration = CU::Corresponding_Declaration(u);
      if (CU::Is_Nil(declaration) || CU::Is_Identical(declaration, u)) return u;
      u = declaration;
    } else {
      return u;
    }
  }
  return u;
}

int Pragma_Category(Element Pragma) {
  switch (Asis_Elements::Pragma_Kind(Pragma)) {
    case Asis::Pragma_Kinds::A_PURE_PRAGMA: return 2;
    case Asis::Pragma_Kinds::A_PREELABORATE_PRAGMA: case Asis::Pragma_Kinds::A_REMOTE_TYPES_PRAGMA:
    case Asis::Pragma_Kinds::A_SHARED_PASSIVE_PRAGMA: case Asis::Pragma_Kinds::A_REMOTE_CALL_INTERFACE_PRAGMA:
      return 1;
    default:
      return 0;
  }
}

// The nearest unit, from Unit up through its ancestors, that is a private
// library unit; Nil when there is none.
Compilation_Unit Private_Ancestor(Compilation_Unit Unit) {
  for (Compilation_Unit u = Library_Unit(Unit); !CU::Is_Nil(u); u = CU::Child_Parent(u)) {
    if (CU::Unit_Class(u) == Asis::Unit_Classes::A_PRIVATE_DECLARATION) return u;
    const Compilation_Unit parent = CU::Child_Parent(u);
    if (CU::Is_Identical(parent, u)) break;
  }
  return Asis::Nil_Compilation_Unit;
}

bool Is_Descendant(Compilation_Unit Unit, Compilation_Unit Ancestor) {
  for (Compilation_Unit u = Library_Unit(Unit); !CU::Is_Nil(u); u = CU::Child_Parent(u)) {
    if (CU::Is_Identical(u, Ancestor)) return true;
    const Compilation_Unit parent = CU::Child_Parent(u);
    if (CU::Is_Identical(parent, u)) break;
  }
  return false;
}

struct Search {
  Element Source;
  bool (*Moves)(Element, const void*);
  const void* Context;
  bool Found = false;
};

// Whether the text of Unit names Source outside the declarations that move.
bool Names(Compilation_Unit Unit, Search& S) {
  S.Found = false;
  std::vector<Element> roots = CU::Context_Clause_Elements(Unit);
  roots.push_back(CU::Unit_Declaration(Unit));
  for (const Element root : roots) {
    Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
    Asis::Traverse_Element(
        root, control, S,
        [](Element E, Asis::Traverse_Control& Control, Search& State) {
          const auto kind = Asis_Elements::Element_Kind(E);
          if (kind == Asis::Element_Kinds::A_DECLARATION && State.Moves(E, State.Context)) {
            Control = Asis::Traverse_Control::ABANDON_CHILDREN;
            return;
          }
          if ((kind == Asis::Element_Kinds::A_PRAGMA || kind == Asis::Element_Kinds::A_REPRESENTATION_CLAUSE) &&
              Asis_Elements::Is_Identical(Asis_Elements::Enclosing_Element(E),
                                          Asis_Elements::Enclosing_Element(State.Source))) {
            Control = Asis::Traverse_Control::ABANDON_CHILDREN;  // moves with the declaration
            return;
          }
          const auto expression = Asis_Expressions::Kind(E);
          if (expression != Asis::Expression_Kinds::A_SIMPLE_NAME &&
              expression != Asis::Expression_Kinds::AN_OPERATOR_SYMBOL &&
              expression != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL) {
            return;
          }
          Element d = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(E, true));
          // A literal of a moved enumeration type names the type's place.
          if (Asis_Declarations::Kind(d) == Asis::Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION) {
            const Element type_definition = Asis_Elements::Enclosing_Element(Asis_Elements::Enclosing_Element(d));
            d = Lrm_Utilities::Nearest_Declaration(type_definition);
          }
          if (Asis_Elements::Is_Identical(d, State.Source)) {
            State.Found = true;
            Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
          }
        },
        [](Element, Asis::Traverse_Control&, Search&) {});
    if (S.Found) return true;
  }
  return false;
}

// Whether the text of Source names a declaration of its own library unit
// outside Source: the destination then needs that unit.
bool Names_Own_Unit(Element Source) {
  // The body of a subprogram names the parameters of its declaration,
  // which moves with it.
  Element declaration = Asis_Declarations::Corresponding_Declaration(Source);
  if (declaration.Is_Nil()) declaration = Source;
  struct State {
    Element Source;
    Element Declaration;
    Compilation_Unit Unit;
    bool Found = false;
  } state{Source, declaration, Library_Unit(CU::Enclosing_Compilation_Unit(Source))};
  Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
  Asis::Traverse_Element(
      Source, control, state,
      [](Element E, Asis::Traverse_Control& Control, State& S) {
        if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::A_SIMPLE_NAME) return;
        const Element d = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(E, true));
        if (d.Is_Nil() || Lrm_Utilities::Contains(S.Source, d) || Lrm_Utilities::Contains(S.Declaration, d)) return;
        const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(d);
        if (CU::Is_Nil(unit) || !CU::Is_Identical(Library_Unit(unit), S.Unit)) return;
        S.Found = true;
        Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
      },
      [](Element, Asis::Traverse_Control&, State&) {});
  return state.Found;
}

// The end of the refusal message when a new with clause of Added in Unit
// would bring into Unit's partitions a unit whose elaboration may have
// effects; "" when it would not.
std::string Elaboration_Problem(Compilation_Unit Unit, Compilation_Unit Added) {
  const Compilation_Unit effects = With_Accounting::Unit_Elaborated_By_New_With(Unit, Added);
  if (CU::Is_Nil(effects)) return {};
  std::string kind = "specification";
  if (CU::Is_Subunit(effects)) {
    kind = "subunit";
  } else if (Asis::Kind_Groups::Is_Secondary_Unit(CU::Unit_Kind(effects))) {
    kind = "body";
  }
  return ", which would bring into its partitions the elaboration of the " + kind + " of " + CU::Name(effects) +
         ", which may have effects.";
}

const char* Category_Name(int Category) { return Category == 2 ? "Pure" : "Preelaborate"; }

}  // namespace

int Categorization(Compilation_Unit Unit) {
  const Compilation_Unit library = Library_Unit(Unit);
  if (CU::Is_Nil(library)) return 0;
  int category = 0;
  const Element declaration = CU::Unit_Declaration(library);
  std::vector<Element> pragmas = CU::Compilation_Pragmas(library);
  for (const Element c : CU::Context_Clause_Elements(library, true)) pragmas.push_back(c);
  const auto kind = Asis_Declarations::Kind(declaration);
  if (kind == Asis::Declaration_Kinds::A_PACKAGE_DECLARATION ||
      kind == Asis::Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION) {
    for (const Element item : Asis_Declarations::Visible_Part_Declarative_Items(declaration, true)) {
      pragmas.push_back(item);
    }
  }
  for (const Element p : pragmas) {
    if (Asis_Elements::Element_Kind(p) != Asis::Element_Kinds::A_PRAGMA) continue;
    const int c = Pragma_Category(p);
    if (c > category) category = c;
  }
  return category;
}

bool May_Name(Compilation_Unit Client, Compilation_Unit Needed) {
  const Compilation_Unit hidden = Private_Ancestor(Needed);
  if (CU::Is_Nil(hidden)) return true;
  const Compilation_Unit parent = CU::Child_Parent(hidden);
  if (CU::Is_Nil(parent) || CU::Is_Identical(parent, hidden)) return true;
  if (!Is_Descendant(Client, parent)) return false;
  // Within the parent's family: a body or subunit may, and so may the
  // specification of a private descendant of the parent.
  if (CU::Is_Subunit(Client) || Asis::Kind_Groups::Is_Secondary_Unit(CU::Unit_Kind(Client))) return true;
  for (Compilation_Unit u = Client; !CU::Is_Nil(u) && !CU::Is_Identical(u, parent); u = CU::Child_Parent(u)) {
    if (CU::Unit_Class(u) == Asis::Unit_Classes::A_PRIVATE_DECLARATION) return true;
    if (CU::Is_Identical(CU::Child_Parent(u), u)) break;
  }
  return false;
}

std::string Dependence_Problem(Element Source, Element Container, bool (*Moves)(Element, const void*),
                               const void* Context) {
  if (Source.Is_Nil() || Container.Is_Nil()) return {};
  const Compilation_Unit source_unit = CU::Enclosing_Compilation_Unit(Source);
  const Compilation_Unit destination = Library_Unit(CU::Enclosing_Compilation_Unit(Container));
  if (CU::Is_Identical(Library_Unit(source_unit), destination)) return {};
  const int destination_category = Categorization(destination);
  // The moved text was written under the source unit's restrictions: in a
  // unit of a stricter categorization it may not be allowed at all.
  if (destination_category > Categorization(source_unit)) {
    return " but " + CU::Name(destination) + " has pragma " + Category_Name(destination_category) + " and " +
           CU::Name(Library_Unit(source_unit)) + " has not.";
  }
  // The destination's unit gets a with clause for each unit the moved
  // text names (the source's own unit included): a private one it may not
  // name, and in a specification none whose specification depends on the
  // destination's (a descendant of it, or a unit that withs it).
  const Compilation_Unit client = CU::Enclosing_Compilation_Unit(Container);
  const auto container_kind = Asis_Declarations::Kind(Container);
  const bool into_specification = container_kind == Asis::Declaration_Kinds::A_PACKAGE_DECLARATION ||
                                  container_kind == Asis::Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION;
  Search search{Source, Moves, Context};
  std::vector<Compilation_Unit> needed = Id_Referencers::Units_Needing_With(Source);
  if (Names_Own_Unit(Source)) needed.push_back(Library_Unit(source_unit));
  for (const Compilation_Unit& unit : needed) {
    const Compilation_Unit library = Library_Unit(unit);
    if (CU::Is_Nil(library) || CU::Is_Identical(library, destination)) continue;
    if (!May_Name(client, library)) {
      return " but " + CU::Name(destination) + " may not name the private unit " + CU::Name(library) + ".";
    }
    if (Misc_Utilities::Is_Ancestor_Unit(library, destination)) continue;
    const std::string elaboration = Elaboration_Problem(client, library);
    if (!elaboration.empty()) {
      return " but " + CU::Name(destination) + " would need a with of " + CU::Name(library) + elaboration;
    }
    if (!into_specification) continue;
    // It depends on the destination already, or will when it names the
    // declaration (its specification then withs the destination's).
    bool depends = Is_Descendant(library, destination);
    for (const Compilation_Unit& supporter : CU::Supporters(library)) {
      if (CU::Is_Identical(Library_Unit(supporter), destination)) depends = true;
    }
    if (depends || Names(library, search)) return " but this move would create a cross with.";
  }
  // Every unit that names the declaration gets a with clause for the
  // destination's unit.
  std::vector<Compilation_Unit> clients = CU::Dependents(source_unit);
  clients.push_back(source_unit);
  for (const Compilation_Unit& client : clients) {
    const int client_category = Categorization(client);
    const bool private_problem = !May_Name(client, destination);
    if (Misc_Utilities::Is_Ancestor_Unit(destination, client)) continue;  // sees it without a with clause
    if (client_category <= destination_category && !private_problem) {
      // The with clause brings the destination, and the units it needs,
      // into every partition that holds the client: their elaboration
      // becomes part of what the program does.
      const std::string elaboration = Elaboration_Problem(client, destination);
      if (elaboration.empty() || !Names(client, search)) continue;
      return " but " + CU::Name(client) + " names it and would need a with of " + CU::Name(destination) +
             elaboration;
    }
    if (!Names(client, search)) continue;
    if (private_problem) {
      return " but " + CU::Name(client) + " names it and may not name the private unit " + CU::Name(destination) + ".";
    }
    return " but " + CU::Name(client) + " names it and has pragma " + Category_Name(client_category) + ", which " +
           CU::Name(destination) + " has not.";
  }
  return {};
}

}  // namespace Unit_Dependences

#include "asis/semantic/semantic_queries.h"

#include <algorithm>
#include <optional>

#include "asis/asis_environment.h"
#include "asis/asis_exceptions.h"
#include "asis/element_memo.h"
#include "asis/kind_groups.h"
#include "asis/library/library_state.h"
#include "asis/semantic/standard_lookup.h"
#include "asis/semantic/xref_links.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/library_oracle.h"
#include "asis/types/normalized_associations.h"
#include "asis/types/type_views.h"

namespace Semantic_Links {

namespace Syn = Asis::Syntax;
using Asis::Element;
using Asis::Nil_Element;
using Syn::Node_Kind;
using Syn::Role;

namespace {

Asis::Unit_Data& Unit_Of(Element e) {
  if (e.Is_Nil()) throw Asis::Asis_Inappropriate_Element("nil element");
  Asis::Compilation_Unit cu = Asis_Compilation_Units::Enclosing_Compilation_Unit(e);
  if (cu.Is_Nil()) throw Asis::Asis_Inappropriate_Element("the element belongs to no open library");
  return *cu.data;
}

}  // namespace

void Require_Current(Element e) {
  Asis::Unit_Data& u = Unit_Of(e);
  if (u.predefined || u.links) return;
  throw Asis::Asis_Failed(Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR,
                          u.unique_name + " is not compiled and current: " +
                              (u.links_error.empty() ? std::string("no semantic information") : u.links_error));
}

Element Innermost_Declaration(Element e) {
  while (!e.Is_Nil()) {
    if (Syn::Class_Of(e.kind()) == Syn::Node_Class::Declaration) return e;
    std::uint32_t p = e.data().parent;
    if (p == Syn::No_Node) return Nil_Element;
    e = Element{e.unit, p};
  }
  return Nil_Element;
}

// --- shared helpers of the query namespaces below

namespace Internal {

// The link of a name element of a current unit; nullptr when GNAT recorded
// nothing at its position.
std::optional<Xref_Links::Link> Link_Of(Element e) {
  Require_Current(e);
  Asis::Unit_Data& u = Unit_Of(e);
  if (!u.links) return std::nullopt;
  return u.links->links.Find(e.node);
}

// The instantiation that the reference of a name element's link lies in.
const Ali_Files::Instance_Chain& Instance_Of_Link(Element e, const Xref_Links::Link& l) {
  if (l.reference == nullptr) return Ali_Files::No_Instance();
  return Unit_Of(e).links->ali->Reference_Instance(*l.reference);
}

// The unit of the source that file number File of the unit's .ali names,
// with its tree; Nil when the library does not hold it. Raises ASIS_FAILED
// (OBSOLETE_REFERENCE_ERROR) when that source changed since the compile,
// since positions of the .ali are positions of the text the compile read.
Asis::Compilation_Unit Unit_Of_File(Asis::Unit_Data& from, int file) {
  const Asis::Compilation_Unit none = Asis::Nil_Compilation_Unit;
  if (!from.links) return none;
  const auto& ali = *from.links->ali;
  if (file < 1 || file > static_cast<int>(ali.Dependencies.size())) return none;
  // Every cross-reference of a unit is followed through here: the answer is
  // kept, but for a source that cannot be read or has changed (asked again,
  // so that the query fails each time as it did the first).
  auto& known = from.units_of_files;
  if (known.size() < ali.Dependencies.size()) known.resize(ali.Dependencies.size());
  if (const auto& found = known[static_cast<std::size_t>(file - 1)]) return Asis::Compilation_Unit{*found};
  const auto keep = [&](Asis::Compilation_Unit unit) {
    known[static_cast<std::size_t>(file - 1)] = unit.data;
    return unit;
  };
  const Compile_Records::Compile_Record* rec = nullptr;
  std::string path;
  if (from.links->record_path.empty()) {
    // A runtime unit's dependencies are runtime sources.
    path = Asis_Libraries::Runtime_Directory() + "/" + std::string(ali.Source_Of(file));
  } else {
    rec = Asis_Libraries::Record(*from.library, from.links->record_path);
    if (rec == nullptr) return keep(none);
    path = Compile_Records::Source_Path(*rec, std::string(ali.Source_Of(file)));
  }
  if (path.empty()) return keep(none);
  Asis::Compilation_Unit cu = Asis_Libraries::Unit_Of_Source(*from.library, path);
  if (cu.Is_Nil()) return keep(none);
  const Syn::Tree* tree = nullptr;
  try {
    tree = &Asis_Compilation_Units::Tree_Of(cu);
  } catch (const Asis::Asis_Error&) {
    return none;
  }
  if (cu.data->text_digest.empty()) cu.data->text_digest = Compile_Records::Digest(tree->text);
  for (const auto* list : {rec ? &rec->Own_Sources : nullptr, rec ? &rec->Dependencies : nullptr}) {
    if (list == nullptr) continue;
    for (const auto& d : *list) {
      if (d.Path == path && d.Digest != cu.data->text_digest) {
        throw Asis::Asis_Failed(Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR,
                                path + " changed since " + from.unique_name + " was compiled");
      }
    }
  }
  return keep(cu);
}

// The defining name at a position of an .ali of the unit's links.
Element Name_At(Asis::Unit_Data& from, int file, int line, int column) {
  Asis::Compilation_Unit cu = Unit_Of_File(from, file);
  if (cu.Is_Nil()) return Nil_Element;
  const Syn::Tree* tree = &Asis_Compilation_Units::Tree_Of(cu);
  std::uint32_t n = Xref_Links::Name_Node_At(*cu.data, line, column);
  if (n == Syn::No_Node) return Nil_Element;
  std::uint32_t p = tree->nodes[n].parent;
  if (p != Syn::No_Node && tree->nodes[p].kind == Node_Kind::A_DEFINING_EXPANDED_NAME) n = p;
  return Element{tree, n};
}

Element Definition_Of(Element from, const Ali_Files::Entity& e) {
  return Name_At(Unit_Of(from), e.File, e.Line, e.Column);
}

// The elements at the references of one kind of an entity.
std::vector<Element> References_Of(Element from, const Ali_Files::Entity& e, char kind) {
  std::vector<Element> out;
  for (const auto& r : e.References()) {
    if (r.Kind != kind) continue;
    Element x = Name_At(Unit_Of(from), r.File, r.Line, r.Column);
    if (!x.Is_Nil()) out.push_back(x);
  }
  return out;
}

bool Is_Reference_Name(Node_Kind k) {
  return k == Node_Kind::AN_IDENTIFIER || k == Node_Kind::AN_OPERATOR_SYMBOL || k == Node_Kind::A_CHARACTER_LITERAL ||
         k == Node_Kind::AN_ENUMERATION_LITERAL;
}

bool Is_Defining_Name(Node_Kind k) { return Syn::Class_Of(k) == Syn::Node_Class::Defining_Name; }

// The first defining name of a declaration (for an expanded name, the
// name itself); Nil when it has none.
Element First_Name(Element decl) {
  if (decl.Is_Nil()) return Nil_Element;
  return Asis::Child(decl, Role::NAME);
}

// The defining name at which the entity of a declaration's name is
// recorded, and the link there.
std::optional<Xref_Links::Link> Link_Of_Declaration(Element decl, Element& name) {
  name = First_Name(decl);
  if (name.Is_Nil()) return std::nullopt;
  Element n = name;
  if (n.kind() == Node_Kind::A_DEFINING_EXPANDED_NAME) n = Asis::Child(n, Role::SELECTOR);
  return Link_Of(n);
}

std::string Text_Of(Element e) { return std::string(e.unit->node_text(e.node)); }

bool Is_Instantiation_Kind(Node_Kind k) {
  return k == Node_Kind::A_PACKAGE_INSTANTIATION || k == Node_Kind::A_PROCEDURE_INSTANTIATION ||
         k == Node_Kind::A_FUNCTION_INSTANTIATION;
}

// The instantiation at one position of an instance chain: the entity of the
// .ali declared there, else (an instantiation inside a generic unit that the
// compilation did not reference by name) the instantiation of that source
// whose declaration or name starts on the line.
Element Instantiation_At(Element reference, const Ali_Files::Instance_Position& at) {
  Asis::Unit_Data& from = Unit_Of(reference);
  for (const auto& e : from.links->ali->Entities()) {
    if (e.Has_Instance_Of && e.File == at.File && e.Line == at.Line) {
      Element d = Definition_Of(reference, e);
      if (!d.Is_Nil()) return Innermost_Declaration(d);
    }
  }
  const Asis::Compilation_Unit cu = Unit_Of_File(from, at.File);
  if (cu.Is_Nil()) return Nil_Element;
  const Syn::Tree& t = Asis_Compilation_Units::Tree_Of(cu);
  for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
    if (!Is_Instantiation_Kind(t.nodes[n].kind)) continue;
    const Element d{&t, n};
    const Element name = First_Name(d);
    if (Asis::Element_Span(d).First_Line == at.Line ||
        (!name.Is_Nil() && Asis::Element_Span(name).First_Line == at.Line)) {
      return d;
    }
  }
  return Nil_Element;
}


// For a name inside Standard's own tree, or one that GNAT does not record:
// what Standard declares under it.
Element Standard_Definition(Element reference) {
  Asis::Unit_Data& u = Unit_Of(reference);
  std::string name = Text_Of(reference);
  Element parent = Asis::Enclosing_Element(reference);
  if (!parent.Is_Nil() && parent.kind() == Node_Kind::A_SELECTED_COMPONENT &&
      reference.role() == Role::SELECTOR) {
    Element prefix = Asis::Child(parent, Role::PREFIX);
    std::string p = Text_Of(prefix);
    std::string lower;
    for (char c : p) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "ascii" || lower == "standard.ascii") name = "ASCII." + name;
  }
  std::vector<Element> defs = Standard_Lookup::Definitions(*u.library, name);
  return defs.empty() ? Nil_Element : defs.front();
}

// The unit declaration of a subunit's tree is its proper body.
bool Is_Subunit_Body(Element decl) {
  return decl.unit->header.is_subunit && decl.role() == Role::UNIT_DECLARATION;
}

// The name that a call, a call statement or a name expression names:
// selected components give their selector, indexing of an entry family
// gives the family.
Element Called_Name_Of(Element name) {
  for (int guard = 0; guard < 100 && !name.Is_Nil(); ++guard) {
    switch (name.kind()) {
      case Node_Kind::A_SELECTED_COMPONENT:
        name = Asis::Child(name, Role::SELECTOR);
        break;
      case Node_Kind::A_FUNCTION_CALL:
      case Node_Kind::AN_INDEXED_COMPONENT:
        name = Asis::Child(name, Role::PREFIX);
        break;
      default:
        return name;
    }
  }
  return name;
}

// The reference names inside the parameter and result profile of a
// declaration, in source order.
std::vector<Element> Profile_Names(Element decl) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> found;  // token, node
  const Syn::Tree& t = *decl.unit;
  std::vector<std::uint32_t> stack;
  for (std::uint32_t c : t.children(decl.node)) {
    Role r = t.nodes[c].role;
    if (r == Role::PARAMETER || r == Role::RESULT_PROFILE) stack.push_back(c);
  }
  while (!stack.empty()) {
    std::uint32_t n = stack.back();
    stack.pop_back();
    if (Is_Reference_Name(t.nodes[n].kind)) found.emplace_back(t.nodes[n].first_token, n);
    for (std::uint32_t c : t.children(n)) stack.push_back(c);
  }
  std::sort(found.begin(), found.end());
  std::vector<Element> out;
  for (const auto& [tok, n] : found) out.push_back(Element{&t, n});
  return out;
}

std::string Lower_Text(Element e) {
  std::string s = Text_Of(e);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace Internal

}  // namespace Semantic_Links

namespace {

using namespace Semantic_Links::Internal;
using Asis::Element;
using Asis::Nil_Element;
using Semantic_Links::Innermost_Declaration;
namespace Syn = Asis::Syntax;
namespace Groups = Asis::Kind_Groups;
using Syn::Node_Kind;
using Syn::Role;

}  // namespace

namespace Asis_Expressions {

namespace {

// GNAT does not record the names of a body's profile when the body has a
// separate declaration: the profiles conform, so the name at the same place
// of the declaration's profile denotes the same entity.
Element Profile_Definition(Element reference) {
  Element part = reference;
  Element body = Nil_Element;
  for (Element p = Asis::Enclosing_Element(part); !p.Is_Nil(); part = p, p = Asis::Enclosing_Element(p)) {
    if (part.role() == Role::PARAMETER || part.role() == Role::RESULT_PROFILE) {
      body = p;
      break;
    }
  }
  if (body.Is_Nil() || (!Groups::Is_Body(body.kind()) && !Groups::Is_Body_Stub(body.kind()))) return Nil_Element;
  Element spec;
  try {
    spec = Asis_Declarations::Corresponding_Declaration(body);
  } catch (const Asis::Asis_Error&) {
    return Nil_Element;
  }
  if (spec.Is_Nil() || spec == body) return Nil_Element;
  std::vector<Element> mine = Profile_Names(body);
  std::vector<Element> theirs = Profile_Names(spec);
  if (mine.size() != theirs.size()) return Nil_Element;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (mine[i] != reference) continue;
    if (Lower_Text(mine[i]) != Lower_Text(theirs[i])) return Nil_Element;
    return Semantic_Links::Explicit_Name_Definition(theirs[i]);
  }
  return Nil_Element;
}

// The prefix of an expanded name that names a construct enclosing it
// (Proc.Local inside Proc): GNAT does not record these.
Element Enclosing_Construct_Definition(Element reference) {
  if (reference.role() != Role::PREFIX || reference.kind() != Node_Kind::AN_IDENTIFIER) return Nil_Element;
  Element parent = Asis::Enclosing_Element(reference);
  if (parent.kind() != Node_Kind::A_SELECTED_COMPONENT) return Nil_Element;
  const std::string name = Lower_Text(reference);
  for (Element p = parent; !p.Is_Nil(); p = Asis::Enclosing_Element(p)) {
    Element own = Nil_Element;
    if (Syn::Class_Of(p.kind()) == Syn::Node_Class::Declaration) {
      own = First_Name(p);
      if (own.kind() == Node_Kind::A_DEFINING_EXPANDED_NAME) own = Asis::Child(own, Role::SELECTOR);
    } else if (Syn::Class_Of(p.kind()) == Syn::Node_Class::Statement) {
      own = Asis::Child(p, Role::STATEMENT_IDENTIFIER);
    }
    if (!own.Is_Nil() && Lower_Text(own) == name) {
      Element d = own;
      Element up = Asis::Enclosing_Element(own);
      if (up.kind() == Node_Kind::A_DEFINING_EXPANDED_NAME) d = up;
      return d;
    }
  }
  return Nil_Element;
}

// A type name that GNAT left unrecorded (see Xref_Links::Unique_Type_Named).
Element Type_Twin_Definition(Element reference) {
  if (reference.kind() != Node_Kind::AN_IDENTIFIER) return Nil_Element;
  Asis::Compilation_Unit cu = Asis_Compilation_Units::Enclosing_Compilation_Unit(reference);
  if (!cu.data->links) return Nil_Element;
  const Ali_Files::Entity* e = Xref_Links::Unique_Type_Named(*cu.data->links, Text_Of(reference));
  return e == nullptr ? Nil_Element : Definition_Of(reference, *e);
}

// The call whose called name is Reference (directly or as the selector of
// an expanded name); Nil when Reference names no call.
Element Call_Named_By(Element reference) {
  Element name = reference;
  Element parent = Asis::Enclosing_Element(name);
  if (parent.kind() == Node_Kind::A_SELECTED_COMPONENT && reference.role() == Role::SELECTOR) {
    name = parent;
    parent = Asis::Enclosing_Element(name);
  }
  if (parent.kind() == Node_Kind::A_FUNCTION_CALL && name.role() == Role::PREFIX) return parent;
  if ((parent.kind() == Node_Kind::A_PROCEDURE_CALL_STATEMENT || parent.kind() == Node_Kind::AN_ENTRY_CALL_STATEMENT) &&
      name.role() == Role::CALLED_NAME) {
    return parent;
  }
  return Nil_Element;
}

// The implicit declaration a call calls: the predefined operator of an
// operator call that no declaration covers, the inherited subprogram of a
// call through a derived type. Nil for any other call.
Element Implicit_Called(Element call, bool explicitly_resolved) {
  if (call.Is_Nil()) return Nil_Element;
  Library_Oracle::Set_Context(call);
  if (!explicitly_resolved) return Implicit_Declarations::Called_Operator(call);
  return Implicit_Declarations::Called_Inherited(call);
}

// A subprogram declaration or a subprogram body.
bool Is_Subprogram_Kind(Node_Kind k) {
  return Groups::Is_Subprogram_Declaration(k) || k == Node_Kind::A_PROCEDURE_BODY_DECLARATION ||
         k == Node_Kind::A_FUNCTION_BODY_DECLARATION;
}

// The library declaration unit of a lower-case full name, of the views or
// the runtime; Nil when there is none.
Asis::Compilation_Unit Library_Declaration_Named(Element from, const std::string& key) {
  const Asis::Compilation_Unit own = Asis_Compilation_Units::Enclosing_Compilation_Unit(from);
  if (own.Is_Nil() || own.data->library == nullptr) return Asis::Nil_Compilation_Unit;
  Asis_Libraries::Library_State& state = *own.data->library;
  if (auto it = state.declarations.find(key); it != state.declarations.end()) return Asis::Compilation_Unit{it->second};
  if (auto r = state.runtime_declarations.find(key); r != state.runtime_declarations.end()) {
    return Asis_Libraries::Unit_Of_Source(state, r->second);
  }
  return Asis::Nil_Compilation_Unit;
}

// A name of a pragma argument that GNAT did not record (pragma
// Elaborate_All (P.Q), written in another letter case than the unit): the
// library unit that the expanded name up to Reference names; Nil when it
// names none.
Element Library_Unit_In_Pragma(Element reference) {
  Element top = reference;
  while (Asis::Enclosing_Element(top).kind() == Node_Kind::A_SELECTED_COMPONENT) top = Asis::Enclosing_Element(top);
  const Element argument = Asis::Enclosing_Element(top);
  if (argument.kind() != Node_Kind::A_PRAGMA_ARGUMENT_ASSOCIATION &&
      Asis::Enclosing_Element(argument).kind() != Node_Kind::A_PRAGMA) {
    return Nil_Element;
  }
  // The text of the name that Reference ends: a selector ends its selected
  // component, a prefix or a simple name ends itself.
  const Element name = reference.role() == Role::SELECTOR ? Asis::Enclosing_Element(reference) : reference;
  std::string key;
  for (char c : std::string(name.unit->node_text(name.node))) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const Asis::Compilation_Unit unit = Library_Declaration_Named(reference, key);
  if (unit.Is_Nil()) return Nil_Element;
  try {
    return First_Name(Asis_Compilation_Units::Unit_Declaration(unit));
  } catch (const Asis::Asis_Error&) {
    return Nil_Element;
  }
}

// The selector of I.C, where I is an instance of a generic library package
// G: the generic child unit G.C, which GNAT does not record there
// (package More is new Int_Stacks.Extra).
Element Generic_Child_Of_Instance(Element reference) {
  if (reference.role() != Role::SELECTOR) return Nil_Element;
  const Element selected = Asis::Enclosing_Element(reference);
  Element prefix = Asis::Child(selected, Role::PREFIX);
  if (prefix.kind() == Node_Kind::A_SELECTED_COMPONENT) prefix = Asis::Child(prefix, Role::SELECTOR);
  if (!Is_Reference_Name(prefix.kind())) return Nil_Element;
  const Element instance = Innermost_Declaration(Asis_Expressions::Corresponding_Name_Definition(prefix));
  if (instance.kind() != Node_Kind::A_PACKAGE_INSTANTIATION) return Nil_Element;
  const Element generic = Asis_Declarations::Corresponding_Generic_Unit(instance);
  if (generic.role() != Role::UNIT_DECLARATION) return Nil_Element;
  std::string key = Asis_Compilation_Units::Unit_Full_Name(Asis_Compilation_Units::Enclosing_Compilation_Unit(generic)) +
                    "." + Text_Of(reference);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Asis::Compilation_Unit child = Library_Declaration_Named(reference, key);
  if (child.Is_Nil()) return Nil_Element;
  try {
    return First_Name(Asis_Compilation_Units::Unit_Declaration(child));
  } catch (const Asis::Asis_Error&) {
    return Nil_Element;
  }
}

// The function renaming declaration whose renamed name Reference is (or
// ends: P."="); Nil for any other name.
Element Renaming_Of_Name(Element reference) {
  Element name = reference;
  Element parent = Asis::Enclosing_Element(name);
  if (parent.kind() == Node_Kind::A_SELECTED_COMPONENT && reference.role() == Role::SELECTOR) {
    name = parent;
    parent = Asis::Enclosing_Element(name);
  }
  return parent.kind() == Node_Kind::A_FUNCTION_RENAMING_DECLARATION && name.role() == Role::RENAMED_ENTITY
             ? parent
             : Nil_Element;
}

// The type declarations that the parameter profile of a subprogram
// declaration names, one per parameter.
std::vector<Element> Parameter_Types(Element declaration) {
  std::vector<Element> types;
  for (Element p : Asis::Children(declaration, Role::PARAMETER)) {
    Element mark = Asis::Child(p, Role::DEFINITION);
    if (mark.Is_Nil()) mark = Asis::Child(p, Role::SUBTYPE_MARK);
    const Element type = Implicit_Declarations::Is_Part_Of_Implicit(p) ? Implicit_Declarations::Denoted(mark)
                                                                       : Type_Views::Subtype_Mark_View(mark);
    for (std::size_t n = Asis::Children(p, Role::NAME).size(); n > 0; --n) types.push_back(type);
  }
  return types;
}

// The implicit declaration (predefined operator or inherited subprogram)
// named Designator among those of the Wanted types whose parameter types
// are the Wanted ones.
Element Implicit_With_Profile(const std::string& designator, const std::vector<Element>& wanted) {
  for (Element type : wanted) {
    if (type.Is_Nil()) continue;
    std::vector<Element> candidates = Implicit_Declarations::Predefined_Operators(type);
    for (Element d : Implicit_Declarations::Inherited_Subprograms(type)) candidates.push_back(d);
    for (Element d : candidates) {
      if (Lower_Text(Asis::Child(d, Role::NAME)) != designator) continue;
      const std::vector<Element> got = Parameter_Types(d);
      if (got.size() != wanted.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < got.size(); ++i) same = same && Type_Views::Same_Type(got[i], wanted[i]);
      if (same) return Asis::Child(d, Role::NAME);
    }
  }
  return Nil_Element;
}

// The predefined operator or inherited subprogram that a function renaming
// renames when its renamed name is an operator symbol the links leave
// unresolved: the one whose profile has the renaming's types.
Element Implicit_Renamed(Element reference) {
  const Element renaming = Renaming_Of_Name(reference);
  if (renaming.Is_Nil()) return Nil_Element;
  return Implicit_With_Profile(Lower_Text(reference), Parameter_Types(renaming));
}

// The predefined operator or inherited subprogram that an operator symbol
// given as a generic actual denotes when the links leave it unresolved
// (new Sets (Item_Access, "=")): the one whose profile is the formal
// subprogram's, each formal type of the generic replaced by the actual
// type of the instantiation.
Element Implicit_Actual(Element reference) {
  const Element association = Asis::Enclosing_Element(reference);
  if (reference.role() != Role::ACTUAL || association.kind() != Node_Kind::A_GENERIC_ASSOCIATION) return Nil_Element;
  const Element formal = Type_Views::Declaration_Of(Normalized_Associations::Formal_Of_Actual(reference));
  if (formal.kind() != Node_Kind::A_GENERIC_FORMAL_FUNCTION_DECLARATION) return Nil_Element;
  const auto actuals = Normalized_Associations::Generic_Actuals(Asis::Enclosing_Element(association));
  std::vector<Element> wanted = Parameter_Types(formal);
  for (Element& type : wanted) {
    for (const auto& a : actuals) {
      if (type.Is_Nil() || a.actual.Is_Nil() || Type_Views::Declaration_Of(a.formal) != type) continue;
      type = Type_Views::Subtype_Mark_View(a.actual);
      break;
    }
  }
  return Implicit_With_Profile(Lower_Text(reference), wanted);
}

}  // namespace

Element Explicit_Definition(Element reference) {
  if (reference.Is_Nil() || !Is_Reference_Name(reference.kind())) {
    throw Asis::Asis_Inappropriate_Element("Corresponding_Name_Definition needs a name");
  }
  if (reference.role() == Role::ATTRIBUTE_DESIGNATOR) return Nil_Element;
  Semantic_Links::Require_Current(reference);
  Asis::Compilation_Unit cu = Asis_Compilation_Units::Enclosing_Compilation_Unit(reference);
  if (cu.data->standard) return Standard_Definition(reference);
  if (cu.data->predefined && !cu.data->links) return Nil_Element;
  if (const std::optional<Xref_Links::Link> l = Link_Of(reference)) return Definition_Of(reference, *l->entity);
  Element from_spec = Profile_Definition(reference);
  if (!from_spec.Is_Nil()) return from_spec;
  Element enclosing = Enclosing_Construct_Definition(reference);
  if (!enclosing.Is_Nil()) return enclosing;
  Element standard = Standard_Definition(reference);
  if (!standard.Is_Nil()) return standard;
  Element unit = Library_Unit_In_Pragma(reference);
  if (!unit.Is_Nil()) return unit;
  Element child = Generic_Child_Of_Instance(reference);
  if (!child.Is_Nil()) return child;
  return Type_Twin_Definition(reference);
}

namespace {

Element Name_Definition_Of(Element reference) {
  const Element explicit_definition = Explicit_Definition(reference);
  if (!explicit_definition.Is_Nil()) {
    // A call of a subprogram that a derived type inherits denotes the
    // inherited declaration rather than the parent's explicit one.
    if (!Is_Subprogram_Kind(Innermost_Declaration(explicit_definition).kind())) return explicit_definition;
    const Element inherited = Implicit_Called(Call_Named_By(reference), true);
    return inherited.Is_Nil() ? explicit_definition : Asis::Child(inherited, Role::NAME);
  }
  if (reference.kind() != Node_Kind::AN_OPERATOR_SYMBOL) return Nil_Element;
  const Element call = Call_Named_By(reference);
  if (call.kind() != Node_Kind::A_FUNCTION_CALL) return Implicit_Renamed(reference);
  const Element predefined = Implicit_Called(call, false);
  return predefined.Is_Nil() ? Nil_Element : Asis::Child(predefined, Role::NAME);
}

}  // namespace

Element Corresponding_Name_Definition(Element reference) {
  // The repairs ask about the same names again and again (three times each
  // over a whole run): the answer is kept per name, unless working it out
  // set the interface's status on its way (a failure caught inside), which
  // asking again would do again. They ask again while on the same unit, so
  // the last few thousand answers serve as well as all of a run's.
  constexpr std::size_t Kept_Answers = 4096;
  static Asis::Element_Memo<Element> known(Kept_Answers);
  if (const Element* definition = known.Find(reference)) return *definition;
  const std::uint64_t settings = Asis_Environment::Status_Settings();
  const Element definition = Name_Definition_Of(reference);
  if (Asis_Environment::Status_Settings() == settings) known.Keep(reference, definition);
  return definition;
}

Element Corresponding_Actual_Operator(Element actual) {
  if (actual.kind() != Node_Kind::A_STRING_LITERAL && actual.kind() != Node_Kind::AN_OPERATOR_SYMBOL) {
    return Nil_Element;
  }
  if (Syn::Operator_Of_Symbol(Text_Of(actual)) == Syn::Operator::NOT_AN_OPERATOR) return Nil_Element;
  Semantic_Links::Require_Current(actual);
  return Implicit_Actual(actual);
}

Element Corresponding_Name_Declaration(Element reference) {
  Element d = Corresponding_Name_Definition(reference);
  return d.Is_Nil() ? Nil_Element : Innermost_Declaration(d);
}

Element Name_Definition_Of_Name(Element name) {
  if (name.Is_Nil()) return Nil_Element;
  switch (name.kind()) {
    case Node_Kind::A_SELECTED_COMPONENT:
      return Name_Definition_Of_Name(Asis::Child(name, Role::SELECTOR));
    case Node_Kind::AN_ATTRIBUTE_REFERENCE: {
      std::string d(Asis::Name_Image(Asis::Child(name, Role::ATTRIBUTE_DESIGNATOR)));
      for (char& c : d) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (d == "base" || d == "class") return Name_Definition_Of_Name(Asis::Child(name, Role::PREFIX));
      return Nil_Element;
    }
    default:
      if (Is_Reference_Name(name.kind())) return Corresponding_Name_Definition(name);
      return Nil_Element;
  }
}

Element Corresponding_Called_Function(Element call) {
  if (call.kind() != Node_Kind::A_FUNCTION_CALL) {
    throw Asis::Asis_Inappropriate_Element("Corresponding_Called_Function needs a function call");
  }
  Element prefix = Asis::Child(call, Role::PREFIX);
  if (prefix.kind() != Node_Kind::A_SELECTED_COMPONENT && !Is_Reference_Name(prefix.kind())) return Nil_Element;
  Element d = Name_Definition_Of_Name(prefix);
  if (d.Is_Nil()) return Nil_Element;
  Element decl = Innermost_Declaration(d);
  if (Implicit_Declarations::Is_Part_Of_Implicit(decl)) return decl;
  switch (decl.kind()) {
    case Node_Kind::A_FUNCTION_DECLARATION:
    case Node_Kind::A_FUNCTION_BODY_DECLARATION:
    case Node_Kind::AN_ABSTRACT_FUNCTION_DECLARATION:
    case Node_Kind::AN_EXPRESSION_FUNCTION_DECLARATION:
    case Node_Kind::A_FUNCTION_RENAMING_DECLARATION:
    case Node_Kind::A_FUNCTION_INSTANTIATION:
    case Node_Kind::A_FUNCTION_BODY_STUB:
    case Node_Kind::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
    case Node_Kind::AN_ENUMERATION_LITERAL_SPECIFICATION:
      return decl;
    default:
      return Nil_Element;  // a call through an access value
  }
}

Asis::Selection_Kinds Selection_Kind(Element selected) {
  using SK = Asis::Selection_Kinds;
  // X.all, which the expression kinds count among the selected components.
  if (selected.kind() == Node_Kind::AN_EXPLICIT_DEREFERENCE) return SK::AN_ACCESS_OBJECT;
  if (selected.kind() != Node_Kind::A_SELECTED_COMPONENT) {
    throw Asis::Asis_Inappropriate_Element("Selection_Kind needs a selected component");
  }
  Element selector = Asis::Child(selected, Role::SELECTOR);
  Element d = Name_Definition_Of_Name(selector);
  if (d.Is_Nil()) return SK::NOT_A_SELECTION;
  Element decl = Innermost_Declaration(d);
  switch (decl.kind()) {
    case Node_Kind::A_COMPONENT_DECLARATION:
      return SK::A_RECORD_COMPONENT;
    case Node_Kind::A_DISCRIMINANT_SPECIFICATION:
      return SK::A_DISCRIMINANT;
    case Node_Kind::AN_ENTRY_DECLARATION:
    case Node_Kind::A_PROCEDURE_DECLARATION:
    case Node_Kind::A_FUNCTION_DECLARATION: {
      // An operation of a task or protected object named through the object.
      Element prefix_def = Name_Definition_Of_Name(Asis::Child(selected, Role::PREFIX));
      Element pd = prefix_def.Is_Nil() ? Nil_Element : Innermost_Declaration(prefix_def);
      Node_Kind pk = pd.kind();
      bool through_object = prefix_def.Is_Nil() || pk == Node_Kind::A_VARIABLE_DECLARATION ||
                            pk == Node_Kind::A_CONSTANT_DECLARATION || pk == Node_Kind::A_COMPONENT_DECLARATION ||
                            pk == Node_Kind::A_PARAMETER_SPECIFICATION ||
                            pk == Node_Kind::AN_OBJECT_RENAMING_DECLARATION || pk == Node_Kind::A_TASK_DECLARATION ||
                            pk == Node_Kind::A_PROTECTED_DECLARATION;
      if (decl.kind() == Node_Kind::AN_ENTRY_DECLARATION && through_object) return SK::A_TASK_ENTRY;
      return SK::AN_EXPANDED_NAME;
    }
    default:
      return SK::AN_EXPANDED_NAME;
  }
}

std::vector<Element> Corresponding_Instances(Element reference) {
  if (!Is_Reference_Name(reference.kind())) {
    throw Asis::Asis_Inappropriate_Element("Corresponding_Instances needs a name");
  }
  std::vector<Element> chain;
  const std::optional<Xref_Links::Link> l = Link_Of(reference);
  if (!l || l->reference == nullptr) return chain;
  // The .ali writes the innermost instantiation first.
  const auto& written = Instance_Of_Link(reference, *l);
  for (auto at = written.rbegin(); at != written.rend(); ++at) {
    const Element instantiation = Instantiation_At(reference, *at);
    if (instantiation.Is_Nil()) return {};
    chain.push_back(instantiation);
  }
  return chain;
}

Element Corresponding_Instance(Element reference) {
  const std::vector<Element> chain = Corresponding_Instances(reference);
  return chain.empty() ? Nil_Element : chain.front();
}

std::vector<Element> References(Element defining_name, Element within) {
  std::vector<Element> out;
  if (!Is_Defining_Name(defining_name.kind())) {
    throw Asis::Asis_Inappropriate_Element("References needs a defining name");
  }
  const Syn::Tree& t = *within.unit;
  std::vector<std::uint32_t> stack{within.node};
  std::vector<std::uint32_t> names;
  while (!stack.empty()) {
    std::uint32_t n = stack.back();
    stack.pop_back();
    if (Is_Reference_Name(t.nodes[n].kind)) names.push_back(n);
    for (std::uint32_t c : t.children(n)) stack.push_back(c);
  }
  std::sort(names.begin(), names.end(),
            [&t](std::uint32_t a, std::uint32_t b) { return t.nodes[a].first_token < t.nodes[b].first_token; });
  for (std::uint32_t n : names) {
    Element r{&t, n};
    if (r.role() == Role::ATTRIBUTE_DESIGNATOR) continue;
    const Element d = Corresponding_Name_Definition(r);
    if (d == defining_name) {
      out.push_back(r);
    } else if (Asis_Elements::Is_Part_Of_Inherited(d)) {
      // A call through a derived type names the subprogram it inherits by
      // the same name: it refers to the explicit subprogram too.
      const Element from = Implicit_Declarations::Inherited_From(Innermost_Declaration(d));
      if (!from.Is_Nil() && from == Innermost_Declaration(defining_name)) out.push_back(r);
    }
  }
  return out;
}

}  // namespace Asis_Expressions

namespace Asis_Declarations {

namespace {

Element Declaration_Arg(Element e, const char* query) {
  if (Syn::Class_Of(e.kind()) != Syn::Node_Class::Declaration) {
    throw Asis::Asis_Inappropriate_Element(std::string(query) + " needs a declaration");
  }
  return e;
}

// The unit declaration of another unit, through the library's unit
// relations.
Element Unit_Body_Of(Element decl) {
  if (decl.role() != Role::UNIT_DECLARATION) return Nil_Element;
  Asis::Compilation_Unit cu = Asis_Compilation_Units::Enclosing_Compilation_Unit(decl);
  Asis::Compilation_Unit b = Asis_Compilation_Units::Corresponding_Body(cu);
  if (b.Is_Nil() || b == cu || !Asis_Compilation_Units::Exists(b)) return Nil_Element;
  return Asis_Compilation_Units::Unit_Declaration(b);
}

}  // namespace

Element Corresponding_Body(Element declaration) {
  Element decl = Declaration_Arg(declaration, "Corresponding_Body");
  if (Groups::Is_Body(decl.kind())) return decl;
  Element name;
  const std::optional<Xref_Links::Link> l = Link_Of_Declaration(decl, name);
  if (!l) return Unit_Body_Of(decl);
  if (l->reference != nullptr && l->reference->Kind == 'b') return Nil_Element;  // a stub completing a spec
  Element subunit_body = Nil_Element;
  for (Element b : References_Of(decl, *l->entity, 'b')) {
    Element bd = Innermost_Declaration(b);
    if (bd == decl || bd.Is_Nil()) continue;
    if (Is_Subunit_Body(bd)) {
      if (subunit_body.Is_Nil()) subunit_body = bd;
      continue;
    }
    if (Groups::Is_Body(bd.kind()) || Groups::Is_Body_Stub(bd.kind())) return bd;
  }
  if (!subunit_body.Is_Nil()) return subunit_body;
  return Unit_Body_Of(decl);
}

Element Corresponding_Declaration(Element declaration) {
  Element decl = Declaration_Arg(declaration, "Corresponding_Declaration");
  if (!Groups::Is_Body(decl.kind()) && !Groups::Is_Body_Stub(decl.kind())) return decl;
  Element name;
  const std::optional<Xref_Links::Link> l = Link_Of_Declaration(decl, name);
  if (!l || l->reference == nullptr || l->reference->Kind != 'b') {
    // A library unit body whose declaration GNAT's .ali does not list.
    if (decl.role() == Role::UNIT_DECLARATION && !Is_Subunit_Body(decl)) {
      Asis::Compilation_Unit cu = Asis_Compilation_Units::Enclosing_Compilation_Unit(decl);
      Asis::Compilation_Unit d = Asis_Compilation_Units::Corresponding_Declaration(cu);
      if (!d.Is_Nil() && d != cu && Asis_Compilation_Units::Exists(d)) return Asis_Compilation_Units::Unit_Declaration(d);
    }
    return Nil_Element;
  }
  Element d = Definition_Of(name, *l->entity);
  return d.Is_Nil() ? Nil_Element : Innermost_Declaration(d);
}

Element Corresponding_Specification(Element body) { return Corresponding_Declaration(body); }

Element Corresponding_Type_Declaration(Element declaration) {
  Element decl = Declaration_Arg(declaration, "Corresponding_Type_Declaration");
  Element name;
  const std::optional<Xref_Links::Link> l = Link_Of_Declaration(decl, name);
  if (!l) return Nil_Element;
  if (l->reference != nullptr) {
    if (l->reference->Kind != 'c') return Nil_Element;
    Element d = Definition_Of(name, *l->entity);
    return d.Is_Nil() ? Nil_Element : Innermost_Declaration(d);
  }
  for (Element c : References_Of(name, *l->entity, 'c')) {
    Element cd = Innermost_Declaration(c);
    if (!cd.Is_Nil() && cd != decl) return cd;
  }
  return Nil_Element;
}

Element Corresponding_Constant_Declaration(Element defining_name) {
  if (!Is_Defining_Name(defining_name.kind())) {
    throw Asis::Asis_Inappropriate_Element("Corresponding_Constant_Declaration needs a defining name");
  }
  const std::optional<Xref_Links::Link> l = Link_Of(defining_name);
  if (!l) return Nil_Element;
  if (l->reference != nullptr) {
    if (l->reference->Kind != 'c') return Nil_Element;
    Element d = Definition_Of(defining_name, *l->entity);
    return d.Is_Nil() ? Nil_Element : Innermost_Declaration(d);
  }
  for (Element c : References_Of(defining_name, *l->entity, 'c')) return Innermost_Declaration(c);
  return Nil_Element;
}

Element Corresponding_First_Subtype(Element declaration) {
  Element decl = Declaration_Arg(declaration, "Corresponding_First_Subtype");
  for (int guard = 0; guard < 100 && decl.kind() == Node_Kind::A_SUBTYPE_DECLARATION; ++guard) {
    Element ind = Nil_Element;
    for (Element c : Asis::Children(decl)) {
      if (c.kind() == Node_Kind::A_SUBTYPE_INDICATION) ind = c;
    }
    Element mark = ind.Is_Nil() ? Nil_Element : Asis::Child(ind, Role::TYPE_MARK);
    Element d = Asis_Expressions::Name_Definition_Of_Name(mark);
    if (d.Is_Nil()) return Nil_Element;
    decl = Innermost_Declaration(d);
  }
  return decl;
}

Element Corresponding_Subunit(Element stub) {
  if (!Groups::Is_Body_Stub(stub.kind())) {
    throw Asis::Asis_Inappropriate_Element("Corresponding_Subunit needs a body stub");
  }
  Asis::Compilation_Unit cu = Asis_Compilation_Units::Enclosing_Compilation_Unit(stub);
  if (cu.Is_Nil()) return Nil_Element;
  std::string name(stub.unit->node_text(First_Name(stub).node));
  std::string key;
  for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (Asis::Compilation_Unit s : Asis_Compilation_Units::Subunits(cu)) {
    if (s.data->key == cu.data->key + "." + key) {
      return Asis_Compilation_Units::Exists(s) ? Asis_Compilation_Units::Unit_Declaration(s) : Nil_Element;
    }
  }
  return Nil_Element;
}

Element Corresponding_Body_Stub(Element subunit_body) {
  Element decl = Declaration_Arg(subunit_body, "Corresponding_Body_Stub");
  if (!Is_Subunit_Body(decl)) return Nil_Element;
  Asis::Compilation_Unit cu = Asis_Compilation_Units::Enclosing_Compilation_Unit(decl);
  Asis::Compilation_Unit parent = Asis_Compilation_Units::Corresponding_Subunit_Parent_Body(cu);
  if (parent.Is_Nil() || !Asis_Compilation_Units::Exists(parent)) return Nil_Element;
  const Syn::Tree& t = Asis_Compilation_Units::Tree_Of(parent);
  for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
    if (!Groups::Is_Body_Stub(t.nodes[n].kind)) continue;
    Element stub{&t, n};
    std::string key = cu.data->key;
    std::string name(t.node_text(First_Name(stub).node));
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == parent.data->key + "." + lower) return stub;
  }
  return Nil_Element;
}

Element Corresponding_Base_Entity(Element renaming) {
  Element decl = Declaration_Arg(renaming, "Corresponding_Base_Entity");
  if (!Groups::Is_Renaming(decl.kind())) {
    throw Asis::Asis_Inappropriate_Element("Corresponding_Base_Entity needs a renaming");
  }
  Element renamed = Asis::Child(decl, Role::RENAMED_ENTITY);
  for (int guard = 0; guard < 100 && !renamed.Is_Nil(); ++guard) {
    Element d = Asis_Expressions::Name_Definition_Of_Name(renamed);
    if (d.Is_Nil()) return renamed;
    Element dd = Innermost_Declaration(d);
    if (!Groups::Is_Renaming(dd.kind())) return renamed;
    renamed = Asis::Child(dd, Role::RENAMED_ENTITY);
  }
  return renamed;
}

Element Corresponding_Generic_Unit(Element instantiation) {
  Element decl = Declaration_Arg(instantiation, "Corresponding_Generic_Unit");
  Element name = Asis::Child(decl, Role::GENERIC_UNIT_NAME);
  Element d = Asis_Expressions::Name_Definition_Of_Name(name);
  return d.Is_Nil() ? Nil_Element : Innermost_Declaration(d);
}

Asis::Declaration_Origins Declaration_Origin(Element declaration) {
  if (Syn::Class_Of(declaration.kind()) != Syn::Node_Class::Declaration) {
    return Asis::Declaration_Origins::NOT_A_DECLARATION_ORIGIN;
  }
  return Implicit_Declarations::Origin(declaration);
}

}  // namespace Asis_Declarations

namespace Asis_Type_Definitions {

Element Corresponding_Parent_Subtype(Element derived_definition) {
  Node_Kind k = derived_definition.kind();
  if (k != Node_Kind::A_DERIVED_TYPE_DEFINITION && k != Node_Kind::A_DERIVED_RECORD_EXTENSION_DEFINITION &&
      k != Node_Kind::A_PRIVATE_EXTENSION_DEFINITION && k != Node_Kind::A_FORMAL_DERIVED_TYPE_DEFINITION) {
    throw Asis::Asis_Inappropriate_Element("Corresponding_Parent_Subtype needs a derived type definition");
  }
  Element ind = Asis::Child(derived_definition, Role::PARENT_SUBTYPE);
  Element mark = ind.kind() == Node_Kind::A_SUBTYPE_INDICATION ? Asis::Child(ind, Role::TYPE_MARK) : ind;
  Element d = Asis_Expressions::Name_Definition_Of_Name(mark);
  return d.Is_Nil() ? Nil_Element : Innermost_Declaration(d);
}

}  // namespace Asis_Type_Definitions

namespace Asis_Statements {

Element Corresponding_Called_Entity(Element call_statement) {
  Node_Kind k = call_statement.kind();
  if (k != Node_Kind::A_PROCEDURE_CALL_STATEMENT && k != Node_Kind::AN_ENTRY_CALL_STATEMENT) {
    throw Asis::Asis_Inappropriate_Element("Corresponding_Called_Entity needs a call statement");
  }
  Element name = Called_Name_Of(Asis::Child(call_statement, Role::CALLED_NAME));
  if (!Is_Reference_Name(name.kind())) return Nil_Element;
  Element d = Asis_Expressions::Corresponding_Name_Definition(name);
  if (d.Is_Nil()) return Nil_Element;
  Element decl = Innermost_Declaration(d);
  switch (decl.kind()) {
    case Node_Kind::A_VARIABLE_DECLARATION:
    case Node_Kind::A_CONSTANT_DECLARATION:
    case Node_Kind::A_COMPONENT_DECLARATION:
    case Node_Kind::A_PARAMETER_SPECIFICATION:
      return Nil_Element;  // through an access value
    default:
      return decl;
  }
}

Element Corresponding_Entry(Element accept_statement) {
  if (accept_statement.kind() != Node_Kind::AN_ACCEPT_STATEMENT) {
    throw Asis::Asis_Inappropriate_Element("Corresponding_Entry needs an accept statement");
  }
  Element name = Asis::Child(accept_statement, Role::ENTRY_NAME);
  if (!Is_Reference_Name(name.kind())) return Nil_Element;
  Element d = Asis_Expressions::Corresponding_Name_Definition(name);
  return d.Is_Nil() ? Nil_Element : Innermost_Declaration(d);
}

}  // namespace Asis_Statements

namespace Asis_Elements {

Element Corresponding_Generic_Element(Element reference) {
  return Asis_Expressions::Corresponding_Name_Definition(reference);
}
bool Is_Part_Of_Implicit(Element element) { return Implicit_Declarations::Is_Part_Of_Implicit(element); }
bool Is_Part_Of_Inherited(Element element) {
  return Implicit_Declarations::Origin(element) == Asis::Declaration_Origins::AN_IMPLICIT_INHERITED_DECLARATION;
}
bool Is_Part_Of_Instance(Element) { return false; }

}  // namespace Asis_Elements

namespace Semantic_Links {

Asis::Element Explicit_Name_Definition(Asis::Element reference) { return Asis_Expressions::Explicit_Definition(reference); }

}  // namespace Semantic_Links

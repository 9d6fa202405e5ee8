#include "asis/types/library_oracle.h"

#include <cctype>
#include <string>

#include "asis/asis_exceptions.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/library/library_state.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/semantic/standard_lookup.h"

namespace Library_Oracle {

namespace {

using Asis::Element;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;

// The last element seen of a unit of an open library; questions without an
// element (Standard's declarations) go to its library. The library is
// found again from the element each time, so that a library closed since
// is never used.
thread_local Element context;

// Looks the element's tree up without touching the tree itself, which may
// be gone with its library.
Asis_Libraries::Library_State* Library_Of(Element e) {
  if (e.Is_Nil()) return nullptr;
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(e);
  return unit.Is_Nil() ? nullptr : unit.data->library;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The declaration named Name among the visible items of a package
// declaration.
Element Visible_Declaration(Element package, std::string_view name) {
  for (Element item : Asis::Children(package, Role::VISIBLE_ITEM)) {
    for (Element n : Asis::Children(item, Role::NAME)) {
      if (Upper(Asis::Name_Image(n)) == name) return item;
    }
  }
  return Asis::Nil_Element;
}

class Library final : public Semantic_Oracle::Oracle {
 public:
  Element Definition(Element name) const override {
    if (Asis::Syntax::Class_Of(name.kind()) == Asis::Syntax::Node_Class::Defining_Name) return name;
    if (Library_Of(name) != nullptr) context = name;
    try {
      return Semantic_Links::Explicit_Name_Definition(name);
    } catch (const Asis::Asis_Error&) {
      return Asis::Nil_Element;
    }
  }

  Element Standard_Declaration(std::string_view name) const override {
    auto* current_library = Library_Of(context);
    if (current_library == nullptr) return Asis::Nil_Element;
    try {
      const auto definitions = Standard_Lookup::Definitions(*current_library, name);
      for (Element d : definitions) {
        const Element declaration = Asis::Enclosing_Element(d);
        switch (declaration.kind()) {
          case Node_Kind::A_FULL_TYPE_DECLARATION:
          case Node_Kind::A_SUBTYPE_DECLARATION:
            return declaration;
          default:
            break;
        }
      }
    } catch (const Asis::Asis_Error&) {
    }
    return Asis::Nil_Element;
  }

  Element Library_Declaration(std::string_view full_name) const override {
    auto* current_library = Library_Of(context);
    if (current_library == nullptr) return Asis::Nil_Element;
    const auto dot = full_name.rfind('.');
    if (dot == std::string_view::npos) return Asis::Nil_Element;
    const std::string key = Lower(full_name.substr(0, dot));
    const std::string name = Upper(full_name.substr(dot + 1));
    try {
      Asis::Compilation_Unit unit;
      auto& s = *current_library;
      if (auto it = s.declarations.find(key); it != s.declarations.end()) {
        unit = Asis::Compilation_Unit{it->second};
      } else if (const std::string* r = Asis_Libraries::Runtime_Source(s, key, true)) {
        unit = Asis_Libraries::Unit_Of_Source(s, *r);
      } else if (key.find('.') == std::string::npos && !Asis_Libraries::Runtime_Directory().empty()) {
        // A root unit of the runtime is the file of its own name.
        unit = Asis_Libraries::Unit_Of_Source(s, Asis_Libraries::Runtime_Directory() + "/" + key + ".ads");
      }
      if (unit.Is_Nil()) return Asis::Nil_Element;
      return Visible_Declaration(Asis_Compilation_Units::Unit_Declaration(unit), name);
    } catch (const Asis::Asis_Error&) {
      return Asis::Nil_Element;
    }
  }

  Element Completion(Element declaration) const override {
    try {
      switch (declaration.kind()) {
        case Node_Kind::A_DEFERRED_CONSTANT_DECLARATION: {
          const Element full = Asis_Declarations::Corresponding_Constant_Declaration(
              Asis::Child(declaration, Role::NAME));
          return full.kind() == Node_Kind::A_CONSTANT_DECLARATION ? full : Asis::Enclosing_Element(full);
        }
        default:
          return Asis_Declarations::Corresponding_Type_Declaration(declaration);
      }
    } catch (const Asis::Asis_Error&) {
      return Asis::Nil_Element;
    }
  }
};

}  // namespace

const Semantic_Oracle::Oracle& Instance() {
  static const Library library;
  return library;
}

void Set_Context(Element element) {
  // An element of no open library (a parsed tree of a test) leaves no
  // library to ask.
  context = Library_Of(element) != nullptr ? element : Asis::Nil_Element;
}

}  // namespace Library_Oracle

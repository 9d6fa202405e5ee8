// Parsed Ada fixture units with an oracle that resolves names by their text:
// the nearest declaration of the name before it in the same unit, else one
// of another unit, else one of a small Standard. Fixtures keep their names
// unique enough for that to be right; it stands in for the library's links
// in the tests of types, static values and normalization.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "asis/syntax/parser.h"
#include "asis/types/expression_types.h"
#include "asis/types/semantic_oracle.h"
#include "asis/types/universal_types.h"

namespace Parsed_Fixture {

using Asis::Element;
using Asis::Syntax::Node_Class;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;

inline std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Standard as far as the tests need it, with the 256 literals of CHARACTER
// (the controls named as identifiers).
inline std::string Standard_Text() {
  static const char* controls[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF",
                                   "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                   "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  std::string literals;
  for (int pos = 0; pos < 256; ++pos) {
    if (pos < 32) {
      literals += controls[pos];
    } else if (pos >= 127 && pos < 160) {
      literals += "C_" + std::to_string(pos);
    } else {
      literals += std::string("'") + static_cast<char>(pos) + "'";
    }
    literals += pos == 255 ? "" : ", ";
  }
  return "package STANDARD is\n"
         "   type BOOLEAN is (FALSE, TRUE);\n"
         "   type INTEGER is range -2 ** 31 .. 2 ** 31 - 1;\n"
         "   subtype NATURAL is INTEGER range 0 .. INTEGER'LAST;\n"
         "   subtype POSITIVE is INTEGER range 1 .. INTEGER'LAST;\n"
         "   type LONG_LONG_INTEGER is range -2 ** 63 .. 2 ** 63 - 1;\n"
         "   type FLOAT is digits 6 range -16#0.FFFF_FF#E+32 .. 16#0.FFFF_FF#E+32;\n"
         "   type CHARACTER is (" +
         literals +
         ");\n"
         "   type STRING is array (POSITIVE range <>) of CHARACTER;\n"
         "   type DURATION is delta 0.000000001 range -((2 ** 63 - 1) * 0.000000001) .. +((2 ** 63 - 1) * "
         "0.000000001);\n"
         "end STANDARD;\n";
}

class Units final : public Semantic_Oracle::Oracle {
 public:
  // Parses Standard and the units (each a compilation unit's text).
  explicit Units(const std::vector<std::string>& texts) {
    standard_ = Asis::Syntax::Parse_Unit("standard.ads", Standard_Text());
    int n = 0;
    for (const auto& text : texts) units_.push_back(Asis::Syntax::Parse_Unit("unit" + std::to_string(++n) + ".ada", text));
  }

  Element Definition(Element name) const override {
    if (name.kind() == Node_Kind::AN_OPERATOR_SYMBOL) return Operator_Definition(name);
    return Name_Definition(name);
  }

  Element Name_Definition(Element name) const {
    std::string wanted(Asis::Name_Image(name));
    const bool character = name.kind() == Node_Kind::A_CHARACTER_LITERAL;
    if (!character) wanted = Unquoted(Upper(wanted));
    // The nearest defining name before the reference in its own unit, but
    // never the name being declared by the reference's own declaration.
    Element best;
    for (std::uint32_t i = 1; i < name.unit->nodes.size() && i < name.node; ++i) {
      if (Matches(Element{name.unit, i}, wanted, character)) best = Element{name.unit, i};
    }
    if (!best.Is_Nil()) return best;
    for (const auto& u : units_) {
      if (u.get() == name.unit) continue;
      for (std::uint32_t i = 1; i < u->nodes.size(); ++i) {
        if (Matches(Element{u.get(), i}, wanted, character)) return Element{u.get(), i};
      }
    }
    for (std::uint32_t i = 1; i < standard_->nodes.size(); ++i) {
      if (Matches(Element{standard_.get(), i}, wanted, character)) return Element{standard_.get(), i};
    }
    return Asis::Nil_Element;
  }

  // The full type declaration of the same name later in the same unit.
  Element Completion(Element declaration) const override {
    const Element name = Asis::Child(declaration, Role::NAME);
    for (std::uint32_t i = declaration.node + 1; i < declaration.unit->nodes.size(); ++i) {
      const Element e{declaration.unit, i};
      if (e.kind() == Node_Kind::A_DEFINING_IDENTIFIER && Upper(Asis::Name_Image(e)) == Upper(Asis::Name_Image(name))) {
        const Element d = Asis::Enclosing_Element(e);
        if (d.kind() == Node_Kind::A_FULL_TYPE_DECLARATION || d.kind() == Node_Kind::A_CONSTANT_DECLARATION) return d;
      }
    }
    return Asis::Nil_Element;
  }

  Element Standard_Declaration(std::string_view name) const override {
    for (std::uint32_t i = 1; i < standard_->nodes.size(); ++i) {
      const Element e{standard_.get(), i};
      if (Asis::Syntax::Class_Of(e.kind()) == Node_Class::Defining_Name && Upper(Asis::Name_Image(e)) == name) {
        return Asis::Enclosing_Element(e);
      }
    }
    return Asis::Nil_Element;
  }

  // The unit's tree; 0 is the first unit given.
  const Asis::Syntax::Tree& Unit(std::size_t i = 0) const { return *units_.at(i); }

  // The first declaration in any unit whose first defining name is Name.
  Element Declaration(std::string_view name) const {
    for (const auto& u : units_) {
      for (std::uint32_t i = 1; i < u->nodes.size(); ++i) {
        const Element e{u.get(), i};
        if (Asis::Syntax::Class_Of(e.kind()) == Node_Class::Defining_Name && Upper(Asis::Name_Image(e)) == Upper(name)) {
          return Asis::Enclosing_Element(e);
        }
      }
    }
    ADD_FAILURE() << "no declaration " << name;
    return Asis::Nil_Element;
  }

  // The initial value of the object declaration named Name.
  Element Initial_Value(std::string_view name) const {
    return Asis::Child(Declaration(name), Role::INITIAL_VALUE);
  }

  // The first node of the kind whose text is Text, in any unit.
  Element Find(Node_Kind kind, std::string_view text) const {
    for (const auto& u : units_) {
      for (std::uint32_t i = 1; i < u->nodes.size(); ++i) {
        const Element e{u.get(), i};
        if (e.kind() == kind && Asis::Element_Image(e) == text) return e;
      }
    }
    ADD_FAILURE() << "no " << Asis::Syntax::Kind_Image(kind) << " " << text;
    return Asis::Nil_Element;
  }

 private:
  std::shared_ptr<Asis::Syntax::Tree> standard_;
  std::vector<std::shared_ptr<Asis::Syntax::Tree>> units_;

  // A user's operator of the symbol whose first parameter's type mark
  // names the type of the call's first operand; none for predefined ones.
  Element Operator_Definition(Element symbol) const {
    // Typing the operand may come back here for an operand's operand: answer
    // those as predefined.
    static thread_local bool busy = false;
    if (busy) return Asis::Nil_Element;
    busy = true;
    const Element result = User_Operator(symbol);
    busy = false;
    return result;
  }

  Element User_Operator(Element symbol) const {
    const Element call = Asis::Enclosing_Element(symbol);
    const auto associations = Asis::Children(call, Role::ASSOCIATION);
    if (associations.empty()) return Asis::Nil_Element;
    const Element operand_type = Expression_Types::Type_Of(Asis::Child(associations.front(), Role::ACTUAL));
    const Element name = Asis::Child(operand_type, Role::NAME);
    if (name.Is_Nil()) return Asis::Nil_Element;
    const Element candidate = Name_Definition(symbol);
    if (candidate.Is_Nil()) return candidate;
    const Element parameter = Asis::Child(Asis::Enclosing_Element(candidate), Role::PARAMETER);
    const Element mark = Asis::Child(parameter, Role::DEFINITION);
    return Upper(Asis::Name_Image(mark)) == Upper(Asis::Name_Image(name)) ? candidate : Asis::Nil_Element;
  }

  // An operator symbol's designator without its quotation marks.
  static std::string Unquoted(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
  }

  static bool Matches(Element e, const std::string& wanted, bool character) {
    if (Asis::Syntax::Class_Of(e.kind()) != Node_Class::Defining_Name) return false;
    if (e.kind() == Node_Kind::A_DEFINING_EXPANDED_NAME) return false;
    const std::string text(Asis::Name_Image(e));
    return character ? text == wanted : Unquoted(Upper(text)) == wanted;
  }
};

// The name of a type view, for comparisons: the first defining name of a
// declaration (UNIVERSAL_INTEGER and the like for the universal types,
// which have no text), or the node kind of an anonymous definition.
inline std::string View_Name(Element view) {
  if (view.Is_Nil()) return "<nil>";
  if (Universal_Types::Is_Universal(view)) {
    static const char* names[] = {"UNIVERSAL_INTEGER", "UNIVERSAL_REAL", "UNIVERSAL_FIXED", "UNIVERSAL_ACCESS"};
    return names[static_cast<int>(Universal_Types::Which(view))];
  }
  const Element name = Asis::Child(view, Role::NAME);
  if (!name.Is_Nil()) return Upper(Asis::Name_Image(name));
  return std::string(Asis::Syntax::Kind_Image(view.kind()));
}

}  // namespace Parsed_Fixture

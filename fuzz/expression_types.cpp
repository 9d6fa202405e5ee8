// Fuzz target: the type and the expected type of every expression of a
// unit, and for each call the derived type it is made through. The unit is
// either the input's text itself (mutated units), or one generated from the
// input's bytes (first byte even): a fixed set of declarations (numeric and
// string types, a tagged type and a type derived from it, a generic package
// and an instance, user-defined operators, use clauses) and statements
// whose expressions the bytes build: operator chains, calls with
// positional and named associations nested in each other, aggregates,
// attributes, qualified expressions, conversions, literals. Names resolve
// by their text (the nearest declaration before the reference, else one of
// a small Standard), which links a name to a wrong declaration as often as
// to a right one: the typing must end, quickly, whatever the links say.
// Run it with -timeout=N, so that a slow input is reported as a crash is.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "asis/syntax/parser.h"
#include "asis/syntax/tree.h"
#include "asis/types/expression_types.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/semantic_oracle.h"

namespace {

using Asis::Element;
using Asis::Syntax::Node_Class;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::string Unquoted(std::string s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

const char* const Standard_Text =
    "package STANDARD is\n"
    "   type BOOLEAN is (FALSE, TRUE);\n"
    "   type INTEGER is range -2 ** 31 .. 2 ** 31 - 1;\n"
    "   subtype NATURAL is INTEGER range 0 .. INTEGER'LAST;\n"
    "   subtype POSITIVE is INTEGER range 1 .. INTEGER'LAST;\n"
    "   type FLOAT is digits 6;\n"
    "   type CHARACTER is (NUL, ' ', 'a', 'b', 'c', 'x', 'y', 'z');\n"
    "   type STRING is array (POSITIVE range <>) of CHARACTER;\n"
    "end STANDARD;\n";

// Resolves a name to the nearest defining name of its text before it in its
// unit, else to one of Standard. The defining names are indexed by their
// text once per unit, so that a long unit costs no more per name than a
// short one.
class Text_Oracle final : public Semantic_Oracle::Oracle {
 public:
  Text_Oracle(std::shared_ptr<Asis::Syntax::Tree> standard, std::shared_ptr<Asis::Syntax::Tree> unit)
      : standard_(std::move(standard)), unit_(std::move(unit)) {
    Index(*standard_, standard_names_);
    Index(*unit_, unit_names_);
  }

  Element Definition(Element name) const override {
    if (Asis::Syntax::Class_Of(name.kind()) == Node_Class::Defining_Name) return name;
    const std::string wanted = Key(name);
    if (wanted.empty()) return Asis::Nil_Element;
    if (name.unit == unit_.get()) {
      if (const auto found = unit_names_.find(wanted); found != unit_names_.end()) {
        const auto& nodes = found->second;
        const auto after = std::lower_bound(nodes.begin(), nodes.end(), name.node);
        if (after != nodes.begin()) return Element{unit_.get(), *(after - 1)};
      }
    }
    if (const auto found = standard_names_.find(wanted); found != standard_names_.end()) {
      return Element{standard_.get(), found->second.front()};
    }
    return Asis::Nil_Element;
  }

  Element Standard_Declaration(std::string_view name) const override {
    const auto found = standard_names_.find(std::string(name));
    if (found == standard_names_.end()) return Asis::Nil_Element;
    return Asis::Enclosing_Element(Element{standard_.get(), found->second.front()});
  }

 private:
  using Names = std::unordered_map<std::string, std::vector<std::uint32_t>>;
  std::shared_ptr<Asis::Syntax::Tree> standard_;
  std::shared_ptr<Asis::Syntax::Tree> unit_;
  Names standard_names_;
  Names unit_names_;

  // A character literal by its text, any other name in upper case without
  // the quotation marks of an operator symbol.
  static std::string Key(Element name) {
    const std::string text(Asis::Name_Image(name));
    if (name.kind() == Node_Kind::A_CHARACTER_LITERAL || name.kind() == Node_Kind::A_DEFINING_CHARACTER_LITERAL) {
      return text;
    }
    return Unquoted(Upper(text));
  }

  static void Index(const Asis::Syntax::Tree& tree, Names& names) {
    for (std::uint32_t i = 1; i < tree.nodes.size(); ++i) {
      const Element e{&tree, i};
      if (Asis::Syntax::Class_Of(e.kind()) != Node_Class::Defining_Name) continue;
      if (e.kind() == Node_Kind::A_DEFINING_EXPANDED_NAME) continue;
      names[Key(e)].push_back(i);
    }
  }
};

// Builds expressions from the bytes of the input, one choice a byte.
class Generator {
 public:
  Generator(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool More() const { return at_ < size_; }

  std::string Expression(int depth) {
    const unsigned choice = Next() % (depth > 12 ? 6 : 22);
    switch (choice) {
      case 0:
        return std::to_string(Next() % 100);
      case 1:
        return std::to_string(Next() % 10) + ".5";
      case 2:
        return "\"s\"";
      case 3:
        return "'a'";
      case 4: {
        static const char* names[] = {"N", "F", "S", "B", "D", "V", "Q", "Inst.Cell", "X", "C"};
        return names[Next() % 10];
      }
      case 5:
        return "null";
      case 6:
      case 7: {
        static const char* ops[] = {" + ", " - ", " * ", " & ", " = ", " < ", " and ", " mod ", " ** ", " / "};
        std::string chain = Expression(depth + 1);
        for (unsigned n = Next() % 6 + 1; n > 0; --n) chain += ops[Next() % 10] + Expression(depth + 1);
        return chain;
      }
      case 8:
        return "Twice (" + Expression(depth + 1) + ")";
      case 9:
        return "Join (Left => " + Expression(depth + 1) + ", Right => " + Expression(depth + 1) + ")";
      case 10:
        return "Join (" + Expression(depth + 1) + ", " + Expression(depth + 1) + ")";
      case 11:
        return "Area (" + Expression(depth + 1) + ")";
      case 12:
        return "(" + Expression(depth + 1) + ")";
      case 13:
        return "(" + Expression(depth + 1) + ", " + Expression(depth + 1) + ")";
      case 14:
        return "(Size => " + Expression(depth + 1) + ")";
      case 15:
        return "Integer'Image (" + Expression(depth + 1) + ")";
      case 16:
        return "Real'(" + Expression(depth + 1) + ")";
      case 17:
        return "Integer (" + Expression(depth + 1) + ")";
      case 18:
        return "Inst.Get (" + Expression(depth + 1) + ")";
      case 19:
        return "V (" + Expression(depth + 1) + ")";
      case 20:
        return "S (1 .. " + Expression(depth + 1) + ")";
      default:
        return "(if " + Expression(depth + 1) + " then " + Expression(depth + 1) + " else " + Expression(depth + 1) +
               ")";
    }
  }

  std::string Statement() {
    switch (Next() % 5) {
      case 0:
        return "      N := " + Expression(0) + ";\n";
      case 1:
        return "      Put (" + Expression(0) + ");\n";
      case 2:
        return "      Put (Item => " + Expression(0) + ");\n";
      case 3:
        return "      Q := " + Expression(0) + ";\n";
      default:
        return "      if " + Expression(0) + " then\n         Put (" + Expression(0) + ");\n      end if;\n";
    }
  }

 private:
  unsigned Next() { return at_ < size_ ? data_[at_++] : 0; }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

const char* const Prelude =
    "procedure Fuzz is\n"
    "   type Real is digits 15;\n"
    "   type Vector is array (1 .. 4) of Real;\n"
    "   type Shape is tagged record\n"
    "      Size : Integer := 1;\n"
    "   end record;\n"
    "   function Area (S : Shape) return Integer;\n"
    "   type Square is new Shape with null record;\n"
    "   function Twice (X : Integer) return Integer;\n"
    "   function Join (Left, Right : String) return String;\n"
    "   function \"*\" (L : Real; V : Vector) return Vector;\n"
    "   function \"&\" (L : Shape; R : Integer) return Shape;\n"
    "   procedure Put (Item : String);\n"
    "   generic\n"
    "      type Item is private;\n"
    "   package Cells is\n"
    "      type Cell is new Shape with record\n"
    "         Value : Item;\n"
    "      end record;\n"
    "      function Get (C : Cell) return Item;\n"
    "   end Cells;\n"
    "   package Inst is new Cells (Integer);\n"
    "   use Inst;\n"
    "   N : Integer := 0;\n"
    "   F : Real := 1.0;\n"
    "   S : String (1 .. 3) := \"abc\";\n"
    "   B : Square;\n"
    "   D : Shape'Class := B;\n"
    "   V : Vector;\n"
    "   Q : Real;\n"
    "   X : Inst.Cell;\n"
    "   C : Character := 'x';\n"
    "begin\n";

// The unit's text: the input itself, or one generated from it.
std::string Unit_Text(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || (data[0] & 1) != 0) return std::string(reinterpret_cast<const char*>(data), size);
  Generator generator(data + 1, size - 1);
  std::string text = Prelude;
  for (int n = 0; n < 32 && generator.More(); ++n) text += generator.Statement();
  text += "   null;\nend Fuzz;\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::shared_ptr<Asis::Syntax::Tree> standard = Asis::Syntax::Parse_Unit("standard.ads", Standard_Text);
  // A tree's address may be taken again by the next input's tree: what is
  // kept per type (implicit declarations) is told apart by the file name.
  static std::uint64_t count = 0;
  std::shared_ptr<Asis::Syntax::Tree> unit;
  try {
    unit = Asis::Syntax::Parse_Unit("fuzz" + std::to_string(++count) + ".adb", Unit_Text(data, size));
  } catch (const Asis::Syntax::Syntax_Error&) {
    return 0;
  }
  const Text_Oracle oracle(standard, unit);
  const Semantic_Oracle::Scoped_Oracle installed(oracle);
  for (std::uint32_t node = 1; node < unit->nodes.size(); ++node) {
    const Element e{unit.get(), node};
    if (Asis::Syntax::Class_Of(e.kind()) != Node_Class::Expression) continue;
    (void)Expression_Types::Type_Of(e);
    (void)Expression_Types::Expected_Type(e);
    if (e.kind() == Node_Kind::A_FUNCTION_CALL) {
      (void)Expression_Types::Inherited_Through(e);
      (void)Implicit_Declarations::Called_Inherited(e);
    }
  }
  return 0;
}

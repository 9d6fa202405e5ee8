// The definition of every name of a small compiled program, and the forms
// its ambiguous constructs settle to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "asis/asis_exceptions.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/program_view.h"
#include "asis/semantic/semantic_queries.h"

namespace {

namespace Syn = Asis::Syntax;
using Asis::Element;
namespace CU = Asis_Compilation_Units;

std::string File_Of(const Syn::Tree& t) {
  std::size_t slash = t.file_name.rfind('/');
  return slash == std::string::npos ? t.file_name : t.file_name.substr(slash + 1);
}

std::string Where(Element e) {
  if (e.Is_Nil()) return "nil";
  Asis::Span s = Asis::Element_Span(e);
  return File_Of(*e.unit) + ":" + std::to_string(s.First_Line) + ":" + std::to_string(s.First_Column);
}

bool Is_Name(Syn::Node_Kind k) {
  return k == Syn::Node_Kind::AN_IDENTIFIER || k == Syn::Node_Kind::AN_OPERATOR_SYMBOL ||
         k == Syn::Node_Kind::A_CHARACTER_LITERAL || k == Syn::Node_Kind::AN_ENUMERATION_LITERAL;
}

// "line:column name -> file:line:column" for every name of the unit's tree
// that is part of the unit (the parent name of separate (...) is not).
std::vector<std::string> Definition_Table(const Syn::Tree& t) {
  std::vector<std::pair<std::uint32_t, std::string>> rows;
  for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
    if (!Is_Name(t.nodes[n].kind)) continue;
    Element e{&t, n};
    bool attached = true;
    for (Element x = e; !x.Is_Nil(); x = Asis::Enclosing_Element(x)) {
      if (x.data().parent == Syn::No_Node && x.role() == Syn::Role::NONE) attached = false;
    }
    if (!attached) continue;
    Asis::Span s = Asis::Element_Span(e);
    std::string row = std::to_string(s.First_Line) + ":" + std::to_string(s.First_Column) + " " +
                      std::string(t.node_text(n)) + " -> " +
                      Where(Asis_Expressions::Corresponding_Name_Definition(e));
    rows.emplace_back(t.nodes[n].first_token, row);
  }
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> out;
  for (auto& r : rows) out.push_back(r.second);
  return out;
}

bool Is_Form(Syn::Node_Kind k) {
  using K = Syn::Node_Kind;
  return k == K::A_FUNCTION_CALL || k == K::AN_INDEXED_COMPONENT || k == K::A_SLICE || k == K::A_TYPE_CONVERSION ||
         k == K::AN_ENUMERATION_LITERAL || k == K::A_PROCEDURE_CALL_STATEMENT || k == K::AN_ENTRY_CALL_STATEMENT;
}

// "line:column kind text" of every call, component, slice, conversion,
// enumeration literal and call statement, marked when still provisional.
std::vector<std::string> Forms_Table(const Syn::Tree& t) {
  std::vector<std::pair<std::pair<std::uint32_t, std::uint32_t>, std::string>> rows;
  for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
    if (!Is_Form(t.nodes[n].kind)) continue;
    Element e{&t, n};
    Asis::Span s = Asis::Element_Span(e);
    std::string row = std::to_string(s.First_Line) + ":" + std::to_string(s.First_Column) + " " +
                      std::string(Syn::Kind_Image(t.nodes[n].kind)) + " " + Asis::Element_Image(e);
    if (t.nodes[n].flags & Syn::IS_PROVISIONAL) row += " (provisional)";
    rows.push_back({{t.nodes[n].first_token, t.nodes[n].last_token}, row});
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.first.first != b.first.first ? a.first.first < b.first.first : a.first.second > b.first.second;
  });
  std::vector<std::string> out;
  for (auto& r : rows) out.push_back(r.second);
  return out;
}

class Program : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new Ada_Fixture::Temp_Dir;
    view_ = Program_View::Build(*dir_, compile_output_);
    library_ = new Asis_Libraries::Library;
    Asis_Libraries::Associate(*library_, view_);
    Asis_Libraries::Open(*library_);
  }
  static void TearDownTestSuite() {
    delete library_;
    delete dir_;
  }
  static CU::Compilation_Unit Unit(const std::string& file) {
    for (auto u : CU::Compilation_Units(*library_)) {
      if (CU::Unique_Name(u) == view_ + "/" + file) return u;
    }
    return Asis::Nil_Compilation_Unit;
  }
  static inline Ada_Fixture::Temp_Dir* dir_ = nullptr;
  static inline std::string view_;
  static inline std::string compile_output_;
  static inline Asis_Libraries::Library* library_ = nullptr;
};

TEST_F(Program, PrintTables) {
  ASSERT_EQ(compile_output_.find("compile failed"), std::string::npos) << compile_output_;
  for (const auto& [file, text] : Program_View::Units()) {
    auto u = Unit(file);
    ASSERT_FALSE(u.Is_Nil()) << file;
    std::cout << "== " << file << "\n";
    for (const auto& row : Definition_Table(CU::Tree_Of(u))) std::cout << row << "\n";
    for (const auto& row : Forms_Table(CU::Tree_Of(u))) std::cout << row << "\n";
  }
}

}  // namespace

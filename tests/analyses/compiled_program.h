// A small view of Ada units, compiled with the environment's compile command
// and opened as the program library, for the tests of the usage analyses.
//
//   class MySuite : public Test_Programs::Compiled_Program_Suite<MySuite> {
//    public:
//     static Test_Programs::Units Sources() { return {{"p.1.ada", "..."}}; }
//   };
//
// The view is compiled once per suite. Elements are found by their text and
// line in a unit file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"
#include "asis/xref/ada_fixture.h"
#include "fixtures/element_lookup.h"
#include "environment/path_names.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "repair/program_model_services.h"

namespace Test_Programs {

using Asis::Compilation_Unit;
using Asis::Element;
using Units = std::vector<std::pair<std::string, std::string>>;

template <typename Suite>
class Compiled_Program_Suite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new Ada_Fixture::Temp_Dir;
    view_ = *dir_ / "an.wrk";
    for (const auto& [name, text] : Suite::Sources()) Ada_Fixture::Write(view_ + "/" + name, text);
    const Ada_Fixture::Run_Result r = Ada_Fixture::Run_Program({std::string(SENDREL_BIN_DIR) + "/compile", view_});
    ASSERT_EQ(r.Status, 0) << r.Output;
    for (const auto& [name, text] : Suite::Late_Sources()) Ada_Fixture::Write(view_ + "/" + name, text);
    Program_Model_Services::Initialize();
    Asis_Library::Open(view_);
  }
  static void TearDownTestSuite() {
    Asis_Library::Close();
    Program_Model_Services::Finalize();
    delete dir_;
    dir_ = nullptr;
  }

  // Units written after the compile (never compiled).
  static Units Late_Sources() { return {}; }

  static Compilation_Unit Unit(const std::string& file) {
    return Ada_Program::Compilation_Unit_Of(Directory_Utilities::Path_Names::Resolve(view_ + "/" + file));
  }
  static Element Unit_Declaration(const std::string& file) {
    return Asis_Compilation_Units::Unit_Declaration(Unit(file));
  }

  // The index-th element on Line of the file whose text is Text (names
  // before the names and expressions they are part of: the innermost
  // element first, in source order).
  static Element At(const std::string& file, int line, const std::string& text, std::size_t index = 0) {
    const Asis::Syntax::Tree& tree = Asis_Compilation_Units::Tree_Of(Unit(file));
    std::size_t seen = 0;
    for (std::uint32_t n = 1; n < tree.nodes.size(); ++n) {
      const Element e{&tree, n};
      if (Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::NOT_AN_ELEMENT) continue;
      if (Asis_Text::First_Line_Number(e) != line || Asis_Text::Image(e) != text) continue;
      if (seen++ == index) return e;
    }
    ADD_FAILURE() << "no \"" << text << "\" on line " << line << " of " << file;
    return Asis::Nil_Element;
  }

  // The declaration in the file whose first defining name is Name.
  static Element Declaration(const std::string& file, const std::string& name, std::size_t index = 0) {
    return Element_Lookup::Declaration(Asis_Compilation_Units::Tree_Of(Unit(file)), name, index, file);
  }

  // The file name of a unit.
  static std::string File_Of(Compilation_Unit unit) {
    const std::string name = Asis_Compilation_Units::Unique_Name(unit);
    return name.substr(name.rfind('/') + 1);
  }
  // "text@line" of an element, "nil" for Nil_Element.
  static std::string Where(Element e) {
    if (e.Is_Nil()) return "nil";
    return Asis_Text::Image(e) + "@" + std::to_string(Asis_Text::First_Line_Number(e));
  }

  static inline Ada_Fixture::Temp_Dir* dir_ = nullptr;
  static inline std::string view_;
};

}  // namespace Test_Programs

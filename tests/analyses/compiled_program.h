// A small view of Ada units, compiled with the environment's compile command
// and opened as the program library, for the tests of the usage analyses.
//
//   class MySuite : public Test_Programs::Compiled_Program_Suite<MySuite> {
//    public:
//     static Test_Programs::Units Sources() { return {{"p.1.ada", "..."}}; }
//   };
//
// The view is compiled once per suite (see fixtures/compiled_library.h), with
// the program model's services installed. Elements are found by their text
// and line in a unit file.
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
#include "driver/program_model_services.h"
#include "fixtures/compiled_library.h"

namespace Test_Programs {

using Asis::Compilation_Unit;
using Asis::Element;
using Units = Compiled_Library::Units;

template <typename Suite>
class Compiled_Program_Suite : public Compiled_Library::Suite<Suite> {
  using Base = Compiled_Library::Suite<Suite>;

 protected:
  // The analyses ask the program model through the services the command
  // installs, so they are installed for the suite as well.
  static void SetUpTestSuite() {
    Program_Model_Services::Initialize();
    Base::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    Base::TearDownTestSuite();
    Program_Model_Services::Finalize();
  }

  using Base::Declaration;
  using Base::Unit;
  using Base::Unit_Declaration;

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

};

}  // namespace Test_Programs

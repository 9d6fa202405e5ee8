// pretty_print FILE...
//
// Checks that each unit file parses as one Ada compilation unit, in the
// language of its view (Ada 83 for a view whose COMPILER_KEY switch does not
// name Ada 95, Ada 95 for any other view, the latest Ada for a file outside
// any view). A syntax error is reported as file:line:column: message on
// standard error; so is a file that holds no unit at all (only comments, or
// context clauses without a library item), which the parser alone would
// accept as an empty compilation. A compilation of pragmas alone (such as a
// body file holding only "pragma No_Body;") is legal and passes. The file is
// never changed: this command does not reformat.
//
// Exit status 0 when every file parses, 1 when any does not, 2 for a bad
// command line.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "asis/syntax/parser.h"
#include "environment/ada_utilities.h"
#include "environment/directory_utilities.h"
#include "environment/traversal_utilities.h"

namespace {

namespace DU = Directory_Utilities;
using Asis::Syntax::Language_Version;

constexpr const char* Usage = "usage: pretty_print FILE...";

Language_Version Version_Of(const std::string& File) {
  std::filesystem::path P(File);
  if (P.is_relative()) P = std::filesystem::current_path() / P;
  const DU::Object O = DU::Make_Object(P.lexically_normal().string(), true);
  if (DU::Is_Null(DU::Traversal_Utilities::Enclosing_View(O))) return Language_Version::ADA_2022;
  return DU::Ada_Utilities::Is_Ada95_View(O) ? Language_Version::ADA_95 : Language_Version::ADA_83;
}

// The compilation holds no library item: nothing at all, or context clauses
// that no unit follows. Pragmas alone make a legal compilation.
bool Lacks_Unit(const Asis::Syntax::Tree& Tree) {
  if (Tree.child(Asis::Syntax::No_Node, Asis::Syntax::Role::UNIT_DECLARATION) != Asis::Syntax::No_Node) return false;
  const auto Items = Tree.children(Asis::Syntax::No_Node);
  if (Items.empty()) return true;
  for (const std::uint32_t Item : Items) {
    if (Asis::Syntax::Class_Of(Tree.nodes[Item].kind) != Asis::Syntax::Node_Class::Pragma) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "pretty_print: no file named\n" << Usage << "\n";
    return 2;
  }
  int Status = 0;
  for (int I = 1; I < argc; ++I) {
    const std::string File = argv[I];
    try {
      Asis::Syntax::Parse_Options Options;
      Options.version = Version_Of(File);
      const auto Tree = Asis::Syntax::Parse_File(File, Options);
      if (Lacks_Unit(*Tree)) {
        const auto End = static_cast<std::uint32_t>(Tree->tokens.size() - 1);
        throw Asis::Syntax::Syntax_Error(File, static_cast<int>(Tree->line_of(End)),
                                         static_cast<int>(Tree->column(End)), "compilation unit expected");
      }
    } catch (const Asis::Syntax::Syntax_Error& E) {
      std::cerr << E.what() << "\n";
      Status = 1;
    } catch (const std::exception& E) {
      std::cerr << "pretty_print: " << File << ": " << E.what() << "\n";
      Status = 1;
    }
  }
  return Status;
}

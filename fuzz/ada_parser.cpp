// Fuzz target: the lexer and parser on any bytes. A unit either parses into
// a consistent tree or is refused with Syntax_Error; nothing else may happen.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "asis/syntax/dump.h"
#include "asis/syntax/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Asis::Syntax;
  std::string text(reinterpret_cast<const char*>(data), size);
  for (auto version : {Language_Version::ADA_83, Language_Version::ADA_2022}) {
    std::shared_ptr<Tree> tree;
    try {
      tree = Parse_Unit("fuzz.adb", text, Parse_Options{version});
    } catch (const Syntax_Error&) {
      continue;
    }
    // Every child names its parent, and lies within the parent's tokens.
    for (std::uint32_t n = 0; n < tree->nodes.size(); ++n) {
      const Node& parent = tree->nodes[n];
      for (std::uint32_t c : tree->children(n)) {
        const Node& child = tree->nodes[c];
        if (n != 0 && child.parent != n) std::abort();
        if (child.first_token == No_Token || parent.first_token == No_Token) continue;
        if (child.first_token < parent.first_token || child.last_token > parent.last_token) std::abort();
        if (child.first_token > child.last_token) std::abort();
      }
    }
    (void)Dump(*tree);
  }
  return 0;
}

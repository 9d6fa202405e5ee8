// Reading one compilation unit into its syntax tree.
#pragma once

#include <memory>
#include <string>

#include "asis/syntax/lexer.h"
#include "asis/syntax/tree.h"

namespace Asis::Syntax {

struct Parse_Options {
  // Decides which words are reserved (protected, interface, some, ...).
  Language_Version version = Language_Version::ADA_2022;
};

// Parses the text of one source file holding one compilation unit (context
// clauses, the unit, compilation pragmas). Raises Syntax_Error, whose message
// reads file:line:column: message, when the text is not a compilation unit.
std::shared_ptr<Tree> Parse_Unit(std::string file_name, std::string text, Parse_Options options = {});

// The message of the Syntax_Error raised where constructs are nested past
// the parser's depth limit (about 250 levels), which keeps its stack small.
inline constexpr const char* Nesting_Too_Deep = "nesting too deep";

// Reads the file and parses it; a file that cannot be read raises
// Syntax_Error at line 1, column 1.
std::shared_ptr<Tree> Parse_File(const std::string& path, Parse_Options options = {});

// The forms that the parser cannot tell apart alone, and what the semantic
// half settles them to once it knows what the names denote.
enum class Settled_Form : std::uint8_t {
  FUNCTION_CALL,        // F (X): a call (the parser's guess)
  INDEXED_COMPONENT,    // F (X): an array component
  TYPE_CONVERSION,      // F (X): a conversion to the type F
  SLICE,                // F (X): a slice by the discrete subtype X
  ENUMERATION_LITERAL,  // a bare name: an enumeration literal
  PARAMETERLESS_CALL,   // a bare name: a function call without parameters
  PROCEDURE_CALL,       // P; or P (X); a procedure call (the parser's guess)
  ENTRY_CALL,           // P; or P (X); an entry call
};

// Settles a provisional node (IS_PROVISIONAL) to its form: rewrites its kind
// and, where the ASIS shape of the form differs, its children. Node indexes
// of existing nodes stay valid; new nodes are appended. Returns the node
// that now stands at the place of the old one (a new call node for
// PARAMETERLESS_CALL, the same node otherwise). Raises std::invalid_argument
// when the form does not fit the node.
std::uint32_t Settle(Tree& tree, std::uint32_t node, Settled_Form form);

}  // namespace Asis::Syntax

// Shell_Commands: runs an external program as a child process and waits for
// it. No shell is involved: the program is looked up on PATH and started
// directly with its argument list, so shell syntax in an argument has no
// special meaning.
//
// Every caller in this system uses the argument-vector form of Run: each
// argument reaches the program exactly as given, blanks and quotes included.
// The form that splits one argument text is kept for texts written by hand;
// it cannot pass an argument that holds a double quote.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Shell_Commands {

using Argument_List = std::vector<std::string>;

// Starts Command (also the child's argument zero) with Arguments and, when
// Wait is set, waits for it to end. True when the child was started and
// waited for, whatever its exit status; False when Wait is not set, and when
// a POSIX error stopped the run (a program that cannot be found included),
// after a warning through the warning handler.
//
// Standard output (the C++ streams and stdio) is flushed before the child
// starts, so what the child writes comes after everything written before.
bool Run(std::string_view Command, const Argument_List& Arguments, bool Wait = true);

// As above, with the arguments split from one text: blanks and horizontal
// tabs separate words; text between double quotes is one argument, blanks
// included (two adjacent quotes give an empty argument); an unclosed quote
// drops the rest of the text. A quote inside a word does not end the word:
// ab"c d"e gives the arguments c d and "c d"e, and ab is lost.
bool Run(std::string_view Command, std::string_view Arguments, bool Wait);

// Starts Command with Arguments and waits for it, as Run does. The child's
// exit status (128 plus the signal number when a signal ended it); -1 when
// it could not be started or waited for, after the warning.
int Run_For_Status(std::string_view Command, const Argument_List& Arguments);

// Starts Command with Arguments and waits for it, its standard output going
// to a new temporary file (made with mkstemps) and its standard error
// discarded; what it wrote on standard output, whatever its exit status.
// Empty when no temporary file could be made or the child could not be
// started or waited for. No warning is written: a caller asking a program a
// question decides itself what a missing answer means. Not a safe point of
// the run.
std::optional<std::string> Captured_Output(std::string_view Command, const Argument_List& Arguments);

// The words of an argument text, as Run splits them.
Argument_List Split_Arguments(std::string_view Arguments);

// The argument list as one text that Split_Arguments reads back: words
// separated by a blank, each holding a blank or tab, and each empty one,
// enclosed in double quotes.
std::string Arguments_Image(const Argument_List& Arguments);

// Where Run's warning goes. The run log installs its warning operation here
// at start-up; until then the warning is written to standard error.
using Warning_Handler = void (*)(const std::string& Text);
void Set_Warning_Handler(Warning_Handler Handler);

}  // namespace Shell_Commands

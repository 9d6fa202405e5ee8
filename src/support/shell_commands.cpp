/*
 * Starts programs with posix_spawnp through one function, Start_And_Wait, which reports failure as
 * a POSIX error code. Both forms of Run and Run_For_Status first pass Check_Point, so a pending
 * signal raises before a child is started, and they turn a nonzero code into a warning and a false
 * or -1 result. Captured_Output does neither and answers with an empty optional. Split_Arguments
 * and Arguments_Image convert between one text and a list, the latter for the wording of warnings.
 */
#include "support/shell_commands.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "support/run_signals.h"
#include "support/temporary_names.h"
#include "support/unix_support.h"

extern char** environ;

namespace Shell_Commands {

namespace {

Warning_Handler Installed_Handler = nullptr;

void Warn(const std::string& Text) {
  if (Installed_Handler != nullptr) {
    Installed_Handler(Text);
  } else {
    std::cerr << Text << '\n';
  }
}

void Report_Posix_Error(std::string_view Command, std::string_view Arguments, int Code) {
  Warn("Unexpected POSIX error during execution of shell command \"" + std::string(Command) +
       " " + std::string(Arguments) + "\". Error Code: " + Unix_Support::Error_Code_Image(Code));
}

// Sends the child's standard output to a file and its standard error
// nowhere, for the life of the object.
class Output_Redirection {
 public:
  // The output file is opened without O_CREAT, so it must exist beforehand, and the mode of 0 has
  // no effect. The path strings must stay alive until the spawn.
  explicit Output_Redirection(const std::string& Output_File) {
    ::posix_spawn_file_actions_init(&Actions_);
    ::posix_spawn_file_actions_addopen(&Actions_, STDOUT_FILENO, Output_File.c_str(), O_WRONLY | O_TRUNC, 0);
    ::posix_spawn_file_actions_addopen(&Actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  ~Output_Redirection() { ::posix_spawn_file_actions_destroy(&Actions_); }
  // A copy would destroy the same file actions twice.
  Output_Redirection(const Output_Redirection&) = delete;
  Output_Redirection& operator=(const Output_Redirection&) = delete;
  const posix_spawn_file_actions_t* Actions() const { return &Actions_; }

 private:
  posix_spawn_file_actions_t Actions_;
};

// Starts the child and, when asked, waits for it; the POSIX error code of a
// failure, 0 on success. With Redirection, the child's standard output and
// error go where it says.
int Start_And_Wait(std::string_view Command, const Argument_List& Arguments, bool Wait,
                   int* Exit_Status = nullptr, const Output_Redirection* Redirection = nullptr) {
  // A string_view need not end in a null character; this copy does, and it must outlive the spawn
  // because Argv points into it.
  const std::string Program(Command);
  std::vector<char*> Argv;
  Argv.reserve(Arguments.size() + 2);
  Argv.push_back(const_cast<char*>(Program.c_str()));
  for (const std::string& Argument : Arguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
  // The program name and this closing null pointer are the two extra places reserved above.
  Argv.push_back(nullptr);

  // What we wrote before must reach the output before what the child writes.
  std::cout.flush();
  std::clog.flush();
  std::fflush(nullptr);

  pid_t Child = 0;
  const int Code = ::posix_spawnp(&Child, Program.c_str(),
                                  Redirection != nullptr ? Redirection->Actions() : nullptr, nullptr,
                                  Argv.data(), environ);
  // posix_spawnp returns its error code directly instead of setting errno.
  if (Code != 0) return Code;
  if (!Wait) return 0;
  int Status = 0;
  // A wait cut short by a signal is taken up again, so the child is still reaped; another error
  // ends the wait and is handed to the caller.
  while (::waitpid(Child, &Status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  if (Exit_Status != nullptr) {
    // An exit with 3 gives 3; a child ended by SIGTERM, signal 15, gives 128 + 15 = 143.
    if (WIFEXITED(Status)) {
      *Exit_Status = WEXITSTATUS(Status);
    } else if (WIFSIGNALED(Status)) {
      *Exit_Status = 128 + WTERMSIG(Status);
    } else {
      *Exit_Status = 255;
    }
  }
  return 0;
}

}  // namespace

bool Run(std::string_view Command, const Argument_List& Arguments, bool Wait) {
  // Starting a command is a safe point of the run.
  Run_Signals::Check_Point();
  const int Code = Start_And_Wait(Command, Arguments, Wait);
  if (Code != 0) {
    Report_Posix_Error(Command, Arguments_Image(Arguments), Code);
    return false;
  }
  // A successful start without waiting also gives false, so false alone does not tell a caller
  // that the start failed.
  return Wait;
}

int Run_For_Status(std::string_view Command, const Argument_List& Arguments) {
  Run_Signals::Check_Point();
  int Exit_Status = -1;
  const int Code = Start_And_Wait(Command, Arguments, true, &Exit_Status);
  if (Code != 0) {
    Report_Posix_Error(Command, Arguments_Image(Arguments), Code);
    return -1;
  }
  return Exit_Status;
}

std::optional<std::string> Captured_Output(std::string_view Command, const Argument_List& Arguments) {
  std::string Output_File;
  try {
    Output_File = Temporary_Names::Temporary_Name();
  } catch (const Unix_Support::Error&) {
    return std::nullopt;
  }
  // The file goes however the run ends, a failure to start included.
  struct Remove_On_Exit {
    // Refers to Output_File, which is declared earlier and therefore destroyed later, so the path
    // is still there when the file is unlinked.
    const std::string& Path;
    ~Remove_On_Exit() { ::unlink(Path.c_str()); }
  } const Remover{Output_File};
  const Output_Redirection Redirection(Output_File);
  if (Start_And_Wait(Command, Arguments, true, nullptr, &Redirection) != 0) return std::nullopt;
  std::ifstream In(Output_File, std::ios::binary);
  std::ostringstream Text;
  // When the child wrote nothing, this insertion sets the fail bit of Text, but str() still gives
  // an empty string, which stays distinct from nullopt.
  if (In) Text << In.rdbuf();
  return Text.str();
}

bool Run(std::string_view Command, std::string_view Arguments, bool Wait) {
  Run_Signals::Check_Point();
  const int Code = Start_And_Wait(Command, Split_Arguments(Arguments), Wait);
  if (Code != 0) {
    Report_Posix_Error(Command, Arguments, Code);
    return false;
  }
  return Wait;
}

// A single pass in which Start marks the first character of the current word or its opening quote.
// For a "b c" d, the blank at 1 closes a, the quote at 6 closes the one begun at 2 and yields the
// 6 - 2 - 1 = 3 characters b c, and d is added after the loop.
Argument_List Split_Arguments(std::string_view Arguments) {
  Argument_List Words;
  bool In_Quotes = false;
  bool In_Word = false;
  std::size_t Start = 0;
  for (std::size_t Pos = 0; Pos < Arguments.size(); ++Pos) {
    const char C = Arguments[Pos];
    if (In_Quotes) {
      if (C == '"') {
        Words.emplace_back(Arguments.substr(Start + 1, Pos - Start - 1));
        In_Quotes = false;
      }
    } else if (C == '"') {
      // A word in progress is not closed: it is taken up again, from the
      // quote on, when a blank follows the closing quote.
      In_Quotes = true;
      Start = Pos;
    } else if (C == ' ' || C == '\t') {
      if (In_Word) {
        Words.emplace_back(Arguments.substr(Start, Pos - Start));
        In_Word = false;
      }
    } else if (!In_Word) {
      Start = Pos;
      In_Word = true;
    }
  }
  // The last word has no blank after it to close it, so it is added here.
  if (In_Word) Words.emplace_back(Arguments.substr(Start));
  return Words;
}

std::string Arguments_Image(const Argument_List& Arguments) {
  std::string Image;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& Argument = Arguments[I];
    if (I > 0) Image += ' ';
    // Without quotes an empty argument would vanish and one with a blank would be read back as
    // several. The list x, empty, a b becomes x "" "a b".
    if (Argument.empty() || Argument.find_first_of(" \t") != std::string::npos) {
      Image += '"' + Argument + '"';
    } else {
      Image += Argument;
    }
  }
  return Image;
}

// A null Handler brings back writing to standard error.
void Set_Warning_Handler(Warning_Handler Handler) { Installed_Handler = Handler; }

}  // namespace Shell_Commands

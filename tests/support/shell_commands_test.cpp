/*
 * Runs real programs through Run and Captured_Output and compares what they print, return and
 * report. Output checks on Run go through Output_Of, which forks a child, points its standard
 * output at a pipe and reads that pipe to the end in the parent. The fixture routes warnings into
 * one shared list, emptied before each of its tests. Splitting argument text into words is tested
 * without the fixture, as it starts no program.
 */
#include "support/shell_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace Shell_Commands {
namespace {

// Runs Body in a child process whose standard output is a pipe with full
// buffering, as the command's log is when its output is redirected, and
// returns everything written to it.
std::string Output_Of(const std::function<void()>& Body) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return "<no pipe>";
  // The child inherits a copy of any text still buffered here and would write it into the pipe, so
  // both streams are emptied before the fork.
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Pipe[0]);
    ::dup2(Pipe[1], STDOUT_FILENO);
    ::close(Pipe[1]);
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    Body();
    // _exit does not flush these buffers, so text still held in them would be lost.
    std::cout.flush();
    std::fflush(nullptr);
    ::_exit(0);
  }
  ::close(Pipe[1]);
  std::string Output;
  char Buffer[4096];
  ssize_t Count = 0;
  // Zero comes back only once no process holds the write end, which is why the parent closed its
  // own copy first. Reading before waitpid matters as well: a child with more output than the pipe
  // holds would block while the parent waited for it.
  while ((Count = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0) {
    Output.append(Buffer, static_cast<std::size_t>(Count));
  }
  ::close(Pipe[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  return Output;
}

// The handler is a plain function without state of its own, so it collects into this variable.
std::vector<std::string> Warnings;
void Collect_Warning(const std::string& Text) { Warnings.push_back(Text); }

class Shell_Commands_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Warnings.clear();
    Set_Warning_Handler(&Collect_Warning);
  }
  void TearDown() override { Set_Warning_Handler(nullptr); }
};

// Blanks and tabs separate words, a quoted text may hold blanks or be empty, and a quote left open
// at the start of a word drops the rest. Shell characters such as $ and | have no meaning here.
TEST(Split_Arguments_Test, WordsAndQuotedTexts) {
  struct Case {
    const char* Text;
    Argument_List Words;
  };
  const Case Cases[] = {
      {"-a  -b", {"-a", "-b"}},
      {"\"a b\" c", {"a b", "c"}},
      {"x \"\" y", {"x", "", "y"}},
      {"   ", {}},
      {"", {}},
      {"-x  \"/a b/c\"", {"-x", "/a b/c"}},
      {"\t-a\t\t-b\t", {"-a", "-b"}},
      {"a \"never closed", {"a"}},
      // A quote inside a word does not end it: the word restarts at the quote.
      {"ab\"c d\"e f", {"c d", "\"c d\"e", "f"}},
      {"ab\"cd", {"\"cd"}},
      {"$HOME;*|>x", {"$HOME;*|>x"}},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Split_Arguments(C.Text), C.Words) << C.Text;
  }
}

TEST(Split_Arguments_Test, ImageOfAnArgumentListReadsBack) {
  const Argument_List Lists[] = {
      {}, {"-note", "a note with blanks", "", "/path/file.2.ada"}, {"tab\there", "x"}};
  for (const Argument_List& Arguments : Lists) {
    EXPECT_EQ(Split_Arguments(Arguments_Image(Arguments)), Arguments) << Arguments_Image(Arguments);
  }
  // A word gets quotes only where splitting would otherwise break or lose it: here the one with a
  // blank and the empty one.
  EXPECT_EQ(Arguments_Image({"-x", "a b", ""}), "-x \"a b\" \"\"");
}

TEST_F(Shell_Commands_Test, ArgumentVectorReachesTheProgramUnchanged) {
  // printf repeats its format for each further argument, so the brackets show where every word
  // begins and ends, even an empty one.
  const std::string Output = Output_Of([] {
    Shell_Commands::Run("printf", Argument_List{"[%s]", "-x", "/a b/c", "", "say \"hi\"", "$HOME;*"});
  });
  EXPECT_EQ(Output, "[-x][/a b/c][][say \"hi\"][$HOME;*]");
  EXPECT_TRUE(Warnings.empty());
}

TEST_F(Shell_Commands_Test, ArgumentTextIsSplitIntoWords) {
  const std::string Output = Output_Of([] { Shell_Commands::Run("printf", "\"[%s]\" -x  \"/a b/c\" \"\"", true); });
  EXPECT_EQ(Output, "[-x][/a b/c][]");
}

TEST_F(Shell_Commands_Test, CommandIsArgumentZero) {
  const std::string Output = Output_Of([] { Shell_Commands::Run("cat", Argument_List{"/proc/self/cmdline"}); });
  // The kernel ends each argument with a zero byte. The length is given because a plain literal
  // would stop at the first one: 4 bytes for cat, 19 for the path.
  EXPECT_EQ(Output, std::string("cat\0/proc/self/cmdline\0", 23));
}

TEST_F(Shell_Commands_Test, ChildOutputKeepsItsPlaceBetweenOurLines) {
  // The body mixes both output streams with child output. The order holds only if text buffered by
  // this process is written out before each program starts.
  const std::string Output = Output_Of([] {
    std::cout << "first line\n";
    std::printf("second line\n");
    Shell_Commands::Run("printf", Argument_List{"child line\\n"});
    std::cout << "third line\n";
    Shell_Commands::Run("printf", "\"child again\\n\"", true);
    std::printf("last line\n");
  });
  EXPECT_EQ(Output, "first line\nsecond line\nchild line\nthird line\nchild again\nlast line\n");
}

TEST_F(Shell_Commands_Test, ResultDoesNotDependOnExitStatus) {
  EXPECT_TRUE(Shell_Commands::Run("false", Argument_List{}));
  EXPECT_TRUE(Shell_Commands::Run("true", "", true));
  EXPECT_TRUE(Shell_Commands::Run("true", "   ", true));
  EXPECT_TRUE(Warnings.empty());
}

TEST_F(Shell_Commands_Test, UnknownProgramIsReportedOnce) {
  EXPECT_FALSE(Shell_Commands::Run("no_such_program_here", "-a \"b c\"", true));
  EXPECT_FALSE(Shell_Commands::Run("no_such_program_here", Argument_List{"-a", "b c"}));
  ASSERT_EQ(Warnings.size(), 2u);
  // Both calls report the same text, because the list form quotes the word with a blank just as
  // the text form had it.
  const std::string Expected =
      "Unexpected POSIX error during execution of shell command \"no_such_program_here -a "
      "\"b c\"\". Error Code: NO_SUCH_FILE_OR_DIRECTORY";
  EXPECT_EQ(Warnings[0], Expected);
  EXPECT_EQ(Warnings[1], Expected);
}

TEST_F(Shell_Commands_Test, WithoutWaitTheResultIsFalse) {
  const std::string Output = Output_Of([] {
    // The result is false although the program exists. The body then collects the program it left
    // running with wait.
    const bool Result = Shell_Commands::Run("true", Argument_List{}, false);
    std::cout << (Result ? "true" : "false");
    int Status = 0;
    ::wait(&Status);
  });
  EXPECT_EQ(Output, "false");
}

TEST_F(Shell_Commands_Test, CapturedOutputHoldsStandardOutputOnly) {
  // A scratch folder as TMPDIR shows that the temporary file goes away.
  char Folder[] = "/tmp/shell_commands_test_XXXXXX";
  ASSERT_NE(::mkdtemp(Folder), nullptr);
  const char* Old = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string Saved = Old != nullptr ? Old : "";
  ::setenv("TMPDIR", Folder, 1);

  // After the -c text, sh takes the next word as $0 and "a b" as $1. Neither the text on standard
  // error nor exit status 3 affects the result; only a program that cannot be started gives no
  // value.
  const std::optional<std::string> Output =
      Captured_Output("sh", {"-c", "printf 'out %s' \"$1\"; printf err >&2; exit 3", "sh", "a b"});
  ASSERT_TRUE(Output.has_value());
  EXPECT_EQ(*Output, "out a b");
  EXPECT_EQ(Captured_Output("true", {}), std::optional<std::string>(""));
  EXPECT_EQ(Captured_Output("no_such_program_here", {"-x"}), std::nullopt);
  EXPECT_TRUE(Warnings.empty());
  // rmdir succeeds only on an empty folder, so this also proves that the three calls left nothing
  // behind.
  EXPECT_EQ(::rmdir(Folder), 0) << "a temporary file was left in " << Folder;

  if (Old != nullptr) {
    ::setenv("TMPDIR", Saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace Shell_Commands

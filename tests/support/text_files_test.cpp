/*
 * Exercises the text file layer on real files in the test temporary folder. Write and Contents go
 * through the standard streams in binary mode, so inputs and results are checked byte for byte and
 * independently of the functions under test. Lines runs the usual reading loop of Open,
 * End_Of_File, Get_Line and Close. Misuse and missing files are expected to end in distinct
 * exceptions.
 */
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/exception_utilities.h"
#include "support/line_reader.h"

namespace {

using namespace Language_Exceptions;

class TextFiles : public ::testing::Test {
 protected:
  // The files a test wrote (every name starts with the same prefix) go with it.
  void TearDown() override {
    // The process id keeps test programs running at the same time from deleting each other's
    // files.
    const std::string prefix = "text_files_test_" + std::to_string(::getpid()) + "_";
    std::error_code error;
    // The overloads with an error code report failures without throwing, so cleaning up cannot
    // fail the test.
    for (const auto& entry : std::filesystem::directory_iterator(::testing::TempDir(), error)) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), error);
    }
  }
  std::string Path(const std::string& name) const {
    return ::testing::TempDir() + "text_files_test_" + std::to_string(::getpid()) + "_" + name;
  }
  std::string Write(const std::string& name, const std::string& content) const {
    std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Lines(const std::string& content) const {
    Text_Files::File_Type file;
    Text_Files::Open(file, Write("lines", content));
    std::vector<std::string> lines;
    while (!Text_Files::End_Of_File(file)) lines.push_back(Text_Files::Get_Line(file));
    Text_Files::Close(file);
    return lines;
  }
};

// One call returns at most three chunks of 4096 characters, 12288 in all, and a longer line
// continues in the next call: 12289 characters come back as 12288 and then "e". The lengths 4096
// and 8192 test lines that end exactly on a chunk border. A carriage return stays in the line, and
// a final line feed does not start another line.
TEST_F(TextFiles, LinesOfAnyLengthInChunksOfAtMost12288) {
  std::string l4096(4096, 'a'), l5000(5000, 'b'), l8192(8192, 'c'), l12288(12288, 'd'), l12289(12289, 'e');
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {l5000 + "\nx\n", {l5000, "x"}},
      {l4096 + "\nx", {l4096, "x"}},
      {l12289 + "\n", {l12289.substr(0, 12288), "e"}},
      // A line that fills the three chunks exactly leaves its line feed for
      // the next call, which then reads an empty line.
      {l12288 + "\ny\n", {l12288, "", "y"}},
      {l8192, {l8192}},
      {l4096, {l4096}},
      {"a\r\nb", {"a\r", "b"}},
      {"x\n\n", {"x", ""}},
      {"\n", {""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = Lines(c.content);
    ASSERT_EQ(lines.size(), c.lines.size()) << c.content.substr(0, 20);
    // Compared as a plain condition so that a failure does not print lines of thousands of
    // characters.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i] == c.lines[i]) << "line " << i << " of " << c.content.substr(0, 20);
  }
}

TEST_F(TextFiles, ReadingPastTheEndAndMissingFiles) {
  Text_Files::File_Type file;
  Text_Files::Open(file, Write("one", "x"));
  EXPECT_EQ(Text_Files::Get_Line(file), "x");
  // The failed read leaves the file open: the first Close succeeds and only the second is refused.
  EXPECT_THROW(Text_Files::Get_Line(file), End_Error);
  Text_Files::Close(file);
  EXPECT_THROW(Text_Files::Close(file), Status_Error);
  EXPECT_THROW(Text_Files::Open(file, Path("missing")), Name_Error);
  EXPECT_THROW(Text_Files::Read_File(Path("missing"), true, true, ' '), Name_Error);
  // A folder exists, so the error differs from that for a missing name.
  EXPECT_THROW(Text_Files::Open(file, ::testing::TempDir()), Use_Error);
}

// Each line that is kept is followed by the separator. With comments removed, a line holding
// nothing but a comment vanishes along with its separator, even when empty lines are kept, and the
// blank before a cut comment goes too, so "e -- cut" leaves "e". Other blanks stay.
TEST_F(TextFiles, ReadFileDropsCommentsAndEmptyLines) {
  std::string path = Write("policy", "  ab  \n-- comment\n   -- comment\ne -- cut\n\n");
  struct Case {
    bool remove_comments, skip_empty;
    const char* result;
  } cases[] = {
      {true, true, "  ab   e "},
      {false, false, "  ab   -- comment    -- comment e -- cut  "},
      {true, false, "  ab   e  "},
      {false, true, "  ab   -- comment    -- comment e -- cut "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text_Files::Read_File(path, c.remove_comments, c.skip_empty, ' '), c.result)
        << c.remove_comments << c.skip_empty;
  }
  // A line of blanks does not count as empty and is not trimmed.
  EXPECT_EQ(Text_Files::Read_File(Write("blanks", "   \n"), true, false, ','), "   ,");
  // Quotes are not considered here: two hyphens inside a literal start a comment as well.
  EXPECT_EQ(Text_Files::Read_File(Write("quoted", "Put (\"--\"); x\n"), true, true, '\n'), "Put (\"\n");
  EXPECT_EQ(Text_Files::Read_File(Write("empty", ""), true, true, ' '), "");
}

TEST_F(TextFiles, WritingAndCopying) {
  std::string path = Path("written");
  Text_Files::File_Type file;
  Text_Files::Create(file, path);
  Text_Files::Put_Line(file, "first");
  Text_Files::Put(file, "sec");
  Text_Files::Put(file, "ond");
  // The file is open for writing, so reading is refused, and what was put before is still written
  // on Close.
  EXPECT_THROW(Text_Files::Get_Line(file), Mode_Error);
  Text_Files::Close(file);
  EXPECT_EQ(Contents(path), "first\nsecond\n");  // closing ends the open line
  std::string copy = Path("copy");
  Text_Files::Copy_File(Write("source", "a\n\nb"), copy);
  // Copying works by lines, so the last one gains the line feed it lacked.
  EXPECT_EQ(Contents(copy), "a\n\nb\n");
}

}  // namespace

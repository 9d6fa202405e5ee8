/*
 * Turns policy files into trimmed, numbered entry lines and splits them at "=>".
 * Read_Three_Field_File drives the rest: Read_Entries opens the file, drops skipped lines and
 * passes the others to a lambda, which splits them and forwards the fields to the caller's Handle.
 * Lines that fail to split, and files that cannot be opened, end as logged messages there, whereas
 * direct callers of Read_Entries get the exception. Nothing is kept between calls.
 */
#include "configuration/policy_files.h"

#include "logging/logging.h"
#include "support/exception_utilities.h"
#include "support/line_reader.h"
#include "support/string_utilities.h"
#include "support/text_io.h"

namespace Policy_Files {
namespace {

// Removes spaces at both ends only: "  a b " has first 2 and last 4, so three characters, "a b",
// remain.
std::string Trim_Spaces(std::string_view S) {
  const std::size_t first = S.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const std::size_t last = S.find_last_not_of(' ');
  return std::string(S.substr(first, last - first + 1));
}

std::string Upper(std::string_view S) {
  std::string text(S);
  String_Utilities::Upper_Case_In_Place(text);
  return text;
}

std::string Quoted_Line(int Number, std::string_view Line, std::string_view Path) {
  std::string text = "Line" + Line_Number_Image(Number) + ": \"";
  text += Line;
  text += "\" of file ";
  text += Path;
  return text;
}

}  // namespace

void Read_Entries(const std::string& File_Name,
                  const std::function<void(int Number, const std::string& Line)>& Handle) {
  Text_Io::File_Type file;
  Text_Io::Open(file, File_Name);
  int number = 0;
  while (!Text_Io::End_Of_File(file)) {
    const std::string line = Trim_Spaces(Line_Reader::Get_Line(file));
    // Counted before the skip test, so reported numbers match the file as an editor shows it.
    ++number;
    if (Is_Skipped(line)) continue;
    Handle(number, line);
  }
  Text_Io::Close(file);
}

bool Is_Skipped(std::string_view Line) {
  const std::string trimmed = Trim_Spaces(Line);
  return trimmed.empty() || trimmed.starts_with("--");
}

// Later arrows stay in the second field: "a => b => c" gives "a" and "b => c". Either field may be
// empty.
std::optional<Two_Fields> Split_Two_Fields(std::string_view Line) {
  const std::size_t arrow = Line.find("=>");
  if (arrow == std::string_view::npos) return std::nullopt;
  return Two_Fields{Trim_Spaces(Line.substr(0, arrow)), Trim_Spaces(Line.substr(arrow + 2))};
}

// "ADD Big Name => x" gives "ADD", "Big Name" and "x". Line should have no leading space, since
// Word would then be empty; Read_Entries has already trimmed it.
std::optional<Three_Fields> Split_Three_Fields(std::string_view Line) {
  const std::size_t space = Line.find(' ');
  const std::size_t arrow = Line.find("=>");
  if (space == std::string_view::npos || arrow == std::string_view::npos) return std::nullopt;
  Three_Fields fields;
  fields.Word = std::string(Line.substr(0, space));
  // "=>" before the first space leaves nothing between them.
  fields.Name = arrow > space ? Trim_Spaces(Line.substr(space + 1, arrow - space - 1)) : "";
  fields.Text = Trim_Spaces(Line.substr(arrow + 2));
  return fields;
}

// The first match wins. Only Word is trimmed, so an image with outer spaces can never match.
std::optional<std::size_t> Image_Position(std::string_view Word, const std::vector<std::string_view>& Images) {
  const std::string word = Upper(Trim_Spaces(Word));
  for (std::size_t i = 0; i < Images.size(); ++i) {
    if (word == Upper(Images[i])) return i;
  }
  return std::nullopt;
}

std::string Line_Number_Image(int Number) {
  return Number < 0 ? std::to_string(Number) : " " + std::to_string(Number);
}

std::string Format_Error(int Number, std::string_view Line, std::string_view Path) {
  return Quoted_Line(Number, Line, Path) + " does not have the correct format.";
}

std::string Operation_Not_Recognized(int Number, std::string_view Line, std::string_view Path) {
  return Format_Error(Number, Line, Path) + " Operation not Recognized";
}

std::string Missing_File(std::string_view Path) {
  std::string text = "Configuration policy file ";
  text += Path;
  text +=
      " does not exist in your current configuration. Use the Configuration Policy:Check_Consistency command to "
      "add this file from the default configuration of most current release.";
  return text;
}

// Worded differently from Format_Error and without the path, so the two are not interchangeable.
std::string Two_Field_Format_Error(int Number, std::string_view Line) {
  std::string text = "Line number" + Line_Number_Image(Number) + ": \"";
  text += Line;
  text += "\" Does not have the correct format.";
  return text;
}

void Read_Three_Field_File(
    const std::string& File_Name,
    const std::function<void(int Number, const std::string& Line, const Three_Fields& Fields)>& Handle) {
  try {
    Read_Entries(File_Name, [&](int number, const std::string& line) {
      const auto fields = Split_Three_Fields(line);
      // The return leaves only the lambda, so reading goes on with the next line.
      if (!fields) {
        Logging::Put_Message(Format_Error(number, line, File_Name), Logging::Message_Kind::ERROR_MSG);
        return;
      }
      Handle(number, line, *fields);
    });
  } catch (const Language_Exceptions::Name_Error&) {
    Logging::Put_Message(Missing_File(File_Name), Logging::Message_Kind::ERROR_MSG);
  } catch (const Language_Exceptions::Use_Error&) {
    Logging::Put_Message(Missing_File(File_Name), Logging::Message_Kind::ERROR_MSG);
  }
}

}  // namespace Policy_Files

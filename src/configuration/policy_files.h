// The line format and the messages that the repair policy files share: a
// file of lines under the configuration-policy directory, where blank lines
// and comment lines ("--" after the surrounding spaces) are skipped and each
// other line is an entry split at "=>". Only the space character counts as a
// blank; a tab is part of the text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Policy_Files {

// Reads the file line by line (lines numbered from 1, blank and comment
// lines counted too) and calls Handle with the number and the text of each
// entry line, its leading and trailing spaces removed. A file that cannot be
// opened raises the language's Name_Error or Use_Error.
void Read_Entries(const std::string& File_Name,
                  const std::function<void(int Number, const std::string& Line)>& Handle);

// A blank line (empty or spaces only) or a comment line.
bool Is_Skipped(std::string_view Line);

struct Two_Fields {
  std::string Source;
  std::string Destination;
};
// Splits at the first "=>": the text before and after it, each without its
// surrounding spaces; nothing when the line has no "=>".
std::optional<Two_Fields> Split_Two_Fields(std::string_view Line);

struct Three_Fields {
  std::string Word;  // before the first space
  std::string Name;  // between the first space and the first "=>"
  std::string Text;  // after the first "=>"
};
// Splits at the first space and the first "=>"; nothing when either is
// missing.
std::optional<Three_Fields> Split_Three_Fields(std::string_view Line);

// The position (from 0) of Word among Images, compared without regard to
// letter case and surrounding spaces, as an enumeration image is read;
// nothing when it is none of them.
std::optional<std::size_t> Image_Position(std::string_view Word, const std::vector<std::string_view>& Images);

// " 12" for 12: the image of a number with the blank of a non-negative one.
std::string Line_Number_Image(int Number);

// The messages of the three-field files.
std::string Format_Error(int Number, std::string_view Line, std::string_view Path);
std::string Operation_Not_Recognized(int Number, std::string_view Line, std::string_view Path);
std::string Missing_File(std::string_view Path);
// The format message of the two-field file.
std::string Two_Field_Format_Error(int Number, std::string_view Line);

// Reads a three-field file: each entry line that splits goes to Handle with
// its number, its text and its fields; a line that does not split is
// reported as a format error (ERROR_MSG) and skipped. A file that cannot be
// opened is reported as missing (ERROR_MSG) and nothing is read.
void Read_Three_Field_File(
    const std::string& File_Name,
    const std::function<void(int Number, const std::string& Line, const Three_Fields& Fields)>& Handle);

}  // namespace Policy_Files

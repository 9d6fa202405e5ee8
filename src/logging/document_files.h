// The output file of a document writer and the plain data of one table that
// Report.Write hands to the writers (they know nothing of the report model).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Document_Files {

enum class Font_Style { NORMAL, ITALIC, BOLD };

enum class Alignment { LEFT, RIGHT, CENTERED };

// One table as a document shows it: the shown columns only.
struct Document_Table {
  int Number = 1;
  std::string Title;
  std::vector<std::string> Headings;
  std::vector<int> Widths;  // in characters
  std::vector<Alignment> Alignments;
  std::vector<std::vector<std::string>> Rows;
  // Per row and column, the link target of the cell ("" for none); empty
  // when no cell has one.
  std::vector<std::vector<std::string>> Links;
};

// A document output file. Write errors raise USE_ERROR when the file is closed.
class Output_File {
 public:
  Output_File() = default;
  ~Output_File();
  Output_File(const Output_File&) = delete;
  Output_File& operator=(const Output_File&) = delete;

  // Creates Name; raises NAME_ERROR for a name that cannot be a file and
  // USE_ERROR when the file cannot be created (rights).
  void Create(const std::string& Name);
  bool Is_Open() const { return file_ != nullptr; }
  void Put(std::string_view Text);
  void Put_Line(std::string_view Text);
  void New_Line();
  // Copies the template's lines; a template that cannot be opened is warned
  // about ("Could not find config file ") and skipped.
  void Copy_Template(const std::string& Template);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// Opens a text file for writing, raising NAME_ERROR or USE_ERROR as the
// host's error says.
std::FILE* Open_For_Writing(const std::string& Name);

// Column widths in inches for a 6.5-inch page: max(0.5, 6.5 * W / sum of W).
std::vector<double> Widths_In_Inches(const std::vector<int>& Widths);
// The image of a width in inches ("1.50").
std::string Inches_Image(double Inches);

// The lines of a text split at line feeds (a final line feed starts no line).
std::vector<std::string> Lines_Of(std::string_view Text);
// The lines of a text, each escaped by Escape, with Between between them.
std::string Joined_Lines(std::string_view Text, std::string_view Between, std::string (*Escape)(std::string_view));

}  // namespace Document_Files

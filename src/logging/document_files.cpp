/*
 * Gives the document writers their shared file handling and text layout. Output_File holds one C
 * stream between Create and Close; a short write only sets a flag, which Close turns into an
 * exception, so callers must call Close to learn of lost output. The free functions split and join
 * lines and turn character widths into inches.
 */
#include "logging/document_files.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "logging/logging.h"
#include "logging/report_sources.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace Document_Files {

constexpr std::string_view kMissingTemplate = "Could not find config file ";

std::FILE* Open_For_Writing(const std::string& Name) {
  std::FILE* file = std::fopen(Name.c_str(), "wb");
  if (file != nullptr) return file;
  int error = errno;
  if (error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY) {
    throw Language_Exceptions::Use_Error(Name);
  }
  throw Language_Exceptions::Name_Error(Name);
}

Output_File::~Output_File() {
  // The result of fclose is dropped, since a destructor should not throw.
  if (file_ != nullptr) std::fclose(file_);
}

void Output_File::Create(const std::string& Name) {
  // Closing the earlier file can throw for its own failed writes, and then Name is not opened.
  if (file_ != nullptr) Close();
  file_ = Open_For_Writing(Name);
  failed_ = false;
}

void Output_File::Put(std::string_view Text) {
  if (file_ == nullptr) throw Language_Exceptions::Status_Error("document not open");
  if (std::fwrite(Text.data(), 1, Text.size(), file_) != Text.size()) failed_ = true;
}

void Output_File::Put_Line(std::string_view Text) {
  Put(Text);
  New_Line();
}

void Output_File::New_Line() { Put("\n"); }

void Output_File::Copy_Template(const std::string& Template) {
  std::ifstream in(Template, std::ios::binary);
  if (!in.is_open()) {
    Logging::Put_Warning(std::string(kMissingTemplate) + Template);
    return;
  }
  // getline strips the line feed and Put_Line adds one, so a last line without one gains it.
  std::string line;
  while (std::getline(in, line)) Put_Line(line);
}

void Output_File::Close() {
  if (file_ == nullptr) return;
  bool failed = failed_ || std::fclose(file_) != 0;
  file_ = nullptr;
  failed_ = false;
  if (failed) throw Language_Exceptions::Use_Error("write failed");
}

std::vector<double> Widths_In_Inches(const std::vector<int>& Widths) {
  long long sum = 0;
  for (int w : Widths) sum += w;
  std::vector<double> inches;
  for (int w : Widths) {
    double share = sum == 0 ? 0.0 : 6.5 * w / static_cast<double>(sum);
    // Widths 1 and 64 give shares of 0.1 and 6.4; the first is raised to 0.5, so the total may
    // exceed 6.5.
    inches.push_back(std::max(0.5, share));
  }
  return inches;
}

std::string Inches_Image(double Inches) {
  return std::string(String_Utilities::Trim(Report_Sources::Real_Image(Inches, 2, 0, 0), ' '));
}

std::vector<std::string> Lines_Of(std::string_view Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t lf = Text.find('\n', start);
    if (lf == std::string_view::npos) {
      // Keeps an unterminated last line, and makes an empty text yield one empty line instead of
      // none.
      if (start < Text.size() || lines.empty()) lines.emplace_back(Text.substr(start));
      break;
    }
    lines.emplace_back(Text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

// Escape sees only the lines, so Between may hold markup.
std::string Joined_Lines(std::string_view Text, std::string_view Between, std::string (*Escape)(std::string_view)) {
  std::string result;
  bool first = true;
  for (const std::string& line : Lines_Of(Text)) {
    if (!first) result += Between;
    first = false;
    result += Escape(line);
  }
  return result;
}

}  // namespace Document_Files

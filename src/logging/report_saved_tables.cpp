// Saved report tables: the ".ovrpt" text form of a report, written by the
// permanent hypertext formats and read back by Read_Saved_Table.
//
// The file is made of keyword lines ("KEYWORD:" and a value) and content
// lines. A logical line longer than 4000 characters is cut into physical
// lines, each but the last ending in "///". Fields of column and cell lines
// are separated by three backslashes (the character of code 0 in VERSION1).
#include <fstream>
#include <optional>

#include "logging/document_files.h"
#include "logging/logging.h"
#include "logging/report.h"
#include "logging/report_internal.h"
#include "support/ada_attributes.h"
#include "support/string_utilities.h"
#include "support/unix_support.h"

namespace Report {

namespace {

// Converts a report to and from its keyword-line text. The writers in Internal put out a header,
// then separators and tables in the order their caller asks for, through Put_Split_Line.
// Read_Saved_Table goes the other way: Saved_File joins physical lines, Classify finds the
// keyword, and a switch on Reader_State decides what the line may mean at that point. Reader
// collects one open separator or table and adds it to the report when the next element starts or
// the file ends. Writers and reader share the keyword images and the field separator, so a change
// on one side needs the same change on the other.
constexpr std::string_view kFieldSeparator = "\\\\\\";
constexpr std::string_view kContinuation = "///";
constexpr std::size_t kSeparatorLineLength = 200;
constexpr std::string_view kRowNotComplete = "Row not complete, adding filler";
constexpr std::string_view kFiller = "!!Filler!!";

enum class Saved_Table_Keyword {
  NONE, HYPERTEXT_FORMATTED_FILE, CREATE_TIME, NAME_MAPPING, SEPARATOR_TEXT, SEPARATOR_LINKAGE,
  REPORT_TABLE, TITLE, EXPLANATION, TABLE_ELIDED, NUMBER_OF_COLUMNS, COLUMNS, ROWS, A_ROW
};
// Indexed by the value of Saved_Table_Keyword, so both lists must keep the same order and length.
constexpr std::string_view kKeywordImages[] = {
    "NONE", "HYPERTEXT_FORMATTED_FILE", "CREATE_TIME", "NAME_MAPPING", "SEPARATOR_TEXT",
    "SEPARATOR_LINKAGE", "REPORT_TABLE", "TITLE", "EXPLANATION", "TABLE_ELIDED",
    "NUMBER_OF_COLUMNS", "COLUMNS", "ROWS", "A_ROW"};

// Reader_State names the part of the file being read; the same plain line is separator text, a
// linkage, a column or a cell depending on it.
enum class Reader_State {
  STARTING, PROCESSING_SEPARATOR_TEXT, PROCESSING_SEPARATOR_LINKAGE, PROCESSING_TABLE,
  PROCESSING_COLUMNS, PROCESSING_ROWS
};

// Gives "TITLE:" for TITLE, with no blank after the colon; callers add one where they want it.
std::string Keyword_Line(Saved_Table_Keyword K) {
  return std::string(kKeywordImages[static_cast<int>(K)]) + ":";
}

std::string_view Boolean_Image(bool B) { return B ? "TRUE" : "FALSE"; }

using Document_Files::Lines_Of;

bool Is_Break_Character(char C) { return C == ' ' || C == ',' || C == ';' || C == ':'; }

// A separator line wrapped to lines of at most 200 characters: each broken
// line ends after its last blank, ",", ";" or ":" within the limit, followed
// by "|".
std::vector<std::string> Wrap(const std::string& Line) {
  std::vector<std::string> pieces;
  std::string rest = Line;
  while (rest.size() > kSeparatorLineLength) {
    // A piece holds at most 199 characters of the line, so that it is no longer than 200 with the
    // bar.
    std::size_t limit = kSeparatorLineLength - 1;  // room for the closing "|"
    std::size_t cut = 0;
    // Searches backwards for the last break character and keeps it in the piece. With a
    // 250-character line whose last blank within the limit is at index 180, cut becomes 181 and 69
    // characters remain for the next round.
    for (std::size_t i = limit; i > 0; --i) {
      if (Is_Break_Character(rest[i - 1])) {
        cut = i;
        break;
      }
    }
    // Without a break character the line is cut at 199 characters. A cut of 0 would leave rest
    // unchanged and the loop would never end.
    if (cut == 0) cut = limit;
    pieces.push_back(rest.substr(0, cut) + "|");
    rest = rest.substr(cut);
  }
  // Pushed even when empty, so an empty line still yields one piece and blank lines survive in the
  // output.
  pieces.push_back(rest);
  return pieces;
}

// The marked-only and unmarked-only formats filter rows by their mark; other formats keep all
// rows.
bool Row_Written(const Row& R, Report_Format Format) {
  switch (Format) {
    case Report_Format::HYPERTEXT_PERMANENT_MARKED_ONLY:
    case Report_Format::HYPERTEXT_PERMANENT_MARKED_ONLY_AS_ACCEPTABLE:
      return R.Marked;
    case Report_Format::HYPERTEXT_PERMANENT_UNMARKED_ONLY:
      return !R.Marked;
    default:
      return true;
  }
}

// ---- Reading ----

struct Logical_Line {
  Saved_Table_Keyword Keyword = Saved_Table_Keyword::NONE;
  std::string Value;  // text after the first ":" (the whole line for NONE)
};

class Saved_File {
 public:
  // Binary mode leaves line ends untouched on any platform; Next removes a carriage return itself.
  explicit Saved_File(const std::string& Name) : in_(Name, std::ios::binary) {}
  bool Is_Open() const { return in_.is_open(); }

  // The next logical line, physical lines ending in "///" joined.
  std::optional<std::string> Next() {
    std::string physical;
    // Only the end of the input gives no value; an empty line comes back as an empty string.
    if (!std::getline(in_, physical)) return std::nullopt;
    std::string logical;
    while (true) {
      // The carriage return goes first, otherwise a line ending in "///" and a carriage return
      // would not be seen as continued.
      if (!physical.empty() && physical.back() == '\r') physical.pop_back();
      if (physical.ends_with(kContinuation)) {
        logical += physical.substr(0, physical.size() - kContinuation.size());
        // If the file ends after a continued line, the text joined so far is still returned.
        if (!std::getline(in_, physical)) break;
      } else {
        logical += physical;
        break;
      }
    }
    return logical;
  }

 private:
  std::ifstream in_;
};

// A line is a keyword line only if the whole text before its first colon is a keyword. "A_ROW:
// TRUE" gives A_ROW with the value " TRUE", its blank kept, while "Total: 5" is content and keeps
// the whole line as its value.
Logical_Line Classify(const std::string& Line) {
  Logical_Line result{Saved_Table_Keyword::NONE, Line};
  std::size_t colon = Line.find(':');
  if (colon == std::string::npos) return result;
  std::string_view word(Line.data(), colon);
  // Starts at 1 to pass over NONE; a content line "NONE: x" would otherwise lose its first word.
  for (int k = 1; k < static_cast<int>(std::size(kKeywordImages)); ++k) {
    if (String_Utilities::Equal(word, kKeywordImages[k], true)) {
      result.Keyword = static_cast<Saved_Table_Keyword>(k);
      result.Value = Line.substr(colon + 1);
      return result;
    }
  }
  return result;
}

// Keeps empty fields, so n separators give n + 1 fields: "A", separator, separator, "C" splits
// into "A", "" and "C". The separator must not be empty, or start would never advance.
std::vector<std::string> Split_Fields(const std::string& Line, std::string_view Separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t at = Line.find(Separator, start);
    if (at == std::string::npos) {
      fields.push_back(Line.substr(start));
      return fields;
    }
    fields.push_back(Line.substr(start, at - start));
    start = at + Separator.size();
  }
}

// The position of the matching image is cast to Enum, so Images must follow the order of the
// enumeration's values. Blanks around the text are ignored, which lets keyword values keep the
// blank after their colon. Unknown text raises Bad_Format.
template <typename Enum, std::size_t N>
Enum Enum_Value(const std::string& Text, const std::string_view (&Images)[N]) {
  std::string t(String_Utilities::Trim(Text, ' '));
  for (std::size_t i = 0; i < N; ++i) {
    if (String_Utilities::Equal(t, Images[i], true)) return static_cast<Enum>(i);
  }
  throw Bad_Format(Text);
}

constexpr std::string_view kValueKinds[] = {"STRING_VALUE", "INTEGER_VALUE", "REAL_VALUE"};
constexpr std::string_view kAlignments[] = {"LEFT", "RIGHT", "CENTERED"};
constexpr std::string_view kBooleans[] = {"FALSE", "TRUE"};
constexpr std::string_view kVersions[] = {"VERSION1", "VERSION2", "VERSION3", "VERSION4",
                                          "VERSION5", "VERSION6", "VERSION7", "VERSION8",
                                          "VERSION9", "VERSION10"};

// Relies on "TRUE" being at index 1 of kBooleans.
bool Boolean_Value(const std::string& Text) { return Enum_Value<int>(Text, kBooleans) == 1; }

// Turns the Constraint_Error of a malformed number into Bad_Format, the same exception that
// Enum_Value raises for bad text.
int Integer_Field(const std::string& Text) {
  try {
    return Ada_Attributes::Integer_Value(Text);
  } catch (const Language_Exceptions::Constraint_Error&) {
    throw Bad_Format(Text);
  }
}

// The reader's work in progress.
struct Reader {
  // Keeps a reference to the report, which must outlive the reader. The separator holds for the
  // whole file, since it follows from the version in the first line.
  Reader(Report_Type& Report, std::string Separator) : R(Report), Separator_Field(std::move(Separator)) {}
  Report_Type& R;
  std::string Separator_Field;
  Reader_State State = Reader_State::STARTING;
  // Open separator.
  std::string Text, Explanation, Linkage;
  // Set by the EXPLANATION keyword; from then on plain lines go to Explanation instead of Text.
  bool In_Explanation = false;
  // Tells "no line yet" from "first line was empty", so that line breaks go between lines only:
  // the lines "" and "a" give a break followed by "a".
  bool Explanation_Started = false;
  // Open table.
  Table T;
  std::string Title, Table_Explanation;
  bool Table_Explanation_Started = false;
  bool Elided = false;
  // Number of the column that the next column line describes, counted from 1.
  int Next_Column = 1;
  // Number of cells already read for the last row. It equals the column count when no row is
  // waiting for cells.
  int Current_Cell = 0;

  // Clears what the previous separator left behind, so End_Separator must have run before this.
  void Begin_Separator() {
    Text.clear();
    Explanation.clear();
    Linkage.clear();
    In_Explanation = false;
    Explanation_Started = false;
    State = Reader_State::PROCESSING_SEPARATOR_TEXT;
  }
  void End_Separator() { Add_Separator(R, Text, Linkage, Explanation); }

  // The table itself is made later, once NUMBER_OF_COLUMNS is known. Until then T is null, so
  // Open_Table raises instead of letting lines reach the previous table.
  void Begin_Table() {
    T = nullptr;
    Title.clear();
    Table_Explanation.clear();
    Table_Explanation_Started = false;
    Elided = false;
    Next_Column = 1;
    State = Reader_State::PROCESSING_TABLE;
  }
  Table_Data& Open_Table() {
    if (!T) throw Bad_File_Format("table without NUMBER_OF_COLUMNS");
    return *T;
  }
  // Title, explanation and elision are stored only here, which is why their lines may come before
  // or after NUMBER_OF_COLUMNS.
  void End_Table() {
    Table_Data& t = Open_Table();
    t.Title = Title;
    t.Explanation = Table_Explanation;
    t.Elided = Elided;
    // A last row that was cut short is completed rather than rejected. With 5 columns and 3 cells
    // read, cells 4 and 5 get the filler text and an error message is logged.
    if (!t.Rows.empty() && Current_Cell < t.Number_Of_Columns) {
      Logging::Put_Message(kRowNotComplete, Logging::Message_Kind::ERROR_MSG);
      Row& row = t.Rows.back();
      while (Current_Cell < t.Number_Of_Columns) {
        ++Current_Cell;
        row.Cells[static_cast<std::size_t>(Current_Cell - 1)].Text = kFiller;
        // Write_Saved_Table drops columns without data, so the flag keeps the filler visible if
        // the table is saved again.
        t.Column_Has_Data[Current_Cell] = true;
      }
    }
    t.Current_Cell = t.Number_Of_Columns;
    Add_Table(R, T);
  }

  // Field order must match the column lines of Write_Saved_Table: heading, explanation, value
  // kind, alignment, collapsed, width, has data.
  void Column_Line(const std::string& Line) {
    Table_Data& t = Open_Table();
    std::vector<std::string> f = Split_Fields(Line, Separator_Field);
    if (f.size() < 6) throw Bad_File_Format("column line: " + Line);
    // Checked before the counter moves, so c stays within 1 and the column count.
    if (Next_Column > t.Number_Of_Columns) throw Bad_File_Format("too many columns");
    int c = Next_Column++;
    t.Headings[c] = f[0];
    t.Column_Explanations[c] = f[1];
    t.Value_Kinds[c] = Enum_Value<Value_Kind>(f[2], kValueKinds);
    t.Alignments[c] = Enum_Value<Column_Alignment>(f[3], kAlignments);
    t.Collapsed[c] = Boolean_Value(f[4]);
    t.Widths[c] = Integer_Field(f[5]);
    t.Natural_Widths[c] = t.Widths[c];
    // The seventh field is optional; a column line without it counts as having data.
    t.Column_Has_Data[c] = f.size() >= 7 ? Boolean_Value(f[6]) : true;
    // After the last of Max_Columns columns the counter is one past the limit, so it is capped
    // there.
    t.Next_Column = std::min(Next_Column, Max_Columns);
  }

  // Splits at the first separator only; any later one stays in the linkage. A row must have been
  // opened by A_ROW before.
  void Cell_Line(const std::string& Line) {
    Table_Data& t = Open_Table();
    std::size_t at = Line.find(Separator_Field);
    if (at == std::string::npos || t.Rows.empty()) throw Bad_File_Format("cell line: " + Line);
    // Keeps the index below within the row's cells, which were sized to the column count.
    if (Current_Cell >= t.Number_Of_Columns) throw Bad_File_Format("too many cells: " + Line);
    ++Current_Cell;
    Cell& cell = t.Rows.back().Cells[static_cast<std::size_t>(Current_Cell - 1)];
    cell.Text = Line.substr(0, at);
    cell.Linkage = Line.substr(at + Separator_Field.size());
  }
};

}  // namespace

namespace Internal {

// Must be written before any separator or table: the reader wants the version on the first line
// and accepts creation time and name mappings only before the first element.
void Write_Saved_Header(const Report_Type& R) {
  // The version is the same even for a report loaded from a file of another version, because the
  // writers here use only the current field separator.
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::HYPERTEXT_FORMATTED_FILE) + " " +
                 std::string(Image(File_Version::VERSION7)));
  Date_Time::Date_Time_Record created = Date_Time::Split(R.Create_Time);
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::CREATE_TIME) + " " +
                 Date_Time::Image(created, Date_Time::Date_Style::EXPANDED,
                                  Date_Time::Time_Style::EXPANDED,
                                  Date_Time::Date_Time_Contents::BOTH));
  // Writes code 12 with name "abc" as "$12%abc" after the keyword. No blank may follow the colon,
  // since the reader expects "$" as the first character.
  auto mapping = [](int n, const std::string& name) {
    Put_Split_Line(Keyword_Line(Saved_Table_Keyword::NAME_MAPPING) + "$" + std::to_string(n) + "%" +
                   name);
  };
  // A loaded report carries its own names, because its codes come from the file it was read from
  // and not from this run's table.
  if (R.Loaded) {
    for (int n = 1; n <= R.Loaded_View_Count; ++n) mapping(n, R.Loaded_Names[static_cast<std::size_t>(n)]);
    // View codes end at Max_View_Codes and file codes start just above it, so the two ranges are
    // written separately and the unused codes between them are left out.
    for (int n = Max_View_Codes + 1; n <= R.Loaded_File_Count; ++n) {
      mapping(n, R.Loaded_Names[static_cast<std::size_t>(n)]);
    }
  } else {
    for (int n = 1; n <= View_Code_Count(); ++n) mapping(n, Coded_Name(n));
    for (int n = Max_View_Codes + 1; n <= File_Code_Count(); ++n) mapping(n, Coded_Name(n));
  }
}

// The order of the three parts matters: the reader takes plain lines as text until EXPLANATION,
// then as explanation until SEPARATOR_LINKAGE, then as the linkage.
void Write_Saved_Separator(std::string_view Text, std::string_view Explanation,
                           std::string_view Linkage) {
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::SEPARATOR_TEXT));
  for (const std::string& line : Lines_Of(Text)) {
    for (const std::string& piece : Wrap(line)) Put_Split_Line(piece);
  }
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::EXPLANATION));
  for (const std::string& line : Lines_Of(Explanation)) Put_Split_Line(line);
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::SEPARATOR_LINKAGE));
  Put_Split_Line(Linkage);
}

// The reader counts columns and cells against NUMBER_OF_COLUMNS, so that number, the column lines
// and the cells of each row are all taken from the same list.
void Write_Saved_Table(const Table_Data& T, int Number, Report_Format Format) {
  std::vector<int> columns;
  for (int c = 1; c <= T.Number_Of_Columns; ++c) {
    // Columns without data are dropped, except in a table without rows, which keeps them all. With
    // rows and only column 3 of 4 empty, the list is 1, 2, 4 and the file says 3 columns, which
    // the reader numbers 1 to 3.
    if (T.Rows.empty() || T.Column_Has_Data[c]) columns.push_back(c);
  }
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::REPORT_TABLE) + Ada_Attributes::Image(Number));
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::NUMBER_OF_COLUMNS) +
                 Ada_Attributes::Image(static_cast<int>(columns.size())));
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::TABLE_ELIDED) + std::string(Boolean_Image(T.Elided)));
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::TITLE) + T.Title);
  for (const std::string& line : Lines_Of(T.Explanation)) {
    // The keyword is repeated on each line, unlike in a separator, because the reader rejects
    // plain lines before COLUMNS.
    Put_Split_Line(Keyword_Line(Saved_Table_Keyword::EXPLANATION) + line);
  }
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::COLUMNS));
  for (int c : columns) {
    std::string line = T.Headings[c];
    line += kFieldSeparator;
    line += T.Column_Explanations[c];
    line += kFieldSeparator;
    line += Image(T.Value_Kinds[c]);
    line += kFieldSeparator;
    line += Image(T.Alignments[c]);
    line += kFieldSeparator;
    line += Boolean_Image(T.Collapsed[c]);
    line += kFieldSeparator;
    line += Ada_Attributes::Image(T.Widths[c]);
    line += kFieldSeparator;
    line += Boolean_Image(T.Column_Has_Data[c]);
    Put_Split_Line(line);
  }
  Put_Split_Line(Keyword_Line(Saved_Table_Keyword::ROWS));
  for (const Row& row : T.Rows) {
    // Filtering comes after the choice of columns, so a table whose rows are all skipped still
    // appears with its headings.
    if (!Row_Written(row, Format)) continue;
    Put_Split_Line(Keyword_Line(Saved_Table_Keyword::A_ROW) + " " + std::string(Boolean_Image(row.Marked)));
    for (int c : columns) {
      const Cell& cell = row.Cells[static_cast<std::size_t>(c - 1)];
      // Written even for an empty cell, since the reader assigns cells to columns by counting
      // lines.
      Put_Split_Line(cell.Text + std::string(kFieldSeparator) + cell.Linkage);
    }
  }
}

}  // namespace Internal

// Fills R while reading, so an exception leaves R with what was read up to the bad line.
void Read_Saved_Table(Report_Type& R, std::string_view File_Name) {
  std::string name(File_Name);
  if (!name.ends_with(".ovrpt")) throw Bad_File_Suffix(name);
  Saved_File file(name);
  if (!file.Is_Open()) throw Language_Exceptions::Name_Error(name);

  R.Loaded = true;
  R.File_Name = name;
  R.Loaded_View_Count = 0;
  // Starts at the end of the view range, so with no file mapping the file loop of
  // Write_Saved_Header writes nothing.
  R.Loaded_File_Count = Max_View_Codes;
  // Codes index the list directly and start at 1, so entry 0 is unused.
  R.Loaded_Names.assign(Max_View_Codes + 1, std::string());
  try {
    // A provisional time, replaced if the file has a CREATE_TIME line.
    R.Create_Time = Unix_Support::Modification_Time(name);
  } catch (const Unix_Support::Posix_Error&) {
    R.Create_Time = Date_Time::Clock();
  }

  std::optional<std::string> first = file.Next();
  if (!first) throw Bad_File_Format("empty file");
  Logical_Line head = Classify(*first);
  if (head.Keyword != Saved_Table_Keyword::HYPERTEXT_FORMATTED_FILE) {
    throw Bad_File_Format("missing HYPERTEXT_FORMATTED_FILE line");
  }
  R.Version = Enum_Value<File_Version>(head.Value, kVersions);

  // Built only now because the field separator depends on the version just read.
  Reader reader(R, R.Version == File_Version::VERSION1 ? std::string(1, '\0')
                                                       : std::string(kFieldSeparator));
  auto bad = [](const Logical_Line& L) {
    return Bad_File_Format(std::string(kKeywordImages[static_cast<int>(L.Keyword)]));
  };
  // SEPARATOR_TEXT and REPORT_TABLE as from STARTING.
  auto begin_element = [&reader](const Logical_Line& L) {
    if (L.Keyword == Saved_Table_Keyword::SEPARATOR_TEXT) {
      reader.Begin_Separator();
    } else {
      reader.Begin_Table();
    }
  };
  using K = Saved_Table_Keyword;
  while (std::optional<std::string> text = file.Next()) {
    Logical_Line line = Classify(*text);
    switch (reader.State) {
      case Reader_State::STARTING:
        if (line.Keyword == K::CREATE_TIME) {
          R.Create_Time = Date_Time::Time_Of(Date_Time::Value(line.Value));
        } else if (line.Keyword == K::NAME_MAPPING) {
          const std::string& v = line.Value;
          std::size_t percent = v.find('%');
          if (v.empty() || v[0] != '$' || percent == std::string::npos) throw bad(line);
          // For "$12%abc" the percent sign is at index 3, so two characters from index 1 give 12
          // and the name starts at index 4.
          int n = Integer_Field(v.substr(1, percent - 1));
          // The range is checked before n is used to size and index the list.
          if (n < 1 || n > Current_Settings().Max_Number_Of_Compilation_Units) throw bad(line);
          // Mappings may come in any order; skipped codes keep an empty name and a repeated code
          // takes the later one.
          if (static_cast<int>(R.Loaded_Names.size()) <= n) {
            R.Loaded_Names.resize(static_cast<std::size_t>(n) + 1);
          }
          R.Loaded_Names[static_cast<std::size_t>(n)] = v.substr(percent + 1);
          if (n <= Max_View_Codes) {
            R.Loaded_View_Count = std::max(R.Loaded_View_Count, n);
          } else {
            R.Loaded_File_Count = std::max(R.Loaded_File_Count, n);
          }
        } else if (line.Keyword == K::SEPARATOR_TEXT || line.Keyword == K::REPORT_TABLE) {
          begin_element(line);
        } else {
          throw bad(line);
        }
        break;
      case Reader_State::PROCESSING_SEPARATOR_TEXT:
        if (line.Keyword == K::NONE) {
          if (reader.In_Explanation) {
            if (reader.Explanation_Started) reader.Explanation += "\n";
            reader.Explanation += line.Value;
            reader.Explanation_Started = true;
          } else {
            // Each text line ends in a line break, the last one too, whereas explanation lines are
            // only separated by one.
            reader.Text += line.Value + "\n";
          }
        } else if (line.Keyword == K::EXPLANATION) {
          reader.In_Explanation = true;
        } else if (line.Keyword == K::SEPARATOR_LINKAGE) {
          reader.State = Reader_State::PROCESSING_SEPARATOR_LINKAGE;
        } else {
          throw bad(line);
        }
        break;
      case Reader_State::PROCESSING_SEPARATOR_LINKAGE:
        if (line.Keyword == K::NONE) {
          // Assigned, not appended: of several plain lines the last one counts.
          reader.Linkage = line.Value;
        } else if (line.Keyword == K::SEPARATOR_TEXT || line.Keyword == K::REPORT_TABLE) {
          // The open separator must be added first, because starting the next one clears the same
          // fields.
          reader.End_Separator();
          begin_element(line);
        } else {
          throw bad(line);
        }
        break;
      case Reader_State::PROCESSING_TABLE:
        if (line.Keyword == K::NUMBER_OF_COLUMNS) {
          int n = Integer_Field(line.Value);
          // Checked before the table is created and before n becomes the bound for columns and
          // cells.
          if (n < 1 || n > Max_Columns) throw bad(line);
          reader.T = Create_Table(n, "", "");
          // Equal to the column count, so a table without rows has no row waiting for cells.
          reader.Current_Cell = n;
        } else if (line.Keyword == K::TITLE) {
          reader.Title = line.Value;
        } else if (line.Keyword == K::EXPLANATION) {
          if (reader.Table_Explanation_Started) reader.Table_Explanation += "\n";
          reader.Table_Explanation += line.Value;
          reader.Table_Explanation_Started = true;
        } else if (line.Keyword == K::TABLE_ELIDED) {
          reader.Elided = Boolean_Value(line.Value);
        } else if (line.Keyword == K::COLUMNS) {
          reader.State = Reader_State::PROCESSING_COLUMNS;
        } else {
          throw bad(line);
        }
        break;
      case Reader_State::PROCESSING_COLUMNS:
        if (line.Keyword == K::NONE) {
          reader.Column_Line(line.Value);
        } else if (line.Keyword == K::ROWS) {
          reader.State = Reader_State::PROCESSING_ROWS;
        } else {
          throw bad(line);
        }
        break;
      case Reader_State::PROCESSING_ROWS:
        if (line.Keyword == K::A_ROW) {
          Table_Data& t = reader.Open_Table();
          // A short row is an error when another row follows; only the last row of a table is
          // filled up by End_Table.
          if (!t.Rows.empty() && reader.Current_Cell < t.Number_Of_Columns) {
            throw Bad_File_Format("row not complete before A_ROW");
          }
          Row row;
          // All cells exist from the start, so Cell_Line only fills them in and a short row still
          // has its full width.
          row.Cells.resize(static_cast<std::size_t>(t.Number_Of_Columns));
          row.Marked = Boolean_Value(line.Value);
          t.Rows.push_back(std::move(row));
          t.Sorted = true;
          reader.Current_Cell = 0;
        } else if (line.Keyword == K::NONE) {
          reader.Cell_Line(line.Value);
        } else if (line.Keyword == K::SEPARATOR_TEXT || line.Keyword == K::REPORT_TABLE) {
          reader.End_Table();
          begin_element(line);
        } else {
          throw bad(line);
        }
        break;
    }
  }
  // No keyword closes an element, so the end of the file closes the one still open. A table that
  // never had NUMBER_OF_COLUMNS raises here at the latest.
  switch (reader.State) {
    case Reader_State::PROCESSING_SEPARATOR_TEXT:
    case Reader_State::PROCESSING_SEPARATOR_LINKAGE:
      reader.End_Separator();
      break;
    case Reader_State::PROCESSING_TABLE:
    case Reader_State::PROCESSING_COLUMNS:
    case Reader_State::PROCESSING_ROWS:
      reader.End_Table();
      break;
    // A file with only header lines is accepted and adds no elements.
    case Reader_State::STARTING:
      break;
  }
}

}  // namespace Report

// Report output: choosing and opening the output, the plain-text and
// hypertext-text layouts, and the driving of the saved-table form and of the
// document writers.
#include <cerrno>
#include <fstream>
#include <optional>

#include "logging/activity_timing.h"
#include "logging/html_writer.h"
#include "logging/interleaf_writer.h"
#include "logging/logging.h"
#include "logging/mif_writer.h"
#include "logging/report.h"
#include "logging/report_internal.h"
#include "logging/rtf_writer.h"
#include "support/ada_attributes.h"
#include "support/string_utilities.h"

namespace Report {

namespace {

// Saved forms get this ending when the name lacks it, and the other formats refuse a given name
// that has it.
constexpr std::string_view kSavedSuffix = ".ovrpt";
constexpr std::string_view kReportTitle = "Orvane Report";
constexpr std::string_view kInterleafTableName = "1x5";
constexpr std::string_view kPerformanceTitle = "Performance Summary:";
// Explanations that begin with this are kept out of the plain-text output.
constexpr std::string_view kHelpPrefix = "HELP:";

// The output of the text layouts.
struct Output_State {
  // Set only while To_File is true; output to standard output leaves it null.
  std::FILE* File = nullptr;
  bool To_File = false;
  // The number of the line that the next text goes to, counted from 1, and not the count of lines
  // finished.
  int Line_Count = 1;
  // Put_Text sets this on a short write and Close_Output looks at it, so the layouts need not test
  // each piece they write.
  bool Failed = false;
};
// One output for the whole program, so only one report can be written at a time.
Output_State Out;

std::FILE* Stream() { return Out.To_File ? Out.File : stdout; }

void Close_Output() {
  if (Out.To_File && Out.File != nullptr) {
    // The close comes first in the condition, so the file is closed even when an earlier write
    // failed. Its own result counts too, because buffered text may reach the disk only now.
    bool failed = std::fclose(Out.File) != 0 || Out.Failed;
    // The state is cleared before the exception is thrown; otherwise Output_Guard would close the
    // same file again.
    Out.File = nullptr;
    Out.To_File = false;
    if (failed) throw Language_Exceptions::Use_Error("write failed");
  }
  Out.To_File = false;
  std::fflush(stdout);
}

// Closes whatever is open when a writing fails half-way.
struct Output_Guard {
  // After a normal Close_Output the file is already null and this does nothing. On an exception it
  // closes without checking, since a failure is already on its way.
  ~Output_Guard() {
    if (Out.To_File && Out.File != nullptr) std::fclose(Out.File);
    Out.File = nullptr;
    Out.To_File = false;
  }
};

// Decides the path through Write_Report: a document writer, the line layout with or without
// hypertext marks, or the saved-table form.
enum class Group { DOCUMENT, HYPERTEXT_TEXT, PERMANENT, PLAIN };

Group Group_Of(Report_Format F) {
  switch (F) {
    case Report_Format::RTF:
    case Report_Format::HTML:
    case Report_Format::FRAMEMAKER_MIF:
    case Report_Format::INTERLEAF:
      return Group::DOCUMENT;
    case Report_Format::HYPERTEXT:
    case Report_Format::HYPERTEXT_REFRESH:
      return Group::HYPERTEXT_TEXT;
    case Report_Format::HYPERTEXT_PERMANENT:
    case Report_Format::HYPERTEXT_PERMANENT_MARKED_ONLY:
    case Report_Format::HYPERTEXT_PERMANENT_UNMARKED_ONLY:
    case Report_Format::HYPERTEXT_PERMANENT_MARKED_ONLY_AS_ACCEPTABLE:
      return Group::PERMANENT;
    case Report_Format::FORMATTED_ASCII:
    case Report_Format::COLUMN_DELIMITED_ASCII:
      return Group::PLAIN;
  }
  return Group::PLAIN;
}

std::string Document_Suffix(Report_Format F) {
  switch (F) {
    case Report_Format::RTF: return ".rtf";
    case Report_Format::HTML: return ".html";
    case Report_Format::FRAMEMAKER_MIF: return ".mif";
    case Report_Format::INTERLEAF: return Current_Settings().Interleaf_File_Suffix;
    default: return "";
  }
}

std::string Template_Of(Report_Format F) {
  const std::string dir = Policy_Directory();
  switch (F) {
    case Report_Format::RTF: return dir + "/rtf_formats/report_formats.rtf";
    case Report_Format::HTML: return dir + "/html_formats/report_formats.html";
    case Report_Format::FRAMEMAKER_MIF: return dir + "/framemaker_formats/report_formats.mif";
    case Report_Format::INTERLEAF: return dir + "/interleaf_formats/report_formats.iaf";
    default: return "";
  }
}

// For the saved forms the open name is used as it is, so the loaded file is written over, and any
// other name gets the suffix if it lacks it: "r" becomes "r.ovrpt".
std::string Output_Name(const Report_Type& R, std::string_view Name, Report_Format Format) {
  if (Group_Of(Format) == Group::PERMANENT) {
    if (Name == Use_Open_Name) return R.File_Name;
    std::string name(Name);
    if (!name.ends_with(kSavedSuffix)) name += kSavedSuffix;
    return name;
  }
  if (Name == Use_Open_Name) {
    std::string base = R.File_Name;
    // The saved suffix is exchanged for that of the format: "r.ovrpt" becomes "r.html" for HTML.
    // The text layouts have no suffix of their own and get just "r".
    if (base.ends_with(kSavedSuffix)) base.resize(base.size() - kSavedSuffix.size());
    return base + Document_Suffix(Format);
  }
  if (std::string_view(Name).ends_with(kSavedSuffix)) throw Bad_File_Suffix(std::string(Name));
  return std::string(Name);
}

// Explanation texts: a leading "/" names a file holding the text.
std::string Explanation_Text(const std::string& Explanation) {
  if (Explanation.empty() || Explanation[0] != '/') return Explanation;
  std::ifstream in(Explanation, std::ios::binary);
  // A file that cannot be opened gives a line of text in the output and does not stop the report.
  if (!in.is_open()) return "No text available in " + Explanation;
  std::string text, line;
  bool first = true;
  while (std::getline(in, line)) {
    // Line feeds go between lines only, so the last line end of the file is not carried over.
    if (!first) text += "\n";
    first = false;
    text += line;
  }
  return text;
}

bool Is_Help(const std::string& Text) { return Text.starts_with(kHelpPrefix); }

// The columns a layout shows: for a table with rows those with data, for a
// table without rows all; collapsed ones only where Keep_Collapsed.
std::vector<int> Shown_Columns(const Table_Data& T, bool Keep_Collapsed) {
  std::vector<int> columns;
  for (int c = 1; c <= T.Number_Of_Columns; ++c) {
    // For a table without rows no column counts as empty, so its headings still appear. The result
    // holds column numbers from 1, in rising order.
    if (!T.Rows.empty() && !T.Column_Has_Data[c]) continue;
    if (!Keep_Collapsed && T.Collapsed[c]) continue;
    columns.push_back(c);
  }
  return columns;
}

std::string Trim_Right_Blanks(std::string S) {
  while (!S.empty() && S.back() == ' ') S.pop_back();
  return S;
}

// Removes whole runs of the delimiter at both ends but none inside: ",,a,b," gives "a,b", and a
// text of delimiters alone gives "".
std::string Strip_Delimiters(std::string S, char Delimiter) {
  std::size_t first = S.find_first_not_of(Delimiter);
  if (first == std::string::npos) return "";
  std::size_t last = S.find_last_not_of(Delimiter);
  return S.substr(first, last - first + 1);
}

bool Row_Shown(const Report_Type& R, const Row& Row_Value) {
  // With both hide flags set, no row is shown.
  if (Row_Value.Marked && R.Hide_Marked_Rows) return false;
  if (!Row_Value.Marked && R.Hide_Unmarked_Rows) return false;
  return true;
}

std::string Table_Heading_Line(int Number, const std::string& Title) {
  // The number's image brings its own leading blank, which makes "Table 3 - ..." without one in
  // the literal.
  return "Table" + Ada_Attributes::Image(Number) + " - " + Title + ":";
}

std::string Elided_Line(int Number) { return "Table" + Ada_Attributes::Image(Number) + ": is Elided"; }

// One table in a plain or hypertext text layout.
void Write_Text_Table(const Report_Type& R, Element& E, int Number, Report_Format Format,
                      char Delimiter) {
  const Table_Data& t = *E.Table_Value;
  // Cleared first, so writing the same report again replaces the line map and does not add to it.
  E.Row_Lines.clear();
  if (Group_Of(Format) == Group::PLAIN &&
      Current_Settings().Include_Table_Explanation_Text_In_Ascii_Output) {
    std::string explanation = Explanation_Text(t.Explanation);
    if (!Is_Help(explanation)) Internal::Put_Lines(explanation);
  }
  Internal::Layout_Lines layout = Internal::Table_Lines(R, t, Number, Format, Delimiter);
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    if (layout.Rows[i] == 0) {
      Internal::Put_Line(layout.Lines[i]);
    } else {
      // A long row fills several physical lines, and each of them gets the row's number, so a line
      // can be traced back to its row. A row of 9000 characters takes three lines and so adds
      // three entries. Headings add none.
      int before = Out.Line_Count;
      Internal::Put_Split_Line(layout.Lines[i]);
      for (int l = before; l < Out.Line_Count; ++l) E.Row_Lines.push_back(layout.Rows[i]);
    }
  }
}

void Write_Text_Separator(const Element& E, Report_Format Format) {
  Internal::Put_Lines(E.Text);
  if (Group_Of(Format) == Group::PLAIN && Current_Settings().Include_Table_Explanation_Text_In_Ascii_Output &&
      !E.Explanation.empty() && !Is_Help(E.Explanation)) {
    Internal::Put_Lines(E.Explanation);
  }
}

Document_Files::Alignment Document_Alignment(Column_Alignment A) {
  switch (A) {
    case Column_Alignment::LEFT: return Document_Files::Alignment::LEFT;
    case Column_Alignment::RIGHT: return Document_Files::Alignment::RIGHT;
    case Column_Alignment::CENTERED: return Document_Files::Alignment::CENTERED;
  }
  return Document_Files::Alignment::LEFT;
}

// The link target of a unit-column cell: its decoded linkage up to and
// including the first ".ada"; "" without one.
std::string Unit_Link(const Report_Type& R, const std::string& Linkage) {
  // The path stands in the linkage as a code, so it must be decoded before the suffix can be
  // found; R decides whose names are used.
  std::string decoded = Decode_Linkage(R, Linkage);
  int at = String_Utilities::Index(".ada", decoded, true);
  if (at == 0) return "";
  // Index counts from 1 and the 4 is the length of ".ada": in "/v/u/a.ada 12:3" the match is at 7,
  // and the first 10 characters, "/v/u/a.ada", are the link.
  return decoded.substr(0, static_cast<std::size_t>(at - 1) + 4);
}

Document_Files::Document_Table Document_Table_Of(const Report_Type& R, const Table_Data& T,
                                                 int Number) {
  Document_Files::Document_Table d;
  d.Number = Number;
  d.Title = T.Title;
  // Headings, widths, alignments and the texts of each row are filled from this one list, so entry
  // i of each belongs to the same column. Collapsed columns are left out altogether.
  std::vector<int> columns = Shown_Columns(T, false);
  bool any_link = false;
  for (int c : columns) {
    d.Headings.push_back(T.Headings[c]);
    d.Widths.push_back(T.Widths[c]);
    d.Alignments.push_back(Document_Alignment(T.Alignments[c]));
    if (T.Headings[c] == ">Unit") any_link = true;
  }
  for (const Row& row : T.Rows) {
    std::vector<std::string> texts;
    std::vector<std::string> links;
    for (int c : columns) {
      const Cell& cell = row.Cells[static_cast<std::size_t>(c - 1)];
      texts.push_back(cell.Text);
      // Columns other than the unit column get an empty link, which keeps the links in step with
      // the texts.
      links.push_back(T.Headings[c] == ">Unit" ? Unit_Link(R, cell.Linkage) : std::string());
    }
    d.Rows.push_back(std::move(texts));
    // Links is either empty or has one entry for each row; it is filled only when a shown column
    // is headed ">Unit".
    if (any_link) d.Links.push_back(std::move(links));
  }
  return d;
}

void Document_Separator(Report_Format Format, std::string_view Text) {
  switch (Format) {
    case Report_Format::RTF: Rtf_Writer::Put_Separator_Text(Text); break;
    case Report_Format::HTML: Html_Writer::Put_Separator_Text(Text); break;
    case Report_Format::FRAMEMAKER_MIF: Mif_Writer::Put_Separator_Text(Text); break;
    case Report_Format::INTERLEAF: Interleaf_Writer::Put_Separator_Text(Text); break;
    default: break;
  }
}

void Document_Table(const Report_Type& R, Report_Format Format, const Table_Data& T, int Number) {
  if (T.Elided) {
    // An elided table leaves one line in its place, so the numbers of the tables after it still
    // make sense to a reader.
    Document_Separator(Format, Elided_Line(Number));
    return;
  }
  Document_Files::Document_Table d = Document_Table_Of(R, T, Number);
  switch (Format) {
    case Report_Format::RTF: Rtf_Writer::Put_Table(d); break;
    case Report_Format::HTML: Html_Writer::Put_Table(d); break;
    case Report_Format::FRAMEMAKER_MIF: Mif_Writer::Put_Table(d); break;
    case Report_Format::INTERLEAF: Interleaf_Writer::Put_Table(kInterleafTableName, d); break;
    default: break;
  }
}

void Open_Document(Report_Format Format, const std::string& Name) {
  // The template path is found here and given to the writer on opening; the title follows at once,
  // ahead of the time stamp and the elements.
  std::string templ = Template_Of(Format);
  switch (Format) {
    case Report_Format::RTF:
      Rtf_Writer::Open_Output(Name, templ);
      Rtf_Writer::Put_Title(kReportTitle);
      break;
    case Report_Format::HTML:
      Html_Writer::Open_Output(Name, templ);
      Html_Writer::Put_Title_Page(kReportTitle);
      break;
    case Report_Format::FRAMEMAKER_MIF:
      Mif_Writer::Open_Output(Name, templ);
      Mif_Writer::Put_Heading(kReportTitle, 0);
      break;
    case Report_Format::INTERLEAF:
      Interleaf_Writer::Open_Output(Name, templ);
      Interleaf_Writer::Put_Title(kReportTitle);
      break;
    default: break;
  }
}

void Close_Document(Report_Format Format) {
  switch (Format) {
    case Report_Format::RTF: Rtf_Writer::Close(); break;
    case Report_Format::HTML: Html_Writer::Close(); break;
    case Report_Format::FRAMEMAKER_MIF: Mif_Writer::Close(); break;
    case Report_Format::INTERLEAF: Interleaf_Writer::Close(); break;
    default: break;
  }
}

std::string Trimmed_Duration(const Date_Time::Duration_Record& D) {
  return std::string(String_Utilities::Trim(Report_Sources::Duration_Image(D, false), ' '));
}

void Write_Performance_Summary(int Table_Number, Report_Format Format) {
  using Activity_Counters::Activity;
  // The activity started in Write is stopped before the table is made from the timings. The time
  // for writing the summary itself is therefore not part of it.
  Activity_Timing::Stop_Activity(Activity::WRITING_REPORT);
  Table t = Activity_Timing::Add_Performance_Table(kPerformanceTitle, Activity::WRITING_REPORT);
  Internal::Write_Saved_Table(*t, Table_Number, Format);
  int units = Activity_Counters::Units_Counted();
  std::string elapsed, cpu;
  // A single unit is reported by its total, several by their average. The caller has checked that
  // at least one unit was counted, so no average is asked for zero units.
  if (units == 1) {
    elapsed = "  1 unit processed in a total of " +
              Trimmed_Duration(Activity_Timing::Elapsed_Time(Activity::UNIT_PROCESSING)) +
              " elapsed time.";
    cpu = "  1 unit processed in a total of " +
          Trimmed_Duration(Activity_Timing::Cpu_Time(Activity::UNIT_PROCESSING)) + " cpu time.";
  } else {
    elapsed = Ada_Attributes::Image(units) + " units processed with an average of " +
              Trimmed_Duration(Activity_Timing::Average_Elapsed_Time(Activity::UNIT_PROCESSING, units)) +
              " elapsed time per unit.";
    cpu = Ada_Attributes::Image(units) + " units processed with an average of " +
          Trimmed_Duration(Activity_Timing::Average_Cpu_Time(Activity::UNIT_PROCESSING, units)) +
          " cpu time per unit.";
  }
  Internal::Write_Saved_Separator(elapsed, "", "");
  Internal::Write_Saved_Separator(cpu, "", "");
}

void Write_Report(Report_Type& R, std::string_view Name, Report_Format Format, char Delimiter) {
  const Group group = Group_Of(Format);
  // Stands before the opening, so that any way out of this function closes the text output.
  Output_Guard guard;
  // A refresh goes to standard output and does not use Name; its line numbers start from 1 again,
  // as the elements store them.
  if (Format == Report_Format::HYPERTEXT_REFRESH) {
    Out.To_File = false;
    Out.Line_Count = 1;
  } else {
    // Kept outside the try block: a refused suffix is not a failure to create the file and must
    // not give that message.
    std::string name = Output_Name(R, Name, Format);
    try {
      if (group == Group::DOCUMENT) {
        Open_Document(Format, name);
      } else {
        Out.File = Document_Files::Open_For_Writing(name);
        Out.To_File = true;
        // Clears what an earlier report may have left, which would otherwise make a good write
        // fail on closing.
        Out.Failed = false;
        Out.Line_Count = 1;
      }
    } catch (const Language_Exceptions::Name_Error&) {
      // The user is told here, with the file name, and Write passes Write_Failure on without
      // reporting it a second time.
      Logging::Put_Message("Could not create file " + name + ". Check pathname.",
                           Logging::Message_Kind::ERROR_MSG);
      throw Write_Failure(name);
    } catch (const Language_Exceptions::Use_Error&) {
      Logging::Put_Message("Could not create file " + name + ". Check pathname and permissions.",
                           Logging::Message_Kind::ERROR_MSG);
      throw Write_Failure(name);
    }
  }

  if (group == Group::PERMANENT) Internal::Write_Saved_Header(R);
  if (Current_Settings().Display_Time_Stamp) {
    // Shows when the report was created, not when it is written. It takes the form of a separator
    // in the saved and document outputs and counts as no table.
    std::string stamp = "Created " + Date_Time::Image(Date_Time::Split(R.Create_Time),
                                                      Date_Time::Date_Style::EXPANDED,
                                                      Date_Time::Time_Style::EXPANDED,
                                                      Date_Time::Date_Time_Contents::BOTH);
    if (group == Group::PERMANENT) {
      Internal::Write_Saved_Separator(stamp, "", "");
    } else if (group == Group::DOCUMENT) {
      Document_Separator(Format, stamp);
    } else {
      Internal::Put_Lines(stamp);
    }
  }

  int tables = 0;
  for (Element& e : R.Elements) {
    // Empty elements give no output and no number. Only tables are counted, elided ones included,
    // so separators do not disturb the numbering.
    if (e.Kind == Element_Kind::EMPTY) continue;
    if (e.Kind == Element_Kind::A_TABLE) ++tables;
    // Taken before the element is written, as the count moves on with each line.
    int first_line = Out.Line_Count;
    switch (group) {
      case Group::PERMANENT:
        if (e.Kind == Element_Kind::A_TABLE) {
          Internal::Write_Saved_Table(*e.Table_Value, tables, Format);
        } else {
          Internal::Write_Saved_Separator(e.Text, e.Explanation, e.Linkage);
        }
        break;
      case Group::DOCUMENT:
        if (e.Kind == Element_Kind::A_TABLE) {
          Document_Table(R, Format, *e.Table_Value, tables);
        } else {
          Document_Separator(Format, e.Text);
        }
        break;
      case Group::HYPERTEXT_TEXT:
      case Group::PLAIN:
        if (e.Kind == Element_Kind::A_TABLE) {
          Write_Text_Table(R, e, tables, Format, Delimiter);
        } else {
          Write_Text_Separator(e, Format);
        }
        break;
    }
    if (group == Group::HYPERTEXT_TEXT) {
      e.First_Line = first_line;
      e.Last_Line = Out.Line_Count - 1;
    }
  }

  // Only the full saved form gets the summary, not the forms limited to marked or unmarked rows.
  // Its table takes the number after the last one.
  if (Format == Report_Format::HYPERTEXT_PERMANENT && R.Header_Added &&
      Current_Settings().Add_Performance_Summary && Activity_Counters::Units_Counted() > 0) {
    Write_Performance_Summary(tables + 1, Format);
  }
  if (group == Group::DOCUMENT) {
    Close_Document(Format);
  } else {
    // A failed write comes to light here as Use_Error, which Write turns into Write_Failure. For a
    // refresh this only flushes standard output.
    Close_Output();
  }
}

}  // namespace

namespace Internal {

Layout_Lines Table_Lines(const Report_Type& R, const Table_Data& T, int Number,
                         Report_Format Format, char Delimiter) {
  Layout_Lines layout;
  // The only way lines are added, which keeps Lines and Rows equally long; Write_Text_Table reads
  // both with one index.
  auto add = [&layout](std::string line, int row) {
    layout.Lines.push_back(std::move(line));
    layout.Rows.push_back(row);
  };
  const bool hypertext = Group_Of(Format) == Group::HYPERTEXT_TEXT;
  const bool delimited = Format == Report_Format::COLUMN_DELIMITED_ASCII;
  if (T.Elided) {
    add(Elided_Line(Number), 0);
    return layout;
  }
  add(Table_Heading_Line(Number, T.Title), 0);
  add("", 0);

  // Hypertext keeps collapsed columns and shows each as a "| " stub in heading, underline and
  // rows; the plain layouts drop them.
  std::vector<int> columns = Shown_Columns(T, hypertext);
  // The first position in hypertext is for the "+" of marked rows, so heading and underline start
  // with a blank to stay aligned.
  std::string heading = hypertext ? " " : "";
  std::string underline = hypertext ? " " : "";
  for (int c : columns) {
    if (hypertext && T.Collapsed[c]) {
      heading += "| ";
      underline += "| ";
    } else if (delimited) {
      heading += T.Headings[c] + Delimiter;
      underline += std::string(static_cast<std::size_t>(T.Widths[c]), '=') + Delimiter;
    } else {
      heading += Fit(T.Headings[c], T.Widths[c], T.Alignments[c]) + " ";
      underline += std::string(static_cast<std::size_t>(T.Widths[c]), '=') + " ";
    }
  }
  if (delimited) {
    heading = Strip_Delimiters(heading, Delimiter);
    underline = Strip_Delimiters(underline, Delimiter);
  }
  add(heading, 0);
  add(underline, 0);

  int row_number = 0;
  for (const Row& row : T.Rows) {
    // Counted before hidden rows are skipped, so the number is the row's place in the table, not
    // on the screen. It starts at 1 because 0 stands for lines that are no rows.
    ++row_number;
    if (hypertext && !Row_Shown(R, row)) continue;
    std::string line;
    if (hypertext) line = row.Marked ? "+" : " ";
    for (int c : columns) {
      const std::string& text = row.Cells[static_cast<std::size_t>(c - 1)].Text;
      if (hypertext && T.Collapsed[c]) {
        line += "| ";
      } else if (delimited) {
        line += text + Delimiter;
      } else {
        line += Fit(text, T.Widths[c], T.Alignments[c]) + " ";
      }
    }
    if (delimited) {
      // Only the delimiter after the last cell goes, so empty cells at the end still count as
      // columns: "a,," becomes "a,".
      if (!line.empty() && line.back() == Delimiter) line.pop_back();
    } else if (!hypertext) {
      line = Trim_Right_Blanks(line);
    }
    add(line, row_number);
  }
  return layout;
}

void Put_Text(std::string_view Text) {
  // A short write is noted and the output goes on; no exception is thrown from here.
  if (std::fwrite(Text.data(), 1, Text.size(), Stream()) != Text.size()) Out.Failed = true;
}

void New_Line() {
  Put_Text("\n");
  // Lines are counted here alone. Text with line feeds inside must go through Put_Lines, or the
  // stored line numbers would be too low.
  ++Out.Line_Count;
}

void Put_Line(std::string_view Text) {
  Put_Text(Text);
  New_Line();
}

void Put_Lines(std::string_view Text) {
  for (const std::string& line : Document_Files::Lines_Of(Text)) Put_Line(line);
}

void Put_Split_Line(std::string_view Text) {
  // Exactly 4000 characters still fit on one line, while 4001 give a full piece with "///" and a
  // line of one character. The mark comes on top of the limit, so such a line is 4003 long.
  while (Text.size() > Max_Physical_Line) {
    Put_Text(Text.substr(0, Max_Physical_Line));
    Put_Line("///");
    Text.remove_prefix(Max_Physical_Line);
  }
  Put_Line(Text);
}

}  // namespace Internal

std::string Fit(std::string_view Text, int Width, Column_Alignment Alignment) {
  int length = static_cast<int>(Text.size());
  if (Width <= 0) return std::string(Text);
  // A text that is too long gives up its last place to a "|" as the sign of a cut: "abcdef" in
  // width 4 becomes "abc|". A width of 0 or less means no fitting at all.
  if (length > Width) return std::string(Text.substr(0, static_cast<std::size_t>(Width - 1))) + "|";
  std::size_t spare = static_cast<std::size_t>(Width - length);
  switch (Alignment) {
    case Column_Alignment::LEFT: return std::string(Text) + std::string(spare, ' ');
    case Column_Alignment::RIGHT: return std::string(spare, ' ') + std::string(Text);
    case Column_Alignment::CENTERED:
      // An odd blank goes to the right: "ab" in width 5 gets one blank before it and two after.
      return std::string(spare / 2, ' ') + std::string(Text) + std::string(spare - spare / 2, ' ');
  }
  return std::string(Text);
}

int Current_Line() { return Out.Line_Count; }

void Write(Report_Type& R, std::string_view Name, Report_Format Format, char Delimiter) {
  if (Current_Settings().Add_Performance_Summary) {
    Activity_Timing::Start_Activity(Activity_Counters::Activity::WRITING_REPORT);
  }
  try {
    Write_Report(R, Name, Format, Delimiter);
  } catch (const Write_Failure&) {
    throw;
  } catch (...) {
    Logging::Report_Exception(Exception_Utilities::Current_Exception_Image(), "",
                              "while writing report.);");
    // Other failures are reported first and then turned into Write_Failure, so a caller has one
    // kind of exception to handle.
    throw Write_Failure();
  }
}

}  // namespace Report

// The document writers: golden documents of the small report, escaping, and
// the HTML read back by a real HTML parser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fixtures/environment_builder.h"
#include "fixtures/fixed_clock.h"
#include "logging/html_writer.h"
#include "logging/interleaf_writer.h"
#include "logging/mif_writer.h"
#include "logging/report.h"
#include "logging/rtf_writer.h"
#include "report_test_support.h"
#include "support/shell_commands.h"

namespace {

using namespace Report_Testing;
using F = Report::Report_Format;

class DocumentWriters : public Testing::Fixed_Clock_Test {
 protected:
  Fixtures::Environment_Builder Env;
  Scoped_Settings Settings{Small_Report_Settings()};
};

// Looks for Program in the folders of PATH, split at colons, and reports whether one has a file of
// that name; it does not test that the file can be run. Tests that need an outside program skip
// themselves when the answer is false.
bool On_Path(const std::string& Program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string dirs(path);
  std::size_t start = 0;
  // start may equal the size: for "/bin:" the entry after the colon begins at 5, where substr
  // still gives an empty text. That entry is skipped, and the missing colon ends the loop.
  while (start <= dirs.size()) {
    std::size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty() && std::filesystem::exists(dir + "/" + Program)) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

TEST_F(DocumentWriters, SmallReportGoldenDocuments) {
  struct Case {
    F Format;
    const char* Golden;
  };
  for (const Case& c : {Case{F::RTF, "small_report.rtf"}, Case{F::HTML, "small_report.html"},
                        Case{F::FRAMEMAKER_MIF, "small_report.mif"}, Case{F::INTERLEAF, "small_report.iaf"}}) {
    // The report is built anew for each format, so nothing one writer might leave in it reaches
    // the next document.
    Report::Report_Type r = Small_Report();
    Report::Write(r, Env.Path(c.Golden), c.Format, ',');
    Expect_Golden(Env.Path(c.Golden), c.Golden);
  }
}

// The HTML parser of python3 reads the document; the texts of the cells it
// finds must be the report's cell texts, and every table element it opens
// must be closed.
TEST_F(DocumentWriters, HtmlParsesAndCellTextsRoundTrip) {
  if (!On_Path("python3")) GTEST_SKIP() << "python3 is not installed";
  Report::Report_Type r = Small_Report();
  std::string html = Env.Path("r.html");
  Report::Write(r, html, F::HTML, ',');
  // The script collects text only inside td and joins the pieces, since the parser may deliver one
  // cell's data in several calls. latin-1 maps each byte to one character both ways, so no byte
  // fails to decode. Each end tag must match the tag opened last, or the script exits.
  std::string script = Env.File("cells.py", R"(import sys
from html.parser import HTMLParser

class Cells(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.cells, self.text, self.open, self.depth = [], None, [], 0
    def handle_starttag(self, tag, attrs):
        if tag in ('table', 'tr', 'td', 'th', 'caption'):
            self.open.append(tag)
        if tag == 'td':
            self.text = ''
    def handle_endtag(self, tag):
        if tag in ('table', 'tr', 'td', 'th', 'caption'):
            if not self.open or self.open.pop() != tag:
                raise SystemExit('unbalanced ' + tag)
        if tag == 'td':
            self.cells.append(self.text)
            self.text = None
    def handle_data(self, data):
        if self.text is not None:
            self.text += data

p = Cells()
p.feed(open(sys.argv[1], encoding='latin-1').read())
p.close()
if p.open:
    raise SystemExit('unclosed ' + ' '.join(p.open))
with open(sys.argv[2], 'w', encoding='latin-1', newline='\n') as out:
    for c in p.cells:
        out.write(c + '\n')
)");
  std::string result = Env.Path("cells.txt");
  ASSERT_TRUE(Shell_Commands::Run("python3", {script, html, result}));
  // The script opens its output only after the balance checks, so a badly nested document shows up
  // as a missing file.
  ASSERT_TRUE(std::filesystem::exists(result)) << "the parser failed on " << html;
  std::string expected;
  Report::Table t = Report::Find_Table(r, "Findings <1> & {2}");
  // One cell a line, row by row and left to right, the order in which the parser meets them.
  for (int row = 1; row <= Report::Number_Of_Rows(t); ++row) {
    for (int c = 1; c <= 3; ++c) expected += Report::Cell_Text(t, row, c) + "\n";
  }
  EXPECT_EQ(Read_File(result), expected);
}

TEST_F(DocumentWriters, RtfOpensInAWordProcessor) {
  if (!On_Path("soffice") && !On_Path("libreoffice")) GTEST_SKIP() << "no word processor installed";
  Report::Report_Type r = Small_Report();
  std::string rtf = Env.Path("r.rtf");
  Report::Write(r, rtf, F::RTF, ',');
  // The converter names its result after the input, so r.rtf becomes r.txt in the folder given
  // with --outdir.
  ASSERT_TRUE(Shell_Commands::Run(On_Path("soffice") ? "soffice" : "libreoffice",
                                  {"--headless", "--convert-to", "txt:Text", "--outdir", Env.Root(), rtf}));
  std::string text = Read_File(Env.Path("r.txt"));
  // The special characters must come back plain, which shows that the escapes were understood as
  // RTF.
  EXPECT_NE(text.find("Use <X> & \"Y\""), std::string::npos);
  EXPECT_NE(text.find("Brace {a} back\\slash"), std::string::npos);
}

TEST(DocumentEscapes, EachWriterEscapesItsSpecialCharacters) {
  struct Case {
    std::string (*Escape)(std::string_view);
    std::string Text, Written;
  };
  // The same character needs different care in each format: Interleaf doubles > and leaves <
  // alone, HTML turns both into entities, and MIF puts a backslash before them. In RTF the byte e9
  // becomes four plain characters, a backslash, an apostrophe and its two hex digits.
  const Case cases[] = {
      {Html_Writer::Escape, "a<b & c>", "a&lt;b &amp; c&gt;"},
      {Html_Writer::Escape_Attribute, "x\"y&", "x&quot;y&amp;"},
      {Mif_Writer::Escape, "it's `x`", "it\\qs \\Qx\\Q"},
      {Mif_Writer::Escape, "<a>\\\t", "\\<a\\>\\\\\\t"},
      {Rtf_Writer::Escape, "{a}\\b\xe9", "\\{a\\}\\\\b\\'e9"},
      {Interleaf_Writer::Escape, "a>b<c", "a>>b<c"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Escape(c.Text), c.Written) << c.Text;
}

TEST(DocumentLayout, RtfColumnEdgesAndTableWidthsInInches) {
  EXPECT_EQ(Rtf_Writer::Column_Edges({1}), std::vector<int>{400});
  // Edges are running totals from the left: the three columns take 400, 350 and 1500.
  EXPECT_EQ(Rtf_Writer::Column_Edges({1, 4, 10}), (std::vector<int>{400, 750, 2250}));
  std::vector<double> inches = Document_Files::Widths_In_Inches({1, 12});
  EXPECT_DOUBLE_EQ(inches[0], 0.5);
  EXPECT_DOUBLE_EQ(inches[1], 6.0);
  EXPECT_EQ(Document_Files::Inches_Image(6.0), "6.00");
}

TEST_F(DocumentWriters, MissingTemplateIsWarnedAboutAndTheDocumentIsStillWhole) {
  Report::Settings s = Small_Report_Settings();
  s.Policy_Directory = Env.Path("no-policy");
  Report::Set_Settings(s);
  Captured_Log log;
  Report::Report_Type r = Small_Report();
  Report::Write(r, Env.Path("bare.html"), F::HTML, ',');
  std::string text = Read_File(Env.Path("bare.html"));
  EXPECT_TRUE(text.starts_with("<HEAD>\n"));
  EXPECT_TRUE(text.ends_with("</HTML>\n"));
  // The whole log is compared, so a second warning would fail here as well.
  EXPECT_EQ(log.Text(),
            "!!! Could not find config file " + Env.Path("no-policy") + "/html_formats/report_formats.html\n");
}

TEST_F(DocumentWriters, CodeTextSwitchesFontsOnlyWhenTheStyleChanges) {
  using Style = Document_Files::Font_Style;
  std::string name = Env.Path("code.iaf");
  Interleaf_Writer::Open_Output(name, Env.Path("none.iaf"));
  // Normal text at the start needs no font mark. The blanks and the empty text given as italic
  // cause no change, so "more>" goes on in the bold run without a second mark; "it" is the first
  // visible italic text and brings the italic one.
  Interleaf_Writer::Put_Code_Text("plain ", Style::NORMAL);
  Interleaf_Writer::Put_Code_Text("bold", Style::BOLD);
  Interleaf_Writer::Put_Code_Text("   ", Style::ITALIC);
  Interleaf_Writer::Put_Code_Text("", Style::ITALIC);
  Interleaf_Writer::Put_Code_Text("more>", Style::BOLD);
  Interleaf_Writer::Put_Code_Text("it", Style::ITALIC);
  Interleaf_Writer::Close();
  EXPECT_EQ(Read_File(name), "plain <F31>bold   more>><F32>it");

  std::string html = Env.Path("code.html");
  Html_Writer::Open_Output(html, Env.Path("none.html"));
  Html_Writer::Put_Code_Text("a<", Style::NORMAL);
  Html_Writer::Put_Code_Text("b", Style::BOLD);
  Html_Writer::Put_Code_Text("i", Style::ITALIC);
  Html_Writer::Close();
  // HTML styles need an end tag too: bold is closed before italic opens, and italic before the
  // closing lines of the document.
  EXPECT_EQ(Read_File(html), "a&lt;<b>b</b><i>i</i></BODY>\n</HTML>\n");
}

}  // namespace

/*
 * Parses the text of a GNAT library information file into an Ali_File and answers lookups on the
 * result. Read loads the file and Parse hands the text to a Reader, whose Run dispatches on the
 * first letter of a line and joins entity lines with their continuations before parsing them.
 * Entities, types and references go into flat stores in parse order; their rarer parts sit in side
 * tables keyed by store index, which are therefore sorted and found by binary search. Strings view
 * the input until Own_Text copies them at the end. A problem in the input is raised as
 * Format_Error.
 */
#include "asis/xref/ali_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Ali_Files {

const Instance_Chain& No_Instance() {
  static const Instance_Chain none;
  return none;
}

// File numbers count from 1, so file 1 is Dependencies[0]; zero, negative and too large numbers
// give an empty view.
std::string_view Ali_File::Source_Of(int File) const {
  if (File < 1 || static_cast<size_t>(File) > Dependencies.size()) return {};
  return Dependencies[static_cast<size_t>(File) - 1].Source_File;
}

// The index comes from R's address, so R must be the element inside the reference store and not a
// copy of it. Ref appends to Parts in reference order, which keeps the keys ascending as
// lower_bound needs.
const Reference_Parts* Ali_File::Parts_Of(const Reference& R) const {
  if (!R.Has_Parts) return nullptr;
  const auto& parts = stores_->Parts;
  const auto index = static_cast<std::uint32_t>(&R - stores_->References.data());
  const auto at = std::lower_bound(parts.begin(), parts.end(), index,
                                   [](const auto& p, std::uint32_t i) { return p.first < i; });
  return at == parts.end() || at->first != index ? nullptr : &at->second;
}

const Convention_Names* Ali_File::Reference_Convention(const Reference& R) const {
  const Reference_Parts* parts = Parts_Of(R);
  return parts != nullptr && parts->Convention ? &*parts->Convention : nullptr;
}

const Instance_Chain& Ali_File::Reference_Instance(const Reference& R) const {
  const Reference_Parts* parts = Parts_Of(R);
  return parts == nullptr ? No_Instance() : parts->Instance;
}

const Entity_Links& Entity::Links() const {
  static const Entity_Links none;
  // The flags spare most lookups the search. Past this point the entity must be the one in the
  // store, since its index is taken from its own address.
  if (!Has_Instance_Of && !Has_Renaming) return none;
  const auto& links = stores_->Links;
  const auto index = static_cast<std::uint32_t>(this - stores_->Entities.data());
  const auto at = std::lower_bound(links.begin(), links.end(), index,
                                   [](const auto& p, std::uint32_t i) { return p.first < i; });
  return at == links.end() || at->first != index ? none : at->second;
}

std::string_view Ali_File::Standard_Name(const Type_Link& T) const {
  // Standard is a position counted from 1, with 0 kept for a link that names a place in a source.
  return T.Standard == 0 ? std::string_view() : stores_->Standard_Names[T.Standard - 1u];
}

// T must likewise be the element in the type store; a copy would give a meaningless index.
const Instance_Chain& Ali_File::Type_Instance(const Type_Link& T) const {
  if (!T.Has_Instance) return No_Instance();
  const auto& instances = stores_->Type_Instances;
  const auto index = static_cast<std::uint32_t>(&T - stores_->Types.data());
  const auto at = std::lower_bound(instances.begin(), instances.end(), index,
                                   [](const auto& p, std::uint32_t i) { return p.first < i; });
  return at == instances.end() || at->first != index ? No_Instance() : at->second;
}

const Entity& Ali_File::Entity_Of(const Reference& R) const {
  const auto index = static_cast<std::uint32_t>(&R - stores_->References.data());
  // The last entity whose references begin at or before R's: entities
  // without references begin where the next one does.
  const auto after = std::upper_bound(stores_->Entities.begin(), stores_->Entities.end(), index,
                                      [](std::uint32_t i, const Entity& e) { return i < e.references_; });
  // With entities beginning at references 0, 3, 3 and 5, index 4 stops at the 5 and steps back to
  // the second 3, the entity that really owns the reference. The first entity begins at 0, so
  // there is an element to step back to.
  return *(after - 1);
}

// Returns the first match by source name, counted from 1, so 0 can stand for not found.
// Reference_File names are not looked at.
int Ali_File::File_Number_Of(std::string_view Source_File) const {
  for (size_t i = 0; i < Dependencies.size(); ++i) {
    if (Dependencies[i].Source_File == Source_File) return static_cast<int>(i) + 1;
  }
  return 0;
}

namespace {

// Deepest nesting of instance brackets accepted; GNAT nests one level per
// instantiation inside a generic, a handful at most.
constexpr int Max_Instance_Depth = 64;

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The fields are views into the line, and runs of blanks never yield an empty field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Is_Blank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !Is_Blank(line[i])) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// False for an empty string, so a caller's digit or hex check also rejects a missing value.
bool All_Of(std::string_view s, bool (*pred)(char)) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!pred(c)) return false;
  }
  return true;
}

bool Is_Hex(char c) {
  return Is_Digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

// Parser state of one file: reports every problem with the file's name and
// the line it was found on.
class Reader {
 public:
  // Only the name is copied: the text has to outlive the reader's Run, because the parsed lines
  // view it until then.
  Reader(std::string_view text, const std::string& name) : text_(text) {
    result_.Name = name;
  }

  Ali_File Run();

 private:
  // The message reads name:line: text. The line is whatever line_number_ holds, which Run sets
  // back while it parses a joined entity line.
  [[noreturn]] void Fail(const std::string& message) const {
    throw Format_Error(result_.Name + ":" + std::to_string(line_number_) + ": " + message);
  }

  bool Next_Line(std::string_view& line);
  void Header_Line(std::string_view line);
  Unit_Name Parse_Unit_Name(std::string_view field) const;
  void Unit(std::string_view line);
  void With(std::string_view line);
  void Dependency_Line(std::string_view line);
  void Section_Header(std::string_view line);
  void Entity_Line(const std::string& line);
  void Check_File(int file) const;

  // Cursor over one logical cross-reference line.
  struct Cursor {
    const std::string& s;
    size_t i = 0;
    bool At_End() const { return i >= s.size(); }
    // Gives a NUL at the end of the line, so callers can compare with an expected character
    // without a bounds check first.
    char Peek() const { return i < s.size() ? s[i] : '\0'; }
  };
  int Number(Cursor& c, const char* what) const;
  Instance_Chain Instance(Cursor& c, int current_file) const;
  Type_Link Type(Cursor& c, int current_file);
  void Ref(Cursor& c, int& current_file);

  // The strings of the lines view the text being read until Own_Text
  // copies them into the file's text store.
  template <class Visit>
  void Each_Text(Visit visit);
  void Own_Text();

  std::string_view text_;
  size_t pos_ = 0;
  int line_number_ = 0;
  Ali_File result_;
  // Has to stay declared after result_: members are initialized in declaration order, and this one
  // is bound through a pointer inside result_.
  Stores& stores_ = *result_.stores_;
  // The distinct standard names of type links, kept here until Own_Text:
  // an entity line may be joined from continuation lines into a buffer of
  // its own.
  std::vector<std::string> standard_names_;
  // Where each section's entities begin in the entity store.
  std::vector<std::size_t> section_starts_;
};

bool Reader::Next_Line(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  line = text_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // For a last line without a newline this lands beyond the text, and the next call returns false.
  // A final newline does not produce an extra empty line.
  pos_ = end + 1;
  ++line_number_;
  return true;
}

// "pkg%s" gives the name pkg as a specification and "pkg%b" its body; a field without a percent
// sign is taken whole as a subunit. Any other suffix fails.
Unit_Name Reader::Parse_Unit_Name(std::string_view field) const {
  Unit_Name u;
  size_t pct = field.find('%');
  if (pct == std::string_view::npos) {
    u.Name = field;
    u.Part = Unit_Part::SUBUNIT;
  } else {
    std::string_view suffix = field.substr(pct);
    if (suffix == "%s") {
      u.Part = Unit_Part::SPECIFICATION;
    } else if (suffix == "%b") {
      u.Part = Unit_Part::BODY;
    } else {
      Fail("bad unit name \"" + std::string(field) + "\"");
    }
    u.Name = field.substr(0, pct);
  }
  if (u.Name.empty()) Fail("empty unit name");
  return u;
}

void Reader::Unit(std::string_view line) {
  auto f = Fields(line);
  // The fields include the line's own letter as f[0], so four fields mean three values after it.
  if (f.size() < 4) Fail("U line needs a unit name, a source file and a version");
  Unit_Line u;
  u.Unit = Parse_Unit_Name(f[1]);
  u.Source_File = f[2];
  if (f[3].size() != 8 || !All_Of(f[3], Is_Hex)) Fail("bad unit version \"" + std::string(f[3]) + "\"");
  u.Version = f[3];
  for (size_t i = 4; i < f.size(); ++i) u.Attributes.emplace_back(f[i]);
  result_.Units.push_back(std::move(u));
}

void Reader::With(std::string_view line) {
  // With lines carry no owner of their own: they are attached to the unit line read last.
  if (result_.Units.empty()) Fail("with line before any unit line");
  auto f = Fields(line);
  if (f.size() < 2) Fail("with line without a unit name");
  With_Line w;
  w.Kind = line[0];
  w.Unit = Parse_Unit_Name(f[1]);
  size_t i = 2;
  // The source and ali names are present together or not at all; the
  // attributes that may follow are short upper-case words without a dot.
  if (f.size() >= 4 && f[2].find('.') != std::string_view::npos) {
    w.Source_File = f[2];
    w.Ali_File = f[3];
    i = 4;
  }
  for (; i < f.size(); ++i) w.Attributes.emplace_back(f[i]);
  result_.Units.back().Withs.push_back(std::move(w));
}

void Reader::Dependency_Line(std::string_view line) {
  auto f = Fields(line);
  if (f.size() < 4) Fail("D line needs a file, a time stamp and a checksum");
  Dependency d;
  d.Source_File = f[1];
  if (f[2].size() != 14 || !All_Of(f[2], Is_Digit)) Fail("bad time stamp \"" + std::string(f[2]) + "\"");
  std::copy(f[2].begin(), f[2].end(), d.time_stamp_.begin());
  if (f[3].size() != 8 || !All_Of(f[3], Is_Hex)) Fail("bad checksum \"" + std::string(f[3]) + "\"");
  std::copy(f[3].begin(), f[3].end(), d.checksum_.begin());
  // Then the unit name, and for a source with a Source_Reference pragma a
  // "line:file" field.
  for (std::size_t i = 4; i < f.size(); ++i) {
    std::size_t colon = f[i].find(':');
    if (colon == std::string_view::npos) {
      // Only the field right after the checksum can be the unit name; later fields without a colon
      // are ignored.
      if (i == 4) d.Unit = f[i];
    } else {
      // "12:foo.ads" keeps foo.ads; the line before the colon is dropped.
      d.Reference_File = f[i].substr(colon + 1);
    }
  }
  // Check_File accepts no number above the count of dependencies, so this cap also bounds the file
  // numbers that Type and Ref narrow to 16 bits.
  if (result_.Dependencies.size() >= static_cast<std::size_t>(Max_Dependencies)) Fail("too many dependency lines");
  result_.Dependencies.push_back(std::move(d));
}

void Reader::Check_File(int file) const {
  if (file < 1 || static_cast<size_t>(file) > result_.Dependencies.size()) {
    Fail("file number " + std::to_string(file) + " has no dependency line");
  }
}

void Reader::Section_Header(std::string_view line) {
  auto f = Fields(line);
  if (f.size() < 3 || !All_Of(f[1], Is_Digit)) Fail("bad cross-reference section header");
  // Nine digits reach at most 999999999, which fits an int, so the conversion below cannot
  // overflow.
  if (f[1].size() > 9) Fail("file number too large");
  Xref_Section s;
  s.File = std::stoi(std::string(f[1]));
  Check_File(s.File);
  s.File_Name = f[2];
  // The header may name the file either as its dependency line does or by the name from that
  // line's "line:file" field.
  if (s.File_Name != result_.Source_Of(s.File) &&
      s.File_Name != result_.Dependencies[static_cast<size_t>(s.File) - 1].Reference_File) {
    Fail("section file \"" + std::string(s.File_Name) + "\" is not dependency " + std::to_string(s.File));
  }
  result_.Sections.push_back(s);
  // Only the position is noted now. The entity store still grows and may move, so Run sets the
  // section's span of entities once the store is final.
  section_starts_.push_back(stores_.Entities.size());
}

int Reader::Number(Cursor& c, const char* what) const {
  size_t start = c.i;
  long long v = 0;
  while (!c.At_End() && Is_Digit(c.Peek())) {
    v = v * 10 + (c.Peek() - '0');
    // Tested after each digit: v is at most INT_MAX before it is multiplied by ten, so the long
    // long itself cannot overflow.
    if (v > INT_MAX) Fail(std::string(what) + " too large");
    ++c.i;
  }
  if (c.i == start) Fail(std::string("expected ") + what + " at offset " + std::to_string(start));
  return static_cast<int>(v);
}

// inst ::= '[' [F '|'] LINE [inst] ']'   (a missing F is the enclosing one)
Instance_Chain Reader::Instance(Cursor& c, int current_file) const {
  Instance_Chain chain;
  int file = current_file;
  while (c.Peek() == '[') {
    if (static_cast<int>(chain.size()) >= Max_Instance_Depth) Fail("instance brackets nested too deeply");
    ++c.i;
    int n = Number(c, "instance line");
    if (c.Peek() == '|') {
      ++c.i;
      file = n;
      Check_File(file);
      n = Number(c, "instance line");
    }
    chain.push_back({file, n});
  }
  for (size_t k = 0; k < chain.size(); ++k) {
    if (c.Peek() != ']') Fail("unclosed instance bracket");
    ++c.i;
  }
  return chain;
}

// typeref ::= '{' T '}' | '<' T '>' | '(' T ')'
// T ::= stdname | [F '|'] LINE KIND COL [inst]
Type_Link Reader::Type(Cursor& c, int current_file) {
  // The caller has already seen one of the three opening brackets; anything but '{' and '<' is
  // handled as '('.
  Type_Link t;
  char open = c.Peek();
  char close = open == '{' ? '}' : open == '<' ? '>' : ')';
  t.Kind = open == '{' ? Type_Link_Kind::TYPE_OF
           : open == '<' ? Type_Link_Kind::PARENT
                         : Type_Link_Kind::DESIGNATED;
  ++c.i;
  // A digit starts a place in a source, anything else a name of Standard.
  if (Is_Digit(c.Peek())) {
    int n = Number(c, "type line");
    t.File = static_cast<std::uint16_t>(current_file);
    if (c.Peek() == '|') {
      ++c.i;
      Check_File(n);
      t.File = static_cast<std::uint16_t>(n);
      n = Number(c, "type line");
    }
    t.Line = n;
    if (c.At_End() || Is_Digit(c.Peek())) Fail("type link without an entity kind");
    t.Entity_Kind = c.s[c.i++];
    t.Column = Number(c, "type column");
    // Levels without a file number inherit the link's file, which may differ from the entity's.
    Instance_Chain chain = Instance(c, t.File);
    if (!chain.empty()) {
      // The link is not in the store yet: the current size is the index it gets when Entity_Line
      // pushes it right after this call returns.
      stores_.Type_Instances.emplace_back(static_cast<std::uint32_t>(stores_.Types.size()), std::move(chain));
      t.Has_Instance = true;
    }
  } else {
    size_t start = c.i;
    // Names of Standard's entities may hold blanks ("{any type}").
    while (!c.At_End() && c.Peek() != close) ++c.i;
    if (c.i == start) Fail("empty type link");
    const std::string_view name = std::string_view(c.s).substr(start, c.i - start);
    // Equal names share one entry, so the table grows with the distinct names and not with the
    // links.
    auto known = std::find(standard_names_.begin(), standard_names_.end(), name);
    if (known == standard_names_.end()) {
      // Positions are stored from 1 in 16 bits, so 65535 names is the most that can be numbered.
      if (standard_names_.size() >= UINT16_MAX) Fail("too many standard names");
      // The insertion may move the vector, so the iterator has to be taken anew from its result.
      known = standard_names_.emplace(standard_names_.end(), name);
    }
    t.File = 0;
    t.Standard = static_cast<std::uint16_t>(known - standard_names_.begin() + 1);
  }
  if (c.Peek() != close) Fail(std::string("type link not closed by '") + close + "'");
  ++c.i;
  return t;
}

// ref ::= [F '|'] LINE RTYPE ['<' lang ',' extname '>'] COL [inst]
void Reader::Ref(Cursor& c, int& current_file) {
  Reference r;
  int n = Number(c, "reference line");
  if (c.Peek() == '|') {
    ++c.i;
    // Changes the caller's variable, so the file holds for the rest of the entity's references:
    // after "3|10r5", a plain "12r7" is in file 3 as well.
    current_file = n;
    Check_File(current_file);
    n = Number(c, "reference line");
  }
  r.File = static_cast<std::uint16_t>(current_file);
  if (n > Max_Reference_Line) Fail("reference line too large");
  r.Line = n;
  if (c.At_End() || Is_Digit(c.Peek()) || Is_Blank(c.Peek())) Fail("reference without a kind");
  r.Kind = c.s[c.i++];
  Reference_Parts parts;
  bool has_parts = false;
  // After a kind that is not a letter, '<' is no convention and makes the column below fail.
  if (Is_Letter(r.Kind) && c.Peek() == '<') {
    ++c.i;
    size_t comma = c.s.find(',', c.i);
    size_t close = c.s.find('>', c.i);
    // Both searches run to the end of the line, so a comma beyond the bracket belongs to something
    // else and is refused. In "10b<c,foo>5" the convention is c, the external name foo, and the
    // column 5 follows.
    if (comma == std::string::npos || close == std::string::npos || comma > close) {
      Fail("bad convention and external name of a reference");
    }
    parts.Convention = Convention_Names{c.s.substr(c.i, comma - c.i), c.s.substr(comma + 1, close - comma - 1)};
    has_parts = true;
    c.i = close + 1;
  }
  const int column = Number(c, "reference column");
  if (column > Max_Reference_Column) Fail("reference column too large");
  r.Column = static_cast<std::uint16_t>(column);
  parts.Instance = Instance(c, current_file);
  if (has_parts || !parts.Instance.empty()) {
    // Keyed by the index that r takes in the push below, so the two steps have to keep this order.
    stores_.Parts.emplace_back(static_cast<std::uint32_t>(stores_.References.size()), std::move(parts));
    r.Has_Parts = true;
  }
  stores_.References.push_back(r);
}

// entity ::= LINE KIND COL LEVEL NAME [instref] [renameref] {typeref} {ref}
void Reader::Entity_Line(const std::string& line) {
  if (result_.Sections.empty()) Fail("entity line before any section header");
  const Xref_Section& section = result_.Sections.back();
  Cursor c{line};
  Entity e;
  std::string_view name;
  // Lets Entity::Links find the side table and work out the entity's index from its own address.
  e.stores_ = &stores_;
  e.File = section.File;
  e.Line = Number(c, "entity line");
  if (c.At_End() || Is_Digit(c.Peek()) || Is_Blank(c.Peek())) Fail("entity without a kind");
  e.Kind = line[c.i++];
  const int column = Number(c, "entity column");
  if (column > UINT16_MAX) Fail("entity column too large");
  e.Column = static_cast<std::uint16_t>(column);
  // Exactly one character separates the column from the name, and it is consumed below whether it
  // is the star or the blank.
  if (c.Peek() == '*') {
    e.Library_Level = true;
  } else if (c.Peek() != ' ') {
    Fail("expected '*' or ' ' after the entity column");
  }
  ++c.i;
  if (c.Peek() == '"') {
    size_t close = line.find('"', c.i + 1);
    if (close == std::string::npos) Fail("unterminated operator name");
    // The quotes stay part of the name, as they do for character literals.
    name = std::string_view(line).substr(c.i, close + 1 - c.i);
    c.i = close + 1;
  } else if (c.Peek() == '\'') {
    // A character literal is exactly three bytes and may hold a blank, a
    // bracket or a quote.
    if (c.i + 3 > line.size() || line[c.i + 2] != '\'') Fail("bad character literal name");
    name = std::string_view(line).substr(c.i, 3);
    c.i += 3;
  } else {
    // A plain name runs to a blank or to a character that can open a link, so "Foo{integer}" is
    // the name Foo followed by a type link.
    size_t start = c.i;
    while (!c.At_End() && !Is_Blank(c.Peek()) && std::strchr("[=<{(", c.Peek()) == nullptr) ++c.i;
    name = std::string_view(line).substr(start, c.i - start);
  }
  if (name.empty()) Fail("entity without a name");
  if (stores_.Names.size() + name.size() > UINT32_MAX || stores_.Entities.size() >= static_cast<std::size_t>(Max_Entries)) {
    Fail("too many entities");
  }
  e.name_ = static_cast<std::uint32_t>(stores_.Names.size());
  stores_.Names.insert(stores_.Names.end(), name.begin(), name.end());
  // Start offsets are taken before anything of this entity is appended, so its types and
  // references follow from here. Entity_Of relies on these reference offsets never decreasing.
  e.types_ = static_cast<std::uint32_t>(stores_.Types.size());
  e.references_ = static_cast<std::uint32_t>(stores_.References.size());

  Entity_Links links;
  while (!c.At_End() && !Is_Blank(c.Peek())) {
    char ch = c.Peek();
    if (ch == '[') {
      if (e.Has_Instance_Of) Fail("two instance links on one entity");
      Instance_Chain chain = Instance(c, e.File);
      e.Has_Instance_Of = true;
      // Keeps the outermost level only; deeper levels are checked for form and then dropped.
      links.Instance_Of = chain.front();
    } else if (ch == '=') {
      if (e.Has_Renaming) Fail("two renaming links on one entity");
      ++c.i;
      e.Has_Renaming = true;
      links.Renamed_Line = Number(c, "renamed line");
      if (c.Peek() != ':') Fail("expected ':' in a renaming link");
      ++c.i;
      links.Renamed_Column = Number(c, "renamed column");
    } else if (ch == '{' || ch == '<' || ch == '(') {
      stores_.Types.push_back(Type(c, e.File));
    } else {
      Fail(std::string("unexpected '") + ch + "' after the entity name");
    }
  }
  if (e.Has_Instance_Of || e.Has_Renaming) {
    // The entity is pushed at the very end of this method, so the current size is still its own
    // index.
    stores_.Links.emplace_back(static_cast<std::uint32_t>(stores_.Entities.size()), links);
  }

  // Starts again from the entity's file on every entity line; a file switch made by an earlier
  // entity does not carry over.
  int current_file = e.File;
  while (!c.At_End()) {
    if (!Is_Blank(c.Peek())) Fail("references must be separated by blanks");
    while (!c.At_End() && Is_Blank(c.Peek())) ++c.i;
    // Blanks at the end of the line are no error.
    if (c.At_End()) break;
    Ref(c, current_file);
  }
  if (stores_.Types.size() > static_cast<std::size_t>(Max_Entries) ||
      stores_.References.size() > static_cast<std::size_t>(Max_Entries)) {
    Fail("too many references");
  }
  stores_.Entities.push_back(std::move(e));
}

// Hands out the views by reference, so one walk can measure them and another redirect them. A new
// view field in these records has to be added here, or it would still point into the input after
// parsing.
template <class Visit>
void Reader::Each_Text(Visit visit) {
  for (auto& a : result_.Arguments) visit(a);
  for (auto& u : result_.Units) {
    visit(u.Unit.Name);
    visit(u.Source_File);
    visit(u.Version);
    for (auto& a : u.Attributes) visit(a);
    for (auto& w : u.Withs) {
      visit(w.Unit.Name);
      visit(w.Source_File);
      visit(w.Ali_File);
      for (auto& a : w.Attributes) visit(a);
    }
  }
  for (auto& d : result_.Dependencies) {
    visit(d.Source_File);
    visit(d.Unit);
    visit(d.Reference_File);
  }
  for (auto& s : result_.Sections) visit(s.File_Name);
}

void Reader::Own_Text() {
  std::size_t size = 0;
  for (const std::string& name : standard_names_) size += name.size();
  Each_Text([&size](std::string_view& v) { size += v.size(); });
  std::vector<char>& text = stores_.Text;
  text.reserve(size);  // exact: the views below stay where they are put
  const auto own = [&text](std::string_view& v) {
    // An empty view is cleared as well, since it may still point into the input.
    if (v.empty()) {
      v = {};
      return;
    }
    const std::size_t at = text.size();
    text.insert(text.end(), v.begin(), v.end());
    v = std::string_view(text.data() + at, v.size());
  };
  Each_Text(own);
  // These first view the reader's own strings, which end with the reader; the loop below moves
  // them onto the text store. Their sizes are already counted in the reservation.
  stores_.Standard_Names.assign(standard_names_.begin(), standard_names_.end());
  for (std::string_view& name : stores_.Standard_Names) own(name);
}

Ali_File Reader::Run() {
  std::string_view line;
  if (!Next_Line(line) || line.substr(0, 2) != "V ") Fail("not a library information file (no V line)");
  {
    size_t q1 = line.find('"');
    // A missing first quote is passed on as the second position, so one test covers both.
    size_t q2 = q1 == std::string_view::npos ? q1 : line.find('"', q1 + 1);
    if (q2 == std::string_view::npos) Fail("bad V line");
    result_.Version = std::string(line.substr(q1 + 1, q2 - q1 - 1));
  }
  // Never goes back to false: after the first X line, only entity, continuation, section header
  // and empty lines are accepted.
  bool in_xref = false;
  // An entity line and its continuation lines are joined before parsing;
  // diagnoses name the entity's first line.
  std::string pending;
  int pending_line = 0;
  auto flush = [&] {
    if (pending.empty()) return;
    int here = line_number_;
    // Errors should name the line where the entity began, while the reader may already be past its
    // continuations.
    line_number_ = pending_line;
    Entity_Line(pending);
    line_number_ = here;
    pending.clear();
  };
  while (Next_Line(line)) {
    // An empty line does not end a pending entity, so a continuation may still follow it.
    if (line.empty()) {
      continue;
    }
    char kind = line[0];
    if (in_xref) {
      if (kind == '.') {
        if (pending.empty()) Fail("continuation line without an entity line");
        // Only the dot is removed: "5i3 X 7r2" and ". 9m4" join to "5i3 X 7r2 9m4", where the
        // blank after the dot keeps the references apart.
        pending.append(line.substr(1));
        continue;
      }
      // Has to come before a section header is handled, or the pending entity would be filed under
      // the new section.
      flush();
      if (Is_Digit(kind)) {
        pending.assign(line);
        pending_line = line_number_;
      } else if (kind == 'X' && line.size() > 1 && Is_Blank(line[1])) {
        Section_Header(line);
      } else {
        Fail("unexpected line in the cross-reference section");
      }
      continue;
    }
    if (Is_Digit(kind) || kind == '.') Fail("cross-reference line before any section header");
    if (line.size() > 1 && !Is_Blank(line[1])) {
      // Lines of other kinds with no blank after the letter ("RN", "RV ...")
      // belong to sections this reader skips.
      if (kind == 'U' || kind == 'W' || kind == 'Y' || kind == 'Z' || kind == 'D' || kind == 'X') {
        Fail(std::string("malformed ") + kind + " line");
      }
      continue;
    }
    switch (kind) {
      case 'A':
        // An A line with nothing after the letter still counts as an argument, an empty one.
        result_.Arguments.emplace_back(line.size() > 2 ? line.substr(2) : std::string_view());
        break;
      case 'P':
        for (auto f : Fields(line.substr(1))) {
          if (f == "CE") result_.Compile_Errors = true;
        }
        break;
      case 'U':
        Unit(line);
        break;
      case 'W':
      case 'Y':
      case 'Z':
        With(line);
        break;
      case 'D':
        Dependency_Line(line);
        break;
      case 'X':
        in_xref = true;
        Section_Header(line);
        break;
      default:
        break;  // sections this reader has no use for (R, G, N, L, ...)
    }
  }
  // No further line comes to trigger the parsing of the last entity.
  flush();
  if (result_.Units.empty()) Fail("no unit line");
  // A run keeps the .ali of every unit it reads: the room the vectors grew
  // into is given back.
  result_.Arguments.shrink_to_fit();
  result_.Units.shrink_to_fit();
  for (auto& u : result_.Units) {
    u.Attributes.shrink_to_fit();
    u.Withs.shrink_to_fit();
    for (auto& w : u.Withs) w.Attributes.shrink_to_fit();
  }
  result_.Dependencies.shrink_to_fit();
  result_.Sections.shrink_to_fit();
  // Shrinking may move a store's elements, so it has to be done before the spans below are taken.
  stores_.Entities.shrink_to_fit();
  stores_.Names.shrink_to_fit();
  stores_.Types.shrink_to_fit();
  stores_.References.shrink_to_fit();
  stores_.Links.shrink_to_fit();
  stores_.Parts.shrink_to_fit();
  stores_.Type_Instances.shrink_to_fit();
  Own_Text();
  const std::span<const Entity> entities = stores_.Entities;
  for (std::size_t i = 0; i < result_.Sections.size(); ++i) {
    // A section ends where the next begins, and the last at the end of the store: starts 0, 4 and
    // 4 with 9 entities give entities 0 to 3, none, and 4 to 8.
    const std::size_t end = i + 1 < section_starts_.size() ? section_starts_[i + 1] : entities.size();
    result_.Sections[i].Entities = entities.subspan(section_starts_[i], end - section_starts_[i]);
  }
  // The result is a member, so without the explicit move it would not be moved out. The reader is
  // spent afterwards.
  return std::move(result_);
}

// The result keeps no view of Text, so the caller may release it on return; Read depends on that
// when it passes a temporary string.
Ali_File Parse(std::string_view Text, const std::string& Name) {
  return Reader(Text, Name).Run();
}

Ali_File Read(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw Format_Error(Path + ": cannot open: " + std::strerror(errno));
  std::ostringstream buffer;
  // An empty file leaves the buffer empty without a read error, and is then refused by Run for its
  // missing V line.
  buffer << in.rdbuf();
  if (in.bad()) throw Format_Error(Path + ": read error");
  return Parse(buffer.str(), Path);
}

}  // namespace Ali_Files

#include "asis/syntax/tree.h"

#include <algorithm>

#include "asis/syntax/lexer.h"

namespace Asis::Syntax {

namespace {

constexpr std::string_view Kind_Names[] = {
#define X(name, cls) #name,
#include "asis/syntax/node_kinds.def"
#undef X
};

constexpr std::string_view Role_Names[] = {
#define X(name) #name,
#include "asis/syntax/roles.def"
#undef X
};

}  // namespace

std::string_view Kind_Image(Node_Kind kind) { return Kind_Names[static_cast<std::size_t>(kind)]; }
std::string_view Role_Image(Role role) { return Role_Names[static_cast<std::size_t>(role)]; }

std::uint32_t Tree::line_of(std::uint32_t t) const {
  const std::uint32_t offset = tokens[t].offset;
  // The end of file after a final line terminator starts a line of its own,
  // which has no entry in lines.
  if (offset >= text.size() && !text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    return static_cast<std::uint32_t>(lines.size() + 1);
  }
  // The last line that starts at or before the token.
  const auto after = std::upper_bound(lines.begin(), lines.end(), offset,
                                      [](std::uint32_t o, const Source_Line& l) { return o < l.offset; });
  return static_cast<std::uint32_t>(after - lines.begin());
}

std::uint32_t Tree::Last_Column(std::uint32_t t, std::uint32_t line) const {
  const Token& k = tokens[t];
  const std::uint32_t first = Columns(t, line).first;
  if (k.kind == Token_Kind::End_Of_File) return first;
  // A token lies on one line; every byte of it is a character but the
  // continuation bytes of a UTF-8 text.
  std::uint32_t characters = k.length;
  if (utf8) {
    for (std::uint32_t i = 0; i < k.length; ++i) {
      if ((static_cast<unsigned char>(text[k.offset + i]) & 0xC0) == 0x80) --characters;
    }
  }
  return first + characters - 1;
}

std::uint32_t Tree::last_column(std::uint32_t t) const { return Last_Column(t, line_of(t)); }

std::pair<std::uint32_t, std::uint32_t> Tree::Counted_Columns(std::uint32_t offset, std::uint32_t line) const {
  if (line > lines.size()) return {1, 1};
  // As the scanner counts: a tab is one character and takes GNAT's column
  // to the next stop; a UTF-8 continuation byte is no character.
  std::uint32_t column = 1;
  std::uint32_t gnat_column = 1;
  for (std::uint32_t p = lines[line - 1].offset; p < offset; ++p) {
    const unsigned char c = static_cast<unsigned char>(text[p]);
    if (c == '\t') {
      ++column;
      gnat_column = ((gnat_column - 1) / 8 + 1) * 8 + 1;
    } else if (!(utf8 && (c & 0xC0) == 0x80)) {
      ++column;
      ++gnat_column;
    }
  }
  return {column, gnat_column};
}

Span Tree::span(std::uint32_t n) const {
  const Node& nd = nodes[n];
  if (nd.first_token == No_Token) return Nil_Span;
  const std::uint32_t first_line = line_of(nd.first_token);
  const std::uint32_t last_line = nd.last_token == nd.first_token ? first_line : line_of(nd.last_token);
  return Span{static_cast<int>(first_line), static_cast<int>(Columns(nd.first_token, first_line).first),
              static_cast<int>(last_line), static_cast<int>(Last_Column(nd.last_token, last_line))};
}

std::string_view Tree::node_text(std::uint32_t n) const {
  const Node& nd = nodes[n];
  if (nd.first_token == No_Token) return {};
  const Token& f = tokens[nd.first_token];
  const Token& l = tokens[nd.last_token];
  return std::string_view(text).substr(f.offset, l.offset + l.length - f.offset);
}

std::string_view Tree::line_text(std::uint32_t line) const {
  if (line < 1 || line > lines.size()) return {};
  // Every line but the last ends with a terminator (LF, CR LF, or a CR
  // alone) just before the next line; the last one ends with the text, or
  // before a terminator that ends the text. The terminator is no part of the
  // line's text.
  const std::uint32_t offset = lines[line - 1].offset;
  std::size_t end = text.size();
  if (line < lines.size()) {
    end = lines[line].offset - 1;
  } else if (end > offset && (text[end - 1] == '\n' || text[end - 1] == '\r')) {
    --end;
  }
  if (end > offset && end < text.size() && text[end] == '\n' && text[end - 1] == '\r') --end;
  return std::string_view(text).substr(offset, end - offset);
}

}  // namespace Asis::Syntax

namespace Asis {

using namespace Syntax;

Element Enclosing_Element(Element e) {
  if (e.Is_Nil()) return Nil_Element;
  std::uint32_t p = e.data().parent;
  if (p == No_Node) return Nil_Element;
  return Element{e.unit, p};
}

std::vector<Element> Children(Element e) {
  std::vector<Element> result;
  if (e.Is_Nil()) return result;
  auto cs = e.unit->children(e.node);
  result.reserve(cs.size());
  for (std::uint32_t c : cs) result.push_back(Element{e.unit, c});
  return result;
}

std::vector<Element> Children(Element e, Role role) {
  std::vector<Element> result;
  if (e.Is_Nil()) return result;
  const auto cs = e.unit->children(e.node);
  std::size_t count = 0;
  for (std::uint32_t c : cs) count += e.unit->nodes[c].role == role;
  result.reserve(count);
  for (std::uint32_t c : cs) {
    if (e.unit->nodes[c].role == role) result.push_back(Element{e.unit, c});
  }
  return result;
}

Element Child(Element e, Role role) {
  if (e.Is_Nil()) return Nil_Element;
  std::uint32_t c = e.unit->child(e.node, role);
  return c == No_Node ? Nil_Element : Element{e.unit, c};
}

bool Has_Flag(Element e, Flag f) { return !e.Is_Nil() && (e.data().flags & f) != 0; }

bool Is_Text_Available(Element e) { return !e.Is_Nil() && e.data().first_token != No_Token; }

Span Element_Span(Element e) {
  if (e.Is_Nil()) return Nil_Span;
  return e.unit->span(e.node);
}

std::string Element_Image(Element e) {
  if (e.Is_Nil()) return {};
  return std::string(e.unit->node_text(e.node));
}

std::string_view Name_Image(Element e) {
  if (!Is_Text_Available(e)) return {};
  const Node& n = e.data();
  if (n.first_token != n.last_token) return e.unit->node_text(e.node);
  return e.unit->token_text(n.first_token);
}

namespace {

// The byte offset within a line of a character column (1-based); the
// line's length when the column lies beyond its end.
std::size_t Offset_Of_Column(const Tree& t, std::string_view line, int column) {
  int col = 1;
  std::size_t i = 0;
  for (; i < line.size() && col < column; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (t.utf8 && (c & 0xC0) == 0x80) continue;
    // Count the character at i, then skip its continuation bytes.
    ++col;
    if (t.utf8) {
      while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return i;
}

}  // namespace

std::vector<Line> Lines(Element e) {
  std::vector<Line> result;
  if (!Is_Text_Available(e)) return result;
  Span s = Element_Span(e);
  for (int n = s.First_Line; n <= s.Last_Line; ++n) {
    Line l{e.unit, n, 1, 0};
    std::string_view text = e.unit->line_text(static_cast<std::uint32_t>(n));
    if (n == s.First_Line) l.first_column = s.First_Column;
    if (n == s.Last_Line) {
      l.last_column = s.Last_Column;
    } else {
      // Up to the end of the line, counted in characters.
      int chars = 0;
      for (unsigned char c : text) {
        if (!(e.unit->utf8 && (c & 0xC0) == 0x80)) ++chars;
      }
      l.last_column = chars;
    }
    result.push_back(l);
  }
  return result;
}

std::vector<Line> Lines(const Tree& unit, int first_line, int last_line) {
  std::vector<Line> result;
  first_line = std::max(first_line, 1);
  last_line = std::min(last_line, unit.line_count());
  for (int n = first_line; n <= last_line; ++n) {
    std::string_view text = unit.line_text(static_cast<std::uint32_t>(n));
    int chars = 0;
    for (unsigned char c : text) {
      if (!(unit.utf8 && (c & 0xC0) == 0x80)) ++chars;
    }
    result.push_back(Line{&unit, n, 1, chars});
  }
  return result;
}

namespace {

struct Line_Part {
  std::string_view line;
  std::size_t first = 0;  // byte offsets within line
  std::size_t end = 0;
};

Line_Part Part_Of(const Line& line) {
  Line_Part p;
  if (line.unit == nullptr) return p;
  p.line = line.unit->line_text(static_cast<std::uint32_t>(line.number));
  p.first = Offset_Of_Column(*line.unit, p.line, line.first_column);
  p.end = Offset_Of_Column(*line.unit, p.line, line.last_column + 1);
  if (p.end < p.first) p.end = p.first;
  return p;
}

}  // namespace

std::string Line_Image(const Line& line) {
  Line_Part p = Part_Of(line);
  std::string result(static_cast<std::size_t>(std::max(line.first_column - 1, 0)), ' ');
  result.append(p.line.substr(p.first, p.end - p.first));
  return result;
}

std::string Comment_Image(const Line& line) {
  if (line.unit == nullptr || line.number < 1 || line.number > line.unit->line_count()) return {};
  const Source_Line& sl = line.unit->lines[static_cast<std::size_t>(line.number - 1)];
  if (sl.comment < 0) return {};
  Line_Part p = Part_Of(line);
  std::size_t at = static_cast<std::size_t>(sl.comment) - sl.offset;
  if (at >= p.end) return {};
  // Blanks for every character before the comment (tabs kept as tabs, so
  // that the comment stays in its column).
  std::string result;
  for (std::size_t i = 0; i < at; ++i) {
    unsigned char c = static_cast<unsigned char>(p.line[i]);
    if (line.unit->utf8 && (c & 0xC0) == 0x80) continue;
    result.push_back(c == '\t' ? '\t' : ' ');
  }
  std::string_view comment = p.line.substr(at, p.end - at);
  while (!comment.empty() && comment.back() == '\r') comment.remove_suffix(1);
  result.append(comment);
  return result;
}

std::string Non_Comment_Image(const Line& line) {
  std::string image = Line_Image(line);
  if (line.unit == nullptr || line.number < 1 || line.number > line.unit->line_count()) return image;
  const Source_Line& sl = line.unit->lines[static_cast<std::size_t>(line.number - 1)];
  if (sl.comment < 0) return image;
  Line_Part p = Part_Of(line);
  std::size_t at = static_cast<std::size_t>(sl.comment) - sl.offset;
  if (at >= p.end) return image;
  std::string result(static_cast<std::size_t>(std::max(line.first_column - 1, 0)), ' ');
  if (at > p.first) result.append(p.line.substr(p.first, at - p.first));
  return result;
}

Span Compilation_Unit_Span(const Tree& unit) {
  if (unit.tokens.size() < 2) return Nil_Span;
  const auto last = static_cast<std::uint32_t>(unit.tokens.size() - 2);
  return Span{static_cast<int>(unit.line_of(0)), static_cast<int>(unit.column(0)),
              static_cast<int>(unit.line_of(last)), static_cast<int>(unit.last_column(last))};
}

}  // namespace Asis

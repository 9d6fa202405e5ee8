#include "repairs/local/alphabetical_order_repairs.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

#include "analyses/with_accounting.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "asis/kind_groups.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/unit_elements.h"
#include "program_model/unit_kinds.h"
#include "repairs/local/repair_contract.h"
#include "repairs/local/representation_clause_repairs.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element;
using Unit_Kinds::Context_Clause_Kinds;

// The order of both repairs: character codes, a prefix before the longer
// text (std::string compares its characters as unsigned).
bool Before(const std::string& A, const std::string& B) { return A < B; }

// Shell sort with a halving gap; entries that compare equal keep no
// particular order.
template <typename Entry, typename Less>
void Shell_Sort(std::vector<Entry>& Entries, Less Comes_Before) {
  const int last = static_cast<int>(Entries.size()) - 1;
  for (int gap = last; gap > 0; gap /= 2) {
    for (int i = gap; i <= last; ++i) {
      for (int j = i - gap; j >= 0; j -= gap) {
        if (!Comes_Before(Entries[j + gap], Entries[j])) break;
        std::swap(Entries[j], Entries[j + gap]);
      }
    }
  }
}

// The sorted order of the entries (Sorted: original positions) changed only
// as far as their dependencies ask: an entry that must follow entries that
// come later in Sorted waits until the last of them, then comes at once.
// After (entry) lists the original positions an entry must follow; they
// all lie before it in the original order, so that order satisfies them.
template <typename Entry>
std::vector<std::size_t> Legal_Order(const std::vector<Entry>& Entries, const std::vector<std::size_t>& Sorted) {
  std::vector<bool> placed(Entries.size(), false);
  std::vector<std::size_t> order;
  std::vector<std::size_t> waiting;
  const auto ready = [&](std::size_t Position) {
    return std::all_of(Entries[Position].After.begin(), Entries[Position].After.end(),
                       [&](std::size_t Earlier) { return placed[Earlier]; });
  };
  for (const std::size_t next : Sorted) {
    waiting.push_back(next);
    for (bool moved = true; moved;) {
      moved = false;
      for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        if (!ready(*it)) continue;
        placed[*it] = true;
        order.push_back(*it);
        waiting.erase(it);
        moved = true;
        break;
      }
    }
  }
  return order;
}

// The unit's text from line First to line Last, each line with a line feed.
std::string Lines_Text(Element E, int First, int Last) {
  std::string text;
  if (First > Last) return text;
  for (const Asis::Line& line : Asis_Text::Lines(E, First, Last)) text += Asis_Text::Image(line) + "\n";
  return text;
}

// The last column of E's last line, its trailing comment included, when
// only a comment follows E there; E's own last column otherwise.
int Last_Column_With_Comment(Element E) {
  const Asis::Span span = Asis_Text::Element_Span(E);
  const std::string comment = Trailing_Comment(E);
  return comment.empty() ? span.Last_Column : span.Last_Column + static_cast<int>(comment.size());
}

// ---- Context clauses -------------------------------------------------------

struct Context_Entry {
  std::string Key;
  std::string Comments;  // whole lines, each with its line feed
  std::string Trailing;  // the comment after the clause on its line
  Context_Clause_Kinds Kind;
  bool Is_Pragma;
  Element Item;                    // the name in its clause, or the pragma
  std::vector<std::size_t> After;  // the entries it must follow
};

int Kind_Rank(const Context_Entry& E) { return E.Is_Pragma ? 3 : static_cast<int>(E.Kind); }

std::string Clause_Text(const Context_Entry& E) {
  if (E.Is_Pragma) return E.Key;
  switch (E.Kind) {
    case Context_Clause_Kinds::A_WITH_CLAUSE:
      return "with " + E.Key + ";";
    case Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE:
      return "use " + E.Key + ";";
    default:
      return "use type " + E.Key + ";";
  }
}

bool Is_Pragma(Element E) { return Asis_Elements::Element_Kind(E) == Asis::Element_Kinds::A_PRAGMA; }

// What each entry must follow, so that the sorted context clause stays
// legal: a use clause or pragma follows the with clauses that make its names
// visible. (Within a context clause a use clause makes nothing visible to
// the clauses after it.)
void Settle_Dependencies(std::vector<Context_Entry>& Entries, Asis::Compilation_Unit Unit) {
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    if (Entries[i].Is_Pragma || Entries[i].Kind != Context_Clause_Kinds::A_WITH_CLAUSE) continue;
    for (const Element& use : With_Accounting::Context_Uses_Of(Unit, Entries[i].Item)) {
      for (std::size_t j = i + 1; j < Entries.size(); ++j) {
        if (Asis_Elements::Is_Identical(Entries[j].Item, use)) Entries[j].After.push_back(i);
      }
    }
  }
}

// ---- Renaming declarations -------------------------------------------------

bool Is_Sortable_Renaming(Element E) {
  if (Asis_Elements::Element_Kind(E) != Asis::Element_Kinds::A_DECLARATION) return false;
  return Asis::Kind_Groups::Is_Unit_Renaming(Asis_Declarations::Kind(E));
}

struct Renaming_Entry {
  std::string Name;
  std::string Text;                // the blank and comment lines above, then the declaration
  std::vector<std::size_t> After;  // the entries it must follow
};

// The identifiers of a text without comments, in lower case; string
// literals and character literals are passed over.
std::vector<std::string> Identifiers(const std::string& Text) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < Text.size();) {
    const unsigned char c = static_cast<unsigned char>(Text[i]);
    if (c == '"') {
      const std::size_t end = Text.find('"', i + 1);
      i = end == std::string::npos ? Text.size() : end + 1;
    } else if (c == '\'' && i + 2 < Text.size() && Text[i + 2] == '\'') {
      i += 3;
    } else if (std::isalpha(c)) {
      std::string word;
      while (i < Text.size() && (std::isalnum(static_cast<unsigned char>(Text[i])) || Text[i] == '_')) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(Text[i++])));
      }
      words.push_back(word);
    } else {
      ++i;
    }
  }
  return words;
}

// A declaration whose text is Text may refer to a declaration named Name:
// the name stands in it as an identifier, or, for an operator symbol, the
// operator stands in it anywhere.
bool May_Refer_To(const std::string& Text, const std::string& Name) {
  if (!Name.empty() && Name.front() == '"') {
    const std::string op = Name.substr(1, Name.size() >= 2 ? Name.size() - 2 : 0);
    std::string lower_text = Text;
    std::string lower_op = op;
    for (char& c : lower_text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lower_op) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return !lower_op.empty() && lower_text.find(lower_op) != std::string::npos;
  }
  std::string key = Name;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::vector<std::string> words = Identifiers(Text);
  return std::find(words.begin(), words.end(), key) != words.end();
}

}  // namespace

std::string Trailing_Comment(Element E) {
  const Asis::Span span = Asis_Text::Element_Span(E);
  const std::vector<Asis::Line> lines = Asis_Text::Lines(E, span.Last_Line, span.Last_Line);
  if (lines.empty()) return "";
  std::string rest = Asis_Text::Image(lines.front());
  rest = rest.size() > static_cast<std::size_t>(span.Last_Column) ? rest.substr(span.Last_Column) : "";
  const std::size_t end = rest.find_last_not_of(" \t\r");
  if (end == std::string::npos) return "";
  rest.erase(end + 1);
  const std::size_t start = rest.find_first_not_of(" \t");
  return rest.compare(start, 2, "--") == 0 ? rest : "";
}

void Alphabetize_Context_Clauses(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (!Lrm_Utilities::Is_Unit_Name_Or_Nonexistent(E)) return;
  const std::vector<Element> items = Unit_Elements::Context_Clause_Elements(*E.unit, true);

  // Detection, and the items from the first with or use clause on: a
  // pragma before it stays where it is, above the rewritten text.
  std::vector<Element> sorted_items;
  std::string previous;
  bool first_name = true;
  bool out_of_order = false;
  for (const Element& item : items) {
    if (Is_Pragma(item)) {
      if (!sorted_items.empty()) sorted_items.push_back(item);
      continue;
    }
    // A clause of another form (limited or private with) is left alone, and
    // so is the context clause that holds it.
    if (Unit_Kinds::Context_Clause_Kind(item) == Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE) return;
    for (const Element& name : Unit_Kinds::Clause_Names(item)) {
      const std::string text = Repair_Contract::Text_Of(name);
      if (!first_name && Before(text, previous)) out_of_order = true;
      previous = text;
      first_name = false;
    }
    sorted_items.push_back(item);
  }
  if (!out_of_order) return;

  std::vector<Context_Entry> entries;
  int previous_last_line = 0;
  for (const Element& item : sorted_items) {
    const Asis::Span span = Asis_Text::Element_Span(item);
    // The lines between the item before and this one travel with it.
    const std::string comments =
        previous_last_line == 0 ? "" : Lines_Text(item, previous_last_line + 1, span.First_Line - 1);
    previous_last_line = span.Last_Line;
    const std::string trailing = Trailing_Comment(item);
    if (Is_Pragma(item)) {
      entries.push_back({Repair_Contract::Text_Of(item), comments, trailing, Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE,
                         true, item, {}});
      continue;
    }
    bool first = true;
    for (const Element& name : Unit_Kinds::Clause_Names(item)) {
      entries.push_back({Repair_Contract::Text_Of(name), first ? comments : "", first ? trailing : "",
                         Unit_Kinds::Context_Clause_Kind(item), false, name, {}});
      first = false;
    }
  }
  Settle_Dependencies(entries, Asis_Compilation_Units::Enclosing_Compilation_Unit(E));
  std::vector<std::size_t> sorted(entries.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  Shell_Sort(sorted, [&](std::size_t A, std::size_t B) {
    return Before(entries[A].Key, entries[B].Key) ||
           (entries[A].Key == entries[B].Key && Kind_Rank(entries[A]) < Kind_Rank(entries[B]));
  });
  const std::vector<std::size_t> order = Legal_Order(entries, sorted);
  // Out of order only where the clauses must stay so: nothing to repair.
  if (std::is_sorted(order.begin(), order.end())) return;

  Repair_Contract::Repair("Context clauses are not in alphabetical order", Control, [&] {
    std::string text;
    for (const std::size_t position : order) {
      const Context_Entry& entry = entries[position];
      if (!text.empty()) text += "\n";
      text += entry.Comments + Clause_Text(entry) + entry.Trailing;
    }
    const Asis::Span start = Asis_Text::Element_Span(sorted_items.front());
    const Asis::Span end = Asis_Text::Element_Span(sorted_items.back());
    Object_Updates::Add_Replace_Text(text, start.First_Line, start.First_Column, end.Last_Line,
                                     Last_Column_With_Comment(sorted_items.back()), Current_Object(),
                                     Update_Settings());
  });
}

void Alphabetize_Rename_Declarations(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (!Is_Sortable_Renaming(E)) return;
  // The run: E and the sortable renamings right after it. Any other item,
  // a pragma included, ends it; a renaming right before E means E is not
  // the first of its run.
  const std::vector<Element> sequence = Enclosing_Item_Sequence(E);
  std::vector<Element> run;
  bool previous_sortable = false;
  for (const Element& item : sequence) {
    if (Asis_Elements::Is_Identical(item, E)) {
      if (previous_sortable) return;
      run.push_back(item);
    } else if (!run.empty()) {
      if (!Is_Sortable_Renaming(item)) break;
      run.push_back(item);
    }
    previous_sortable = Is_Sortable_Renaming(item);
  }
  bool out_of_order = false;
  for (std::size_t i = 1; i < run.size(); ++i) {
    if (Before(Asis_Text::Image(run[i]), Asis_Text::Image(run[i - 1]))) out_of_order = true;
  }
  if (!out_of_order) return;

  std::vector<Renaming_Entry> entries;
  int lines_above_first = 0;
  for (const Element& member : run) {
    std::string lines;
    int count = 0;
    Element_Source_Lines(member, lines, count);
    if (entries.empty()) lines_above_first = count;
    std::string declaration = Repair_Contract::Text_As_Written(member);
    declaration.pop_back();  // its final line feed
    entries.push_back({Decls::Names_Image(member), lines + declaration + Trailing_Comment(member), {}});
  }
  // A renaming is resolved where it stands (8.5.4): it may denote a member
  // of the run declared before it, and a member moved before it may hide
  // or overload what it denotes now. Two members of which one may name the
  // other (package IO renames Ada.Text_IO; procedure Put ... renames
  // IO.Put; or Sum renames "+" before "+" renames "-") keep their order.
  for (std::size_t j = 0; j < run.size(); ++j) {
    const std::string text_j = Repair_Contract::Text_Of(run[j]);
    for (std::size_t i = 0; i < j; ++i) {
      if (May_Refer_To(text_j, entries[i].Name) || May_Refer_To(Repair_Contract::Text_Of(run[i]), entries[j].Name)) {
        entries[j].After.push_back(i);
      }
    }
  }
  std::vector<std::size_t> sorted(entries.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  Shell_Sort(sorted, [&](std::size_t A, std::size_t B) { return Before(entries[A].Name, entries[B].Name); });
  const std::vector<std::size_t> order = Legal_Order(entries, sorted);
  const std::string message = "Rename declarations not alphabetical, line" + Line_Image(E);
  // Names out of order that only their references to each other keep so:
  // sorting would change what they rename.
  if (std::is_sorted(order.begin(), order.end()) && !std::is_sorted(sorted.begin(), sorted.end())) {
    Repair_Contract::Leave_Unchanged(message, "the renamings name one another, so their order decides what they denote");
    return;
  }

  Repair_Contract::Repair(message, Control, [&] {
    std::string text;
    for (const std::size_t position : order) {
      if (!text.empty()) text += "\n";
      text += entries[position].Text;
    }
    const Asis::Span first = Asis_Text::Element_Span(E);
    const Asis::Span last = Asis_Text::Element_Span(run.back());
    Object_Updates::Add_Replace_Text(text, first.First_Line - lines_above_first, 1, last.Last_Line,
                                     Last_Column_With_Comment(run.back()), Current_Object(), Update_Settings());
  });
}

}  // namespace Check_And_Update

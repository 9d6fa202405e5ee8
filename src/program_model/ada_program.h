// The program's layer over ASIS: element and string lists, the program's own
// classifications of elements, element lines, texts and comments, named
// block and loop statements, the ASIS status image, and the failure site the
// log reports elements through.
//
// The services that need the opened program library (definitions of names,
// compilation units of unit files, designations of declarations) are
// declared in ada_program_library.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asis/syntax/tree.h"
#include "logging/logging.h"
#include "logging/unit_name_images.h"

namespace Ada_Program {

using Asis::Element;
using Asis::Nil_Element;

inline bool Is_Nil(Element e) { return e.Is_Nil(); }

// ---------------------------------------------------------------------------
// Element and string lists
//
// Both lists are small values of node references; the nodes live in storage
// that the module keeps for the whole run. Copies of a list share its nodes:
// appending through one copy changes what the others reach from their Tail,
// while only the copy appended to has its own Tail moved.

class Element_List {
 public:
  // Cursor to the first node.
  void Reset();
  // True when the cursor is past the last node (or the list is empty).
  bool Done() const;
  // The element at the cursor; Nil_Element when the cursor is past the end.
  Element Value() const;
  // Advances the cursor; nothing when it is past the end.
  void Next();
  // Adds E at the end. The cursor is not moved, except that the first node of
  // an empty list becomes the cursor. Raises PROGRAM_ERROR for a nil E (the
  // list is then unchanged).
  void Append(Element E);
  // Append unless E is nil.
  void Append_If_Not_Nil(Element E);
  // Gives all nodes to the module's free nodes; the list becomes empty.
  void Release();
  // Every element from the first to the last, whatever the cursor.
  std::vector<Element> To_Array() const;
  // A new list of the elements in order, cursor at the first; raises
  // PROGRAM_ERROR for a nil element.
  static Element_List From_Array(const std::vector<Element>& Elements);

  bool Is_Empty() const { return Head_ < 0; }

 private:
  std::int32_t Head_ = -1;
  std::int32_t Current_ = -1;
  std::int32_t Tail_ = -1;
};

// The element array of a list (bounds 1 .. N in the system's terms).
std::vector<Element> Element_Array_Of(const Element_List& List);

// A list of texts. Its head doubles as the cursor: Next drops the first node
// from this list value, so a caller that wants to keep the list walks a copy.
class String_List {
 public:
  bool Done() const;
  // The first text; "" when the list is empty.
  std::string Value() const;
  void Next();
  // Adds a copy of T at the end.
  void Append(std::string_view T);

 private:
  std::int32_t Head_ = -1;
  std::int32_t Tail_ = -1;
};

// How many element nodes sit in the module's free-node list (for tests of
// the storage reuse).
std::size_t Free_Element_Nodes();

// ---------------------------------------------------------------------------
// Element classification and enclosing elements
//
// The program's own kind enumerations are named in the plural, like the
// interface's, so that the queries can keep their names
// (Major_Element_Kind (E) answers a Major_Element_Kinds value).

enum class Major_Element_Kinds {
  A_CONTEXT_CLAUSE,
  A_DECLARATION,
  A_STATEMENT,
  A_PRAGMA,
  A_REPRESENTATION_CLAUSE,
  NOT_A_MAJOR_ELEMENT,
};

enum class Identifier_Kinds { AN_IDENTIFIER_DEFINITION, AN_IDENTIFIER_REFERENCE, NOT_AN_IDENTIFIER };

enum class Prompt_Kinds {
  AN_ALTERNATIVE_PROMPT,
  A_COMPILATION_UNIT_PROMPT,
  A_CONTEXT_CLAUSE_PROMPT,
  A_DECLARATION_PROMPT,
  AN_EXPRESSION_PROMPT,
  A_GENERIC_PARAMETER_PROMPT,
  AN_IDENTIFIER_PROMPT,
  A_PRAGMA_PROMPT,
  A_STATEMENT_PROMPT,
  NOT_A_PROMPT,
};

std::string_view Image(Major_Element_Kinds Kind);
std::string_view Image(Identifier_Kinds Kind);
std::string_view Image(Prompt_Kinds Kind);

Major_Element_Kinds Major_Element_Kind(Element E);
bool Is_Major_Element(Element E);
Identifier_Kinds Identifier_Kind(Element E);
// The nearest enclosing major element (E itself never); a body block gives
// its body declaration; loop parameter and enumeration literal
// specifications are climbed over. Nil for nil E and at the top.
Element Enclosing_Major_Element(Element E);
// The same walk under the name its other callers use.
inline Element Enclosing_Of_Kind(Element E) { return Enclosing_Major_Element(E); }
// The aggregate spans fewer lines than the analysis switch
// IGNORE_AGGREGATES_OVER_N_LINES allows (always True at the switch's built-in
// value Integer'Last).
bool Aggregate_Within_Limit(Element Expression);
bool Is_Prompt(Element E);
Prompt_Kinds Prompt_Kind(Element E);

// ---------------------------------------------------------------------------
// Element text, lines and comments

// The element's first line; 0 when it has no line.
int First_Line_Of(Element E);
// The element's source text; for an element without text of its own an
// image built from its parts; "[NO IMAGE AVAILABLE]" when the text cannot be
// asked for.
std::string Element_Image(Element E);
// The image of an expression that has no source text ("<No Image>" when none
// can be built).
std::string Expression_Image(Element E);
// The element's source text exactly as ASIS gives it.
std::string Raw_Image(Element E);
// The lines of the element's text, carriage returns removed at both ends.
String_List Text_Lines(Element E);
// At least two characters once blanks are trimmed, starting with "--".
bool Is_Comment_Line(std::string_view Text);
// The block of comment lines directly above E, indentation kept.
String_List Leading_Comments(Element E);
// The block of comment lines directly below E, stripped of blanks.
String_List Trailing_Comments(Element E);
// The comment parts of the lines of E's text.
String_List Comments_Of(Element E);
// The leading comment block, under the name the repairs use.
inline String_List Source_Text_With_Comments(Element E) { return Leading_Comments(E); }
// The element's source text as the ASIS text image gives it.
std::string Element_Class_Tag(Element E);

// ---------------------------------------------------------------------------
// Named block and loop statements

namespace Conversion {
// The first block or loop statement named Name (any case) in Within, in the
// order of the traversal (Within first); nil when none.
Element Find_Named_Statement(std::string_view Name, Element Within);
}  // namespace Conversion

// ---------------------------------------------------------------------------
// ASIS status and diagnostic images

// The last ASIS status and diagnosis as one text, preceded by the name of the
// exception being handled when there is one.
std::string Asis_Status_Image();

std::string Debug_Image(Element E);
std::string Debug_Image(const std::vector<Element>& Elements);
std::string Debug_Image(const Element_List& List);
std::string Debug_Image(String_List List);

// ---------------------------------------------------------------------------
// The element as the log's failure reports and unit-name images see it.

class Program_Unit_Place : public Unit_Name_Images::Element_Place {
 public:
  explicit Program_Unit_Place(Element E) : E_(E) {}
  int First_Line() const override;
  std::string Program_Unit_Path() const override;

 private:
  Element E_;
};

class Element_Site : public Logging::Failure_Site {
 public:
  explicit Element_Site(Element E) : E_(E) {}
  bool Is_Nil() const override;
  int First_Line() const override;
  std::string Unit_Unique_Name() const override;
  std::string Unit_Name_Image() const override;
  std::string Status_Image() const override;

 private:
  Element E_;
};

}  // namespace Ada_Program

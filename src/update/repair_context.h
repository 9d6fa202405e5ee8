// What the repairs share while the units are walked: the update options of
// the run and its one update settings value, the unit being walked (its
// object, whether it needs repair, where new declarations go), the messages
// of the repairs and the maps they keep. The driver (src/driver/) sets the
// context up for each unit and runs the repairs; a repair only reads it,
// reports through it and registers its updates for the current object.
//
// Files: repair_context.cpp (options, current unit, messages),
// repair_context_maps.cpp (maps and text helpers), repair_context_items.cpp
// (declarative items, the insertion point and the lines above an element).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asis/asis_ids.h"
#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"
#include "environment/directory_utilities.h"
#include "logging/logging.h"
#include "support/hash_maps.h"
#include "update/object_updates.h"

namespace Check_And_Update {

using Asis::Traverse_Control;
using Directory_Utilities::Object;
using Asis::Element;

// Start-up and the end of the run: every update option off, no current
// unit, the insertion point cleared, empty maps and update settings.
void Reset_Context();

// ---- Update options --------------------------------------------------------

struct Update_Options {
  bool Effort_Only = false;
  bool Announce_Updates = false;
  bool Replace_Existing_Units = false;
  bool Save_Old_Files = false;
  bool Allow_Check_Out = false;
  bool Compile_After_Update = false;
  bool Checkin_After_Update = false;
};

inline constexpr const char* Not_Compiled_Warning =
    "Units are not being replaced and therefore will not be compiled.";

// Stores the options, empties the check-out set and gives the update
// settings their options (compile only when units are replaced, with a
// warning otherwise).
void Set_Update_Options(const Update_Options& Options);

bool Effort_Only();
bool Announce_Updates();
bool Replace_Existing_Units();
bool Allow_Check_Out();

// The one update settings value of the run: every registration, check-out
// mark and the final Apply use it.
Object_Updates::Update_Settings& Update_Settings();

// ---- Repair messages and the current unit ----------------------------------

// " 12" for an element whose text starts on line 12.
std::string Line_Image(Element E);
// POSITIVE_MSG with Effort_Only, else NOTE_MSG.
void Report_Repair(std::string_view Text);
// WARNING_MSG.
void Report_Conflict(std::string_view Text);
// ERROR_MSG unless Effort_Only; with Effort_Only nothing.
void Report_Failure(std::string_view Text);
// WARNING_MSG with Effort_Only, else ERROR_MSG.
Logging::Message_Kind Message_Kind();

// The source file of the unit being walked; the object the repairs register
// their updates for.
const Object& Current_Object();
// A repair found a violation in the current unit.
bool Unit_Needs_Repair();
void Set_Unit_Needs_Repair();

// ---- Maps and text helpers -------------------------------------------------

enum class Pragma_Action { COMMENT_OUT, DELETE, NONE };

using Literal_Map_Type = Hash_Maps::Map<"CHECK_AND_UPDATE.LITERAL_MAP", 100, bool>;
using Pragma_Mapping_Type = Hash_Maps::Map<"CHECK_AND_UPDATE.PRAGMA_MAPPING", 10, Pragma_Action>;
using Check_Out_Map_Type = Hash_Maps::Map<"CHECK_AND_UPDATE.CHECK_OUT_MAP", 1024, bool>;

namespace Literal_Map {
// True when the key (compared without regard to case) was met before in the
// current unit; otherwise records it and answers False. The named-literal
// repair records the names it declared.
bool Find(std::string_view Literal);
// True when the key was recorded in the current unit; records nothing.
bool Is_Recorded(std::string_view Literal);
// A fresh, empty map (at the start of every unit).
void Reset();
}  // namespace Literal_Map

// ---- What the run did once ---------------------------------------------------
//
// Some additions are made once per run however often a repair asks for them:
// a with clause, an operator renaming in a declarative region. A repair
// records each one here; the records last for the whole run.

// A with clause of Withed (its name lower-cased) added to the unit whose
// unique name is Unit.
struct Added_With {
  std::string Unit;
  std::string Withed;
};

// The operator renaming that a declarative region got, or the operator it
// could not get one for. Renaming_Text is the declaration written; when it
// is empty, the operator is the declaration Declaration as seen through
// the generic instances Instances (in order).
struct Region_Operator {
  Asis_Ids::Id Region;
  std::string Renaming_Text;
  Asis_Ids::Id Declaration;
  std::vector<Asis_Ids::Id> Instances;
};

namespace Run_Records {
// True when the with clause was recorded before in the run; otherwise
// records it and answers False.
bool Record_With(const Added_With& With);
// True when the region's operator was recorded before in the run;
// otherwise records it and answers False.
bool Record_Operator(const Region_Operator& Operator);
// Marks a use package clause that the run keeps although use clauses go.
void Keep_Use_Clause(Element Clause);
bool Is_Kept_Use_Clause(Element Clause);
// Forgets every record (the start of every run).
void Reset();
}  // namespace Run_Records

// The unwanted-pragmas policy, keyed by upper-cased pragma names.
Pragma_Mapping_Type& Pragma_Mapping();
// Full names (upper-cased) of the units marked for check-out.
Check_Out_Map_Type& Check_Out_Map();

// The decimal image of N without blanks ("7", "-3").
std::string Trimmed_Image(long long N);
// The texts in order, each followed by one line feed.
std::string Context_Clauses_Text(const std::vector<std::string>& List);
// The comment on the last line of the element's text ("" when none).
std::string Comment_Of(Element E);
// The element lies in the predefined unit Standard (Visibility::Is_In_Standard).
bool Is_In_Standard(Element E);

// ---- Declarative items and the insertion point -----------------------------

enum class Item_Position { FIRST_VISIBLE, LAST_VISIBLE, FIRST_PRIVATE, LAST_PRIVATE };

// Where new declarations go in the current unit: its first declarative
// item, that item's span and the blank and comment lines right above it.
const Element& Insertion_Item();
const Asis::Span& Insertion_Span();
int Leading_Line_Count();
const std::string& Leading_Lines();

// The first or last item of a unit declaration's visible, private or
// declarative part. A body without declarative items gives its block for
// the visible positions; an empty part, and a declaration without such a
// part, give Nil_Element.
Element Declarative_Items_Of(Element Declaration, Item_Position Position);

// Appends to Lines (each with a line feed) the lines right above an element
// that are all blank or comments, and counts them in Count. Lines_Above are
// the unit's lines from line 1 to the line before the element.
void Element_Source_Lines(const std::vector<std::string>& Lines_Above, std::string& Lines,
                          int& Count);
void Element_Source_Lines(Element E, std::string& Lines, int& Count);
// Empty after trimming blanks, or starting with "--".
bool Is_Blank_Or_Comment(std::string_view Line);

}  // namespace Check_And_Update

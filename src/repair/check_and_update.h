// The repair module: the option state of a run (update options and one
// enabled flag per repair kind), the dispatcher that runs the enabled
// repairs on every element, the messages and module state the repairs
// share, the maps they keep, and the preparation and check-out decision of
// each unit.
//
// Files: check_and_update_options.cpp (options and option rules),
// check_and_update_dispatch.cpp (dispatcher and repair messages),
// repair_kinds.def (the one list of the repairs), repair_table.cpp (the
// repair of each kind), check_and_update_maps.cpp
// (maps and text helpers), check_and_update_units.cpp (unit preparation,
// check-out decision, applying updates).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asis/asis_ids.h"
#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"
#include "environment/directory_utilities.h"
#include "logging/logging.h"
#include "repair/object_updates.h"
#include "repair/repair_services.h"
#include "repair/sendrel.h"
#include "support/exception_utilities.h"
#include "support/hash_maps.h"

namespace Check_And_Update {

using Asis::Traverse_Control;
using Directory_Utilities::Object;
using Asis::Element;

// The repair kinds in dispatch order: DO_ and the option of each line of
// repair_kinds.def.
enum class Repair_Kind : std::uint8_t {
#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) DO_##Option,
#include "repair/repair_kinds.def"
#undef REPAIR
};

inline constexpr std::size_t Repair_Kind_Count = Sendrel::Repair_Count;

// Every kind, in dispatch order (made once: the dispatch asks for every
// element).
const std::vector<Repair_Kind>& All_Repair_Kinds();
// The literal's name ("DO_NAME_LITERALS").
std::string_view Image(Repair_Kind Kind);
// The name without "DO_", capitalised ("Name_Literals").
std::string Repair_Kind_Image(Repair_Kind Kind);
// The command option that asks for the kind: the option of the same name
// without "DO_".
Sendrel::Repair_Option Option_Of(Repair_Kind Kind);

// Start-up: every option off, no repair enabled, no current unit, the
// insertion point cleared, empty maps and update settings.
void Initialize();
void Finalize();

// ---- Options and option rules ----------------------------------------------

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

// Enables one repair kind per repair option set in Options (the other
// flags are not looked at), warns about combinations that may conflict,
// applies the rules of the two use-clause repairs and loads the
// renaming-modifications policy when that repair is asked for.
void Set_Repair_Options(const Sendrel::Option_Flags& Options);

int Enabled_Repair_Count();
bool Repair_Enabled(Repair_Kind Kind);

bool Effort_Only();
bool Announce_Updates();
bool Replace_Existing_Units();
bool Allow_Check_Out();

// The one update settings value of the run: every registration, check-out
// mark and the final Apply use it.
Object_Updates::Update_Settings& Update_Settings();

// ---- Dispatcher and repair messages ----------------------------------------

// A repair: looks at one element and registers the updates that repair it.
// Control is CONTINUE on entry; a repair sets ABANDON_CHILDREN after an
// update of its was refused as overlapping, and nothing else.
using Repair_Procedure = void (*)(Element E, Traverse_Control& Control);

// The repair of a kind.
Repair_Procedure Repair_Of(Repair_Kind Kind);
// The repair inserts declarations at the unit's first declarative item.
bool Needs_Insertion_Point(Repair_Kind Kind);

// Runs every enabled repair on E in dispatch order. The result is
// ABANDON_CHILDREN when any of them reported a conflict, else CONTINUE. An
// exception inside a repair is logged and the next kind runs.
Traverse_Control Dispatch_Repairs(Element E);

// " 12" for an element whose text starts on line 12.
std::string Line_Image(Element E);
// POSITIVE_MSG with Effort_Only, else NOTE_MSG.
void Report_Repair(std::string_view Text);
// WARNING_MSG.
void Report_Conflict(std::string_view Text);
// ERROR_MSG unless Effort_Only; with Effort_Only nothing.
void Report_Failure(std::string_view Text);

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

// Keys of the element-keyed maps: the persistent Id of an element, compared
// as a whole value and bucketed by the element hash.
template <int Buckets>
struct Element_Id_Keys {
  using Stored = Asis_Ids::Id;
  using Argument = const Asis_Ids::Id&;
  static Stored Store(Argument Key) { return Key; }
  // The mathematical modulo, so that a negative hash has a bucket too.
  static int Hash(Argument Key) {
    const int bucket = Asis_Ids::Hash(Key) % Buckets;
    return bucket < 0 ? bucket + Buckets : bucket;
  }
  static bool Matches(const Stored& Stored_Key, Argument Key) { return Stored_Key == Key; }
};

using Operator_Map_Type = Hash_Maps::Map<"CHECK_AND_UPDATE.OPERATOR_MAP", 100, bool, Element_Id_Keys<100>>;
using Instantiation_Map_Type =
    Hash_Maps::Map<"CHECK_AND_UPDATE.INSTANTIATION_MAP", 100, Element, Element_Id_Keys<100>>;

namespace Operator_Map {
// True when the operator element was met before in the run; otherwise
// records it and answers False. The map is kept for the whole run.
bool Find(Element E);
}  // namespace Operator_Map

Operator_Map_Type& Operator_Map_Of_Run();
Instantiation_Map_Type& Instantiation_Map();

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
// The element lies in the predefined unit Standard.
bool Is_In_Standard(Element E);

// ---- Units -----------------------------------------------------------------

enum class Item_Position { FIRST_VISIBLE, LAST_VISIBLE, FIRST_PRIVATE, LAST_PRIVATE };

// Raised when a unit must not be processed; handled by Prepare_Unit.
using Conditions_Failure = Exception_Utilities::Named<"CHECK_AND_UPDATE.CONDITIONS_FAILURE">;

inline constexpr const char* Not_Latest_Version_Message =
    " is not the latest version. Automatic check out will change the unit. You must first "
    "manually check this unit out and recompile before repairs can be made";
inline constexpr const char* Check_Out_Not_Allowed_Message =
    " requires check out and that is not allowed. No updates to this object will be made";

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

// Makes Unit the current unit: clears Unit_Needs_Repair, refuses a stale
// controlled unit when units are replaced, finds the insertion point when a
// repair needs it and empties the literal map. Answers True (skip the unit)
// when the unit was refused.
bool Prepare_Unit(const Object& Unit);
// Raises Conditions_Failure (after its message) for a controlled unit that
// is neither checked out nor the latest version.
void Check_Latest_Version(const Object& Unit);
// WARNING_MSG with Effort_Only, else ERROR_MSG.
Logging::Message_Kind Message_Kind();

// Appends to Lines (each with a line feed) the lines right above an element
// that are all blank or comments, and counts them in Count. Lines_Above are
// the unit's lines from line 1 to the line before the element.
void Element_Source_Lines(const std::vector<std::string>& Lines_Above, std::string& Lines,
                          int& Count);
void Element_Source_Lines(Element E, std::string& Lines, int& Count);
// Empty after trimming blanks, or starting with "--".
bool Is_Blank_Or_Comment(std::string_view Line);

// After the walk: the check-out decision, when the unit needs repair and
// units are replaced.
void Finish_Unit(const Object& Unit);
void Decide_Check_Out(const Object& Unit);
bool Is_Marked_For_Check_Out(const Object& Unit);
// Neither checked out in this view nor in another.
bool Needs_Check_Out(const Object& Unit);

// Applies the collected updates, unless Effort_Only.
void Apply_Updates();

// ---- Test support ----------------------------------------------------------

namespace Testing {
// Puts Repair in the place of the kind's repair until the object goes out
// of scope.
class Scoped_Repair {
 public:
  Scoped_Repair(Repair_Kind Kind, Repair_Procedure Repair);
  ~Scoped_Repair();
  Scoped_Repair(const Scoped_Repair&) = delete;
  Scoped_Repair& operator=(const Scoped_Repair&) = delete;

 private:
  Repair_Kind Kind_;
  Repair_Procedure Previous_;
};
}  // namespace Testing

}  // namespace Check_And_Update

// The renaming-modifications policy: declarations of the program library,
// each with the operation the Modify_Renaming repair applies to it and the
// name of the renaming declaration through which it is, or is to be,
// referenced; and, per declaration and unit, the marks that make each
// addition or comment-out of that repair happen once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "asis/asis_ids.h"
#include "asis/syntax/tree.h"
#include "semantics/lrm_utilities.h"
#include "support/bounded_strings.h"
#include "support/hash_maps.h"

namespace Rename_Map {

using Asis::Element;

enum class Renaming_Operation {
  NONE,
  REMOVE_RENAMING_REFERENCES,
  REMOVE_RENAMING_REFERENCES_COMMENT_OUT_DECL,
  REMOVE_FUNCTION_RENAMING_REFERENCES,
  ADD_RENAMING_REFERENCES,
  ADD_RENAMING_REFERENCES_ADD_DECL_TO_LOCAL,
};

std::string_view Image(Renaming_Operation Operation);

struct Unit_Flags {
  bool With_Added = false;
  bool Commented_Out = false;
  bool Declaration_Added = false;
};

// Unit declaration -> its marks.
using Unit_Map = Hash_Maps::Map<"RENAME_MAP.UNIT_MAP", 10, Unit_Flags, Lrm_Utilities::Element_Id_Keys>;

inline constexpr int Max_Renaming_Name_Length = 80;

struct Modification {
  Bounded_Strings::Bounded_String Renaming_Name{Max_Renaming_Name_Length};
  std::shared_ptr<Unit_Map> Unit_Flags_Map;
  Renaming_Operation Operation = Renaming_Operation::NONE;
};

// Declaration -> its modification.
using Decl_Map = Hash_Maps::Map<"RENAME_MAP.DECL_MAP", 4, Modification, Lrm_Utilities::Element_Id_Keys>;

// Loaded becomes True with the first accepted entry.
struct Map_State {
  bool Loaded = false;
  std::shared_ptr<Decl_Map> Map;
};

// Reads the policy file and adds its accepted lines to State; every refused
// line is logged (ERROR_MSG) and the next line read. A missing file is
// logged and leaves State as it was.
void Load(const std::string& File_Name, Map_State& State);

// NONE / "" when the map is not loaded or the declaration has no entry.
Renaming_Operation Operation_Of(Element Declaration, const Map_State& State);
std::string Renaming_Name_Of(Element Declaration, const Map_State& State);

// The mark of the pair as it was; the mark is True afterwards. False, and
// nothing marked, when the map is not loaded or the declaration has no
// entry.
bool Mark_Declaration_Added(Element Unit_Declaration, Element Declaration, Map_State& State);
bool Mark_Commented_Out(Element Unit_Declaration, Element Declaration, Map_State& State);
bool Mark_With_Added(Element Unit_Declaration, Element Declaration, Map_State& State);

// Adds an entry; raises Decl_Map::Multiply_Defined (the map unchanged) when
// the declaration has one, and the language's Constraint_Error when the
// renaming name is longer than 80 characters.
void Add_Modification(Renaming_Operation Operation, Element Declaration, std::string_view Renaming_Name,
                      Map_State& State);
// Objects, exceptions, packages, subprograms, generics and renamings.
bool Is_Renamable_Declaration(Element Declaration);
// Whether the operation may be applied to a declaration of this kind:
// objects and named numbers never, subprograms only when the operation is
// REMOVE_FUNCTION_RENAMING_REFERENCES, every other kind always.
bool Is_Supported(Element Declaration, Renaming_Operation Operation);

// The state of the run: what the option code loads and the repair reads.
Map_State& Run_State();
// A fresh, unloaded state (start-up and tear-down of a run).
void Reset();

}  // namespace Rename_Map

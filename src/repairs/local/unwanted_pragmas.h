// Pragmas the user does not want: the policy file "/Kestrix/unwanted_pragmas"
// of the configuration-policy directory lists, one a line, an action
// (DELETE, COMMENT_OUT or NONE), a pragma name, "=>" and a text the pragma
// must contain (empty: every pragma of that name). The repair deletes or
// comments out the pragmas the policy selects. The policy is read at the
// repair's first call in a run and kept for the rest of it.
#pragma once

#include <map>
#include <string>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"
#include "update/repair_context.h"

namespace Check_And_Update {

struct Pragma_Entry {
  Pragma_Action Action = Pragma_Action::NONE;
  std::string Argument;
};

// Upper-cased pragma names to their entries.
using Unwanted_Pragma_Map = std::map<std::string, Pragma_Entry>;

// Adds the good lines of the policy file at Path to Map (a later line for
// the same name replaces an earlier one); a bad line or a missing file is
// logged as an error.
void Load_Unwanted_Pragmas(const std::string& Path, Unwanted_Pragma_Map& Map);

void Remove_Unwanted_Pragmas(Asis::Element E, Asis::Traverse_Control& Control);

// Forgets the loaded policy (at the start and end of a run).
void Reset_Unwanted_Pragmas();

}  // namespace Check_And_Update

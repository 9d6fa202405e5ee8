// What every per-element repair shares once it has found a violation: the
// unit is marked, the message is logged as the options ask, the updates are
// registered on the current unit, and a refused (overlapping) update turns
// into a warning and ABANDON_CHILDREN. Also the run state that the local
// repairs keep across units: the counters of generated statement names and
// the unwanted-pragmas policy (unwanted_pragmas.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"
#include "update/repair_context.h"

namespace Repair_Contract {

using Asis::Element;
using Asis::Traverse_Control;

// How one call of Repair departs from the steps every repair takes; each
// default is the usual step, so that a call names only what it does
// otherwise.
struct Steps {
  // The unit is marked as needing repair. False where the run keeps no
  // such mark on the unit (the rename run).
  bool Mark_Unit = true;
  // The message is reported. False for a further part of a repair whose
  // message an earlier call reported.
  bool Report = true;
  // Register runs under Effort_Only too: no update is applied then, but the
  // registrations still take their place against later overlapping ones.
  bool Register_Under_Effort_Only = false;
  // The warning for a refused update; empty: the message and ". Update
  // conflicts with other updates".
  std::string Refusal = {};
  // A refused update is an error (which Effort_Only keeps quiet), not a
  // warning.
  bool Refusal_Is_Error = false;
};

// Marks the unit as needing repair and reports Message. Under Effort_Only
// that is all and the result is False. Otherwise the message is announced
// when Announce_Updates is set and Register is called; a refused update
// inside it gives the conflict warning (Message and ". Update conflicts
// with other updates"), Control = ABANDON_CHILDREN and False. True when
// every registration was made. How changes these steps as its fields say.
bool Repair(std::string_view Message, Traverse_Control& Control, const std::function<void()>& Register,
            const Steps& How = {});

// Repair for one construct whose repair is reported as several messages
// (one per part: each association of a call) and made by Register at once:
// every message is reported where Repair reports its one, and a refused
// update gives the conflict warning for every message (How.Refusal, when
// given, once instead).
bool Repair(const std::vector<std::string>& Messages, Traverse_Control& Control,
            const std::function<void()>& Register, const Steps& How = {});

// Registers on the current unit the replacement of the element's text by
// Text ("" removes it); the second form replaces the text within Span.
void Replace(Element E, const std::string& Text);
void Replace(const Asis::Span& Span, const std::string& Text);

// A finding that no rewrite can make legal at its place: the warning
// Message & ". Left unchanged: " & Reason, and nothing registered.
void Leave_Unchanged(std::string_view Message, std::string_view Reason);

// The text of an element on one line: comments removed, blanks kept, lines
// joined by one blank (string literals stay as written).
std::string Text_Of(Element E);
// The element's lines as written, each ending with a line feed; the first
// starts with blanks up to the element's column, the last ends with it.
std::string Text_As_Written(Element E);

// The reserved words of a parameter mode between blanks, as a declaration
// writes them after its colon: " in ", " out ", " in out ", " access ";
// "" for a mode not written (and for anything that is no mode).
std::string Mode_Text(Asis::Mode_Kinds Mode);

// No other token stands on the element's first line before it (Starts),
// or on its last line after it (Ends): a line inserted before the element,
// or a comment after it, concerns the element alone.
bool Starts_Its_Line(Element E);
bool Ends_Its_Line(Element E);

// The span of a statement without its labels: it starts at the first token
// after the last label's ">>". A statement without labels gives its span.
Asis::Span Span_After_Labels(Element Statement);

// Run state kept from unit to unit, reset at the start of each run.
void Initialize();
void Finalize();

// The numbers the next generated loop and block names take (2 and 1 at the
// start of a run).
int& Loop_Name_Counter();
int& Block_Name_Counter();
// The number of the last generated array type name (0 at the start of a run).
int& Explicit_Array_Counter();

}  // namespace Repair_Contract

/*
 * Runs one repair command under a single logged operation, from its header to its closing line.
 * Repair hands the option flags to Check_And_Update, has the library opened and the units
 * resolved, then sends the run either to the rename service or through the per-unit loop. In that
 * loop a unit is checked, prepared, walked element by element through the repair dispatcher and
 * finished. Updates are collected along the way and applied in one step at the end, which an
 * effort-only run leaves out. The flags must reach Check_And_Update before the rename rules are
 * checked, because those rules ask it how many repairs are enabled.
 */
#include "driver/coding_violations.h"

#include <array>
#include <new>
#include <utility>

#include "asis/asis_exceptions.h"
#include "asis/syntax/parser.h"
#include "asis/traverse_element.h"
#include "asis/unit_elements.h"
#include "configuration/analysis_switches.h"
#include "configuration/version.h"
#include "driver/check_and_update.h"
#include "driver/load_library_and_resolve.h"
#include "environment/path_names.h"
#include "environment/view_lock.h"
#include "logging/activity_counters.h"
#include "logging/activity_timing.h"
#include "logging/logging.h"
#include "support/exception_utilities.h"
#include "support/run_signals.h"
#include "update/object_updates.h"
#include "update/repair_services.h"

namespace Coding_Violations {
namespace {

// The updates registered while the object lives go together (one group of
// linked files, Object_Updates::Begin_Linked_Updates).
class Linked_Updates {
 public:
  Linked_Updates() { Object_Updates::Begin_Linked_Updates(Check_And_Update::Update_Settings()); }
  // Runs on every way out of the scope, including when an exception from a repair passes through,
  // so a group that was begun is also ended before a handler further out takes over.
  ~Linked_Updates() { Object_Updates::End_Linked_Updates(Check_And_Update::Update_Settings()); }
  // A copy would end the same group a second time when it is destroyed.
  Linked_Updates(const Linked_Updates&) = delete;
  Linked_Updates& operator=(const Linked_Updates&) = delete;
};

using Asis::Traverse_Control;
using Sendrel::Repair_Option;

// Given to Start_Operation and End_Operation alike, so that the header and the closing line carry
// the same name.
constexpr std::string_view kOperation = "Sendrel";

// The error that ends a run stopped by a signal, around the signal's name:
// before the files are replaced, and after it (followed by what was left
// undone).
constexpr std::string_view kInterrupted_1 = "The run was stopped by ";
constexpr std::string_view kInterrupted_2 =
    ": the unit it was updating and those not yet updated keep their text";
// Starts with a blank because it is joined directly to the signal's name; the text for the earlier
// stop starts with a colon for the same reason.
constexpr std::string_view kInterrupted_After_Replacement = " after the updated files were replaced";

// The most units one command takes.
constexpr std::size_t kUnitLimit = 500;
// The number is spelled out in the text, so a change of kUnitLimit has to be made here too.
constexpr std::string_view kUnitLimitMessage =
    "The number of units specified exceeds the limit of 500. Please process no more than 500 units with one "
    "command.";

// The options after Effort_Only that ask for no repair, in the order and
// spelling of the header.
constexpr std::array<std::pair<std::string_view, Repair_Option>, 12> kCommandLabels = {{
    {"Announce_Updates", Repair_Option::ANNOUNCE_UPDATES},
    {"Save_Old_files", Repair_Option::SAVE_OLD_FILES},
    {"Replace_Existing_Units", Repair_Option::REPLACE_EXISTING_UNITS},
    {"Allow_Check_Out", Repair_Option::ALLOW_CHECK_OUT},
    {"Compile_After_Update", Repair_Option::COMPILE_AFTER_UPDATE},
    {"Checkin_After_Update", Repair_Option::CHECKIN_AFTER_UPDATE},
    {"Rename_Declarations", Repair_Option::RENAME_DECLARATIONS},
    {"Remove_Renamed_Declarations", Repair_Option::REMOVE_RENAMED_DECLARATIONS},
    {"Comment_Out_Renamed_Declarations", Repair_Option::COMMENT_OUT_RENAMED_DECLARATIONS},
    {"Copy_Preceeding_Attached_Comments", Repair_Option::COPY_PRECEEDING_ATTACHED_COMMENTS},
    {"Copy_Succeeding_Attached_Comments", Repair_Option::COPY_SUCCEEDING_ATTACHED_COMMENTS},
    {"Replace_References_Only", Repair_Option::REPLACE_REFERENCES_ONLY},
}};

// The repair options in the order of the header, each labelled with the name
// of its procedure: the option in mixed case.
struct Repair_Label {
  // A view of the string literal made by the REPAIR macro, so it stays valid for the whole run. An
  // empty label marks a position that no repair has filled.
  std::string_view Label;
  Repair_Option Option;
};

// Each REPAIR line of the definition file becomes one assignment to the slot named by its
// Header_Position, counted from 0. The order of lines in that file therefore does not matter, only
// their positions do. The Needs_Anchor argument is not used here.
constexpr std::array<Repair_Label, Sendrel::Repair_Count> Header_Repair_Labels() {
  // The empty braces leave every label empty at first, which is what lets Repair_Labels_Complete
  // find a gap.
  std::array<Repair_Label, Sendrel::Repair_Count> labels{};
#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) \
  labels[Header_Position] = {#Procedure, Repair_Option::Option};
#include "driver/repair_kinds.def"
#undef REPAIR
  return labels;
}

// Evaluated during compilation, so a Header_Position outside the array stops the build instead of
// writing past its end.
constexpr std::array<Repair_Label, Sendrel::Repair_Count> kRepairLabels = Header_Repair_Labels();

// Every header position holds one repair option.
constexpr bool Repair_Labels_Complete() {
  // With exactly Repair_Count entries in the definition file, two entries that share a position
  // also leave another position empty, so this search for gaps finds duplicates as well.
  for (std::size_t i = 0; i < kRepairLabels.size(); ++i) {
    if (kRepairLabels[i].Label.empty()) return false;
  }
  return true;
}
static_assert(Repair_Labels_Complete());

std::string_view Boolean_Image(bool value) { return value ? "TRUE" : "FALSE"; }

// The exception's name and the message it was raised with.
std::string Exception_Information() { return Exception_Utilities::Current_Exception_Image(true, true); }

// Refuses the rename options that cannot be combined; answers whether the
// run renames declarations.
bool Check_Rename_Rules(const Sendrel::Option_Flags& flags) {
  const bool remove = flags[Repair_Option::REMOVE_RENAMED_DECLARATIONS];
  const bool comment_out = flags[Repair_Option::COMMENT_OUT_RENAMED_DECLARATIONS];
  if (flags[Repair_Option::RENAME_DECLARATIONS]) {
    // Renaming runs alone: the count covers the repairs enabled in Check_And_Update, and just one
    // of them is enough to refuse the command.
    if (Check_And_Update::Enabled_Repair_Count() != 0) {
      Logging::Put_Error("It is not possible to rename declarations when other options are enabled. ", true);
    }
    if (remove && comment_out) {
      Logging::Put_Error(
          "It is not possible to both remove and comment out renamed declarations at the same time. ", true);
    }
    return true;
  }
  // From here on Rename_Declarations is off, so an option that only makes sense together with it
  // is an error. The count merely selects the wording: if other repairs are enabled, the message
  // adds that they would have to be switched off too.
  if (remove || comment_out) {
    Logging::Put_Error(Check_And_Update::Enabled_Repair_Count() == 0
                           ? "It is not possible to remove or comment out renamed declarations without also "
                             "enabling the rename_declarations option. "
                           : "It is not possible to remove or comment out renamed declarations without also "
                             "enabling the rename_declarations option. No other options may be enabled.",
                       true);
  }
  if (flags[Repair_Option::COPY_PRECEEDING_ATTACHED_COMMENTS] ||
      flags[Repair_Option::COPY_SUCCEEDING_ATTACHED_COMMENTS] || flags[Repair_Option::REPLACE_REFERENCES_ONLY]) {
    Logging::Put_Error(
        "It is not possible to copy attached comments without also enabling the rename_declarations option. No "
        "other options may be enabled.",
        true);
  }
  // No rename option is set, and the caller takes the per-unit path.
  return false;
}

// Called from the handlers in Process_Units, which then go on with the next unit. The name image
// is made with Nil_Element, so recording the status does not need the declaration of a unit the
// library has just failed on.
void Unit_Failed(std::string_view exception, const Directory_Utilities::Object& unit) {
  Logging::Put_Message("Exception: " + std::string(exception) + ": Unit " +
                           Directory_Utilities::Path_Names::Full_Name(unit) +
                           " cannot be processed. Diagnosis: " + Repair_Services::Library().Status_Image(),
                       Logging::Message_Kind::ERROR_MSG);
  Logging::Record_Unit_Status(Logging::Unit_Status::UNIT_WITH_ERRORS,
                              Repair_Services::Unit_Name_Image(unit, Asis::Nil_Element));
}

// Works only inside a handler, because the text is taken from the exception being handled at that
// moment.
void Log_Exception() {
  Logging::Put_Message("EXCEPTION: " + Exception_Information() + " raised.",
                       Logging::Message_Kind::EXCEPTION_MSG);
}

}  // namespace

std::string Repair_Banner() { return "Kestrix " + Version::Version_Line(true); }

// Builds one line of "name => value" pairs. With the units text "A B ", no configuration and
// Effort_Only set, it begins: In_Units => "A B ", Use_Configuration => "", Effort_Only => TRUE,
// Announce_Updates => FALSE, provided that last flag is off. The blank at the end of the units
// text is kept.
std::string Parameter_Text(std::string_view in_units, std::string_view use_configuration,
                           const Sendrel::Option_Flags& flags) {
  std::string text = "In_Units => \"";
  text += in_units;
  text += "\", Use_Configuration => \"";
  text += use_configuration;
  text += "\", Effort_Only => ";
  text += Boolean_Image(flags[Repair_Option::EFFORT_ONLY]);
  const auto add = [&](std::string_view label, Repair_Option option) {
    text += ", ";
    text += label;
    text += " => ";
    text += Boolean_Image(flags[option]);
  };
  // The command options come first in the order of their table, then the repairs by header
  // position; reordering either table changes the logged header.
  for (const auto& [label, option] : kCommandLabels) add(label, option);
  for (const Repair_Label& repair : kRepairLabels) add(repair.Label, repair.Option);
  return text;
}

void Repair(std::string_view in_units, std::string_view use_configuration,
            const Sendrel::Option_Flags& flags) {
  try {
    // Comes first so that whatever fails later finds an operation already started in the log.
    Logging::Start_Operation(kOperation, Parameter_Text(in_units, use_configuration, flags),
                             Repair_Banner());
    Logging::Put_Configuration_Policy(Repair_Services::Configuration_Policy_Directory());
    if (!Repair_Services::Initialize_Policies()) {
      Logging::Put_Standard_Message(Logging::Standard_Message::BAD_INITIALIZATION);
    }

    // An effort-only run does the same traversal and check-out decisions as a full run; it differs
    // below in skipping Apply_Updates.
    const bool effort_only = flags[Repair_Option::EFFORT_ONLY];
    Check_And_Update::Set_Update_Options({
        .Effort_Only = effort_only,
        .Announce_Updates = flags[Repair_Option::ANNOUNCE_UPDATES],
        .Replace_Existing_Units = flags[Repair_Option::REPLACE_EXISTING_UNITS],
        .Save_Old_Files = flags[Repair_Option::SAVE_OLD_FILES],
        .Allow_Check_Out = flags[Repair_Option::ALLOW_CHECK_OUT],
        .Compile_After_Update = flags[Repair_Option::COMPILE_AFTER_UPDATE],
        .Checkin_After_Update = flags[Repair_Option::CHECKIN_AFTER_UPDATE],
    });

    // Every file takes all of its updates: one left partly or wholly
    // unchanged can leave it or the files that depend on it illegal.
    Check_And_Update::Update_Settings().Unlimited_Updates = true;

    // Filled by the resolution even in some cases where it answers false; it can then hold the
    // list with the bad designators.
    Directory_Utilities::Object_List units;
    const bool resolved =
        Load_Library_And_Resolve::Load_Library_And_Resolve(in_units, use_configuration, units, false);
    // Must precede Check_Rename_Rules, which reads the number of enabled repairs back from
    // Check_And_Update.
    Check_And_Update::Set_Repair_Options(flags);

    const bool rename_mode = Check_Rename_Rules(flags);
    // Reported after the rename rules have been checked, so contradictory options come to light
    // before a failed resolution does.
    if (!resolved) Logging::Put_Standard_Message(Logging::Standard_Message::RESOLUTION_NOT_SUCCESSFUL);
    // Counts units after configurations are expanded, exclusions taken out and any closure added,
    // not the designators typed. One directory holding 501 units exceeds the limit, while exactly
    // 500 units pass.
    if (Directory_Utilities::Length(units) > kUnitLimit) Logging::Put_Error(kUnitLimitMessage, true);

    if (rename_mode) {
      // Every file a rename writes goes with every other: a declaration
      // renamed without all its references, or a library unit's new files
      // without the units that name them, would not compile.
      const Linked_Updates linked;
      // Takes no unit list: in this mode the resolved units matter for opening the library and for
      // the limit above, and the loop over them is not run.
      Repair_Services::Rename_Specified_Declarations({
          .Remove_Renamed_Declarations = flags[Repair_Option::REMOVE_RENAMED_DECLARATIONS],
          .Comment_Out_Renamed_Declarations = flags[Repair_Option::COMMENT_OUT_RENAMED_DECLARATIONS],
          .Replace_References_Only = flags[Repair_Option::REPLACE_REFERENCES_ONLY],
          .Copy_Preceeding_Attached_Comments = flags[Repair_Option::COPY_PRECEEDING_ATTACHED_COMMENTS],
          .Copy_Succeeding_Attached_Comments = flags[Repair_Option::COPY_SUCCEEDING_ATTACHED_COMMENTS],
      });
    } else {
      // Process_Units starts at the list's cursor, so the cursor is put back to the first unit.
      Directory_Utilities::Reset(units);
      Process_Units(units);
    }

    // Stands after both paths and before the updates are applied, and runs in effort-only mode
    // too.
    Check_And_Update::Decide_Check_Outs();
    Logging::Put_Message("Traversal Complete", Logging::Message_Kind::POSITIVE_MSG);
    if (!effort_only) {
      Logging::Put_Message("Starting Updates", Logging::Message_Kind::POSITIVE_MSG);
      Check_And_Update::Apply_Updates();
    }
    Logging::End_Operation(kOperation);
  } catch (const Logging::Quit_Local&) {
    // A refusal has been logged; the run ends with the closing line.
    Logging::End_Operation(kOperation);
  } catch (const Logging::Error&) {
    // Caught by name so that the general handler at the end does not swallow it; the caller
    // receives it, and no closing line is attempted on a log that has raised an error.
    throw;
  } catch (const std::bad_alloc&) {
    // Needs its own try because an exception thrown inside a handler is not caught by the handlers
    // beside it. The exception information used in the inner handler describes the second failure,
    // not the original shortage of storage.
    try {
      Logging::Put_Standard_Message(Logging::Standard_Message::STORAGE_LIMIT);
    } catch (...) {
      Logging::Put_Error("Unsuccessful - EXCEPTION: " + Exception_Information() +
                             " raised.",
                         false);
      Logging::End_Operation(kOperation);
    }
  } catch (const Directory_Utilities::View_Lock::Lock_Error& failure) {
    Logging::Put_Error(failure.Message(), false);
    Logging::End_Operation(kOperation);
  } catch (const Object_Updates::Stopped_After_Replacement& stop) {
    // The pieces join to "The run was stopped by X after the updated files were replaced", where X
    // is the signal's name, followed directly by the list of what was left undone.
    Logging::Put_Error(std::string(kInterrupted_1) + Run_Signals::Signal_Name(stop.Signal()) +
                           std::string(kInterrupted_After_Replacement) + stop.Unfinished(),
                       false);
    Logging::End_Operation(kOperation);
  } catch (const Run_Signals::Interrupted& stop) {
    Logging::Put_Error(
        std::string(kInterrupted_1) + Run_Signals::Signal_Name(stop.Signal()) + std::string(kInterrupted_2), false);
    Logging::End_Operation(kOperation);
  } catch (const Asis::Asis_Failed&) {
    // Failures while a unit's updates are collected are handled per unit in Process_Units. What
    // arrives here was raised elsewhere, for example by the closure computation, which logs its
    // failure and throws it again.
    Logging::Put_Message("Ada_Program.Failed raised. Diagnosis: " + Repair_Services::Library().Status_Image(),
                         Logging::Message_Kind::EXCEPTION_MSG);
  } catch (...) {
    Log_Exception();
    Logging::End_Operation(kOperation);
  }
}

void Traverse_All_Elements(const Repair_Services::Compilation_Unit& Unit, Traverse_Control& State) {
  // Must come before the first use of Unit.Tree, which is dereferenced below.
  if (Unit.Is_Nil()) return;
  std::vector<Asis::Element> roots = Unit_Elements::Context_Clause_Elements(*Unit.Tree, true);
  // A unit of pragmas only has no declaration to walk.
  const Asis::Element declaration = Unit_Elements::Unit_Declaration(*Unit.Tree);
  if (!declaration.Is_Nil()) roots.push_back(declaration);
  for (const Asis::Element& pragma : Unit_Elements::Compilation_Pragmas(*Unit.Tree)) roots.push_back(pragma);

  // A conflict is recorded for the unit; the walk still enters every
  // element's children, so every repair sees every element.
  const auto pre_operation = [](Asis::Element element, Traverse_Control& control, Traverse_Control& state) {
    // The dispatcher's answer is used only as a conflict mark. It is copied to the state shared by
    // all roots and is never set back, so one conflict anywhere in the unit is still visible to
    // the caller after the walk.
    if (Check_And_Update::Dispatch_Repairs(element) == Traverse_Control::ABANDON_CHILDREN) {
      state = Traverse_Control::ABANDON_CHILDREN;
    }
    control = Traverse_Control::CONTINUE;
  };
  const auto post_operation = [](Asis::Element, Traverse_Control& control, Traverse_Control&) {
    control = Traverse_Control::CONTINUE;
  };
  for (const Asis::Element& root : roots) {
    // A fresh control for each root keeps the end of one walk from influencing the next; State, in
    // contrast, is carried through all of them.
    Traverse_Control control = Traverse_Control::CONTINUE;
    Asis::Traverse_Element(root, control, State, pre_operation, post_operation);
  }
}

void Collect_Unit_Updates(const Directory_Utilities::Object& Unit) {
  const std::string& name = Directory_Utilities::Path_Names::Full_Name(Unit);
  // A true answer means the unit must be left alone. It is tested before the group of linked
  // updates is begun, so a skipped unit opens none.
  if (Check_And_Update::Prepare_Unit(Unit)) {
    Logging::Put_Message("Not processing " + name, Logging::Message_Kind::ERROR_MSG);
    return;
  }
  // The files the unit's repairs change go together (a mode changed in a
  // specification and its body, a with clause moved into the body).
  const Linked_Updates linked;
  Traverse_Control state = Traverse_Control::CONTINUE;
  Traverse_All_Elements(Repair_Services::Library().Compilation_Unit_Of(Unit), state);
  // A conflict only leads to a warning; the unit is still finished below.
  if (state != Traverse_Control::CONTINUE) {
    Logging::Put_Warning("A conflict occured while collecting updates to " + name +
                         " Consult log for details and re-execute.");
  }
  // Runs while the linked group is still open, since the group ends when this function's scope is
  // left.
  Check_And_Update::Finish_Unit(Unit);
}

// The checks go from the basic to the specific, and each failed one logs its reason and moves on
// to the next unit. The nil check has to stay first, because the compiled and semantic checks are
// given the compilation unit itself.
void Process_Units(Directory_Utilities::Object_List& Units) {
  auto& library = Repair_Services::Library();
  Logging::Put_Message("Starting Unit Traversal", Logging::Message_Kind::NOTE_MSG);
  for (; !Directory_Utilities::Done(Units); Directory_Utilities::Next(Units)) {
    // Looks for a stop signal between units, when no group of linked updates from this loop is
    // open.
    Run_Signals::Check_Point();
    const Directory_Utilities::Object unit = Directory_Utilities::Value(Units);
    const std::string& name = Directory_Utilities::Path_Names::Full_Name(unit);
    const Repair_Services::Compilation_Unit compilation_unit = library.Compilation_Unit_Of(unit);
    if (compilation_unit.Is_Nil()) {
      const std::string reason = library.Nil_Reason(unit);
      // Nesting that is too deep for the parser is reported with the library's own reason; other
      // nil units get the general text.
      if (reason.starts_with(Asis::Syntax::Nesting_Too_Deep)) {
        Logging::Put_Warning(name + ": " + reason);
      } else {
        Logging::Put_Warning(name + " is a nil compilation unit.");
      }
      continue;
    }
    if (!Directory_Utilities::Is_Ada_Unit(unit)) {
      Logging::Put_Warning(name + " is not an Ada unit");
      continue;
    }
    // With the switch on, units that are not compiled are let through to the next check instead of
    // being recorded as uninstalled.
    if (!Analysis_Switches::ATTEMPT_ANALYSIS_OF_UNINSTALLED_UNITS && !library.Is_Compiled(compilation_unit)) {
      Logging::Record_Unit_Status(
          Logging::Unit_Status::UNINSTALLED_UNIT,
          Repair_Services::Unit_Name_Image(unit, Repair_Services::Unit_Declaration(compilation_unit)));
      Logging::Put_Warning(name + " is not installed");
      continue;
    }
    // An empty string means that nothing is wrong; otherwise it holds the text for the message.
    if (const std::string broken = library.Semantic_Failure(compilation_unit); !broken.empty()) {
      Logging::Put_Message(name + " is not processed: " + broken + ". Compile it again.",
                           Logging::Message_Kind::ERROR_MSG);
      continue;
    }
    Logging::Put_Message("Processing " + name, Logging::Message_Kind::POSITIVE_MSG);
    // Advice only: an older version is reported and then processed like any other.
    if (Analysis_Switches::CHECK_UNITS_FOR_LATEST_CMVC_VERSION) {
      auto& control = Repair_Services::Control();
      if (control.Is_Controlled(unit) && !control.Is_Latest_Version(unit)) {
        Logging::Put_Warning("Unit " + name + " is not the latest CMVC version.");
      }
    }
    const bool timed = Analysis_Switches::ADD_PERFORMANCE_SUMMARY;
    if (timed) {
      Activity_Counters::Count_Unit();
      Activity_Timing::Start_Activity(Activity_Counters::Activity::UNIT_PROCESSING);
    }
    try {
      // Only the two exceptions named below are confined to this unit. Anything else, such as a
      // stop signal, leaves the loop and ends the run in Repair's handlers.
      Collect_Unit_Updates(unit);
      Logging::Record_Unit_Status(Logging::Unit_Status::ANALYZED_UNIT,
                                  Repair_Services::Unit_Name_Image(unit, Asis::Nil_Element));
      if (timed) Activity_Timing::Stop_Activity(Activity_Counters::Activity::UNIT_PROCESSING);
    } catch (const Asis::Asis_Failed&) {
      // By the time a handler runs, the unit's linked group has already been ended by its
      // destructor.
      Unit_Failed("Asis_Failed", unit);
    } catch (const Asis::Asis_Inappropriate_Compilation_Unit&) {
      Unit_Failed("Asis_Inappropriate_Compilation_Unit", unit);
    }
  }
}

}  // namespace Coding_Violations

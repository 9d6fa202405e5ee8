/*
 * Turns the designator text into the list of Ada units to process and opens the library they are
 * read from. The text is parsed, refused classes are sorted out, configurations are replaced by
 * their members, and the views of the result decide what is opened: a named configuration, a
 * single view, or a temporary configuration written here. Only with the library open can
 * exclusions and closure be computed, since both ask it about units. Helpers log a problem and
 * throw Check_Failure, which the main function turns into false. The name of the temporary file
 * outlives the call and is cleaned up by the next call without a configuration or by Finalize.
 */
#include "driver/load_library_and_resolve.h"

#include <string>
#include <vector>

#include "asis/asis_exceptions.h"
#include "configuration/analysis_switches.h"
#include "configuration/subsystem_name_abbreviations.h"
#include "environment/cmvc_utilities.h"
#include "environment/configuration_utilities.h"
#include "environment/path_names.h"
#include "environment/traversal_utilities.h"
#include "logging/activity_counters.h"
#include "logging/activity_timing.h"
#include "logging/logging.h"
#include "support/string_utilities.h"
#include "update/object_updates.h"
#include "update/repair_services.h"

namespace Load_Library_And_Resolve {

namespace {

namespace Path_Names = Directory_Utilities::Path_Names;
namespace Traversal = Directory_Utilities::Traversal_Utilities;
using Directory_Utilities::Object_Class;
using Logging::Message_Kind;

// Name of the temporary configuration still to be deleted; empty when there is none.
std::string Temporary_File;

void Error(const std::string& text) { Logging::Put_Message(text, Message_Kind::ERROR_MSG); }
void Warning(const std::string& text) { Logging::Put_Message(text, Message_Kind::WARNING_MSG); }

// Adds Item to List unless it is there already, keeping the order of
// first appearance.
void Add_Once(Object_List& List, const Object& Item) {
  if (!Directory_Utilities::Is_Member(List, Item)) Directory_Utilities::Add(List, Item);
}

// Never returns. The message is logged before the throw, so whoever catches Check_Failure has
// nothing left to report.
void Fail(const std::string& text) {
  Error(text);
  throw Check_Failure();
}

// Removes the temporary configuration file of an earlier call, if any.
void Remove_Temporary_Configuration() {
  if (Temporary_File.empty()) return;
  // Returns a warning text, empty on success. A file that cannot be deleted costs a warning only,
  // and its name is forgotten either way, so no second attempt follows.
  const std::string warning = Directory_Utilities::Delete_File(Temporary_File);
  if (!warning.empty()) Warning(warning);
  Temporary_File.clear();
}

void Compute_Abbreviations(std::string_view Configuration) {
  namespace Switches = Analysis_Switches;
  using Policy = Switches::Abbreviation_Policy;
  using Style = Subsystem_Name_Abbreviations::Abbreviation_Style;
  // Leaves early when subsystem names are not displayed or not abbreviated, so the NO_ABBREVIATION
  // case in the switch below only completes the list of policies.
  if (!Switches::DISPLAY_SUBSYSTEM_NAMES || Switches::SUBSYSTEM_NAME_ABBREVIATION_POLICY == Policy::NO_ABBREVIATION) {
    return;
  }
  Style style = Style::FIRST_N_CHARACTERS;
  switch (Switches::SUBSYSTEM_NAME_ABBREVIATION_POLICY) {
    case Policy::NO_ABBREVIATION:
    case Policy::FIRST_N_CHARACTERS:
      style = Style::FIRST_N_CHARACTERS;
      break;
    case Policy::FIRST_N_THAT_DIFFERENTIATE:
      style = Style::FIRST_N_THAT_DIFFERENTIATE;
      break;
    case Policy::FIRST_N_OF_EACH_SEGMENT:
      style = Style::FIRST_N_OF_EACH_SEGMENT;
      break;
    case Policy::FIRST_N_OF_EACH_SEGMENT_THAT_DIFFERENTIATE:
      style = Style::FIRST_N_OF_EACH_SEGMENT_THAT_DIFFERENTIATE;
      break;
  }
  // The configuration decides which subsystem names are considered, so this is called with the
  // same configuration the library was opened for, or with the temporary file that lists its
  // views.
  Subsystem_Name_Abbreviations::Compute(Path_Names::Resolve(Configuration), style,
                                        Switches::SUBSYSTEM_NAME_MINIMUM_ABBREVIATED_LENGTH);
}

// The Ada units that the configuration policy excludes, each announced and
// recorded as excluded. Problems with the file are warnings; the run then
// excludes nothing.
Object_List Excluded_Units(bool Quiet) {
  try {
    const Object_List listed = Directory_Utilities::Read_Object_List(Repair_Services::Configuration_Policy_Directory() +
                                                                     Excluded_Units_File);
    // One bad entry discards the whole list, not just that entry.
    if (Directory_Utilities::Has_Bad_Objects(listed)) {
      Warning("excluded_units file did not resolve. Ignoring list.");
      return Directory_Utilities::Null_List();
    }
    Object_List excluded = Traversal::Collect_Objects(listed, true, true, Object_Class::ADA_CLASS,
                                                      Directory_Utilities::Null_List());
    for (const Object& unit : Directory_Utilities::To_Vector(excluded)) {
      if (!Quiet) {
        Logging::Put_Message("Unit " + Path_Names::Full_Name(unit) + " will be excluded.", Message_Kind::NOTE_MSG);
      }
      std::string image;
      // Has its own try so that one unit whose declaration cannot be read is still recorded, under
      // a name made without it. Otherwise the outer handler would take over and drop the complete
      // exclusion list.
      try {
        image = Repair_Services::Unit_Name_Image(
            unit, Repair_Services::Unit_Declaration(Repair_Services::Library().Compilation_Unit_Of(unit)));
      } catch (...) {
        image = Repair_Services::Unit_Name_Image(unit, Asis::Nil_Element);
      }
      Logging::Record_Unit_Status(Logging::Unit_Status::EXCLUDED_UNIT, image);
    }
    return excluded;
  } catch (...) {
    Warning("excluded_units file does not exist in the current configuration policy.");
    return Directory_Utilities::Null_List();
  }
}

// Quiet silences notes only; errors and warnings are logged whatever its value.
void Note(bool Quiet, const std::string& text) {
  if (!Quiet) Logging::Put_Message(text, Message_Kind::NOTE_MSG);
}

// The designated units extended by every unit they need, without the
// excluded ones.
Object_List Closure_Units(Object_List List, Object_List Excluded, bool Quiet) {
  // Collected without the exclusions, so that an excluded unit still contributes the units it
  // needs. If A is excluded and needs B, B stays in the result while A is removed in the loop
  // below.
  const Object_List base = Traversal::Collect_Objects(List, true, true, Object_Class::ADA_CLASS,
                                                      Directory_Utilities::Null_List());
  Note(Quiet, "Computing Closure");
  auto& library = Repair_Services::Library();
  std::vector<std::string> closure;
  try {
    closure = library.Closure(base);
  } catch (const Asis::Asis_Failed&) {
    // Logged here with the diagnosis and thrown again, because the handlers of
    // Load_Library_And_Resolve do not catch this exception.
    Error("Failure in ASIS computing closure; Diagnosis:" + library.Status_Image());
    throw;
  }
  Object_List units = Directory_Utilities::Create_List();
  for (const std::string& name : closure) {
    const Object unit = Path_Names::Resolve(name);
    // Names in the closure that resolve to no object are left out without a message.
    if (!Directory_Utilities::Is_Bad(unit) && !Directory_Utilities::Is_Member(Excluded, unit)) {
      Directory_Utilities::Add(units, unit);
    }
  }
  return units;
}

}  // namespace

// Answers true when something was refused, the reverse of the success flag of
// Load_Library_And_Resolve. The loop runs to the end, so one run reports every refused object.
bool Classify_Units(Object_List List) {
  bool refused = false;
  for (const Object& object : Directory_Utilities::To_Vector(List)) {
    const std::string& name = Path_Names::Full_Name(object);
    switch (Directory_Utilities::Class_Of(object)) {
      case Object_Class::UNKNOWN_CLASS:
        Error("Class of " + name + " is a unknown. It must be a configuration, directory, view, or ada unit.");
        refused = true;
        break;
      case Object_Class::SUBSYSTEM_CLASS:
        Error(name + " is a subsystem, not a configuration, directory, view, or ada unit.");
        refused = true;
        break;
      default:
        break;
    }
  }
  return refused;
}

// Members of a configuration are added as they come and are not expanded again. A configuration
// with members A and B, followed by the designator B, gives A, B.
Object_List Expand_Units(Object_List List) {
  Object_List expanded = Directory_Utilities::Create_List();
  for (const Object& object : Directory_Utilities::To_Vector(List)) {
    if (Directory_Utilities::Is_Configuration(object)) {
      for (const Object& member :
           Directory_Utilities::To_Vector(Directory_Utilities::Configuration_Utilities::Members(object))) {
        Add_Once(expanded, member);
      }
    } else {
      Add_Once(expanded, object);
    }
  }
  return expanded;
}

// Places each view before its imports and lists a view only once, even when several others import
// it.
Object_List Collect_Views(Object_List Views) {
  Object_List collected = Directory_Utilities::Create_List();
  for (const Object& view : Directory_Utilities::To_Vector(Views)) {
    Add_Once(collected, view);
    for (const Object& import :
         Directory_Utilities::To_Vector(Directory_Utilities::Cmvc_Utilities::Imports(view, true, true))) {
      Add_Once(collected, import);
    }
  }
  return collected;
}

void Check_Duplicate_Views(Object_List Views, std::string_view Prefix) {
  // Looks at the object under the list's cursor, so the cursor must be on an element. If that one
  // is of RSS_CLASS, the whole list goes unchecked.
  if (Directory_Utilities::Class_Of(Directory_Utilities::Value(Views)) == Object_Class::RSS_CLASS) return;
  Object_List seen = Directory_Utilities::Create_List();
  for (const Object& view : Directory_Utilities::To_Vector(Views)) {
    const Object subsystem = Traversal::Enclosing_Subsystem(view);
    // Stops at the first subsystem met twice: with views V1 and V2 both in subsystem S, V2 raises
    // the failure.
    if (Directory_Utilities::Is_Member(seen, subsystem)) {
      Fail(std::string(Prefix) + " contains two views for the subsystem " + Path_Names::Full_Name(subsystem));
    }
    Directory_Utilities::Add(seen, subsystem);
  }
}

// Logs every view that is missing before it throws, so that the configuration can be completed in
// one go.
void Check_Views_In_Configuration(Object_List Members, Object_List Views) {
  bool missing = false;
  for (const Object& view : Directory_Utilities::To_Vector(Views)) {
    if (!Directory_Utilities::Is_Member(Members, view)) {
      Error("The view " + Path_Names::Full_Name(view) +
            " is referenced by the units but does not appear in the configuration");
      missing = true;
    }
  }
  if (missing) throw Check_Failure();
}

// On success Units holds the units to process. On failure it may hold the list as far as it was
// resolved, which lets the caller see what was bad.
bool Load_Library_And_Resolve(std::string_view Units_Text, std::string_view Configuration_Name,
                              Object_List& Units, bool Quiet) {
  // The designator text ends with a blank; a designator file named by the
  // text ("_" and a file name) must not take that blank into its name.
  std::vector<std::string> problems;
  Object_List list =
      Path_Names::Parse_Object_List(String_Utilities::Trim(std::string(Units_Text), ' ').Chars(), problems);
  if (Directory_Utilities::Has_Bad_Objects(list)) {
    std::string why;
    // The first problem is introduced by a colon and later ones by a semicolon: p1 and p2 give ":
    // p1; p2", which follows the quoted pathname directly.
    for (const std::string& problem : problems) why += (why.empty() ? ": " : "; ") + problem;
    Error("Units pathname: \"" + std::string(Units_Text) + "\" is not A Valid Pathname" + why);
    Units = list;
    return false;
  }
  if (Classify_Units(list)) {
    Units = list;
    return false;
  }
  try {
    list = Expand_Units(list);
    // Set early, so that a failure further down leaves the expanded list with the caller.
    Units = list;
    // Checked again because the members brought in by a configuration can be bad even when every
    // designator resolved.
    if (Directory_Utilities::Has_Bad_Objects(list)) Fail("Resolution Failure: " + Directory_Utilities::Image(list));
    Object_List views = Traversal::Views_Of(list);
    // A run killed while it replaced files left a journal in its view; the
    // replacement is completed, under the view's hold, before anything reads
    // the view's units.
    for (Directory_Utilities::Reset(views); !Directory_Utilities::Done(views); Directory_Utilities::Next(views)) {
      Object_Updates::Recover_View_Journal(Path_Names::Full_Name(Directory_Utilities::Value(views)));
    }
    // The loop above left the cursor at the end, and both Check_Duplicate_Views and the opening of
    // a single view read the element under it.
    Directory_Utilities::Reset(views);
    bool resolved = true;
    Note(Quiet, "Opening Asis libraries");
    Check_Duplicate_Views(views, "Unit list ");
    auto& library = Repair_Services::Library();

    if (Configuration_Name.empty()) {
      // Must run before the next line replaces the name, or the earlier file could no longer be
      // found for deletion.
      Remove_Temporary_Configuration();
      Temporary_File = Path_Names::Temporary_Object(".cfg");
      const bool timed = Analysis_Switches::ADD_PERFORMANCE_SUMMARY;
      if (timed) {
        Activity_Timing::Stop_Activity(Activity_Counters::Activity::INITIALIZATION);
        Activity_Timing::Start_Activity(Activity_Counters::Activity::OPEN_LIBRARIES);
      }
      // A single view is opened by its own name. The file is written all the same, because the
      // abbreviations are computed from it.
      if (Directory_Utilities::Length(views) == 1) {
        Directory_Utilities::Write_List(views, Temporary_File);
        library.Open(Path_Names::Full_Name(Directory_Utilities::Value(views)));
      } else {
        // With several views, their imports are added and the library is opened through the file
        // that lists them all.
        views = Collect_Views(views);
        Directory_Utilities::Write_List(views, Temporary_File);
        library.Open(Temporary_File);
      }
      Note(Quiet, "Asis libraries opened");
      Compute_Abbreviations(Temporary_File);
      if (timed) Activity_Timing::Stop_Activity(Activity_Counters::Activity::OPEN_LIBRARIES);
    } else {
      const Object configuration = Path_Names::Resolve(Configuration_Name);
      if (Directory_Utilities::Is_Bad(configuration)) Fail(std::string(Configuration_Name) + " is not a valid pathname");
      const std::string& name = Path_Names::Full_Name(configuration);
      if (!Directory_Utilities::Is_Configuration(configuration)) Fail(name + " is not a configuration");
      const Object_List members = Directory_Utilities::Configuration_Utilities::Members(configuration);
      // The configuration is first checked on its own for two views of one subsystem, then against
      // the views of the designated units.
      Check_Duplicate_Views(members, "Configuration " + name);
      Check_Views_In_Configuration(members, views);
      library.Open(name);
      Note(Quiet, "Asis libraries opened");
      Compute_Abbreviations(Configuration_Name);
    }

    // Has to follow the opening of the library, which is asked for the declarations of the
    // excluded units.
    const Object_List excluded = Excluded_Units(Quiet);
    if (Analysis_Switches::COMPUTE_CLOSURE) {
      Units = Closure_Units(list, excluded, Quiet);
      return resolved;
    }
    const Object_List result = Traversal::Collect_Objects(list, true, true, Object_Class::ADA_CLASS, excluded);
    // Units is not replaced in this case and keeps the expanded list assigned earlier.
    if (Directory_Utilities::Has_Bad_Objects(result)) {
      Error("Resolution Failure: " + Directory_Utilities::Image(result));
      resolved = false;
    } else {
      Units = result;
    }
    return resolved;
  } catch (const Check_Failure&) {
    // The reason has already been logged where the exception was thrown. Exceptions other than
    // these two pass on to the caller.
    return false;
  } catch (const Repair_Services::Open_Failure&) {
    return false;
  }
}


// Forgets the name without deleting a file, so it belongs before the first call and not between
// calls.
void Initialize() { Temporary_File.clear(); }

// Deletes the temporary configuration of the last call, which no later call would clean up.
void Finalize() { Remove_Temporary_Configuration(); }

}  // namespace Load_Library_And_Resolve

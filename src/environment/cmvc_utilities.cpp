/*
 * Finds the views that a view imports, the unit files it exports, and the latest or load view of a
 * subsystem. Imports come from the configuration files in the view's Imports folder, and export
 * sets from its Exports folder or, for "all_units", from the units below the view. Latest_Imports
 * and Configured_Imports both start from the direct imports without the mutual ones and replace
 * each with a view from the same subsystem.
 */
#include "environment/cmvc_utilities.h"

#include "environment/ada_utilities.h"
#include "environment/class_traversal.h"
#include "environment/configuration_utilities.h"
#include "environment/environment_files.h"
#include "environment/path_names.h"
#include "environment/traversal_utilities.h"
#include "support/string_utilities.h"

namespace Directory_Utilities::Cmvc_Utilities {

using Path_Names::Resolve;

namespace {

// Mutual imports go first into the union, which fixes their place in the order and drops a view
// named in both files.
Object_List Direct_Imports(const Object& View, bool Include_Mutual) {
  const std::string Folder = View.Name() + "/" + "Imports" + "/";
  const Object_List Described =
      Configuration_Utilities::Members(Resolve(Folder + Imports_Description));
  if (!Include_Mutual) return Described;
  const Object_List Mutual =
      Configuration_Utilities::Members(Resolve(Folder + Mutual_Imports_Description));
  return Class_Traversal::Union(Mutual, Described);
}

// Result is both the answer and the record of visited views. Adding an import before descending
// into it ends cycles: if A imports B and B imports A, visiting A adds B, then A, and stops.
void Visit(const Object& View, bool Include_Mutual, Object_List& Result) {
  for (const Object& Import : To_Vector(Direct_Imports(View, Include_Mutual))) {
    if (Is_Member(Result, Import)) continue;
    Add(Result, Import);
    Visit(Import, Include_Mutual, Result);
  }
}

Object_List Views_Among(Object_List List) {
  Object_List Views = Create_List();
  for (const Object& O : To_Vector(List))
    if (Is_Valid(O) && Is_View(O)) Add(Views, O);
  return Views;
}

}  // namespace

Object_List Imports(const Object& View, bool Transitive, bool Include_Mutual) {
  if (!Transitive) return Direct_Imports(View, Include_Mutual);
  Object_List Result = Create_List();
  Visit(View, Include_Mutual, Result);
  // Puts the list back at its first object for the caller.
  Reset(Result);
  return Result;
}

Object_List Export_Set(const Object& View, std::string_view Set_Name) {
  Object_List Result = Create_List();
  // The bad mark lets callers tell an unresolved view from an export set that is merely empty.
  if (!Is_Valid(View)) {
    Mark_Bad(Result);
    return Result;
  }
  // "all_units" is answered from the view itself and needs no set file.
  if (String_Utilities::Equal(Set_Name, "all_units", true)) {
    const Object_List Units =
        Traversal_Utilities::Objects_Of_Class_Below(View, Object_Class::ADA_CLASS);
    for (const Object& Unit : To_Vector(Units))
      if (Ada_Utilities::Is_Specification(Unit)) Add(Result, Unit);
    return Result;
  }
  const Object File = Resolve(View.Name() + "/" + "Exports" + "/" + std::string(Set_Name) + ".exd");
  if (Is_Bad(File)) {
    Mark_Bad(Result);
    return Result;
  }
  for (const std::string& Line : Environment_Files::Lines_Of(File.Name())) {
    if (String_Utilities::Trim(Line, ' ').Is_Empty()) continue;
    // Added without a check, so a line that does not resolve still leaves an object in the list
    // for callers to test.
    Add(Result, Resolve(View.Name() + "/" + Line));
  }
  Reset(Result);
  return Result;
}

Object Latest_View(const Object& Subsystem) {
  if (!Is_Valid(Subsystem) || !Is_Subsystem(Subsystem)) return Nil_Object();
  return Traversal_Utilities::Latest_Object(
      Views_Among(Traversal_Utilities::Children(Subsystem, false)));
}

// Two imports from one subsystem lead to the same latest view, and nothing here removes the
// repeat.
Object_List Latest_Imports(const Object& View) {
  Object_List Result = Create_List();
  for (const Object& Import : To_Vector(Imports(View, false, false))) {
    const Object Latest = Latest_View(Traversal_Utilities::Enclosing_Subsystem(Import));
    if (Is_Valid(Latest)) Add(Result, Latest);
  }
  return Result;
}

// Imports whose subsystem has no member in Config are left out, so positions need not match those
// of the import list.
Object_List Configured_Imports(const Object& View, const Object& Config) {
  Object_List Result = Create_List();
  for (const Object& Import : To_Vector(Imports(View, false, false))) {
    const Object Member = Configuration_Utilities::Member_In_Subsystem(
        Config, Traversal_Utilities::Enclosing_Subsystem(Import));
    if (Is_Valid(Member)) Add(Result, Member);
  }
  return Result;
}

Object_List Views_Of_Kind(Object_List List, View_Kind Kind) {
  Object_List Result = Class_Traversal::Empty_Set();
  Reset(List);
  for (const Object& O : To_Vector(List))
    if (View_Kind_Of(O) == Kind) Class_Traversal::Add_Unique(O, Result);
  return Result;
}

// Should the pattern match several views, Latest_Object chooses among them.
Object Load_View(const Object& Subsystem) {
  return Traversal_Utilities::Latest_Object(
      Views_Among(Path_Names::Parse_Object_List(Subsystem.Name() + ".@'c(load_view)")));
}

}  // namespace Directory_Utilities::Cmvc_Utilities

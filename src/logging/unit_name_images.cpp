/*
 * Composes the text that names a unit, following the log switches as they stand at each call. The
 * name and its kind suffix are fetched apart, so that the path of an inner program unit can go
 * between them; the line number and the version part follow. With unit names switched off the
 * result is empty, and a null or bad object gives "<>" before its name or version is asked for.
 */
#include "logging/unit_name_images.h"

#include "environment/ada_utilities.h"
#include "environment/cmvc_check_out_state.h"
#include "environment/path_names.h"
#include "logging/log_settings.h"
#include "support/string_utilities.h"

namespace Unit_Name_Images {

namespace {

namespace Path_Names = Directory_Utilities::Path_Names;
using Log_Settings::Name_Display_Option;

// Kept as two parts because only the name is capitalised and a program unit path goes before the
// suffix, as in Pkg, .Inner and 'Body.
struct Name_Parts {
  std::string Name;
  std::string Kind_Suffix;
};

Name_Parts Name_And_Kind(const Directory_Utilities::Object& Object, Name_Display_Option Option) {
  const bool specification = Directory_Utilities::Ada_Utilities::Is_Specification(Object);
  switch (Option) {
    case Name_Display_Option::FULL_NAME:
      return {Path_Names::Full_Name(Object), ""};
    case Name_Display_Option::SIMPLE_NAME:
      return {Path_Names::Simple_Name(Object), ""};
    case Name_Display_Option::SIMPLE_NAME_WITH_KIND_ATTRIBUTE:
      return {Path_Names::Simple_Name(Object), specification ? "'Spec" : "'Body"};
    case Name_Display_Option::SIMPLE_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE:
      return {Path_Names::Simple_Name(Object), specification ? "'S" : "'B"};
    // For the Ada name options the kind attribute is requested from Unit_Name itself and comes
    // back as part of the name, so the suffix stays empty.
    case Name_Display_Option::ADA_NAME:
      return {Path_Names::Unit_Name(Object, false, false), ""};
    case Name_Display_Option::ADA_NAME_WITH_KIND_ATTRIBUTE:
      return {Path_Names::Unit_Name(Object, true, false), ""};
    case Name_Display_Option::ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE:
      return {Path_Names::Unit_Name(Object, true, true), ""};
  }
  // A value that no case handles gives two empty strings.
  return {};
}

std::string Version_Part(const Directory_Utilities::Object& Object, const Log_Settings::Switches& Settings) {
  namespace Cmvc = Directory_Utilities::Cmvc_Utilities;
  if (!Settings.Include_Unit_Version && !Settings.Include_Unit_History) return "";
  std::string part = " (";
  if (Settings.Include_Unit_Version) {
    // Version 3 of 5 with a history H gives " (Ver:  3/5, Hist: H)", with two blanks after "Ver:".
    part += "Ver: " + std::string(" ") + std::to_string(Cmvc::Version(Object)) + "/" +
            std::to_string(Cmvc::Latest_Version(Object));
  }
  if (Settings.Include_Unit_History) {
    part += (Settings.Include_Unit_Version ? ", Hist: " : "Hist: ") + Cmvc::History(Object);
  }
  return part + ")";
}

}  // namespace

std::string Unit_Name_Image(const Directory_Utilities::Object& Object, const Element_Place* Element) {
  const Log_Settings::Switches switches = Log_Settings::Current_Switches();
  if (!switches.Display_Unit_Names) return "";
  if (Directory_Utilities::Is_Null(Object) || Directory_Utilities::Is_Bad(Object)) return "<>";
  const Name_Parts parts = Name_And_Kind(Object, switches.Unit_Name_Display_Option);
  std::string image = String_Utilities::Capitalize(parts.Name);
  if (switches.Include_Program_Unit_Container && Element != nullptr) {
    const std::string path = Element->Program_Unit_Path();
    // An empty path means the element lies directly in the unit, so no dot is added.
    if (!path.empty()) image += "." + path;
  }
  image += parts.Kind_Suffix;
  if (switches.Include_Line_Numbers && Element != nullptr) {
    image += " (line " + std::to_string(Element->First_Line()) + ")";
  }
  return image + Version_Part(Object, switches);
}

}  // namespace Unit_Name_Images

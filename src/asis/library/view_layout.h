// Where the compiler finds things in the environment's views: the view that
// encloses a unit file, its library folder, the views it imports, its
// language version, its source folders and the unit files in it.
//
// This is the small part of the environment's rules that compiling and the
// consistency test need, on plain path strings: view folders end in ".wrk",
// ".rel" or ".rss"; imports come from "Imports/Mutual_Description.cfg" and
// "Imports/Description.cfg", transitively; the "COMPILER_KEY" switch of
// "Policy/Switches" tells an Ada 95 view. Configuration files and switch
// files are read by the environment-object and switch modules. The path
// queries here touch no module state, so the compile command's workers may
// call them at the same time.
#pragma once

#include <string>
#include <vector>

namespace View_Layout {

// The folder beside a view's units where compiled units are kept.
inline constexpr const char* Library_Folder_Name = ".Darozavo/Compilation";

// Absolute, lexically normal form of a path (relative to the current
// directory); symbolic links are not followed.
std::string Absolute(const std::string& Path);

// Whether Path's last segment names a view (".wrk", ".rel" or ".rss").
bool Is_View_Name(const std::string& Path);

// The nearest view folder strictly above Path; "" when none.
std::string Enclosing_View(const std::string& Path);

// View + "/.Darozavo/Compilation".
std::string Library_Folder(const std::string& View);

// The views View imports, mutual imports first, depth first, each once;
// only existing folders. A view without import files imports nothing.
std::vector<std::string> Imports(const std::string& View);

// The members of a configuration file, as absolute paths
// (Configuration_Utilities.Members). Raises CONFIGURATION_OPEN_FAILURE when
// the file or a nested one cannot be read, or configurations nest in a cycle.
std::vector<std::string> Configuration_Members(const std::string& Config);

// The value of switch Name in View's "Policy/Switches" (Switches.Value);
// false when there is no switch file, no such switch, or an include cycle.
bool Switch_Value(const std::string& View, const std::string& Name, std::string& Value);

// Whether the view is compiled as Ada 95: its COMPILER_KEY holds "ada95"
// (any case), or the view has no such switch at all.
bool Is_Ada95_View(const std::string& View);

// The view folder and every folder below it whose name does not begin with
// ".", in name order: the compiler's source folders for that view.
std::vector<std::string> Source_Directories(const std::string& View);

// Unit files (".1.ada", ".2.ada") below Folder, outside hidden folders, in
// name order.
std::vector<std::string> Unit_Files(const std::string& Folder);

// Whether the simple name ends in ".1.ada" or ".2.ada".
bool Is_Unit_File(const std::string& Path);
bool Is_Specification_File(const std::string& Path);

// The unit's expanded name as the file names it, "a.b" for ".../a.b.1.ada".
std::string Unit_Name_Of(const std::string& Path);

// Whether the source in the file is a subunit ("separate (...)" after its
// context clause). False when the file cannot be read.
bool Is_Subunit_Source(const std::string& Path);

// For a subunit file, the body file of the library unit it belongs to
// (going up through subunits of subunits); otherwise Path itself. "" when a
// parent body that the name calls for does not exist.
std::string Library_Body_File(const std::string& Path);

}  // namespace View_Layout

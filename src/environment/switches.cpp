/*
 * Looks up named settings in a view's switch file and in the files it includes. Value finds the
 * file from the view and hands it to Search_File, which starts an empty list of open files for the
 * recursive Search. Lines are taken from the top, and the first match ends the whole search, so an
 * entry before an include line overrides the included file and one after it is only a fallback.
 */
#include "environment/switches.h"

#include <algorithm>
#include <vector>

#include "environment/environment_files.h"
#include "environment/path_names.h"
#include "support/string_utilities.h"
#include "support/unix_support.h"

namespace Switches {

using Directory_Utilities::Object;

namespace {

bool Equal_Ignoring_Case(std::string_view Left, std::string_view Right) {
  return String_Utilities::Equal(Left, Right, true);
}

std::string Search(std::string_view Name, const Object& File, const Object& View,
                   std::vector<std::string>& Open_Files) {
  // A file already being searched (a file that includes itself, directly or
  // through others) is passed over like an include that does not resolve.
  if (std::find(Open_Files.begin(), Open_Files.end(), File.Name()) != Open_Files.end())
    throw No_Value();
  const std::vector<std::string> Lines =
      Directory_Utilities::Environment_Files::Lines_Of(File.Name());
  Open_Files.push_back(File.Name());
  for (const std::string& Line : Lines) {
    // Only the first colon divides the line: "KEY: a:b" gives the key "KEY" and the value "a:b".
    const std::size_t Colon = Line.find(':');
    if (Colon == std::string::npos) continue;
    const std::string_view Key = std::string_view(Line).substr(0, Colon);
    const std::string Entry = String_Utilities::Trim(std::string_view(Line).substr(Colon + 1), ' ');
    if (Equal_Ignoring_Case(Name, Key)) return Entry;
    if (Equal_Ignoring_Case(Key, "INCLUDE") || Equal_Ignoring_Case(Key, "INCLUDE_OPTIONAL")) {
      const Object Included = Directory_Utilities::Path_Names::Resolve(Expand_View(Entry, View));
      if (Directory_Utilities::Is_Bad(Included)) continue;
      // Only No_Value means "go on"; any other failure while reading an included file ends the
      // whole search.
      try {
        return Search(Name, Included, View, Open_Files);
      } catch (const No_Value&) {
        // Not in the included file: go on after the include line.
      }
    }
  }
  // Open_Files holds just the current chain of includes. Taking the file off again lets a later
  // include line, outside that chain, search it once more.
  Open_Files.pop_back();
  throw No_Value();
}

}  // namespace

std::string Value(std::string_view Name, const Object& View) {
  // Tested first because an empty view name would turn the path below into "/Policy/Switches" at
  // the root.
  if (Directory_Utilities::Is_Bad(View)) throw No_Switch_File();
  const Object File = Directory_Utilities::Path_Names::Resolve(View.Name() + "/Policy/Switches");
  if (Directory_Utilities::Is_Bad(File)) throw No_Switch_File();
  return Search_File(Name, File, View);
}

std::string Search_File(std::string_view Name, const Object& File, const Object& View) {
  std::vector<std::string> Open_Files;
  return Search(Name, File, View, Open_Files);
}

std::string Expand_View(std::string_view Path, const Object& View) {
  static constexpr std::string_view Marker = "<view>";
  // Adding on the left keeps the unsigned bound from wrapping for a path shorter than the marker.
  // With the view "/s.ss/v.wrk", "/x/<VIEW>/p" matches at 3 and gives "/s.ss/v.wrk/p".
  for (std::size_t I = 0; I + Marker.size() <= Path.size(); ++I) {
    if (Equal_Ignoring_Case(Path.substr(I, Marker.size()), Marker))
      return View.Name() + std::string(Path.substr(I + Marker.size()));
  }
  return std::string(Path);
}

std::string Environment_Value(std::string_view Name) {
  return Unix_Support::Environment_Value(Name);
}

}  // namespace Switches

// The maintenance commands of the configuration-policy folders: creating a
// configuration from an existing one and checking configurations against
// the default configuration.
#include <string>

#include "configuration/configuration.h"
#include "configuration/product_home.h"
#include "configuration/version.h"
#include "environment/path_names.h"
#include "environment/traversal_utilities.h"
#include "logging/logging.h"
#include "support/string_utilities.h"
#include "support/text_files.h"
#include "support/unix_support.h"

namespace Configuration {

namespace {

using Directory_Utilities::Object;
using Directory_Utilities::Object_Class;
using Directory_Utilities::Path_Names::Full_Name;
using Directory_Utilities::Path_Names::Resolve;
using Logging::Message_Kind;

// The last segment of an object's name.
std::string Last_Segment(const Object& O) {
  // "/ov/policy/names" gives "names"; a name without a slash is its own last segment.
  const std::string& Name = O.Name();
  const std::size_t Slash = Name.rfind('/');
  return Slash == std::string::npos ? Name : Name.substr(Slash + 1);
}

// Backup and work copies ("x.new.1", "x.prior.2") are never compared or
// copied.
bool Is_Skipped(const std::string& Simple_Name) {
  // Index answers 0 when the pattern is absent. Both dots belong to the pattern, so "x.new.1" is
  // skipped while "x.new" is treated like any other name.
  return String_Utilities::Index(".new.", Simple_Name, true) != 0 ||
         String_Utilities::Index(".prior.", Simple_Name, true) != 0;
}

bool Is_Folder(const Object& O) { return Directory_Utilities::Class_Of(O) == Object_Class::DIRECTORY_CLASS; }

std::string Quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

std::string Boolean_Image(bool Value) { return Value ? "TRUE" : "FALSE"; }

// Runs Body as one log operation: its header, then Body, then its closing
// line. An error that quits ends the operation without the closing line;
// any other exception is reported and the closing line follows.
template <typename Operation_Body>
void Run_Operation(const char* Operation, const std::string& Parameters, Operation_Body Body) {
  Logging::Start_Operation(Operation, Parameters, Version::Version_Line(true));
  try {
    Body();
  } catch (const Logging::Quit_Local&) {
    // This handler has to stand before the general one, which would otherwise report the quit as
    // an unexpected exception and then write the closing line.
    return;
  } catch (...) {
    Logging::Report_Exception(Exception_Utilities::Current_Exception_Image(), "", Operation);
  }
  Logging::End_Operation(Operation);
}

}  // namespace

bool Is_Configuration_Library(const Object& Folder) {
  // The answer rests on the presence of the switch file alone; its contents are not read here.
  return !Directory_Utilities::Is_Bad(Resolve(Full_Name(Folder) + Analysis_Switch_File));
}

bool Is_Simple_Name(std::string_view Name) {
  // Create uses the answer to choose between a folder under the policy root and a path taken as
  // given. A backslash alone is enough to make Named a path.
  return Name.find('/') == std::string_view::npos && Name.find('\\') == std::string_view::npos;
}

// Unix_Support::Error is caught at each level of the recursion, so a subfolder that fails is
// logged by its own call and the caller goes on with the next entry. An error raised in this
// level's own loop ends the copying of this folder only, and what was copied before it stays.
void Copy_Folder(const Object& From, const std::string& To) {
  try {
    // A folder that is already there is filled rather than replaced, so items in it that From
    // lacks remain.
    if (!Unix_Support::Is_Accessible(To)) Directory_Utilities::Create_Directory(To);
    for (const Object& Entry :
         Directory_Utilities::To_Vector(Directory_Utilities::Traversal_Utilities::Children(From))) {
      // The test comes before the class is looked at, so a folder named "old.prior.3" is left out
      // with all that lies under it.
      if (Is_Skipped(Last_Segment(Entry))) continue;
      const std::string Target = To + "/" + Last_Segment(Entry);
      switch (Directory_Utilities::Class_Of(Entry)) {
        case Object_Class::DIRECTORY_CLASS:
          Copy_Folder(Entry, Target);
          break;
        case Object_Class::FILE_CLASS:
          Text_Files::Copy_File(Entry.Name(), Target);
          break;
        // Entries of other classes are passed over without a message.
        default:
          break;
      }
    }
  } catch (const Unix_Support::Error&) {
    Logging::Put_Error("Could not create " + To + " Reason: " + Unix_Support::Last_Error_Image(), false);
  }
}

// From and Target matter only with Copy. Without it the caller must have made the folder already,
// and Named goes into the file exactly as given.
void Make_Current(const Object& From, std::string_view Named, bool Copy) {
  const std::string Root = Product_Home::Product_Home_Directory() + Policy_Root;
  const std::string Target = Root + "/" + std::string(Named);
  const std::string File_Name = Root + Current_Configuration_File;
  Text_Files::File_Type File;
  if (!Unix_Support::Is_Accessible(File_Name)) {
    // The policy root may exist without a current-configuration file.
    if (!Unix_Support::Is_Accessible(Root)) Directory_Utilities::Create_Directory(Root);
    Text_Files::Create(File, File_Name);
  } else if (Copy && Unix_Support::Is_Accessible(Target)) {
    // The call stops here while the current-configuration file still has its old contents. File is
    // not opened on this branch, so the lines below rely on Put_Error not returning when its last
    // argument is true.
    Logging::Put_Error("Configuration-policy directory: " + Target + " already exists.", true);
  } else {
    Text_Files::Create(File, File_Name);
  }
  if (Copy) {
    Copy_Folder(From, Target);
    // The full path is written, not the simple name: with the product home "/ov" and Named "site"
    // the line reads "/ov/configuration_policy/site".
    Text_Files::Put_Line(File, Target);
  } else {
    Text_Files::Put_Line(File, Named);
  }
  Text_Files::Close(File);
}

// The walk is driven by the entries of Default, so it finds what Configuration lacks and not what
// it has in addition. Items are matched by name; the contents of files are not compared.
void Check_Against_Default(const Object& Default, const Object& Configuration, bool Create_Missing) {
  for (const Object& Entry :
       Directory_Utilities::To_Vector(Directory_Utilities::Traversal_Utilities::Children(Default))) {
    const std::string Simple_Name = Last_Segment(Entry);
    if (Is_Skipped(Simple_Name)) continue;
    // A path that does not resolve is an expected result here and marks the item as missing. The
    // copying below takes its target from Counterpart, which must therefore still carry the path
    // that was asked for.
    const Object Counterpart = Resolve(Full_Name(Configuration) + "/" + Simple_Name);
    const bool Folder = Is_Folder(Entry);
    if (Directory_Utilities::Is_Bad(Counterpart)) {
      Logging::Put_Message(Simple_Name + (Folder ? " directory does not exist in " : " file does not exist in ") +
                               Configuration_Policy_Directory(false),
                           Message_Kind::WARNING_MSG);
      if (Create_Missing) {
        Logging::Put_Message("Copying missing item from default_configuration in $OV_HOME/configuration_policy.",
                             Message_Kind::POSITIVE_MSG);
        if (Folder) {
          // The whole subtree is copied at once, so there is no descent after it. A missing folder
          // gives one warning, not one for each item inside it.
          Copy_Folder(Entry, Counterpart.Name());
        } else {
          Text_Files::Copy_File(Entry.Name(), Counterpart.Name());
        }
      }
    } else if (Folder) {
      Check_Against_Default(Entry, Counterpart, Create_Missing);
    }
  }
}

void Create(std::string_view From_Existing_Configuration, std::string_view Named) {
  const std::string Parameters =
      "From_Existing_Configuration => " + Quoted(From_Existing_Configuration) + ",Named => " + Quoted(Named);
  Run_Operation("Configuration.Create", Parameters, [&] {
    const Object Source = Resolve(From_Existing_Configuration);
    // Both checks of the source come before the first write, so a wrong source leaves the policy
    // folders and the current configuration as they were.
    if (Directory_Utilities::Is_Bad(Source)) {
      Logging::Put_Error(
          "From_Existing_Configuration: " + std::string(From_Existing_Configuration) + " does not resolve.",
          true);
    }
    if (!Is_Configuration_Library(Source)) {
      Logging::Put_Error("Configuration-policy directory: " + Full_Name(Source) +
                             " does not appear to be a configuration library.  Use "
                             "Configuration.Check_Consistency to verify the problem.",
                         true);
    }
    if (Is_Simple_Name(Named)) {
      Make_Current(Source, Named, true);
    } else if (Unix_Support::Is_Accessible(Named)) {
      // Nothing is copied on this branch, and the current configuration stays the same.
      Logging::Put_Error("Configuration-policy directory: " + std::string(Named) + " already exists.", false);
    } else {
      // The folder is filled before the current-configuration file is rewritten to name it.
      // Passing false keeps Make_Current from copying a second time under the policy root.
      Copy_Folder(Source, std::string(Named));
      Make_Current(Source, Named, false);
    }
  });
}

void Check_Consistency(std::string_view Of_Configurations, bool Create_Missing_Items) {
  const std::string Parameters = "Of_Configurations => " + Quoted(Of_Configurations) +
                                 ",Create_Missing_Items => " + Boolean_Image(Create_Missing_Items);
  Run_Operation("Configuration.Check_Consistency", Parameters, [&] {
    const Directory_Utilities::Object_List Configurations =
        Directory_Utilities::Path_Names::Parse_Object_List(Of_Configurations);
    // One name that does not resolve refuses the whole list, before any configuration has been
    // compared or added to.
    if (Directory_Utilities::Has_Bad_Objects(Configurations)) {
      Logging::Put_Error("Of_Configurations: " + std::string(Of_Configurations) + " could not be resolved.", true);
    }
    const Object Default = Resolve(Product_Home::Product_Home_Directory() + Default_Configuration);
    if (Directory_Utilities::Is_Bad(Default)) {
      Logging::Put_Error(
          "No default configuration found. default_configuration should be restored from release tape.  "
          "Contact Brenmoor.",
          true);
    }
    for (const Object& Configuration : Directory_Utilities::To_Vector(Configurations)) {
      Logging::Put_Message("Checking " + Full_Name(Configuration), Message_Kind::POSITIVE_MSG);
      Check_Against_Default(Default, Configuration, Create_Missing_Items);
    }
  });
}

}  // namespace Configuration

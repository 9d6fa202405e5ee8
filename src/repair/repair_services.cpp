/*
 * Holds the process-wide pointers and callbacks through which repairs reach the program library,
 * version control and renaming, and supplies fallback implementations of the first two. Install
 * and Set_Renaming write this state. The accessors and renaming calls read it anew each time, so a
 * replacement takes effect from the next call, while a reference obtained earlier still points to
 * the previous object.
 */
#include "repair/repair_services.h"

#include <deque>
#include <utility>

#include "asis/asis_environment.h"
#include "asis/library/compile_records.h"
#include "configuration/switches.h"
#include "environment/ada_utilities.h"
#include "environment/path_names.h"

namespace Repair_Services {
namespace {

// The library the command uses while no element tree is connected: units
// are their unit files, "compiled and current" is decided from the compile
// records, and a unit has no elements to walk.
class Unit_File_Library final : public Program_Library {
 public:
  void Open(const std::string&) override {}

  // The handle is the address of a stored path. Looking the path up first gives the same file the
  // same handle, which matters because units are compared by handle.
  Compilation_Unit Compilation_Unit_Of(const Object& Unit_File) override {
    if (Directory_Utilities::Is_Bad(Unit_File) || !Directory_Utilities::Is_Ada_Unit(Unit_File)) {
      return {};
    }
    const std::string& name = Directory_Utilities::Path_Names::Full_Name(Unit_File);
    for (const std::string& known : Units_) {
      if (known == name) return {&known};
    }
    // Appending to a deque leaves references to its elements valid, so handles given out earlier
    // survive; a vector could move the strings and leave them dangling.
    return {&Units_.emplace_back(name)};
  }

  bool Is_Compiled(const Compilation_Unit& Unit) override {
    if (Unit.Is_Nil()) return false;
    // The cast holds only for handles made by this class, so a unit from another Program_Library
    // must not be passed in.
    return Compile_Records::Is_Consistent(*static_cast<const std::string*>(Unit.Handle));
  }

  // Only a unit file recognised as a specification is a declaration; everything else, the nil unit
  // included, counts as a body.
  Asis::Compilation_Unit_Kinds Kind(const Compilation_Unit& Unit) override {
    if (!Unit.Is_Nil() && Directory_Utilities::Ada_Utilities::Is_Specification(Directory_Utilities::Make_Object(
                              *static_cast<const std::string*>(Unit.Handle), true))) {
      return Asis::Compilation_Unit_Kinds::A_PACKAGE_DECLARATION;
    }
    return Asis::Compilation_Unit_Kinds::A_PACKAGE_BODY;
  }

  std::vector<Element> Context_Clause_Elements(const Compilation_Unit&) override { return {}; }
  Element Unit_Declaration(const Compilation_Unit&) override { return Nil_Element; }
  std::vector<Element> Compilation_Pragmas(const Compilation_Unit&) override { return {}; }
  // Visit is not called even for Root, so a walk finds nothing.
  void Traverse(const Element&, const std::function<void(const Element&)>&) override {}
  int First_Line_Of(const Element&) override { return 0; }
  Span Element_Span(const Element&) override { return {}; }
  Element First_Declarative_Item(const Element&) override { return Nil_Element; }
  std::vector<std::string> Lines_Before(const Element&) override { return {}; }

  std::string Status_Image() override {
    return std::string(Asis::Image(Asis_Environment::Status())) + " " + Asis_Environment::Diagnosis();
  }

 private:
  std::deque<std::string> Units_;
};

// While no version-control state is connected, no unit is controlled.
class No_Version_Control final : public Version_Control {
 public:
  bool Is_Controlled(const Object&) override { return false; }
  bool Is_Checked_Out(const Object&) override { return false; }
  bool Is_Checked_Out_In_Another_View(const Object&) override { return false; }
  bool Is_Latest_Version(const Object&) override { return true; }
};

Program_Library* Installed_Library = nullptr;
Version_Control* Installed_Control = nullptr;
Renaming_Policy_Loader Installed_Loader;
Library_Renaming Installed_Renaming;

}  // namespace

void Install(Program_Library* Library) { Installed_Library = Library; }

Program_Library& Library() {
  // Built on first use and kept until the program ends, so its handles stay valid even while
  // another library is installed.
  static Unit_File_Library Default;
  return Installed_Library != nullptr ? *Installed_Library : Default;
}

void Install(Version_Control* Control) { Installed_Control = Control; }

Version_Control& Control() {
  static No_Version_Control Default;
  return Installed_Control != nullptr ? *Installed_Control : Default;
}

std::string Configuration_Policy_Directory() {
  // An empty value counts as no override. With OV_HOME set to /opt/ov and no override, the result
  // is /opt/ov/configuration_policy/default_configuration.
  const std::string overridden = Switches::Environment_Value("OV_CONFIG_POLICY_DIR");
  if (!overridden.empty()) return overridden;
  return Switches::Environment_Value("OV_HOME") + "/configuration_policy/default_configuration";
}

bool Initialize_Policies() { return true; }

void Set_Renaming(Renaming_Policy_Loader Loader, Library_Renaming Renaming) {
  Installed_Loader = std::move(Loader);
  Installed_Renaming = std::move(Renaming);
}

void Load_Renaming_Modifications(const std::string& File_Name) {
  // Calling an empty std::function throws bad_function_call, so the test is what makes the call do
  // nothing before a loader is set.
  if (Installed_Loader) Installed_Loader(File_Name);
}

void Rename_Specified_Declarations(const Renaming_Options& Options) {
  if (Installed_Renaming) Installed_Renaming(Options);
}

}  // namespace Repair_Services

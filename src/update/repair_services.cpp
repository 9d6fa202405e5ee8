/*
 * Routes the repair command's requests to replaceable providers. An installed provider comes
 * before a connected one; with neither, the library falls back to a built-in default and the
 * renaming calls do nothing. Version control has just the installed and default levels. The
 * default library parses a unit file on first request and caches the tree by full name, and the
 * compilation units it hands out point into that cache.
 */
#include "update/repair_services.h"

#include <utility>

#include "asis/asis_environment.h"
#include "asis/asis_text.h"
#include "asis/unit_elements.h"
#include "asis/library/compile_records.h"
#include "asis/library/view_layout.h"
#include "asis/syntax/parser.h"
#include "configuration/configuration.h"
#include "environment/cmvc_check_out_state.h"
#include "environment/path_names.h"
#include "logging/unit_name_images.h"
#include "support/exception_utilities.h"

namespace Repair_Services {

namespace Cmvc = Directory_Utilities::Cmvc_Utilities;

// Nothing to open: trees are parsed when Compilation_Unit_Of first asks for them.
void Unit_File_Library::Open(const std::string&) {}

Compilation_Unit Unit_File_Library::Compilation_Unit_Of(const Object& Unit_File) {
  if (Directory_Utilities::Is_Bad(Unit_File) || !Directory_Utilities::Is_Ada_Unit(Unit_File)) return {};
  const std::string& name = Directory_Utilities::Path_Names::Full_Name(Unit_File);
  auto found = Units_.find(name);
  if (found == Units_.end()) {
    // Stays null when parsing raises Syntax_Error. The null is cached as well, so a bad file is
    // not parsed again until Forget_Units.
    std::shared_ptr<Asis::Syntax::Tree> tree;
    try {
      Asis::Syntax::Parse_Options options;
      // The view that encloses the file decides which Ada grammar applies to it.
      options.version = View_Layout::Is_Ada95_View(View_Layout::Enclosing_View(name))
                            ? Asis::Syntax::Language_Version::ADA_95
                            : Asis::Syntax::Language_Version::ADA_83;
      tree = Asis::Syntax::Parse_File(name, options);
    } catch (const Asis::Syntax::Syntax_Error&) {
      // A unit that cannot be read or parsed is no compilation unit.
    }
    found = Units_.emplace(name, std::move(tree)).first;
  }
  // The pointer is borrowed from Units_. Adding other units leaves it valid, but Forget_Units
  // drops the cache's hold on the tree.
  return {found->second.get()};
}

bool Unit_File_Library::Is_Compiled(const Compilation_Unit& Unit) {
  if (Unit.Is_Nil()) return false;
  // A compilation unit carries no file name, so the cache is searched for its tree to find the
  // name the compile records need. A tree not held here gives false.
  for (const auto& [name, tree] : Units_) {
    if (tree.get() == Unit.Tree) return Compile_Records::Is_Consistent(name);
  }
  return false;
}

std::string Unit_File_Library::Status_Image() {
  const std::string location = Exception_Utilities::Current_Exception_Image(true, false);
  // The location part is left out when there is no exception text, so the image then begins with
  // the diagnosis.
  std::string image = location.empty() ? "" : "Raise location: " + location + ". Asis Diagnosis: ";
  return image + Asis_Environment::Diagnosis() + ">>STATUS: " +
         std::string(Asis::Image(Asis_Environment::Status())) +
         ", Version: " + std::string(Asis_Environment::ASIS_Implementor_Version());
}

namespace {

// The check-out state read from the views' and subsystems' control files.
class Cmvc_Version_Control final : public Version_Control {
 public:
  bool Is_Controlled(const Object& O) override { return Cmvc::Is_Controlled(O); }
  bool Is_Checked_Out(const Object& O) override { return Cmvc::Is_Checked_Out(O); }
  bool Is_Checked_Out_In_Another_View(const Object& O) override {
    return Cmvc::Is_Checked_Out_In_Another_View(O);
  }
  bool Is_Latest_Version(const Object& O) override { return Cmvc::Is_Latest_Version(O); }
  std::string Checked_Out_View(const Object& O) override { return Cmvc::Checked_Out_View(O); }
};

// One object created on first use, so Library, Initialize and Finalize work on the same cache.
Unit_File_Library& Default_Library() {
  static Unit_File_Library library;
  return library;
}

// These pointers do not own their objects; null means that the level is not in use.
Program_Library* Installed_Library = nullptr;
Program_Library* Connected_Library = nullptr;
Version_Control* Installed_Control = nullptr;
Renaming_Policy_Loader Installed_Loader;
Library_Renaming Installed_Renaming;
Renaming_Policy_Loader Connected_Loader;
Library_Renaming Connected_Renaming;

}  // namespace

void Install(Program_Library* Library) { Installed_Library = Library; }

void Connect(Program_Library* Library) { Connected_Library = Library; }

// Decided anew on each call: with both set the installed library answers, and after
// Install(nullptr) the connected one does.
Program_Library& Library() {
  if (Installed_Library != nullptr) return *Installed_Library;
  return Connected_Library != nullptr ? *Connected_Library : Default_Library();
}

void Initialize() {
  // Trees from an earlier run are dropped first, so files are read again as they are now.
  Default_Library().Forget_Units();
  Directory_Utilities::Ada_Utilities::Set_Unit_Library(&Default_Library());
}

void Finalize() {
  // The library is withdrawn from the environment before its trees go.
  Directory_Utilities::Ada_Utilities::Set_Unit_Library(nullptr);
  Default_Library().Forget_Units();
}

Element Unit_Declaration(const Compilation_Unit& Unit) {
  // The nil test must come first, since Tree is dereferenced after it.
  return Unit.Is_Nil() ? Nil_Element : Unit_Elements::Unit_Declaration(*Unit.Tree);
}

std::vector<std::string> Unit_File_Library::Closure(const Directory_Utilities::Object_List& Unit_Files) {
  std::vector<std::string> names;
  for (const Object& file :
       Directory_Utilities::To_Vector(Directory_Utilities::Ada_Utilities::Closure_Of(Unit_Files))) {
    names.push_back(Directory_Utilities::Path_Names::Full_Name(file));
  }
  return names;
}

bool Unit_File_Library::Is_Subunit(const Object& Unit_File) {
  return View_Layout::Is_Subunit_Source(Directory_Utilities::Path_Names::Full_Name(Unit_File));
}

bool Unit_File_Library::Is_Child_Unit(const Object& Unit_File) {
  const std::string& name = Directory_Utilities::Path_Names::Full_Name(Unit_File);
  // A subunit's name can contain a dot as well, so subunits are ruled out first. Of the rest, P.C
  // is a child unit and P is not.
  return !View_Layout::Is_Subunit_Source(name) && View_Layout::Unit_Name_Of(name).find('.') != std::string::npos;
}

// Keeps the order and any duplicates of the input; the views argument is ignored.
std::vector<std::string> Unit_File_Library::Closure_Of(const std::vector<Object>& Unit_Files, const std::string&) {
  std::vector<std::string> names;
  for (const Object& file : Unit_Files) names.push_back(Directory_Utilities::Path_Names::Full_Name(file));
  return names;
}

namespace {

// An element as the unit-name image sees it. The program-unit path needs
// the enclosing-declaration queries of the language rules; until they are
// connected an element counts as lying directly in its unit's declaration.
class Asis_Element_Place final : public Unit_Name_Images::Element_Place {
 public:
  explicit Asis_Element_Place(Element E) : E_(E) {}
  int First_Line() const override { return Asis_Text::First_Line_Number(E_); }
  std::string Program_Unit_Path() const override { return ""; }

 private:
  Element E_;
};

}  // namespace

std::string Unit_Name_Image(const Object& Unit_File, Element E) {
  if (E.Is_Nil()) return Unit_Name_Images::Unit_Name_Image(Unit_File);
  // Passed by address, so it has to live until the image has been built.
  const Asis_Element_Place place(E);
  return Unit_Name_Images::Unit_Name_Image(Unit_File, &place);
}

void Install(Version_Control* Control) { Installed_Control = Control; }

Version_Control& Control() {
  static Cmvc_Version_Control Default;
  return Installed_Control != nullptr ? *Installed_Control : Default;
}

std::string Configuration_Policy_Directory() { return Configuration::Configuration_Policy_Directory(false); }

bool Initialize_Policies() { return Configuration::Initialize_Policies(true); }

// Replaces both hooks together; an empty function clears its hook.
void Set_Renaming(Renaming_Policy_Loader Loader, Library_Renaming Renaming) {
  Installed_Loader = std::move(Loader);
  Installed_Renaming = std::move(Renaming);
}

void Connect_Renaming(Renaming_Policy_Loader Loader, Library_Renaming Renaming) {
  Connected_Loader = std::move(Loader);
  Connected_Renaming = std::move(Renaming);
}

void Load_Renaming_Modifications(const std::string& File_Name) {
  // The loader and the renaming are chosen separately. If Set_Renaming supplied a loader but an
  // empty renaming, loading uses the installed hook while renaming goes to the connected one.
  if (Installed_Loader) {
    Installed_Loader(File_Name);
  } else if (Connected_Loader) {
    Connected_Loader(File_Name);
  }
}

void Rename_Specified_Declarations(const Renaming_Options& Options) {
  if (Installed_Renaming) {
    Installed_Renaming(Options);
  } else if (Connected_Renaming) {
    Connected_Renaming(Options);
  }
}

}  // namespace Repair_Services

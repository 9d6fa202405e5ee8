// What the repair command asks of the modules around it, behind small
// interfaces: the program library (opening it, the compilation unit of a
// unit file, walking a unit's elements), the version-control state of unit
// files, the configuration policies and the renaming mode.
//
// Each interface has a default implementation that the command uses until
// the module behind it is connected; tests install fakes with the Install
// functions (the caller keeps the object alive; nullptr restores the
// default).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "asis/syntax/tree.h"
#include "environment/ada_utilities.h"
#include "environment/directory_utilities.h"
#include "support/exception_utilities.h"

namespace Repair_Services {

using Directory_Utilities::Object;

using Asis::Element;
using Asis::Nil_Element;
using Asis::Span;

// A compilation unit of the opened library: the syntax tree of its source
// file, owned by the library. The nil unit has no tree.
struct Compilation_Unit {
  const Asis::Syntax::Tree* Tree = nullptr;

  bool Is_Nil() const { return Tree == nullptr; }
  friend bool operator==(const Compilation_Unit&, const Compilation_Unit&) = default;
};

// Raised by Program_Library::Open after the failure has been logged.
using Open_Failure = Exception_Utilities::Named<"ASIS_LIBRARY.OPEN_FAILURE">;

// The program library of one run.
class Program_Library {
 public:
  virtual ~Program_Library() = default;

  // Opens the library of the view or configuration with this full name; it
  // stays open for the rest of the run. Raises Open_Failure.
  virtual void Open(const std::string& Name) = 0;
  // The compilation unit whose source is the unit file; nil when there is
  // none.
  virtual Compilation_Unit Compilation_Unit_Of(const Object& Unit_File) = 0;
  // Why the unit file has no compilation unit, when the library knows:
  // what was wrong with its text; "" otherwise.
  virtual std::string Nil_Reason(const Object& Unit_File) { return ""; }
  // The unit is compiled and current; False when the question fails.
  virtual bool Is_Compiled(const Compilation_Unit& Unit) = 0;
  // Why the semantic information of a compiled unit cannot be had (its
  // compile's .ali cannot be read, for instance); "" when it can.
  virtual std::string Semantic_Failure(const Compilation_Unit& Unit) { return ""; }
  // The status and diagnosis of the last library failure, for messages.
  virtual std::string Status_Image() = 0;
  // The source files (full names) of the units the given unit files need,
  // the files' own units included, in the opened library.
  virtual std::vector<std::string> Closure(const Directory_Utilities::Object_List& Unit_Files) = 0;
};

// The library the command uses until the program model is connected: a
// unit is the syntax tree of its unit file, read when first asked for (a
// file that cannot be read or parsed has no unit), and "compiled and
// current" is decided from the compile records of the unit's view.
// It also answers the environment's questions about unit files.
class Unit_File_Library : public Program_Library, public Directory_Utilities::Ada_Utilities::Unit_Library {
 public:
  void Open(const std::string& Name) override;
  Compilation_Unit Compilation_Unit_Of(const Object& Unit_File) override;
  bool Is_Compiled(const Compilation_Unit& Unit) override;
  std::string Status_Image() override;
  std::vector<std::string> Closure(const Directory_Utilities::Object_List& Unit_Files) override;

  bool Is_Subunit(const Object& Unit_File) override;
  bool Is_Child_Unit(const Object& Unit_File) override;
  // The unit files themselves: the library computes no closures.
  std::vector<std::string> Closure_Of(const std::vector<Object>& Unit_Files, const std::string& Views) override;

  // Forgets the units read so far.
  void Forget_Units() { Units_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<Asis::Syntax::Tree>> Units_;
};

void Install(Program_Library* Library);
Program_Library& Library();
// Connects the program model's library in place of the default one (an
// installed library still comes first); nullptr disconnects it.
void Connect(Program_Library* Library);

// Start-up: the unit-file library answers the environment's questions about
// unit files; tear-down withdraws it.
void Initialize();
void Finalize();

// The unit declaration of a compilation unit; Nil_Element for the nil unit
// and for a unit without one (a unit of pragmas only).
Element Unit_Declaration(const Compilation_Unit& Unit);

// The unit-name image of a unit file, placed at an element inside its unit
// (Nil_Element: the unit only).
std::string Unit_Name_Image(const Object& Unit_File, Element E);

// The version-control state of unit files.
class Version_Control {
 public:
  virtual ~Version_Control() = default;
  virtual bool Is_Controlled(const Object& O) = 0;
  // Checked out in this view.
  virtual bool Is_Checked_Out(const Object& O) = 0;
  virtual bool Is_Checked_Out_In_Another_View(const Object& O) = 0;
  virtual bool Is_Latest_Version(const Object& O) = 0;
  // The view that has O checked out; "" when that is not known.
  virtual std::string Checked_Out_View(const Object&) { return ""; }
};

void Install(Version_Control* Control);
Version_Control& Control();

// The configuration policies.
std::string Configuration_Policy_Directory();
// Loads the policies every run needs; False when they had a problem.
bool Initialize_Policies();

// Rename mode and the renaming-modifications policy, provided by the
// renaming repairs; until they are connected both do nothing.
struct Renaming_Options {
  bool Remove_Renamed_Declarations = false;
  bool Comment_Out_Renamed_Declarations = false;
  bool Replace_References_Only = false;
  bool Copy_Preceeding_Attached_Comments = false;
  bool Copy_Succeeding_Attached_Comments = false;
};
using Renaming_Policy_Loader = std::function<void(const std::string& File_Name)>;
using Library_Renaming = std::function<void(const Renaming_Options& Options)>;
void Set_Renaming(Renaming_Policy_Loader Loader, Library_Renaming Renaming);
// Connects the renaming repairs' hooks; a hook set with Set_Renaming still
// comes first.
void Connect_Renaming(Renaming_Policy_Loader Loader, Library_Renaming Renaming);
void Load_Renaming_Modifications(const std::string& File_Name);
void Rename_Specified_Declarations(const Renaming_Options& Options);

}  // namespace Repair_Services

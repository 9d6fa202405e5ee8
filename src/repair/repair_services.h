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

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "asis/asis_kinds.h"
#include "environment/directory_utilities.h"
#include "support/exception_utilities.h"

namespace Repair_Services {

using Directory_Utilities::Object;

// An element of a compilation unit, as the program library hands it out: a
// unit and a node inside it. The nil element has no unit.
struct Element {
  const void* Unit = nullptr;
  std::uint32_t Node = 0;

  bool Is_Nil() const { return Unit == nullptr; }
  friend bool operator==(const Element&, const Element&) = default;
};
inline constexpr Element Nil_Element{};

// A compilation unit of the opened library; the nil unit has no handle.
struct Compilation_Unit {
  const void* Handle = nullptr;

  bool Is_Nil() const { return Handle == nullptr; }
  friend bool operator==(const Compilation_Unit&, const Compilation_Unit&) = default;
};

// The text span of an element; the nil span is (1, 1, 0, 0).
struct Span {
  int First_Line = 1;
  int First_Column = 1;
  int Last_Line = 0;
  int Last_Column = 0;
  friend bool operator==(const Span&, const Span&) = default;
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
  // The unit is compiled and current; False when the question fails.
  virtual bool Is_Compiled(const Compilation_Unit& Unit) = 0;
  virtual Asis::Compilation_Unit_Kinds Kind(const Compilation_Unit& Unit) = 0;
  virtual std::vector<Element> Context_Clause_Elements(const Compilation_Unit& Unit) = 0;
  virtual Element Unit_Declaration(const Compilation_Unit& Unit) = 0;
  virtual std::vector<Element> Compilation_Pragmas(const Compilation_Unit& Unit) = 0;
  // Walks Root and everything below it depth first, calling Visit on each
  // element before its children.
  virtual void Traverse(const Element& Root, const std::function<void(const Element&)>& Visit) = 0;
  // The first line of the element's text; 0 when it has none.
  virtual int First_Line_Of(const Element& E) = 0;
  virtual Span Element_Span(const Element& E) = 0;
  // The first declarative item of a unit declaration's visible part or
  // declarative part, where new declarations are inserted: for a body with
  // no declarative items its block; nil when the declaration has no such
  // part or the part is empty.
  virtual Element First_Declarative_Item(const Element& Declaration) = 0;
  // The lines of the element's unit from line 1 to the line before the
  // element's first line, without line feeds.
  virtual std::vector<std::string> Lines_Before(const Element& E) = 0;
  // The status and diagnosis of the last library failure, for messages.
  virtual std::string Status_Image() = 0;
};

void Install(Program_Library* Library);
Program_Library& Library();

// The version-control state of unit files.
class Version_Control {
 public:
  virtual ~Version_Control() = default;
  virtual bool Is_Controlled(const Object& O) = 0;
  // Checked out in this view.
  virtual bool Is_Checked_Out(const Object& O) = 0;
  virtual bool Is_Checked_Out_In_Another_View(const Object& O) = 0;
  virtual bool Is_Latest_Version(const Object& O) = 0;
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
void Load_Renaming_Modifications(const std::string& File_Name);
void Rename_Specified_Declarations(const Renaming_Options& Options);

}  // namespace Repair_Services

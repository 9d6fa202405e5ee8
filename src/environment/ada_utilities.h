// Ada unit files: one compilation unit per file, the unit's expanded name
// followed by ".1.ada" (specification) or ".2.ada" (body or subunit).
//
// Whether p.c.2.ada holds a child unit or a subunit cannot be told from the
// name; those questions go to the compiled program library through the
// Unit_Library interface, which the program model installs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "environment/directory_utilities.h"
#include "support/exception_utilities.h"

namespace Directory_Utilities::Ada_Utilities {

// What the environment asks the compiled program library about unit files.
class Unit_Library {
 public:
  virtual ~Unit_Library() = default;
  virtual bool Is_Subunit(const Object& Unit_File) = 0;
  virtual bool Is_Child_Unit(const Object& Unit_File) = 0;
  // The unique names (full source-file names) of the units the given unit
  // files need, the files themselves included, in a library opened on
  // Views (view names separated by blanks).
  virtual std::vector<std::string> Closure_Of(const std::vector<Object>& Unit_Files,
                                              const std::string& Views) = 0;
};

// Installs the library the questions go to (nullptr removes it). The caller
// keeps it alive while installed.
void Set_Unit_Library(Unit_Library* Library);

// Raised by a question that needs the program library when none is
// installed.
using No_Unit_Library =
    Exception_Utilities::Named<"DIRECTORY_UTILITIES.ADA_UTILITIES.NO_UNIT_LIBRARY">;

// The file's own suffix is ".1.ada" (for other names: its last segment
// contains ".1.").
bool Is_Specification(const Object& O);
bool Is_Subunit(const Object& O);
bool Is_Child_Unit(const Object& O);
// An Ada unit file that is not a specification.
bool Is_Body(const Object& O);
// The other source file of the unit, resolved (bad when it does not exist);
// Nil_Object for a subunit.
Object Other_Part(const Object& O);
// Whether the view enclosing O is compiled as Ada 95: its COMPILER_KEY switch
// holds "ada95" (any case); a view without switch file or key counts as
// Ada 95, an object outside any view does not. Answered once per view.
// O is something inside the view (a unit file, a folder): the view itself is
// not its own enclosing view.
bool Is_Ada95_View(const Object& O);
// An Ada unit file whose full name starts with $ZUVE_BASE followed by "/ada".
bool Is_Predefined_Unit_File(const Object& O);

// The body file of the parent of a subunit, the specification file of the
// parent of a child unit, Nil_Object otherwise.
Object Parent_Unit_File(const Object& O);
// Up from a subunit or child unit to the library unit's file.
Object Library_Unit_File(const Object& O);
// The upper-cased simple name of Child starts with that of Parent and a ".".
bool Is_Child_Name_Of(const Object& Child, const Object& Parent);
// The unit files of the closure of the units of List, in a library opened on
// the views of List; only files that resolve.
Object_List Closure_Of(Object_List List);
// A unit designator: a path, optionally followed by "'SPEC", "'CHILD_UNIT"
// (specification file) or "'BODY" (body file), attribute case ignored.
Object Resolve_Designator(std::string_view Text);

}  // namespace Directory_Utilities::Ada_Utilities

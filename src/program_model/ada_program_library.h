// The services of the program model that need the opened program library
// (Asis_Library): compilation units of unit files and the files of units,
// declarations designated by texts, definitions of names and references.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"
#include "environment/directory_utilities.h"
#include "program_model/ada_program.h"

namespace Ada_Program {

using Asis::Compilation_Unit;
using Asis::Nil_Compilation_Unit;

// ---------------------------------------------------------------------------
// Compilation units and declaration designations

// The unit of a unit file: the library unit of a specification file, the
// secondary unit of a body file (or the library unit of a library
// subprogram body without specification).
Compilation_Unit Compilation_Unit_Of(const Directory_Utilities::Object& O);
// The environment object of the unit's source file.
Directory_Utilities::Object Object_Of(Compilation_Unit U);

// The unit is compiled and current. When the question fails, writes
// "Misc_Utilities.Is_Compiled failure: " and the status image as one line on
// standard output (not through the log) and answers False; never raises.
bool Is_Compiled(Compilation_Unit U);

// The declaration a designation text names ("/v.wrk/pkg.1.ada",
// "pkg.2.ada.Inner.Proc", "Pkg.Inner.Proc'N(2)", "Pkg'BODY.Local.3D", ...);
// Nil_Element when it names none.
Element Designated_Declaration(std::string_view Designation);
inline Element Unit_File_Name(std::string_view Full_Name) { return Designated_Declaration(Full_Name); }

// ".1.ada" for a declaration other units can see, ".2.ada" otherwise.
std::string Source_Suffix(Element Declaration);
// The designation text of the declaration around E.
std::string Declaration_Designation(Element E);

// The parts of the designation resolution, exposed for their own tests.
namespace Designations {
Compilation_Unit Find_Unit(const std::string& Name, bool Is_Body, bool Is_Spec);
std::string Strip_Attribute(const std::string& S);
std::string Unit_Name_Part(const std::string& F);
std::string Unit_Name_From(const std::string& S);
std::string Designation_Rest(const std::string& Unit_Name, const std::string& F);
Element Find_Declaration(const std::string& Path, Element Within);
int Overload_Index(const std::string& C);
struct Position {
  int Number = 0;
  bool Valid = false;
};
Position Position_Designator(const std::string& C);
bool Kind_Acceptable(Element D, bool Last, bool Has_Spec, bool Has_Body);
}  // namespace Designations

// ---------------------------------------------------------------------------
// Definitions of names

// The defining name of the entity E denotes, moved to the specification's
// (Specification_View) or the body's side; Nil_Element when there is none or
// the search failed (a failure is logged).
Element Definition_Of(Element E, bool Specification_View);
// The raw search: the defining name ASIS gives for the name E reduces to;
// failures are logged and give Nil_Element.
Element Darozavo_Definition(Element E);
// The first defining name of the declaration's other part; nil when none.
Element Other_Part_Name(Element Declaration);
Element Other_Part_Definition(Element E);
// All references to a defining name (or to a one-name declaration) in the
// units given, or in the name's unit and its dependents when none are given.
Element_List References_To(Element Name, const std::vector<Compilation_Unit>& Units);
// The units of the library that depend on the unit of the declaration or
// defining name, as their unit declarations; a failure is logged and gives
// what was gathered.
Element_List Dependent_Units(Element Declaration);

}  // namespace Ada_Program

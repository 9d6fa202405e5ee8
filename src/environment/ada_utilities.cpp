/*
 * Answers questions about Ada unit files, largely from their names: .1. marks a specification, .2.
 * a body or subunit, and the dots before that mark separate a parent's name from the rest. Whether
 * a unit is a subunit or a child, and which units a list needs, is asked of the installed
 * Unit_Library. Set_Unit_Library must therefore come before any call that reaches Library(), which
 * otherwise throws No_Unit_Library. Names worked out here become objects through Resolve. The Ada
 * 95 answers are kept per view until the process ends.
 */
#include "environment/ada_utilities.h"

#include "environment/path_names.h"
#include "environment/switches.h"
#include "environment/traversal_utilities.h"
#include "support/environment_locations.h"
#include "support/hash_maps.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"

namespace Directory_Utilities::Ada_Utilities {

using Path_Names::Resolve;

namespace {

// Not owned: the installer keeps the object alive until it is replaced or withdrawn with a null
// pointer.
Unit_Library* Installed_Library = nullptr;

Unit_Library& Library() {
  if (Installed_Library == nullptr) throw No_Unit_Library();
  return *Installed_Library;
}

// The Ada 95 answer per view, keyed by the view's full name as spelled.
using Ada95_View_Map = Hash_Maps::Map<"DIRECTORY_UTILITIES.ADA_UTILITIES.VIEW_MAP", 32, bool>;

Ada95_View_Map& View_Map() {
  static Ada95_View_Map Map;
  return Map;
}

std::string Last_Segment(const std::string& N) {
  const std::size_t P = N.rfind('/');
  return P == std::string::npos ? N : N.substr(P + 1);
}

// N with the last occurrence of From (within its last segment) replaced by To.
std::string Replace_Last_In_Segment(const std::string& N, std::string_view From,
                                    std::string_view To) {
  const std::size_t P = N.rfind('/');
  const std::size_t Segment = P == std::string::npos ? 0 : P + 1;
  const std::size_t At = N.rfind(From);
  // The search covers the whole name, so a last hit in front of the segment means the segment has
  // none. Looking for .1. in /v.1.x/a.2.ada therefore returns the name unchanged.
  if (At == std::string::npos || At < Segment) return N;
  return N.substr(0, At) + std::string(To) + N.substr(At + From.size());
}

// The file name of the parent unit with the given suffix, or "" when the
// unit's expanded name has no parent part.
std::string Parent_File_Name(const std::string& N, std::string_view Suffix) {
  if (N.size() < 6) return "";
  const std::size_t P = N.rfind('/');
  const std::size_t Segment = P == std::string::npos ? 0 : P + 1;
  // Six is the length of .1.ada and .2.ada. For /u/a.b.2.ada, End is the dot before the 2 and D
  // the dot after a, so the suffix .1.ada gives /u/a.1.ada. The test against Segment keeps End - 1
  // from wrapping below zero, and the later one rejects a dot that belongs to a directory.
  const std::size_t End = N.size() - 6;
  if (End <= Segment) return "";
  const std::size_t D = N.rfind('.', End - 1);
  if (D == std::string::npos || D < Segment) return "";
  return N.substr(0, D) + std::string(Suffix);
}

}  // namespace

void Set_Unit_Library(Unit_Library* Library) { Installed_Library = Library; }

bool Is_Specification(const Object& O) {
  const std::string& N = O.Name();
  // The ending decides first: a.1.b.2.ada is no specification despite its .1. part. Other endings,
  // as in a.1.txt, fall through to the search of the last segment.
  if (Text_Utilities::Ends_With(".1.ada", N)) return true;
  if (Text_Utilities::Ends_With(".2.ada", N)) return false;
  return Last_Segment(N).find(".1.") != std::string::npos;
}

bool Is_Subunit(const Object& O) { return Library().Is_Subunit(O); }

bool Is_Child_Unit(const Object& O) { return Library().Is_Child_Unit(O); }

// The library is asked last, so a specification is ruled out by its name alone, even with no
// library installed.
bool Is_Body(const Object& O) { return Is_Ada_Unit(O) && !Is_Specification(O) && !Is_Subunit(O); }

Object Other_Part(const Object& O) {
  const std::string& N = O.Name();
  if (Is_Specification(O)) return Resolve(Replace_Last_In_Segment(N, ".1.", ".2."));
  // A subunit has no specification of its own, hence the null object.
  if (Is_Subunit(O)) return Nil_Object();
  return Resolve(Replace_Last_In_Segment(N, ".2.", ".1."));
}

bool Is_Ada95_View(const Object& O) {
  const Object View = Traversal_Utilities::Enclosing_View(O);
  if (Is_Bad(View) || Is_Null(View)) return false;
  const std::string& Key = View.Name();
  Ada95_View_Map& Map = View_Map();
  if (Map.Is_Defined(Key)) return Map.Find(Key);
  bool Ada95 = true;
  try {
    Ada95 = Text_Utilities::Contains("ada95", Switches::Value("COMPILER_KEY", View));
  } catch (...) {
    // No switch file, no key or an unreadable file: the view counts as Ada 95.
    Ada95 = true;
  }
  // The fallback answer is stored too, so a later change to the switch file goes unnoticed for a
  // view already asked about. Objects without a usable view return earlier and store nothing.
  Map.Define(Key, Ada95, false);
  return Ada95;
}

bool Is_Predefined_Unit_File(const Object& O) {
  return Is_Ada_Unit(O) && O.Name().starts_with(Environment_Locations::Environment_Base() + "/ada");
}

Object Parent_Unit_File(const Object& O) {
  if (!Is_Ada_Unit(O)) return Nil_Object();
  // A subunit's parent is a body and a child's parent is a specification, so /u/a.b.2.ada leads to
  // /u/a.2.ada as a subunit and to /u/a.1.ada as a child body.
  if (Is_Subunit(O)) {
    const std::string Parent = Parent_File_Name(O.Name(), ".2.ada");
    return Parent.empty() ? Nil_Object() : Resolve(Parent);
  }
  if (Is_Child_Unit(O)) {
    const std::string Parent = Parent_File_Name(O.Name(), ".1.ada");
    return Parent.empty() ? Nil_Object() : Resolve(Parent);
  }
  return Nil_Object();
}

Object Library_Unit_File(const Object& O) {
  Object Unit = O;
  // Climbs through nested subunits: a.b.c.2.ada, a.b.2.ada, a.2.ada. A null parent, or one that is
  // the unit itself, ends the climb, which would otherwise not terminate.
  while (Is_Ada_Unit(Unit) && !Is_Specification(Unit) && Is_Subunit(Unit)) {
    const Object Parent = Parent_Unit_File(Unit);
    if (Is_Null(Parent) || Same_Object(Parent, Unit)) break;
    Unit = Parent;
  }
  if (Is_Ada_Unit(Unit) && !Is_Specification(Unit)) {
    const Object Spec = Other_Part(Unit);
    // A body without a valid specification stands for itself.
    if (Is_Valid(Spec)) return Spec;
  }
  return Unit;
}

bool Is_Child_Name_Of(const Object& Child, const Object& Parent) {
  const std::string C = String_Utilities::Upper_Case(Path_Names::Base_Name(Child));
  const std::string P = String_Utilities::Upper_Case(Path_Names::Base_Name(Parent));
  // Descendants at any depth count: A.B.C is a child name of A, but AB is not. The size test comes
  // first, so the index stays in range and at least one character follows the dot.
  return !P.empty() && C.size() > P.size() + 1 && C.starts_with(P) && C[P.size()] == '.';
}

Object_List Closure_Of(Object_List List) {
  std::vector<Object> Units;
  for (const Object& O : To_Vector(List))
    if (Is_Ada_Unit(O)) Units.push_back(O);
  // The views are taken from the whole list, including objects that are not Ada units. The library
  // receives them as one blank-separated string.
  const std::string Views = Path_Names::Join_Names(Traversal_Utilities::Views_Of(List), " ");
  Object_List Result = Create_List();
  for (const std::string& Unique_Name : Library().Closure_Of(Units, Views)) {
    const Object Unit = Resolve(Unique_Name);
    // Names that do not resolve to a good object are dropped without notice; the others keep the
    // library's order.
    if (Unit.Is_Good()) Add(Result, Unit);
  }
  return Result;
}

Object Resolve_Designator(std::string_view Text) {
  const std::size_t Tick = Text.find('\'');
  if (Tick == std::string_view::npos) return Resolve(Text);
  const std::string Attribute =
      String_Utilities::Upper_Case(String_Utilities::Trim(Text.substr(Tick + 1), ' '));
  std::string Path = String_Utilities::Trim(Text.substr(0, Tick), ' ');
  // A part ending gives way to the attribute, so /u/a.2.ada'Spec becomes /u/a.1.ada.
  if (Text_Utilities::Ends_With(".1.ada", Path) || Text_Utilities::Ends_With(".2.ada", Path))
    Path.resize(Path.size() - 6);
  if (Attribute == "SPEC" || Attribute == "CHILD_UNIT") return Resolve(Path + ".1.ada");
  if (Attribute == "BODY") return Resolve(Path + ".2.ada");
  // With an unknown attribute nothing is looked up; the object is made from the full text, tick
  // included.
  return Make_Object(Text, false);
}

}  // namespace Directory_Utilities::Ada_Utilities

// Compilation units of unit files and the declarations that designation
// texts name.

#include <cstdio>
#include <string>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "environment/ada_utilities.h"
#include "environment/path_names.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "program_model/declarations.h"
#include "program_model/names_and_expressions.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace Ada_Program {

namespace CU = Asis_Compilation_Units;
using Asis::Declaration_Kinds;

// The lookup goes by name. A specification is sought as a library unit, anything else first as a
// secondary unit and, when there is none, as a library unit again. The result can still be nil.
Compilation_Unit Compilation_Unit_Of(const Directory_Utilities::Object& O) {
  const std::string name = Directory_Utilities::Path_Names::Unit_Name(O, false, false);
  const Asis_Libraries::Library& library = Asis_Library::The_Library();
  if (Directory_Utilities::Ada_Utilities::Is_Specification(O)) return CU::Library_Unit(name, library);
  const Compilation_Unit secondary = CU::Secondary_Unit(name, library);
  return secondary.Is_Nil() ? CU::Library_Unit(name, library) : secondary;
}

Directory_Utilities::Object Object_Of(Compilation_Unit U) {
  return Directory_Utilities::Path_Names::Resolve(CU::Unique_Name(U));
}

// An exception from the consistency query counts as "not compiled": its status is printed to
// stdout and the caller gets false instead of the exception.
bool Is_Compiled(Compilation_Unit U) {
  try {
    return CU::Is_Consistent(U);
  } catch (...) {
    // The line names the question as the semantic utilities offer it.
    const std::string line = "Misc_Utilities.Is_Compiled failure: " + Asis_Status_Image() + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    return false;
  }
}

namespace Designations {
namespace {

bool Contains(const std::string& text, const std::string& pattern) { return text.find(pattern) != std::string::npos; }

// Index takes the pattern before the text and returns a one-based position, with 0 for no match,
// unlike the find used in Contains.
bool Contains_Ignoring_Case(const std::string& text, const std::string& pattern) {
  return String_Utilities::Index(pattern, text, true) != 0;
}

// A name without a dot comes back whole, since rfind yields npos and substr then takes everything.
// Recursive callers must therefore test for a dot first, or they would call themselves with the
// same name without end.
std::string Up_To_Last_Dot(const std::string& name) { return name.substr(0, name.rfind('.')); }

// The text after the first occurrence of Marker in F; "" when none.
std::string After(const std::string& F, const std::string& Marker) {
  const std::size_t at = F.find(Marker);
  return at == std::string::npos ? std::string() : F.substr(at + Marker.size());
}

// The search state of one Find_Declaration call.
struct Search {
  std::string Simple;
  std::string Rest;  // the path after the first component
  // True when the path has no further component; Rest is then empty and a match is the final
  // answer.
  bool Last = false;
  bool Has_Spec = false;
  bool Has_Body = false;
  // Which declaration of the name is wanted, counted from 1.
  int Overload = 1;
  int Counter = 0;  // shared by every list searched
};

// True for a body whose separate specification lies in the same compilation unit, such as a
// procedure declared and completed inside one package body. A body without a specification, or
// with one in another unit, gives false and so counts as a declaration of its own.
bool Is_Completing_Body(Element D) {
  switch (Asis_Declarations::Kind(D)) {
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION: {
      const Element specification = Declarations::Specification_Of(D);
      return !specification.Is_Nil() && !Asis_Elements::Is_Identical(specification, D) &&
             Declarations::In_Same_Compilation_Unit(specification, D);
    }
    default:
      return false;
  }
}

// Raises s.Counter as a side effect, so the overload numbers depend on the order in which elements
// are passed in, and passing one element twice would shift them.
bool Name_Matches(Search& s, Element D) {
  if (Asis_Elements::Element_Kind(D) != Asis::Element_Kinds::A_DECLARATION) return false;
  for (const Element& name : Asis_Declarations::Names(D)) {
    if (!String_Utilities::Equal(Names_And_Expressions::Name_Text(name), s.Simple, true)) continue;
    // A body that completes a specification of the same unit is not another
    // declaration of the name.
    if (!Is_Completing_Body(D)) ++s.Counter;
    // For P'BODY.X in a package body, the specification of P raises Counter to 1 but is refused
    // for its kind. The completing body leaves Counter at 1 and is accepted.
    return s.Counter == s.Overload && Kind_Acceptable(D, s.Last, s.Has_Spec, s.Has_Body);
  }
  return false;
}

// These are the elements that a position designator counts; other items in a list, such as
// clauses, are passed over.
bool Is_Declaration_Or_Pragma(Element e) {
  const Asis::Element_Kinds kind = Asis_Elements::Element_Kind(e);
  return kind == Asis::Element_Kinds::A_DECLARATION || kind == Asis::Element_Kinds::A_PRAGMA;
}

// Picks one item of the list, by position or by name. Unless the component is the last, the search
// goes on below that item through Find_Declaration, which starts a new Search with its own
// counter.
Element Search_List(Search& s, const std::vector<Element>& items) {
  Element found = Nil_Element;
  const Position position = Position_Designator(s.Simple);
  if (position.Valid) {
    int count = 0;
    for (const Element& item : items) {
      if (!Is_Declaration_Or_Pragma(item)) continue;
      if (++count == position.Number) {
        found = item;
        break;
      }
    }
  } else {
    for (const Element& item : items) {
      if (Name_Matches(s, item)) {
        found = item;
        break;
      }
    }
  }
  if (found.Is_Nil()) return Nil_Element;
  if (s.Last) return found;
  // The chosen item is not reconsidered: if Rest is not found below it, nil is returned without
  // trying the later items of this list.
  return Find_Declaration(s.Rest, found);
}

std::vector<Element> Body_Block_Items(Element block) {
  if (block.Is_Nil()) return {};
  return Asis_Statements::Declarative_Items(block, true);
}

}  // namespace

// Looks a unit up by name, with the flags setting which part is preferred. Is_Spec is tested first
// and so wins when both flags are set.
Compilation_Unit Find_Unit(const std::string& Name, bool Is_Body, bool Is_Spec) {
  const Asis_Libraries::Library& library = Asis_Library::The_Library();
  const bool dotted = Name.find('.') != std::string::npos;
  if (Is_Spec) {
    const Compilation_Unit unit = CU::Library_Unit(Name, library);
    if (!unit.Is_Nil()) return unit;
    if (!dotted) return CU::Secondary_Unit(Name, library);
    // Dropping the last component lets a name that reaches into a unit still find it: A.B.C is
    // tried as A.B.C, then A.B, then A. The dotted test above ends the recursion.
    return Find_Unit(Up_To_Last_Dot(Name), Is_Body, Is_Spec);
  }
  // The body search falls back to the library unit of the same name but never shortens the name,
  // so a nil result means that neither part exists under exactly this name.
  if (Is_Body) {
    const Compilation_Unit unit = CU::Secondary_Unit(Name, library);
    return unit.Is_Nil() ? CU::Library_Unit(Name, library) : unit;
  }
  Compilation_Unit unit = CU::Library_Unit(Name, library);
  if (!unit.Is_Nil()) return unit;
  unit = CU::Secondary_Unit(Name, library);
  if (!unit.Is_Nil()) return unit;
  if (!dotted) return Nil_Compilation_Unit;
  return Find_Unit(Up_To_Last_Dot(Name), Is_Body, Is_Spec);
}

// Removes the text from the first quote up to the next dot, or to the end when no dot follows:
// P'N(2).X becomes P.X, and P'BODY becomes P.
std::string Strip_Attribute(const std::string& S) {
  const std::size_t quote = S.find('\'');
  if (quote == std::string::npos) return S;
  const std::size_t dot = S.find('.', quote);
  return S.substr(0, quote) + (dot == std::string::npos ? std::string() : S.substr(dot));
}

// The last component is dropped before the first lookup, so it is taken as a name inside a unit.
// For Pkg.Inner.X the lookup starts at Pkg.Inner and shortens to Pkg. Text without a dot is
// returned as it stands, whether or not such a unit exists.
std::string Unit_Name_From(const std::string& S) {
  if (S.find('.') == std::string::npos) return S;
  const std::string prefix = Up_To_Last_Dot(S);
  const Compilation_Unit spec = Find_Unit(prefix, false, true);
  if (!spec.Is_Nil()) return CU::Name(spec);
  if (!Find_Unit(prefix, true, false).Is_Nil()) return prefix;
  return Unit_Name_From(prefix);
}

// A file suffix marks where the unit name ends, so pkg.1.ada.proc gives pkg without a library
// lookup. Otherwise the library has to tell which leading components form the unit name.
std::string Unit_Name_Part(const std::string& F) {
  std::size_t at = F.find(".1.ada");
  if (at != std::string::npos) return F.substr(0, at);
  at = F.find(".2.ada");
  if (at != std::string::npos) return F.substr(0, at);
  return Unit_Name_From(Strip_Attribute(F));
}

// Returns the path below the unit, without leading dots, or "" when the text names just the unit.
std::string Designation_Rest(const std::string& Unit_Name, const std::string& F) {
  std::string rest;
  if (Contains(F, ".1.ada")) {
    rest = After(F, ".1.ada");
  } else if (Contains(F, ".2.ada")) {
    rest = After(F, ".2.ada");
  } else {
    const int at = String_Utilities::Index(Unit_Name, F, true);
    // When the unit's name does not occur as written (an attribute between
    // its components), the rest starts where the name would end.
    const std::size_t from = at == 0 ? Unit_Name.size() : static_cast<std::size_t>(at - 1) + Unit_Name.size();
    rest = from < F.size() ? F.substr(from) : std::string();
    if (!rest.empty() && rest[0] == '\'') rest = Strip_Attribute(rest);
  }
  const std::size_t first = rest.find_first_not_of('.');
  return first == std::string::npos ? std::string() : rest.substr(first);
}

// In P'N(2) the quote is at 1 and the parenthesis closes at 5, so one character is read from
// offset 4, giving 2. A missing, unclosed, unreadable or non-positive index means the first
// declaration.
int Overload_Index(const std::string& C) {
  const std::size_t open = C.find("'N(");
  if (open == std::string::npos) return 1;
  const std::size_t close = C.find(')', open + 3);
  if (close == std::string::npos) return 1;
  const std::optional<int> value = String_Utilities::Value(C.substr(open + 3, close - open - 3), 10);
  if (!value || *value < 1) return 1;
  return *value;
}

// Recognises components such as 12D, which gives position 12. An Ada identifier cannot begin with
// a digit, so a declared name like Word is not mistaken for a position.
Position Position_Designator(const std::string& C) {
  if (C.empty()) return {};
  const char last = C.back();
  if (last != 'D' && last != 'd') return {};
  const std::optional<int> value = String_Utilities::Value(C.substr(0, C.size() - 1), 10);
  if (!value || *value < 0) return {};
  return Position{*value, true};
}

// Decides whether a declaration whose name already matches may serve as this path component. The
// final component may be nearly any kind, whereas an earlier one must be a kind that the search
// can enter.
bool Kind_Acceptable(Element D, bool Last, bool Has_Spec, bool Has_Body) {
  const Declaration_Kinds kind = Asis_Declarations::Kind(D);
  auto is_body_or_stub = [](Declaration_Kinds k) {
    switch (k) {
      case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
      case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
      case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
      case Declaration_Kinds::A_TASK_BODY_DECLARATION:
      case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION:
      case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
      case Declaration_Kinds::A_PROCEDURE_BODY_STUB:
      case Declaration_Kinds::A_PROTECTED_BODY_STUB:
      case Declaration_Kinds::A_FUNCTION_BODY_STUB:
      case Declaration_Kinds::A_PACKAGE_BODY_STUB:
      case Declaration_Kinds::A_TASK_BODY_STUB:
        return true;
      default:
        return false;
    }
  };
  auto never_specification_like = [](Declaration_Kinds k) {
    switch (k) {
      case Declaration_Kinds::A_LOOP_PARAMETER_SPECIFICATION:
      case Declaration_Kinds::AN_INTERFACE_TYPE_DECLARATION:
      case Declaration_Kinds::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION:
      case Declaration_Kinds::A_NULL_PROCEDURE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FORMAL_TYPE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      case Declaration_Kinds::NOT_A_DECLARATION:
        return true;
      default:
        return false;
    }
  };
  if (Last) {
    if (never_specification_like(kind)) return false;
    // With 'SPEC, bodies and stubs are refused, so the search runs on to a declaration that is
    // neither.
    return Has_Spec ? !is_body_or_stub(kind) : true;
  }
  // An earlier component marked 'BODY must be a proper body; stubs are refused because the
  // declarations are not inside them.
  if (Has_Body) {
    return kind == Declaration_Kinds::A_PACKAGE_BODY_DECLARATION ||
           kind == Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION ||
           kind == Declaration_Kinds::A_FUNCTION_BODY_DECLARATION ||
           kind == Declaration_Kinds::A_TASK_BODY_DECLARATION ||
           kind == Declaration_Kinds::A_PROTECTED_BODY_DECLARATION;
  }
  switch (kind) {
    case Declaration_Kinds::A_FULL_TYPE_DECLARATION:
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
    case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
    case Declaration_Kinds::A_TASK_DECLARATION:
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
    case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
      return true;
    default:
      return false;
  }
}

// Resolves the first path component inside Within and leaves the rest to Search_List, which calls
// back here one level down. For Inner'N(2).X, Simple is Inner, Overload is 2, Rest is X and Last
// is false.
Element Find_Declaration(const std::string& Path, Element Within) {
  Search s;
  const std::size_t dot = Path.find('.');
  const std::string first = dot == std::string::npos ? Path : Path.substr(0, dot);
  s.Rest = dot == std::string::npos ? std::string() : Path.substr(dot + 1);
  s.Last = dot == std::string::npos;
  s.Overload = Overload_Index(first);
  s.Has_Spec = Contains_Ignoring_Case(first, "'SPEC");
  s.Has_Body = Contains_Ignoring_Case(first, "'BODY");
  // The attributes have to be read from first before this point, since Simple no longer carries
  // them.
  s.Simple = Strip_Attribute(first);

  // Tests Within against the component before its contents are searched, so a subprogram's own
  // name can take the first overload number.
  auto itself = [&]() { return Name_Matches(s, Within) ? Within : Nil_Element; };
  // Searches the lists in the order given and stops at the first hit. All of them share s.Counter,
  // so reordering them would change which declaration an overload index selects.
  auto lists = [&](std::initializer_list<std::vector<Element>> all) {
    for (const std::vector<Element>& items : all) {
      const Element found = Search_List(s, items);
      if (!found.Is_Nil()) return found;
    }
    return Nil_Element;
  };

  switch (Asis_Declarations::Kind(Within)) {
    case Declaration_Kinds::A_FULL_TYPE_DECLARATION: {
      const Element definition = Asis_Declarations::Type_Declaration_Definition(Within);
      switch (Asis_Type_Definitions::Kind(definition)) {
        case Asis::Type_Definition_Kinds::AN_ENUMERATION_TYPE_DEFINITION:
          return lists({Asis_Type_Definitions::Enumeration_Literal_Names(definition)});
        case Asis::Type_Definition_Kinds::A_RECORD_TYPE_DEFINITION:
          return lists({Asis_Type_Definitions::Discriminants(Within),
                        Asis_Type_Definitions::Record_Components(definition, true)});
        default:
          return Nil_Element;
      }
    }
    // Visible items come before private ones, so overloads in the private part are numbered after
    // the visible ones.
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
      return lists({Asis_Declarations::Visible_Part_Declarative_Items(Within, true),
                    Asis_Declarations::Private_Part_Declarative_Items(Within, true)});
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
      return lists({Asis_Declarations::Generic_Formal_Parameters(Within, true),
                    Asis_Declarations::Visible_Part_Declarative_Items(Within, true),
                    Asis_Declarations::Private_Part_Declarative_Items(Within, true)});
    case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
      return lists({Asis_Declarations::Generic_Formal_Parameters(Within, true),
                    Asis_Declarations::Parameters(Within)});
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
      return lists({Body_Block_Items(Asis_Declarations::Package_Body_Block(Within))});
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION: {
      if (const Element self = itself(); !self.Is_Nil()) return self;
      const Element block = Asis_Declarations::Subprogram_Body_Block(Within);
      const Element found = lists({Asis_Declarations::Parameters(Within), Body_Block_Items(block)});
      if (!found.Is_Nil()) return found;
      // Statement names are tried last, so a parameter or local declaration of the same name takes
      // precedence.
      return Conversion::Find_Named_Statement(s.Simple, block);
    }
    case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION: {
      if (const Element self = itself(); !self.Is_Nil()) return self;
      return lists({Asis_Declarations::Parameters(Within),
                    Body_Block_Items(Asis_Declarations::Entry_Body_Block(Within))});
    }
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
    case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
    case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
    case Declaration_Kinds::AN_ENTRY_DECLARATION: {
      if (const Element self = itself(); !self.Is_Nil()) return self;
      return lists({Asis_Declarations::Parameters(Within)});
    }
    case Declaration_Kinds::A_TASK_DECLARATION:
    case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
      return lists({Asis_Declarations::Task_Declaration_Declarative_Items(Within, true),
                    Asis_Declarations::Task_Declaration_Private_Items(Within, true)});
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
      return lists({Body_Block_Items(Asis_Declarations::Task_Body_Block(Within))});
    case Declaration_Kinds::A_PROTECTED_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
      return lists({Asis_Declarations::Protected_Operations(Within, true)});
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
      return lists({Asis_Declarations::Protected_Body_Operations(Within, true)});
    default:
      return Nil_Element;
  }
}

}  // namespace Designations

// Resolves a designation text to its declaration. For lib/pkg.1.ada.Proc, the directory is cut
// off, pkg is looked up as a specification, and Proc is then searched for in its unit declaration.
Element Designated_Declaration(std::string_view Designation) {
  using namespace Designations;
  const std::string text(Designation);
  const std::size_t slash = text.rfind('/');
  const std::string f = slash == std::string::npos ? text : text.substr(slash + 1);
  const std::string u = Unit_Name_Part(f);
  const bool is_body = Contains(f, ".2.ada") || Contains(f, "'BODY");
  const bool is_spec = Contains(f, ".1.ada") || Contains(f, "'SPEC");
  const Compilation_Unit cu = Find_Unit(u, is_body, is_spec);
  if (cu.Is_Nil()) return Nil_Element;
  const std::string n = CU::Name(cu);
  const std::string r = Designation_Rest(n, f);
  const Element unit_declaration = CU::Unit_Declaration(cu);
  if (r.empty() || String_Utilities::Equal(r, n, true)) return unit_declaration;
  // An explicit mark for body or specification confines the search to the unit found, with no
  // second attempt in the other part.
  if (is_body || is_spec) return Find_Declaration(r, unit_declaration);
  const Element found = Find_Declaration(r, unit_declaration);
  if (!found.Is_Nil()) return found;
  // Without a mark, a name absent from the first unit found is sought in the body. If there is no
  // body, Find_Unit returns the library unit, and the repeated search ends in nil again.
  const Compilation_Unit body = Find_Unit(n, true, false);
  if (body.Is_Nil()) return Nil_Element;
  return Find_Declaration(r, CU::Unit_Declaration(body));
}

std::string Source_Suffix(Element Declaration) {
  return Declarations::Is_Visible_Outside_Unit(Declaration) ? ".1.ada" : ".2.ada";
}

namespace {

// Gives "" when there is no single name, as for a declaration of A and B together, or when a query
// throws. Callers use "" to mean unnamed.
std::string Lower_Name(Element X) {
  try {
    if (Asis_Elements::Element_Kind(X) == Asis::Element_Kinds::AN_ENTITY_NAME_DEFINITION) {
      return String_Utilities::Lower_Case(Names_And_Expressions::Name_Text(X));
    }
    const std::vector<Element> names = Asis_Declarations::Names(X);
    if (names.size() != 1) return "";
    return String_Utilities::Lower_Case(Names_And_Expressions::Name_Text(names.front()));
  } catch (...) {
    return "";
  }
}

// Works outwards to the unit declaration and joins the names on the way back. For X inside Inner
// inside Pkg it yields pkg.1.ada.inner if Pkg is visible outside. An enclosing declaration without
// a single name ends the climb with UNKNOWN_PARENT in place of the outer part.
std::string Parent_Prefix(Element X, Element Unit_Declaration, Compilation_Unit Unit) {
  const Element p = Declarations::Enclosing_Declaration(Asis_Elements::Enclosing_Element(X));
  const std::string lower = Lower_Name(p);
  if (lower.empty()) return "UNKNOWN_PARENT";
  if (Asis_Elements::Is_Identical(p, Unit_Declaration)) {
    return String_Utilities::Lower_Case(CU::Name(Unit)) + Source_Suffix(p);
  }
  return Parent_Prefix(p, Unit_Declaration, Unit) + "." + lower;
}

}  // namespace

// Builds the lower-case text form that Designated_Declaration reads, preceded by the directory
// part of the unit's unique name. If that name has no slash, the directory is empty and the result
// begins with "/".
std::string Declaration_Designation(Element E) {
  const Element d = Declarations::Enclosing_Declaration(E);
  const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(E);
  const Element unit_declaration = CU::Unit_Declaration(unit);
  const std::string unique = CU::Unique_Name(unit);
  const std::size_t slash = unique.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : unique.substr(0, slash);
  // The unit declaration has no parent prefix to build, so it is designated by unit name and
  // suffix alone, as is a declaration named Standard.
  if (Asis_Elements::Is_Identical(d, unit_declaration) || String_Utilities::Equal(Lower_Name(d), "standard", true)) {
    return dir + "/" + String_Utilities::Lower_Case(CU::Name(unit)) + Source_Suffix(unit_declaration);
  }
  return dir + "/" + Parent_Prefix(d, unit_declaration, unit) + "." + Lower_Name(d);
}

}  // namespace Ada_Program

/*
 * Turns path texts and designators into objects and derives the various display names from them.
 * Resolve expands variables, unifies slashes and picks a base directory from the first characters,
 * then marks the object good when the host can access the path. Parse splits a text into names for
 * Resolve, or follows a leading "_" into a list file, with Parse_State carrying the chain of open
 * files through the recursion. The naming functions work on the stored text and lean on
 * Without_Suffix, while the relative names climb parent directories.
 */
#include "environment/path_names.h"

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "environment/ada_utilities.h"
#include "environment/traversal_utilities.h"
#include "support/string_utilities.h"
#include "support/temporary_names.h"
#include "support/text_files.h"
#include "support/text_utilities.h"
#include "support/unix_support.h"

namespace Directory_Utilities::Path_Names {

namespace {

Object Good_When_Accessible(const std::string& Text) {
  return Make_Object(Text, Unix_Support::Is_Accessible(Text));
}

// The name a list file is known by while it is being read, so that a list
// file that names itself again is caught. Falls back to the name as written
// when the file has no canonical name.
std::string List_File_Identity(const std::string& File) {
  // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter. The
  // canonical form makes two spellings of one file, such as "l" and "./l", compare equal.
  std::unique_ptr<char, decltype(&std::free)> Real(::realpath(File.c_str(), nullptr), &std::free);
  return Real ? std::string(Real.get()) : File;
}

// What reading a designator text found wrong, for the message that rejects
// it: the list file being read, and the problems met.
struct Parse_State {
  // Canonical names of the list files being read, outermost first. The last one is the file whose
  // names are being resolved, and an empty chain means the text came straight from the caller.
  std::vector<std::string> Open_Files;
  // Null when the caller asked for no messages; problems are then dropped, and only the list's
  // flag and its bad objects show them.
  std::vector<std::string>* Problems = nullptr;

  void Problem(std::string Text) {
    if (Problems != nullptr) Problems->push_back(std::move(Text));
  }
};

void Add_Name(Object_List& List, std::string_view Name, Parse_State& State) {
  const std::string Trimmed = String_Utilities::Trim(Name, ' ');
  // Adjacent separators, as in "a, b", produce empty pieces; they are skipped rather than resolved
  // into bad objects.
  if (Trimmed.empty()) return;
  const Object O = Resolve(Trimmed);
  if (Is_Bad(O)) {
    Mark_Bad(List);
    // A bad name given directly by the caller is reported through the list alone; a message is
    // added only when the name stands in a list file, which the caller may not have seen.
    if (!State.Open_Files.empty()) {
      State.Problem("the list file " + State.Open_Files.back() + " names " + Trimmed + ", which does not exist");
    }
  }
  Add(List, O);
}

Object_List Parse(std::string_view Text, Parse_State& State) {
  Object_List List = Create_List();
  // An empty text is an error, not an empty selection: the list has no objects but is bad. This
  // also holds for a list file left with no names after trimming.
  if (Text.empty()) {
    Mark_Bad(List);
    return List;
  }
  // The "_" counts as a list file only at the start of the whole text, and everything after it is
  // the file name, separators included. In "a,_b" the second piece goes to Resolve instead, which
  // reads b as a file holding a single path.
  if (Text.front() == '_') {
    const std::string File(Text.substr(1));
    const std::string Identity = List_File_Identity(File);
    // Ends the parse with a list whose one object is the designator itself, marked bad, so that
    // the caller can still show what was rejected.
    auto Refuse = [&](std::string Problem) {
      Add(List, Make_Object(Text, false));
      Mark_Bad(List);
      State.Problem(std::move(Problem));
      return List;
    };
    if (std::find(State.Open_Files.begin(), State.Open_Files.end(), Identity) != State.Open_Files.end()) {
      // A list file that names itself, directly or through others: the
      // designator does not resolve.
      return Refuse("the list file " + Identity + " names itself through " + State.Open_Files.back());
    }
    // Tested before the file is read, so a long chain of distinct files, which the identity test
    // cannot catch, also ends at a fixed depth.
    if (State.Open_Files.size() >= Max_List_File_Nesting) {
      return Refuse("list files name further list files more than " + std::to_string(Max_List_File_Nesting) +
                    " deep (" + State.Open_Files.back() + " names " + File + ")");
    }
    std::string Names = String_Utilities::Trim(Text_Files::Read_File(File, true, true, ','), '\n');
    // Every kept line is followed by a comma; without dropping the last one
    // a list file naming a further list file would name "file," instead.
    while (!Names.empty() && (Names.back() == ',' || Names.back() == ' ' || Names.back() == '\n'))
      Names.pop_back();
    State.Open_Files.push_back(Identity);
    Object_List Result = Parse(Names, State);
    State.Open_Files.pop_back();
    return Result;
  }
  // Commas, blanks and line feeds all separate, so a name in a list cannot contain a blank. For
  // "a, b" the comma at 1 yields "a" and moves Start to 2, the blank at 2 yields an empty piece
  // and moves Start to 3, and the rest after the loop is "b".
  std::size_t Start = 0;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == ',' || C == ' ' || C == '\n') {
      Add_Name(List, Text.substr(Start, I - Start), State);
      Start = I + 1;
    }
  }
  if (Start < Text.size()) Add_Name(List, Text.substr(Start), State);
  Reset(List);
  return List;
}

}  // namespace

Object Resolve(std::string_view Text) {
  // Variables are expanded before the first character is examined, so a variable whose value
  // starts with "/" gives an absolute path. Normalizing comes last so that backslashes inside a
  // value are turned as well.
  const std::string T = Normalize(Expand_Variables(String_Utilities::Trim(Text, ' ').Chars()));
  // Unlike Nil_Object this nameless object is bad, so an empty entry is noticed by tests of the
  // flag.
  if (T.empty()) return Make_Object("", false);
  if (T.front() == '_') {
    // The file's text is taken as the finished path: it is not expanded, normalized or placed
    // under the current directory.
    const std::string Name =
        String_Utilities::Trim(Text_Files::Read_File(T.substr(1), true, true, '\n'), '\n');
    return Good_When_Accessible(Name);
  }
  if (T == ".") return Current_Directory();
  if (T == "..") return Traversal_Utilities::Enclosing_Object(Current_Directory());
  // Has to come before the test for a single leading dot, which would match as well. With an
  // enclosing object named "/a", "../x" becomes "/a/x". Only the first step is folded: "../../x"
  // becomes "/a/../x" and the host follows the rest.
  if (T.size() > 2 && T.compare(0, 2, "..") == 0) {
    const Object Parent = Traversal_Utilities::Enclosing_Object(Current_Directory());
    return Good_When_Accessible(Parent.Name() + T.substr(2));
  }
  // The dot is replaced by the current directory, so "./x" in "/a/b" gives "/a/b/x".
  if (T.front() == '.')
    return Good_When_Accessible(Unix_Support::Current_Directory() + T.substr(1));
  if (T.front() == '~') return Good_When_Accessible(Unix_Support::Home_Directory() + T.substr(1));
  if (T.front() == '/') return Good_When_Accessible(T);
  if (T.size() > 2 && T[1] == ':') return Good_When_Accessible(T);
  return Good_When_Accessible(Unix_Support::Current_Directory() + "/" + T);
}

Object_List Parse_Object_List(std::string_view Text) {
  Parse_State State;
  return Parse(Text, State);
}

Object_List Parse_Object_List(std::string_view Text, std::vector<std::string>& Problems) {
  Parse_State State;
  State.Problems = &Problems;
  return Parse(Text, State);
}

const std::string& Full_Name(const Object& O) { return O.Name(); }

// For an Ada unit this is the last dotted part without suffix: "/v/a.b.1.ada" is cut to "/v/a.b"
// and gives "b". Other objects keep their suffix, so "/v/x.cfg" gives "x.cfg"; the slash position
// found in the shortened text fits the full name because the cut only removes characters from the
// end.
std::string Simple_Name(const Object& O) {
  const std::string& N = O.Name();
  const std::string S = Without_Suffix(N);
  const std::size_t P = S.rfind('/');
  const std::size_t After_P = P == std::string::npos ? 0 : P + 1;
  if (Class_Of(O) != Object_Class::ADA_CLASS) return N.substr(std::min(After_P, N.size()));
  if (P == std::string::npos) return S;
  const std::size_t D = S.rfind('.');
  if (D != std::string::npos && D > P) return S.substr(D + 1);
  return S.substr(After_P);
}

// Keeps the dots that Simple_Name drops: "/v/a.b.1.ada" gives "a.b".
std::string Base_Name(const Object& O) {
  const std::string S = Without_Suffix(O.Name());
  const std::size_t P = S.rfind('/');
  return P == std::string::npos ? S : S.substr(P + 1);
}

std::string Unit_Name(const Object& O, bool With_Kind, bool Abbreviated) {
  if (Class_Of(O) != Object_Class::ADA_CLASS) return "";
  const std::string N = String_Utilities::Capitalize(Base_Name(O));
  if (!With_Kind) return N;
  // The kind is tested in this order: a specification first, then a subunit, which carries no
  // mark, and whatever remains is a body.
  if (Ada_Utilities::Is_Specification(O)) return N + (Abbreviated ? "'S" : "'Spec");
  if (Ada_Utilities::Is_Subunit(O)) return N;
  return N + (Abbreviated ? "'B" : "'Body");
}

std::string Temporary_Object(std::string_view Suffix) {
  return Temporary_Names::Temporary_Name(Suffix);
}

// A variable name runs from "$" to the next slash, so "$A.b/x" asks for "A.b". The recursion
// continues with the text after the name and never rescans a substituted value, so a value
// containing "$" cannot cause endless expansion.
std::string Expand_Variables(std::string_view Text) {
  const std::size_t Dollar = Text.find('$');
  if (Dollar == std::string_view::npos) return std::string(Text);
  const std::string Before(Text.substr(0, Dollar));
  const std::size_t Slash = Text.find('/', Dollar);
  if (Slash == std::string_view::npos) return Before + Expand_Variable(Text.substr(Dollar + 1));
  return Before + Expand_Variable(Text.substr(Dollar + 1, Slash - Dollar - 1)) +
         Expand_Variables(Text.substr(Slash));
}

std::string Expand_Variable(std::string_view Name) {
  const std::string Value = Unix_Support::Environment_Value(std::string(Name));
  // An unset variable and an empty one are treated alike: the name stays without its "$", so
  // "$LIB/x" becomes "LIB/x".
  return Value.empty() ? std::string(Name) : Value;
}

std::string Normalize(std::string_view Text) {
  std::string Result(Text);
  std::replace(Result.begin(), Result.end(), '\\', '/');
  return Lower_Drive(Result);
}

// Gives drive letters one spelling, "C:/Dir" becoming "c:/Dir", since names are later compared
// character by character.
std::string Lower_Drive(std::string_view Text) {
  const std::size_t Colon = Text.find(':');
  if (Colon == std::string_view::npos) return std::string(Text);
  return String_Utilities::Lower_Case(Text.substr(0, Colon)) + std::string(Text.substr(Colon));
}

std::string Strip_Attribute(std::string_view Text) {
  // Without an apostrophe find answers npos, and substr then takes the whole text.
  return std::string(Text.substr(0, Text.find('\'')));
}

// The attribute goes first, since it would hide the suffix: "x.1.ada'Body" becomes "x.1.ada" and
// then "x". The six characters cover the part digit along with ".ada". A ".rss" name matches none
// of the tests and keeps its suffix.
std::string Without_Suffix(std::string_view Text) {
  std::string S = Strip_Attribute(Text);
  std::size_t Cut = 0;
  if (Text_Utilities::Ends_With(".ada", S)) {
    Cut = 6;
  } else if (Text_Utilities::Ends_With(".ss", S)) {
    Cut = 3;
  } else if (Text_Utilities::Ends_With(".wrk", S) || Text_Utilities::Ends_With(".rel", S) ||
             Text_Utilities::Ends_With(".cfg", S)) {
    Cut = 4;
  }
  // The cut is limited to the length, because a text of just ".ada" has four characters and the
  // unsigned subtraction would wrap.
  S.resize(S.size() - std::min(Cut, S.size()));
  return S;
}

std::string Current_Directory_Name() { return Unix_Support::Current_Directory(); }

Object Current_Directory() {
  // Taken as good without asking the host, and normalized so that it compares equal to names that
  // went through Resolve.
  return Make_Object(Normalize(Unix_Support::Current_Directory()), true);
}

bool Is_Accessible(std::string_view Text) { return Unix_Support::Is_Accessible(std::string(Text)); }

std::string Join_Names(Object_List List, std::string_view Separator) {
  // All or nothing: one bad object anywhere in the list, even before the cursor, gives an empty
  // text instead of a partial one.
  if (Has_Bad_Objects(List)) return "";
  std::string Result;
  bool First = true;
  for (; !Done(List); Next(List)) {
    const std::string N = Value(List).Name();
    if (N.empty()) continue;
    if (!First) Result += Separator;
    Result += N;
    First = false;
  }
  return Result;
}

// Climbs from O to Base, collecting one simple name per level, and joins them in reverse because
// the innermost comes first. From "/s/v/d/f.txt" up to "/s/v" the parts are "f.txt" and "d",
// giving "d/f.txt". Equal objects give an empty text.
std::string Relative_Name(const Object& O, const Object& Base) {
  std::vector<std::string> Parts;
  Object X = O;
  while (!Same_Object(X, Base)) {
    // Reaching one of these means Base does not enclose O, and the full name is the answer. The
    // comparison with Base comes first, so the root itself can serve as Base.
    if (Is_Null(X) || Is_Bad(X) || Is_Root(X)) return O.Name();
    Parts.push_back(Is_Ada_Unit(X) ? Unit_Name(X, false, false) : Simple_Name(X));
    X = Traversal_Utilities::Parent_Directory(X);
  }
  std::string Result;
  for (auto Part = Parts.rbegin(); Part != Parts.rend(); ++Part) {
    if (!Result.empty()) Result += '/';
    Result += *Part;
  }
  return Result;
}

std::string View_Relative_Name(const Object& O) {
  const Object View = Traversal_Utilities::Enclosing_View(O);
  // An object outside any view keeps its full name.
  return Is_Null(View) ? O.Name() : Relative_Name(O, View);
}

std::string Subsystem_Relative_Name(const Object& O) {
  const Object Subsystem = Traversal_Utilities::Enclosing_Subsystem(O);
  return Is_Null(Subsystem) ? O.Name() : Relative_Name(O, Subsystem);
}

// Accepts ASCII letters, digits and single inner underscores, starting with a letter: "A_1"
// passes, while "1A", "A_" and "A__B" do not.
bool Is_Identifier(std::string_view Text) {
  if (Text.empty()) return false;
  auto Is_Letter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); };
  if (!Is_Letter(Text.front()) || Text.back() == '_') return false;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '_') {
      if (I > 0 && Text[I - 1] == '_') return false;
    } else if (!Is_Letter(C) && !(C >= '0' && C <= '9')) {
      return false;
    }
  }
  return true;
}

// Checks each piece between dots as an identifier. In "A.B" the dot at 1 ends "A" and Start moves
// to 2 for "B". A trailing dot puts Start at the text's length, where substr is still allowed and
// gives an empty piece, which is refused; "A..B" fails the same way.
bool Is_Expanded_Name(std::string_view Text) {
  std::size_t Start = 0;
  while (true) {
    const std::size_t Dot = Text.find('.', Start);
    if (!Is_Identifier(Text.substr(Start, Dot == std::string_view::npos ? Dot : Dot - Start)))
      return false;
    if (Dot == std::string_view::npos) return true;
    Start = Dot + 1;
  }
}

// A drive letter and colon are enough, with no slash needed after them, so "c:x" counts as
// absolute.
bool Is_Absolute_Path(std::string_view Text) {
  if (!Text.empty() && Text.front() == '/') return true;
  return Text.size() >= 2 &&
         ((Text[0] >= 'A' && Text[0] <= 'Z') || (Text[0] >= 'a' && Text[0] <= 'z')) &&
         Text[1] == ':';
}

// Directories keep their case and only the part after the last slash is lowered: "/Src/Foo.Ada"
// becomes "/Src/foo.ada". Without a slash the whole text is lowered.
std::string Lower_Last_Segment(std::string_view Text) {
  const std::size_t P = Text.rfind('/');
  const std::size_t Start = P == std::string_view::npos ? 0 : P + 1;
  return std::string(Text.substr(0, Start)) + String_Utilities::Lower_Case(Text.substr(Start));
}

}  // namespace Directory_Utilities::Path_Names

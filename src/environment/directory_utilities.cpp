/*
 * Builds environment objects, tells their class from name suffix and file status, and keeps
 * ordered lists of them. List nodes come from one process-wide pool: Add takes a node, Release
 * returns a whole chain, and a list value merely points into the pool. Functions that take a list
 * by value move their own copy of the cursor and start where it stands, not at the first node.
 * Because copies share nodes, Release has to wait until no copy is used any more.
 */
#include "environment/directory_utilities.h"

#include <sys/stat.h>
#include <unistd.h>

#include <deque>

#include "environment/path_names.h"
#include "support/string_utilities.h"
#include "support/text_files.h"
#include "support/text_io.h"
#include "support/text_utilities.h"
#include "support/unix_support.h"

namespace Directory_Utilities {

// ---- Objects ---------------------------------------------------------------

Object Make_Object(std::string_view Name, bool Is_Good) {
  Object O;
  O.Name_ = String_Utilities::Trim(Name, ' ');
  O.Is_Good_ = Is_Good;
  // The length is tested after trimming, so outer blanks do not count. A trimmed name of 300
  // characters keeps its first 256 and turns bad, which is the pair of facts Is_Too_Long and
  // Object_Image test for later.
  if (O.Name_.size() > Maximum_Name_Length) {
    O.Name_.resize(Maximum_Name_Length);
    O.Is_Good_ = false;
  }
  return O;
}

Object Nil_Object() { return Object(); }

const std::string& Name(const Object& O) { return O.Name(); }
bool Is_Null(const Object& O) { return O.Name().empty(); }
bool Is_Bad(const Object& O) { return !O.Is_Good(); }
// Nil_Object is good but has no name, so Is_Bad and Is_Valid both answer false for it; a caller
// looking for a usable result needs this test, not just the flag.
bool Is_Valid(const Object& O) { return O.Is_Good() && !O.Name().empty(); }
bool Is_Too_Long(const Object& O) { return !O.Is_Good() && O.Name().size() == Maximum_Name_Length; }
// The good flag takes no part, so a good and a bad object with the same name are the same object.
bool Same_Object(const Object& Left, const Object& Right) { return Left.Name() == Right.Name(); }
long long Hash(const Object& O) { return String_Utilities::Hash(O.Name()); }
Object Copy(const Object& O) { return O; }
long long Exists(const Object& O) { return Unix_Support::Modification_Seconds(O.Name()); }
Date_Time::Calendar_Time Modification_Time(const Object& O) {
  return Unix_Support::Modification_Time(O.Name());
}
bool Is_Root(const Object& O) { return O.Name() == "/"; }
std::string Root_Prefix(const Object& O) {
  return !O.Name().empty() && O.Name().front() == '/' ? "/" : "";
}

Object_Class Class_Of(const Object& O) {
  const std::string& N = O.Name();
  if (Text_Utilities::Ends_With(".1.ada", N) || Text_Utilities::Ends_With(".2.ada", N))
    return Object_Class::ADA_CLASS;
  // The suffix includes its dot, so "x.rss" does not match ".ss" and the order of these two tests
  // does not matter.
  if (Text_Utilities::Ends_With(".ss", N)) return Object_Class::SUBSYSTEM_CLASS;
  if (Text_Utilities::Ends_With(".rss", N)) return Object_Class::RSS_CLASS;
  if (Text_Utilities::Ends_With(".wrk", N) || Text_Utilities::Ends_With(".rel", N))
    return Object_Class::VIEW_CLASS;
  if (Text_Utilities::Ends_With(".cfg", N)) return Object_Class::CONFIGURATION_CLASS;
  // The host's directory and file tests raise for a name without status; such
  // a name is simply of no known class.
  struct stat Status {};
  // The suffix tests above return first, so the host is asked only about names without a known
  // suffix. stat follows symbolic links: a link to a directory counts as a directory, and a
  // dangling link as unknown.
  if (N.empty() || ::stat(N.c_str(), &Status) != 0) return Object_Class::UNKNOWN_CLASS;
  if (S_ISDIR(Status.st_mode)) return Object_Class::DIRECTORY_CLASS;
  if (S_ISREG(Status.st_mode)) return Object_Class::FILE_CLASS;
  return Object_Class::UNKNOWN_CLASS;
}

bool Is_Directory(const Object& O) { return Class_Of(O) == Object_Class::DIRECTORY_CLASS; }
bool Is_Configuration(const Object& O) { return Class_Of(O) == Object_Class::CONFIGURATION_CLASS; }
bool Is_Ada_Unit(const Object& O) { return Class_Of(O) == Object_Class::ADA_CLASS; }
bool Is_File(const Object& O) { return Class_Of(O) == Object_Class::FILE_CLASS; }
bool Is_Subsystem(const Object& O) {
  const Object_Class C = Class_Of(O);
  return C == Object_Class::SUBSYSTEM_CLASS || C == Object_Class::RSS_CLASS;
}
bool Is_View(const Object& O) {
  const Object_Class C = Class_Of(O);
  return C == Object_Class::VIEW_CLASS || C == Object_Class::RSS_CLASS;
}

// Decided by the suffix alone, without asking the file system, so a view that does not exist still
// has a kind.
View_Kind View_Kind_Of(const Object& O) {
  if (Text_Utilities::Ends_With(".wrk", O.Name())) return View_Kind::A_WORKING_VIEW;
  if (Text_Utilities::Ends_With(".rel", O.Name())) return View_Kind::A_RELEASED_VIEW;
  return View_Kind::NOT_A_VIEW;
}

std::string Object_Image(const Object& O) {
  if (O.Is_Good()) return O.Name() + " is good";
  if (O.Name().size() == Maximum_Name_Length)
    return O.Name() + " is greater than the maximum length";
  return O.Name() + " does not resolve.";
}

std::string Status_Image(const Object& O) { return (O.Is_Good() ? "GOOD " : "BAD  ") + O.Name(); }

// ---- Object lists ----------------------------------------------------------

struct Object_List::Node {
  Object Item;
  Node* Next = nullptr;
};

// Nodes of every list come from one pool that lives as long as the process;
// released nodes are kept on a free chain and taken again before the pool
// grows, so a node is never freed while a list copy may still point at it.
struct Node_Pool {
  // A deque that grows at its end leaves existing elements where they are, so the raw node
  // pointers held by lists stay valid. A vector would move the nodes and break every list.
  std::deque<Object_List::Node> Storage;
  Object_List::Node* Free_First = nullptr;
  Object_List::Node* Free_Last = nullptr;

  Object_List::Node* Take(const Object& O) {
    Object_List::Node* N;
    if (Free_First != nullptr) {
      N = Free_First;
      Free_First = N->Next;
      // When the last free node is taken, the tail must be cleared too; otherwise the next
      // Give_Back would link its chain behind a node that is now part of a list.
      if (Free_First == nullptr) Free_Last = nullptr;
    } else {
      N = &Storage.emplace_back();
    }
    N->Item = O;
    // A reused node still points at the next free node; without this cut the list would run on
    // into the free chain.
    N->Next = nullptr;
    return N;
  }

  // Joins a whole chain to the end of the free chain without walking it, so the cost does not
  // depend on the list's length. First is null for an empty list, and Last is then null as well.
  void Give_Back(Object_List::Node* First, Object_List::Node* Last) {
    if (First == nullptr) return;
    Last->Next = nullptr;
    if (Free_Last == nullptr) {
      Free_First = First;
    } else {
      Free_Last->Next = First;
    }
    Free_Last = Last;
  }

  static Node_Pool& Instance() {
    static Node_Pool Pool;
    return Pool;
  }
};

Object_List Create_List() { return Object_List(); }
Object_List Null_List() { return Object_List(); }

// Appends in constant time through Last_. Append through one copy of a list only: another copy
// keeps its old Last_, and adding through that one would overwrite the link and drop the nodes
// added since. A cursor already past the end of a non-empty list stays there, as only the first
// node sets it.
void Add(Object_List& List, const Object& O) {
  Object_List::Node* N = Node_Pool::Instance().Take(O);
  if (List.First_ == nullptr) {
    List.First_ = N;
    List.Last_ = N;
    List.Current_ = N;
  } else {
    List.Last_->Next = N;
    List.Last_ = N;
  }
  if (!O.Is_Good()) List.All_Good_ = false;
}

void Reset(Object_List& List) { List.Current_ = List.First_; }

void Next(Object_List& List) {
  if (List.Current_ != nullptr) List.Current_ = List.Current_->Next;
}

bool Done(const Object_List& List) { return List.Current_ == nullptr; }

Object Value(const Object_List& List) {
  return List.Current_ == nullptr ? Nil_Object() : List.Current_->Item;
}

bool Is_Empty(const Object_List& List) { return List.First_ == nullptr; }

// Walks the nodes on each call, so the cost grows with the list, and the cursor has no influence
// on the count.
std::size_t Length(const Object_List& List) {
  std::size_t Count = 0;
  for (const Object_List::Node* N = List.First_; N != nullptr; N = N->Next) ++Count;
  return Count;
}

bool Is_Member(Object_List List, const Object& O) {
  for (; !Done(List); Next(List)) {
    if (Same_Object(Value(List), O)) return true;
  }
  return false;
}

bool Has_Bad_Objects(const Object_List& List) { return !List.All_Good_; }
void Mark_Bad(Object_List& List) { List.All_Good_ = false; }

// The flag is worked out anew by Add from the objects copied. A list that is bad only through
// Mark_Bad, or through an object before the cursor, therefore gives a copy that is all good.
Object_List Copy_List(Object_List List) {
  Object_List Result;
  for (; !Done(List); Next(List)) Add(Result, Value(List));
  Reset(Result);
  return Result;
}

void Release(Object_List& List) {
  Node_Pool::Instance().Give_Back(List.First_, List.Last_);
  List.First_ = nullptr;
  List.Last_ = nullptr;
  List.Current_ = nullptr;
}

std::vector<Object> To_Vector(Object_List List) {
  std::vector<Object> Result;
  for (; !Done(List); Next(List)) Result.push_back(Value(List));
  return Result;
}

std::string Image(Object_List List) {
  // The flag covers the whole list, while the loop starts at the cursor. A list marked bad without
  // holding a bad object thus yields an empty text rather than the good message.
  if (!Has_Bad_Objects(List)) return "Iterator is good";
  std::string Text;
  for (; !Done(List); Next(List)) {
    const Object O = Value(List);
    if (!O.Is_Good()) Text += Object_Image(O) + '\n';
  }
  return String_Utilities::Trim(Text, '\n');
}

std::string Status_List_Image(Object_List List) {
  std::string Text;
  for (; !Done(List); Next(List)) Text += Status_Image(Value(List)) + '\n';
  return Text;
}

void Write_List(Object_List List, const std::string& File_Name) {
  Text_Io::File_Type Out;
  Text_Io::Create(Out, File_Name);
  for (; !Done(List); Next(List)) Text_Io::Put_Line(Out, Value(List).Name());
  Text_Io::Close(Out);
}

Object_List Read_Object_List(const std::string& File_Name) {
  const std::string Text = Text_Files::Read_File(File_Name, true, true, ' ');
  // Parse_Object_List marks the list bad when its text is empty, so a file without names has to be
  // caught here to give an all-good list.
  if (Text.find_first_not_of(" \n\t") == std::string::npos) return Null_List();
  return Path_Names::Parse_Object_List(Text);
}

void Create_Directory(const std::string& Name) {
  Unix_Support::Create_Directory(Name, Unix_Support::All_Permissions);
}

std::string Delete_File(const std::string& Name) {
  if (::unlink(Name.c_str()) == 0) return "";
  return "Could not delete file " + Name;
}

}  // namespace Directory_Utilities

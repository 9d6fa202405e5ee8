// Environment objects: everything the command touches in the environment
// (subsystems, views, configurations, directories, Ada unit files, plain
// files) is a path name plus a flag that tells whether the name resolved.
//
// This header holds the object type, the classification of an object by its
// name, the ordered object list with its built-in cursor, the images used in
// messages and the two list files. Path resolution lives in path_names.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/date_time.h"

namespace Directory_Utilities {

// Longest name an object holds; a longer name is cut and the object is bad.
inline constexpr std::size_t Maximum_Name_Length = 256;

// An environment object: a full path name (blanks trimmed, at most 256
// characters) and whether it resolved. A default object is Nil_Object.
class Object {
 public:
  Object() = default;

  const std::string& Name() const { return Name_; }
  bool Is_Good() const { return Is_Good_; }

 private:
  friend Object Make_Object(std::string_view Name, bool Is_Good);
  std::string Name_;
  bool Is_Good_ = true;
};

// Kinds of objects, told by the name (see Class_Of). LIBRARY_CLASS is never
// answered by Class_Of; it exists for callers that name it.
enum class Object_Class {
  UNKNOWN_CLASS,
  LIBRARY_CLASS,
  SUBSYSTEM_CLASS,
  VIEW_CLASS,
  RSS_CLASS,
  CONFIGURATION_CLASS,
  DIRECTORY_CLASS,
  ADA_CLASS,
  FILE_CLASS
};

enum class View_Kind { A_WORKING_VIEW, A_RELEASED_VIEW, A_CODE_ONLY_VIEW, A_RSS_VIEW, NOT_A_VIEW };

// ---- Objects ---------------------------------------------------------------

// Trims blanks from both ends of Name; a trimmed name longer than 256
// characters is cut to its first 256 and the object is then bad whatever
// Is_Good says.
Object Make_Object(std::string_view Name, bool Is_Good);
// The object with an empty name that is good; operations that find nothing
// answer it.
Object Nil_Object();

const std::string& Name(const Object& O);
bool Is_Null(const Object& O);      // the name is empty
bool Is_Bad(const Object& O);       // not good
bool Is_Valid(const Object& O);     // good and the name is not empty
bool Is_Too_Long(const Object& O);  // bad and the name has exactly 256 characters
// The full names are equal character for character (case matters).
bool Same_Object(const Object& Left, const Object& Right);
long long Hash(const Object& O);
Object Copy(const Object& O);
// Modification time of the object's file in seconds since 1970, 0 when its
// status cannot be read.
long long Exists(const Object& O);
// Modification time of the object's file; POSIX.POSIX_ERROR when its status
// cannot be read.
Date_Time::Calendar_Time Modification_Time(const Object& O);
bool Is_Root(const Object& O);
std::string Root_Prefix(const Object& O);  // "/" when the name starts with "/"

// Class of an object: first by the suffix of its name (".1.ada"/".2.ada",
// ".ss", ".rss", ".wrk"/".rel", ".cfg", case-sensitive, whether or not the
// object exists), then by the file system (directory, regular file); a name
// that does not exist and has none of the suffixes is UNKNOWN_CLASS.
Object_Class Class_Of(const Object& O);
bool Is_Directory(const Object& O);
bool Is_Configuration(const Object& O);
bool Is_Ada_Unit(const Object& O);
bool Is_File(const Object& O);
bool Is_Subsystem(const Object& O);  // SUBSYSTEM_CLASS or RSS_CLASS
bool Is_View(const Object& O);       // VIEW_CLASS or RSS_CLASS
View_Kind View_Kind_Of(const Object& O);

// "<name> is good", "<name> is greater than the maximum length" or
// "<name> does not resolve.".
std::string Object_Image(const Object& O);
// "GOOD <name>" or "BAD  <name>".
std::string Status_Image(const Object& O);

// ---- Object lists ----------------------------------------------------------
//
// An ordered list of objects with a cursor and an All_Good flag. The list is
// a small value: copies share the nodes but each copy has its own cursor, so
// a function that takes a list by value and walks it leaves the caller's
// cursor where it was. Walks that start "from the cursor" are noted below;
// a list built only with Add has its cursor on its first node.
class Object_List {
 public:
  Object_List() = default;  // the empty list, All_Good True

 private:
  struct Node;
  friend struct Node_Pool;
  friend void Add(Object_List& List, const Object& O);
  friend void Reset(Object_List& List);
  friend void Next(Object_List& List);
  friend bool Done(const Object_List& List);
  friend Object Value(const Object_List& List);
  friend bool Is_Empty(const Object_List& List);
  friend std::size_t Length(const Object_List& List);
  friend bool Has_Bad_Objects(const Object_List& List);
  friend void Mark_Bad(Object_List& List);
  friend void Release(Object_List& List);

  Node* First_ = nullptr;
  Node* Last_ = nullptr;
  Node* Current_ = nullptr;
  bool All_Good_ = true;
};

Object_List Create_List();
Object_List Null_List();

// Appends O; the first object added to an empty list also becomes the
// cursor. A bad object clears All_Good.
void Add(Object_List& List, const Object& O);
void Reset(Object_List& List);          // cursor to the first node
void Next(Object_List& List);           // no effect past the end
bool Done(const Object_List& List);     // cursor past the end
Object Value(const Object_List& List);  // Nil_Object when Done
bool Is_Empty(const Object_List& List);
std::size_t Length(const Object_List& List);  // counted from the first node
// Some object from the cursor on has the same full name as O.
bool Is_Member(Object_List List, const Object& O);
bool Has_Bad_Objects(const Object_List& List);
void Mark_Bad(Object_List& List);
// A new list with copies of the objects from the cursor on, cursor reset.
Object_List Copy_List(Object_List List);
// Gives the list's nodes back for reuse by later Add calls; the list is left
// empty, All_Good unchanged. Other copies of the list must not be used after.
void Release(Object_List& List);
// The objects from the cursor on, in order.
std::vector<Object> To_Vector(Object_List List);

// "Iterator is good" when All_Good; otherwise the Object_Image of every bad
// object from the cursor on, one per line, no line feed at either end.
std::string Image(Object_List List);
// Status_Image of every object from the cursor on, each followed by a line
// feed.
std::string Status_List_Image(Object_List List);

// Writes the full names of the objects from the cursor on, one per line,
// replacing any file of that name. The language's I/O exceptions pass
// (a file that cannot be created).
void Write_List(Object_List List, const std::string& File_Name);
// Reads a list file: "--" comments and empty lines dropped, names separated
// by blanks, commas or line feeds, each resolved (Path_Names). A file with
// no names gives the empty, all-good list.
Object_List Read_Object_List(const std::string& File_Name);

// Creates a directory with every permission bit asked (the process's
// file-creation mask applies). Raises UNIX_SUPPORT.ERROR on failure.
void Create_Directory(const std::string& Name);
// Removes the file (no command is run); never raises. Answers "" when the
// file is removed, else the warning "Could not delete file <name>" for the
// caller to log.
std::string Delete_File(const std::string& Name);

}  // namespace Directory_Utilities

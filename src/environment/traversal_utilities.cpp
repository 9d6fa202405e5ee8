/*
 * Climbs and walks the object hierarchy, working from the spelling of full names and resolving
 * each result again. Upward there are two routes: Parent_Directory follows the folders, while
 * Enclosing_Object also passes through the parent units of Ada files. Downward, the collecting
 * functions share Collect, which runs one Collector over the listed objects and reads each folder
 * through Children. The Collector's memory of names and folders lasts for that one run, so
 * separate calls do not affect each other.
 */
#include "environment/traversal_utilities.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "environment/ada_utilities.h"
#include "environment/class_traversal.h"
#include "environment/configuration_utilities.h"
#include "environment/environment_files.h"
#include "environment/path_names.h"
#include "support/hash_maps.h"

namespace Directory_Utilities::Traversal_Utilities {

using Path_Names::Resolve;

namespace {

// The directory that holds N: the object the text before its last "/"
// resolves to; Nil_Object for a name without "/", the root for "/".
Object Directory_Of(const std::string& N) {
  const std::size_t P = N.rfind('/');
  if (P == std::string::npos) return Nil_Object();
  // The root is its own parent, so a loop that climbs must test for it to end.
  if (N == "/") return Make_Object("/", true);
  return Resolve(N.substr(0, P));
}

bool Can_Hold_Objects(Object_Class C) {
  return C == Object_Class::SUBSYSTEM_CLASS || C == Object_Class::VIEW_CLASS ||
         C == Object_Class::RSS_CLASS || C == Object_Class::DIRECTORY_CLASS;
}

// The objects one walk has collected, by full name. Names are hashed as
// they are spelled, so two files whose names differ only in letter case are
// told apart (unless they happen to share a bucket, where the map compares
// without regard to case).
using Object_Id_Map =
    Hash_Maps::Map<"DIRECTORY_UTILITIES.TRAVERSAL_UTILITIES.OBJECT_MAP.OBJECT_ID_MAP", 800, bool>;

// Gathers the result of one walk. Descend finds the objects and Consider decides which are kept,
// so the class filter limits what is returned but not which folders are entered.
class Collector {
 public:
  Collector(std::optional<Object_Class> Class, bool Drop_Duplicates, Object_List Exclude)
      : Class_(Class), Drop_Duplicates_(Drop_Duplicates), Exclude_(std::move(Exclude)) {}

  void Consider(const Object& O) {
    // The class is tested before the name is recorded, so Seen_ holds only objects that were
    // taken.
    if (Class_ && Class_Of(O) != *Class_) return;
    if (Drop_Duplicates_) {
      try {
        // Multiply_Defined is the ordinary sign of a repeated name here, not an error to report.
        Seen_.Define(O.Name(), true, true);
      } catch (const Object_Id_Map::Multiply_Defined&) {
        return;  // collected already
      }
    }
    Add(Result_, O);
  }

  void Descend(const Object& O) {
    if (!Can_Hold_Objects(Class_Of(O))) return;
    // A directory the walk has entered already (reached again through a
    // symbolic link: a loop, or a second way to the same folder) is not
    // walked a second time, so that every walk ends.
    struct stat Status {};
    // Device and inode identify a folder whatever name led to it, which a comparison of names
    // could not do across links. The set is used with or without Drop_Duplicates. Only the
    // contents are skipped on a second visit: the caller still passes the folder itself to
    // Consider under its other name.
    if (::stat(O.Name().c_str(), &Status) == 0 &&
        !Entered_.insert({Status.st_dev, Status.st_ino}).second) {
      return;
    }
    for (const Object& C : To_Vector(Children(O, false))) {
      // Tested before both calls, so an excluded folder hides everything that would be reached
      // through it.
      if (Is_Member(Exclude_, C)) continue;
      // Going down first puts contents before their folder: a folder "a" holding "x" yields "a/x",
      // then "a".
      Descend(C);
      Consider(C);
    }
  }

  bool Is_Excluded(const Object& O) const { return Is_Member(Exclude_, O); }
  Object_List Result() const { return Result_; }

 private:
  std::optional<Object_Class> Class_;
  bool Drop_Duplicates_;
  Object_List Exclude_;
  Object_List Result_;
  Object_Id_Map Seen_;
  std::set<std::pair<dev_t, ino_t>> Entered_;
};

// A listed object comes before its contents, unlike the folders met below it. All listed objects
// share one Collector: for the list "a", "a/b" the contents of "a/b" are collected while walking
// "a" and not again, but "a/b" itself appears twice when Include_Listed is set and Drop_Duplicates
// is not.
Object_List Collect(Object_List List, bool Include_Listed, bool Drop_Duplicates,
                    std::optional<Object_Class> Class, Object_List Exclude) {
  Collector Walk(Class, Drop_Duplicates, std::move(Exclude));
  for (const Object& O : To_Vector(List)) {
    if (Walk.Is_Excluded(O)) continue;
    if (Include_Listed) Walk.Consider(O);
    Walk.Descend(O);
  }
  return Walk.Result();
}

Object_List Single(const Object& O) {
  Object_List List = Create_List();
  Add(List, O);
  return List;
}

}  // namespace

Object Parent_Directory(const Object& O) { return Directory_Of(O.Name()); }

// Cuts the last component off the unit name and puts back the suffix of the parent's file. In
// "/s.ss/v.wrk/p.q.2.ada" the segment starts at 12, the suffix at 15 and the dot is found at 13,
// so a subunit leads to "/s.ss/v.wrk/p.2.ada" and a child unit to "/s.ss/v.wrk/p.1.ada".
Object Enclosing_Object(const Object& O) {
  const std::string& N = O.Name();
  const std::size_t P = N.rfind('/');
  const std::size_t Segment = P == std::string::npos ? 0 : P + 1;
  switch (Class_Of(O)) {
    case Object_Class::ADA_CLASS: {
      // The dots of the unit's expanded name lie between the last "/" and
      // the file's own ".1.ada" or ".2.ada".
      const std::size_t Suffix = N.size() - 6;
      // The search starts just before the suffix, and the test against Segment keeps Suffix - 1
      // from wrapping when nothing precedes the suffix.
      const std::size_t D = Suffix > Segment ? N.rfind('.', Suffix - 1) : std::string::npos;
      // A dot left of the segment belongs to a folder such as "v.wrk", not to the unit name.
      if (D == std::string::npos || D < Segment) return Directory_Of(N);
      if (Ada_Utilities::Is_Subunit(O)) return Resolve(N.substr(0, D) + ".2.ada");
      if (Ada_Utilities::Is_Child_Unit(O)) return Resolve(N.substr(0, D) + ".1.ada");
      return Directory_Of(N);
    }
    case Object_Class::UNKNOWN_CLASS: {
      const std::size_t D = N.rfind('.');
      if (D == std::string::npos || D < Segment) return Directory_Of(N);
      const std::string Prefix = N.substr(0, D);
      const std::string Mid = N.substr(Segment, D - Segment);
      const Object Parent = Resolve(Prefix);
      // For "/d/p.q.r" the prefix "/d/p.q" is returned even if it does not exist, so a caller can
      // go on climbing by name. For "/d/p.q" an existing "/d/p" comes first, then "/d/p.1.ada",
      // and failing both the bad object "/d/p".
      if (Mid.find('.') != std::string::npos || Parent.Is_Good()) return Parent;
      const Object Spec = Resolve(Prefix + ".1.ada");
      return Spec.Is_Good() ? Spec : Parent;
    }
    default:
      return Directory_Of(N);
  }
}

Object Enclosing_Subsystem(const Object& O) {
  if (Is_Bad(O) || Is_Null(O) || Is_Root(O)) return Nil_Object();
  // Climbs by folders rather than by Enclosing_Object, so no parent unit is looked up on the way.
  const Object Q = Parent_Directory(O);
  if (Is_Subsystem(Q)) return Q;
  return Enclosing_Subsystem(Q);
}

Object Enclosing_View(const Object& O) {
  if (Is_Bad(O) || Is_Null(O) || Is_Root(O)) return Nil_Object();
  const Object Q = Parent_Directory(O);
  if (Is_View(Q)) return Q;
  return Enclosing_View(Q);
}

Object_List Children(const Object& O, bool Include_Hidden) {
  std::vector<std::string> Names = Environment_Files::Directory_Entries(O.Name());
  // The host returns entries in no useful order; name order keeps every walk
  // (and so the order of units) reproducible.
  std::sort(Names.begin(), Names.end());
  Object_List List = Create_List();
  for (const std::string& Entry : Names) {
    // "." and ".." are dropped even with Include_Hidden, as they would lead a walk back to this
    // folder and its parent. The test for an empty name also guards the call of front below.
    if (Entry.empty() || Entry == "." || Entry == "..") continue;
    if (Entry.front() == '.' && !Include_Hidden) continue;
    Add(List, Resolve(O.Name() + "/" + Entry));
  }
  return List;
}

Object_List Collect_Objects(Object_List List, bool Include_Listed, bool Drop_Duplicates,
                            Object_Class Class, Object_List Exclude) {
  return Collect(std::move(List), Include_Listed, Drop_Duplicates, Class, std::move(Exclude));
}

Object_List Collect_All_Objects(Object_List List, bool Include_Listed, bool Drop_Duplicates,
                                Object_List Exclude) {
  return Collect(std::move(List), Include_Listed, Drop_Duplicates, std::nullopt,
                 std::move(Exclude));
}

Object_List Views_Of(Object_List List) {
  Object_List Views = Class_Traversal::Empty_Set();
  // Starts from the first object wherever the cursor stood; the collecting functions do not reset
  // the list.
  Reset(List);
  for (const Object& O : To_Vector(List)) {
    switch (Class_Of(O)) {
      case Object_Class::VIEW_CLASS:
      case Object_Class::RSS_CLASS:
        Class_Traversal::Add_Unique(O, Views);
        break;
      case Object_Class::CONFIGURATION_CLASS:
        for (const Object& Member : To_Vector(Configuration_Utilities::Members(O)))
          Class_Traversal::Add_Unique(Member, Views);
        break;
      case Object_Class::DIRECTORY_CLASS:
      case Object_Class::ADA_CLASS:
      case Object_Class::FILE_CLASS: {
        const Object View = Enclosing_View(O);
        // Drops a file or directory that lies in no view.
        if (!Is_Bad(View)) Class_Traversal::Add_Unique(View, Views);
        break;
      }
      default:
        break;
    }
  }
  return Views;
}

// O itself does not count as its own container. From a child unit file the climb goes through the
// parent's specification file, so that file encloses the child just as the view does.
bool Is_Enclosed_By(const Object& O, const Object& Container) {
  Object X = O;
  while (true) {
    const Object Up = Enclosing_Object(X);
    // Compared before the stop conditions, so that the root can be found as a container.
    if (Same_Object(Up, Container)) return true;
    if (Is_Null(Up) || Is_Bad(Up) || Is_Root(Up) || Same_Object(Up, X)) return false;
    X = Up;
  }
}

bool Is_Child_Of(const Object& O, const Object& Parent) {
  return Same_Object(Enclosing_Object(O), Parent);
}

Object_List All_Descendants(const Object& O) {
  return Collect(Single(O), false, false, std::nullopt, Create_List());
}

Object_List Objects_Of_Class_Below(const Object& O, Object_Class Class) {
  return Collect(Single(O), false, false, Class, Create_List());
}

Object Latest_Object(Object_List List) {
  Object Latest = Nil_Object();
  long long Latest_Time = 0;
  bool Found = false;
  for (const Object& O : To_Vector(List)) {
    const long long Time = Exists(O);
    // Found lets the first object win whatever its time, even zero. The strict comparison keeps
    // the earlier of equals: times 5, 9, 9 give the second object.
    if (!Found || Time > Latest_Time) {
      Latest = O;
      Latest_Time = Time;
      Found = true;
    }
  }
  return Latest;
}

}  // namespace Directory_Utilities::Traversal_Utilities

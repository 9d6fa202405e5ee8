/*
 * Expands a configuration file into a flat sequence of members and answers queries from that
 * sequence. Read walks one file, calls itself for nested configurations and appends everything
 * else to a vector shared by the whole recursion. Members turns that vector into an object list,
 * which the subsystem and image functions then walk. Nothing is cached, so each call reads the
 * files again.
 */
#include "environment/configuration_utilities.h"

#include <algorithm>
#include <new>

#include "environment/environment_files.h"
#include "environment/path_names.h"
#include "environment/traversal_utilities.h"
#include "support/string_utilities.h"

namespace Directory_Utilities::Configuration_Utilities {

namespace {

void Read(const Object& Config, std::vector<Object>& Sequence, std::vector<std::string>& Reading) {
  const std::string& File = Config.Name();
  // Reading holds just the files on the current chain of nesting, compared by name. A
  // configuration named twice side by side is expanded twice, while a.cfg naming b.cfg naming
  // a.cfg is refused at the second a.cfg.
  if (std::find(Reading.begin(), Reading.end(), File) != Reading.end())
    throw Configuration_Open_Failure(File + " names itself through its nested configurations");
  std::vector<std::string> Lines;
  try {
    Lines = Environment_Files::Lines_Of(File);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // Missing, not a file, or unreadable.
    throw Configuration_Open_Failure(File + " cannot be read");
  }
  Reading.push_back(File);
  for (const std::string& Line : Lines) {
    const std::string Entry = String_Utilities::Trim(Line, ' ');
    if (Entry.empty() || Entry.front() == '#') continue;
    Object Member;
    try {
      Member = Path_Names::Resolve(Entry);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception&) {
      // A "_file" entry naming an unreadable file, or a failed host query.
      throw Configuration_Open_Failure(File + " holds an entry that cannot be resolved: " + Entry);
    }
    // The suffix decides the class, so a missing ".cfg" entry also goes into Read and raises there
    // instead of becoming a bad member.
    if (Class_Of(Member) == Object_Class::CONFIGURATION_CLASS) {
      Read(Member, Sequence, Reading);
    } else {
      Sequence.push_back(Member);
    }
  }
  // An exception skips this pop; the chain then ends with Read_Configuration, but the caller's
  // Sequence keeps the members appended before the failure.
  Reading.pop_back();
}

}  // namespace

void Read_Configuration(const Object& Config, std::vector<Object>& Sequence) {
  std::vector<std::string> Reading;
  Read(Config, Sequence, Reading);
}

Object_List Members(const Object& Config) {
  std::vector<Object> Sequence;
  Read_Configuration(Config, Sequence);
  Object_List List = Create_List();
  for (const Object& Member : Sequence) Add(List, Member);
  Reset(List);
  return List;
}

Object_List Subsystems(const Object& Config) {
  Object_List List = Create_List();
  for (const Object& Member : To_Vector(Members(Config)))
    Add(List, Traversal_Utilities::Enclosing_Subsystem(Member));
  return List;
}

std::string Image(const Object& Config) { return Status_List_Image(Members(Config)); }

Object Member_In_Subsystem(const Object& Config, const Object& Subsystem) {
  for (const Object& Member : To_Vector(Members(Config)))
    if (Same_Object(Traversal_Utilities::Enclosing_Subsystem(Member), Subsystem)) return Member;
  return Nil_Object();
}

}  // namespace Directory_Utilities::Configuration_Utilities

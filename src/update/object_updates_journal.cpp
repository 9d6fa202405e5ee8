// The journal of the replacement phase of an in-place write. Every file's
// complete new text is in a temporary file beside it before the journal is
// written; the journal lists each temporary file and its target, and the
// replacement phase then renames them one after the other. A run killed in
// that phase leaves the journal behind, and the next run completes the
// renames it lists: every temporary file it names is complete, so completing
// is always possible and leaves the group of files wholly new.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "environment/directory_utilities.h"
#include "environment/path_names.h"
#include "environment/traversal_utilities.h"
#include "logging/logging.h"
#include "update/object_updates.h"

namespace Object_Updates {

namespace {

constexpr const char* Journal_Name = "Update_Journal";
constexpr const char* Journal_Heading = "sendrel replacement journal";
constexpr const char* Journal_End = "end";

std::string Folder_Of(const std::string& Path) {
  const auto Slash = Path.rfind('/');
  if (Slash == std::string::npos) return ".";
  if (Slash == 0) return "/";
  return Path.substr(0, Slash);
}

bool Exists(const std::string& Path) {
  struct stat Status {};
  return ::lstat(Path.c_str(), &Status) == 0;
}

// Flushes a folder's entries (the renames done in it) to disk.
void Sync_Folder(const std::string& Folder) {
  const int Descriptor = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (Descriptor < 0) return;
  ::fsync(Descriptor);
  ::close(Descriptor);
}

std::string Errno_Text(int Error) { return std::strerror(Error); }

}  // namespace

std::string Journal_Folder_Of(const std::string& File) {
  const std::string Folder = Folder_Of(File);
  try {
    const Object Here = Directory_Utilities::Path_Names::Resolve(Folder);
    const Object View = Directory_Utilities::Is_View(Here)
                            ? Here
                            : Directory_Utilities::Traversal_Utilities::Enclosing_View(Here);
    if (Directory_Utilities::Is_Valid(View)) {
      return Directory_Utilities::Path_Names::Full_Name(View) + "/.Darozavo";
    }
  } catch (const std::exception&) {
    // A folder the environment cannot place keeps its own journal.
  }
  return Folder + "/.Darozavo";
}

std::string Journal_File_Of(const std::string& Folder) { return Folder + "/" + Journal_Name; }

void Write_Journal(const std::string& Folder, const std::vector<Prepared_File>& Files) {
  for (const Prepared_File& File : Files) {
    for (const std::string* Name : {&File.Temporary, &File.Target}) {
      if (Name->find_first_of("\t\n") != std::string::npos) {
        throw Language_Exceptions::Use_Error("a file name holds a tab or a line feed: " + *Name);
      }
    }
  }
  if (::mkdir(Folder.c_str(), 0777) != 0 && errno != EEXIST) {
    throw Language_Exceptions::Use_Error("cannot create " + Folder + ": " + Errno_Text(errno));
  }
  std::string Text = std::string(Journal_Heading) + "\n";
  for (const Prepared_File& File : Files) Text += File.Temporary + "\t" + File.Target + "\n";
  Text += std::string(Journal_End) + "\n";
  // The journal itself is written whole or not at all.
  const Prepared_File Journal = Prepare_New_File(Journal_File_Of(Folder), Text);
  if (::rename(Journal.Temporary.c_str(), Journal.Target.c_str()) != 0) {
    const int Error = errno;
    Cancel_File(Journal);
    throw Language_Exceptions::Use_Error("cannot write " + Journal.Target + ": " + Errno_Text(Error));
  }
  Sync_Folder(Folder);
}

void Remove_Journal(const std::string& Folder) {
  ::unlink(Journal_File_Of(Folder).c_str());
  Sync_Folder(Folder);
  // A folder made only to hold the journal goes with it.
  ::rmdir(Folder.c_str());
}

std::set<std::string> Journal_Temporaries(const std::string& Folder) {
  std::set<std::string> Named;
  std::ifstream Input(Journal_File_Of(Folder), std::ios::binary);
  std::string Line;
  if (!Input || !std::getline(Input, Line) || Line != Journal_Heading) return Named;
  while (std::getline(Input, Line) && Line != Journal_End) {
    const auto Tab = Line.find('\t');
    if (Tab != std::string::npos) Named.insert(Line.substr(0, Tab));
  }
  return Named;
}

int Recover_View_Journal(const std::string& View) {
  const std::string Folder = View + "/.Darozavo";
  if (!Exists(Journal_File_Of(Folder))) return 0;
  // A journal found while another run holds the view is that run's own, in
  // use: the hold waits for that run, which removes it.
  const auto Held = Hold_View_Folders({View});
  return Recover_Journal(Folder);
}

int Recover_Journal(const std::string& Folder) {
  const std::string Journal = Journal_File_Of(Folder);
  std::ifstream Input(Journal, std::ios::binary);
  if (!Input) return 0;
  std::string Line;
  std::vector<Prepared_File> Files;
  bool Complete = false;
  if (std::getline(Input, Line) && Line == Journal_Heading) {
    while (std::getline(Input, Line)) {
      if (Line == Journal_End) {
        Complete = true;
        break;
      }
      const auto Tab = Line.find('\t');
      if (Tab == std::string::npos) break;
      Files.push_back({Line.substr(0, Tab), Line.substr(Tab + 1), ""});
    }
  }
  Input.close();
  if (!Complete) {
    // Not written by the replacement phase (which renames a complete journal
    // into place): nothing in it can be trusted.
    Logging::Put_Message("The replacement journal " + Journal + " is not complete; it is left as it is",
                         Logging::Message_Kind::ERROR_MSG);
    return 0;
  }
  int Replaced = 0;
  bool Failed = false;
  std::set<std::string> Folders;
  for (const Prepared_File& File : Files) {
    // A temporary file that is gone has already been renamed over its target.
    if (!Exists(File.Temporary)) continue;
    if (::rename(File.Temporary.c_str(), File.Target.c_str()) != 0) {
      Logging::Put_Message(File.Target + Replace_Failed_Message + Errno_Text(errno),
                           Logging::Message_Kind::ERROR_MSG);
      Failed = true;
      continue;
    }
    Folders.insert(Folder_Of(File.Target));
    Logging::Put_Message(Recovered_Message_1 + File.Target + Recovered_Message_2 + Journal + ")",
                         Logging::Message_Kind::WARNING_MSG);
    ++Replaced;
  }
  for (const std::string& Changed : Folders) Sync_Folder(Changed);
  // A replacement that failed is tried again by the next run.
  if (!Failed) Remove_Journal(Folder);
  return Replaced;
}

}  // namespace Object_Updates

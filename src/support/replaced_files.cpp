/*
 * Turns file status into identities that can be compared, carries ownership over to a replacement
 * file, and finds temporaries left beside their targets. Both Identity_Of forms go through one
 * field copy, so an identity taken from a status already at hand compares equal with one read by
 * path while the file is unchanged. Leftover_Temporaries passes each folder entry through
 * Is_Temporary_Name and uses the target name it extracts to decide whether the entry is reported.
 */
#include "support/replaced_files.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Replaced_Files {

namespace {

constexpr std::size_t Unique_Part = 6;

bool Ends_With(std::string_view Text, std::string_view Suffix) { return Text.ends_with(Suffix); }

bool Names_A_Unit_File(std::string_view Name) {
  return Ends_With(Name, ".ada") || Ends_With(Name, ".ada.new") || Ends_With(Name, ".ada.old");
}

}  // namespace

Identity Identity_Of(const struct stat& Status) {
  Identity I;
  I.Device = Status.st_dev;
  I.Inode = Status.st_ino;
  I.Size = Status.st_size;
  I.Modified_Seconds = Status.st_mtim.tv_sec;
  I.Modified_Nanoseconds = Status.st_mtim.tv_nsec;
  I.Changed_Seconds = Status.st_ctim.tv_sec;
  I.Changed_Nanoseconds = Status.st_ctim.tv_nsec;
  return I;
}

std::optional<Identity> Identity_Of(const std::string& Path) {
  struct stat Status {};
  if (::stat(Path.c_str(), &Status) != 0) return std::nullopt;
  return Identity_Of(Status);
}

bool Keep_Owner(int Descriptor, const struct stat& Original) {
  struct stat Now {};
  if (::fstat(Descriptor, &Now) != 0) return false;
  if (Now.st_uid == Original.st_uid && Now.st_gid == Original.st_gid) return true;
  if (::fchown(Descriptor, Original.st_uid, Original.st_gid) == 0) return true;
  // A refused change of both leaves the group untouched too, so the group is tried alone; -1 keeps
  // the owner as it is. The result stays false even if this succeeds.
  if (Now.st_gid != Original.st_gid) (void)::fchown(Descriptor, static_cast<uid_t>(-1), Original.st_gid);
  return false;
}

bool Is_Temporary_Name(std::string_view Entry, std::string& Target) {
  // "." + at least one character + "." + the unique part.
  if (Entry.size() < Unique_Part + 3 || Entry.front() != '.') return false;
  // For ".a.ada.Xy12Z9", 13 characters, Dot is 13 - 6 - 1 = 6 and Target becomes the five
  // characters "a.ada".
  const std::size_t Dot = Entry.size() - Unique_Part - 1;
  if (Entry[Dot] != '.') return false;
  for (std::size_t I = Dot + 1; I < Entry.size(); ++I) {
    if (!std::isalnum(static_cast<unsigned char>(Entry[I]))) return false;
  }
  Target = std::string(Entry.substr(1, Dot - 1));
  return !Target.empty();
}

std::vector<std::string> Leftover_Temporaries(const std::string& Folder) {
  struct Closer {
    void operator()(DIR* D) const { ::closedir(D); }
  };
  std::vector<std::string> Found;
  std::unique_ptr<DIR, Closer> Directory(::opendir(Folder.c_str()));
  if (!Directory) return Found;
  while (const dirent* Entry = ::readdir(Directory.get())) {
    std::string Target;
    if (!Is_Temporary_Name(Entry->d_name, Target)) continue;
    const std::string Path = Folder + "/" + Entry->d_name;
    struct stat Status {};
    // lstat does not follow links, so a symbolic link with a matching name is passed over.
    if (::lstat(Path.c_str(), &Status) != 0 || !S_ISREG(Status.st_mode)) continue;
    if (!Names_A_Unit_File(Target) && ::access((Folder + "/" + Target).c_str(), F_OK) != 0) continue;
    Found.push_back(Path);
  }
  std::sort(Found.begin(), Found.end());
  return Found;
}

}  // namespace Replaced_Files

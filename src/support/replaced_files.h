// What a rewrite in place needs to know of the file it replaces: whether the
// file changed under it, which owner and group it must keep, and which
// temporary files an interrupted rewrite left beside it.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Replaced_Files {

// A file's identity and the state of its contents as its status shows them:
// a file replaced, written or truncated since has another.
struct Identity {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  long long Modified_Seconds = 0;
  long long Modified_Nanoseconds = 0;
  long long Changed_Seconds = 0;
  long long Changed_Nanoseconds = 0;

  bool operator==(const Identity&) const = default;
};

Identity Identity_Of(const struct stat& Status);
// Nullopt when the file's status cannot be read.
std::optional<Identity> Identity_Of(const std::string& Path);

// Gives the open file Descriptor the owner and group of Original. False when
// that is not permitted (only the owner may be kept by root; a group only
// when the caller belongs to it); the group alone is then kept when it can be.
bool Keep_Owner(int Descriptor, const struct stat& Original);

// Whether Entry (a name in a folder) is a temporary file a rewrite makes
// beside a file: "." + the file's name + "." + six letters or digits.
// Target is set to the file's name.
bool Is_Temporary_Name(std::string_view Entry, std::string& Target);

// The temporary files in Folder left behind by a rewrite that was killed:
// those named after a file of the folder or after a unit file ("*.ada",
// "*.ada.new", "*.ada.old"). Full names, in name order.
std::vector<std::string> Leftover_Temporaries(const std::string& Folder);

}  // namespace Replaced_Files

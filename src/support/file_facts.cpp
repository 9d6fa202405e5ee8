#include "support/file_facts.h"

#include <ctime>

namespace File_Facts {

namespace {

bool Same(const timespec& Left, const timespec& Right) {
  return Left.tv_sec == Right.tv_sec && Left.tv_nsec == Right.tv_nsec;
}

std::chrono::nanoseconds Since_Epoch(const timespec& T) {
  return std::chrono::seconds(T.tv_sec) + std::chrono::nanoseconds(T.tv_nsec);
}

}  // namespace

bool operator==(const Identity& Left, const Identity& Right) {
  return Left.Device == Right.Device && Left.Inode == Right.Inode && Left.Size == Right.Size &&
         Same(Left.Modified, Right.Modified) && Same(Left.Changed, Right.Changed);
}

std::optional<Version> Current_Version(const std::string& Path, const Settle_Times& Settle) {
  // The clock is read before the status, so that a change made after the
  // status was taken has a later time than the one compared here.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  struct stat status {};
  if (::stat(Path.c_str(), &status) != 0) return std::nullopt;
  Version v;
  v.Id.Device = status.st_dev;
  v.Id.Inode = status.st_ino;
  v.Id.Size = status.st_size;
  v.Id.Modified = status.st_mtim;
  v.Id.Changed = status.st_ctim;
  // Times without a fraction of a second come from a file system that keeps
  // whole seconds. The status time is at least the contents time; a time in
  // the future (a clock set back) never counts as settled.
  const bool fine = status.st_mtim.tv_nsec != 0 || status.st_ctim.tv_nsec != 0;
  v.Settled = Since_Epoch(status.st_ctim) + (fine ? Settle.Fine : Settle.Coarse) < Since_Epoch(now);
  return v;
}

}  // namespace File_Facts

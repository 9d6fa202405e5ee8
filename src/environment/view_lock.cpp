/*
 * Takes one flock per view and keeps it for as long as the returned Held_Views lives. Hold opens
 * each lock file, tries the lock without blocking until it succeeds, then writes its process
 * number into the file for others to read. That text only informs waiting runs; the lock alone
 * decides who holds the view.
 */
#include "environment/view_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace Directory_Utilities::View_Lock {

namespace {

std::string Reason(int Error) { return std::strerror(Error); }

// What the lock file says of the run holding it.
std::string Holder_Of(int Descriptor) {
  char Buffer[64] = {};
  const ssize_t Read = ::pread(Descriptor, Buffer, sizeof Buffer - 1, 0);
  // An empty or unreadable file gives no holder, which is not treated as an error.
  if (Read <= 0) return "";
  std::string Text(Buffer, static_cast<std::size_t>(Read));
  while (!Text.empty() && (Text.back() == '\n' || Text.back() == ' ')) Text.pop_back();
  return Text;
}

void Record_Holder(int Descriptor) {
  const std::string Text = "process " + std::to_string(::getpid()) + "\n";
  // Emptied first, so that a shorter number leaves no tail of a longer one. Failures are ignored
  // because the lock is already held.
  if (::ftruncate(Descriptor, 0) == 0) {
    (void)!::pwrite(Descriptor, Text.data(), Text.size(), 0);
  }
}

int Open_Lock_File(const std::string& View) {
  const std::string Folder = View + "/.Darozavo";
  if (::mkdir(Folder.c_str(), 0777) != 0 && errno != EEXIST) {
    throw Lock_Error("cannot lock the view " + View + ": cannot make " + Folder + ": " + Reason(errno));
  }
  const std::string Name = View + Lock_File_Name;
  // O_CLOEXEC keeps programs started by this run from inheriting the descriptor, which would keep
  // the lock alive after it is closed here.
  const int Descriptor = ::open(Name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (Descriptor < 0) {
    throw Lock_Error("cannot lock the view " + View + ": cannot open " + Name + ": " + Reason(errno));
  }
  return Descriptor;
}

}  // namespace

// Leaves Other without descriptors, so that its destructor does not close the locks that moved.
Held_Views::Held_Views(Held_Views&& Other) noexcept
    : Descriptors_(std::exchange(Other.Descriptors_, {})), Views_(std::exchange(Other.Views_, {})) {}

Held_Views& Held_Views::operator=(Held_Views&& Other) noexcept {
  if (this != &Other) {
    for (const int D : Descriptors_) ::close(D);
    Descriptors_ = std::exchange(Other.Descriptors_, {});
    Views_ = std::exchange(Other.Views_, {});
  }
  return *this;
}

Held_Views::~Held_Views() {
  // Closing the descriptor releases its lock; the lock file stays.
  for (const int D : Descriptors_) ::close(D);
}

Held_Views Hold(std::vector<std::string> Views,
                const std::function<void(const std::string&, const std::string&)>& Waiting,
                const std::function<void()>& Between_Tries) {
  std::sort(Views.begin(), Views.end());
  // A repeated view would be opened twice, and flock treats the two opens as rivals even within
  // one process, so the run would wait for itself.
  Views.erase(std::unique(Views.begin(), Views.end()), Views.end());
  Held_Views Held;
  for (const std::string& View : Views) {
    const int Descriptor = Open_Lock_File(View);
    // Stored before the lock is tried: if anything below raises, Held closes this descriptor and
    // releases the views locked earlier.
    Held.Descriptors_.push_back(Descriptor);
    bool Told = false;
    while (::flock(Descriptor, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {
        throw Lock_Error("cannot lock the view " + View + ": " + Reason(errno));
      }
      if (!Told) {
        if (Waiting) Waiting(View, Holder_Of(Descriptor));
        Told = true;
      }
      const timespec Pause{0, 100'000'000};
      ::nanosleep(&Pause, nullptr);
      if (Between_Tries) Between_Tries();
    }
    Record_Holder(Descriptor);
    Held.Views_.push_back(View);
  }
  return Held;
}

}  // namespace Directory_Utilities::View_Lock

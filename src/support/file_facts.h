// Facts worked out from a file's contents (its digest, whether it holds a
// subunit, the record it holds), each worked out once per version of the
// file in a process: a fact is kept with the file's identity and worked out
// again when the file is found changed.
//
// A file's identity is what its status says without reading it: device,
// inode, size, and the times of its last change of contents and of status.
// A rewrite in place changes the times and a rewrite through a rename the
// inode too; a file found by the same identity holds the same bytes. Since
// file-system times are coarse, two changes within one tick could leave the
// same identity; a fact about a file whose status changed less than a tick
// ago is therefore never kept. The tick is taken as Settle_Times::Fine on a
// file system whose times hold fractions of a second (the kernel's clock
// tick, a few milliseconds), as Settle_Times::Coarse on one that keeps whole
// seconds (or two).
//
// Memos may be asked from several threads at once.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace File_Facts {

struct Settle_Times {
  std::chrono::nanoseconds Fine = std::chrono::milliseconds(50);
  std::chrono::nanoseconds Coarse = std::chrono::seconds(2);
};

struct Identity {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  timespec Modified{};
  timespec Changed{};
};
bool operator==(const Identity& Left, const Identity& Right);

struct Version {
  Identity Id;
  bool Settled = false;  // its status changed more than a tick ago
};

// The version of the file at Path now; nullopt when it has no status.
std::optional<Version> Current_Version(const std::string& Path, const Settle_Times& Settle = {});

// Compute(Path) for each file asked, kept per version of the file (a test
// may give other settle times).
template <class Fact>
class Memo {
 public:
  using Compute_Function = Fact (*)(const std::string& Path);
  explicit Memo(Compute_Function Compute, Settle_Times Settle = {}) : compute_(Compute), settle_(Settle) {}

  Fact Get(const std::string& Path) {
    std::optional<Version> seen;
    return Get(Path, seen);
  }
  // The same, telling the version of the file the fact is of (nullopt when
  // the file had no status), for a caller that keeps what it works out
  // from the fact.
  Fact Get(const std::string& Path, std::optional<Version>& Seen) {
    const std::optional<Version> version = Current_Version(Path, settle_);
    Seen = version;
    if (version) {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = facts_.find(Path);
      if (found != facts_.end() && found->second.first == version->Id) return found->second.second;
    }
    Fact fact = compute_(Path);
    if (version && version->Settled) {
      std::lock_guard<std::mutex> lock(mutex_);
      facts_.insert_or_assign(Path, std::make_pair(version->Id, fact));
    }
    return fact;
  }

 private:
  Compute_Function compute_;
  Settle_Times settle_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::pair<Identity, Fact>> facts_;
};

}  // namespace File_Facts

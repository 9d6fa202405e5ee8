// The hold a run that writes into views keeps on them: an exclusive advisory
// lock (flock) of "<view>/.Darozavo/Sendrel.lock" per view, so that two runs
// never rewrite the files of one view at the same time. A run that finds a
// view held waits for it, asking between tries whether it must stop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/exception_utilities.h"

namespace Directory_Utilities::View_Lock {

inline constexpr const char* Lock_File_Name = "/.Darozavo/Sendrel.lock";

// VIEW_LOCK.LOCK_ERROR: the lock file cannot be made or locked; the message
// names the view and the reason.
using Lock_Error = Exception_Utilities::Named<"VIEW_LOCK.LOCK_ERROR">;

class Held_Views {
 public:
  Held_Views() = default;
  Held_Views(Held_Views&& Other) noexcept;
  Held_Views& operator=(Held_Views&& Other) noexcept;
  Held_Views(const Held_Views&) = delete;
  Held_Views& operator=(const Held_Views&) = delete;
  ~Held_Views();

  const std::vector<std::string>& Views() const { return Views_; }

 private:
  friend Held_Views Hold(std::vector<std::string>, const std::function<void(const std::string&, const std::string&)>&,
                         const std::function<void()>&);
  std::vector<int> Descriptors_;
  std::vector<std::string> Views_;
};

// Locks each view (folder names; each once, in name order, so that two runs
// that want some of the same views never wait for each other in a circle).
// For a view another process holds, Waiting is called once with the view
// and what its lock file says of the holder ("process N" or ""), then the
// lock is tried again every tenth of a second, with Between_Tries called
// before each try (it may raise to give up). The locks are released when
// the result is destroyed, and by the system when the process ends.
Held_Views Hold(std::vector<std::string> Views,
                const std::function<void(const std::string& View, const std::string& Holder)>& Waiting,
                const std::function<void()>& Between_Tries);

}  // namespace Directory_Utilities::View_Lock

// Interruption of a run by SIGINT or SIGTERM.
//
// While the handlers are installed, a signal is only recorded; the run asks
// at its safe points (between units, between the files it replaces) whether
// it must stop, and stops by raising Interrupted, so that every temporary
// file is removed as the stack unwinds and the log gets its closing line.
// Inside a Defer_Signals scope (a group of files that must be replaced
// together) the safe points do not stop the run; the first safe point after
// the scope does. A second signal outside such a scope ends the process at
// once, as the signal would without the handlers.
#pragma once

#include <string>

#include "support/exception_utilities.h"

namespace Run_Signals {

// RUN_SIGNALS.INTERRUPTED: the run stops because of a signal.
class Interrupted : public Exception_Utilities::Ada_Exception {
 public:
  explicit Interrupted(int Signal);
  int Signal() const { return Signal_; }

 private:
  int Signal_;
};

// Installs the recording handlers for the life of the scope, and restores
// the handlers found before at its end.
class Scoped_Handlers {
 public:
  Scoped_Handlers();
  ~Scoped_Handlers();
  Scoped_Handlers(const Scoped_Handlers&) = delete;
  Scoped_Handlers& operator=(const Scoped_Handlers&) = delete;
};

// A safe point: raises Interrupted when a signal has been received and no
// Defer_Signals scope is open.
void Check_Point();

// The signal received and not yet acted on; 0 when none.
int Pending();

// The name of a signal: "SIGINT", "SIGTERM", or "signal N".
std::string Signal_Name(int Signal);

// Keeps the safe points from stopping the run for the life of the scope.
class Defer_Signals {
 public:
  Defer_Signals();
  ~Defer_Signals();
  Defer_Signals(const Defer_Signals&) = delete;
  Defer_Signals& operator=(const Defer_Signals&) = delete;
};

namespace Testing {
// Records Signal as if it had been received (0 forgets a pending one).
void Set_Pending(int Signal);
}  // namespace Testing

}  // namespace Run_Signals

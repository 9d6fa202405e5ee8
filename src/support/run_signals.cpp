/*
 * Splits an interruption into two halves: the handler stores the signal number, and Check_Point,
 * called from ordinary code, turns it into an exception. Deferred counts the open Defer_Signals
 * scopes, so with nested scopes a stop waits until the outermost has ended.
 */
#include "support/run_signals.h"

#include <signal.h>

#include <cstring>

namespace Run_Signals {

namespace {

volatile sig_atomic_t Received = 0;
volatile sig_atomic_t Deferred = 0;

constexpr int Handled_Signals[] = {SIGINT, SIGTERM};

// One set of saved actions serves the whole process, so Scoped_Handlers objects must not overlap:
// an inner one would save Record_Signal over the original actions.
struct sigaction Previous[2];

extern "C" void Record_Signal(int Signal) {
  if (Received != 0 && Deferred == 0) {
    // Asked twice: the signal's own action, at once.
    ::signal(Signal, SIG_DFL);
    ::raise(Signal);
    // The signal is blocked while its handler runs, so the raised one takes effect on this return.
    return;
  }
  // Inside a Defer_Signals scope a later signal replaces the earlier one.
  Received = Signal;
}

}  // namespace

Interrupted::Interrupted(int Signal)
    : Ada_Exception("RUN_SIGNALS.INTERRUPTED", Signal_Name(Signal)), Signal_(Signal) {}

Scoped_Handlers::Scoped_Handlers() {
  struct sigaction Action {};
  Action.sa_handler = Record_Signal;
  sigemptyset(&Action.sa_mask);
  for (const int Signal : Handled_Signals) sigaddset(&Action.sa_mask, Signal);
  // Interrupted system calls resume: the run stops at its own safe points.
  Action.sa_flags = SA_RESTART;
  for (std::size_t I = 0; I < std::size(Handled_Signals); ++I) {
    ::sigaction(Handled_Signals[I], &Action, &Previous[I]);
  }
}

Scoped_Handlers::~Scoped_Handlers() {
  for (std::size_t I = 0; I < std::size(Handled_Signals); ++I) {
    ::sigaction(Handled_Signals[I], &Previous[I], nullptr);
  }
}

void Check_Point() {
  // Received keeps its value after the throw, so later calls throw again until Set_Pending clears
  // it.
  if (Received != 0 && Deferred == 0) throw Interrupted(Received);
}

int Pending() { return Received; }

std::string Signal_Name(int Signal) {
  switch (Signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "signal " + std::to_string(Signal);
  }
}

Defer_Signals::Defer_Signals() { Deferred = Deferred + 1; }

Defer_Signals::~Defer_Signals() { Deferred = Deferred - 1; }

namespace Testing {
void Set_Pending(int Signal) { Received = Signal; }
}  // namespace Testing

}  // namespace Run_Signals

// Start-up and tear-down of the command's modules. Every module that keeps
// state for the run is listed once, in module_lifecycle.cpp, with its
// initialisation and finalisation; the list is the start-up order.
#pragma once

#include <functional>
#include <span>

namespace Module_Lifecycle {

struct Module {
  const char* Name;
  void (*Initialize)();
  void (*Finalize)();
};

// The command's modules in start-up order.
std::span<const Module> Modules();

// Initialises the modules in order, runs the main procedure and tears the
// modules down in reverse order, each only if its initialisation completed.
// The tear-down also happens when an initialisation or the main procedure
// throws; the exception then propagates. Returns the main procedure's result.
int Run(std::span<const Module> modules, const std::function<int()>& main_procedure);

}  // namespace Module_Lifecycle

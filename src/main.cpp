// The sendrel command: brings Ada source units into line with a coding standard.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "driver/module_lifecycle.h"
#include "driver/sendrel.h"
#include "support/exception_utilities.h"
#include "support/run_signals.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // SIGINT and SIGTERM stop the run at its next safe point (see Run_Signals).
  const Run_Signals::Scoped_Handlers handlers;
  try {
    return Module_Lifecycle::Run(Module_Lifecycle::Modules(),
                                 [&words] { return Sendrel::Main(words); });
  } catch (...) {
    // Start-up or tear-down failed, or the log itself could not be written:
    // there is no log left to report through.
    std::fprintf(stderr, "sendrel: %s raised outside the run\n",
                 Exception_Utilities::Current_Exception_Image(true, true).c_str());
    return 1;
  }
}

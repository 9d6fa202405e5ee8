// Sends the log to a temporary file, without time prefixes, for the length
// of a test.
#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "logging/logging.h"

namespace Test_Units {

class Captured_Log {
 public:
  Captured_Log() : file_(std::tmpfile()) {
    Logging::Initialize();
    Logging::Set_Output(file_);
    Logging::Prefix_Settings settings;
    settings.Time_Prefix_On = false;
    Logging::Set_Prefix_Settings(settings);
  }
  ~Captured_Log() {
    Logging::Set_Output(nullptr);
    Logging::Finalize();
    std::fclose(file_);
  }
  Captured_Log(const Captured_Log&) = delete;
  Captured_Log& operator=(const Captured_Log&) = delete;

  // Everything written so far.
  std::string Text() const {
    std::fflush(file_);
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  std::FILE* file_;
};

}  // namespace Test_Units

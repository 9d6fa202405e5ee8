// Unix_Support: what the system needs of the operating system — environment
// values, file status and tests, directory creation, the working and home
// directories, path-name validity and process times.
//
// A failing POSIX call inside the file tests and the directory creation
// raises Unix_Support::Error (UNIX_SUPPORT.ERROR); the directory, time and
// status queries raise Posix_Error (POSIX.POSIX_ERROR). Both keep the error
// code, and Last_Error_Image gives the name of the last one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/date_time.h"
#include "support/exception_utilities.h"

namespace Unix_Support {

// UNIX_SUPPORT.ERROR: a POSIX failure inside the host services. It carries
// no message; Code is the POSIX error code.
class Error : public Exception_Utilities::Ada_Exception {
 public:
  explicit Error(int Code) : Ada_Exception("UNIX_SUPPORT.ERROR", ""), Code_(Code) {}
  int Code() const { return Code_; }

 private:
  int Code_;
};

// POSIX.POSIX_ERROR: the platform's own error, passed on by the queries that
// do not turn it into UNIX_SUPPORT.ERROR.
class Posix_Error : public Exception_Utilities::Ada_Exception {
 public:
  explicit Posix_Error(int Code) : Ada_Exception("POSIX.POSIX_ERROR", ""), Code_(Code) {}
  int Code() const { return Code_; }

 private:
  int Code_;
};

// Records Code as the last error and raises UNIX_SUPPORT.ERROR; for modules
// that read the file system themselves (directory listings, for instance).
[[noreturn]] void Raise_Error(int Code);

// The name of a POSIX error code as the IEEE 1003.5 binding spells it
// ("NO_ERROR", "BROKEN_PIPE", "ARGUMENT_LIST_TOO_LONG"); the decimal code for
// a code that binding does not name.
std::string Error_Code_Image(int Code);
// The image of the last error met by these services ("NO_ERROR" before any).
std::string Last_Error_Image();

// The variable's value; "" when it is not set (also for names that cannot
// name a variable, such as one with "=").
std::string Environment_Value(std::string_view Name);

// True when Path names a regular file / a directory (links are followed);
// UNIX_SUPPORT.ERROR when the status cannot be read, a missing path included.
bool Is_File(std::string_view Path);
bool Is_Directory(std::string_view Path);
// True when Path exists; False when the test fails for any reason.
bool Is_Accessible(std::string_view Path);
// True when Path is a valid path name: not empty, no NUL character, within the
// system's limits on the whole path and on each component. No file-system
// access.
bool Is_Valid_Path(std::string_view Path);

// Mode bits of directories and files, in the order of their POSIX values.
enum class Permission {
  OTHERS_EXECUTE, OTHERS_WRITE, OTHERS_READ,
  GROUP_EXECUTE, GROUP_WRITE, GROUP_READ,
  OWNER_EXECUTE, OWNER_WRITE, OWNER_READ,
  SET_GROUP_ID, SET_USER_ID
};
constexpr std::size_t Permission_Count = 11;
using Permission_Set = std::array<bool, Permission_Count>;
constexpr Permission_Set All_Permissions = {true, true, true, true, true, true,
                                            true, true, true, true, true};
std::string_view Image(Permission P);
// The POSIX mode bits of a permission set.
unsigned Mode_Of(const Permission_Set& Permissions);

// Creates the directory with those mode bits (the file-creation mask of the
// process applies); UNIX_SUPPORT.ERROR on failure.
void Create_Directory(std::string_view Path, const Permission_Set& Permissions);

// Last-modification time of Path; Posix_Error when its status cannot be read.
Date_Time::Calendar_Time Modification_Time(std::string_view Path);
// Last-modification time in seconds since 1970-01-01 00:00 UTC; 0 when the
// status cannot be read. Never fails.
std::int64_t Modification_Seconds(std::string_view Path);

// The home directory of the process's real user, from the user database.
std::string Home_Directory();
// The current working directory as the host gives it.
std::string Current_Directory();

// Process times in clock ticks.
struct Process_Times {
  std::int64_t User_Cpu = 0;
  std::int64_t System_Cpu = 0;
  std::int64_t Children_User_Cpu = 0;
  std::int64_t Children_System_Cpu = 0;
  std::int64_t Elapsed = 0;  // real time from an arbitrary origin
};
// The present process times.
Process_Times Current_Process_Times();
std::int64_t User_Cpu_Time(const Process_Times& P);
std::int64_t System_Cpu_Time(const Process_Times& P);
std::int64_t Elapsed_Time(const Process_Times& P);
// The present elapsed real time in clock ticks.
std::int64_t Elapsed_Real_Time();
// Clock ticks per second, read once from the system.
std::int64_t Ticks_Per_Second();

}  // namespace Unix_Support

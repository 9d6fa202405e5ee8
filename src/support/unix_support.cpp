/*
 * Wraps host calls for file status, directories, the environment and process times. Failures that
 * raise go through Raise_Error or Raise_Posix_Error, which record the code for Last_Error_Image
 * before throwing; functions that answer false, 0 or an empty text instead leave that record
 * alone. The status tests and Create_Directory raise Error, while Modification_Time, the home and
 * current directory queries and the process times raise Posix_Error.
 */
#include "support/unix_support.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/times.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Unix_Support {

namespace {

// The last error code met by these services, for Last_Error_Image.
int Last_Error = 0;

[[noreturn]] void Raise_Posix_Error(int Code) {
  Last_Error = Code;
  throw Posix_Error(Code);
}

// A path as the C library takes it. A text with a NUL character cannot name
// a file: it is refused with ENOENT, as the host refuses a missing file.
bool To_C_Path(std::string_view Path, std::string& Result) {
  // A C string ends at its first NUL, so a, NUL, b would name the file a.
  if (Path.find('\0') != std::string_view::npos) return false;
  Result.assign(Path);
  return true;
}

// Status of Path (links followed); UNIX_SUPPORT.ERROR when it cannot be read.
struct stat Status_Of(std::string_view Path) {
  std::string C_Path;
  if (!To_C_Path(Path, C_Path)) Raise_Error(ENOENT);
  struct stat Status {};
  if (::stat(C_Path.c_str(), &Status) != 0) Raise_Error(errno);
  return Status;
}

// Indexed by Permission, in the same order as the names in Image; the two tables must change
// together.
constexpr std::array<unsigned, Permission_Count> Permission_Bits = {
    S_IXOTH, S_IWOTH, S_IROTH, S_IXGRP, S_IWGRP, S_IRGRP,
    S_IXUSR, S_IWUSR, S_IRUSR, S_ISGID, S_ISUID};

}  // namespace

[[noreturn]] void Raise_Error(int Code) {
  Last_Error = Code;
  throw Error(Code);
}

std::string Error_Code_Image(int Code) {
  // The IEEE 1003.5 names of the POSIX error codes.
  static const std::vector<std::pair<int, std::string_view>> Names = {
      {0, "NO_ERROR"},
      {E2BIG, "ARGUMENT_LIST_TOO_LONG"},
      {EACCES, "PERMISSION_DENIED"},
      {EAGAIN, "RESOURCE_TEMPORARILY_UNAVAILABLE"},
      {EBADF, "BAD_FILE_DESCRIPTOR"},
      {EBUSY, "RESOURCE_BUSY"},
      {ECHILD, "NO_CHILD_PROCESS"},
      {EDEADLK, "RESOURCE_DEADLOCK_AVOIDED"},
      {EDOM, "DOMAIN_ERROR"},
      {EEXIST, "FILE_EXISTS"},
      {EFAULT, "BAD_ADDRESS"},
      {EFBIG, "FILE_TOO_LARGE"},
      {EINTR, "INTERRUPTED_OPERATION"},
      {EINVAL, "INVALID_ARGUMENT"},
      {EIO, "INPUT_OUTPUT_ERROR"},
      {EISDIR, "IS_A_DIRECTORY"},
      {EMFILE, "TOO_MANY_OPEN_FILES"},
      {EMLINK, "TOO_MANY_LINKS"},
      {ENAMETOOLONG, "FILENAME_TOO_LONG"},
      {ENFILE, "TOO_MANY_OPEN_FILES_IN_SYSTEM"},
      {ENODEV, "NO_SUCH_OPERATION_ON_DEVICE"},
      {ENOENT, "NO_SUCH_FILE_OR_DIRECTORY"},
      {ENOEXEC, "EXEC_FORMAT_ERROR"},
      {ENOLCK, "NO_LOCKS_AVAILABLE"},
      {ENOMEM, "NOT_ENOUGH_SPACE"},
      {ENOSPC, "NO_SPACE_LEFT_ON_DEVICE"},
      {ENOSYS, "OPERATION_NOT_IMPLEMENTED"},
      {ENOTDIR, "NOT_A_DIRECTORY"},
      {ENOTEMPTY, "DIRECTORY_NOT_EMPTY"},
      {ENOTTY, "INAPPROPRIATE_IO_CONTROL_OPERATION"},
      {ENXIO, "NO_SUCH_DEVICE_OR_ADDRESS"},
      {EPERM, "OPERATION_NOT_PERMITTED"},
      {EPIPE, "BROKEN_PIPE"},
      {ERANGE, "RESULT_TOO_LARGE"},
      {EROFS, "READ_ONLY_FILE_SYSTEM"},
      {ESPIPE, "INVALID_SEEK"},
      {ESRCH, "NO_SUCH_PROCESS"},
      {EXDEV, "IMPROPER_LINK"},
      {EBADMSG, "BAD_MESSAGE"},
      {ECANCELED, "OPERATION_CANCELED"},
      {EINPROGRESS, "OPERATION_IN_PROGRESS"},
      {EMSGSIZE, "MESSAGE_TOO_LONG"},
      {ENOTSUP, "OPERATION_NOT_SUPPORTED"},
      {ETIMEDOUT, "TIMED_OUT"},
  };
  for (const auto& [Value, Name] : Names) {
    if (Value == Code) return std::string(Name);
  }
  return std::to_string(Code);
}

// Success never resets the code, so this tells of the last recorded failure, however old; before
// any it is NO_ERROR.
std::string Last_Error_Image() { return Error_Code_Image(Last_Error); }

std::string Environment_Value(std::string_view Name) {
  if (Name.find('=') != std::string_view::npos || Name.find('\0') != std::string_view::npos) {
    return {};
  }
  const char* Value = std::getenv(std::string(Name).c_str());
  // Copied, because getenv's storage may change with the environment. An unset variable and an
  // empty one give the same result.
  return Value != nullptr ? std::string(Value) : std::string();
}

// A missing path or a dangling link raises Error here; Is_Accessible answers false for both.
bool Is_File(std::string_view Path) { return S_ISREG(Status_Of(Path).st_mode); }

bool Is_Directory(std::string_view Path) { return S_ISDIR(Status_Of(Path).st_mode); }

bool Is_Accessible(std::string_view Path) {
  std::string C_Path;
  if (!To_C_Path(Path, C_Path)) return false;
  // F_OK asks for existence only, not for the right to read or write.
  return ::access(C_Path.c_str(), F_OK) == 0;
}

bool Is_Valid_Path(std::string_view Path) {
  // PATH_MAX counts the closing NUL, hence >=; NAME_MAX below does not, hence >. With NAME_MAX
  // 255, a component of 255 characters passes and one of 256 fails.
  if (Path.empty() || Path.size() >= PATH_MAX) return false;
  if (Path.find('\0') != std::string_view::npos) return false;
  std::size_t Component = 0;
  for (const char C : Path) {
    if (C == '/') {
      Component = 0;
    } else if (++Component > NAME_MAX) {
      return false;
    }
  }
  return true;
}

std::string_view Image(Permission P) {
  constexpr std::array<std::string_view, Permission_Count> Images = {
      "OTHERS_EXECUTE", "OTHERS_WRITE", "OTHERS_READ", "GROUP_EXECUTE", "GROUP_WRITE",
      "GROUP_READ",     "OWNER_EXECUTE", "OWNER_WRITE", "OWNER_READ", "SET_GROUP_ID",
      "SET_USER_ID"};
  // The view shows a string literal, so it stays valid after the local table is gone.
  return Images[static_cast<std::size_t>(P)];
}

unsigned Mode_Of(const Permission_Set& Permissions) {
  unsigned Mode = 0;
  for (std::size_t P = 0; P < Permission_Count; ++P) {
    // OWNER_READ, OWNER_WRITE and GROUP_READ give octal 400 + 200 + 40 = 640.
    if (Permissions[P]) Mode |= Permission_Bits[P];
  }
  return Mode;
}

void Create_Directory(std::string_view Path, const Permission_Set& Permissions) {
  std::string C_Path;
  if (!To_C_Path(Path, C_Path)) Raise_Error(ENOENT);
  // The process's umask is taken off: octal 777 with umask 022 makes a directory 755. The parent
  // must exist, and an existing Path fails with EEXIST.
  if (::mkdir(C_Path.c_str(), static_cast<mode_t>(Mode_Of(Permissions))) != 0) {
    Raise_Error(errno);
  }
}

Date_Time::Calendar_Time Modification_Time(std::string_view Path) {
  std::string C_Path;
  if (!To_C_Path(Path, C_Path)) Raise_Posix_Error(ENOENT);
  struct stat Status {};
  if (::stat(C_Path.c_str(), &Status) != 0) Raise_Posix_Error(errno);
  using namespace std::chrono;
  return system_clock::time_point(duration_cast<system_clock::duration>(
      seconds(Status.st_mtim.tv_sec) + nanoseconds(Status.st_mtim.tv_nsec)));
}

// 0 stands for any failure, but also for a file stamped exactly at the epoch.
std::int64_t Modification_Seconds(std::string_view Path) {
  std::string C_Path;
  if (!To_C_Path(Path, C_Path)) return 0;
  struct stat Status {};
  if (::stat(C_Path.c_str(), &Status) != 0) return 0;
  return static_cast<std::int64_t>(Status.st_mtim.tv_sec);
}

std::string Home_Directory() {
  long Suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when it has no figure, so 1024 bytes is then the start; each ERANGE below
  // doubles the size.
  std::vector<char> Buffer(Suggested > 0 ? static_cast<std::size_t>(Suggested) : 1024);
  for (;;) {
    struct passwd Entry {};
    struct passwd* Found = nullptr;
    const int Code = ::getpwuid_r(::getuid(), &Entry, Buffer.data(), Buffer.size(), &Found);
    if (Code == ERANGE) {
      Buffer.resize(Buffer.size() * 2);
      continue;
    }
    // getpwuid_r returns its error code directly, so errno is not consulted. Success with Found
    // null means the user has no entry.
    if (Code != 0) Raise_Posix_Error(Code);
    if (Found == nullptr) Raise_Posix_Error(ENOENT);
    // pw_dir points into Buffer, so the text must be copied before returning.
    return Entry.pw_dir != nullptr ? std::string(Entry.pw_dir) : std::string();
  }
}

std::string Current_Directory() {
  std::vector<char> Buffer(PATH_MAX);
  for (;;) {
    if (::getcwd(Buffer.data(), Buffer.size()) != nullptr) return std::string(Buffer.data());
    if (errno != ERANGE) Raise_Posix_Error(errno);
    Buffer.resize(Buffer.size() * 2);
  }
}

Process_Times Current_Process_Times() {
  struct tms Times {};
  // Elapsed counts ticks from an arbitrary point in the past, so only differences mean anything:
  // 250 ticks at 100 per second are 2.5 seconds.
  const clock_t Elapsed = ::times(&Times);
  if (Elapsed == static_cast<clock_t>(-1)) Raise_Posix_Error(errno);
  // The values go in by position and must follow the field order of Process_Times. The child times
  // cover only children already waited for.
  return Process_Times{static_cast<std::int64_t>(Times.tms_utime),
                       static_cast<std::int64_t>(Times.tms_stime),
                       static_cast<std::int64_t>(Times.tms_cutime),
                       static_cast<std::int64_t>(Times.tms_cstime),
                       static_cast<std::int64_t>(Elapsed)};
}

std::int64_t User_Cpu_Time(const Process_Times& P) { return P.User_Cpu; }
std::int64_t System_Cpu_Time(const Process_Times& P) { return P.System_Cpu; }
std::int64_t Elapsed_Time(const Process_Times& P) { return P.Elapsed; }

std::int64_t Elapsed_Real_Time() { return Current_Process_Times().Elapsed; }

std::int64_t Ticks_Per_Second() {
  // Asked once and kept for later calls. The fallback of 100 keeps the result positive, so it can
  // serve as a divisor.
  static const std::int64_t Ticks = [] {
    const long Value = ::sysconf(_SC_CLK_TCK);
    return Value > 0 ? static_cast<std::int64_t>(Value) : std::int64_t{100};
  }();
  return Ticks;
}

}  // namespace Unix_Support

// Named exceptions and the image of the exception being handled.
//
// Every exception this system raises by name is a C++ type derived from
// Exception_Utilities::Ada_Exception and carries the full name that the log
// prints: the module path and the exception's name in capitals, for example
// "OBJECT_UPDATES.OVERLAPPING_UPDATES". A module declares one with
//
//   using Overlapping_Updates = Exception_Utilities::Named<"OBJECT_UPDATES.OVERLAPPING_UPDATES">;
//
// raises it with `throw Overlapping_Updates();` (optionally with a message)
// and its callers handle it by that type. Equal full names give the same type.
//
// The language's own exceptions (CONSTRAINT_ERROR for every range, index and
// length check, the text I/O exceptions, ...) live in Language_Exceptions.
// Storage exhaustion is std::bad_alloc; its image is "STORAGE_ERROR".
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace Exception_Utilities {

class Ada_Exception : public std::exception {
 public:
  Ada_Exception(std::string_view full_name, std::string message);

  // The full name, e.g. "UNIX_SUPPORT.ERROR".
  const std::string& Name() const noexcept { return name_; }
  // The message given when raised ("" when none).
  const std::string& Message() const noexcept { return message_; }
  // The full name, followed by ": " and the message when there is one.
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string name_;
  std::string message_;
  std::string what_;
};

// A string literal usable as a template argument.
template <std::size_t N>
struct Fixed_Name {
  char chars[N] = {};
  constexpr Fixed_Name() = default;
  constexpr Fixed_Name(const char (&text)[N]) { std::copy_n(text, N, chars); }
  constexpr std::string_view View() const { return std::string_view(chars, N - 1); }
};

template <std::size_t A, std::size_t B>
constexpr Fixed_Name<A + B - 1> operator+(const Fixed_Name<A>& left, const Fixed_Name<B>& right) {
  Fixed_Name<A + B - 1> result;
  std::copy_n(left.chars, A - 1, result.chars);
  std::copy_n(right.chars, B, result.chars + A - 1);
  return result;
}

// The exception type with the given full name. Base lets a family of
// exceptions share a common type (Base must derive from Ada_Exception and
// take the same constructor arguments).
template <Fixed_Name Full_Name, typename Base = Ada_Exception>
class Named : public Base {
 public:
  static constexpr std::string_view Full_Name_Text = Full_Name.View();
  explicit Named(std::string message = {}) : Base(Full_Name.View(), std::move(message)) {}
};

// The image of the exception being handled, for log messages. With
// Full_Name (what every caller passes) the image is the exception's name with
// its module path, e.g. "UNIX_SUPPORT.ERROR"; without it, only the last
// component of the name. With_Message adds ": " and the message when the
// exception has one. Outside a handler the image is "".
std::string Current_Exception_Image(bool Full_Name = true, bool With_Message = false);

// The full name of a saved exception occurrence ("" for none).
std::string Exception_Name(const std::exception_ptr& Occurrence);

}  // namespace Exception_Utilities

// The exceptions of the language and of its predefined text input-output.
namespace Language_Exceptions {
using Exception_Utilities::Named;
using Constraint_Error = Named<"CONSTRAINT_ERROR">;
using Program_Error = Named<"PROGRAM_ERROR">;
using Storage_Error = Named<"STORAGE_ERROR">;
using Status_Error = Named<"ADA.IO_EXCEPTIONS.STATUS_ERROR">;
using Mode_Error = Named<"ADA.IO_EXCEPTIONS.MODE_ERROR">;
using Name_Error = Named<"ADA.IO_EXCEPTIONS.NAME_ERROR">;
using Use_Error = Named<"ADA.IO_EXCEPTIONS.USE_ERROR">;
using Device_Error = Named<"ADA.IO_EXCEPTIONS.DEVICE_ERROR">;
using End_Error = Named<"ADA.IO_EXCEPTIONS.END_ERROR">;
using Data_Error = Named<"ADA.IO_EXCEPTIONS.DATA_ERROR">;
using Layout_Error = Named<"ADA.IO_EXCEPTIONS.LAYOUT_ERROR">;
}  // namespace Language_Exceptions

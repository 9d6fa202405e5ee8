// The failures of the ASIS interface.
//
// A query that cannot answer raises ASIS_FAILED with a status kind and a
// diagnosis text; a query given an element, compilation unit, library, line or
// line number of a kind it does not accept raises the matching "inappropriate"
// exception. Every one of them also records its status and diagnosis as the
// environment's last status (Asis_Environment::Status and ::Diagnosis), which
// is where the log reads them after a failure.
//
// Each exception carries the full name that the exception image prints.
#pragma once

#include <string>
#include <string_view>

#include "asis/asis_kinds.h"
#include "support/exception_utilities.h"

namespace Asis {

// Common base of the interface's exceptions: full name (Name, e.g.
// "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_FAILED"), status and diagnosis; the
// diagnosis is also the exception's message.
class Asis_Error : public Exception_Utilities::Ada_Exception {
 public:
  Asis_Error(std::string_view full_name, Error_Kinds status, std::string diagnosis);

  Error_Kinds Status() const noexcept { return status_; }
  const std::string& Diagnosis() const noexcept { return Message(); }

 private:
  Error_Kinds status_;
};

// A query failed; Status says why (OBSOLETE_REFERENCE_ERROR, VALUE_ERROR, ...).
class Asis_Failed : public Asis_Error {
 public:
  static constexpr std::string_view Full_Name = "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_FAILED";
  Asis_Failed(Error_Kinds status, std::string diagnosis)
      : Asis_Error(Full_Name, status, std::move(diagnosis)) {}
};

// The "inappropriate" failures; their status is VALUE_ERROR.
template <const char* Name_Text>
class Asis_Inappropriate : public Asis_Error {
 public:
  static constexpr std::string_view Full_Name = Name_Text;
  explicit Asis_Inappropriate(std::string diagnosis = {})
      : Asis_Error(Full_Name, Error_Kinds::VALUE_ERROR, std::move(diagnosis)) {}
};

inline constexpr char Inappropriate_Element_Name[] =
    "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_ELEMENT";
inline constexpr char Inappropriate_Compilation_Unit_Name[] =
    "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_COMPILATION_UNIT";
inline constexpr char Inappropriate_Library_Name[] =
    "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_LIBRARY";
inline constexpr char Inappropriate_Line_Name[] =
    "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_LINE";
inline constexpr char Inappropriate_Line_Number_Name[] =
    "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_LINE_NUMBER";

using Asis_Inappropriate_Element = Asis_Inappropriate<Inappropriate_Element_Name>;
using Asis_Inappropriate_Compilation_Unit = Asis_Inappropriate<Inappropriate_Compilation_Unit_Name>;
using Asis_Inappropriate_Library = Asis_Inappropriate<Inappropriate_Library_Name>;
using Asis_Inappropriate_Line = Asis_Inappropriate<Inappropriate_Line_Name>;
using Asis_Inappropriate_Line_Number = Asis_Inappropriate<Inappropriate_Line_Number_Name>;

}  // namespace Asis

// The ASIS environment: its start and end, and the status and diagnosis of
// the last failure, which the log appends to its messages.
#pragma once

#include <cstdint>

#include <string>
#include <string_view>

#include "asis/asis_kinds.h"

namespace Asis_Environment {

// Starts the environment. The parameter text (for example
// "Enable_Nonterminals => True") is accepted and has no effect here.
void Initialize(std::string_view parameters = {});

// Ends the environment; the status is reset to NOT_AN_ERROR.
void Finalize(std::string_view parameters = {});

bool Is_Initialized() noexcept;

// Status and diagnosis of the last failure raised by the interface;
// NOT_AN_ERROR and "" before any failure.
Asis::Error_Kinds Status() noexcept;
std::string Diagnosis();

// Records a failure's status and diagnosis; every ASIS exception does this
// when it is raised.
void Set_Status(Asis::Error_Kinds status, std::string_view diagnosis);
// How many times the status has been set since the program started (not
// reset by Finalize): a query whose answer is kept compares it before and
// after, since asking again would set the status again.
std::uint64_t Status_Settings() noexcept;

// The version text of this implementation of the interface.
std::string_view ASIS_Implementor_Version() noexcept;

}  // namespace Asis_Environment

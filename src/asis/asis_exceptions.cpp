/*
 * Builds the shared exception base and copies each new exception's status and diagnosis into the
 * environment.
 */
#include "asis/asis_exceptions.h"

#include "asis/asis_environment.h"

namespace Asis {

Asis_Error::Asis_Error(std::string_view full_name, Error_Kinds status, std::string diagnosis)
    : Exception_Utilities::Ada_Exception(full_name, std::move(diagnosis)), status_(status) {
  // The parameter was moved into the base, so the text is read back through Message().
  Asis_Environment::Set_Status(status_, Message());
}

}  // namespace Asis

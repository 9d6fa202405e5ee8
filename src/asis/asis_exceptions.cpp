#include "asis/asis_exceptions.h"

#include "asis/asis_environment.h"

namespace Asis {

namespace {

std::string What_Text(std::string_view full_name, const std::string& diagnosis) {
  std::string text(full_name);
  if (!diagnosis.empty()) {
    text += ": ";
    text += diagnosis;
  }
  return text;
}

}  // namespace

Asis_Error::Asis_Error(std::string_view full_name, Error_Kinds status, std::string diagnosis)
    : std::runtime_error(What_Text(full_name, diagnosis)),
      name_(full_name),
      status_(status),
      diagnosis_(std::move(diagnosis)) {
  Asis_Environment::Set_Status(status_, diagnosis_);
}

}  // namespace Asis

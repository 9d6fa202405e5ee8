// The text by which log messages name an exception that reached a handler.
#pragma once

#include <string>

namespace Exception_Information {

// Image of the exception being handled: the full name that the exception
// carries (STORAGE_ERROR for storage exhaustion); "" outside a handler.
std::string Current();

}  // namespace Exception_Information

/*
 * Names the exception being handled by rethrowing it locally and letting the matching catch clause
 * choose the text.
 */
#include "repair/exception_information.h"

#include <exception>
#include <new>

namespace Exception_Information {

std::string Current() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return {};
  try {
    // The bad_alloc clause must stay ahead of std::exception, its base class, or storage
    // exhaustion would be reported by what() instead.
    std::rethrow_exception(current);
  } catch (const std::bad_alloc&) {
    return "STORAGE_ERROR";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "UNKNOWN_EXCEPTION";
  }
}

}  // namespace Exception_Information

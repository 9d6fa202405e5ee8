/*
 * Builds the text of an exception for logs. Both image functions hand an exception_ptr to
 * Image_Of, which lets Describe find the name and message by type and then shortens or extends the
 * name as asked.
 */
#include "support/exception_utilities.h"

#include <new>
#include <stdexcept>

namespace Exception_Utilities {

Ada_Exception::Ada_Exception(std::string_view full_name, std::string message)
    : name_(full_name), message_(std::move(message)), what_(name_) {
  if (!message_.empty()) {
    what_ += ": ";
    what_ += message_;
  }
}

namespace {

constexpr std::size_t Max_Name_Length = 2048;

struct Described {
  std::string name;
  std::string message;
};

// The name and message of an occurrence, as the log shows them.
Described Describe(const std::exception_ptr& occurrence) {
  try {
    // The pointer does not reveal its type, so it is thrown again and sorted by the handlers. It
    // must not be null, which Image_Of checks first.
    std::rethrow_exception(occurrence);
  } catch (const Ada_Exception& e) {
    return {e.Name(), e.Message()};
  } catch (const std::bad_alloc& e) {
    return {"STORAGE_ERROR", ""};
  } catch (const std::out_of_range& e) {
    return {"CONSTRAINT_ERROR", e.what()};
  } catch (const std::length_error& e) {
    return {"CONSTRAINT_ERROR", e.what()};
  } catch (const std::exception& e) {
    // Has to follow the handlers above, whose types derive from std::exception and would otherwise
    // end here.
    return {"PROGRAM_ERROR", e.what()};
  } catch (...) {
    return {"UNKNOWN_EXCEPTION", ""};
  }
}

std::string Image_Of(const std::exception_ptr& occurrence, bool full_name, bool with_message) {
  if (!occurrence) {
    return "";
  }
  try {
    Described d = Describe(occurrence);
    std::string image = d.name.substr(0, Max_Name_Length);
    if (!full_name) {
      // "UNIX_SUPPORT.ERROR" becomes "ERROR"; a name without a dot stays whole.
      std::size_t dot = image.rfind('.');
      if (dot != std::string::npos) {
        image.erase(0, dot + 1);
      }
    }
    if (with_message && !d.message.empty()) {
      image += ": ";
      image += d.message;
    }
    return image;
  } catch (...) {
    return "Exception raised getting current exception";
  }
}

}  // namespace

std::string Current_Exception_Image(bool Full_Name, bool With_Message) {
  return Image_Of(std::current_exception(), Full_Name, With_Message);
}

std::string Exception_Name(const std::exception_ptr& Occurrence) {
  return Image_Of(Occurrence, true, false);
}

}  // namespace Exception_Utilities

/*
 * Builds bounded debug texts for libraries, units, elements, spans and strings. The first four
 * overloads hand their work to Guarded, which runs it and turns an exception into descriptive
 * text. The string overload formats directly and shares only the length limit in Bounded.
 */
#include "program_model/safe_images.h"

#include "asis/asis_exceptions.h"
#include "program_model/ada_program.h"
#include "support/ada_attributes.h"
#include "support/exception_utilities.h"

namespace Safe_Images {
namespace {

std::string Bounded(std::string text) {
  // The cut falls at the end and leaves no mark, so a long text can lose its closing brace.
  if (text.size() > Maximum_Length) text.resize(Maximum_Length);
  return text;
}

// Takes a callable, not a finished string, so that the interface queries run inside the try. A
// string argument would be computed by the caller, outside its protection.
template <typename Make>
std::string Guarded(Make make) {
  try {
    return Bounded(make());
  } catch (const Asis::Asis_Failed& failure) {
    return Bounded("{Asis_Failed: " + std::string(Asis::Image(failure.Status())) + ": " + failure.Diagnosis() + "}");
  } catch (...) {
    return Bounded(Exception_Utilities::Current_Exception_Image());
  }
}

}  // namespace

std::string Image(const Asis_Libraries::Library& Library) {
  return Guarded([&] {
    return "Library " + Asis_Libraries::Name(Library) + (Asis_Libraries::Is_Open(Library) ? " (open)" : " (closed)");
  });
}

std::string Image(Asis::Compilation_Unit Unit) {
  // The return type is spelled out because the two returns, a literal and a std::string, would
  // otherwise deduce different types.
  return Guarded([&]() -> std::string {
    if (Unit.Is_Nil()) return "Nil_Compilation_Unit";
    return Asis_Compilation_Units::Name(Unit) + " " +
           std::string(Asis::Image(Asis_Compilation_Units::Unit_Kind(Unit))) + " " +
           Asis_Compilation_Units::Unique_Name(Unit);
  });
}

std::string Image(Asis::Element Element) {
  return Guarded([&] { return Ada_Program::Debug_Image(Element); });
}

std::string Image(const Asis::Span& Span) {
  return Guarded([&] {
    return std::to_string(Span.First_Line) + ":" + std::to_string(Span.First_Column) + ".." +
           std::to_string(Span.Last_Line) + ":" + std::to_string(Span.Last_Column);
  });
}

std::string Image(std::string_view Text, int First, std::string_view Prefix) {
  const int length = static_cast<int>(Text.size());
  // The upper bound is derived from the length: three characters with First 5 give the bounds 5
  // and 7. An empty text with First 1 gives 1 and 0, the usual form of an Ada null range.
  std::string image = "[" + Ada_Attributes::Image(First) + ".." + Ada_Attributes::Image(First + length - 1) +
                      "==" + Ada_Attributes::Image(length) + "] => \n" + std::string(Prefix) + "{";
  for (char c : Text) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (c == '\\') {
      image += "\\\\";
    } else if (code > 127) {
      image += '\\';
      // Code 233, for example, is written as a backslash and the character 105, "i".
      image += static_cast<char>(code - 128);
    } else if (c == '\n') {
      image += '\n';
      image += Prefix;
    } else {
      image += c;
    }
  }
  return Bounded(image + "}");
}

}  // namespace Safe_Images

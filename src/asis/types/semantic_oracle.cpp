/*
 * Keeps the one oracle that name questions go to, falling back to the library's when none is
 * installed. Scoped_Oracle saves the installed pointer and puts it back, so nested scopes must end
 * in reverse order.
 */
#include "asis/types/semantic_oracle.h"

#include "asis/types/library_oracle.h"

namespace Semantic_Oracle {

namespace {

const Oracle*& Installed() {
  static const Oracle* installed = nullptr;
  return installed;
}

std::uint64_t installations = 0;
std::uint64_t installation = 0;

}  // namespace

Element Oracle::Library_Declaration(std::string_view) const { return Asis::Nil_Element; }
Element Oracle::Completion(Element) const { return Asis::Nil_Element; }

const Oracle& Current() {
  const Oracle* installed = Installed();
  return installed != nullptr ? *installed : Library_Oracle::Instance();
}

// Numbers are not reused: installing A, B, nullptr, then A again gives 1, 2, 0, 3.
void Install(const Oracle* oracle) {
  Installed() = oracle;
  installation = oracle == nullptr ? 0 : ++installations;
}

std::uint64_t Installation() { return installation; }

Scoped_Oracle::Scoped_Oracle(const Oracle& oracle) : previous_(Installed()) { Install(&oracle); }
Scoped_Oracle::~Scoped_Oracle() { Install(previous_); }

}  // namespace Semantic_Oracle

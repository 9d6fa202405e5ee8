// What the type and static-value computations need to know about names:
// which declaration a name denotes, the declarations of Standard, the other
// view of a type. The opened library answers from its semantic links; tests
// install an oracle of their own over parsed trees.
#pragma once

#include <cstdint>
#include <string_view>

#include "asis/syntax/tree.h"

namespace Semantic_Oracle {

using Asis::Element;

class Oracle {
 public:
  virtual ~Oracle() = default;
  // The defining name that a name denotes: an identifier, operator symbol,
  // character literal or enumeration literal (for a selected component, its
  // selector). Nil_Element when nothing is known, which is what a
  // predefined operator gives.
  virtual Element Definition(Element name) const = 0;
  // The declaration of Standard named Name (upper case: "INTEGER",
  // "BOOLEAN", "STRING", ...); Nil_Element when there is none.
  virtual Element Standard_Declaration(std::string_view name) const = 0;
  // The declaration that a full expanded name denotes in the library
  // ("SYSTEM.ADDRESS"); Nil_Element when none.
  virtual Element Library_Declaration(std::string_view full_name) const;
  // The full type declaration of a private or incomplete type declaration,
  // or the full constant of a deferred constant's declaration; Nil_Element
  // when none.
  virtual Element Completion(Element declaration) const;
};

// The oracle in use: the one installed last, or the opened library's.
const Oracle& Current();
// Installs an oracle (nullptr: back to the default). The caller keeps it
// alive while it is installed.
void Install(const Oracle* oracle);

// Counts the installations of oracles: the one in use since the last
// Install (0 while the opened library's is, none being installed). The
// trees that an installed oracle answers about live at least as long as it
// is installed, so what is worked out about them holds while the count
// stays.
std::uint64_t Installation();

// Installs an oracle for the life of a scope.
class Scoped_Oracle {
 public:
  explicit Scoped_Oracle(const Oracle& oracle);
  ~Scoped_Oracle();
  Scoped_Oracle(const Scoped_Oracle&) = delete;
  Scoped_Oracle& operator=(const Scoped_Oracle&) = delete;

 private:
  const Oracle* previous_;
};

}  // namespace Semantic_Oracle

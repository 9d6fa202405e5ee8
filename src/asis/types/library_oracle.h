// The oracle of the opened library: what names denote from the semantic
// links (GNAT's cross-references and our own Standard), Standard's
// declarations, the other views of types and constants, and declarations of
// predefined units by full name.
#pragma once

#include "asis/types/semantic_oracle.h"

namespace Library_Oracle {

// The library's oracle; Semantic_Oracle::Current() gives it when no other is
// installed.
const Semantic_Oracle::Oracle& Instance();

// Tells the oracle which library the next questions are about: the library
// of the element's unit. The query facades call it with the element they
// are given; names resolved on the way keep it up to date.
void Set_Context(Asis::Element element);

}  // namespace Library_Oracle

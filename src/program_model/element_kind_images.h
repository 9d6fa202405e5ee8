// Fixed short names for the kinds of elements, as messages and report cells
// show them.
#pragma once

#include <string>
#include <string_view>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"
#include "program_model/ada_program.h"
#include "program_model/names_and_expressions.h"
#include "program_model/unit_kinds.h"

namespace Element_Kind_Images {

using Asis::Element;

std::string_view Context_Clause_Image(Unit_Kinds::Context_Clause_Kinds Kind);
std::string_view Declaration_Kind_Name(Asis::Declaration_Kinds Kind);
std::string_view Statement_Kind_Name(Asis::Statement_Kinds Kind);
std::string Pragma_Kind_Name(Asis::Pragma_Kinds Kind);
std::string_view Representation_Clause_Name(Asis::Representation_Clause_Kinds Kind);
std::string_view Type_Definition_Name(Asis::Type_Definition_Kinds Kind);
std::string_view Expression_Kind_Name(Names_And_Expressions::Expression_Kinds Kind);
std::string_view Identifier_Kind_Name(Ada_Program::Identifier_Kinds Kind);
// The short name of an element by its major kind ("use type clause",
// "Proc body decl", "If stmt", ...).
std::string Short_Kind_Name(Element E);
// The short name of a declaration kind.
inline std::string_view Short_Kind_Name(Asis::Declaration_Kinds Kind) { return Declaration_Kind_Name(Kind); }
std::string Parameter_Mode_Image(Element E);
std::string_view Major_Kind_Image(Ada_Program::Major_Element_Kinds Kind);
// The major-kind entry under the name some callers use.
inline std::string_view Operator_Image(Ada_Program::Major_Element_Kinds Kind) { return Major_Kind_Image(Kind); }
std::string_view Prompt_Image(Ada_Program::Prompt_Kinds Kind);
std::string_view Mode_Image(Asis::Mode_Kinds Kind);
std::string_view Attribute_Clause_Image(Asis::Attribute_Clause_Attribute_Kinds Kind);
std::string_view Operator_Image(Asis::Operator_Kinds Kind);

}  // namespace Element_Kind_Images

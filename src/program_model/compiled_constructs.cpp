#include "program_model/compiled_constructs.h"

#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/semantic/semantic_queries.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "semantics/decls.h"

namespace Compiled_Constructs {

using Asis::Attribute_Clause_Attribute_Kinds;
using Asis::Representation_Clause_Kinds;

namespace {

// The type the clause's name denotes: for an attribute clause the prefix of
// its attribute reference (T'Size), else the name itself.
Element Type_Named_By(Element clause) {
  Element name = Asis_Representation_Clauses::Representation_Clause_Name(clause);
  if (Asis_Expressions::Kind(name) == Asis::Expression_Kinds::AN_ATTRIBUTE) name = Asis_Expressions::Prefix(name);
  const Element definition = Asis_Expressions::Name_Definition_Of_Name(name);
  return definition.Is_Nil() ? Asis::Nil_Element : Decls::Enclosing_Declaration(definition);
}

// The first attribute clause beside the type declaration that applies to it
// with one of the attributes.
template <typename... Attributes>
Element First_Clause_Expression(Element type_declaration, Attributes... attributes) {
  const Element region = Asis_Elements::Enclosing_Element(type_declaration);
  const std::vector<Element> items = region.Is_Nil() ? std::vector<Element>{} : Asis_Elements::Child_Elements(region);
  for (const Element& item : items) {
    if (Asis_Representation_Clauses::Kind(item) != Representation_Clause_Kinds::AN_ATTRIBUTE_CLAUSE) continue;
    const Attribute_Clause_Attribute_Kinds kind = Asis_Representation_Clauses::Attribute_Clause_Attribute_Kind(item);
    if (((kind == attributes) || ...) && Asis_Elements::Is_Identical(Associated_Type_Of(item), type_declaration)) {
      return Asis_Representation_Clauses::Attribute_Clause_Expression(item);
    }
  }
  return Asis::Nil_Element;
}

}  // namespace

Element Associated_Type_Of(Element Clause) {
  try {
    switch (Asis_Representation_Clauses::Kind(Clause)) {
      case Representation_Clause_Kinds::AN_ATTRIBUTE_CLAUSE:
      case Representation_Clause_Kinds::AN_ENUMERATION_REPRESENTATION_CLAUSE:
      case Representation_Clause_Kinds::A_RECORD_REPRESENTATION_CLAUSE:
        return Type_Named_By(Clause);
      default:
        return Asis::Nil_Element;
    }
  } catch (const Asis::Asis_Failed& failure) {
    if (failure.Status() != Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR) throw;
    Logging::Put_Message("Skipping uncompiled construct " + Ada_Program::Element_Image(Clause),
                         Logging::Message_Kind::WARNING_MSG);
    return Asis::Nil_Element;
  }
}

Element Size_Clause_Expression(Element Type_Declaration) {
  return First_Clause_Expression(Type_Declaration, Attribute_Clause_Attribute_Kinds::A_SIZE_ATTRIBUTE);
}

Element Storage_Size_Clause_Expression(Element Type_Declaration) {
  return First_Clause_Expression(Type_Declaration, Attribute_Clause_Attribute_Kinds::A_STORAGE_POOL_ATTRIBUTE,
                                 Attribute_Clause_Attribute_Kinds::A_STORAGE_SIZE_ATTRIBUTE);
}

bool Is_Not_A_Pragma(Element E) { return Asis_Elements::Element_Kind(E) != Asis::Element_Kinds::A_PRAGMA; }

std::string Component_Clause_Name_Image(Element Component_Clause) {
  return Asis_Expressions::Name(Asis_Representation_Clauses::Component_Clause_Component_Name(Component_Clause));
}

}  // namespace Compiled_Constructs

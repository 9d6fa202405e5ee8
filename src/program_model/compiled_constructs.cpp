/*
 * Resolves representation clauses to the type declarations they apply to, and searches in the
 * other direction from a type or enumeration literal to the clause that governs it. Both
 * directions meet in Associated_Type_Of: the searches walk the children of the construct enclosing
 * the type and keep a clause only when that function leads back to the same declaration. Nothing
 * is cached, so each call walks the region again. An obsolete reference found while resolving a
 * clause becomes a warning and Nil_Element, which lets a search go on with the next item.
 */
#include "program_model/compiled_constructs.h"

#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "program_model/declarations.h"
#include "program_model/names_and_expressions.h"
#include "support/string_utilities.h"

namespace Compiled_Constructs {

using Asis::Attribute_Clause_Attribute_Kinds;
using Asis::Representation_Clause_Kinds;

namespace {

// The type the clause's name denotes: for an attribute clause the prefix of
// its attribute reference (T'Size), else the name itself.
Element Type_Named_By(Element clause) {
  Element name = Asis_Representation_Clauses::Representation_Clause_Name(clause);
  // For T'Size the definition wanted is that of T, so the attribute is stripped before the name is
  // resolved.
  if (Asis_Expressions::Kind(name) == Asis::Expression_Kinds::AN_ATTRIBUTE) name = Asis_Expressions::Prefix(name);
  const Element definition = Asis_Expressions::Name_Definition_Of_Name(name);
  // The defining name is only part of a declaration. Climbing to the declaration gives an element
  // that callers can compare with a type declaration by identity.
  return definition.Is_Nil() ? Asis::Nil_Element : Declarations::Enclosing_Declaration(definition);
}

// The first attribute clause beside the type declaration that applies to it
// with one of the attributes.
template <typename... Attributes>
Element First_Clause_Expression(Element type_declaration, Attributes... attributes) {
  // The search covers only direct children of the construct around the type, the level at which
  // the type itself is declared. Without such a construct the list is empty and the result is
  // Nil_Element.
  const Element region = Asis_Elements::Enclosing_Element(type_declaration);
  const std::vector<Element> items = region.Is_Nil() ? std::vector<Element>{} : Asis_Elements::Child_Elements(region);
  for (const Element& item : items) {
    if (Asis_Representation_Clauses::Kind(item) != Representation_Clause_Kinds::AN_ATTRIBUTE_CLAUSE) continue;
    const Attribute_Clause_Attribute_Kinds kind = Asis_Representation_Clauses::Attribute_Clause_Attribute_Kind(item);
    // The attribute is compared first, so names are resolved, and warnings possibly logged, only
    // for clauses with a wanted attribute. The fold accepts a match with any one of the attributes
    // passed.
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
    // Only an obsolete reference is absorbed here. Any other failure status is rethrown unchanged,
    // so callers must still expect Asis_Failed.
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
  // When both kinds of clause apply, the one that comes first in the region wins, whatever the
  // order of these two arguments.
  return First_Clause_Expression(Type_Declaration, Attribute_Clause_Attribute_Kinds::A_STORAGE_POOL_ATTRIBUTE,
                                 Attribute_Clause_Attribute_Kinds::A_STORAGE_SIZE_ATTRIBUTE);
}

// Works in two stages: it finds the literal's position within its type, then looks beside the type
// for an enumeration representation clause that overrides it. The position serves both as the key
// for positional associations and as the fallback result.
int Enumeration_Representation_Value(Element Literal) {
  Element name = Literal;
  if (Asis_Elements::Element_Kind(Literal) == Asis::Element_Kinds::AN_EXPRESSION) {
    // A reference is replaced by its defining name, because the climb below starts from the place
    // where the literal is declared.
    name = Asis_Expressions::Corresponding_Name_Definition(Literal);
  }
  // The three steps go from defining name to literal specification, to enumeration type
  // definition, to type declaration. The check below relies on this nesting to reject names that
  // are not enumeration literals.
  const Element specification = Asis_Elements::Enclosing_Element(name);
  const Element definition = Asis_Elements::Enclosing_Element(specification);
  const Element type_declaration = Asis_Elements::Enclosing_Element(definition);
  if (name.Is_Nil() ||
      Asis_Type_Definitions::Kind(definition) != Asis::Type_Definition_Kinds::AN_ENUMERATION_TYPE_DEFINITION) {
    throw Asis::Asis_Inappropriate_Element("Compiled_Constructs.Enumeration_Representation_Value");
  }
  const std::vector<Element> literals = Asis_Type_Definitions::Enumeration_Literal_Names(definition);
  int position = 0;
  // Counts from zero: for (Red, Green, Blue) the loop stops at 1 for Green. The comparison uses
  // the specification, not the defining name.
  while (position < static_cast<int>(literals.size()) &&
         !Asis_Elements::Is_Identical(literals[position], specification)) {
    ++position;
  }
  const Element region = Asis_Elements::Enclosing_Element(type_declaration);
  for (const Element& item : region.Is_Nil() ? std::vector<Element>{} : Asis_Elements::Child_Elements(region)) {
    if (Asis_Representation_Clauses::Kind(item) != Representation_Clause_Kinds::AN_ENUMERATION_REPRESENTATION_CLAUSE ||
        !Asis_Elements::Is_Identical(Associated_Type_Of(item), type_declaration)) {
      continue;
    }
    const std::vector<Element> associations =
        Asis_Expressions::Components(Asis_Representation_Clauses::Representation_Clause_Expression(item));
    for (std::size_t i = 0; i < associations.size(); ++i) {
      const std::vector<Element> choices = Asis_Expressions::Component_Choices(associations[i]);
      // An association without choices is positional and matches by index. With (10, 20, 40), Blue
      // has position 2 and so takes the third value, 40.
      bool chosen = choices.empty() && static_cast<int>(i) == position;
      for (const Element& choice : choices) {
        // Named choices are matched by source text, ignoring case. With (Red => 1, Green => 4),
        // the literal Green finds the second association and gives 4.
        chosen = chosen || String_Utilities::Equal(Asis_Text::Image(choice), Asis_Text::Image(name), true);
      }
      if (chosen) return Names_And_Expressions::Static_Integer(Asis_Expressions::Component_Expression(associations[i]));
    }
  }
  // Reached when no applicable clause supplied a value, so Green in (Red, Green, Blue) gives 1.
  return position;
}

bool Is_Not_A_Pragma(Element E) { return Asis_Elements::Element_Kind(E) != Asis::Element_Kinds::A_PRAGMA; }

std::string Component_Clause_Name_Image(Element Component_Clause) {
  return Asis_Expressions::Name(Asis_Representation_Clauses::Component_Clause_Component_Name(Component_Clause));
}

}  // namespace Compiled_Constructs

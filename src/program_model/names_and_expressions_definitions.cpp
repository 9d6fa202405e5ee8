// The questions of Names_And_Expressions that need the definitions of names.

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "program_model/ada_program_library.h"
#include "program_model/compiled_constructs.h"
#include "program_model/declarations.h"
#include "program_model/names_and_expressions.h"

namespace Names_And_Expressions {

using Asis::Declaration_Kinds;

namespace {

// Variables and constants count; a formal parameter, a component or a loop parameter does not.
bool Is_Object(Element declaration) {
  const Declaration_Kinds kind = Asis_Declarations::Kind(declaration);
  return kind == Declaration_Kinds::A_VARIABLE_DECLARATION || kind == Declaration_Kinds::A_CONSTANT_DECLARATION;
}

Element Declaration_Of_Prefix(Element Name) {
  return Declarations::Enclosing_Declaration(Ada_Program::Definition_Of(Prefix_Of(Name), true));
}

}  // namespace

// Walks leftwards through the prefixes until one denotes an object. For R.A.B with R a variable,
// the prefix R.A denotes the component A, which is no object, so R.A is examined next; its prefix
// R denotes the variable, whose declaration is returned.
Element Object_Declaration_Of(Element Selected_Component) {
  Element name = Selected_Component;
  while (true) {
    const Asis::Selection_Kinds selection = Asis_Expressions::Selection_Kind(name);
    // Tested again in each round, so a selection further left that is not of a component, such as
    // one that names a package's entity, ends the walk without an object.
    if (selection != Asis::Selection_Kinds::A_DISCRIMINANT && selection != Asis::Selection_Kinds::A_RECORD_COMPONENT) {
      return Asis::Nil_Element;
    }
    const Element prefix = Prefix_Of(name);
    const Element declaration = Declarations::Enclosing_Declaration(Ada_Program::Definition_Of(prefix, true));
    if (Is_Object(declaration)) return declaration;
    name = prefix;
  }
}

Element Declaration_Of(Element Name) { return Declarations::Enclosing_Declaration(Ada_Program::Definition_Of(Name, true)); }

// Takes two steps: from the prefix to the declaration of its object, then from the type named in
// that declaration to the type's own declaration. For X.C with X : T it gives the declaration of
// T. The prefix must therefore denote an object.
Element Prefix_Type_Declaration(Element Name) {
  const Element object = Declaration_Of_Prefix(Name);
  const Element definition = Asis_Declarations::Object_Declaration_Definition(object);
  return Declarations::Enclosing_Declaration(Ada_Program::Definition_Of(definition, true));
}

// Judges by the form of the declaration, not by whether the name can be assigned: a formal
// parameter of mode in answers False.
bool Is_Constant(Element Name) {
  return Asis_Declarations::Kind(Declaration_Of(Name)) == Declaration_Kinds::A_CONSTANT_DECLARATION;
}

Element Definition(Element Name) { return Ada_Program::Definition_Of(Name, true); }

bool Calls_Predefined_Function(Element Call) {
  try {
    const Element called = Asis_Expressions::Called_Function(Call);
    if (!called.Is_Nil()) {
      return Asis_Declarations::Declaration_Origin(called) == Asis::Declaration_Origins::AN_IMPLICIT_PREDEFINED_DECLARATION;
    }
    // The library holds no implicit declarations: an operator that denotes
    // no explicit declaration is a predefined one.
    const Element prefix = Asis_Expressions::Prefix(Call);
    // Both conditions are needed. In 1 + 2 the prefix "+" is an operator symbol without a
    // definition, so the call counts as predefined; a call through an ordinary identifier never
    // does on this path.
    return Asis_Expressions::Kind(prefix) == Asis::Expression_Kinds::AN_OPERATOR_SYMBOL &&
           Asis_Expressions::Corresponding_Name_Definition(prefix).Is_Nil();
  } catch (const Asis::Asis_Failed&) {
    return false;
  }
}

Element Called_Function_Of(Element Call) {
  try {
    return Asis_Expressions::Called_Function(Call);
  } catch (const Asis::Asis_Failed&) {
    return Asis::Nil_Element;
  }
}

// Climbs from the literal's defining name to its specification and on to the type definition, then
// counts through that type's literals. With (Red, Green, Blue), Blue is compared after two misses
// and gives 2.
int Position_Number(Element Literal) {
  const Element name = Asis_Expressions::Corresponding_Name_Definition(Literal);
  const Element specification = Asis_Elements::Enclosing_Element(name);
  const Element definition = Asis_Elements::Enclosing_Element(specification);
  if (name.Is_Nil() ||
      Asis_Type_Definitions::Kind(definition) != Asis::Type_Definition_Kinds::AN_ENUMERATION_TYPE_DEFINITION) {
    throw Asis::Asis_Inappropriate_Element("Names_And_Expressions.Position_Number");
  }
  int position = 0;
  for (const Element& literal : Asis_Type_Definitions::Enumeration_Literal_Names(definition)) {
    // The list is compared with the enclosing specification, not with the defining name found
    // first.
    if (Asis_Elements::Is_Identical(literal, specification)) return position;
    ++position;
  }
  throw Asis::Asis_Inappropriate_Element("Names_And_Expressions.Position_Number");
}

int Representation_Value(Element Literal) { return Compiled_Constructs::Enumeration_Representation_Value(Literal); }

}  // namespace Names_And_Expressions

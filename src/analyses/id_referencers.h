// Questions about references, the names in the program text that denote a
// declaration: which library units an element depends on through its
// references (seen without a with clause as Reference_Visibility says), and
// how a reference uses the object it denotes. Besides, the collections of
// references and the classification of referenced objects that object-usage
// reports ask for.
//
// The walks over elements are guarded: a failure inside a walk is logged and
// the query answers with what the walk had gathered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asis/asis_ids.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"
#include "program_model/ada_program.h"
#include "semantics/lrm_utilities.h"
#include "support/hash_maps.h"

namespace Id_Referencers {

using Asis::Compilation_Unit;
using Asis::Element;

// How one reference uses the object it denotes.
enum class Reference_Usages { SET, USED, SET_AND_USED, NONE };
std::string_view Image(Reference_Usages Usage);

// The unit map of Units_Needing_With: the Id of a unit's declaration to the
// unit.
using Unit_Decl_Map =
    Hash_Maps::Map<"ID_REFERENCERS.UNIT_DECL_MAP", 100, Compilation_Unit, Lrm_Utilities::Element_Id_Keys>;

// The units that declare what the references inside E denote, except those
// seen without a with clause (through a subunit's parent, not through a
// parent unit): each unit once, in the unit map's order.
std::vector<Compilation_Unit> Units_Needing_With(Element E);

// How the reference uses the object: set by an assignment or an out
// parameter, used, both (an in out parameter), or neither (the prefix of an
// attribute, the name an object renaming renames).
Reference_Usages Reference_Usage(Element Reference);

// Sought is Within or lies within it (occurrences compared by identity).
bool Look_For_Name(Element Within, Element Sought);

// ---------------------------------------------------------------------------
// Reference collections and object classification

enum class Object_Reference_Class {
  SUBPROGRAM_PARAMETER,
  GLOBAL_VARIABLE,
  GLOBAL_CONSTANT,
  LOCAL_PACKAGE_VARIABLE,
  LOCAL_PACKAGE_CONSTANT,
  LOCAL_TASK_VARIABLE,
  LOCAL_TASK_CONSTANT,
  LOCAL_PROTECTED_VARIABLE,
  LOCAL_PROTECTED_CONSTANT,
  LOCAL_SUBPROGRAM_VARIABLE,
  LOCAL_SUBPROGRAM_CONSTANT,
  NOT_AN_OBJECT_REF,
};
std::string_view Image(Object_Reference_Class Class);

// The references to the declaration of Name (a defining name, or a
// reference to it) in the units that depend on its unit, cursor at the
// first. Raises ASIS_INAPPROPRIATE_ELEMENT for any other element.
Ada_Program::Element_List Collect_References(Element Name);

// The references inside E to objects (variables, constants, named numbers,
// parameters, object renamings, discriminants, components), cursor at the
// first.
Ada_Program::Element_List Collect_Object_References(Element E);

// The class of the object that a reference designates, or that a defining
// name declares; NOT_AN_OBJECT_REF for anything else and when a question
// fails.
Object_Reference_Class Object_Reference_Class_Of(Element E);

// The defining name of the object a reference designates: for a component
// of a record object the object, for an element of an array the array;
// Nil_Element when it designates no object (or is part of a choice).
Element Referenced_Object(Element Reference);

// The designated object as text: expanded names of objects, components (the
// last one only with Include_Components) and the index expressions of
// indexed components and slices (the outermost ones left out with
// Omit_Indexing).
std::string Object_Name_Of(Element Reference, bool Include_Components, bool Omit_Indexing);

// The two names denote the same entity (through renamings); for two
// selected components, their prefixes too.
bool Same_Entity(Element Left, Element Right);

// The objects declared of protected types, for the names of their
// components. Nothing registers an object in a run of the command.
namespace Protected_Type_Registry {
using Protected_Type_Map = Hash_Maps::Map<"ID_REFERENCERS.PROTECTED_TYPE_REGISTRY.PROTECTED_TYPE_MAP", 10, Element,
                                          Lrm_Utilities::Element_Id_Keys>;
// Records Object as the object of the protected type declaration Type.
void Register(Element Type, Element Object);
// The object registered for Type; Nil_Element when none.
Element Object_Of(Element Type);
// Forgets every registration.
void Clear();
}  // namespace Protected_Type_Registry

}  // namespace Id_Referencers

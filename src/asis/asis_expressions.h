// Syntactic queries on expressions and names.
//
// A query given an element of a kind it does not accept raises
// ASIS_INAPPROPRIATE_ELEMENT; optional parts answer Nil_Element. Association
// lists are the associations as written (no normalization).
#pragma once

#include <string>
#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Asis_Expressions {

using Asis::Element;

// The expression kind; NOT_AN_EXPRESSION for any other element.
Asis::Expression_Kinds Kind(Element e) noexcept;

// The text of a simple name, operator symbol, character literal, defining
// name or expanded name as written ("" for Nil_Element).
std::string Name(Element e);

// The prefix of a function call, indexed component, slice, selected
// component (explicit dereference included) or attribute reference.
Element Prefix(Element e);
// The selector of a selected component; Nil_Element for an explicit
// dereference (X.all).
Element Selector(Element e);
// A_SELECTED_COMPONENT written X.all gives AN_ACCESS_OBJECT; what other
// selected components select is decided by name resolution.
bool Is_Explicit_Dereference(Element e);

std::vector<Element> Index_Expressions(Element e);
Element Slice_Range(Element e);

Element Attribute_Designator_Name(Element e);
Asis::Attribute_Kinds Attribute_Designator_Kind(Element e);
std::vector<Element> Attribute_Designator_Arguments(Element e);

// The parameter associations of a function call as written.
std::vector<Element> Function_Call_Parameters(Element e);
// A call written in prefix form, F (X) or "+" (A, B), not in operator form.
bool Is_Prefix_Call(Element e);
// The operator of an operator symbol (defining or not); NOT_AN_OPERATOR for
// any other element.
Asis::Operator_Kinds Operator_Kind(Element e) noexcept;

Element Expression_Parenthesized(Element e);

// Type conversions and qualified expressions: the subtype mark and the
// operand.
Element Type_Mark(Element e);
Element Converted_Or_Qualified_Expression(Element e);

// Allocators: the subtype indication, or the qualified expression.
Element Allocation_Type(Element e);
Element Qualified_Object_Expression(Element e);

// Aggregates: the component associations as written; the choices and the
// expression of one association; whether an association was made by
// normalization (never for the associations of the element tree).
std::vector<Element> Components(Element aggregate);
std::vector<Element> Component_Choices(Element association);
Element Component_Expression(Element association);
bool Is_Normalized(Element association);
// The ancestor part of an extension aggregate.
Element Extension_Aggregate_Expression(Element aggregate);

// Membership tests and short-circuit forms.
Asis::Special_Operation_Kinds Special_Operation_Kind(Element e) noexcept;
Element Special_Operation_Left_Hand_Side(Element e);
Element Short_Circuit_Operation_Right_Hand_Side(Element e);
Element In_Range_Operation_Right_Hand_Side(Element e);
Element In_Type_Operation_Right_Hand_Side(Element e);
// All choices of a membership test, in order.
std::vector<Element> Membership_Test_Choices(Element e);

// The names of a use package or use type clause.
std::vector<Element> Named_Uses(Element clause);

}  // namespace Asis_Expressions

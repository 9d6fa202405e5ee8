/*
 * Treats object lists as sets by linear search, comparing a list's members one at a time against
 * another list. The set operations take a snapshot of their input as a vector, starting from its
 * first object, and build a new list from it. Add_Unique is the gate that keeps results valid and
 * free of repeats, and the union, intersection and difference all add through it.
 */
#include "environment/class_traversal.h"

#include <algorithm>
#include <vector>

#include "environment/path_names.h"

namespace Directory_Utilities::Class_Traversal {

namespace {

// Set is reset first so that the answer does not depend on where the caller's list stood.
bool Contains(Object_List Set, const Object& O) {
  Reset(Set);
  return Is_Member(Set, O);
}

std::vector<Object> All_Of(Object_List List) {
  Reset(List);
  return To_Vector(List);
}

Object_List From_Vector(const std::vector<Object>& Objects) {
  Object_List Result = Create_List();
  for (const Object& O : Objects) Add(Result, O);
  return Result;
}

}  // namespace

// Set comes in by reference because an empty one is replaced with a new list before the first
// object goes in.
void Add_Unique(const Object& O, Object_List& Set) {
  if (!Is_Valid(O) || Contains(Set, O)) return;
  if (Is_Empty(Set)) Set = Create_List();
  Add(Set, O);
}

void Union_Into(Object_List Source, Object_List& Target) {
  for (const Object& O : All_Of(Source)) Add_Unique(O, Target);
}

Object_List Union(Object_List A, Object_List B) {
  Object_List Result = Create_List();
  Union_Into(A, Result);
  Union_Into(B, Result);
  return Result;
}

Object_List Intersection(Object_List A, Object_List B) {
  Object_List Result = Create_List();
  for (const Object& O : All_Of(A))
    if (Contains(B, O)) Add_Unique(O, Result);
  return Result;
}

Object_List Difference(Object_List A, Object_List B) {
  Object_List Result = Create_List();
  for (const Object& O : All_Of(A))
    if (!Contains(B, O)) Add_Unique(O, Result);
  return Result;
}

Object_List Empty_Set() { return Create_List(); }

bool Is_Empty_Set(const Object_List& Set) { return Is_Empty(Set); }

bool Is_Subset(Object_List A, Object_List B) {
  for (const Object& O : All_Of(A))
    if (!Contains(B, O)) return false;
  return true;
}

// Both subset tests are needed: a, a, b and a, b, c have equal lengths, and the first is a subset
// of the second.
bool Equal(Object_List A, Object_List B) {
  return Length(A) == Length(B) && Is_Subset(A, B) && Is_Subset(B, A);
}

// Uses plain Add, so unlike the set operations it does not filter out repeats or invalid objects.
Object_List Select_Class(Object_List List, Object_Class Class) {
  Object_List Result = Create_List();
  for (const Object& O : All_Of(List))
    if (Class_Of(O) == Class) Add(Result, O);
  return Result;
}

// The sort is stable, so objects in different folders that share a simple name keep their order
// from List.
Object_List Sort_By_Simple_Name(Object_List List) {
  std::vector<Object> Objects = All_Of(List);
  std::stable_sort(Objects.begin(), Objects.end(), [](const Object& L, const Object& R) {
    return Path_Names::Simple_Name(L) < Path_Names::Simple_Name(R);
  });
  return From_Vector(Objects);
}

Object_List Sort_By_Full_Name(Object_List List) {
  std::vector<Object> Objects = All_Of(List);
  std::stable_sort(Objects.begin(), Objects.end(),
                   [](const Object& L, const Object& R) { return L.Name() < R.Name(); });
  return From_Vector(Objects);
}

}  // namespace Directory_Utilities::Class_Traversal

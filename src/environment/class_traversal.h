// Object lists used as sets: every object valid (good, non-empty name) and no
// two with the same full name; order is the order of first addition.
#pragma once

#include "environment/directory_utilities.h"

namespace Directory_Utilities::Class_Traversal {

// Adds O when it is valid and not yet a member of Set.
void Add_Unique(const Object& O, Object_List& Set);
void Union_Into(Object_List Source, Object_List& Target);  // Source from its first object
Object_List Union(Object_List A, Object_List B);
Object_List Intersection(Object_List A, Object_List B);  // A's members in B, in A's order
Object_List Difference(Object_List A, Object_List B);    // A's members not in B
Object_List Empty_Set();
bool Is_Empty_Set(const Object_List& Set);
bool Is_Subset(Object_List A, Object_List B);
bool Equal(Object_List A, Object_List B);  // same members, whatever the order
Object_List Select_Class(Object_List List, Object_Class Class);
Object_List Sort_By_Simple_Name(Object_List List);
Object_List Sort_By_Full_Name(Object_List List);

}  // namespace Directory_Utilities::Class_Traversal

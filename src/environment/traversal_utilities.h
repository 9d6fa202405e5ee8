// Moving through the environment's hierarchy: subsystems (".ss"), views in
// them (".wrk", ".rel", ".rss"), directories in views and Ada unit files
// (".1.ada", ".2.ada") in those.
#pragma once

#include <string>

#include "environment/directory_utilities.h"

namespace Directory_Utilities::Traversal_Utilities {

// Nil_Object for a name without "/"; "/" for the root; otherwise the object
// the text before the last "/" resolves to.
Object Parent_Directory(const Object& O);

// The logical parent of an object: for a unit file of a subunit the parent's
// body file, of a child unit the parent's specification file, of a library
// unit its directory; for a name that does not exist, the parent directory,
// or the specification file of the unit the name's prefix denotes when that
// prefix is no directory; for anything else the parent directory. Telling a
// subunit or child unit asks the unit library (Ada_Utilities).
Object Enclosing_Object(const Object& O);

// The nearest object strictly above O that is a subsystem (respectively a
// view); Nil_Object when there is none, O is bad, empty or the root.
Object Enclosing_Subsystem(const Object& O);
Object Enclosing_View(const Object& O);

// The entries of the directory O in the order of their names, each resolved;
// names starting with "." (control folders such as ".Darozavo") only with
// Include_Hidden. Raises UNIX_SUPPORT.ERROR when O cannot be read as a
// directory.
Object_List Children(const Object& O, bool Include_Hidden = false);

// The objects of class Class at and below the objects of List (from its
// cursor on): each listed object itself when Include_Listed, then what lies
// below subsystems, views and directories, depth first, the contents of an
// entry before the entry itself. Objects that are members of Exclude are
// neither taken nor entered. With Drop_Duplicates an object is taken once
// (full names compared regardless of case).
Object_List Collect_Objects(Object_List List, bool Include_Listed, bool Drop_Duplicates,
                            Object_Class Class, Object_List Exclude);

// The views the objects of List name, each once in order of first
// appearance: views themselves, the member views of configurations, the
// enclosing view of directories and files. Subsystems and unknown names are
// ignored.
Object_List Views_Of(Object_List List);

// Walking up from O with Enclosing_Object meets Container.
bool Is_Enclosed_By(const Object& O, const Object& Container);
bool Is_Child_Of(const Object& O, const Object& Parent);
// Every object below a subsystem, view or directory, depth first (an entry's
// contents before the entry).
Object_List All_Descendants(const Object& O);
// Collect_Objects without a class filter.
Object_List Collect_All_Objects(Object_List List, bool Include_Listed, bool Drop_Duplicates,
                                Object_List Exclude);
Object_List Objects_Of_Class_Below(const Object& O, Object_Class Class);

// Time selections, by the objects' modification times (Exists).
// The most recently modified object from the cursor on; the first of equals;
// Nil_Object for an empty list.
Object Latest_Object(Object_List List);

}  // namespace Directory_Utilities::Traversal_Utilities

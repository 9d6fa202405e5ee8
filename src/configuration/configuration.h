// The configuration-policy directory: the folder of policy files (type
// sizing, name lists, excluded units, repair policies) that steers a run,
// found once per run; the loading of the policies every run needs; and two
// maintenance commands over configuration-policy folders.
//
// The directory is OV_CONFIG_POLICY_DIR when that is set and not empty.
// Otherwise it is the path written in $OV_HOME/configuration_policy/
// current_configuration, or, when that file is missing or its path does not
// resolve, $OV_HOME/configuration_policy/default_configuration (with a
// warning). Both variables are read at start-up.
#pragma once

#include <string>
#include <string_view>

#include "environment/directory_utilities.h"

namespace Configuration {

// Names under the product home and under the policy directory.
inline constexpr const char* Policy_Root = "/configuration_policy";
inline constexpr const char* Current_Configuration_File = "/current_configuration";
inline constexpr const char* Default_Configuration = "/configuration_policy/default_configuration";
inline constexpr const char* Type_Sizing_File = "/type_sizing_file";
inline constexpr const char* Type_Sizing_Name_Map = "/type_sizing_name_map";
inline constexpr const char* Excluded_Units_File = "/excluded_units";
inline constexpr const char* Unwanted_Pragmas_File = "/Kestrix/unwanted_pragmas";
inline constexpr const char* Renaming_Modifications_File = "/Kestrix/renaming_modifications";
inline constexpr const char* Declaration_Mapping_File = "/Kestrix/declaration_mapping";
inline constexpr const char* Analysis_Switch_File = "/analysis_switch_file";

// Start-up: reads OV_HOME and OV_CONFIG_POLICY_DIR and forgets the directory
// found before. Tear-down forgets both.
void Initialize();
void Finalize();

// The full name of the configuration-policy directory (no trailing "/").
// Resolved at the first call, or again when Refresh; its warnings are
// written when it is resolved.
std::string Configuration_Policy_Directory(bool Refresh);

// Loads the type sizing parameters and the type-name map and, with
// Load_Name_Lists, the name lists. Answers False when the sizing files had
// a problem; problems of the name lists are logged as errors and do not
// change the answer.
bool Initialize_Policies(bool Load_Name_Lists);

// ---- Maintenance commands --------------------------------------------------

// Copies an existing configuration to a new one and makes that current.
// A simple Named creates <home>/configuration_policy/<Named>; a path names
// the new folder itself.
void Create(std::string_view From_Existing_Configuration, std::string_view Named);
// Compares each configuration of a designator list with the default
// configuration, reporting (and with Create_Missing_Items copying) what it
// lacks.
void Check_Consistency(std::string_view Of_Configurations, bool Create_Missing_Items);

// The folder holds an "analysis_switch_file".
bool Is_Configuration_Library(const Directory_Utilities::Object& Folder);
// Name holds neither "/" nor "\".
bool Is_Simple_Name(std::string_view Name);
// Copies the folders and plain files of From into To (made when missing),
// leaving out backup and work copies ("x.new.1", "x.prior.2").
void Copy_Folder(const Directory_Utilities::Object& From, const std::string& To);
// Writes the current-configuration file: with Copy, From is first copied to
// <root>/<Named> and that path is written; otherwise Named is written.
void Make_Current(const Directory_Utilities::Object& From, std::string_view Named, bool Copy);
// Compares one folder level of Configuration with Default and goes down
// into the folders both have.
void Check_Against_Default(const Directory_Utilities::Object& Default,
                           const Directory_Utilities::Object& Configuration, bool Create_Missing);

}  // namespace Configuration

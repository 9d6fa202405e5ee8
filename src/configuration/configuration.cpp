/*
 * Finds the configuration policy directory and loads the policies kept in it. The environment is
 * captured in one shared state, from which the directory is resolved when first asked for and then
 * kept. Initialize captures the environment again and drops the kept directory, Finalize empties
 * the state, and Initialize_Policies builds its file names on the directory.
 */
#include "configuration/configuration.h"

#include "configuration/name_abbreviations.h"
#include "configuration/product_home.h"
#include "configuration/sizing_parameters.h"
#include "environment/path_names.h"
#include "logging/logging.h"
#include "support/text_files.h"
#include "support/unix_support.h"

namespace Configuration {

namespace {

using Directory_Utilities::Is_Bad;
using Directory_Utilities::Object;
using Directory_Utilities::Path_Names::Resolve;
using Logging::Message_Kind;

// An empty Directory_Override means that no override was given. Directory may be used only while
// Valid is true.
struct Policy_State {
  std::string Home_At_Start;      // OV_HOME at start-up
  std::string Directory_Override;  // OV_CONFIG_POLICY_DIR at start-up
  std::string Directory;           // the resolved directory
  bool Valid = false;
  bool Started = false;
};

// Reads the environment on first use, so the other functions work without a prior Initialize.
// Started is never reset: after Finalize the strings stay empty until Initialize reads them again.
Policy_State& State() {
  static Policy_State S;
  if (!S.Started) {
    S.Started = true;
    S.Home_At_Start = Unix_Support::Environment_Value("OV_HOME");
    S.Directory_Override = Unix_Support::Environment_Value("OV_CONFIG_POLICY_DIR");
  }
  return S;
}

// Tries the override, then the directory named in the current configuration file, then the default
// below OV_HOME. An override is returned as resolved, with no fallback if it is bad.
Object Resolve_Directory(const Policy_State& S) {
  if (!S.Directory_Override.empty()) return Resolve(S.Directory_Override);
  const Object Root = Resolve(Product_Home::Product_Home_Directory() + Policy_Root);
  const Object Current = Resolve(Root.Name() + Current_Configuration_File);
  if (Is_Bad(Current)) {
    Logging::Put_Message("Could not locate current_configuration file.  Using default_configuration in " +
                             S.Home_At_Start + Policy_Root + ".",
                         Message_Kind::WARNING_MSG);
    return Resolve(S.Home_At_Start + Default_Configuration);
  }
  const Object Named = Resolve(Text_Files::Read_File(Current.Name(), true, true, ' '));
  if (Is_Bad(Named)) {
    Logging::Put_Message(
        "Contents of Current_Configuration file do not resolve, using default_configuration in "
        "$OV_HOME/configuration_policy.",
        Message_Kind::WARNING_MSG);
    return Resolve(S.Home_At_Start + Default_Configuration);
  }
  return Named;
}

}  // namespace

void Initialize() {
  Policy_State& S = State();
  S.Home_At_Start = Unix_Support::Environment_Value("OV_HOME");
  S.Directory_Override = Unix_Support::Environment_Value("OV_CONFIG_POLICY_DIR");
  S.Directory.clear();
  S.Valid = false;
}

void Finalize() {
  Policy_State& S = State();
  S.Home_At_Start.clear();
  S.Directory_Override.clear();
  S.Directory.clear();
  S.Valid = false;
}

// Refresh repeats the resolution with the captured environment values; only Initialize reads those
// again. Whatever comes out is kept, a fallback included.
std::string Configuration_Policy_Directory(bool Refresh) {
  Policy_State& S = State();
  if (S.Valid && !Refresh) return S.Directory;
  S.Directory = Directory_Utilities::Path_Names::Full_Name(Resolve_Directory(S));
  S.Valid = true;
  return S.Directory;
}

// The result reflects the sizing parameters alone; a name list that fails to load is just logged.
bool Initialize_Policies(bool Load_Name_Lists) {
  const std::string Directory = Configuration_Policy_Directory(false);
  bool Success = Sizing_Parameters::Initialize(Directory + Type_Sizing_File, Directory + Type_Sizing_Name_Map);
  if (Load_Name_Lists) {
    // The answer is discarded, as the call is made for the loading it triggers. Each list has its
    // own handler, so a failure of this one does not keep the next from being tried.
    try {
      (void)Name_Abbreviations::Is_Allowed_Name("");
    } catch (const Name_Abbreviations::Init_Failure&) {
      Logging::Put_Message("Could not initialize from file Allowed_Name_Abbreviations in " + Directory +
                               ".  Please check configuration consistency and/or locks.",
                           Message_Kind::ERROR_MSG);
    }
    try {
      (void)Name_Abbreviations::Is_Prohibited_Name("");
    } catch (const Name_Abbreviations::Init_Failure&) {
      Logging::Put_Message("Could not initialize from file Prohibited_Names in " + Directory +
                               ".  Please check configuration consistency and/or locks.",
                           Message_Kind::ERROR_MSG);
    }
  }
  return Success;
}

}  // namespace Configuration

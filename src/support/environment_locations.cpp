/*
 * Keeps three environment variables in one function-local static record shared by the whole
 * namespace. The accessors go through Read_State, which fills the record on first use; after
 * Finalize the next accessor reads the environment afresh.
 */
#include "support/environment_locations.h"

#include "support/unix_support.h"

namespace Environment_Locations {

namespace {

struct Locations {
  bool Read = false;
  std::string Product_Home;
  std::string Environment_Base;
  std::string Environment_Home;
};

Locations& State() {
  static Locations The_Locations;
  return The_Locations;
}

const Locations& Read_State() {
  if (!State().Read) Initialize();
  return State();
}

}  // namespace

void Initialize() {
  Locations& L = State();
  L.Product_Home = Unix_Support::Environment_Value("OV_HOME");
  L.Environment_Base = Unix_Support::Environment_Value("ZUVE_BASE");
  L.Environment_Home = Unix_Support::Environment_Value("ZUVE_HOME");
  // Set last, so a first read that throws leaves the flag false and the next accessor tries again.
  L.Read = true;
}

void Finalize() { State() = Locations{}; }

const std::string& Product_Home() { return Read_State().Product_Home; }
const std::string& Environment_Base() { return Read_State().Environment_Base; }
const std::string& Environment_Home() { return Read_State().Environment_Home; }

}  // namespace Environment_Locations

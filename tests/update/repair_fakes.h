// Test doubles for the repair command: a program library made of small
// element trees and version-control states by file name. Each installs
// itself for its lifetime.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "asis/asis_exceptions.h"
#include "asis/syntax/parser.h"
#include "asis/unit_elements.h"
#include "logging/logging.h"
#include "update/repair_services.h"

namespace Repair_Fakes {

// All that was written to File, read from its start.
inline std::string Written_Text(std::FILE* File) {
  std::fflush(File);
  std::rewind(File);
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, File)) > 0) text.append(buffer, n);
  return text;
}

// The unit-file library (units are the parsed unit files) with the answers
// a test chooses: files without a unit, units that are not compiled, names
// the library refuses to open, a fixed status image.
class Fake_Library final : public Repair_Services::Unit_File_Library {
 public:
  Fake_Library() { Repair_Services::Install(this); }
  ~Fake_Library() override { Repair_Services::Install(static_cast<Repair_Services::Program_Library*>(nullptr)); }
  Fake_Library(const Fake_Library&) = delete;
  Fake_Library& operator=(const Fake_Library&) = delete;

  std::set<std::string> Nil_Units;      // full names of files without a unit
  std::set<std::string> Not_Compiled;   // full names of files whose unit is not current
  std::set<std::string> Refused;        // names that cannot be opened
  std::vector<std::string> Opened;      // names opened, in order
  std::string Status = "NOT_AN_ERROR";
  // Names whose opening fails in the interface itself.
  std::set<std::string> Failing_Opens;
  // Full names of files whose unit fails when asked for a second time (by
  // the walk, after the unit-list checks).
  std::set<std::string> Failing_Walks;

  void Open(const std::string& Name) override {
    Opened.push_back(Name);
    if (Failing_Opens.count(Name) != 0) throw Asis::Asis_Failed(Asis::Error_Kinds::ENVIRONMENT_ERROR, "no library");
    if (Refused.count(Name) != 0) {
      Logging::Put_Message("Cannot open " + Name, Logging::Message_Kind::ERROR_MSG);
      throw Repair_Services::Open_Failure();
    }
  }
  Repair_Services::Compilation_Unit Compilation_Unit_Of(const Repair_Services::Object& Unit_File) override {
    if (Nil_Units.count(Unit_File.Name()) != 0) return {};
    if (Failing_Walks.count(Unit_File.Name()) != 0 && Asked_[Unit_File.Name()]++ > 0) {
      throw Asis::Asis_Failed(Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR, "unit changed");
    }
    const auto unit = Unit_File_Library::Compilation_Unit_Of(Unit_File);
    if (!unit.Is_Nil()) Files_[unit.Tree] = Unit_File.Name();
    return unit;
  }
  bool Is_Compiled(const Repair_Services::Compilation_Unit& Unit) override {
    return !Unit.Is_Nil() && Not_Compiled.count(Files_[Unit.Tree]) == 0;
  }
  std::string Status_Image() override { return Status; }
  // The closure of every unit file: the files themselves followed by Needed.
  std::vector<std::string> Needed;
  std::vector<std::string> Closure(const Directory_Utilities::Object_List& Unit_Files) override {
    std::vector<std::string> names;
    for (const auto& file : Directory_Utilities::To_Vector(Unit_Files)) names.push_back(file.Name());
    names.insert(names.end(), Needed.begin(), Needed.end());
    return names;
  }

 private:
  std::map<const void*, std::string> Files_;
  std::map<std::string, int> Asked_;
};

// A unit parsed from text, kept alive with its tree, and its declaration.
struct Parsed_Unit {
  explicit Parsed_Unit(const std::string& Text) : Tree(Asis::Syntax::Parse_Unit("test.2.ada", Text)) {}
  Asis::Element Declaration() const { return Unit_Elements::Unit_Declaration(*Tree); }
  std::shared_ptr<Asis::Syntax::Tree> Tree;
};

// Version-control states by full name; a file without an entry is not
// controlled.
class Fake_Version_Control final : public Repair_Services::Version_Control {
 public:
  struct State {
    bool Checked_Out = false;
    bool In_Another_View = false;
    bool Latest = true;
  };
  Fake_Version_Control() { Repair_Services::Install(this); }
  ~Fake_Version_Control() override {
    Repair_Services::Install(static_cast<Repair_Services::Version_Control*>(nullptr));
  }
  Fake_Version_Control(const Fake_Version_Control&) = delete;
  Fake_Version_Control& operator=(const Fake_Version_Control&) = delete;

  std::map<std::string, State> Controlled;
  // The view that has a file checked out, by file.
  std::map<std::string, std::string> Other_Views;

  bool Is_Controlled(const Repair_Services::Object& O) override { return Controlled.count(O.Name()) != 0; }
  bool Is_Checked_Out(const Repair_Services::Object& O) override { return Get(O).Checked_Out; }
  bool Is_Checked_Out_In_Another_View(const Repair_Services::Object& O) override {
    return Get(O).In_Another_View;
  }
  bool Is_Latest_Version(const Repair_Services::Object& O) override { return Get(O).Latest; }
  std::string Checked_Out_View(const Repair_Services::Object& O) override {
    const auto found = Other_Views.find(O.Name());
    return found == Other_Views.end() ? "" : found->second;
  }

 private:
  State Get(const Repair_Services::Object& O) const {
    const auto found = Controlled.find(O.Name());
    return found == Controlled.end() ? State{} : found->second;
  }
};

}  // namespace Repair_Fakes

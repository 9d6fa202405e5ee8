// Test doubles for the repair command: a captured log, a program library
// made of small element trees, and version-control states by file name.
// Each installs itself for its lifetime.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "logging/logging.h"
#include "repair/repair_services.h"

namespace Repair_Fakes {

// The log lines written while the object lives, with kind prefixes and no
// time prefix.
class Log_Capture {
 public:
  Log_Capture() : file_(std::tmpfile()) {
    Logging::Initialize();
    Logging::Set_Output(file_);
    Logging::Set_Prefix_Settings(Logging::Settings_From("symbols", "", ""));
  }
  ~Log_Capture() {
    Logging::Set_Output(nullptr);
    std::fclose(file_);
  }
  Log_Capture(const Log_Capture&) = delete;
  Log_Capture& operator=(const Log_Capture&) = delete;

  std::string Text() const {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
    return text;
  }

 private:
  std::FILE* file_;
};

// One compilation unit: its elements are nodes with a first line and
// children; the roots are the context clauses, the declaration and the
// compilation pragmas.
struct Fake_Unit {
  struct Node {
    int Line = 1;
    std::vector<std::uint32_t> Children;
  };
  bool Compiled = true;
  Asis::Compilation_Unit_Kinds Kind = Asis::Compilation_Unit_Kinds::A_PACKAGE_BODY;
  std::vector<Node> Nodes;
  std::vector<std::uint32_t> Context_Clauses;
  std::uint32_t Declaration = 0;
  bool Has_Declaration = true;
  std::vector<std::uint32_t> Pragmas;
  // The node of the first declarative item; none when negative.
  int First_Item = -1;
  std::vector<std::string> Lines;

  std::uint32_t Add(int Line, std::vector<std::uint32_t> Children = {}) {
    Nodes.push_back({Line, std::move(Children)});
    return static_cast<std::uint32_t>(Nodes.size() - 1);
  }
};

class Fake_Library final : public Repair_Services::Program_Library {
 public:
  Fake_Library() { Repair_Services::Install(this); }
  ~Fake_Library() override { Repair_Services::Install(static_cast<Repair_Services::Program_Library*>(nullptr)); }
  Fake_Library(const Fake_Library&) = delete;
  Fake_Library& operator=(const Fake_Library&) = delete;

  // Units by the full name of their file. A unit file without an entry has
  // a compiled unit of one declaration on line 1, unless it is listed in
  // Nil_Units.
  std::map<std::string, Fake_Unit> Units;
  std::set<std::string> Nil_Units;
  // Names the library was opened on; opening a name in Refused fails.
  std::vector<std::string> Opened;
  std::set<std::string> Refused;
  std::string Status = "NOT_AN_ERROR";

  void Open(const std::string& Name) override {
    Opened.push_back(Name);
    if (Refused.count(Name) != 0) {
      Logging::Put_Message("Cannot open " + Name, Logging::Message_Kind::ERROR_MSG);
      throw Repair_Services::Open_Failure();
    }
  }

  Repair_Services::Compilation_Unit Compilation_Unit_Of(const Repair_Services::Object& Unit_File) override {
    if (Nil_Units.count(Unit_File.Name()) != 0) return {};
    auto found = Units.find(Unit_File.Name());
    if (found == Units.end()) {
      Fake_Unit unit;
      unit.Declaration = unit.Add(1);
      found = Units.emplace(Unit_File.Name(), std::move(unit)).first;
    }
    return {&found->second};
  }

  bool Is_Compiled(const Repair_Services::Compilation_Unit& Unit) override { return Of(Unit).Compiled; }
  Asis::Compilation_Unit_Kinds Kind(const Repair_Services::Compilation_Unit& Unit) override {
    return Of(Unit).Kind;
  }
  std::vector<Repair_Services::Element> Context_Clause_Elements(
      const Repair_Services::Compilation_Unit& Unit) override {
    return Elements(Of(Unit), Of(Unit).Context_Clauses);
  }
  Repair_Services::Element Unit_Declaration(const Repair_Services::Compilation_Unit& Unit) override {
    if (Unit.Is_Nil() || !Of(Unit).Has_Declaration) return Repair_Services::Nil_Element;
    return {&Of(Unit), Of(Unit).Declaration};
  }
  std::vector<Repair_Services::Element> Compilation_Pragmas(
      const Repair_Services::Compilation_Unit& Unit) override {
    return Elements(Of(Unit), Of(Unit).Pragmas);
  }
  void Traverse(const Repair_Services::Element& Root,
                const std::function<void(const Repair_Services::Element&)>& Visit) override {
    if (Root.Is_Nil()) return;
    Visit(Root);
    for (std::uint32_t child : Of(Root).Nodes[Root.Node].Children) Traverse({Root.Unit, child}, Visit);
  }
  int First_Line_Of(const Repair_Services::Element& E) override {
    return E.Is_Nil() ? 0 : Of(E).Nodes[E.Node].Line;
  }
  Repair_Services::Span Element_Span(const Repair_Services::Element& E) override {
    const int line = First_Line_Of(E);
    return {line, 1, line, 10};
  }
  Repair_Services::Element First_Declarative_Item(const Repair_Services::Element& Declaration) override {
    if (Declaration.Is_Nil() || Of(Declaration).First_Item < 0) return Repair_Services::Nil_Element;
    return {Declaration.Unit, static_cast<std::uint32_t>(Of(Declaration).First_Item)};
  }
  std::vector<std::string> Lines_Before(const Repair_Services::Element& E) override {
    const auto& lines = Of(E).Lines;
    const auto before = static_cast<std::size_t>(First_Line_Of(E) - 1);
    return {lines.begin(), lines.begin() + static_cast<long>(std::min(before, lines.size()))};
  }
  std::string Status_Image() override { return Status; }

 private:
  static Fake_Unit& Of(const Repair_Services::Compilation_Unit& Unit) {
    return *static_cast<Fake_Unit*>(const_cast<void*>(Unit.Handle));
  }
  static Fake_Unit& Of(const Repair_Services::Element& E) {
    return *static_cast<Fake_Unit*>(const_cast<void*>(E.Unit));
  }
  static std::vector<Repair_Services::Element> Elements(Fake_Unit& Unit, const std::vector<std::uint32_t>& Nodes) {
    std::vector<Repair_Services::Element> elements;
    for (std::uint32_t node : Nodes) elements.push_back({&Unit, node});
    return elements;
  }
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

  bool Is_Controlled(const Repair_Services::Object& O) override { return Controlled.count(O.Name()) != 0; }
  bool Is_Checked_Out(const Repair_Services::Object& O) override { return Get(O).Checked_Out; }
  bool Is_Checked_Out_In_Another_View(const Repair_Services::Object& O) override {
    return Get(O).In_Another_View;
  }
  bool Is_Latest_Version(const Repair_Services::Object& O) override { return Get(O).Latest; }

 private:
  State Get(const Repair_Services::Object& O) const {
    const auto found = Controlled.find(O.Name());
    return found == Controlled.end() ? State{} : found->second;
  }
};

}  // namespace Repair_Fakes

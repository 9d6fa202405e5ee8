#include "driver/program_model_services.h"

#include <map>
#include <set>
#include <string>

#include "asis/asis_exceptions.h"
#include "asis/library/asis_compilation_units.h"
#include "environment/ada_utilities.h"
#include "environment/path_names.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "semantics/misc_utilities.h"
#include "update/repair_services.h"
#include "update/update_services.h"

namespace Program_Model_Services {
namespace {

namespace CU = Asis_Compilation_Units;
using Directory_Utilities::Object;

std::vector<std::string> Blank_Separated(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    const std::size_t end = text.find(' ', at);
    words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return words;
}

class Asis_Services final : public Repair_Services::Program_Library,
                            public Directory_Utilities::Ada_Utilities::Unit_Library,
                            public Object_Updates::Services::Unit_Queries {
 public:
  // The repair command's program library.
  void Open(const std::string& Name) override { Asis_Library::Open(Name); }

  Repair_Services::Compilation_Unit Compilation_Unit_Of(const Object& Unit_File) override {
    if (!Asis_Library::Is_Open()) return before_opening_.Compilation_Unit_Of(Unit_File);
    try {
      const Asis::Compilation_Unit unit = Ada_Program::Compilation_Unit_Of(Unit_File);
      if (unit.Is_Nil()) return {};
      const Asis::Syntax::Tree* tree = &CU::Tree_Of(unit);
      units_[tree] = unit;
      return {tree};
    } catch (const Asis::Asis_Failed& failure) {
      // A unit whose text cannot be read or parsed is no compilation unit.
      nil_reasons_[Unit_File.Name()] = failure.Diagnosis();
      return {};
    }
  }

  std::string Semantic_Failure(const Repair_Services::Compilation_Unit& Unit) override {
    const auto found = units_.find(Unit.Tree);
    return found == units_.end() ? std::string() : CU::Semantic_Information_Error(found->second);
  }

  std::string Nil_Reason(const Object& Unit_File) override {
    const auto found = nil_reasons_.find(Unit_File.Name());
    return found == nil_reasons_.end() ? std::string() : found->second;
  }

  bool Is_Compiled(const Repair_Services::Compilation_Unit& Unit) override {
    const auto found = units_.find(Unit.Tree);
    if (found == units_.end()) return before_opening_.Is_Compiled(Unit);
    return Misc_Utilities::Is_Compiled(found->second);
  }

  std::string Status_Image() override { return Ada_Program::Asis_Status_Image(); }

  // The files' units with their supporters and the bodies and subunits of
  // those, in the opened library; the predefined units are left out.
  std::vector<std::string> Closure(const Directory_Utilities::Object_List& Unit_Files) override {
    if (!Asis_Library::Is_Open()) return before_opening_.Closure(Unit_Files);
    std::vector<Asis::Compilation_Unit> units;
    for (const Object& file : Directory_Utilities::To_Vector(Unit_Files)) {
      const Asis::Compilation_Unit unit = Unit_Of(file);
      if (!unit.Is_Nil()) units.push_back(unit);
    }
    std::vector<std::string> closure;
    for (const Asis::Compilation_Unit& unit : CU::Related_Compilation_Units(units, Asis::Relation_Kinds::NEEDED_UNITS)) {
      if (!CU::Is_Predefined(unit) && CU::Exists(unit)) closure.push_back(CU::Unique_Name(unit));
    }
    return closure;
  }

  // The environment's questions about unit files: answered by the library
  // once it is open, from the files' own text before.
  bool Is_Subunit(const Object& Unit_File) override {
    if (!Asis_Library::Is_Open()) return before_opening_.Is_Subunit(Unit_File);
    const Asis::Compilation_Unit unit = Unit_Of(Unit_File);
    return unit.Is_Nil() ? before_opening_.Is_Subunit(Unit_File) : CU::Is_Subunit(unit);
  }

  bool Is_Child_Unit(const Object& Unit_File) override {
    if (!Asis_Library::Is_Open()) return before_opening_.Is_Child_Unit(Unit_File);
    const Asis::Compilation_Unit unit = Unit_Of(Unit_File);
    return unit.Is_Nil() ? before_opening_.Is_Child_Unit(Unit_File) : CU::Is_Child_Unit(unit);
  }

  // The units the files need, from a library opened on each of the views:
  // the files themselves, their supporters and the bodies and subunits of
  // those, without the predefined units.
  std::vector<std::string> Closure_Of(const std::vector<Object>& Unit_Files, const std::string& Views) override {
    std::vector<std::string> closure;
    std::set<std::string> seen;
    auto add = [&](const std::string& name) {
      if (seen.insert(name).second) closure.push_back(name);
    };
    for (const Object& file : Unit_Files) add(Directory_Utilities::Path_Names::Full_Name(file));
    for (const std::string& view : Blank_Separated(Views)) {
      try {
        Asis_Libraries::Library library;
        Asis_Libraries::Associate(library, view, "");
        Asis_Libraries::Open(library);
        std::vector<Asis::Compilation_Unit> units;
        for (const Object& file : Unit_Files) {
          const std::string name = Directory_Utilities::Path_Names::Full_Name(file);
          for (const Asis::Compilation_Unit& unit : CU::Compilation_Units(library)) {
            if (CU::Unique_Name(unit) == name) units.push_back(unit);
          }
        }
        for (const Asis::Compilation_Unit& unit :
             CU::Related_Compilation_Units(units, Asis::Relation_Kinds::NEEDED_UNITS)) {
          if (!CU::Is_Predefined(unit) && CU::Exists(unit)) add(CU::Unique_Name(unit));
        }
        Asis_Libraries::Close(library);
      } catch (const Asis::Asis_Error&) {
        // A view that cannot be read adds nothing beyond the files.
      }
    }
    return closure;
  }

  // The update engine's test before a file is rewritten.
  bool Is_Compiled(const Object& O) override {
    if (!Asis_Library::Is_Open()) return true;
    return Misc_Utilities::Is_Compiled(Unit_Of(O));
  }

 private:
  static Asis::Compilation_Unit Unit_Of(const Object& O) {
    try {
      return Ada_Program::Compilation_Unit_Of(O);
    } catch (const Asis::Asis_Error&) {
      return Asis::Nil_Compilation_Unit;
    }
  }

  // Until the library is opened the unit files are read on their own.
  Repair_Services::Unit_File_Library before_opening_;
  std::map<const Asis::Syntax::Tree*, Asis::Compilation_Unit> units_;
  // The diagnosis of each unit file found to have no unit.
  std::map<std::string, std::string> nil_reasons_;
};

Asis_Services* services = nullptr;

}  // namespace

void Initialize() {
  static Asis_Services instance;
  services = &instance;
  Repair_Services::Connect(services);
  Directory_Utilities::Ada_Utilities::Set_Unit_Library(services);
  Object_Updates::Services::Set_Unit_Queries(services);
}

void Finalize() {
  if (services == nullptr) return;
  Object_Updates::Services::Set_Unit_Queries(nullptr);
  Directory_Utilities::Ada_Utilities::Set_Unit_Library(nullptr);
  Repair_Services::Connect(nullptr);
  Asis_Library::Close();
  services = nullptr;
}

}  // namespace Program_Model_Services

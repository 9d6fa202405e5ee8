// Makes a view of the real-code check from folders of Ada sources as a
// library package ships them: every ".ads"/".adb" file is copied, byte for
// byte, to <view>/src/<unit>.1.ada (a specification) or <unit>.2.ada (a body
// or subunit), where <unit> is the unit's expanded name in lower case (a
// subunit's name is its parent's name, a dot and its own). The view gets an
// Ada 95 compiler key.
//
//   corpus_view VIEW SOURCE_FOLDER...
//
// Prints the number of files; exit status 1 when a file does not parse or two
// files hold the same unit.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "asis/syntax/parser.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: corpus_view VIEW SOURCE_FOLDER...\n";
    return 2;
  }
  const fs::path view = argv[1];
  fs::create_directories(view / "src");
  fs::create_directories(view / "Policy");
  std::ofstream(view / "Policy" / "Switches") << "COMPILER_KEY: ada95\n";

  std::vector<fs::path> sources;
  for (int i = 2; i < argc; ++i) {
    for (const auto& entry : fs::directory_iterator(argv[i])) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".ads" || ext == ".adb")) sources.push_back(entry.path());
    }
  }
  std::sort(sources.begin(), sources.end());

  int status = 0;
  std::map<std::string, fs::path> written;
  for (const auto& source : sources) {
    std::string name;
    try {
      auto tree = Asis::Syntax::Parse_File(source.string());
      name = tree->header.is_subunit ? tree->header.parent_unit_name + "." + tree->header.unit_name
                                     : tree->header.unit_name;
    } catch (const std::exception& e) {
      std::cerr << "corpus_view: " << source.string() << ": " << e.what() << "\n";
      status = 1;
      continue;
    }
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string file = name + (source.extension() == ".ads" ? ".1.ada" : ".2.ada");
    if (auto [it, fresh] = written.emplace(file, source); !fresh) {
      std::cerr << "corpus_view: " << source.string() << " and " << it->second.string() << " hold the same unit\n";
      status = 1;
      continue;
    }
    fs::copy_file(source, view / "src" / file, fs::copy_options::overwrite_existing);
  }
  std::cout << written.size() << " files\n";
  return status;
}

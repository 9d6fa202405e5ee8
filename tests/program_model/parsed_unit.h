// A fixture unit parsed from text, and ways to find its elements.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "asis/syntax/parser.h"
#include "asis/syntax/tree.h"

namespace Test_Units {

class Parsed_Unit {
 public:
  explicit Parsed_Unit(std::string text, std::string file_name = "/views/v.wrk/pkg.2.ada")
      : tree_(Asis::Syntax::Parse_Unit(std::move(file_name), std::move(text))) {}

  const Asis::Syntax::Tree& Tree() const { return *tree_; }
  Asis::Syntax::Tree& Mutable_Tree() { return *tree_; }

  // The top element of the unit with the given role.
  Asis::Element Top(Asis::Syntax::Role role, std::size_t index = 0) const {
    std::size_t seen = 0;
    for (std::uint32_t child : tree_->children(0)) {
      if (tree_->node(child).role == role && seen++ == index) return Asis::Element{tree_.get(), child};
    }
    throw std::logic_error("no top element with that role");
  }

  // The index-th element (in tree order) that satisfies the test.
  Asis::Element Find(const std::function<bool(Asis::Element)>& test, std::size_t index = 0) const {
    std::size_t seen = 0;
    for (std::uint32_t n = 1; n < tree_->nodes.size(); ++n) {
      const Asis::Element e{tree_.get(), n};
      if (test(e) && seen++ == index) return e;
    }
    throw std::logic_error("no such element in the fixture");
  }

  // The index-th element of the node kind (its name as in node_kinds.def).
  Asis::Element Of_Kind(std::string_view kind, std::size_t index = 0) const {
    return Find([&](Asis::Element e) { return Asis::Syntax::Kind_Image(e.kind()) == kind; }, index);
  }

  // The index-th element of the node kind whose text is exactly Text.
  Asis::Element Of_Kind_With_Text(std::string_view kind, std::string_view text, std::size_t index = 0) const {
    return Find(
        [&](Asis::Element e) {
          return Asis::Syntax::Kind_Image(e.kind()) == kind && Asis_Text::Image(e) == text;
        },
        index);
  }

 private:
  std::shared_ptr<Asis::Syntax::Tree> tree_;
};

}  // namespace Test_Units

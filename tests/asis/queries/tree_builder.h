// Builds small element trees by hand, for tests of the walks and queries that
// do not need the parser.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "asis/syntax/tree.h"

namespace Test_Trees {

inline Asis::Syntax::Node_Kind Node_Kind_Named(std::string_view name) {
  for (std::size_t i = 0; i < Asis::Syntax::Node_Kind_Count; ++i) {
    const auto kind = static_cast<Asis::Syntax::Node_Kind>(i);
    if (Asis::Syntax::Kind_Image(kind) == name) return kind;
  }
  throw std::invalid_argument("no node kind " + std::string(name));
}

class Tree_Builder {
 public:
  explicit Tree_Builder(std::string file_name = "/views/v.wrk/unit.2.ada")
      : tree_(std::make_shared<Asis::Syntax::Tree>()) {
    tree_->file_name = std::move(file_name);
    tree_->nodes.emplace_back();  // the unit root
    children_.emplace_back();
  }

  // Adds a node of the named kind under Parent (0: the unit root).
  std::uint32_t Add(std::uint32_t parent, std::string_view kind_name,
                    Asis::Syntax::Role role = Asis::Syntax::Role::NONE) {
    Asis::Syntax::Node node;
    node.kind = Node_Kind_Named(kind_name);
    node.role = role;
    node.parent = parent;
    const auto index = static_cast<std::uint32_t>(tree_->nodes.size());
    tree_->nodes.push_back(node);
    children_.emplace_back();
    children_[parent].push_back(index);
    return index;
  }

  // Lays out the child lists and hands the tree over.
  std::shared_ptr<Asis::Syntax::Tree> Build() {
    for (std::size_t n = 0; n < tree_->nodes.size(); ++n) {
      tree_->Start_Children(tree_->nodes[n], children_[n].size());
      tree_->child_list.insert(tree_->child_list.end(), children_[n].begin(), children_[n].end());
    }
    return tree_;
  }

 private:
  std::shared_ptr<Asis::Syntax::Tree> tree_;
  std::vector<std::vector<std::uint32_t>> children_;
};

}  // namespace Test_Trees

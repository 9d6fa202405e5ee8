// The generic element walk.
//
// Traverse_Element visits an element and everything below it depth first,
// left to right: the pre-operation on an element before its children, the
// post-operation after them. Both take (Element, Traverse_Control&, State&)
// and steer the walk through the control:
//
//   CONTINUE              go on as usual;
//   ABANDON_CHILDREN      from a pre-operation: skip the element's children
//                         (its post-operation still runs); from a
//                         post-operation: the same as CONTINUE;
//   ABANDON_SIBLINGS      skip the element's children and its remaining
//                         siblings; from a pre-operation the element's own
//                         post-operation is skipped as well; the walk goes on
//                         with the post-operation of the parent;
//   TERMINATE_IMMEDIATELY end the whole walk at once.
//
// Each operation is entered with the control at CONTINUE. On return the
// control is TERMINATE_IMMEDIATELY when an operation asked for it and
// CONTINUE otherwise. Exceptions of the operations pass to the caller.
// The walk keeps its own stack, so deep expressions do not exhaust the
// machine stack.
#pragma once

#include <cstdint>
#include <vector>

#include "asis/asis_kinds.h"
#include "asis/node_kind_maps.h"
#include "asis/syntax/tree.h"

namespace Asis {

template <typename State, typename Pre_Operation, typename Post_Operation>
void Traverse_Element(Element element, Traverse_Control& control, State& state,
                      Pre_Operation&& pre_operation, Post_Operation&& post_operation) {
  control = Traverse_Control::CONTINUE;
  if (element.Is_Nil()) return;

  // One frame per element being walked; a grouping node that the interface
  // does not show gets a hidden frame, so that its children are walked as
  // children of the element above it.
  struct Frame {
    std::uint32_t node;
    std::uint32_t next_child;
    bool visible;
  };
  const Syntax::Tree& unit = *element.unit;
  std::vector<Frame> stack;

  // Runs the pre-operation on node N and, unless it said otherwise, enters
  // N's children (pushes a frame); with ABANDON_CHILDREN runs the
  // post-operation right away.
  auto enter = [&](std::uint32_t n) {
    pre_operation(Element{&unit, n}, control, state);
    switch (control) {
      case Traverse_Control::CONTINUE:
        stack.push_back(Frame{n, 0, true});
        break;
      case Traverse_Control::ABANDON_CHILDREN:
        control = Traverse_Control::CONTINUE;
        post_operation(Element{&unit, n}, control, state);
        if (control == Traverse_Control::ABANDON_CHILDREN) control = Traverse_Control::CONTINUE;
        break;
      case Traverse_Control::ABANDON_SIBLINGS:
      case Traverse_Control::TERMINATE_IMMEDIATELY:
        break;
    }
  };

  enter(element.node);
  while (!stack.empty() && control != Traverse_Control::TERMINATE_IMMEDIATELY) {
    if (control == Traverse_Control::ABANDON_SIBLINGS) {
      // The siblings of the element that asked are all remaining children of
      // the nearest shown element, hidden groups included.
      control = Traverse_Control::CONTINUE;
      while (!stack.back().visible) stack.pop_back();
      stack.back().next_child = unit.child_count(stack.back().node);
    }
    Frame& top = stack.back();
    const auto children = unit.children(top.node);
    if (top.next_child < children.size()) {
      const std::uint32_t child = children[top.next_child++];
      if (Node_Kind_Maps::Is_Transparent(unit.nodes[child].kind)) {
        stack.push_back(Frame{child, 0, false});
      } else {
        enter(child);
      }
      continue;
    }
    const Frame done = top;
    stack.pop_back();
    if (!done.visible) continue;
    post_operation(Element{&unit, done.node}, control, state);
    if (control == Traverse_Control::ABANDON_CHILDREN) control = Traverse_Control::CONTINUE;
  }
  if (control != Traverse_Control::TERMINATE_IMMEDIATELY) control = Traverse_Control::CONTINUE;
}

}  // namespace Asis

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

#include <cstddef>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/asis_kinds.h"

namespace Asis {

template <typename State, typename Pre_Operation, typename Post_Operation>
void Traverse_Element(Element element, Traverse_Control& control, State& state,
                      Pre_Operation&& pre_operation, Post_Operation&& post_operation) {
  control = Traverse_Control::CONTINUE;
  if (element.Is_Nil()) return;

  struct Frame {
    Element element;
    std::vector<Element> children;
    std::size_t next = 0;
  };
  std::vector<Frame> stack;

  // Runs the pre-operation on E and, unless it said otherwise, enters E's
  // children (pushes a frame); with ABANDON_CHILDREN runs the post-operation
  // right away.
  auto enter = [&](Element e) {
    pre_operation(e, control, state);
    switch (control) {
      case Traverse_Control::CONTINUE:
        stack.push_back(Frame{e, Asis_Elements::Child_Elements(e), 0});
        break;
      case Traverse_Control::ABANDON_CHILDREN:
        control = Traverse_Control::CONTINUE;
        post_operation(e, control, state);
        if (control == Traverse_Control::ABANDON_CHILDREN) control = Traverse_Control::CONTINUE;
        break;
      case Traverse_Control::ABANDON_SIBLINGS:
      case Traverse_Control::TERMINATE_IMMEDIATELY:
        break;
    }
  };

  enter(element);
  while (!stack.empty() && control != Traverse_Control::TERMINATE_IMMEDIATELY) {
    Frame& top = stack.back();
    if (control == Traverse_Control::ABANDON_SIBLINGS) {
      control = Traverse_Control::CONTINUE;
      top.next = top.children.size();
    }
    if (top.next < top.children.size()) {
      const Element child = top.children[top.next++];
      enter(child);
      continue;
    }
    const Element done = top.element;
    stack.pop_back();
    post_operation(done, control, state);
    if (control == Traverse_Control::ABANDON_CHILDREN) control = Traverse_Control::CONTINUE;
  }
  if (control != Traverse_Control::TERMINATE_IMMEDIATELY) control = Traverse_Control::CONTINUE;
}

}  // namespace Asis

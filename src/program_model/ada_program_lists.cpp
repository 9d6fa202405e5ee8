// Element and string lists: nodes in module storage, lists as references.

#include <deque>

#include "program_model/ada_program.h"
#include "support/exception_utilities.h"

namespace Ada_Program {
namespace {

// Nodes are linked by their index in the storage and not by address, and -1 ends a chain. A node
// in use hangs in the chain of a list, a released one in the chain of free nodes, both through the
// same Next.
struct Element_Node {
  Element Item;
  std::int32_t Next = -1;
};

struct String_Node {
  std::string Item;
  std::int32_t Next = -1;
};

// The node storage of the run. A deque keeps nodes in place while it grows;
// nodes are never given back, released ones wait in the free-node list.
std::deque<Element_Node>& Element_Nodes() {
  // The storage is created at the first call, so a list built while other static objects are being
  // initialized already finds it.
  static std::deque<Element_Node> nodes;
  return nodes;
}
std::deque<String_Node>& String_Nodes() {
  static std::deque<String_Node> nodes;
  return nodes;
}

// Head and Tail are both -1 when no node is free. Tail is kept so that Release can attach a whole
// chain without walking it.
struct Free_List {
  std::int32_t Head = -1;
  std::int32_t Tail = -1;
};
Free_List free_elements;
// Nothing releases string nodes; the list is kept for symmetry with the
// element nodes.
Free_List free_strings;

std::int32_t New_Element_Node(Element E) {
  auto& nodes = Element_Nodes();
  std::int32_t n;
  if (free_elements.Head >= 0) {
    n = free_elements.Head;
    free_elements.Head = nodes[n].Next;
    if (free_elements.Head < 0) free_elements.Tail = -1;
  } else {
    nodes.emplace_back();
    n = static_cast<std::int32_t>(nodes.size() - 1);
  }
  nodes[n].Item = E;
  // A reused node still points to the next free node. Without this the new list would run on into
  // the free nodes.
  nodes[n].Next = -1;
  return n;
}

std::int32_t New_String_Node(std::string_view T) {
  auto& nodes = String_Nodes();
  std::int32_t n;
  if (free_strings.Head >= 0) {
    n = free_strings.Head;
    free_strings.Head = nodes[n].Next;
    if (free_strings.Head < 0) free_strings.Tail = -1;
  } else {
    nodes.emplace_back();
    n = static_cast<std::int32_t>(nodes.size() - 1);
  }
  nodes[n].Item.assign(T);
  nodes[n].Next = -1;
  return n;
}

}  // namespace

void Element_List::Reset() { Current_ = Head_; }

bool Element_List::Done() const { return Current_ < 0; }

Element Element_List::Value() const {
  if (Current_ < 0) return Nil_Element;
  return Element_Nodes()[Current_].Item;
}

void Element_List::Next() {
  if (Current_ >= 0) Current_ = Element_Nodes()[Current_].Next;
}

void Element_List::Append(Element E) {
  const std::int32_t node = New_Element_Node(E);
  if (E.Is_Nil()) {
    // The node taken stays unused, as it would in the original storage.
    throw Language_Exceptions::Program_Error("nil element appended to an element list");
  }
  // Only the first node sets the cursor. A cursor that has already run past the end stays there
  // when more is appended, so Done remains true until Reset.
  if (Head_ < 0) {
    Head_ = Current_ = Tail_ = node;
  } else {
    Element_Nodes()[Tail_].Next = node;
    Tail_ = node;
  }
}

void Element_List::Append_If_Not_Nil(Element E) {
  if (!E.Is_Nil()) Append(E);
}

// Hands over the whole chain at once by linking it behind the last free node. Copies of the list
// still refer to these nodes, which later appends to any list may reuse, so no copy may be used or
// released afterwards.
void Element_List::Release() {
  Reset();
  if (Head_ < 0) return;
  if (free_elements.Head < 0) {
    free_elements.Head = Head_;
    free_elements.Tail = Tail_;
  } else {
    Element_Nodes()[free_elements.Tail].Next = Head_;
    free_elements.Tail = Tail_;
  }
  Head_ = Current_ = Tail_ = -1;
}

std::vector<Element> Element_List::To_Array() const {
  std::vector<Element> result;
  const auto& nodes = Element_Nodes();
  for (std::int32_t n = Head_; n >= 0; n = nodes[n].Next) result.push_back(nodes[n].Item);
  return result;
}

Element_List Element_List::From_Array(const std::vector<Element>& Elements) {
  Element_List list;
  for (const Element& e : Elements) list.Append(e);
  list.Reset();
  return list;
}

std::vector<Element> Element_Array_Of(const Element_List& List) { return List.To_Array(); }

std::size_t Free_Element_Nodes() {
  std::size_t count = 0;
  const auto& nodes = Element_Nodes();
  for (std::int32_t n = free_elements.Head; n >= 0; n = nodes[n].Next) ++count;
  return count;
}

bool String_List::Done() const { return Head_ < 0; }

std::string String_List::Value() const {
  if (Head_ < 0) return "";
  return String_Nodes()[Head_].Item;
}

// The node passed over is not put among the free nodes, because a copy of the list may still start
// at it.
void String_List::Next() {
  if (Head_ >= 0) Head_ = String_Nodes()[Head_].Next;
}

void String_List::Append(std::string_view T) {
  const std::int32_t node = New_String_Node(T);
  // Next leaves Tail_ as it was, so after a walk to the end only Head_ shows that the list is
  // empty. The new node then begins a fresh chain.
  if (Head_ < 0) {
    Head_ = Tail_ = node;
  } else {
    String_Nodes()[Tail_].Next = node;
    Tail_ = node;
  }
}

}  // namespace Ada_Program

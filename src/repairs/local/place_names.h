// The names the local repairs write at one place of a unit, as optional
// texts and yes/no answers: a thin policy over the visibility service
// (semantics/visibility.h), which says what is in reach of a place and why
// an answer is missing.
#pragma once

#include <optional>
#include <string>

#include "semantics/visibility.h"

namespace Place_Names {

using Asis::Element;
using Preference = Visibility::Policy;

class Place {
 public:
  explicit Place(Element Where) : place_(Where) {}

  // A text that certainly denotes the entity of Defining_Name here, written
  // under Order (Visibility::Place::Name_Of); nothing when none is certain.
  std::optional<std::string> Name_Of(Element Defining_Name, Preference Order) const {
    Visibility::Answer answer = place_.Name_Of(Defining_Name, Order);
    if (!answer.Found()) return std::nullopt;
    return std::move(answer.Text);
  }

  // A name written at another place around this one denotes the same
  // entity here (Visibility::Place::Denotes).
  bool Still_Denotes(Element Written) const { return place_.Denotes(Written).Found(); }

  // A new declaration of Identifier here neither clashes with nor hides one
  // (Visibility::Place::Is_Free).
  bool Is_Free(const std::string& Identifier) const { return place_.Is_Free(Identifier).Found(); }

 private:
  Visibility::Place place_;
};

}  // namespace Place_Names

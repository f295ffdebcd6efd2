#pragma once
// What a player action needs of the window beyond its controls: the admin's confirmation.
#include <optional>
#include <string>

#include "actions/ActionTemplate.h"
#include "model/Controls.h"

namespace tallyhawk {

// What the confirmation box shows and asks for. Template is in code-page bytes.
struct ActionPrompt {
    std::string Label;
    std::string Template;
    ActionTarget Target;  // as the menu found the player when it opened
    // The admin's setting: a datagram that carries a risky name (model/RiskyName.h) is refused.
    bool RefuseRiskyNames = true;
};

class ActionsView : public Controls {
  public:
    // The confirmation of a player action: what the admin filled in, or nothing when cancelled.
    virtual std::optional<ActionInputs> ConfirmAction(const ActionPrompt&) { return std::nullopt; }
};

}  // namespace tallyhawk

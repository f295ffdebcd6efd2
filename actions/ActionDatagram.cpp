/*
 * Fills a template, makes the console datagram from it and refuses a risky name or an overlong
 * line, keeping the datagram beside the refusal unless the template could not be filled.
 */
#include "actions/ActionDatagram.h"

#include "model/IntConvert.h"
#include "model/RiskyName.h"

namespace tallyhawk {

ActionDatagram MakeActionDatagram(std::string_view text, const ActionTarget& target,
                                  const ActionInputs& inputs, bool refuseRiskyNames) {
    const FilledCommand filled = FillTemplate(text, target, inputs);
    if (!filled.Refusal.empty()) {
        return {{}, filled.Refusal};
    }
    ActionDatagram made{ConsoleDatagram(filled.Command), {}};
    // The name counts only when the template has {name}. This test comes first, so a datagram that
    // is also too long is refused for its name.
    if (refuseRiskyNames && Uses(text, Placeholder::Name) && RiskyName(target.Name)) {
        made.Refusal = kRiskyNameRefusal;
    } else if (made.Datagram.size() > kMostActionDatagramBytes) {
        made.Refusal = "The datagram would be " +
                       IntToStr(static_cast<std::int64_t>(made.Datagram.size())) +
                       " bytes long, more than the " +
                       IntToStr(static_cast<std::int64_t>(kMostActionDatagramBytes)) +
                       " a console line can hold.";
    }
    return made;
}

}  // namespace tallyhawk

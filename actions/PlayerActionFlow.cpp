/*
 * Carries one player action from the admin's confirmation to the sent command and a record of whom
 * it hit. The command is checked against the roster at hand and, when the template uses {number},
 * once more against a reply asked for at that moment, since a number can pass to another player.
 * The console's answer then has the last word: if it names someone else, the admin is told and the
 * record is changed to that player. A cancelled or refused action returns nothing.
 */
#include "actions/PlayerActionFlow.h"

#include <chrono>

#include "actions/ActionCheck.h"
#include "console/ConsoleActions.h"
#include "health/HealthNotice.h"
#include "model/IntConvert.h"
#include "model/ListingAddress.h"
#include "os/CodePageText.h"

namespace tallyhawk {

namespace {

// The player as the log names him: his team from the latest reply while he is on.
PlayerSlot PlayerOf(const ActionTarget& target, const ActionsState& actions) {
    PlayerSlot player{target.Number, target.Name, {}, {}, {}, {}};
    for (const PlayerSlot& slot : actions.Roster) {
        // Number and name must both match, or the team of the number's new holder would be logged
        // for this player.
        if (slot.Id == target.Number && slot.Name == target.Name) {
            player.Team = slot.Team;
        }
    }
    return player;
}

// The address the last listing gives the number, or empty.
std::string ListedFor(const ServerLink& link, const std::string& number) {
    const auto n = TryStrToInt(number);
    // The number is used as an index into Addresses, so it has to be from 0 to kAddressSlots - 1.
    if (!link.LoggedIn || !n || *n < 0 || *n >= kAddressSlots) {
        return {};
    }
    return ListingIpv4(link.Addresses[static_cast<std::size_t>(*n)]);
}

// Why the server's own answer of this moment says the number is not the player's, or empty.
// The status reply names no address; the last listing is the newest one known.
std::string NotHisNow(const ActionsState& actions, const ServerLink& link,
                      const ActionPrompt& prompt, const ActionInputs& inputs,
                      const std::optional<std::vector<PlayerSlot>>& now) {
    const ActionTarget& target = prompt.Target;
    // No reply counts as a refusal, because a command by number could then hit whoever holds it.
    if (!now) {
        return "The server did not say who holds number " + target.Number + " now. " + kNothingSent;
    }
    const ActionCheck check =
        CheckAction(prompt.Template, target, inputs, *now, actions.Left,
                    std::chrono::steady_clock::now(), prompt.RefuseRiskyNames);
    // This runs only for templates with {number}, for which CheckAction never gives AskLeft; what
    // stops here is a refusal.
    if (check.Is != Verdict::Send) {
        return check.Text;
    }
    const std::string listed = ListedFor(link, target.Number);
    // Addresses are compared only when both are known, since a missing one says nothing about who
    // holds the number.
    if (!target.Ip.empty() && !listed.empty() && listed != target.Ip) {
        return "Number " + target.Number + " is now listed at " + listed + ", not at " +
               target.Name + "'s " + target.Ip + ". " + kNothingSent;
    }
    return {};
}

// Changes A to Z only and leaves other code-page bytes alone. It fits the verb into the middle of
// a sentence: "The server kicked Rusty, not Dusty."
std::string Lower(std::string word) {
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return word;
}

// The server says it took someone else: told at once, where the admin looks and on the desktop.
void TellOtherPlayer(const ActionsState& actions, const ServerLink& link, ActionsView& view,
                     const NamedPlayer& named, const ActionTarget& target) {
    const std::string said =
        "The server " + Lower(named.Verb) + " " + named.Name + ", not " + target.Name + ".";
    view.AddLine(Control::Memo2, said);
    const std::string hostPort = link.u.Host() + ":" + IntToStr(link.u.Port());
    // The sentence is in code-page bytes like the names in it, so the notice gets a copy turned
    // into UTF-8.
    view.Notify(Notice{ServerTitle(actions.ServerName, hostPort), CodePageToUtf8(said), true});
}

}  // namespace

std::optional<SentAction> ConfirmAndSendAction(const ActionsState& actions, ServerLink& link,
                                               HealthState& health, ActionsView& view,
                                               const ActionPrompt& prompt,
                                               const AskPlayers& askServer) {
    // Comes before the checks because they fill the template, which may need the reason and
    // minutes typed here.
    const std::optional<ActionInputs> inputs = view.ConfirmAction(prompt);
    if (!inputs) {
        return std::nullopt;
    }
    const ActionTarget& target = prompt.Target;
    const ActionCheck check =
        CheckAction(prompt.Template, target, *inputs, actions.Roster, actions.Left,
                    std::chrono::steady_clock::now(), prompt.RefuseRiskyNames);
    if (check.Is == Verdict::Refuse) {
        view.ShowMessage(check.Text);
        return std::nullopt;
    }
    if (check.Is == Verdict::AskLeft && !view.AskYesNo(check.Text, kActionCaption)) {
        return std::nullopt;
    }
    // Starts out with the player aimed at; the end of the function changes this if the answer
    // names another.
    SentAction sent{PlayerOf(target, actions), target.Ip, check.Command, {}, {}};
    const bool byNumber = Uses(prompt.Template, Placeholder::Number);
    if (byNumber) {
        // Noted before the question goes out, so that it is not later than the reply.
        sent.Asked = std::chrono::steady_clock::now();
        // askServer runs only now, after the admin's part and the first check, to keep the time
        // between the reply and the command short.
        const std::string refusal = NotHisNow(actions, link, prompt, *inputs, askServer());
        if (!refusal.empty()) {
            view.ShowMessage(refusal);
            return std::nullopt;
        }
    }
    // The command of the first check still holds, as the second one filled the same template with
    // the same target and inputs.
    const std::vector<std::string> answer = SendConsoleText(link, health, view, check.Command);
    if (byNumber) {
        sent.Answer = NamedInAnswer(answer, target.Number);
    }
    // Without a line that names a player, the record keeps the one aimed at.
    if (sent.Answer && sent.Answer->Name != target.Name) {
        TellOtherPlayer(actions, link, view, *sent.Answer, target);
        // The team stays empty, since the answer gives only a name.
        sent.Player = PlayerSlot{target.Number, sent.Answer->Name, {}, {}, {}, {}};
        sent.Address.clear();  // his is not known
    }
    return sent;
}

std::string ActionDetail(const SentAction& sent) {
    // With an answer this reads, for example, "sv kick 7 (answered: Kicked #7 Rusty)".
    return sent.Answer ? sent.Command + " (answered: " + sent.Answer->Line + ")" : sent.Command;
}

}  // namespace tallyhawk

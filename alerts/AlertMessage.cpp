/*
 * Turns an AlertGroup into the text and the request body of one message. MessageText picks the
 * wording: fixed for a dropped count or a test, the event's own text for a single event, a folded
 * list for a burst. MessageBody wraps that text for the output's kind, with separate fields for
 * JSON and one escaped, shortened content string for Discord. Addresses appear only where
 * withAddress allows it, in the text as in the JSON fields.
 */
#include "alerts/AlertMessage.h"

#include <cstdio>

#include "alerts/SafeText.h"

namespace tallyhawk {

namespace {

// A line of text, not a chat's markup: a name with stars or back ticks shows as typed.
std::string WithoutMarkup(const std::string& text) {
    std::string plain;
    for (const char c : text) {
        // The backslash is escaped as well; otherwise one typed in a name would cancel the
        // backslash put before the next character.
        if (c == '\\' || c == '*' || c == '_' || c == '~' || c == '`' || c == '|' || c == '>' ||
            c == '#' || c == '@' || c == '[' || c == ']' || c == '<') {
            plain += '\\';
        }
        plain += c;
    }
    return plain;
}

std::string Named(const AlertFacts& event, bool withAddress) {
    return event.Name +
           (withAddress && !event.Address.empty() ? " (" + event.Address + ")" : std::string());
}

std::string One(const AlertFacts& event, bool withAddress) {
    return event.Text +
           (withAddress && !event.Address.empty() ? " from " + event.Address : std::string());
}

// "Rusty, Bob and 4 more": the events kept, then how many beyond them.
std::string Listed(const AlertGroup& group, bool withAddress, bool names) {
    std::string list;
    for (const AlertFacts& event : group.Events) {
        // Names are parted by commas, whole texts by semicolons, since a text may hold commas
        // itself.
        list += (list.empty() ? ""
                 : names      ? ", "
                              : "; ") +
                (names ? Named(event, withAddress) : One(event, withAddress));
    }
    // Count covers the whole burst, Events only its first ones: Count 6 with 2 events kept adds "
    // and 4 more".
    if (group.Count > group.Events.size()) {
        list += " and " + std::to_string(group.Count - group.Events.size()) + " more";
    }
    return list;
}

// Needs at least one event, which MessageText checks beforehand. Kind and server are taken from
// the first event and stand for the whole group.
std::string Folded(const AlertGroup& group, bool withAddress) {
    const AlertFacts& first = group.Events.front();
    const std::string count = std::to_string(group.Count);
    if (first.Kind == AlertKind::Watched) {
        return "Watched: " + count + " players joined " + first.Server + ": " +
               Listed(group, withAddress, true);
    }
    return count + " " + EventWord(first.Kind) + " alerts on " + first.Server + ": " +
           Listed(group, withAddress, false);
}

// The object starts as "{", so a size above 1 means a field is already there and a comma is due.
// The name goes in unescaped and must be a plain literal; the value is escaped by JsonString.
void Field(std::string& json, const char* name, const std::string& value) {
    json += std::string(json.size() > 1 ? "," : "") + "\"" + name + "\":" + JsonString(value);
}

std::string JsonBody(const AlertGroup& group, const AlertOutput& output) {
    const bool events = group.Kind == GroupKind::Events && !group.Events.empty();
    const char* word = group.Kind == GroupKind::Dropped ? "dropped"
                       : group.Kind == GroupKind::Test  ? "test"
                                                        : EventWord(group.Events.front().Kind);
    std::string json = "{";
    Field(json, "event", word);
    if (events) {
        Field(json, "server", group.Events.front().Server);
        Field(json, "host", group.Events.front().Host);
    }
    Field(json, "time", IsoUtc(group.Time));
    Field(json, "text", MessageText(group, output.WithAddress));
    // Name and address belong to one player, so only a single event has them as fields; a burst
    // gives its count instead, and a dropped or test group neither.
    if (events && group.Count == 1) {
        const AlertFacts& event = group.Events.front();
        if (!event.Name.empty()) {
            Field(json, "name", event.Name);
        }
        if (output.WithAddress && !event.Address.empty()) {
            Field(json, "address", event.Address);
        }
    } else if (events) {
        // Written by hand because Field would put the number in quotes.
        json += ",\"count\":" + std::to_string(group.Count);
    }
    return json + "}";
}

}  // namespace

std::string MessageText(const AlertGroup& group, bool withAddress) {
    switch (group.Kind) {
        case GroupKind::Dropped:
            return std::to_string(group.Count) + " more alerts were dropped (100 wait at most)";
        case GroupKind::Test:
            return "Test alert from Tallyhawk";
        case GroupKind::Events:
            break;
    }
    if (group.Events.empty()) {
        return {};
    }
    // Cleaned after the text is put together, so names, server and addresses all pass through
    // SafeText.
    return SafeText(group.Count == 1 ? One(group.Events.front(), withAddress)
                                     : Folded(group, withAddress));
}

std::string MessageBody(const AlertGroup& group, const AlertOutput& output) {
    if (output.Kind == OutputKind::Json) {
        return JsonBody(group, output);
    }
    // Markup is escaped before the cut, so the added backslashes count towards the limit: 1500
    // stars become 3000 characters and are cut to 2000.
    const std::string content =
        CutChars(WithoutMarkup(MessageText(group, output.WithAddress)), kDiscordMostChars);
    // The empty parse list tells Discord to notify nobody, whatever mentions the text seems to
    // hold.
    return "{\"content\":" + JsonString(content) + ",\"allowed_mentions\":{\"parse\":[]}}";
}

std::string IsoUtc(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor rounds towards the past, also before 1970, so the time of day left after taking off
    // the day is never negative.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date(day);
    // What is left of the day in seconds is split up: 65045 gives 18:04:05.
    const hh_mm_ss<std::chrono::seconds> clock(seconds - day);
    // The usual result takes 20 characters and the closing zero.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return text;
}

}  // namespace tallyhawk

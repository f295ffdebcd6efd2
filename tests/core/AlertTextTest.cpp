// alerts.cfg's lines, the URLs it may name, and the messages' texts and bodies: JSON escaped
// right, control characters and broken UTF-8 replaced, Discord's limit and mentions.
#include <gtest/gtest.h>

#include <string>

#include "alerts/AlertMessage.h"
#include "alerts/AlertUrl.h"
#include "alerts/AlertsFile.h"
#include "alerts/RetryAfter.h"
#include "alerts/SafeText.h"

namespace tallyhawk {
namespace {

using namespace std::chrono_literals;

TEST(AlertText, UrlsAreHttpsOrLoopbackHttpOnly) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c : {Case{"https://discord.com/api/webhooks/1/tok", true},
                          {"HTTPS://example.org", true},
                          {"http://127.0.0.1:8080/hook", true},
                          {"http://127.3.4.5/x", true},
                          {"http://[::1]:99/x", true},
                          {"http://localhost/x", true},
                          {"http://192.0.2.1/x", false},
                          {"http://127.0.0.1.example.org/x", false},
                          {"http://localhost.example.org/", false},
                          {"http://user@127.0.0.1/", false},
                          {"ftp://127.0.0.1/", false},
                          {"https://", false},
                          {"https:///path", false},
                          {"http://[::1/x", false},
                          {"https://exa mple.org/", false}}) {
        EXPECT_EQ(UrlRefusal(c.url).empty(), c.allowed) << c.url;
    }
}

TEST(AlertText, LinesAreReadAndABadOneIsSaidWithItsNumberAndNeverItsUrl) {
    const AlertsText text = ParseAlerts(
        "# outputs\n"
        "\n"
        "clan\tdiscord\thttps://discord.com/api/webhooks/1/secret\twatched,down\r\n"
        "bot\tjson\thttp://127.0.0.1:9/x\tall+address\n"
        "bad\tjson\thttp://192.0.2.1/secret2\tall\n"
        "clan\tjson\thttps://example.org/\tall\n"
        "odd\tjson\thttps://example.org/\twatched,parties\n"
        "short\tjson\n");
    ASSERT_EQ(text.Outputs.size(), 2U);
    EXPECT_EQ(text.Outputs[0].Name, "clan");
    EXPECT_EQ(text.Outputs[0].Kind, OutputKind::Discord);
    EXPECT_EQ(EventsText(text.Outputs[0]), "watched,down");
    EXPECT_FALSE(text.Outputs[0].WithAddress);
    EXPECT_EQ(EventsText(text.Outputs[1]), "all+address");
    // The word all covers Gap although the line never names that event.
    EXPECT_TRUE(Wants(text.Outputs[1], AlertKind::Gap));
    ASSERT_EQ(text.Problems.size(), 4U);
    const char* starts[] = {"line 5 ", "line 6 ", "line 7 ", "line 8 "};
    for (std::size_t i = 0; i < 4; ++i) {
        // rfind with position 0 can match only at the very start, so this is a test of the prefix.
        EXPECT_EQ(text.Problems[i].rfind(starts[i], 0), 0U) << text.Problems[i];
        EXPECT_EQ(text.Problems[i].find("secret"), std::string::npos) << text.Problems[i];
    }
}

TEST(AlertText, JsonIsEscapedAndBrokenOrControlTextReplaced) {
    EXPECT_EQ(JsonString("a\"b\\c"), R"("a\"b\\c")");
    // The newline, the tab and DEL each become one U+FFFD (EF BF BD in UTF-8) instead of a JSON
    // escape.
    EXPECT_EQ(JsonString("line\nnext\t\x7F"), "\"line\xEF\xBF\xBDnext\xEF\xBF\xBD\xEF\xBF\xBD\"");
    // Replacement goes byte by byte: C3 is replaced but the "(" after it is kept, the cut-off E2
    // 82 gives two marks, and so does the overlong C0 AF. The whole four-byte character between
    // them passes unchanged.
    EXPECT_EQ(JsonString("\xC3\x28 \xE2\x82 \xF0\x9F\x98\x80 \xC0\xAF"),
              "\"\xEF\xBF\xBD( \xEF\xBF\xBD\xEF\xBF\xBD \xF0\x9F\x98\x80 "
              "\xEF\xBF\xBD\xEF\xBF\xBD\"");
    // C2 85 is well-formed UTF-8 for the control U+0085, so the pair gives one mark, not two.
    // U+2028 is kept, but as an escape.
    EXPECT_EQ(JsonString("\xC2\x85 \u2028"), "\"\xEF\xBF\xBD \\u2028\"");
    // The limit counts characters, not bytes, and the ellipsis is one of them: with 3 allowed, R
    // and the two-byte u-umlaut stay and the ellipsis takes the third place.
    EXPECT_EQ(CutChars("R\xC3\xBCsty", 3), "R\xC3\xBC\u2026");
    EXPECT_EQ(CutChars("abc", 3), "abc");
}

TEST(AlertText, TheJsonObjectCarriesTheFieldsAndTheAddressOnlyWhenAsked) {
    AlertFacts event{AlertKind::Watched, "Clan \"Night\"",
                     "127.0.0.1:26001",  "Rusty",
                     "192.0.2.20",       "Watched: Rusty joined Clan \"Night\""};
    // 19844 days after the epoch is 2024-05-01, and 3723 s is 1 h 2 min 3 s, which gives the
    // 01:02:03Z expected below.
    const AlertGroup group{GroupKind::Events,
                           {event},
                           1,
                           std::chrono::system_clock::time_point{} + 86400s * 19844 + 3723s};
    AlertOutput output{"bot", OutputKind::Json, "https://x.org/", {AlertKind::Watched}, false};
    EXPECT_EQ(MessageBody(group, output),
              R"({"event":"watched","server":"Clan \"Night\"","host":"127.0.0.1:26001",)"
              R"("time":"2024-05-01T01:02:03Z","text":"Watched: Rusty joined Clan \"Night\"",)"
              R"("name":"Rusty"})");
    output.WithAddress = true;
    const std::string with = MessageBody(group, output);
    EXPECT_NE(with.find(R"("text":"Watched: Rusty joined Clan \"Night\" from 192.0.2.20")"),
              std::string::npos)
        << with;
    EXPECT_NE(with.find(R"("address":"192.0.2.20"})"), std::string::npos) << with;
}

TEST(AlertText, ADiscordMessageStaysWithinItsLimitAndMentionsNobody) {
    AlertFacts event{AlertKind::Action, "S", "h:1", "@everyone", "", ""};
    // 17 + 3000 characters, well past the limit, so the text has to be cut.
    event.Text = "Kicked @everyone " + std::string(3000, 'x');
    const AlertGroup group{GroupKind::Events, {event}, 1, {}};
    const AlertOutput output{"clan", OutputKind::Discord, "https://x.org/", {}, false};
    const std::string body = MessageBody(group, output);
    EXPECT_NE(body.find(R"(,"allowed_mentions":{"parse":[]}})"), std::string::npos);
    // The first colon followed by a quote opens the content's value; adding 2 steps over both. The
    // value ends where the allowed_mentions key begins.
    const std::size_t start = body.find(":\"") + 2;
    const std::string content = body.substr(start, body.find("\",\"allowed") - start);
    // The literal stands for two backslashes in the body, which a JSON reader turns into the
    // single one before the @.
    EXPECT_NE(content.find("Kicked \\\\@everyone"), std::string::npos) << content.substr(0, 40);
    // 1,999 one-byte characters, the backslash's own escape and the ellipsis's three bytes
    EXPECT_EQ(content.size(), 1999U + 1U + 3U);
}

// The first argument is read as whole seconds, the second as a JSON body whose retry_after may be
// a fraction: 0.351 gives 351 ms. Long waits are capped at one hour, while a negative or absent
// value gives nullopt rather than zero.
TEST(AlertText, RetryAfterIsReadAndBounded) {
    EXPECT_EQ(RetryAfter("12", ""), 12000ms);
    EXPECT_EQ(RetryAfter("", R"({"message":"rate","retry_after":0.351})"), 351ms);
    EXPECT_EQ(RetryAfter("999999", ""), 3600000ms);
    EXPECT_EQ(RetryAfter("-3", ""), std::nullopt);
    EXPECT_EQ(RetryAfter("", "{}"), std::nullopt);
}

}  // namespace
}  // namespace tallyhawk

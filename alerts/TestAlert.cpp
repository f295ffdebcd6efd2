/*
 * Sends one test message through an AlertCenter of its own and blocks until its answer is there.
 * The loop has to pump the center itself, since it is the loop's calls that move the request
 * along. Refusals before sending, such as an unusable name, are printed from problem and end with
 * 1.
 */
#include "alerts/TestAlert.h"

#include <thread>

#include "alerts/AlertCenter.h"
#include "alerts/SafeText.h"

namespace tallyhawk {

namespace {

constexpr std::size_t kMostBodyBytes = 2048;
constexpr std::chrono::milliseconds kLook{20};

}  // namespace

std::string AnswerText(const AlertAnswer& answer) {
    // Status 0 stands for no HTTP answer at all, so Failure is shown in place of a body.
    if (answer.Status == 0) {
        return "no answer: " + answer.Failure;
    }
    // Cut before cleaning, so SafeText handles 2048 bytes at most. It also replaces line breaks,
    // which leaves the body on a single line below the status.
    std::string body = answer.Body.substr(0, kMostBodyBytes);
    // a cut inside a character shows as one replacement, not as broken bytes
    body = SafeText(body);
    return "HTTP " + std::to_string(answer.Status) + (body.empty() ? "" : "\n" + body);
}

int RunTestAlert(const std::filesystem::path& alertsFile, const std::string& name,
                 std::shared_ptr<AlertTransport> transport, std::ostream& out) {
    AlertCenter center(alertsFile, std::move(transport),
                       [&out](const std::string& line) { out << line << '\n'; });
    std::string problem;
    const auto now = std::chrono::steady_clock::now();
    const std::optional<std::uint64_t> id =
        center.SendTest(name, std::chrono::system_clock::now(), now, problem);
    // Without an id there is no answer to wait for, and the loop below would have nothing to end
    // it.
    if (!id) {
        out << "tallyhawk: " << problem << '\n';
        return 1;
    }
    for (;;) {
        center.Pump(std::chrono::steady_clock::now());
        if (const std::optional<AlertAnswer> answer = center.TakeTestAnswer(*id)) {
            out << AnswerText(*answer) << '\n';
            return answer->Status >= 200 && answer->Status < 300 ? 0 : 1;
        }
        // A short sleep between looks keeps the wait from spinning a processor core.
        std::this_thread::sleep_for(kLook);
    }
}

}  // namespace tallyhawk

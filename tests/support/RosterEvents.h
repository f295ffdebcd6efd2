#pragma once
// Who joined and left, as the simulator's log tells it and as a players log tells it, in one
// form: "join 5 Name" and "leave 5 Name", names written as the players log writes them.
#include <filesystem>
#include <string>
#include <vector>

namespace tallyhawk {

// The datagrams the simulator received, in order, as its log shows them (a blank first).
std::vector<std::string> ReceivedBySim(const std::filesystem::path& simLog);

std::vector<std::string> SimRosterEvents(const std::filesystem::path& simLog);
std::vector<std::string> LoggedRosterEvents(const std::filesystem::path& playersLog);

// Every line of a players log split at its tabs, the header first; line ends dropped.
std::vector<std::vector<std::string>> PlayerLogRows(const std::filesystem::path& playersLog);

}  // namespace tallyhawk

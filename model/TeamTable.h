#pragma once
// The shape of the team tables t and t2: row 0 is the header row, rows 1 to 29 hold players.
namespace tallyhawk {

inline constexpr int kTeamColumns = 7;
inline constexpr int kTeamRows = 30;  // header row and 29 player rows
inline constexpr int kPlayerRows = kTeamRows - 1;
inline constexpr int kIpColumn = 6;

}  // namespace tallyhawk

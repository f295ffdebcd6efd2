#pragma once
// The IP column is filled by the address listing, which comes after the status reply: until it
// does, a row whose player changed must not show the address of whoever held the row before.
#include <array>
#include <string>
#include <utility>

#include "model/Controls.h"

namespace tallyhawk {

// Number and name of every player row of both tables.
using RowOwners = std::array<std::pair<std::string, std::string>, 2 * kPlayerRows>;

RowOwners ReadRowOwners(const Controls& view);

// Empties the IP cell of each row whose number or name differs from before.
void ClearMovedAddresses(const RowOwners& before, Controls& view);

}  // namespace tallyhawk

#pragma once
// The Servers view's order by any column: numbers as numbers, texts without regard to ASCII
// case, and a cell with nothing known yet last whichever way the column sorts. Rows that tie
// keep config.cfg's order.
#include <vector>

#include "model/Moment.h"
#include "program/ServerCells.h"
#include "program/ServerRows.h"

namespace tallyhawk {

bool SortsBefore(const ServerRow& a, const ServerRow& b, ServerColumn column, bool ascending,
                 const Moment& now);

// The rows' places in that order.
std::vector<int> SortedOrder(const std::vector<ServerRow>& rows, ServerColumn column,
                             bool ascending, const Moment& now);

}  // namespace tallyhawk

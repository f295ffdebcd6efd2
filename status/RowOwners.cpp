#include "status/RowOwners.h"

namespace tallyhawk {

namespace {

constexpr Control kGrids[] = {Control::t, Control::t2};

std::pair<std::string, std::string> OwnerOf(const Controls& view, Control grid, int row) {
    return {view.Cell(grid, 0, row), view.Cell(grid, 1, row)};
}

}  // namespace

RowOwners ReadRowOwners(const Controls& view) {
    RowOwners owners;
    std::size_t at = 0;
    for (const Control grid : kGrids) {
        for (int row = 1; row <= kPlayerRows; ++row) {
            owners[at++] = OwnerOf(view, grid, row);
        }
    }
    return owners;
}

void ClearMovedAddresses(const RowOwners& before, Controls& view) {
    std::size_t at = 0;
    for (const Control grid : kGrids) {
        for (int row = 1; row <= kPlayerRows; ++row) {
            if (OwnerOf(view, grid, row) != before[at++]) {
                view.SetCell(grid, kIpColumn, row, "");
            }
        }
    }
}

}  // namespace tallyhawk

#pragma once
#include <QString>

class QTableWidget;

namespace tallyhawk {

// A team table: a fixed header row and 29 player rows of 7 columns, 85 x 15 cells, not
// editable, vertical scroll bar only. Row 0 of Cell/SetCell is the header row.
void ConfigureTeamGrid(QTableWidget& grid);
QString GridCell(const QTableWidget& grid, int col, int row);
void SetGridCell(QTableWidget& grid, int col, int row, const QString& text);

}  // namespace tallyhawk

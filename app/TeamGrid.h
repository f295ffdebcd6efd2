#pragma once
// A team table: a fixed header row and 29 player rows of 7 columns, 85 x 15 cells (the IP
// column wider when the window is), not editable, vertical scroll bar only. Row 0 of
// Cell/SetCell is the header row.
#include <QString>
#include <QTableWidget>

namespace tallyhawk {

class TeamGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit TeamGrid(QWidget* parent = nullptr);
    // The header row is as high as a player row, or as its text where the font is taller.
    void FitHeaderRow();
    // The IP column (the last) is a cell wide plus extra pixels; the others stay a cell wide.
    void WidenLastColumn(int extra);

  signals:
    // The user moved the current cell: a left or right click on a player cell or a move with
    // the keyboard. Focus coming back, dragging and extending with Shift do not count. Row 0 is
    // the header row, so player rows count from 1.
    void CellPicked(int col, int row);
    // A right-click anywhere on the table, header row included, at a global position.
    void MenuRequested(const QPoint& globalAt);

  protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

QString GridCell(const QTableWidget& grid, int col, int row);
void SetGridCell(QTableWidget& grid, int col, int row, const QString& text);
// Draws a player row (from 1) marked, in bold on a pale background, or plain; texts unchanged.
void MarkGridRow(QTableWidget& grid, int row, bool marked);

}  // namespace tallyhawk

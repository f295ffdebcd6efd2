#pragma once
// A read-only table whose selection copies with the usual keys: the selected cells as text,
// a tab between the cells of a row and a line break between rows.
#include <QStringList>
#include <QTableWidget>

namespace tallyhawk {

class CopyTable : public QTableWidget {
    Q_OBJECT
  public:
    CopyTable(const QStringList& headers, QWidget* parent);

    // Replaces the rows; cells as given, each row as long as the headers.
    void SetRows(const std::vector<QStringList>& rows);
    QString SelectedText() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tallyhawk

#pragma once
// "Servers": every server of config.cfg at a glance (players, map, watched players, round
// trip, last reply, state), sortable by any column. Enter or a double click on a row chooses
// that server. Its place, size and columns are kept between runs.
#include <QDialog>
#include <vector>

#include "model/Moment.h"
#include "program/ServerRows.h"

class QCheckBox;
class QSpinBox;
class QTableView;

namespace tallyhawk {

class ServersModel;

class ServersWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ServersWindow(QWidget* owner);
    ~ServersWindow() override;

    // The rows as they are now; the current row, the order and the scroll stay where they were.
    void SetRows(std::vector<ServerRow> rows, const Moment& now);
    // Whether and how often the servers behind the shown one are asked, as the boxes show it.
    void SetOthersPolled(bool polled, int seconds);

  signals:
    // The entry's index in config.cfg.
    void ServerChosen(int index);
    // The admin set whether and how often the servers behind the shown one are asked (5 to
    // 300 s).
    void OthersPolledChanged(bool polled);
    void PeriodChanged(int seconds);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Build();
    QWidget* BuildPeriod();
    void Restore();
    void Choose(int row);
    void Keep() const;

    ServersModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QCheckBox* others_ = nullptr;
    QSpinBox* period_ = nullptr;
};

}  // namespace tallyhawk

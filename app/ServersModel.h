#pragma once
// The Servers window's rows, one per entry of config.cfg, in the order of the column sorted by
// (config.cfg's without one). New rows change cells in place, and rows that come, go or move
// are told to the view as such, so its current row, selection and scroll stay on their server.
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "model/Moment.h"
#include "program/ServerRows.h"

namespace tallyhawk {

class ServersModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<ServerRow> rows, const Moment& now);
    // The entry's index in config.cfg of a shown row; -1 for none.
    int EntryAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    void RemoveGone(const std::vector<std::string>& keep);
    void Resort();

    std::vector<ServerRow> rows_;
    std::vector<std::string> ids_;  // which server each row is, across changes of index
    Moment now_ = Moment::Now();
    int sortColumn_ = -1;  // -1: config.cfg's order
    bool ascending_ = true;
};

}  // namespace tallyhawk

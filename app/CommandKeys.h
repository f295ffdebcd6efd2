#pragma once
// Up and Down in the command box bring back the commands sent in this run.
#include <QObject>

#include "console/CommandHistory.h"

class QLineEdit;

namespace tallyhawk {

class CommandKeys : public QObject {
    Q_OBJECT
  public:
    explicit CommandKeys(QLineEdit& edit);
    // The box's text as it is being sent.
    void Sent();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit& edit_;
    CommandHistory history_;
};

}  // namespace tallyhawk

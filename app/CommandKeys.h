#pragma once
// Up and Down in the command box bring back the commands sent, this run's and those an earlier
// run kept (console/KeptCommands.h says which are kept). A command that went out leaves the box
// empty.
#include <QObject>

#include "console/CommandHistory.h"

class QLineEdit;

namespace tallyhawk {

class CommandKeys : public QObject {
    Q_OBJECT
  public:
    explicit CommandKeys(QLineEdit& edit);
    // The box's text as it is being sent, with the password typed for the login and whether
    // the server took it; a command that may hold the password is walked but never saved.
    void Sent(const QString& password, bool loggedIn);
    // The command went out: the box empties for the next one.
    void WentOut();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit& edit_;
    CommandHistory history_;
    CommandHistory kept_;  // what is saved for later runs
};

}  // namespace tallyhawk

#pragma once
// The last word before a player action is sent: who it aims at and the exact datagram, every
// byte visible (VisibleBytes) and wrapped, and the reason and minutes when the command has them.
// Enter sends, Escape cancels.
#include <QDialog>
#include <optional>

#include "actions/PlayerActionFlow.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace tallyhawk {

class WrappedField;

class ActionConfirmBox : public QDialog {
    Q_OBJECT
  public:
    ActionConfirmBox(const ActionPrompt& prompt, const QStringList& lastReasons, QWidget* owner);

    // What the admin filled in, once the box was accepted.
    ActionInputs Inputs() const;
    // The datagram as shown (for tests).
    QString Datagram() const;

  private:
    void Update();
    void accept() override;

    ActionPrompt prompt_;
    QComboBox* reason_ = nullptr;
    QSpinBox* minutes_ = nullptr;
    WrappedField* player_ = nullptr;
    WrappedField* datagram_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* send_ = nullptr;
};

// Shows the box in a loop that lets held work through; the inputs, or nothing when cancelled.
// The reasons used are kept between runs (the last ten).
std::optional<ActionInputs> ConfirmPlayerAction(QWidget* owner, const ActionPrompt& prompt);

}  // namespace tallyhawk

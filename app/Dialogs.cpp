#include "app/Dialogs.h"

#include <QMessageBox>

#include "app/Application.h"

namespace tallyhawk {

namespace {

// Each box runs its own event loop, so timers keep ticking behind it.
class MessageBoxes : public Dialogs {
  public:
    void Message(QWidget* owner, const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, owner);
        box.exec();
    }

    bool YesNo(QWidget* owner, const QString& text, const QString& caption) override {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No,
                        owner);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

    void ErrorReport(QWidget* owner, const QString& text) override {
        QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok, owner);
        box.exec();
    }
};

MessageBoxes realBoxes;
Dialogs* current = nullptr;

}  // namespace

Dialogs& CurrentDialogs() {
    if (current != nullptr) {
        return *current;
    }
    return realBoxes;
}

void SetDialogs(Dialogs* dialogs) {
    current = dialogs;
}

}  // namespace tallyhawk

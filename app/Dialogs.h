#pragma once
// Every modal box of the program goes through here, so tests can answer boxes without a person.
#include <QString>

class QWidget;

namespace tallyhawk {

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // One OK button, the application title as caption.
    virtual void Message(QWidget* owner, const QString& text) = 0;
    // Yes and No, Yes the default, warning icon.
    virtual bool YesNo(QWidget* owner, const QString& text, const QString& caption) = 0;
    // A failure that a handler did not catch: stop icon, the error's text; the program goes on.
    virtual void ErrorReport(QWidget* owner, const QString& text) = 0;
};

Dialogs& CurrentDialogs();
// Installs replacement boxes; nullptr restores the real ones.
void SetDialogs(Dialogs* dialogs);

}  // namespace tallyhawk

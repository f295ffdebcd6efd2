#include "app/Dialogs.h"

#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include "app/Application.h"
#include "app/HeldEvents.h"

namespace tallyhawk {

namespace {

// A box centred on the screen rather than on its owner, whose text is shown as it is: a
// server name with "<b>" or double blanks in it is no markup.
class Box : public QMessageBox {
  public:
    Box(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
        QWidget* owner)
        : QMessageBox(icon, caption, QString(), buttons, owner) {
        setTextFormat(Qt::PlainText);
        setText(text);
    }

  protected:
    // Sent once the box has its size and before it appears, so it never jumps.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* where = parentWidget() ? parentWidget()->screen() : screen();
        if (where != nullptr) {
            const QRect area = where->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
};

// Each box runs its own event loop, so timers keep ticking behind it and it answers its keys
// as soon as no handler runs behind it.
class MessageBoxes : public Dialogs {
  public:
    void Message(QWidget* owner, const QString& text) override {
        Box box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, owner);
        Run(box);
    }

    bool YesNo(QWidget* owner, const QString& text, const QString& caption) override {
        Box box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
        box.setDefaultButton(QMessageBox::Yes);
        return Run(box) == QMessageBox::Yes;
    }

    void ErrorReport(QWidget* owner, const QString& text) override {
        Box box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok, owner);
        Run(box);
    }

  private:
    // The box's loop lets held input and ticks through, as the main loop does.
    static int Run(Box& box) {
        const held::BoxScope scope(box);
        return box.exec();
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

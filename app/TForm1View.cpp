// The window's side of View: maps each control to its widget.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/Application.h"
#include "app/Bytes.h"
#include "app/CodePage.h"
#include "app/DesktopNotifier.h"
#include "app/Dialogs.h"
#include "app/HeldEvents.h"
#include "app/IntervalTimer.h"
#include "app/ServerSelector.h"
#include "app/TeamGrid.h"
#include "app/TypedLines.h"
#include "app/Unit1.h"

namespace tallyhawk {

// Text, SetText, SetEnabled, Checked, SetChecked, Memo and Grid all find their widget here, so a
// control that is to work with them needs a case in this switch.
QWidget& TForm1::Widget(Control c) const {
    switch (c) {
        case Control::Memo1:
            return *Memo1;
        case Control::Memo2:
            return *Memo2;
        case Control::Memo3:
            return *Memo3;
        case Control::combo:
            return *combo;
        case Control::t:
            return *t;
        case Control::t2:
            return *t2;
        case Control::Label1:
            return *Label1;
        case Control::Label2:
            return *Label2;
        case Control::Label7:
            return *Label7;
        case Control::Label8:
            return *Label8;
        case Control::Button2:
            return *Button2;
        case Control::Button6:
            return *Button6;
        case Control::Button8:
            return *Button8;
        case Control::Edit1:
            return *Edit1;
        case Control::Edit2:
            return *Edit2;
        case Control::Edit3:
            return *Edit3;
        case Control::Edit4:
            return *Edit4;
        case Control::Edit5:
            return *Edit5;
        case Control::Edit6:
            return *Edit6;
        case Control::Edit7:
            return *Edit7;
        case Control::Edit9:
            return *Edit9;
        case Control::CheckBox1:
            return *CheckBox1;
        case Control::CheckBox2:
            return *CheckBox2;
        default:
            break;
    }
    // Timer1, Timer2 and Timer3 end here as well: they have no case above and are reached through
    // Timer.
    throw std::logic_error("control without a widget");
}

namespace {

// How a refusal names the text the user typed.
QString TypedTextName(Control c) {
    switch (c) {
        case Control::Edit3:
            return QStringLiteral("The server name");
        case Control::Edit4:
            return QStringLiteral("The server address");
        case Control::Edit5:
            return QStringLiteral("The port");
        case Control::Edit6:
            return QStringLiteral("The password");
        case Control::Edit7:
            return QStringLiteral("The command");
        case Control::Edit9:
            return QStringLiteral("The interval");
        case Control::Memo3:
            return QStringLiteral("The commands to repeat");
        // Edit1 and Edit2, for example, have no name of their own and get this general one.
        default:
            return QStringLiteral("The text");
    }
}

}  // namespace

// The cast is to a reference, so a control whose widget is of another kind, such as Edit1, throws
// std::bad_cast instead of giving a null pointer. Grid, Checked and SetChecked behave the same
// way.
QPlainTextEdit& TForm1::Memo(Control memo) const {
    return dynamic_cast<QPlainTextEdit&>(Widget(memo));
}

QTableWidget& TForm1::Grid(Control grid) const {
    return dynamic_cast<QTableWidget&>(Widget(grid));
}

// The counterpart of Widget for the timers; a control that is not one of the three throws.
IntervalTimer& TForm1::Timer(Control timer) const {
    switch (timer) {
        case Control::Timer1:
            return *Timer1;
        case Control::Timer2:
            return *Timer2;
        case Control::Timer3:
            return *Timer3;
        default:
            break;
    }
    throw std::logic_error("not a timer");
}

void TForm1::ShowMessage(const std::string& text) {
    CurrentDialogs().Message(this, ToQ(text));
}

bool TForm1::AskYesNo(const std::string& text, const std::string& caption) {
    return CurrentDialogs().YesNo(this, ToQ(text), ToQ(caption));
}

void TForm1::RequestTermination() {
    terminationRequested_ = true;
    // The namespace is needed: the bare name would find this member again and call itself without
    // end.
    tallyhawk::RequestTermination();
}

// What stands in a line edit goes through CodePageBytes together with the field's name, so that a
// refusal can say which text it means. The last argument is true for Edit6 alone, the field named
// as the password. Combo boxes, labels and buttons are converted with FromQ. Memos and tables have
// no single text and throw; they are read with Lines and Cell.
std::string TForm1::Text(Control c) const {
    QWidget& widget = Widget(c);
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        return CodePageBytes(edit->text(), TypedTextName(c), c == Control::Edit6);
    }
    if (auto* box = qobject_cast<QComboBox*>(&widget)) {
        return FromQ(box->currentText());
    }
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        return FromQ(label->text());
    }
    // The base class covers the push buttons and the check boxes alike.
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        return FromQ(button->text());
    }
    throw std::logic_error("control without a text");
}

void TForm1::SetText(Control c, const std::string& text) {
    QWidget& widget = Widget(c);
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->setText(ToQ(text));
    } else if (auto* box = qobject_cast<QComboBox*>(&widget)) {
        // Changes only the text in the edit field; the list's items and the current index stay as
        // they are.
        box->setEditText(ToQ(text));
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(ToQ(text));  // the label keeps its box; see OneLineLabel
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(ToQ(text));
    } else {
        // Memos and tables end here; they are filled with AddLine and SetCell.
        throw std::logic_error("control without a text");
    }
}

void TForm1::SetEnabled(Control c, bool enabled) {
    Widget(c).setEnabled(enabled);
}

bool TForm1::Checked(Control c) const {
    return dynamic_cast<QAbstractButton&>(Widget(c)).isChecked();
}

void TForm1::SetChecked(Control c, bool checked) {
    // A change of state emits toggled, as a click would; setting the state it already has emits
    // nothing.
    dynamic_cast<QAbstractButton&>(Widget(c)).setChecked(checked);
}

void TForm1::AddLine(Control memo, const std::string& line) {
    // Appended as a new paragraph at the end; a line break inside the text would start a further
    // one.
    Memo(memo).appendPlainText(ToQ(line));
}

void TForm1::Clear(Control memo) {
    Memo(memo).clear();
}

// Each line is converted on its own under the memo's name, so the result has one element for each
// line TypedLines gives, in the same order, and is empty when it gives none.
std::vector<std::string> TForm1::Lines(Control memo) const {
    std::vector<std::string> lines;
    for (const QString& line : TypedLines(Memo(memo))) {
        lines.push_back(CodePageBytes(line, TypedTextName(memo), false));
    }
    return lines;
}

// Column before row, here and in SetCell, the reverse of QTableWidget's own item(row, column).
std::string TForm1::Cell(Control grid, int col, int row) const {
    return FromQ(GridCell(Grid(grid), col, row));
}

void TForm1::SetCell(Control grid, int col, int row, const std::string& text) {
    SetGridCell(Grid(grid), col, row, ToQ(text));
}

void TForm1::AddItem(const std::string& text) {
    // Goes to the end of the list, so the indexes of the items already there stay valid.
    combo->addItem(ToQ(text));
}

// Selecting and deleting go through selector_ and not straight to the combo box, unlike AddItem
// and ItemIndex.
void TForm1::SelectItem(int index) {
    selector_->Select(index);
}

int TForm1::ItemIndex() const {
    // -1 when no item is current.
    return combo->currentIndex();
}

void TForm1::DeleteItem(int index) {
    selector_->RemoveItem(index);
}

bool TForm1::TimerEnabled(Control timer) const {
    return Timer(timer).Enabled();
}

void TForm1::SetTimerEnabled(Control timer, bool enabled) {
    Timer(timer).SetEnabled(enabled);
}

void TForm1::RequestAttention() {
    // An active window needs no call for attention. Without a duration, the alert lasts until the
    // window is activated.
    if (!isActiveWindow()) {
        QApplication::alert(this);
    }
}

void TForm1::Notify(const Notice& notice) {
    // Show comes first in the condition, so it runs for every notice; attention is asked for only
    // when it returns true and the notice is urgent. The alert below is passed on in either case.
    if (notifier_->Show(notice) && notice.Urgent) {
        RequestAttention();
    }
    Alert(notice.Alert);
}

int TForm1::TimerPeriod(Control timer) const {
    return Timer(timer).Period();
}

// The period is in milliseconds; as with the other timer methods, a control that is no timer
// throws.
void TForm1::SetTimerPeriod(Control timer, int ms) {
    Timer(timer).SetPeriod(ms);
}

void TForm1::Sleep(int ms) {
    held::Pause(ms);
}

}  // namespace tallyhawk

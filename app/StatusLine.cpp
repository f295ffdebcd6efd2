#include "app/StatusLine.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <chrono>
#include <exception>

#include "app/Bytes.h"
#include "app/Guard.h"
#include "app/HeldEvents.h"
#include "app/IntervalTimer.h"
#include "app/NotificationSwitch.h"
#include "app/TypedLines.h"
#include "app/Unit1.h"
#include "health/Health.h"
#include "health/HealthTick.h"
#include "program/Handlers.h"

namespace tallyhawk {

namespace {

constexpr int kRefreshMs = 1000;

QLabel* AddPart(QStatusBar& bar, const char* name, int stretch) {
    auto* label = new QLabel(&bar);
    label->setObjectName(QString::fromLatin1(name));
    // Left to itself, QLabel guesses the format, and a reply that looks like markup would be
    // rendered instead of shown.
    label->setTextFormat(Qt::PlainText);
    bar.addWidget(label, stretch);
    return label;
}

void SetIfChanged(QLabel& label, const std::string& text) {
    const QString shown = ToQ(text);
    if (label.text() != shown) {
        label.setText(shown);
        label.setToolTip(shown);  // whole where a narrow window cuts the part
    }
}

// Text in the colour the style gives disabled text; the widget stays usable.
QPalette Greyed(QPalette palette) {
    const QColor grey = palette.color(QPalette::Disabled, QPalette::Text);
    // Both groups are set, or the text would change colour whenever the window gains or loses the
    // focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, grey);
        palette.setColor(group, QPalette::WindowText, grey);
    }
    return palette;
}

}  // namespace

const QColor& StatusLine::WarningColour() {
    static const QColor amber(0xff, 0xc8, 0x4b);
    return amber;
}

StatusLine::StatusLine(TForm1& form, QStatusBar& bar) : QObject(&form), form_(form), bar_(bar) {
    setObjectName(QStringLiteral("StatusLine"));
    bar.setSizeGripEnabled(false);
    reply_ = AddPart(bar, "StatusReply", 3);
    // The window's own background is the button face: the label fills with a role of its own.
    reply_->setBackgroundRole(QPalette::Window);
    reply_->setForegroundRole(QPalette::WindowText);
    reply_->setAutoFillBackground(true);
    // Beside the reply: it says why this window writes no log lines, so on a narrow window
    // the parts at the end give way first (the form's own check boxes show those states too).
    recorder_ = AddPart(bar, "StatusRecorder", 0);
    recorder_->hide();
    players_ = AddPart(bar, "StatusPlayers", 0);
    console_ = AddPart(bar, "StatusConsole", 0);
    repeat_ = AddPart(bar, "StatusRepeat", 0);
    greeting_ = AddPart(bar, "StatusGreeting", 0);
    for (QLabel* yielding : {repeat_, greeting_}) {
        yielding->setMinimumWidth(1);
    }
    bar.addPermanentWidget(new NotificationSwitch(&bar));
    for (const char* name : {"t", "t2", "Memo1"}) {
        if (auto* widget = form.findChild<QWidget*>(QString::fromLatin1(name))) {
            shown_[widget] = widget->palette();
        }
    }
    form.installEventFilter(this);
    timer_ = new IntervalTimer(QStringLiteral("StatusRefresh"), kRefreshMs, true, this);
    connect(timer_, &IntervalTimer::Tick, this,
            [this] { RunGuarded(&form_, [this] { Refresh(); }); });
    // The first refresh once the start-up is done, in turn like every later one.
    held::Due(timer_, std::chrono::steady_clock::now());
}

StatusFacts StatusLine::WindowFacts() const {
    StatusFacts facts;
    if (const auto* memo = form_.findChild<QPlainTextEdit*>(QStringLiteral("Memo3"))) {
        facts.RepeatCommands = static_cast<int>(TypedLines(*memo).size());
    }
    const auto* timer = form_.findChild<IntervalTimer*>(QStringLiteral("Timer2"));
    if (timer != nullptr && timer->Running()) {
        // NextDue is on the steady clock, but the status needs a time of day, so the time left is
        // carried over. With 12 s left at 10:00:00, RepeatNext is 10:00:12.
        const auto left = timer->NextDue() - std::chrono::steady_clock::now();
        facts.RepeatNext = std::chrono::system_clock::now() +
                           std::chrono::duration_cast<std::chrono::system_clock::duration>(left);
    }
    return facts;
}

// Reviews what the poll, the console and the probe noted. Its timer's tick is held like the
// others', so it never runs while another handler waits.
void StatusLine::Refresh() {
    if (closed_ || held::Closing()) {
        probe_.Stop();
        return;
    }
    ProgramState& state = form_.State();
    const bool paused = !form_.TimerEnabled(Control::Timer1);
    const PolledServer server = PolledServerOf(state.Servers, form_);
    const auto colon = server.HostPort.rfind(':');
    probe_.Follow(paused, server.HostPort.substr(0, colon), server.HostPort.substr(colon + 1));
    if (const auto answer = probe_.LastAnswer()) {
        NoteProbeAnswer(state.Shown().Health, *answer);
    }
    try {
        Show(HealthTick(state, form_, WindowFacts(), Moment::Now()));
    } catch (const std::exception&) {
        // the next second tries again
    }
}

void StatusLine::Show(const StatusTexts& texts) {
    SetIfChanged(*reply_, texts.Reply);
    SetIfChanged(*players_, texts.Players);
    SetIfChanged(*console_, texts.Console);
    SetIfChanged(*repeat_, texts.Repeat);
    SetIfChanged(*greeting_, texts.Greeting);
    SetIfChanged(*recorder_, texts.Recorder);
    recorder_->setVisible(!texts.Recorder.empty());
    if (texts.Stale != stale_) {
        stale_ = texts.Stale;
        QPalette palette = bar_.palette();
        if (stale_) {
            palette.setColor(QPalette::Window, WarningColour());
            palette.setColor(QPalette::WindowText, Qt::black);
        }
        reply_->setPalette(palette);
        GreyOut(stale_);
    }
}

void StatusLine::GreyOut(bool stale) {
    for (const auto& [widget, own] : shown_) {
        widget->setPalette(stale ? Greyed(own) : own);
    }
}

// The window closed (not merely minimised): the probe stops with it.
bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Hide && !event->spontaneous()) {
        closed_ = true;
        timer_->SetEnabled(false);
        probe_.Stop();
    } else if (watched == &form_ && event->type() == QEvent::Show && !event->spontaneous()) {
        closed_ = false;
        timer_->SetEnabled(true);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tallyhawk

/*
 * Shows the alert outputs and lets the admin test one without blocking the window. A timer drives
 * it: each tick first looks for the answer to a pending test, then brings the list in line with
 * the center. shown_ mirrors the list rows one to one, which is how a chosen row leads back to an
 * output's name. waiting_ holds the id of the test under way and keeps a second one from starting.
 */
#include "app/AlertsWindow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <string>

#include "alerts/AlertCenter.h"
#include "alerts/TestAlert.h"

namespace tallyhawk {

namespace {

// A test's answer is looked for this often; the file's outputs too, as the center follows it.
constexpr int kTickMs = 100;

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString Row(const AlertOutput& output) {
    return Q(output.Name + "    " + KindWord(output.Kind) + "    " + EventsText(output));
}

}  // namespace

AlertsWindow::AlertsWindow(AlertCenter* center, QWidget* owner) : QDialog(owner), center_(center) {
    setObjectName(QStringLiteral("AlertsWindow"));
    setWindowTitle(QStringLiteral("Alerts"));
    setModal(false);
    Build();
    // Follow comes before the first Refresh, so the window opens with the current outputs and not
    // those of an earlier look.
    if (center_ != nullptr) {
        center_->Follow(std::chrono::steady_clock::now());  // the file as it is now
    }
    Refresh();
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] {
        // The answer is taken first, so Refresh already sees waiting_ empty and leaves the test
        // button enabled in the same tick.
        TakeAnswer();
        Refresh();
    });
    tick_.start();
}

void AlertsWindow::Build() {
    auto* layout = new QVBoxLayout(this);
    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("AlertsRefusal"));
    refusal_->setTextFormat(Qt::PlainText);
    refusal_->setWordWrap(true);
    layout->addWidget(refusal_);
    auto* caption =
        new QLabel(QStringLiteral("&Outputs of alerts.cfg (name, kind, events):"), this);
    outputs_ = new QListWidget(this);
    outputs_->setObjectName(QStringLiteral("AlertOutputs"));
    caption->setBuddy(outputs_);
    layout->addWidget(caption);
    layout->addWidget(outputs_, 1);
    auto* row = new QHBoxLayout;
    test_ = new QPushButton(QStringLiteral("&Send test"), this);
    test_->setObjectName(QStringLiteral("SendTest"));
    // Qt makes buttons in a dialog auto-default, so Enter could otherwise press this one and send
    // a message unasked.
    test_->setAutoDefault(false);
    answer_ = new QLabel(this);
    answer_->setObjectName(QStringLiteral("AlertAnswer"));
    // The answer carries text from a remote service; as plain text, any markup in it is shown and
    // not rendered.
    answer_->setTextFormat(Qt::PlainText);
    answer_->setWordWrap(true);
    answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(test_);
    row->addWidget(answer_, 1);
    layout->addLayout(row);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(close);
    connect(test_, &QPushButton::clicked, this, [this] { SendTest(); });
    setTabOrder(outputs_, test_);
    // Focus given to the window goes on to the list, where the arrow keys choose an output.
    setFocusProxy(outputs_);
    resize(fontMetrics().averageCharWidth() * 70, fontMetrics().height() * 16);
}

// Kept as it is while the outputs stay the same, so the chosen row stays chosen.
void AlertsWindow::Refresh() {
    // The center never changes after construction, so without one the early return leaves the list
    // empty for good.
    if (center_ == nullptr) {
        refusal_->setText(QStringLiteral("This build sends no alerts."));
        test_->setEnabled(false);
        return;
    }
    const std::string& refusal = center_->Refusal();
    refusal_->setText(refusal.empty() ? QString() : Q(refusal));
    refusal_->setVisible(!refusal.empty());
    std::vector<AlertOutput> outputs = center_->Outputs();
    // Runs on each tick, so the list is rebuilt only on a real difference; a rebuild would also
    // reset its selection.
    if (outputs != shown_) {
        const int chosen = outputs_->currentRow();
        outputs_->clear();
        for (const AlertOutput& output : outputs) {
            outputs_->addItem(Row(output));
        }
        // The choice is kept by row number, not by name: if an output above it is removed, the
        // same row now holds another output. A row past the new end falls back to the first.
        outputs_->setCurrentRow(chosen >= 0 && chosen < outputs_->count() ? chosen : 0);
        // Moved only after the rows are built from it, and in the same step as the list, so that
        // row numbers and shown_ keep matching.
        shown_ = std::move(outputs);
    }
    test_->setEnabled(!waiting_ && !shown_.empty());
}

// The row is checked against shown_ because currentRow() is -1 when nothing is chosen.
void AlertsWindow::SendTest() {
    const int chosen = outputs_->currentRow();
    if (center_ == nullptr || waiting_ || chosen < 0 || chosen >= static_cast<int>(shown_.size())) {
        return;
    }
    std::string problem;
    // No id means that the test did not start; waiting_ then stays empty, problem is shown and the
    // button can be used again at once.
    waiting_ = center_->SendTest(shown_[static_cast<std::size_t>(chosen)].Name,
                                 std::chrono::system_clock::now(), std::chrono::steady_clock::now(),
                                 problem);
    answer_->setText(waiting_ ? QStringLiteral("Sending…") : Q(problem));
    test_->setEnabled(!waiting_);
}

void AlertsWindow::TakeAnswer() {
    if (!waiting_ || center_ == nullptr) {
        return;
    }
    if (const std::optional<AlertAnswer> answer = center_->TakeTestAnswer(*waiting_)) {
        // Emptied as soon as the answer is taken, so later ticks stop asking for this id and the
        // answer stays on show until the next test.
        waiting_.reset();
        answer_->setText(Q(AnswerText(*answer)));
        test_->setEnabled(true);
    }
}

}  // namespace tallyhawk

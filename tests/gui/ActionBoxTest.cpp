// The confirmation box shows every byte it will send, wrapped and never elided, and refuses a
// risky name (while the setting says so) or a datagram longer than a console line; "Recently
// left" stays short and finds the rest in a box of its own.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "PlayerActionsFixture.h"
#include "app/PlayerMenu.h"
#include "app/Settings.h"
#include "app/WrappedField.h"
#include "model/RiskyName.h"

namespace tallyhawk {
namespace {

using sim::SimPlayer;

// A name that hides a second command behind 150 blanks.
const std::string kLongName =
    std::string(55, 'A') + ";sv ban 0.0.0.0 525600" + std::string(150, ' ') + "B";
// What the box must show for kLongName: the 150 blanks of the run become middle dots, so their
// number can be seen, while the single blanks inside the command stay blanks.
const QString kLongShown = QString(55, QLatin1Char('A')) +
                           QStringLiteral(";sv ban 0.0.0.0 525600") +
                           QString(150, QChar(u'\u00B7')) + QLatin1Char('B');
const SimPlayer kLong{7, kLongName, 0, 0, 50, 0, "192.0.2.14:2000"};
// One action a line, label and command parted by a tab. The ampersand sets the mnemonic: the key A
// picks the ban.
const std::string kActionsForLeft = "&Kick\tsv kick {number}\nBan by &address\tsv ban {ip}\n";

TEST_F(PlayerActionsTest, TheBoxShowsEveryByteAndRefusesWhatMustNotGo) {
    // 55 letters, 22 characters of command, 150 blanks and the closing B: 228 bytes.
    ASSERT_EQ(kLongName.size(), 228u);
    // The menu entry cuts the name to 47 letters and an ellipsis, so the box is where the whole
    // name has to appear.
    const QString menuName = QString(47, QLatin1Char('A')) + QChar(0x2026);
    const std::string tooLong(8200, 'x');
    struct Case {
        const char* name;
        bool refuseRisky;
        std::string action;  // its label is "Act"
        std::string reason;  // typed in the box
        QString shown;       // the "Sends:" field
        QString problem;     // the box's reason not to send, empty when it may
        std::vector<std::string> received;
    };
    // The first two cases differ in the setting alone: the text shown is the same, and what
    // changes is whether it may go. Kicking by number passes with the setting on, because the
    // risky name is no part of that command.
    const std::vector<Case> cases = {
        {"the risky name refused",
         true,
         "say {name}, {reason}",
         "spam",
         "/say " + kLongShown + ", spam",
         QString::fromLatin1(kRiskyNameRefusal),
         {}},
        {"the risky name with the setting off",
         false,
         "say {name}, {reason}",
         "spam",
         "/say " + kLongShown + ", spam",
         QString(),
         {"say " + kLongName + ", spam"}},
        {"by number alone", true, "sv kick {number}", "", "/sv kick 7", QString(), {"sv kick 7"}},
        {"longer than a console line",
         false,
         "say {reason}",
         tooLong,
         "/say " + QString::fromStdString(tooLong),
         "The datagram would be 8205 bytes long, more than the 8164 a console line can hold.",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::kRefuseRiskyNames.Write(c.refuseRisky);
        OpenWithActions("Act\t" + c.action + "\n", {kLong});
        QString shown, player, problem;
        bool allInView = false;
        bool sendEnabled = false;
        // Armed before the entry is triggered, since the results are compared as soon as trigger()
        // returns. A case that may send is ended with Return, a refused one with Escape.
        AnswerBox(c.problem.isEmpty() ? Qt::Key_Return : Qt::Key_Escape, [&](QWidget& box) {
            // The reason is typed before the fields are read, so that the datagram shown already
            // holds it.
            if (auto* reason = box.findChild<QComboBox*>()) {
                reason->setEditText(QString::fromStdString(c.reason));
            }
            shown = Field(box, "Datagram");
            player = Field(box, "PlayerLine");
            allInView = box.findChild<WrappedField*>(QStringLiteral("Datagram"))->AllInView() &&
                        box.findChild<WrappedField*>(QStringLiteral("PlayerLine"))->AllInView();
            // A hidden label counts as no problem, whatever text it still holds.
            const auto* why = box.findChild<QLabel*>(QStringLiteral("Problem"));
            problem = why->isVisible() ? why->text() : QString();
            for (const QPushButton* button : box.findChildren<QPushButton*>()) {
                if (button->text() == "Se&nd") {
                    sendEnabled = button->isEnabled();
                }
            }
            // Return is tried here and Escape closes the box afterwards; the empty list of
            // received commands then proves that Return sent nothing.
            if (!c.problem.isEmpty()) {
                QTest::keyClick(&box, Qt::Key_Return);  // a refused datagram stays unsent
            }
        });
        Entry(MenuOn(1), "Act " + menuName).trigger();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(player, "#7 " + kLongShown + ", address 192.0.2.14");
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(sendEnabled, c.problem.isEmpty());
        // The 8200-byte reason is exempt from the check that everything is in view.
        if (c.reason != tooLong) {
            EXPECT_TRUE(allInView) << "every byte in view, none scrolled away";
        }
        // The simulator must get the name with its real blanks; the dots are for display.
        EXPECT_EQ(Commands(), c.received);
        form.reset();
    }
}

TEST_F(PlayerActionsTest, RecentlyLeftListsTwentyAndFindsTheRestInItsBox) {
    std::vector<SimPlayer> many;
    for (int i = 0; i < 25; ++i) {
        many.push_back({i, "Gone" + std::to_string(100 + i), 0, 0, 30, i % 2,
                        "192.0.2." + std::to_string(10 + i) + ":2000"});
    }
    TForm1& f = OpenWithActions(kActionsForLeft, many);
    // A poll of the emptied roster makes everybody leave. The records are cleared after it, so
    // that Commands() later holds the ban alone.
    Server().SetRoster({});
    f.Timer1Timer();
    Server().ClearRecords();

    // The window's first poll saw the simulator's own players, who left as well.
    const std::size_t gone = f.State().Actions.Left.Within(std::chrono::steady_clock::now()).size();
    ASSERT_GE(gone, 25u);
    MenuOn(1);
    QMenu* left = Find<QMenu>("p").findChild<QMenu*>(QStringLiteral("RecentlyLeft"));
    ASSERT_NE(left, nullptr);
    const QList<QAction*> entries = left->actions();
    // The two beyond the listed players are the separator and the entry that opens the box.
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(kLeftInMenu) + 2);
    EXPECT_TRUE(entries[kLeftInMenu]->isSeparator());
    EXPECT_EQ(entries.back()->text(), QStringLiteral("&All %1 who left…").arg(gone));

    int listed = -1;
    QStringList found;
    QString chosen;
    // Set before the trigger below, because the box runs its own event loop there and this has to
    // work inside it.
    QTimer::singleShot(50, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto* list = box->findChild<QListWidget*>(QStringLiteral("LeftList"));
        listed = list->count();
        // Typed in capitals to show that the search ignores case.
        QTest::keyClicks(QApplication::focusWidget(), "GONE12");  // Gone120 to Gone124
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        for (int row = 0; row < list->count(); ++row) {
            // The search hides rows and keeps them in the list, so hidden ones have to be skipped
            // here.
            if (!list->item(row)->isHidden()) {
                found << list->item(row)->text().section(QLatin1Char(' '), 0, 0);
            }
        }
        chosen = list->currentItem()->text();
        // Armed first, because the keys below lead to that box: Return opens the row's actions,
        // then A picks the ban.
        AnswerBox(Qt::Key_Return);  // the confirmation box
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto* actions = box->findChild<QMenu*>(QStringLiteral("LeftActions"));
        ASSERT_NE(actions, nullptr);
        QTest::keyClick(actions, Qt::Key_A);  // "Ban by &address"
    });
    entries.back()->trigger();
    EXPECT_EQ(listed, static_cast<int>(gone));
    found.sort();
    EXPECT_EQ(found, (QStringList{"Gone120", "Gone121", "Gone122", "Gone123", "Gone124"}));
    // Down went from the first match to the second.
    const QString ip = chosen.section(QLatin1Char('('), 1).section(QLatin1Char(','), 0, 0);
    EXPECT_TRUE(chosen.startsWith("Gone12")) << chosen.toStdString();
    EXPECT_EQ(Commands(), std::vector<std::string>{"sv ban " + ip.toStdString()});
}

}  // namespace
}  // namespace tallyhawk

// The server selector chooses only entries of the list: what is typed either names an entry or
// changes nothing that is polled.
#include <QTest>
#include <functional>

#include "SimFormFixture.h"
#include "app/StatusLine.h"

namespace tallyhawk {
namespace {

void SelectAllAndType(QLineEdit& edit, const char* text) {
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

struct Typed {
    const char* what;
    std::function<void(QLineEdit&)> type;
    QString shown;  // what the box holds after the typing
};

const Typed kNoServer[] = {
    {"a name of no entry", [](QLineEdit& e) { SelectAllAndType(e, "nowhere"); }, "nowhere"},
    {"an address", [](QLineEdit& e) { SelectAllAndType(e, "127.0.0.1"); }, "127.0.0.1"},
    {"a colon", [](QLineEdit& e) { SelectAllAndType(e, ":"); }, ":"},
    {"a letter after a name", [](QLineEdit& e) { QTest::keyClicks(&e, "x"); }, "Simx"},
    {"a deletion", [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Backspace); }, "Si"},
    {"everything deleted",
     [](QLineEdit& e) {
         e.selectAll();
         QTest::keyClick(&e, Qt::Key_Backspace);
     },
     ""},
};

// The server chosen last is still polled, nothing is shown or told, and Enter puts its name
// back into the box without choosing anew.
TEST_F(SimFormTest, TypedTextThatNamesNoEntryChangesNothingPolled) {
    for (const Typed& c : kNoServer) {
        SCOPED_TRACE(c.what);
        TForm1& f = OpenOnSim();
        f.Timer1Timer();
        f.State().Shown().LoggedIn = true;  // a change of server would log out
        auto& combo = Find<QComboBox>("combo");
        QLineEdit& edit = *combo.lineEdit();
        edit.end(false);
        c.type(edit);
        EXPECT_EQ(edit.text(), c.shown);
        EXPECT_EQ(combo.currentIndex(), -1);
        EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "127.0.0.1");
        EXPECT_EQ(Find<QLineEdit>("Edit2").text(), QString::number(sim->Port()));

        SyncWithSim();
        const std::size_t queries = Server().StatusQueries();
        Timer("Timer1").SetEnabled(true);
        f.Timer1Timer();
        f.Status().Refresh();
        SyncWithSim();
        EXPECT_EQ(Server().StatusQueries(), queries + 2);  // the poll's and the sync's
        EXPECT_TRUE(Timer("Timer1").Enabled());
        EXPECT_EQ(MemoLines("Memo1").value(0), "Info of server :");
        EXPECT_TRUE(f.State().Shown().LoggedIn);
        EXPECT_EQ(f.State().Shown().Health.Notified, Alarm::None);
        EXPECT_FALSE(f.State().Shown().Health.Paused.has_value());
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_TRUE(dialogs.errors.isEmpty());

        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_EQ(combo.currentIndex(), 0);
        EXPECT_EQ(edit.text(), "Sim");
        EXPECT_TRUE(f.State().Shown().LoggedIn);
        Timer("Timer1").SetEnabled(false);
        form.reset();
    }
}

TEST_F(SimFormTest, LeavingTheBoxPutsTheChosenServerBack) {
    TForm1& f = OpenOnSim();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto& combo = Find<QComboBox>("combo");
    combo.setFocus();
    SelectAllAndType(*combo.lineEdit(), "nowhere");
    ASSERT_EQ(combo.currentIndex(), -1);
    Find<QLineEdit>("Edit3").setFocus();
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), "Sim");
    EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "127.0.0.1");

    // Remove acts on the entry shown, never on one hidden behind a typed text.
    combo.setFocus();
    SelectAllAndType(*combo.lineEdit(), "nowhere");
    f.Button4Click();
    EXPECT_EQ(dialogs.messages, QStringList{"Select a server from the list first."});
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// An entry named exactly as typed, ignoring case, comes before one that only begins so.
TEST_F(FormTest, TypingChoosesTheEntryOfThatNameBeforeOneThatBeginsWithIt) {
    WriteRawBytes(ConfigFile(), "Sim two\r\n127.0.0.2\r\n2\r\nSIM\r\n127.0.0.3\r\n3\r\n");
    Open();
    auto& combo = Find<QComboBox>("combo");
    QLineEdit& edit = *combo.lineEdit();
    SelectAllAndType(edit, "si");
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "127.0.0.2");
    SelectAllAndType(edit, "sim");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(edit.text(), "SIM");
    EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "127.0.0.3");
    QTest::keyClicks(&edit, " t");
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(edit.text(), "Sim two");
    EXPECT_EQ(Find<QLineEdit>("Edit1").text(), "127.0.0.2");
}

}  // namespace
}  // namespace tallyhawk

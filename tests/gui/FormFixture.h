#pragma once
// A real window on the offscreen platform in a scratch folder, with its boxes answered by the
// test instead of a person. Timer1 is stopped after start-up so tests tick by hand.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <filesystem>
#include <memory>

#include "ScratchSettings.h"
#include "app/Dialogs.h"
#include "app/IntervalTimer.h"
#include "app/Settings.h"
#include "app/Unit1.h"
#include "support/TempDir.h"

namespace tallyhawk {

class RecordingDialogs : public Dialogs {
  public:
    void Message(QWidget*, const QString& text) override { messages << text; }
    bool YesNo(QWidget*, const QString& text, const QString& caption) override {
        questions << caption + "|" + text;
        return answerYes;
    }
    void ErrorReport(QWidget*, const QString& text) override { errors << text; }

    QStringList messages;
    QStringList questions;
    QStringList errors;
    bool answerYes = true;
};

class FormTest : public testing::Test {
  protected:
    // Each test starts from no settings at all, as on a first run.
    FormTest() {
        SetDialogs(&dialogs);
        UseSettingsFolder(settingsDir.Path());
    }
    ~FormTest() override {
        form.reset();  // what the window saves as it goes stays in the test's folder
        UseSettingsFolder(RunSettingsFolder());
        SetDialogs(nullptr);
    }

    std::filesystem::path ConfigFile() const { return dir / "config.cfg"; }
    bool pollOthers = false;  // the window polls the servers it does not show

    // Creates the window as the program does, over whatever config.cfg the test wrote. The
    // servers not shown are polled only where a test asks (pollOthers), as Timer1 ticks by hand.
    TForm1& Open(bool stopPolling = true) {
        settings::kPollOtherServers.Write(pollOthers);
        form = std::make_unique<TForm1>(ConfigFile());
        form->show();
        if (stopPolling) {
            Timer("Timer1").SetEnabled(false);
        }
        return *form;
    }

    template <typename W>
    W& Find(const char* name) const {
        W* widget = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    // Picks an entry of the selector as the user does from its list.
    void PickServer(int index) const {
        auto& combo = Find<QComboBox>("combo");
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }
    IntervalTimer& Timer(const char* name) const { return Find<IntervalTimer>(name); }
    QStringList MemoLines(const char* name) const {
        return Find<QPlainTextEdit>(name).toPlainText().split('\n');
    }

    TempDir settingsDir;  // Qt's settings: <organization>/<application>.conf
    TempDir dir;
    RecordingDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

}  // namespace tallyhawk

#pragma once
// The window with player actions against the simulator: its pop-up menu on a row, and the boxes
// that the menu's entries open, answered with their keys.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <vector>

#include "SimFormFixture.h"

namespace tallyhawk {

inline const sim::SimPlayer kRusty{7, "Rusty", 5, 1, 40, 0, "192.0.2.14:2000"};
inline const sim::SimPlayer kAngel{3, "Angel", 2, 2, 30, 1, "192.0.2.3:2000"};

class PlayerActionsTest : public SimFormTest {
  protected:
    TForm1& OpenWithActions(const std::string& actions,
                            std::vector<sim::SimPlayer> roster = {kRusty, kAngel}) {
        WriteRawBytes(dir / "actions.cfg", actions);
        TForm1& f = OpenLoggedIn();
        Timer("Timer3").SetEnabled(false);  // no greeting among the commands these tests read
        Server().SetRoster(std::move(roster));
        f.Timer1Timer();  // the rows, and their addresses from the listing
        Server().ClearRecords();
        return f;
    }

    // Opens the pop-up menu on a row of the IGI table as a right-click does.
    QMenu& MenuOn(int row) {
        auto& grid = Find<QTableWidget>("t");
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 1));
        emit grid.customContextMenuRequested(cell.center());
        auto& menu = Find<QMenu>("p");
        menu.hide();
        return menu;
    }

    static QStringList Entries(const QMenu& menu) {
        QStringList texts;
        for (const QAction* entry : menu.actions()) {
            texts << (entry->isSeparator() ? QStringLiteral("---") : entry->text());
        }
        return texts;
    }

    static QAction& Entry(const QMenu& menu, const QString& text) {
        for (QAction* entry : menu.actions()) {
            if (entry->text() == text) {
                return *entry;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
        static QAction none;
        return none;
    }

    // The text of one of the confirmation box's read-only fields.
    static QString Field(QWidget& box, const char* name) {
        auto* field = box.findChild<QTextEdit*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return field != nullptr ? field->toPlainText() : QString();
    }

    // Answers the box that the next step opens: first looks at it, then presses key.
    void AnswerBox(Qt::Key key, std::function<void(QWidget&)> look = {}) {
        QTimer::singleShot(50, [key, look] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            if (look) {
                look(*box);
            }
            QTest::keyClick(box, key);
        });
    }
};

}  // namespace tallyhawk

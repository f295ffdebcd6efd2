#pragma once
// Everyone who left lately, when the "Recently left" menu holds too many to list: a search line
// (part of a name or an address, without regard to case or accents) over a list, keyboard
// first. Enter on a player opens his actions as his menu entry does; the action chosen closes
// the box.
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "actions/RecentlyLeft.h"

class QLineEdit;
class QListWidget;
class QMenu;

namespace tallyhawk {

class RecentlyLeftBox : public QDialog {
    Q_OBJECT
  public:
    // fill puts a player's action entries into a menu, each calling chosen with its index.
    using FillActions =
        std::function<void(QMenu&, const LeftPlayer&, const std::function<void(int)>& chosen)>;

    RecentlyLeftBox(std::vector<LeftPlayer> left, SteadyTime now, FillActions fill, QWidget* owner);

    // The player and the index of the action chosen, once the box was accepted.
    struct Choice {
        LeftPlayer Player;
        int Action;
    };
    const std::optional<Choice>& Chosen() const { return chosen_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Filter(const QString& text);
    void OpenActions();

    std::vector<LeftPlayer> left_;
    FillActions fill_;
    QLineEdit* filter_ = nullptr;
    QListWidget* list_ = nullptr;
    QMenu* actions_ = nullptr;
    std::optional<Choice> chosen_;
};

// "Name (192.0.2.14, 0:01:12 ago)": a hostile server's long name shortened.
QString LeftText(const LeftPlayer& player, SteadyTime now);

// The box in a loop that lets held work through; the choice, or nothing when closed.
std::optional<RecentlyLeftBox::Choice> ChooseAmongLeft(std::vector<LeftPlayer> left, SteadyTime now,
                                                       RecentlyLeftBox::FillActions fill,
                                                       QWidget* owner);

}  // namespace tallyhawk

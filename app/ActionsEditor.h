#pragma once
// "Player actions…": the admin's list of actions, added, changed, reordered and removed, each
// command shown filled in for an example player as it is typed. Saved to actions.cfg.
#include <QDialog>
#include <filesystem>

#include "actions/ActionsText.h"
#include "program/View.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tallyhawk {

class ActionsEditor : public QDialog {
    Q_OBJECT
  public:
    ActionsEditor(const std::filesystem::path& file, ActionsText text, View& view, QWidget* owner);

  private:
    void Fill(int select);
    void Picked();
    void Typed();
    void AddAction();
    void ChangeAction();
    void Move(int by);
    void RemoveAction();
    void accept() override;
    PlayerAction Typing() const;

    std::filesystem::path file_;
    ActionsText text_;
    View& view_;
    QListWidget* list_ = nullptr;
    QLineEdit* label_ = nullptr;
    QLineEdit* command_ = nullptr;
    QLabel* example_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* remove_ = nullptr;
};

// Opens the editor on the file beside configFile (examples when there is none) in a loop that
// lets held work through; true when it saved.
bool EditPlayerActions(QWidget* owner, const std::filesystem::path& configFile, View& view);

}  // namespace tallyhawk

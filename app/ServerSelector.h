#pragma once
// The editable server selector: picking an item or editing the text signals Changed. Typing
// completes the text to the first item that begins with it, ignoring case, and selects that
// item; a deletion or a text that begins no item leaves no item selected. Changes made from
// code do not signal.
#include <QObject>
#include <QString>

class QComboBox;

namespace tallyhawk {

class ServerSelector : public QObject {
    Q_OBJECT
  public:
    explicit ServerSelector(QComboBox& combo);

    // Selects an item from code; the next edit is measured against its text.
    void Select(int index);
    // No item selected, the typed text kept.
    void Unselect();
    void RemoveItem(int index);

  signals:
    void Changed();

  private:
    void OnEdited(const QString& text);
    void OnActivated(int index);

    QComboBox& combo_;
    QString lastText_;
};

}  // namespace tallyhawk

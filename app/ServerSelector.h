#pragma once
// The editable server selector, which chooses only entries of the list. Picking an item signals
// Changed; so does typing a text that names an entry: the entry named exactly so, ignoring case,
// else the first whose name begins with it, and the text is completed to its name. A text that
// names no entry, or a deletion (which never completes), chooses nothing and signals nothing,
// so the server chosen last is still the one polled; its name comes back into the box when the
// box loses focus or Enter is pressed. Changes made from code do not signal.
#include <QObject>
#include <QString>

class QComboBox;

namespace tallyhawk {

class ServerSelector : public QObject {
    Q_OBJECT
  public:
    explicit ServerSelector(QComboBox& combo);

    // Selects an item from code.
    void Select(int index);
    void RemoveItem(int index);

  signals:
    void Changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int Named(const QString& text) const;
    void Unselect();
    void OnEdited(const QString& text);
    void OnActivated(int index);
    void OnFinished();

    QComboBox& combo_;
    bool deleting_ = false;  // the key being handled deletes text
    int chosen_ = -1;        // the item chosen last, by the user or from code
};

}  // namespace tallyhawk

#pragma once
// A label for a server's text: one line inside the label's own box, line breaks and tabs shown
// as blanks and the rest elided, so no text can grow it over other controls or paint over
// them. Clicks go through to the form.
#include <QLabel>

namespace tallyhawk {

class OneLineLabel : public QLabel {
    Q_OBJECT
  public:
    explicit OneLineLabel(QWidget* parent = nullptr);

    // The whole text on one line.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The text as one line: every line break and tab becomes a blank.
QString OneLine(QString text);

}  // namespace tallyhawk

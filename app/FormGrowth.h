#pragma once
// The window can grow beyond its laid-out size: the team tables and the information, console and
// repeat boxes take the extra room, the tables' IP column all of their extra width, and the
// controls beside and below them move with the edges they sit on. The left column keeps its
// width. At the laid-out size, or smaller, every control is where the layout puts it.
#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace tallyhawk {

class FormGrowth : public QObject {
    Q_OBJECT
  public:
    // How a control follows the extra height: the column's extra height is cut in two at a
    // share, the part above the cut going to the upper box and the rest to the lower one.
    enum class Part { Stay, Upper, Between, Lower, Bottom, Whole };
    struct Follow {
        bool moveX = false;  // sits right of the tables: moves with the right edge
        bool growW = false;  // takes the extra width
        Part part = Part::Stay;
        int shareNum = 1;  // the cut, as a share of the extra height
        int shareDen = 2;
    };

    // Takes the form's present size and its controls' places as the laid-out ones; created
    // after the window is scaled to the screen.
    explicit FormGrowth(QWidget& form);
    // Places every control for the form's size.
    void Fit(QSize size);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Placed {
        QWidget* widget;
        QRect base;
        Follow follow;
    };

    QWidget& form_;
    QSize base_;
    std::vector<Placed> placed_;
};

}  // namespace tallyhawk

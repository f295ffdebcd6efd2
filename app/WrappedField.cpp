/*
 * Keeps the field as high as its wrapped text. A new text, a new document size and a resize, which
 * can wrap the lines differently, all end in FitHeight, the one place that sets the height.
 */
#include "app/WrappedField.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace tallyhawk {

WrappedField::WrappedField(const QString& name, int mostLines, QWidget* owner)
    : QTextEdit(owner), mostLines_(mostLines) {
    setObjectName(name);
    setReadOnly(true);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    // Enter and Escape stay the box's; a click selects text to copy.
    setFocusPolicy(Qt::ClickFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &WrappedField::FitHeight);
}

void WrappedField::SetText(const QString& text) {
    setPlainText(text);
    FitHeight();
}

// The one pixel allows for a document height that is not whole.
bool WrappedField::AllInView() const {
    return verticalScrollBar()->maximum() == 0 &&
           document()->size().height() <= viewport()->height() + 1;
}

void WrappedField::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    FitHeight();
}

// With 16-pixel lines, three lines at most, a margin of 4 and a frame of 1, the limit is 56:
// content of 40 gives 42, content of 90 gives 58 and scrolls. mostLines_ must be at least 1, since
// std::clamp needs its lower bound not above the upper.
void WrappedField::FitHeight() {
    const int line = fontMetrics().lineSpacing();
    const int content = static_cast<int>(std::ceil(document()->size().height()));
    const int frame = 2 * frameWidth();
    const int most = line * mostLines_ + static_cast<int>(2 * document()->documentMargin());
    const int wanted = std::clamp(content, line, most) + frame;
    // Setting the height brings another resizeEvent and so another call; an unchanged height ends
    // that round.
    if (wanted != height()) {
        setFixedHeight(wanted);
    }
}

}  // namespace tallyhawk

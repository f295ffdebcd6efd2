/*
 * Measures and paints a label's text as a single line. The size hints and paintEvent both pass the
 * text through OneLine first, so the measured and drawn strings agree, while text() keeps the
 * original.
 */
#include "app/OneLineLabel.h"

#include <QPainter>
#include <QStyle>

namespace tallyhawk {

OneLineLabel::OneLineLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString OneLine(QString text) {
    for (QChar& c : text) {
        // Each character is replaced one for one, so the length stays the same and a "\r\n" pair
        // becomes two blanks.
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\x85' ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return text;
}

QSize OneLineLabel::sizeHint() const {
    const QMargins margins = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    return QSize(fontMetrics().horizontalAdvance(OneLine(text())), fontMetrics().height())
        .grownBy(margins);
}

QSize OneLineLabel::minimumSizeHint() const {
    return sizeHint();
}

void OneLineLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().marginsRemoved({margin(), margin(), margin(), margin()});
    const QString shown = fontMetrics().elidedText(OneLine(text()), Qt::ElideRight, area.width());
    // Leading and trailing alignment are resolved to left or right for the layout direction, since
    // drawItemText takes the flags as given.
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine;
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace tallyhawk

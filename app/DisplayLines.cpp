/*
 * Works out the wrapped lines of a text box by laying out each paragraph again with the box's own
 * font, width and wrap mode.
 */
#include "app/DisplayLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace tallyhawk {

namespace {

qreal WrapWidth(const QPlainTextEdit& box) {
    // The margin lies on both sides: a viewport of 400 with a margin of 4 leaves 392.
    return box.viewport()->width() - 2 * box.document()->documentMargin();
}

// Laid out here rather than read from the box, which lays out only what it has shown.
void AppendWrapped(const QString& paragraph, const QPlainTextEdit& box, QStringList& lines) {
    if (paragraph.isEmpty() || box.lineWrapMode() == QPlainTextEdit::NoWrap) {
        lines << paragraph;
        return;
    }
    QTextLayout layout(paragraph, box.font());
    QTextOption option = box.document()->defaultTextOption();
    option.setWrapMode(box.wordWrapMode());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before start and
        // length are read.
        line.setLineWidth(WrapWidth(box));
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
}

}  // namespace

QStringList DisplayLines(const QPlainTextEdit& box) {
    QStringList lines;
    const QTextDocument& document = *box.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool last = !block.next().isValid();
        // "a\nb\n" has three blocks but gives two lines; an empty block further up still counts.
        if (last && block.text().isEmpty()) {
            break;
        }
        AppendWrapped(block.text(), box, lines);
    }
    return lines;
}

}  // namespace tallyhawk

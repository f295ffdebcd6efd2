#include "app/SingleLineEdit.h"

#include <QLineEdit>
#include <QValidator>
#include <limits>

namespace tallyhawk {

namespace {

qsizetype FirstLineBreak(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            return i;
        }
    }
    return -1;
}

// The edit asks after every change; the text before it held no line break, so a break lies in
// what was just inserted, which ends at the cursor. The inserted text is cut at that break.
class LineBreakCutter : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        for (qsizetype brk = FirstLineBreak(input); brk >= 0; brk = FirstLineBreak(input)) {
            if (pos > brk) {
                input.remove(brk, pos - brk);
                pos = static_cast<int>(brk);
            } else {
                input.truncate(brk);
            }
        }
        return Acceptable;
    }
};

}  // namespace

void MakeSingleLine(QLineEdit& edit) {
    edit.setValidator(new LineBreakCutter(&edit));
    edit.setMaxLength(std::numeric_limits<int>::max());
}

}  // namespace tallyhawk

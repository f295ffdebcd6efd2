#pragma once
// A read-only field that shows all of a text, wrapped at word boundaries or anywhere, never
// elided: it grows with its text up to a number of lines, then scrolls.
#include <QTextEdit>

namespace tallyhawk {

class WrappedField : public QTextEdit {
    Q_OBJECT
  public:
    WrappedField(const QString& name, int mostLines, QWidget* owner);

    void SetText(const QString& text);
    QString Text() const { return toPlainText(); }
    // Whether all of the text is in view without scrolling.
    bool AllInView() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FitHeight();

    int mostLines_;
};

}  // namespace tallyhawk

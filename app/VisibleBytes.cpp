/*
 * Decides each byte by itself: a blank by its neighbours, a backslash by doubling, any other by
 * the character the code page gives it.
 */
#include "app/VisibleBytes.h"

#include "app/Bytes.h"

namespace tallyhawk {

namespace {

// The shown blank counts too, so a middle dot in the text is escaped and cannot pass for a marked
// blank.
bool LooksLikeAnother(QChar c) {
    switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return true;
        default:
            return !c.isPrint() || (c.isSpace() && c != QLatin1Char(' ')) ||
                   c == QChar::ReplacementCharacter || c == QChar(kShownBlank);
    }
}

// The cast keeps a byte above 0x7F from turning negative where char is signed: 0xAD gives \xad.
QString Escaped(char byte) {
    return QStringLiteral("\\x%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0'));
}

// In "a b" the blank is alone; in "a  b" each blank has the other beside it, so neither is.
bool LoneBlank(const std::string& bytes, std::size_t at) {
    return at > 0 && at + 1 < bytes.size() && bytes[at - 1] != ' ' && bytes[at + 1] != ' ';
}

}  // namespace

QString VisibleBytes(const std::string& bytes) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        if (byte == ' ') {
            shown += LoneBlank(bytes, at) ? QChar(u' ') : QChar(kShownBlank);
            continue;
        }
        // Doubled, so that a typed \xa0 differs from an escaped byte.
        if (byte == '\\') {
            shown += QStringLiteral("\\\\");
            continue;
        }
        // One byte is one character of the code page.
        const QString c = ToQ(std::string(1, byte));
        shown += c.size() == 1 && !LooksLikeAnother(c[0]) ? c : Escaped(byte);
    }
    return shown;
}

}  // namespace tallyhawk

#pragma once
// Texts are bytes in the core; the window shows each byte as one character of the system's
// single-byte code page (os/CodePageText.h: the ANSI code page on Windows, Windows-1252
// elsewhere), so names round-trip exactly when sent back.
#include <QString>
#include <string>

#include "os/CodePageText.h"

namespace tallyhawk {

inline QString ToQ(const std::string& bytes) {
#ifdef _WIN32
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
#else
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char32_t c = Windows1252Char(static_cast<unsigned char>(bytes[i]));
        text[static_cast<qsizetype>(i)] = QChar(static_cast<char16_t>(c));
    }
    return text;
#endif
}

// A character the code page lacks becomes "?" (CodePage.h refuses such a text first).
inline std::string FromQ(const QString& text) {
#ifdef _WIN32
    const QByteArray bytes = text.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
#else
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const int byte = Windows1252Byte(c.unicode());
        bytes += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return bytes;
#endif
}

// Texts the program keeps in UTF-8 (its own files), as shown.
inline QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A server's text as shown in a menu or a box: a hostile server's name of thousands of
// characters must not make either wider than the screen. What is sent keeps the whole text.
inline QString Shortened(const QString& text, qsizetype most = 48) {
    return text.size() <= most ? text : text.left(most - 1) + QChar(0x2026);
}

// A text as a menu entry's caption: "&" is no key, and a tab would start the shortcut column.
inline QString MenuCaption(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"))
        .replace(QLatin1Char('\t'), QLatin1Char(' '));
}

}  // namespace tallyhawk

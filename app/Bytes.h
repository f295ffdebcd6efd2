#pragma once
// Texts are bytes in the core; the window shows each byte as one character of the system's
// single-byte code page (Latin-1 here), so names round-trip exactly when sent back.
#include <QString>
#include <string>

namespace tallyhawk {

inline QString ToQ(const std::string& bytes) {
#ifdef _WIN32
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
#else
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
#endif
}

inline std::string FromQ(const QString& text) {
#ifdef _WIN32
    const QByteArray bytes = text.toLocal8Bit();
#else
    const QByteArray bytes = text.toLatin1();
#endif
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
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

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

}  // namespace tallyhawk

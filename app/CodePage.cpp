#include "app/CodePage.h"

#include <QList>
#include <QStringView>
#include <utility>

#include "app/Bytes.h"
#include "os/CodePageText.h"

namespace tallyhawk {

std::optional<char32_t> FirstForeignChar(const QString& text) {
    for (const char32_t code : QStringView(text).toUcs4()) {
#ifdef _WIN32
        const QString one = QString::fromUcs4(&code, 1);
        const std::string bytes = FromQ(one);
        if (bytes.size() != 1 || ToQ(bytes) != one) {
            return code;  // replaced by "?", or by a look-alike ("best fit")
        }
#else
        if (Windows1252Byte(code) < 0) {
            return code;
        }
#endif
    }
    return std::nullopt;
}

// utf8_ is built from the member, not from the moved-from parameter, so message_ must stay
// declared before it.
ForeignCharError::ForeignCharError(QString message)
    : message_(std::move(message)), utf8_(message_.toStdString()) {}

std::string CodePageBytes(const QString& text, const QString& what, bool secret) {
    const std::optional<char32_t> foreign = FirstForeignChar(text);
    if (!foreign) {
        return FromQ(text);
    }
    const QString tail = QStringLiteral(" Nothing was written or sent.");
    if (secret) {
        throw ForeignCharError(what +
                               QStringLiteral(" holds a character that this system's code page "
                                              "cannot carry.") +
                               tail);
    }
    // At least four hex digits: 0x142 gives "U+0142", 0x1F600 gives "U+1F600".
    const QString code = QStringLiteral("U+%1").arg(*foreign, 4, 16, QLatin1Char('0')).toUpper();
    throw ForeignCharError(what + QStringLiteral(" holds \"") + QString::fromUcs4(&*foreign, 1) +
                           QStringLiteral("\" (") + code +
                           QStringLiteral("), which this system's code page cannot carry.") + tail);
}

}  // namespace tallyhawk

#pragma once
// What the system's single-byte code page can carry. Texts are bytes in the core, one byte per
// character; a character outside the code page would silently become "?" on the way.
#include <QString>
#include <exception>
#include <optional>
#include <string>

#include "model/RefusedText.h"

namespace tallyhawk {

// The first character of text that the code page cannot carry, as a code point.
std::optional<char32_t> FirstForeignChar(const QString& text);

// Refusal of a text the code page cannot carry; its message names the character, so it is
// shown from here rather than through the bytes of what().
class ForeignCharError : public RefusedText {
  public:
    explicit ForeignCharError(QString message);
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

  private:
    QString message_;
    std::string utf8_;
};

// The bytes of text, or a ForeignCharError naming what the user typed (`what`, e.g. "The
// server name") and its first foreign character; a secret's characters are never named.
std::string CodePageBytes(const QString& text, const QString& what, bool secret);

}  // namespace tallyhawk

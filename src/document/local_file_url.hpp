// SPDX-License-Identifier: MIT
#pragma once
// File URLs, as the desktop hands them over (a drop, a file manager's "Open With"), turned into
// the path the system takes, byte for byte.

#include <QByteArray>
#include <QString>
#include <optional>

namespace morvane {

// The path a URL names on this computer, or why it names none.
struct UrlPath {
    std::optional<QByteArray> path;  // the system's bytes
    QString refusal;                 // without a path: why, in words that quote the URL
};

// The path of `url`, the URL's own bytes as a command line or a drop carries them: a `file:` URL
// with no host or "localhost". Each %XX is the byte XX and each other byte stands for itself,
// so a name that is not UTF-8 keeps its bytes whether it came escaped or raw. Refused: another
// scheme or host, a "?" or "#" (a query or fragment names no file), a "%" without two hex
// digits, a NUL byte, and a path that is empty or not absolute.
UrlPath pathOfFileUrl(const QByteArray& url);

// Whether a command-line argument is written as a URL: a scheme and "//" ("file:///…",
// "https://…"). A name such as "a:b.st0" or "file:slot.st0" is no URL.
bool looksLikeUrl(const QByteArray& argument);

}  // namespace morvane

// SPDX-License-Identifier: MIT
#include "document/local_file_url.hpp"

#include <QRegularExpression>

namespace morvane {
namespace {

// Gives no path, and a text that quotes the URL, read as UTF-8, before the reason.
UrlPath refused(const QByteArray& url, const char* why) {
    return {std::nullopt, "\"" + QString::fromUtf8(url) + "\" " + why};
}

// The value of one hex digit in either case, or -1 for any other byte, which the caller takes as a
// broken escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

UrlPath pathOfFileUrl(const QByteArray& url) {
    const char* notLocal = "is not a file on this computer; Morvane opens local files only";
    // Lowercasing first lets "FILE:" and "File:" pass; the five bytes of the scheme are then cut
    // off.
    if (!url.toLower().startsWith("file:")) return refused(url, notLocal);
    QByteArray encoded = url.mid(5);
    if (encoded.startsWith("//")) {
        const qsizetype slash = encoded.indexOf('/', 2);
        const QByteArray host = encoded.mid(2, slash < 0 ? -1 : slash - 2).toLower();
        if (!host.isEmpty() && host != "localhost") return refused(url, notLocal);
        encoded = slash < 0 ? QByteArray() : encoded.mid(slash);
    }
    // A name's own "?" and "#" come escaped; raw, they would cut the name short.
    if (encoded.contains('?') || encoded.contains('#'))
        return refused(url, "names no file: it holds a query or a fragment (\"?\" or \"#\")");

    QByteArray path;
    path.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            path += encoded[i];
            continue;
        }
        // A "%" in the last two bytes reads as -1 rather than past the end, so "/a%4" is refused.
        const int high = i + 1 < encoded.size() ? hexDigit(encoded[i + 1]) : -1;
        const int low = i + 2 < encoded.size() ? hexDigit(encoded[i + 2]) : -1;
        if (high < 0 || low < 0)
            return refused(url, "names no file: a \"%\" in it is not followed by two hex digits");
        // "%2F" gives 2*16+15 = 47, a "/"; skipping two more bytes passes both digits.
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // The system would end the name at a NUL and open another file.
    if (path.contains('\0')) return refused(url, "names no file: its path holds a NUL byte");
    if (path.isEmpty()) return refused(url, "names no file: its path is empty");
    // "file:slot.st0" decodes to "slot.st0", which is refused here.
    if (!path.startsWith('/')) return refused(url, "names no file: its path is not absolute");
    return {path, {}};
}

// Latin-1 turns each byte into one character, so bytes that are not UTF-8 cannot spoil the match.
bool looksLikeUrl(const QByteArray& argument) {
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
    return scheme.match(QString::fromLatin1(argument)).hasMatch();
}

}  // namespace morvane

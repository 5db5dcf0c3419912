// SPDX-License-Identifier: MIT
#include "document/local_file_url.hpp"

#include <QRegularExpression>

namespace morvane {

std::optional<QByteArray> localFilePath(const QUrl& url) {
    if (!url.isValid() || url.scheme() != QLatin1String("file")) return std::nullopt;
    const QString host = url.host();
    if (!host.isEmpty() && host != QLatin1String("localhost")) return std::nullopt;
    // Fully encoded, the path keeps each byte that is not UTF-8 as its own %XX.
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty()) return std::nullopt;
    return path;
}

bool looksLikeUrl(const QByteArray& argument) {
    // A scheme and "//", as every URL a desktop hands over has; "file:" alone counts too. A
    // name such as "a:b.st0" stays a path.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
    return argument.toLower().startsWith("file:") ||
           scheme.match(QString::fromLatin1(argument)).hasMatch();
}

}  // namespace morvane

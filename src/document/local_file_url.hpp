// SPDX-License-Identifier: MIT
#pragma once
// File URLs, as the desktop hands them over (a drop, a file manager's "Open With"), turned into
// the path the system takes, byte for byte.

#include <QByteArray>
#include <QUrl>
#include <optional>

namespace morvane {

// The path of a file:// URL on this machine (no host, or "localhost"), its percent-encoded bytes
// decoded as bytes, so that a name that is not UTF-8 keeps its own bytes. Nothing for a URL of
// another scheme or another host.
std::optional<QByteArray> localFilePath(const QUrl& url);

// Whether a command-line argument is written as a URL ("file:///…", "https://…") rather than
// as a path.
bool looksLikeUrl(const QByteArray& argument);

}  // namespace morvane

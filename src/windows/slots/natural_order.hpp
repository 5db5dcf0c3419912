// SPDX-License-Identifier: MIT
#pragma once
// Names in the order a person counts them: "castle.st2" before "castle.st10". QCollator's
// numeric mode does this only where the locale has collation data, and not under C.UTF-8.

#include <QString>

namespace morvane::ui {

// Below zero when `a` comes before `b`, zero when they read the same, above zero after. Runs of
// digits compare by their number, with fewer leading zeros first among equal numbers; the rest
// compares letter by letter regardless of case, then with case ("Castle" before "castle").
int naturalCompare(const QString& a, const QString& b);

}  // namespace morvane::ui

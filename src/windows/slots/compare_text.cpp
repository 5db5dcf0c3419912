// SPDX-License-Identifier: MIT
#include "windows/slots/compare_text.hpp"

#include <QStringList>

namespace morvane::ui {
namespace {

QString fromView(std::string_view text) {
    // The size is passed, since a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

QString compareText(const QString& firstName, const QString& secondName,
                    const std::vector<FieldDifference>& differences) {
    const QString both = "\"" + firstName + "\" and \"" + secondName + "\"";
    if (differences.empty()) return both + " hold the same values, options and ending switch.";
    const std::size_t count = differences.size();
    // One difference gives "differ in 1 field:", three give "differ in 3 fields:".
    QStringList lines{both +
                      QString(" differ in %1 field%2:").arg(count).arg(count == 1 ? "" : "s")};
    // Every field, however many: the box is where the player looks for them.
    for (const FieldDifference& difference : differences)
        lines << fromView(difference.label) + ": " + fromView(difference.first) + " in " +
                     firstName + ", " + fromView(difference.second) + " in " + secondName;
    return lines.join('\n');
}

}  // namespace morvane::ui

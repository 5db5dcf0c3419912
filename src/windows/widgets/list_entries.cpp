// SPDX-License-Identifier: MIT
#include "windows/widgets/list_entries.hpp"

#include "state/code_tables.hpp"

namespace morvane::ui {

// Each text becomes one entry, so an entry's index is its text's position in the table; the
// explicit size is needed because a string_view need not end in a NUL.
QStringList listEntries(const CodeTable& table) {
    QStringList entries;
    for (std::string_view text : table.texts())
        entries << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return entries;
}

QStringList tunicListEntries() { return {"Green Tunic", "Blue Tunic", "Red Tunic"}; }

}  // namespace morvane::ui

// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace morvane {
class CodeTable;
}

namespace morvane::ui {

// The drop-down entries of a combo box backed by `table`, in code order.
QStringList listEntries(const CodeTable& table);
// The tunic list, which is not in code order.
QStringList tunicListEntries();

}  // namespace morvane::ui

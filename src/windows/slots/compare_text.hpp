// SPDX-License-Identifier: MIT
#pragma once
// The text of Compare: each field where two state files differ, with both values, in the form
// that Restore Backup uses, or that they agree.

#include <QString>
#include <vector>

#include "state/field_differences.hpp"

namespace morvane::ui {

// `firstName` and `secondName` are the files' names as the list shows them; `differences` come
// from fieldDifferences(first, second).
QString compareText(const QString& firstName, const QString& secondName,
                    const std::vector<FieldDifference>& differences);

}  // namespace morvane::ui

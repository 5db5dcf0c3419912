// SPDX-License-Identifier: MIT
#include "state/edit_plan.hpp"

#include <cstddef>

#include "state/disk_changes.hpp"
#include "state/option_captions.hpp"
#include "state/printed_values.hpp"

namespace morvane {
namespace {

// The place in FieldBytes of a value control's field, or the ending switch's.
std::size_t fieldIndexOf(Control control) { return fieldIndicesOf(control).front(); }

// Returns true at the first listed field whose bytes differ, and false for an empty list.
bool anyDiffers(const std::vector<std::size_t>& indices, const FieldBytes& a, const FieldBytes& b) {
    for (const std::size_t index : indices)
        if (a[index] != b[index]) return true;
    return false;
}

}  // namespace

// The plan starts from a copy of the file's bytes, so only edits that change something make
// `wanted` differ from `now`. A value the script leaves unset, or sets to the byte already there,
// gives neither a line nor a write.
EditPlan planEdits(const ScriptEdits& edits, const FieldBytes& now) {
    FieldBytes wanted = now;
    EditPlan plan;
    for (const std::size_t saved : printOrder()) {
        const auto byte = edits.values[saved];
        const std::size_t index = fieldIndexOf(savedFieldControl(saved));
        if (!byte || *byte == now[index]) continue;
        wanted[index] = *byte;
        plan.lines.push_back(std::string(savedFieldLabel(saved)) + ": " +
                             savedFieldText(saved, now[index]) + " → " +
                             savedFieldText(saved, *byte));
    }
    // A ticked option sets every one of its fields to that field's optionValue; for chkHearts that
    // is 0x70, 0x14 and 0x00. It earns a line only when at least one of those bytes differs from
    // the file.
    for (std::size_t option = 0; option < kOptionCount; ++option) {
        if (!edits.ticks[option]) continue;
        const std::vector<std::size_t> indices = fieldIndicesOf(optionControl(option));
        for (const std::size_t index : indices) wanted[index] = fieldMap()[index].optionValue;
        if (anyDiffers(indices, now, wanted))
            plan.lines.push_back(std::string(kOptionCaptions[option]) + ": ticked");
    }
    // Walking the fields by index yields the writes in file order, one per byte that ends up
    // differing from the file.
    for (std::size_t index = 0; index < kFieldCount; ++index)
        if (wanted[index] != now[index])
            plan.writes.push_back({fieldMap()[index].offset, wanted[index]});
    return plan;
}

// Only fields the script sets or ticks are compared. A byte another program changes in a field the
// script leaves alone is not reported.
std::vector<std::string_view> namedFieldsChanged(const ScriptEdits& edits, const FieldBytes& before,
                                                 const FieldBytes& after) {
    std::vector<std::string_view> changed;
    for (const std::size_t saved : printOrder()) {
        const std::size_t index = fieldIndexOf(savedFieldControl(saved));
        if (edits.values[saved] && before[index] != after[index])
            changed.push_back(savedFieldLabel(saved));
    }
    for (std::size_t option = 0; option < kOptionCount; ++option)
        if (edits.ticks[option] && anyDiffers(fieldIndicesOf(optionControl(option)), before, after))
            changed.push_back(kOptionCaptions[option]);
    return changed;
}

}  // namespace morvane

// SPDX-License-Identifier: MIT
#include "state/field_differences.hpp"

#include "state/disk_changes.hpp"
#include "state/option_captions.hpp"

namespace morvane {
namespace {

constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Command1) + 1;

bool isOption(Control control) {
    return control != Control::Command1 && valueIndex(control) >= kValueControlCount;
}

// The saved field (indexed as SavedFieldBytes) of a value control or Command1.
std::size_t savedFieldOf(Control control) {
    return control == Control::Command1 ? kValueControlCount : valueIndex(control);
}

std::string_view labelOf(Control control) {
    return isOption(control) ? optionCaption(control) : savedFieldLabel(savedFieldOf(control));
}

// The text a control's fields stand for in `bytes`: a value's or the switch's text as the
// windows show it, an option's bytes in decimal.
std::string controlText(Control control, const FieldBytes& bytes) {
    const std::vector<std::size_t> fields = fieldIndicesOf(control);
    if (!isOption(control)) return savedFieldText(savedFieldOf(control), bytes[fields.front()]);
    std::string text;
    for (const std::size_t i : fields) {
        if (!text.empty()) text += ", ";
        text += std::to_string(bytes[i]);
    }
    return text;
}

}  // namespace

std::vector<FieldDifference> fieldDifferences(const FieldBytes& first, const FieldBytes& second) {
    std::vector<FieldDifference> differences;
    for (std::size_t c = 0; c < kControlCount; ++c) {
        const auto control = static_cast<Control>(c);
        bool differs = false;
        for (const std::size_t i : fieldIndicesOf(control)) differs |= first[i] != second[i];
        if (differs)
            differences.push_back({control, labelOf(control), controlText(control, first),
                                   controlText(control, second)});
    }
    return differences;
}

ValueTexts valueTextsOf(const FieldBytes& bytes) {
    ValueTexts texts;
    for (std::size_t i = 0; i < kValueControlCount; ++i)
        texts[i] = controlText(valueControl(i), bytes);
    return texts;
}

}  // namespace morvane

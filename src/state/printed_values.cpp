// SPDX-License-Identifier: MIT
#include "state/printed_values.hpp"

#include <cstdio>

#include "state/disk_changes.hpp"

namespace morvane {

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Index kValueControlCount stands for the ending switch, the last saved field. It is placed just
// before Combo1_0's index k, giving 0 to k-1, then 18, then k to 17: nineteen indices in all.
std::vector<std::size_t> printOrder() {
    std::vector<std::size_t> order;
    const std::size_t firstItemEditorValue = valueIndex(Control::Combo1_0);
    for (std::size_t index = 0; index < firstItemEditorValue; ++index) order.push_back(index);
    order.push_back(kValueControlCount);  // the ending switch
    for (std::size_t index = firstItemEditorValue; index < kValueControlCount; ++index)
        order.push_back(index);
    return order;
}

std::vector<PrintedValue> printedValues(const SavedFieldBytes& fields) {
    std::vector<PrintedValue> values;
    for (const std::size_t index : printOrder())
        values.push_back({savedFieldLabel(index), savedFieldText(index, fields[index])});
    return values;
}

std::string asLines(const std::vector<PrintedValue>& values) {
    std::string lines;
    for (const PrintedValue& value : values)
        lines.append(value.label).append(": ").append(value.text).append("\n");
    return lines;
}

std::string asJson(const std::vector<PrintedValue>& values) {
    std::string json = "{";
    const char* separator = "\n  ";
    for (const PrintedValue& value : values) {
        // The first member follows "\n  " and each later one ",\n  ", so no trailing comma appears
        // and each member sits on its own line. An empty list gives "{\n}\n".
        json += separator + jsonString(value.label) + ": " + jsonString(value.text);
        separator = ",\n  ";
    }
    return json + "\n}\n";
}

}  // namespace morvane

// SPDX-License-Identifier: MIT
#pragma once
// Values and options that a script names (`morvane --set`, `--tick`, `--apply`), checked before
// any file is touched. A script gets a refusal where the window converts leniently: a text that
// is neither a name of the field's list nor a whole number from 0 to 255 writes nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/field_map.hpp"
#include "state/saved_fields.hpp"

namespace morvane {

// What a values file gives for one key.
struct ScriptValue {
    enum class Kind { Text, Number, Flag, Other };
    Kind kind = Kind::Text;
    std::string text;   // Text: the string; Other: how the file writes it ("null", "[…]")
    double number = 0;  // Number
    bool flag = false;  // Flag
};

struct ScriptEntry {
    std::string key;
    ScriptValue value;
};

// What a script asks for, as it was given.
struct EditRequest {
    std::string valuesFile;                // the name of the --apply file, for messages
    std::vector<ScriptEntry> fileEntries;  // its keys, in the file's order
    std::vector<std::string> sets;         // each --set argument, LABEL=VALUE
    std::vector<std::string> ticks;        // each --tick argument, an option's caption
};

// The checked edits: the byte wanted in each saved field named, and the options to tick.
struct ScriptEdits {
    std::array<std::optional<std::uint8_t>, kSavedFieldCount> values{};
    std::array<bool, kOptionCount> ticks{};
};

struct ScriptProblem {
    enum class Kind {
        NotUnderstood,  // an unknown label, key or option, no "=", a label named twice
        DoesNotFit,     // a value that is not one of the field's
    };
    Kind kind;
    std::string message;  // one line, without the program's name
};

struct CheckedEdits {
    ScriptEdits edits;
    std::vector<ScriptProblem> problems;  // empty when everything fits
};

// Checks every entry, --set and --tick; the values file first, so that the command line wins.
CheckedEdits checkEdits(const EditRequest& request);

// The saved field (indexed as SavedFieldBytes) whose --print label is `label`, in any case.
std::optional<std::size_t> savedFieldByLabel(std::string_view label);
// The option box whose caption is `caption`, in any case.
std::optional<Control> optionByCaption(std::string_view caption);

// The byte a script's text gives saved field `index`: a name of the field's list in any case,
// "ON" or "OFF" for the ending switch, or a whole decimal number from 0 to 255. Nothing else.
std::optional<std::uint8_t> scriptValueByte(std::size_t index, std::string_view text);

}  // namespace morvane

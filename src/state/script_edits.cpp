// SPDX-License-Identifier: MIT
#include "state/script_edits.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <unordered_set>

#include "state/code_tables.hpp"
#include "state/disk_changes.hpp"
#include "state/message_text.hpp"
#include "state/option_captions.hpp"

namespace morvane {
namespace {

using Kind = ScriptProblem::Kind;

// Only ASCII A to Z is folded; every other byte, including those of UTF-8 sequences, passes
// unchanged.
char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Labels, captions and names are ASCII: letter case is folded in ASCII alone.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Strings of different lengths never match; equal lengths compare byte by byte after folding.
    return std::ranges::equal(a, b, [](char x, char y) { return lowered(x) == lowered(y); });
}

// Appended rather than joined with +: GCC 12 warns falsely (-Wrestrict) on "\"" + temporary.
std::string quoted(std::string_view text) {
    // The text is shortened and its control characters are made visible before it is quoted, so a
    // long or multi-line value still gives a short one-line message.
    std::string result = "\"";
    result += shortenedForMessage(text);
    result += '"';
    return result;
}

// Only digits pass, so a sign, space, "0x" or decimal point is refused before from_chars runs.
// Leading zeros are accepted ("007" gives 7), while "256", or a value too big for unsigned, gives
// nothing.
std::optional<std::uint8_t> wholeNumber(std::string_view text) {
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// Gives nullptr for the ending switch's index and otherwise passes on the value control's table;
// callers treat a null table as a field without a list.
const CodeTable* listOf(std::size_t index) {
    return index < kValueControlCount ? valueControls()[index].table : nullptr;
}

// Why `shown` (a quoted text or a number) does not fit saved field `index`.
std::string doesNotFit(std::size_t index, const std::string& shown) {
    // The message suits the field: ON and OFF for the ending switch, list names for a field with a
    // table, and plain numbers otherwise.
    const std::string label(savedFieldLabel(index));
    if (index == kValueControlCount)
        return label + ": " + shown + " is neither ON, OFF nor a whole number from 0 to 255";
    if (listOf(index))
        return label + ": " + shown +
               " is neither a name from its list nor a whole number from 0 to 255";
    return label + ": " + shown + " is not a whole number from 0 to 255";
}

// A JSON number as the file would write it: 3, 2.5, -1, 1e+300.
std::string numberText(double number) {
    // to_chars with no format gives the shortest text that reads back as the same double. If that
    // text does not fit the 32 characters, the message says "a number" instead.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    return error == std::errc() ? std::string(text, end) : "a number";
}

// Names what a values file gave in place of a value: a kind word for strings and numbers, the
// literal true or false for flags, and the file's own spelling for anything else.
std::string_view kindWord(const ScriptValue& value) {
    switch (value.kind) {
    case ScriptValue::Kind::Text: return "a string";
    case ScriptValue::Kind::Number: return "a number";
    case ScriptValue::Kind::Flag: return value.flag ? "true" : "false";
    case ScriptValue::Kind::Other: return value.text;
    }
    return {};
}

// One pass takes the file's entries, then each --set, then each --tick. A later step overwrites an
// earlier step's byte for the same field. Each problem is recorded and checking goes on, so a
// single run reports all of them.
class Checker {
public:
    explicit Checker(const EditRequest& request) : request_(request) {}

    CheckedEdits run() {
        for (const ScriptEntry& entry : request_.fileEntries) {
            // A key repeated in any letter case is refused, and only its first value stays in the
            // edits.
            if (givenTwiceInTheFile(entry.key))
                refuse(Kind::NotUnderstood,
                       request_.valuesFile + ": key " + quoted(entry.key) + " is given twice");
            else takeFileEntry(entry);
        }
        // Tracked by field index, so "Sword Level=2" and "sword level=3" count as the same label
        // given twice.
        std::set<std::size_t> setOnTheCommandLine;
        for (const std::string& argument : request_.sets) takeSet(argument, setOnTheCommandLine);
        for (const std::string& caption : request_.ticks) takeTick(caption);
        // Moves the result out, so a Checker serves one run only.
        return std::move(checked_);
    }

private:
    void refuse(Kind kind, std::string message) {
        checked_.problems.push_back({kind, std::move(message)});
    }

    void takeText(std::size_t index, std::string_view text, const std::string& where = {}) {
        // A later call for the same index replaces the byte an earlier one stored.
        if (const auto byte = scriptValueByte(index, text)) checked_.edits.values[index] = byte;
        else refuse(Kind::DoesNotFit, where + doesNotFit(index, quoted(text)));
    }

    void takeFileEntry(const ScriptEntry& entry) {
        const std::string where = request_.valuesFile + ": ";
        // Shortened for messages but not quoted, unlike the unknown-key message below.
        const std::string key = shortenedForMessage(entry.key);
        if (const auto index = savedFieldByLabel(entry.key)) {
            const ScriptValue& value = entry.value;
            // A string goes through the same conversion as a --set value, so a list name and its
            // number both fit a list field.
            if (value.kind == ScriptValue::Kind::Text) return takeText(*index, value.text, where);
            if (value.kind == ScriptValue::Kind::Number) {
                const double number = value.number;
                // Only whole numbers from 0 to 255 pass: 3 and 3.0 give 3, while 2.5, -1 and 256
                // are refused. NaN fails every comparison, so it is refused too.
                if (number >= 0 && number <= 255 && std::floor(number) == number)
                    checked_.edits.values[*index] = static_cast<std::uint8_t>(number);
                else refuse(Kind::DoesNotFit, where + doesNotFit(*index, numberText(number)));
                return;
            }
            // Flags, null, arrays and other kinds are refused for a value field, and the message
            // names what was given.
            return refuse(Kind::DoesNotFit, where + key + ": " + std::string(kindWord(value)) +
                                                " is no value; give a name or a number");
        }
        if (const auto box = optionByCaption(entry.key)) {
            if (entry.value.kind != ScriptValue::Kind::Flag)
                return refuse(Kind::DoesNotFit, where + key + ": " +
                                                    std::string(kindWord(entry.value)) +
                                                    " is neither true (tick) nor false");
            // false leaves the box as it is instead of unticking it, so ticks can only be turned
            // on.
            if (entry.value.flag) checked_.edits.ticks[optionIndex(*box)] = true;
            return;
        }
        refuse(Kind::NotUnderstood,
               where + "unknown key " + quoted(entry.key) +
                   "; the keys are the labels of morvane --print and the options' captions");
    }

    void takeSet(std::string_view argument, std::set<std::size_t>& named) {
        // Splits at the first "=", so the value after it may itself contain "=".
        const std::size_t equals = argument.find('=');
        if (equals == std::string_view::npos)
            return refuse(Kind::NotUnderstood,
                          "--set " + quoted(argument) + " has no \"=\"; give LABEL=VALUE");
        const std::string_view label = argument.substr(0, equals);
        const auto index = savedFieldByLabel(label);
        if (!index) {
            // A caption given to --set is refused with a pointer to --tick, which handles options.
            if (const auto box = optionByCaption(label))
                return refuse(Kind::NotUnderstood, quoted(label) +
                                                       " is an option; tick it with --tick \"" +
                                                       std::string(optionCaption(*box)) + "\"");
            return refuse(Kind::NotUnderstood, "unknown label " + quoted(label) +
                                                   "; the labels are those of morvane --print");
        }
        // insert() reports false when this index was already named by an earlier --set.
        if (!named.insert(*index).second)
            return refuse(Kind::NotUnderstood,
                          std::string(savedFieldLabel(*index)) + " is given twice with --set");
        // No file prefix is passed, since a command-line problem has no values file to name.
        takeText(*index, argument.substr(equals + 1));
    }

    void takeTick(std::string_view caption) {
        // Ticking the same caption twice simply sets the same flag again.
        if (const auto box = optionByCaption(caption)) {
            checked_.edits.ticks[optionIndex(*box)] = true;
            return;
        }
        refuse(Kind::NotUnderstood, "unknown option " + quoted(caption) +
                                        " for --tick; the options are named by their captions, "
                                        "as \"Max Hearts\" or \"Have Map\"");
    }

    // Keys that differ only in letter case name the same label or option. Kept in a hash set,
    // so that a file of many keys takes linear time.
    bool givenTwiceInTheFile(std::string_view key) {
        // The whole key is folded before it is inserted, so "Max Hearts" and "MAX HEARTS" collide
        // even when the key names nothing known.
        std::string folded(key);
        std::ranges::transform(folded, folded.begin(), lowered);
        return !fileKeys_.insert(std::move(folded)).second;
    }

    const EditRequest& request_;
    std::unordered_set<std::string> fileKeys_;  // in lower case
    CheckedEdits checked_;
};

}  // namespace

// Linear search over the saved fields' labels; the first match in any letter case wins.
std::optional<std::size_t> savedFieldByLabel(std::string_view label) {
    for (std::size_t index = 0; index < kSavedFieldCount; ++index)
        if (sameIgnoringCase(savedFieldLabel(index), label)) return index;
    return std::nullopt;
}

// Linear search over the option captions; the index of the match is turned into its box control.
std::optional<Control> optionByCaption(std::string_view caption) {
    for (std::size_t option = 0; option < kOptionCount; ++option)
        if (sameIgnoringCase(kOptionCaptions[option], caption)) return optionControl(option);
    return std::nullopt;
}

std::optional<std::uint8_t> scriptValueByte(std::size_t index, std::string_view text) {
    // For the ending switch, ON or OFF in any case gives kEndingOn or kEndingOff. For a list field
    // a name's position is its byte: the third name gives 2. When no name matches, the text must
    // be a plain whole number.
    if (index == kValueControlCount) {
        if (sameIgnoringCase(text, "ON")) return kEndingOn;
        if (sameIgnoringCase(text, "OFF")) return kEndingOff;
    } else if (const CodeTable* list = listOf(index)) {
        const auto names = list->texts();
        for (std::size_t code = 0; code < names.size(); ++code)
            if (sameIgnoringCase(names[code], text)) return static_cast<std::uint8_t>(code);
    }
    return wholeNumber(text);
}

// The temporary Checker holds a reference to `request`, which lives until run() returns.
CheckedEdits checkEdits(const EditRequest& request) { return Checker(request).run(); }

}  // namespace morvane

// SPDX-License-Identifier: MIT
// Checking what a script names before any file is touched: labels, captions and values in any
// case, the strict values (a refusal where the window would write 0), the values file's kinds,
// and every refusal in its words and its kind.

#include "state/script_edits.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "facts/design_facts.hpp"

namespace morvane {
namespace {

using Kind = ScriptProblem::Kind;
constexpr std::size_t kEnding = 18;  // the ending switch, after the 18 value fields

std::string upper(std::string_view text) {
    std::string result(text);
    // std::toupper is undefined for negative char values other than EOF, hence the cast to
    // unsigned char.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}
std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Looks up an option box's caption in the window's controls. It throws for an unknown box so the
// test fails loudly instead of checking some other caption.
std::string_view captionOf(std::string_view box) {
    for (const facts::Control& control : facts::design::kMainControls)
        if (control.name == box) return control.text;
    throw std::invalid_argument("no option box " + std::string(box));
}

CheckedEdits check(std::vector<std::string> sets, std::vector<std::string> ticks = {},
                   std::vector<ScriptEntry> entries = {}) {
    // The struct takes the values file's name first, then its entries, --set strings and --tick
    // captions, in an order that differs from this helper's parameters. "v.json" is the prefix
    // every values-file message carries.
    return checkEdits({"v.json", std::move(entries), std::move(sets), std::move(ticks)});
}

ScriptEntry text(std::string key, std::string value) {
    // Builds a ScriptValue of one kind, leaving the members the other kinds use at their defaults.
    return {std::move(key), {ScriptValue::Kind::Text, std::move(value)}};
}
ScriptEntry number(std::string key, double value) {
    return {std::move(key), {ScriptValue::Kind::Number, {}, value}};
}
ScriptEntry flag(std::string key, bool value) {
    return {std::move(key), {ScriptValue::Kind::Flag, {}, 0, value}};
}

TEST(ScriptEdits, EveryLabelInAnyCase) {
    std::vector<std::string> labels;
    for (const facts::ValueControl& control : facts::kValueControls)
        labels.emplace_back(control.label);
    labels.emplace_back("See Ending Sequence");
    ASSERT_EQ(labels.size(), kSavedFieldCount);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Tries each label as written, in upper case and in lower case.
        for (const std::string& spelt : {labels[i], upper(labels[i]), lower(labels[i])}) {
            // 11 is a whole number every kind of field accepts, including the ending switch.
            const CheckedEdits checked = check({spelt + "=11"});
            EXPECT_TRUE(checked.problems.empty()) << spelt;
            // Only field i takes 11; every other field stays nothing, meaning untouched.
            for (std::size_t j = 0; j < kSavedFieldCount; ++j)
                EXPECT_EQ(checked.edits.values[j],
                          i == j ? std::optional<std::uint8_t>(11) : std::nullopt)
                    << spelt << " field " << j;
        }
    }
}

TEST(ScriptEdits, EveryOptionInAnyCaseAsTickOrAsTrue) {
    ASSERT_EQ(facts::optionBytes().size(), kOptionCount);
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        const std::string_view caption = captionOf(facts::optionBytes()[i].name);
        // Three routes to one option: --tick in lower case, --tick in upper case, and a
        // values-file key in upper case set to true.
        const std::array<CheckedEdits, 3> ways{check({}, {lower(caption)}),
                                               check({}, {upper(caption)}),
                                               check({}, {}, {flag(upper(caption), true)})};
        for (const CheckedEdits& checked : ways) {
            EXPECT_TRUE(checked.problems.empty()) << caption;
            for (std::size_t j = 0; j < kOptionCount; ++j)
                EXPECT_EQ(checked.edits.ticks[j], i == j) << caption << " option " << j;
        }
    }
    // A key set to false ticks nothing, so all 26 ticks stay false.
    EXPECT_EQ(check({}, {}, {flag("Max Hearts", false)}).edits.ticks, (std::array<bool, 26>{}));
}

struct ValueCase {
    const char* label;
    const char* value;
    std::optional<std::uint8_t> byte;  // none: refused
};

TEST(ScriptEdits, ValuesOfEachKindOfField) {
    // Names match in any case but exactly otherwise, with no surrounding spaces. Numbers must be
    // plain decimal from 0 to 255, and leading zeros are allowed ("007" gives 7), but a sign, a
    // decimal point or "0x" is not. Each list has its own names: a trade item is refused in a
    // button slot. The ending switch takes ON (0x01), OFF (0x0B) or a number.
    const ValueCase cases[] = {
        // a held item: a name of its list, a number, nothing else
        {"B Button Slot", "Hookshot", 6},
        {"B Button Slot", "hookshot", 6},
        {"B Button Slot", "POWER BRACELET", 3},
        {"B Button Slot", "3", 3},
        {"B Button Slot", "14", 14},  // a code without a name is still a whole number
        {"B Button Slot", "255", 255},
        {"B Button Slot", "256", std::nullopt},
        {"B Button Slot", "-1", std::nullopt},
        {"B Button Slot", "3.0", std::nullopt},
        {"B Button Slot", "", std::nullopt},
        {"B Button Slot", " 3", std::nullopt},
        {"B Button Slot", "Hookshot ", std::nullopt},
        {"B Button Slot", "hookshott", std::nullopt},
        {"B Button Slot", "Mirror", std::nullopt},     // a trade item
        {"B Button Slot", "Hook", std::nullopt},       // a trade item, not Hookshot
        {"B Button Slot", "Red Tunic", std::nullopt},  // a tunic
        {"B Button Slot", "99999999999999999999", std::nullopt},
        {"Position 10", "boomerang", 13},
        // the trade item
        {"Trade Item", "mirror", 14},
        {"Trade Item", "Nothing", 0},
        {"Trade Item", "Hookshot", std::nullopt},
        {"Trade Item", "200", 200},
        // the tunic: its names in code order, not in the order of its list
        {"Tunic", "red tunic", 1},
        {"Tunic", "Blue Tunic", 2},
        {"Tunic", "Bombs", std::nullopt},
        {"Tunic", "3", 3},
        // a number box: numbers alone
        {"Sword Level", "3", 3},
        {"Sword Level", "007", 7},
        {"Sword Level", "0", 0},
        {"Sword Level", "255", 255},
        {"Sword Level", "256", std::nullopt},
        {"Sword Level", "-1", std::nullopt},
        {"Sword Level", "+1", std::nullopt},
        {"Sword Level", "3.0", std::nullopt},
        {"Sword Level", "", std::nullopt},
        {"Sword Level", "Sword", std::nullopt},
        {"Small Keys", "0x10", std::nullopt},
        // the ending switch: ON, OFF or the byte itself
        {"See Ending Sequence", "ON", 0x01},
        {"See Ending Sequence", "off", 0x0B},
        {"See Ending Sequence", "11", 11},
        {"See Ending Sequence", "0", 0},
        {"See Ending Sequence", "yes", std::nullopt},
        {"See Ending Sequence", "Nothing", std::nullopt},
    };
    for (const ValueCase& row : cases) {
        const CheckedEdits checked = check({std::string(row.label) + "=" + row.value});
        const auto index = savedFieldByLabel(row.label);
        // A misspelt label in the table stops the test instead of indexing with an empty optional.
        ASSERT_TRUE(index) << row.label;
        EXPECT_EQ(checked.edits.values[*index], row.byte) << row.label << " = " << row.value;
        // A refused row gives exactly one problem, and every problem here is DoesNotFit.
        EXPECT_EQ(checked.problems.size(), row.byte ? 0u : 1u) << row.label << " = " << row.value;
        for (const ScriptProblem& problem : checked.problems)
            EXPECT_EQ(problem.kind, Kind::DoesNotFit);
    }
}

TEST(ScriptEdits, TheValueIsEverythingAfterTheFirstEquals) {
    // Index 7 is Position 1, so "Magic Powder" is expected to give byte 12.
    EXPECT_EQ(check({"Position 1=Magic Powder"}).edits.values[7], 12);
    // The split is at the first '=', so the value here is "=3" and is refused as a number. A later
    // '=' stays part of the value, as "Magic=Powder" shows.
    const CheckedEdits equalsFirst = check({"Sword Level==3"});
    ASSERT_EQ(equalsFirst.problems.size(), 1u);
    EXPECT_EQ(equalsFirst.problems[0].message,
              "Sword Level: \"=3\" is not a whole number from 0 to 255");
    EXPECT_EQ(check({"Position 1=Magic=Powder"}).problems[0].message,
              "Position 1: \"Magic=Powder\" is neither a name from its list nor a whole number "
              "from 0 to 255");
}

struct Refusal {
    const char* row;
    // Checked when the table is built, so each row holds the finished result.
    CheckedEdits checked;
    std::vector<std::string> messages;
    Kind kind;
};

TEST(ScriptEdits, EveryRefusalInItsWords) {
    // Bad values for a known field are DoesNotFit. Unknown labels, options or keys, a missing '=',
    // an option given to --set, and a repeat are NotUnderstood. Repeats match in any case, and the
    // message names the later spelling ("TUNIC"). A 50-digit value is cut to 39 digits and an
    // ellipsis.
    const Refusal refusals[] = {
        {"a name that is not in the list",
         check({"B Button Slot=hookshott"}),
         {"B Button Slot: \"hookshott\" is neither a name from its list nor a whole number from "
          "0 to 255"},
         Kind::DoesNotFit},
        {"a number box",
         check({"Shield Level=two"}),
         {"Shield Level: \"two\" is not a whole number from 0 to 255"},
         Kind::DoesNotFit},
        {"the ending switch",
         check({"See Ending Sequence=maybe"}),
         {"See Ending Sequence: \"maybe\" is neither ON, OFF nor a whole number from 0 to 255"},
         Kind::DoesNotFit},
        {"an unknown label",
         check({"Sword=3"}),
         {"unknown label \"Sword\"; the labels are those of morvane --print"},
         Kind::NotUnderstood},
        {"no equals sign",
         check({"Sword Level"}),
         {"--set \"Sword Level\" has no \"=\"; give LABEL=VALUE"},
         Kind::NotUnderstood},
        {"an option set",
         check({"max hearts=true"}),
         {"\"max hearts\" is an option; tick it with --tick \"Max Hearts\""},
         Kind::NotUnderstood},
        {"a label set twice",
         check({"Sword Level=1", "sword level=2"}),
         {"Sword Level is given twice with --set"},
         Kind::NotUnderstood},
        {"an unknown option",
         check({}, {"Max Heart"}),
         {"unknown option \"Max Heart\" for --tick; the options are named by their captions, as "
          "\"Max Hearts\" or \"Have Map\""},
         Kind::NotUnderstood},
        {"an unknown key",
         check({}, {}, {text("Sword", "3")}),
         {"v.json: unknown key \"Sword\"; the keys are the labels of morvane --print and the "
          "options' captions"},
         Kind::NotUnderstood},
        {"a key given twice in two cases",
         check({}, {}, {text("Tunic", "Red Tunic"), text("TUNIC", "Blue Tunic")}),
         {"v.json: key \"TUNIC\" is given twice"},
         Kind::NotUnderstood},
        {"a name in the values file",
         check({}, {}, {text("Tunic", "Purple Tunic")}),
         {"v.json: Tunic: \"Purple Tunic\" is neither a name from its list nor a whole number "
          "from 0 to 255"},
         Kind::DoesNotFit},
        {"a long value is shortened",
         check({"Sword Level=" + std::string(50, '9')}),
         {"Sword Level: \"" + std::string(39, '9') + "…\" is not a whole number from 0 to 255"},
         Kind::DoesNotFit},
    };
    for (const Refusal& refusal : refusals) {
        std::vector<std::string> messages;
        for (const ScriptProblem& problem : refusal.checked.problems) {
            messages.push_back(problem.message);
            EXPECT_EQ(problem.kind, refusal.kind) << refusal.row;
        }
        // The whole list is compared, so an extra or a missing message fails the row.
        EXPECT_EQ(messages, refusal.messages) << refusal.row;
    }
}

TEST(ScriptEdits, ValuesFileKinds) {
    struct Case {
        ScriptEntry entry;
        std::optional<std::uint8_t> byte;  // in Sword Level, when taken
        bool ticked;                       // Max Hearts
        std::string problem;               // empty: none
    };
    // A Number entry must be whole and within 0 to 255, and 2.5 is refused as written. A flag or
    // null for a field is no value. An option key takes only a flag, and a string or number for it
    // is refused. All of these refusals are DoesNotFit.
    const Case cases[] = {
        {text("Sword Level", "3"), 3, false, ""},
        {number("Sword Level", 3), 3, false, ""},
        {number("Sword Level", 255), 255, false, ""},
        {number("Sword Level", 256), std::nullopt, false,
         "v.json: Sword Level: 256 is not a whole number from 0 to 255"},
        {number("Sword Level", -1), std::nullopt, false,
         "v.json: Sword Level: -1 is not a whole number from 0 to 255"},
        {number("Sword Level", 2.5), std::nullopt, false,
         "v.json: Sword Level: 2.5 is not a whole number from 0 to 255"},
        {flag("Sword Level", true), std::nullopt, false,
         "v.json: Sword Level: true is no value; give a name or a number"},
        {{"Sword Level", {ScriptValue::Kind::Other, "null"}},
         std::nullopt,
         false,
         "v.json: Sword Level: null is no value; give a name or a number"},
        {flag("Max Hearts", true), std::nullopt, true, ""},
        {flag("Max Hearts", false), std::nullopt, false, ""},
        {text("Max Hearts", "true"), std::nullopt, false,
         "v.json: Max Hearts: a string is neither true (tick) nor false"},
        {number("max hearts", 1), std::nullopt, false,
         "v.json: max hearts: a number is neither true (tick) nor false"},
    };
    for (const Case& row : cases) {
        const CheckedEdits checked = check({}, {}, {row.entry});
        // Index 2 is Sword Level and tick 10 is Max Hearts.
        EXPECT_EQ(checked.edits.values[2], row.byte) << row.problem;
        EXPECT_EQ(checked.edits.ticks[10], row.ticked) << row.problem;
        if (row.problem.empty()) {
            // gtest builds the streamed text only when the expectation fails, that is when
            // problems is non-empty, so [0] is in range there.
            EXPECT_TRUE(checked.problems.empty()) << checked.problems[0].message;
        } else {
            ASSERT_EQ(checked.problems.size(), 1u) << row.problem;
            EXPECT_EQ(checked.problems[0].message, row.problem);
            EXPECT_EQ(checked.problems[0].kind, Kind::DoesNotFit);
        }
    }
}

TEST(ScriptEdits, TheCommandLineWinsOverTheValuesFile) {
    const CheckedEdits checked =
        check({"Sword Level=3"}, {"Max Hearts"},
              {text("Sword Level", "1"), flag("Max Hearts", false), text("Shield Level", "2")});
    EXPECT_TRUE(checked.problems.empty());
    EXPECT_EQ(checked.edits.values[2], 3);
    EXPECT_EQ(checked.edits.values[3], 2);
    EXPECT_TRUE(checked.edits.ticks[10]);
}

TEST(ScriptEdits, EveryProblemIsReportedNotOnlyTheFirst) {
    const CheckedEdits checked = check({"Sword Level=9000", "Sword=1", "Tunic=Red Tunic"},
                                       {"Max Heart"}, {text("Shield Level", "x")});
    // All four problems come back, and "Tunic=Red Tunic" is valid and adds none. They are ordered
    // with the values file first, then --set in the order given, then --tick.
    ASSERT_EQ(checked.problems.size(), 4u);
    // rfind at position 0 returns 0 only when the message starts with the given text.
    EXPECT_EQ(checked.problems[0].message.rfind("v.json: Shield Level:", 0), 0u);
    EXPECT_EQ(checked.problems[1].message.rfind("Sword Level:", 0), 0u);
    EXPECT_EQ(checked.problems[2].message.rfind("unknown label", 0), 0u);
    EXPECT_EQ(checked.problems[3].message.rfind("unknown option", 0), 0u);
}

// A values file of many keys, each unknown: every one is said once, in the file's order, and a
// key given again in another case is found at the end. The keys before each are kept in a set,
// not searched one by one, which took minutes for this many.
TEST(ScriptEdits, ManyKeysEachCheckedOnce) {
    constexpr std::size_t kKeys = 160000;
    std::vector<ScriptEntry> entries;
    for (std::size_t i = 0; i < kKeys; ++i) entries.push_back(number("k" + std::to_string(i), 1));
    // Matches "k80000" in another case, so it is the one repeat and its problem comes last, after
    // the 160000 unknown keys.
    entries.push_back(number("K80000", 1));
    const CheckedEdits checked = check({}, {}, std::move(entries));
    ASSERT_EQ(checked.problems.size(), kKeys + 1);
    // Checks every 997th message instead of all of them.
    for (std::size_t i = 0; i < kKeys; i += 997)
        EXPECT_EQ(checked.problems[i].message,
                  "v.json: unknown key \"k" + std::to_string(i) +
                      "\"; the keys are the labels of morvane --print and the options' captions");
    EXPECT_EQ(checked.problems.back().message, "v.json: key \"K80000\" is given twice");
}

}  // namespace
}  // namespace morvane

// SPDX-License-Identifier: MIT
// Telling the view, the last load and the file apart: an edited view, and the fields another
// program changed on disk with their texts there and here.

#include <gtest/gtest.h>

#include "facts/state_facts.hpp"
#include "state/disk_changes.hpp"
#include "state/state_file.hpp"
#include "state_test_support.hpp"

namespace morvane {
namespace {

using test::Bytes;

std::size_t indexOf(std::string_view name) {
    for (std::size_t i = 0; i < facts::kValueControls.size(); ++i)
        if (facts::kValueControls[i].name == name) return i;
    throw std::logic_error("no such value control");
}

ValueTexts loadedTexts() {
    ValueTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = facts::kValueControls[i].table == facts::Table::None ? "1" : "Nothing";
    return texts;
}

TEST(ValuesEdited, OnlyATextUnlikeTheLoadedOneCounts) {
    struct Case {
        const char* what;
        const char* control;
        std::string shown;
        bool edited;
    };
    const Case cases[] = {
        {"as loaded", "cmbA", "Nothing", false},
        {"picked from the list", "cmbA", "Sword", true},
        {"a blank more", "cmbB", "Nothing ", true},
        {"other letter case", "cmbTunic", "nothing", true},
        {"the same number typed again", "txtSword", "1", false},
        {"another number", "txtSmallKeys", "2", true},
        {"emptied", "txtShield", "", true},
        {"an item editor box", "Combo1(9)", "Bombs", true},
        {"the trade item", "cmbTrade", "Ribbon", true},
    };
    for (const Case& c : cases) {
        ValueTexts shown = loadedTexts();
        shown[indexOf(c.control)] = c.shown;
        EXPECT_EQ(valuesEdited(loadedTexts(), shown), c.edited) << c.what;
    }
}

// What a save would write over: fields changed on disk since the load, unless the save writes
// the very byte that is there now.
TEST(ConflictsOnDisk, NameEachFieldTheSaveWouldWriteOverWithItsTextOnDiskAndHere) {
    SavedFieldBytes kept{};
    kept[indexOf("txtSword")] = 2;
    kept[indexOf("Combo1(3)")] = 1;  // Sword
    kept[kValueControlCount] = facts::kEndingOff;
    SavedFieldBytes now = kept;
    now[indexOf("txtSword")] = 3;
    now[indexOf("Combo1(3)")] = 2;     // Bombs
    now[indexOf("cmbTunic")] = 2;      // Blue Tunic
    now[indexOf("cmbA")] = 200;        // no item has this code
    now[indexOf("cmbTrade")] = 14;     // Mirror
    now[indexOf("txtShield")] = 5;     // the value the user typed here too
    now[indexOf("cmbB")] = 9;          // Ocarina, as picked here
    now[indexOf("txtSmallKeys")] = 7;  // "7.4" here rounds to the same byte
    now[kValueControlCount] = facts::kEndingOn;

    SaveInput shown;
    shown.texts = loadedTexts();
    shown.texts[indexOf("txtSword")] = "2";
    shown.texts[indexOf("Combo1(3)")] = "Sword";
    shown.texts[indexOf("cmbA")] = "Hookshot";  // the user's own edit, as typed
    shown.texts[indexOf("cmbTunic")] = "Green Tunic";
    shown.texts[indexOf("txtShield")] = "5";
    shown.texts[indexOf("cmbB")] = "Ocarina";
    shown.texts[indexOf("txtSmallKeys")] = "7.4";
    shown.endingCaption = "OFF";

    const auto lines = [](const std::vector<FieldChange>& changes) {
        std::vector<std::string> lines;
        for (const FieldChange& change : changes)
            lines.push_back(std::string(change.label) + ": " + change.onDisk + " | " + change.here);
        return lines;
    };
    EXPECT_EQ(lines(conflictsOnDisk(kept, now, shown)), (std::vector<std::string>{
                                                            "A Button Slot: 200 | Hookshot",
                                                            "Sword Level: 3 | 2",
                                                            "Tunic: Blue Tunic | Green Tunic",
                                                            "Position 4: Bombs | Sword",
                                                            "Trade Item: Mirror | Nothing",
                                                            "See Ending Sequence: ON | OFF",
                                                        }));
    EXPECT_TRUE(conflictsOnDisk(kept, kept, shown).empty());

    // The switch turned ON here too: the emulator's ON is what the save writes.
    shown.endingCaption = "ON";
    EXPECT_EQ(lines(conflictsOnDisk(kept, now, shown)).back(), "Trade Item: Mirror | Nothing");
    // A caption the save writes nothing for leaves the byte on disk alone.
    shown.endingCaption = "?";
    EXPECT_EQ(lines(conflictsOnDisk(kept, now, shown)).size(), 5u);
    // A text that fits no byte would write something else: a conflict, said as typed.
    shown.texts[indexOf("txtShield")] = "300";
    EXPECT_EQ(lines(conflictsOnDisk(kept, now, shown)).at(2), "Shield Level: 5 | 300");
}

TEST(ChangesOnDisk, AnEndingByteOtherThanOnOrOffShowsAsANumber) {
    EXPECT_EQ(savedFieldText(kValueControlCount, facts::kEndingOn), "ON");
    EXPECT_EQ(savedFieldText(kValueControlCount, facts::kEndingOff), "OFF");
    EXPECT_EQ(savedFieldText(kValueControlCount, 5), "5");
}

class StateOnDiskTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir.file("castle.st0");
};

TEST_F(StateOnDiskTest, SaysWhetherTheFieldsAreThereAndReadsThemOnce) {
    const Bytes state = test::patternBytes(facts::kStateFileMinSize);
    test::writeFile(path, state);
    test::RecordingCalls recording;
    const StateOnDisk now = ReadStateOnDisk(path, recording.calls());
    EXPECT_EQ(now.presence, StateOnDisk::Presence::Present);
    const LoadedState loaded = OpenState(path);
    EXPECT_EQ(now.state.texts, loaded.texts);
    EXPECT_EQ(now.state.savedFields, loaded.savedFields);
    EXPECT_EQ(recording.log.calls, (std::vector<std::string>{"open", "fstat", "pread", "close"}));

    test::writeFile(path, Bytes(state.begin(), state.begin() + 1000));
    const StateOnDisk shorter = ReadStateOnDisk(path);
    EXPECT_EQ(shorter.presence, StateOnDisk::Presence::TooShort);
    EXPECT_EQ(shorter.size, 1000);

    EXPECT_EQ(ReadStateOnDisk(dir.file("gone.st0")).presence, StateOnDisk::Presence::Missing);
}

}  // namespace
}  // namespace morvane

// SPDX-License-Identifier: MIT
// Treats the input as (the makings of) a state file, loads it, saves it and checks the file
// byte by byte against what the reference in reference.hpp says a save must do.
//
// The first input byte picks how the file is made from the rest:
//   0  raw: the rest is the whole file;
//   1  a patterned file of exactly the minimum size, the rest laid over the fields from 0x9D73;
//   2  a patterned file shorter than the minimum (length from the next two bytes): the load must
//      fail with StateError and leave the file as it was;
//   3  a patterned file longer than the minimum (extra length from the next two bytes), the rest
//      laid over the fields;
//   4  a patterned file with edited texts: the next byte picks the ending caption, the 26 after
//      it the option ticks (value % 3), and the rest, split at byte 0x01, replaces the loaded
//      texts of the value controls in order.
// Modes 0, 1 and 3 save what was loaded, no option ticked, caption "OFF": only 0x9E08 may change,
// to 0x0B. Mode 4 saves the edited texts: each field must hold the reference's byte, or, when
// some text does not fit a byte, the whole file must be unchanged.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "facts/state_facts.hpp"
#include "reference.hpp"
#include "state/state_file.hpp"

namespace {

using reference::Table;

constexpr std::size_t kMinSize = facts::kStateFileMinSize;
constexpr std::size_t kFirstField = facts::kFirstFieldOffset;
constexpr std::size_t kEndingSwitch = facts::kEndingSwitchOffset;

// The 18 value controls in the library's ValueTexts order, and the 26 option boxes in its
// OptionTicks order, from the test facts.
constexpr const auto& kValues = facts::kValueControls;
const auto& kOptions = facts::optionBytes();

using Bytes = std::vector<std::uint8_t>;

std::string gPath;
morvane::PosixCalls gCalls;  // the system's calls, but fsync does nothing: no disk flush per run

int noFlush(int) { return 0; }

[[noreturn]] void failure(const std::string& what) {
    std::fprintf(stderr, "\n*** fuzz_load_save: %s\n", what.c_str());
    std::abort();
}

void writeFile(const Bytes& content) {
    const int fd = ::open(gPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) failure("cannot create the scratch file " + gPath);
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) failure("cannot write the scratch file");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

Bytes readFile() {
    Bytes content;
    const int fd = ::open(gPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) failure("cannot read the scratch file back");
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) failure("cannot read the scratch file back");
        if (n == 0) break;
        content.insert(content.end(), buffer, buffer + n);
    }
    ::close(fd);
    return content;
}

// Bytes that are neither zero nor constant, so that a stray write shows up.
Bytes patterned(std::size_t size) {
    Bytes content(size);
    for (std::size_t i = 0; i < size; ++i)
        content[i] = static_cast<std::uint8_t>((i * 151u + 7u) ^ (i >> 8));
    return content;
}

void overlay(Bytes& content, std::size_t at, const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size && at + i < content.size(); ++i) content[at + i] = data[i];
}

void compareFiles(const Bytes& expected, const Bytes& actual, const char* when) {
    if (expected.size() != actual.size())
        failure(std::string(when) + ": the file is " + std::to_string(actual.size()) +
                " bytes, expected " + std::to_string(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != actual[i]) {
            char line[160];
            std::snprintf(line, sizeof line, "%s: byte 0x%zX is 0x%02X, expected 0x%02X", when, i,
                          actual[i], expected[i]);
            failure(line);
        }
    }
}

// What a load of `content` must show.
morvane::ValueTexts expectedTexts(const Bytes& content) {
    morvane::ValueTexts texts;
    for (std::size_t i = 0; i < 18; ++i)
        texts[i] = reference::textOf(content[kValues[i].offset], kValues[i].table);
    return texts;
}

morvane::ValueTexts load(const char* when) {
    try {
        return morvane::OpenState(gPath, gCalls).texts;
    } catch (const morvane::StateError& error) {
        failure(std::string(when) + ": a full-size file did not load: " + error.what());
    }
}

void checkTexts(const morvane::ValueTexts& expected, const morvane::ValueTexts& got,
                const char* when) {
    for (std::size_t i = 0; i < 18; ++i)
        if (expected[i] != got[i])
            failure(std::string(when) + ": " + std::string(kValues[i].name) + " shows \"" + got[i] +
                    "\", expected \"" + expected[i] + "\"");
}

// Splits `rest` at 0x01 into at most 18 texts.
std::vector<std::string> pieces(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> out;
    if (size == 0) return out;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0x01) {
            out.push_back(current);
            current.clear();
            if (out.size() == 18) return out;
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    out.push_back(current);
    return out;
}

void shortFile(Bytes content) {
    writeFile(content);
    try {
        morvane::OpenState(gPath, gCalls);
    } catch (const morvane::StateError&) {
        compareFiles(content, readFile(), "after a refused load");
        return;
    }
    failure("a file of " + std::to_string(content.size()) + " bytes loaded");
}

// Load, save unchanged with "OFF", check that only the ending switch changed, load again.
void roundTrip(const Bytes& content) {
    writeFile(content);
    if (content.size() < kMinSize) {
        shortFile(content);
        return;
    }
    const morvane::ValueTexts loaded = load("first load");
    checkTexts(expectedTexts(content), loaded, "first load");

    morvane::SaveInput input;
    input.texts = loaded;
    input.endingCaption = "OFF";
    try {
        morvane::SaveState(gPath, input, gCalls);
    } catch (const morvane::StateError& error) {
        failure(std::string("saving the loaded texts failed: ") + error.what());
    }
    Bytes expected = content;
    expected[kEndingSwitch] = facts::kEndingOff;
    compareFiles(expected, readFile(), "after saving the loaded texts");
    checkTexts(loaded, load("second load"), "second load");
}

void editedSave(const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[28] = {};
    std::memcpy(head, data, size < sizeof head ? size : sizeof head);
    const std::size_t used = size < sizeof head ? size : sizeof head;

    Bytes content = patterned(kMinSize + head[0]);
    writeFile(content);
    morvane::SaveInput input;
    input.texts = load("load before editing");
    static const char* const kCaptions[] = {"OFF", "ON", "On"};
    input.endingCaption = kCaptions[head[1] % 3];
    for (std::size_t i = 0; i < 26; ++i) input.ticks[i] = head[2 + i] % 3;
    const std::vector<std::string> edits = pieces(data + used, size - used);
    for (std::size_t i = 0; i < edits.size(); ++i) input.texts[i] = edits[i];

    Bytes expected = content;
    bool fits = true;
    for (std::size_t i = 0; i < 18 && fits; ++i) {
        const auto byte = reference::referenceByte(input.texts[i], kValues[i].table);
        if (byte) expected[kValues[i].offset] = static_cast<std::uint8_t>(*byte);
        else fits = false;
    }
    if (fits) {
        for (std::size_t i = 0; i < 26; ++i) {
            if (input.ticks[i] != 1) continue;
            for (const auto& [offset, byte] : kOptions[i].bytes) expected[offset] = byte;
        }
        if (input.endingCaption == "ON") expected[kEndingSwitch] = facts::kEndingOn;
        if (input.endingCaption == "OFF") expected[kEndingSwitch] = facts::kEndingOff;
    } else {
        expected = content;  // a text that does not fit stops the save before any write
    }

    bool saved = true;
    try {
        morvane::SaveState(gPath, input, gCalls);
    } catch (const morvane::StateError& error) {
        if (fits) failure(std::string("a save of fitting texts failed: ") + error.what());
        saved = false;
    }
    if (saved && !fits) failure("a save with a text that does not fit a byte succeeded");
    compareFiles(expected, readFile(), saved ? "after an edited save" : "after a refused save");
    if (saved)
        checkTexts(expectedTexts(expected), load("load after editing"), "load after editing");
}

std::size_t twoBytes(const std::uint8_t* data, std::size_t size) {
    const std::size_t high = size > 0 ? data[0] : 0;
    const std::size_t low = size > 1 ? data[1] : 0;
    return high << 8 | low;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("TMPDIR");
    gPath = std::string(dir && *dir ? dir : "/tmp") + "/morvane-fuzz-" +
            std::to_string(::getpid()) + ".st";
    gCalls = morvane::systemCalls();
    gCalls.fsync = noFlush;
    std::atexit([] { ::unlink(gPath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0] % 5;
    ++data;
    --size;
    try {
        switch (mode) {
        case 0: roundTrip(Bytes(data, data + size)); break;
        case 1: {
            Bytes content = patterned(kMinSize);
            overlay(content, kFirstField, data, size);
            roundTrip(content);
            break;
        }
        case 2: {
            Bytes content = patterned(twoBytes(data, size) % kMinSize);
            if (size > 2) overlay(content, 0, data + 2, size - 2);
            shortFile(content);
            break;
        }
        case 3: {
            Bytes content = patterned(kMinSize + twoBytes(data, size));
            if (size > 2) overlay(content, kFirstField, data + 2, size - 2);
            roundTrip(content);
            break;
        }
        default: editedSave(data, size); break;
        }
    } catch (const std::exception& error) {
        failure(std::string("unexpected exception: ") + error.what());
    }
    return 0;
}

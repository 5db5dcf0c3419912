// SPDX-License-Identifier: MIT
// Writes the seed corpora of the two fuzz targets:
//   make_seeds DIR   ->   DIR/text_to_byte/*   DIR/load_save/*
// Seeds are made here rather than kept as binary files in the repository.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "facts/state_facts.hpp"

namespace {

namespace fs = std::filesystem;

// Sizes come from the shared test facts, so the seeds follow any change to the state file layout.
constexpr std::size_t kMinSize = facts::kStateFileMinSize;
constexpr std::size_t kFirstField = facts::kFirstFieldOffset;

// Writes one seed named from `counter` and then advances it; for example, counter 7 writes
// "seed-007" and leaves 8. Any failed write ends the program with status 1, so a partial corpus
// never passes silently.
void put(const fs::path& dir, int& counter, const std::string& content) {
    char name[32];
    std::snprintf(name, sizeof name, "seed-%03d", counter++);
    std::ofstream out(dir / name, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
        std::exit(1);
    }
}

// Fills `size` bytes with (i * 37 + 11) & 0xFF, for example 11, 48, 85 for i = 0, 1, 2. Because 37
// is odd, each run of 256 bytes holds every byte value once.
std::string patterned(std::size_t size) {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 37u + 11u) & 0xFF);
    return content;
}

// Texts sit around the rounding edges (x.5, just above and below .5, negative fractions), at and
// past 255, and include stray signs, points and spaces, number forms strtod would read, names in
// changed case and spacing, and 400-digit runs that exceed a double's precision.
std::vector<std::string> texts() {
    return {
        "",
        "0",
        "7",
        "13",
        "14",
        "255",
        "256",
        "255.5",
        "255.49",
        "254.5",
        "0.5",
        "1.5",
        "2.5",
        "3.5",
        "-0.4",
        "-0.5",
        "-0.6",
        "-1",
        "-0",
        "+12",
        "12abc",
        "1 2",
        "\t3\n",
        " 4\r",
        ".5",
        "5.",
        ".",
        "-",
        "+",
        "+-1",
        "1.2.3",
        "1,5",
        "1e2",
        "0x1F",
        "Inf",
        "nan",
        "Nothing",
        "Sword",
        "sword",
        "Hookshot",
        "Hook",
        "Mirror",
        "Yoshi Doll",
        "Green Tunic",
        "Red Tunic",
        "Blue Tunic",
        "Blue Tunic ",
        " Blue Tunic",
        "Power Bracelet",
        std::string(400, '9'),
        "1" + std::string(400, '0'),
        std::string(400, '0') + "200",
        "0." + std::string(400, '0') + "1",
        "2.5" + std::string(30, '0') + "1",
        "3.4999999999999999999",
        "254.50000000000000001",
        "0.49999999999999999999",
        std::string("1\0"
                    "2",
                    3),
    };
}

}  // namespace

// Exits with 2 on a wrong argument count. create_directories also accepts folders that already
// exist, so the tool can be run again over an earlier corpus.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path textDir = root / "text_to_byte";
    const fs::path fileDir = root / "load_save";
    fs::create_directories(textDir);
    fs::create_directories(fileDir);

    int counter = 0;
    for (const std::string& text : texts()) put(textDir, counter, text);

    // Numbering restarts so each directory's seeds begin at seed-000.
    counter = 0;
    // Mode 0: whole files, short and full size, with field bytes inside and outside the tables.
    put(fileDir, counter, std::string(1, '\0'));
    // The mode byte is followed by one byte fewer than the minimum size.
    put(fileDir, counter, std::string(1, '\0') + patterned(kMinSize - 1));
    std::string full = patterned(kMinSize);
    // Field bytes cycle through 0 to 15 from the first field to the end.
    for (std::size_t i = kFirstField; i < kMinSize; ++i) full[i] = static_cast<char>(i % 16);
    put(fileDir, counter, std::string(1, '\0') + full);
    // The last and first field bytes are changed, and trailing bytes make this file longer than
    // the minimum size.
    full[kMinSize - 1] = '\xFF';
    full[kFirstField] = '\x0E';
    put(fileDir, counter, std::string(1, '\0') + full + "tail");
    // Mode 1: field bytes laid over a minimum-size file.
    put(fileDir, counter, std::string("\x01") + std::string(0x110, '\x02'));
    put(fileDir, counter, std::string("\x01") + std::string(0x110, '\xFF'));
    // Mode 2: short files.
    put(fileDir, counter, std::string("\x02\x9E\x82", 3));
    put(fileDir, counter, std::string("\x02\x00\x00", 3));
    // Mode 3: longer files.
    put(fileDir, counter, std::string("\x03\x00\x01", 3) + std::string(0x110, '\x0D'));
    put(fileDir, counter, std::string("\x03\xFF\xFF", 3));
    // Mode 4: edited texts; caption byte, 26 tick bytes, then texts split at 0x01.
    const std::string ticks(26, '\x01');
    // Four texts follow the ticks, the last one a fraction.
    put(fileDir, counter,
        std::string("\x04\x00\x01", 3) + ticks +
            "Sword\x01"
            "Bow\x01"
            "3\x01"
            "2.5");
    put(fileDir, counter,
        std::string("\x04\x05\x00", 3) + std::string(26, '\x02') +
            "7\x01"
            "0\x01"
            "255\x01"
            "1\x01"
            "-0.4\x01"
            "Blue Tunic\x01"
            "9");
    // Eighteen texts are separated at 0x01, with the last one a name rather than a number.
    put(fileDir, counter,
        std::string("\x04\x00\x02", 3) + std::string(26, '\x00') +
            "1\x01"
            "2\x01"
            "3\x01"
            "4\x01"
            "5\x01"
            "6\x01"
            "7\x01"
            "8\x01"
            "9\x01"
            "10\x01"
            "11\x01"
            "12\x01"
            "13\x01"
            "14\x01"
            "15\x01"
            "16\x01"
            "17\x01"
            "Mirror");
    // "256" is one past the largest byte.
    put(fileDir, counter, std::string("\x04\x00\x00", 3) + ticks + "256");
    return 0;
}

// SPDX-License-Identifier: MIT
#include "app/print_values.hpp"

#include <QFile>
#include <optional>
#include <set>
#include <string>

#include "app/standard_output.hpp"
#include "state/message_text.hpp"
#include "state/printed_values.hpp"
#include "state/state_file.hpp"

namespace morvane {
namespace {

// The values of the file at `path`, or none after saying on `err` why it cannot be read.
std::optional<std::vector<PrintedValue>> valuesOf(const QByteArray& path, std::FILE* err) {
    try {
        // The one read of the field span that File > Open makes.
        return printedValues(OpenState(path.toStdString()).savedFields);
    } catch (const StateError& error) {
        std::fprintf(err, "morvane: %s\n", error.what());
        return std::nullopt;
    }
}

// One file's object as a member's value inside the object of several: two blanks more a line.
std::string nested(std::string object) {
    object.pop_back();  // its last newline: the member's separator follows
    std::string indented;
    for (const char c : object) {
        indented += c;
        if (c == '\n') indented += "  ";
    }
    return indented;
}

// A name as given, as the key of its object: decoded as the system decodes names, since JSON
// holds text, not bytes.
std::string jsonKey(const QByteArray& argument) {
    return jsonString(QFile::decodeName(argument).toStdString());
}

}  // namespace

int printValues(const std::vector<GivenFile>& files, bool json, std::FILE* out, std::FILE* err) {
    if (files.size() == 1) {
        const auto values = valuesOf(files.front().path, err);
        if (!values) return 1;
        return writeOutput(json ? asJson(*values) : asLines(*values), out, err);
    }

    // Each file's part is written as soon as it is read, so that a line on `err` comes between
    // the parts of the files around it, as head's do.
    int status = 0;
    bool first = true;
    std::set<std::string> keys;
    if (json && writeOutput("{", out, err) != 0) return 1;
    for (const GivenFile& file : files) {
        const std::string key = json ? jsonKey(file.argument) : std::string();
        if (json && keys.contains(key)) continue;
        const auto values = valuesOf(file.path, err);
        if (!values) {
            status = 1;
            continue;
        }
        std::string part;
        if (json) {
            keys.insert(key);
            part = (first ? "\n  " : ",\n  ") + key + ": " + nested(asJson(*values));
        } else {
            // A name's control characters are written out: the line stays one line.
            part = std::string(first ? "" : "\n") + "==> " +
                   withVisibleControls(file.argument.toStdString()) + " <==\n" + asLines(*values);
        }
        if (writeOutput(part, out, err) != 0) return 1;
        first = false;
    }
    if (json && writeOutput(first ? "}\n" : "\n}\n", out, err) != 0) return 1;
    return status;
}

}  // namespace morvane

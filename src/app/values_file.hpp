// SPDX-License-Identifier: MIT
#pragma once
// The values file of `morvane --apply VALUES.json`: one JSON object whose keys are --print's
// labels and the options' captions, each key once, in a file of at most 1 MiB.

#include <QByteArray>
#include <QString>

#include "state/script_edits.hpp"

namespace morvane {

// The output of --print --json is under 1 KiB; the bound keeps a wrong file (/dev/zero, a
// pipe that never ends) from taking the memory and the time.
constexpr qsizetype kValuesFileMaxSize = 1024 * 1024;

struct ValuesFile {
    enum class Failure {
        None,
        Unreadable,   // the file cannot be read
        TooLarge,     // more than kValuesFileMaxSize bytes
        NotAnObject,  // not JSON, JSON that is no object, or a key given twice
    };
    Failure failure = Failure::None;
    QString why;                       // one line, when it failed
    std::vector<ScriptEntry> entries;  // in the file's order
};

// Reads the values file at `path` (system bytes); `name` names it in messages.
ValuesFile readValuesFile(const QByteArray& path, const QString& name);
// The entries of a values file's text.
ValuesFile parseValues(const QByteArray& json, const QString& name);

}  // namespace morvane

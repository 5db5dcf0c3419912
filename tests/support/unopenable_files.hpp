// SPDX-License-Identifier: MIT
#pragma once
// Files that hold no state to open, made in a test's folder, with the words each is refused in:
// the same for File > Open, `morvane FILE` and `morvane --print FILE`.

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <vector>

namespace morvane::test {

struct UnopenableFile {
    const char* row;   // the name of the test row
    const char* name;  // the file's name in the folder
    QString message;   // the reason it is refused; %1: its path
};

// A missing file, a folder, a FIFO and a file too short to hold the values. A FIFO is never
// read: a read would wait for a writer.
inline std::vector<UnopenableFile> unopenableFiles() {
    return {
        {"missing", "missing.st0",
         "Cannot open \"%1\": " + QString::fromUtf8(std::strerror(ENOENT))},
        {"folder", "folder.st0", "\"%1\" is not a regular file"},
        {"FIFO", "pipe.st0", "\"%1\" is not a regular file"},
        {"too short", "short.st0", "\"%1\" is 1,024 bytes; a state file holds at least 40,579"},
    };
}

// Makes them in `folder`, all but the missing one. False when one cannot be made.
inline bool makeUnopenableFiles(const QString& folder) {
    QFile tooShort(folder + "/short.st0");
    if (!tooShort.open(QIODevice::WriteOnly) || tooShort.write(QByteArray(1024, '\1')) != 1024)
        return false;
    tooShort.close();
    const QByteArray fifo = QFile::encodeName(folder + "/pipe.st0");
    return QDir(folder).mkpath("folder.st0") &&
           (::mkfifo(fifo.constData(), 0600) == 0 || errno == EEXIST);
}

}  // namespace morvane::test

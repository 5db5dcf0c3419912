// SPDX-License-Identifier: MIT
#include "document/state_document.hpp"

#include <sys/stat.h>

#include <QFile>

#include "document/path_parts.hpp"
#include "state/backup.hpp"
#include "state/message_text.hpp"
#include "state/restore.hpp"

namespace morvane {

// Compares only what each presence holds: the saved fields of a file read whole, the size of one
// too short, and nothing for two looks that both found the file missing.
bool sameOnDisk(const StateOnDisk& a, const StateOnDisk& b) {
    if (a.presence != b.presence) return false;
    switch (a.presence) {
    case StateOnDisk::Presence::Present: return a.state.savedFields == b.state.savedFields;
    case StateOnDisk::Presence::TooShort: return a.size == b.size;
    case StateOnDisk::Presence::Missing: break;
    }
    return true;
}

// Each quiet change to the followed file leads to one fresh read through lookAgain.
StateDocument::StateDocument(const PosixCalls& io, QObject* parent) : QObject(parent), io_(io) {
    connect(&follower_, &FileFollower::changed, this, &StateDocument::lookAgain);
}

// Control characters are written out on the raw bytes first; only then are the bytes decoded as a
// file name.
QString shownName(const QByteArray& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(withVisibleControls(bytes.toStdString())));
}

QString shownFileName(const QByteArray& path) { return shownName(nameOf(path)); }

QString StateDocument::fileName() const { return shownFileName(StatePath); }

QString StateDocument::folder() const { return QFile::decodeName(folderOf(StatePath)); }

// When load throws, the lines after it are skipped: the session goes on and opened is not emitted.
const LoadedState& StateDocument::open(const QByteArray& path) {
    const LoadedState& loaded = load(path);
    // Only open starts a session; reload keeps backupKept_, so a reload never brings a second
    // backup.
    backupKept_ = false;
    emit opened();
    return loaded;
}

const LoadedState& StateDocument::reload() { return load(StatePath); }

const LoadedState& StateDocument::load(const QByteArray& path) {
    // Read before any member is set, so a StateError leaves the path, the last load and the follow
    // as they were.
    LoadedState loaded = OpenState(path.toStdString(), io_);
    StatePath = path;
    atLoad_ = std::move(loaded);
    changedOnDisk_ = false;
    newerOnDisk_.reset();
    // From here on: whatever happened to the file before, this read has seen it. A save's own
    // writes come before its read-back, so they are never taken for another program's.
    follower_.follow(StatePath);
    return atLoad_;
}

// Does nothing when no newer values were seen; otherwise the last load now matches the disk, so no
// change is pending.
void StateDocument::acceptNewerOnDisk() {
    if (!newerOnDisk_) return;
    atLoad_ = std::move(*newerOnDisk_);
    newerOnDisk_.reset();
    changedOnDisk_ = false;
}

StateOnDisk StateDocument::readNow() const { return ReadStateOnDisk(StatePath.toStdString(), io_); }

bool StateDocument::asLoaded(const StateOnDisk& now) const {
    return now.presence == StateOnDisk::Presence::Present &&
           now.state.savedFields == atLoad_.savedFields;
}

std::vector<FieldChange> StateDocument::conflicts(const StateOnDisk& now,
                                                  const SaveInput& input) const {
    // A file missing or too short holds no newer bytes to write over.
    if (now.presence != StateOnDisk::Presence::Present) return {};
    return conflictsOnDisk(atLoad_.savedFields, now.state.savedFields, input);
}

bool StateDocument::backupDue() const {
    // A file named "castle.st0~" is a backup itself and never gets one of its own.
    return isOpen() && !backupKept_ && !isBackupPath(StatePath.toStdString());
}

QByteArray StateDocument::backupPath() const {
    return QByteArray::fromStdString(backupPathOf(StatePath.toStdString()));
}

bool StateDocument::hasBackup() const {
    struct stat info {};
    // stat follows links; only a regular file counts, so a folder with the backup's name is no
    // backup.
    return isOpen() && ::stat(backupPath().constData(), &info) == 0 && S_ISREG(info.st_mode);
}

FieldBytes StateDocument::backupFieldBytes() const {
    return ReadFieldBytes(backupPath().toStdString(), io_);
}

StateDocument::Write::Write(StateDocument& document)
    : document_(document), write_(document.StatePath.toStdString(), document.io_) {}

// The size is 0 here; sameOnDisk compares sizes only for a file too short.
StateOnDisk StateDocument::Write::look() {
    looked_ = write_.look();
    return {StateOnDisk::Presence::Present, 0, loadedStateOf(looked_)};
}

FieldBytes StateDocument::Write::lookAtFields() {
    looked_ = write_.look();
    return fieldBytesOf(looked_);
}

void StateDocument::Write::prepareBackup() {
    write_.prepareBackup();
    backupPrepared_ = true;
}

void StateDocument::Write::save(const SaveInput& input) {
    // The backup counts as kept only once the commit returns and only when prepareBackup ran: a
    // save that throws, or one made without a copy, leaves the backup still due.
    write_.commit(looked_, plannedWrites(input));
    document_.backupKept_ |= backupPrepared_;
}

void StateDocument::Write::restore(const FieldBytes& backup) {
    write_.commit(looked_, restoreWrites(backup, fieldBytesOf(looked_)));
    // Set even with no backup prepared, so later saves of this session keep the backup restored
    // from.
    document_.backupKept_ = true;
}

void StateDocument::lookAgain() {
    // Cleared first, so values from an earlier look never outlive a look that finds the file gone,
    // short or unreadable.
    newerOnDisk_.reset();
    try {
        StateOnDisk now = readNow();
        changedOnDisk_ = !asLoaded(now);  // touched, or written with the same values: no change
        // A file gone or cut short holds no values to show; the view keeps the last ones.
        if (changedOnDisk_ && now.presence == StateOnDisk::Presence::Present)
            newerOnDisk_ = std::move(now.state);
    } catch (const StateError&) {
        changedOnDisk_ = true;  // unreadable now: Save will say why
    }
    // Emitted after every look, the unreadable case included.
    emit lookedAgain();
}

}  // namespace morvane

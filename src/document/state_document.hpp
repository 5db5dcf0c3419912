// SPDX-License-Identifier: MIT
#pragma once
// The open state file: its path as the system names it, what the last load read from it, whether
// another program (the emulator saving state) changed it since, and opening, checking and saving
// it. The windows show it; every way of opening, saving or reloading goes through here.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "document/file_follower.hpp"
#include "state/disk_changes.hpp"
#include "state/posix_calls.hpp"
#include "state/state_file.hpp"
#include "state/state_write.hpp"

namespace morvane {

// Whether two looks at a file found the same in every field a save writes.
bool sameOnDisk(const StateOnDisk& a, const StateOnDisk& b);

// A name or path, as the system's bytes, as titles and messages show it: decoded, with its
// control characters written out so that the text keeps to its lines.
QString shownName(const QByteArray& bytes);
// The name alone of the file at `path`, as titles and messages show it.
QString shownFileName(const QByteArray& path);

class StateDocument : public QObject {
    Q_OBJECT
public:
    // `io` is the byte file access that every read and write uses.
    explicit StateDocument(const PosixCalls& io = systemCalls(), QObject* parent = nullptr);

    bool isOpen() const { return !StatePath.isEmpty(); }
    // The bytes of the path the user chose, kept as chosen: a name shown on screen can read the
    // same for two files, so it is never turned back into a path.
    const QByteArray& path() const { return StatePath; }
    // The file's name as shown in the title and in messages, its control characters written out
    // ("\n", "\x1b").
    QString fileName() const;
    // The folder the file is in, as Qt names it, for the next Open to start in.
    QString folder() const;
    // The byte file access that every read and write uses.
    const PosixCalls& calls() const { return io_; }
    // The texts and saved bytes of the last load (or save, or quiet reload).
    const LoadedState& atLoad() const { return atLoad_; }
    // Whether the file's saved fields differ on disk from the last load, as last seen.
    bool changedOnDisk() const { return changedOnDisk_; }
    // The file's newer values, when it was last seen changed and still holding them.
    const std::optional<LoadedState>& newerOnDisk() const { return newerOnDisk_; }

    // Reads the state file at `path`, which is then the open file, followed from now on. Each
    // open starts a session: its first write keeps a backup. Throws StateError, and changes
    // nothing, when it cannot be read.
    const LoadedState& open(const QByteArray& path);
    // Reads the open file again, in the same session.
    const LoadedState& reload();
    // Takes the newer values seen on disk as the last load: the view now shows them.
    void acceptNewerOnDisk();

    // What the open file holds now in the fields a save writes, in one read. Throws StateError
    // when it cannot be read.
    StateOnDisk readNow() const;
    // Whether `now` holds, in every field a save writes, the bytes of the last load.
    bool asLoaded(const StateOnDisk& now) const;
    // The fields where a save of `input` would write over newer bytes in `now`.
    std::vector<FieldChange> conflicts(const StateOnDisk& now, const SaveInput& input) const;
    // Whether the next write is this session's first into a file that is no backup itself, so
    // that a backup is to be kept before it.
    bool backupDue() const;
    // The open file's backup, as the system names it, and whether one is there.
    QByteArray backupPath() const;
    bool hasBackup() const;
    // All the field bytes of the backup. Throws StateError.
    FieldBytes backupFieldBytes() const;

    // A save or a restore of the open file under way (see StateWrite): the file opened for
    // writing, a last look through it after every question, then one write. The caller reads
    // the file back (reload) for the new reference.
    class Write {
    public:
        // Throws StateError when the open file cannot be written.
        explicit Write(StateDocument& document);
        // The file now, as a load reads it; the write goes over what the last look read.
        StateOnDisk look();
        FieldBytes lookAtFields();
        // Whether another file has taken the open file's name since the write began: the
        // caller begins again, with what that file holds.
        bool replaced() const { return write_.replaced(); }
        // Makes the backup's copy, named only by the write. Throws BackupError.
        void prepareBackup();
        // Writes `input` over the last look: the session's backup is then kept. Throws
        // StateError, or BackupError with nothing written when the backup could not be named.
        void save(const SaveInput& input);
        // Writes `backup`'s field bytes over the last look. The backup restored from stays the
        // session's: no later save of this session replaces it. Throws StateError.
        void restore(const FieldBytes& backup);

    private:
        StateDocument& document_;
        StateWrite write_;
        FieldSpan looked_{};
        bool backupPrepared_ = false;
    };

signals:
    // Another file, or the same one afresh, was opened: path() names it.
    void opened();
    // Writes to the open file have been quiet for a moment and it was looked at again:
    // changedOnDisk() and newerOnDisk() say what was seen.
    void lookedAgain();

private:
    void lookAgain();
    const LoadedState& load(const QByteArray& path);

    const PosixCalls& io_;
    QByteArray StatePath;
    LoadedState atLoad_;
    bool changedOnDisk_ = false;
    // This session's writes keep no backup: one was kept, or the one there was restored from.
    bool backupKept_ = false;
    std::optional<LoadedState> newerOnDisk_;
    FileFollower follower_;
};

}  // namespace morvane

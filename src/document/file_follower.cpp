// SPDX-License-Identifier: MIT
#include "document/file_follower.hpp"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cstdint>
#include <cstring>

#include "document/path_parts.hpp"

namespace morvane {
namespace {

// inotify rather than QFileSystemWatcher: the watcher takes paths as QString, which cannot name
// a file whose name is not UTF-8, and its folder watch does not report writes into a file.
// Either way nothing polls: while the file rests, the program makes no system calls.

// Writes into the file, by whatever name or link it is reached; and its end as that file.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
// The file's name coming and going in its folder: a rename over it, a new file, a removal.
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ONLYDIR;

}  // namespace

FileFollower::FileFollower(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietPeriod);
    connect(&quiet_, &QTimer::timeout, this, &FileFollower::changed);
}

FileFollower::~FileFollower() { stop(); }

void FileFollower::stop() {
    quiet_.stop();
    delete notifier_;
    notifier_ = nullptr;
    if (inotify_ >= 0) ::close(inotify_);  // drops the watches and any event not yet read
    inotify_ = -1;
    fileWatch_ = -1;
}

void FileFollower::follow(const QByteArray& path) {
    stop();
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) return;  // no following; Save still checks the file before it writes
    path_ = path;
    name_ = nameOf(path);
    ::inotify_add_watch(inotify_, folderOf(path).constData(), kFolderEvents);
    watchFile();
    notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FileFollower::readEvents);
}

void FileFollower::watchFile() {
    // A file put in place by a rename is another file than the one watched so far.
    if (fileWatch_ >= 0) ::inotify_rm_watch(inotify_, fileWatch_);
    fileWatch_ = ::inotify_add_watch(inotify_, path_.constData(), kFileEvents);
}

void FileFollower::readEvents() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool touched = false;
    bool replaced = false;
    ssize_t length = 0;
    while ((length = ::read(inotify_, buffer.data(), buffer.size())) > 0) {
        for (ssize_t at = 0; at < length;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            if (event.mask & IN_Q_OVERFLOW) {
                touched = replaced = true;
            } else if (event.wd == fileWatch_) {
                touched = true;
                replaced |= (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0;
            } else if (event.len > 0 && name_ == name) {  // the folder, about this file's name
                touched = replaced = true;
            }
        }
    }
    if (replaced) watchFile();
    if (touched) quiet_.start();  // starts the quiet period again with every write
}

}  // namespace morvane

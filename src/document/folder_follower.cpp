// SPDX-License-Identifier: MIT
#include "document/folder_follower.hpp"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>
#include <utility>

#include "document/file_follower.hpp"
#include "document/inotify_events.hpp"
#include "document/path_parts.hpp"

namespace morvane {
namespace {

// inotify rather than QFileSystemWatcher, as for the open file: the watcher cannot name a folder
// whose name is not UTF-8 and does not report writes into the files of a folder. Nothing polls.

// Every way a name of the folder can change: written, touched, made, renamed, removed.
constexpr std::uint32_t kFolderEvents = IN_ONLYDIR | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB |
                                        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                        IN_DELETE_SELF | IN_MOVE_SELF;
// Writes into a link's target, and its end as that file.
constexpr std::uint32_t kTargetEvents =
    IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

FolderFollower::FolderFollower(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(FileFollower::kQuietPeriod);
    connect(&quiet_, &QTimer::timeout, this, &FolderFollower::report);
}

FolderFollower::~FolderFollower() { stop(); }

void FolderFollower::stop() {
    quiet_.stop();
    delete notifier_;
    notifier_ = nullptr;
    if (inotify_ >= 0) ::close(inotify_);  // drops the watches and any event not yet read
    inotify_ = -1;
    folderWatch_ = -1;
    targets_.clear();
    changedNames_.clear();
    everything_ = false;
}

void FolderFollower::follow(const QByteArray& folder) {
    stop();
    folder_ = folder;
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) return;  // the list stays as it was read
    folderWatch_ = ::inotify_add_watch(inotify_, folder.constData(), kFolderEvents);
    notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderFollower::readEvents);
}

void FolderFollower::followLinkTarget(const QByteArray& name) {
    if (inotify_ < 0) return;
    // Follows the link: the watch is on the file it leads to. Two links to one file share it.
    const int watch =
        ::inotify_add_watch(inotify_, pathIn(folder_, name).constData(), kTargetEvents);
    if (watch < 0 || watch == folderWatch_) return;
    QByteArrayList& names = targets_[watch];
    if (!names.contains(name)) names.append(name);
}

void FolderFollower::readEvents() {
    bool heard = false;
    readInotifyEvents(inotify_, [&](const inotify_event& event, const char* name) {
        heard = true;
        if (event.mask & IN_Q_OVERFLOW) {
            everything_ = true;
        } else if (event.wd == folderWatch_) {
            if (event.len > 0) changedNames_.insert(QByteArray(name));
            else everything_ = true;  // the folder itself moved or went
        } else if (const auto target = targets_.constFind(event.wd); target != targets_.cend()) {
            for (const QByteArray& link : *target) changedNames_.insert(link);
            // A target renamed over or removed is another file now: asked for again.
            if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                ::inotify_rm_watch(inotify_, event.wd);
                targets_.remove(event.wd);
            }
        }
    });
    if (heard) quiet_.start();  // starts the quiet period again with every write
}

void FolderFollower::report() {
    const QByteArrayList names(changedNames_.cbegin(), changedNames_.cend());
    const bool everything = std::exchange(everything_, false);
    changedNames_.clear();
    emit changed(names, everything);
}

}  // namespace morvane

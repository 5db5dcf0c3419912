// SPDX-License-Identifier: MIT
#include "document/file_follower.hpp"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <climits>
#include <cstdint>

#include "document/inotify_events.hpp"
#include "document/path_parts.hpp"

namespace morvane {
namespace {

// inotify rather than QFileSystemWatcher: the watcher takes paths as QString, which cannot name
// a file whose name is not UTF-8, and its folder watch does not report writes into a file.
// Either way nothing polls: while the file rests, the program makes no system calls.

// Writes into the file, by whatever name or link it is reached; and its end as that file.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
// A folder on the way moved or removed. A folder that holds the way on is never removed (it is
// not empty) and reports nothing about the other files in it, however busy it is.
constexpr std::uint32_t kFolderEvents = IN_ONLYDIR | IN_MASK_ADD | IN_MOVE_SELF | IN_DELETE_SELF;
// A name coming and going in its folder: a rename over it, a new file, a removal. Heard only
// where the name can change unseen otherwise: the file's own, a link's, and where the way is cut.
constexpr std::uint32_t kNameEvents = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;
// As many links as the system follows on one path.
constexpr int kMostLinks = 40;

QByteArray linkTarget(const QByteArray& link) {
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size()) return {};
    target.truncate(length);
    return target;
}

}  // namespace

FileFollower::FileFollower(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietPeriod);
    connect(&quiet_, &QTimer::timeout, this, &FileFollower::changed);
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryPeriod);
    connect(&retry_, &QTimer::timeout, this, &FileFollower::lookForTheWayBack);
}

FileFollower::~FileFollower() { stop(); }

void FileFollower::stop() {
    quiet_.stop();
    retry_.stop();
    delete notifier_;
    notifier_ = nullptr;
    if (inotify_ >= 0) ::close(inotify_);  // drops the watches and any event not yet read
    inotify_ = -1;
    fileWatch_ = -1;
    folders_.clear();
}

void FileFollower::follow(const QByteArray& path) {
    stop();
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) return;  // no following; Save still checks the file before it writes
    path_ = path;
    watchTheWay();
    notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FileFollower::readEvents);
}

int FileFollower::watchFolder(const QByteArray& folder, const QByteArray& name) {
    const std::uint32_t events = kFolderEvents | (name.isEmpty() ? 0 : kNameEvents);
    const int watch = ::inotify_add_watch(inotify_, folder.constData(), events);
    if (watch < 0) return watch;
    QByteArrayList& names = folders_[watch];  // the same folder on two ways shares one watch
    if (!name.isEmpty() && !names.contains(name)) names.append(name);
    return watch;
}

void FileFollower::dropWatches() {
    for (auto watch = folders_.keyBegin(); watch != folders_.keyEnd(); ++watch)
        ::inotify_rm_watch(inotify_, *watch);
    if (fileWatch_ >= 0 && !folders_.contains(fileWatch_)) ::inotify_rm_watch(inotify_, fileWatch_);
    folders_.clear();
    fileWatch_ = -1;
}

// Walks the path as the system resolves it, link by link, and watches each folder before it looks
// into it, so that nothing on the way can change unheard. When the way is cut (a folder or the
// file gone, or something else in its place), the last folder reached hears the missing name
// come, and the folder above it hears that folder go, at once even while another program holds it
// open.
void FileFollower::watchTheWay() {
    retry_.stop();
    dropWatches();
    QByteArrayList names = namesOnTheWay(path_);
    QByteArray at = path_.startsWith('/') ? "/" : ".";
    QByteArray above, atName;  // the folder that holds `at`, and `at`'s name there
    int links = 0;
    for (qsizetype i = 0; i < names.size();) {
        const QByteArray name = names[i];
        const bool last = i + 1 == names.size();
        // The start of the walk is never moved as a name: "/" cannot be, and a relative path
        // starts at the working folder whatever it is called.
        if (last || !above.isEmpty()) watchFolder(at, last ? name : QByteArray());
        const QByteArray next = pathIn(at, name);
        struct stat status {};
        const bool exists = ::lstat(next.constData(), &status) == 0;
        if (exists && S_ISLNK(status.st_mode)) {
            watchFolder(at, name);  // a link can be put in another's place at any time
            const QByteArray target = linkTarget(next);
            if (target.isEmpty() || ++links > kMostLinks) break;
            names = namesOnTheWay(target) + names.mid(i + 1);
            i = 0;
            if (target.startsWith('/')) {
                at = "/";
                above.clear();
            }
            continue;
        }
        if (last && exists) {
            fileWatch_ = ::inotify_add_watch(inotify_, next.constData(), kFileEvents);
            if (fileWatch_ >= 0) return;  // the file is there: no timer, no polling
        }
        if (!exists || last || !S_ISDIR(status.st_mode)) {
            if (watchFolder(at, name) < 0) retry_.start();
            break;
        }
        above = at;
        atName = name;
        at = next;
        ++i;
    }
    if (!above.isEmpty()) watchFolder(above, atName);
}

void FileFollower::lookForTheWayBack() {
    watchTheWay();
    if (fileWatch_ >= 0) quiet_.start();
}

void FileFollower::readEvents() {
    bool touched = false;
    bool wayChanged = false;
    readInotifyEvents(inotify_, [&](const inotify_event& event, const char* name) {
        if (event.mask & IN_Q_OVERFLOW) {
            wayChanged = true;
        } else if (event.wd == fileWatch_) {
            touched = true;
            // A file put in place by a rename is another file than the one watched so far.
            wayChanged |= (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0;
        } else if (const auto folder = folders_.constFind(event.wd); folder != folders_.cend()) {
            // The folder itself moved, went or was unmounted; or a name on the way came or
            // went. A watch dropped here reports its end too, but is no longer known.
            wayChanged |= event.len == 0 || folder->contains(QByteArray(name));
        }
    });
    if (wayChanged) watchTheWay();
    if (touched || wayChanged) quiet_.start();  // starts the quiet period again with every write
}

}  // namespace morvane

// SPDX-License-Identifier: MIT
#pragma once
// Follows one file while other programs write it: in place, by truncating and writing again, by
// writing a new file and renaming it over the old name, or by taking its folder away and making
// it again. Says so once the writes have been quiet for a moment, as emulators write a state in
// several calls.

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <chrono>

class QSocketNotifier;

namespace morvane {

class FileFollower : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kQuietPeriod{150};
    // How often a gone file is looked for when no folder on its way can be watched (no right to
    // read it, or the system's watches all taken). Never while the file is there.
    static constexpr std::chrono::seconds kRetryPeriod{2};

    explicit FileFollower(QObject* parent = nullptr);
    ~FileFollower() override;

    // Follows the file at `path` (its bytes, as the system names it) from now on; whatever
    // happened to it before is forgotten.
    void follow(const QByteArray& path);
    void stop();

signals:
    // The file was written, replaced, created or removed, or the way to it changed, and it has
    // been quiet since.
    void changed();

private:
    void readEvents();
    void watchTheWay();
    void dropWatches();
    int watchFolder(const QByteArray& folder, const QByteArray& name = {});
    void lookForTheWayBack();

    int inotify_ = -1;
    int fileWatch_ = -1;
    // The folders watched on the way to the file, each with the names in it that lead there.
    QHash<int, QByteArrayList> folders_;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray path_;
    QTimer quiet_;
    QTimer retry_;
};

}  // namespace morvane

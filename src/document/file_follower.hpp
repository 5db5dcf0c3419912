// SPDX-License-Identifier: MIT
#pragma once
// Follows one file while other programs write it: in place, by truncating and writing again, or
// by writing a new file and renaming it over the old name. Says so once the writes have been
// quiet for a moment, as emulators write a state in several calls.

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <chrono>

class QSocketNotifier;

namespace morvane {

class FileFollower : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kQuietPeriod{150};

    explicit FileFollower(QObject* parent = nullptr);
    ~FileFollower() override;

    // Follows the file at `path` (its bytes, as the system names it) from now on; whatever
    // happened to it before is forgotten.
    void follow(const QByteArray& path);
    void stop();

signals:
    // The file was written, replaced, created or removed, and has been quiet since.
    void changed();

private:
    void readEvents();
    void watchFile();

    int inotify_ = -1;
    int fileWatch_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray path_;
    QByteArray name_;  // the file's name in its folder
    QTimer quiet_;
};

}  // namespace morvane

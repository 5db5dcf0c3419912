// SPDX-License-Identifier: MIT
#pragma once
// Follows the entries of one folder while other programs write there: files made, written,
// renamed over or removed, and writes into the files that links in it lead to. Says which names
// changed once the writes have been quiet for a moment, as FileFollower does for one file.

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

class QSocketNotifier;

namespace morvane {

class FolderFollower : public QObject {
    Q_OBJECT
public:
    explicit FolderFollower(QObject* parent = nullptr);
    ~FolderFollower() override;

    // Follows the folder at `folder` (its bytes, as the system names it) from now on.
    void follow(const QByteArray& folder);
    void stop();
    // Also hears writes into the file that the link `name` in the folder leads to, until the
    // link or its target changes (the name is then reported, and asked for again).
    void followLinkTarget(const QByteArray& name);

signals:
    // Names in the folder whose entries changed, and have been quiet since. `everything` when
    // events were lost or the folder itself moved or went: every name may have changed.
    void changed(const QByteArrayList& names, bool everything);

private:
    void readEvents();
    void report();

    int inotify_ = -1;
    int folderWatch_ = -1;
    QByteArray folder_;
    // The watches on link targets, each with the names of the links that lead there.
    QHash<int, QByteArrayList> targets_;
    QSocketNotifier* notifier_ = nullptr;
    QSet<QByteArray> changedNames_;
    bool everything_ = false;
    QTimer quiet_;
};

}  // namespace morvane

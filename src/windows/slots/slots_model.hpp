// SPDX-License-Identifier: MIT
#pragma once
// The state files of one folder, a row each: the name, when it was last written, the main
// window's seven values and the trade item, or why the file holds none. Filled a few rows at a
// time from the event loop, so that a large folder never holds the windows up, and kept up to
// date as other programs write there.

#include <QAbstractTableModel>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QTimer>
#include <array>
#include <optional>
#include <vector>

#include "document/folder_follower.hpp"
#include "state/field_map.hpp"
#include "state/posix_calls.hpp"
#include "state/state_file.hpp"

namespace morvane::ui {

class SlotsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kName, kWritten, kFirstValue };
    // The value controls shown, after the name and the time, in this order.
    static constexpr std::array<Control, 8> kShownValues{
        Control::cmbA,        Control::cmbB,     Control::txtSword,     Control::txtShield,
        Control::txtBracelet, Control::cmbTunic, Control::txtSmallKeys, Control::cmbTrade};
    static constexpr int kColumnCount = kFirstValue + int(kShownValues.size());
    // What a column sorts by: the name's text, the time in milliseconds, a value's text.
    static constexpr int kSortRole = Qt::UserRole;
    // How many entries of the folder one turn of the event loop looks at, at most.
    static constexpr int kBatchSize = 64;

    // `io` is the byte file access that reads each state.
    explicit SlotsModel(const PosixCalls& io = systemCalls(), QObject* parent = nullptr);

    // Whether the Open dialog's filter (*.st*, in either case) lists `name`, and it is neither a
    // backup (NAME~) nor hidden (as the backup's temporary file is). What it names is not looked
    // at: only regular files, and links to them, become rows.
    static bool listsName(const QByteArray& name);

    // Lists the state files of `folder` (its bytes, as the system names it) from now on: the
    // rows come a batch at a time from the event loop, then follow the folder.
    void setFolder(const QByteArray& folder);
    const QByteArray& folder() const { return folder_; }
    // The row of the file open in the main window, by its name in the folder; empty for none.
    void setOpenName(const QByteArray& name);
    // Whether rows are still being read in.
    bool filling() const { return !pending_.empty(); }

    QByteArray nameAt(int row) const;
    QByteArray pathAt(int row) const;
    QString shownNameAt(int row) const;
    // Why the file holds no values; empty when it does.
    QString reasonAt(int row) const;
    bool isOpenFile(int row) const;
    // The row of the file named `name`, or -1.
    int rowOf(const QByteArray& name) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // Every row of the folder has been read in.
    void filled();

private:
    struct Slot {
        QByteArray name;  // as the system names it
        QString shown;    // as the Open dialog shows it
        QDateTime written;
        ValueTexts texts;
        QString reason;  // why the file holds no values, in place of them
    };

    // Looks at `name` again: its row shows what is there now, or goes.
    void refresh(const QByteArray& name);
    // What the entry `name` holds now, or nothing when it is no state file to list.
    std::optional<Slot> readSlot(const QByteArray& name);
    void fillSome();
    void followChanges(const QByteArrayList& names, bool everything);
    QString cellText(const Slot& slot, int column) const;
    QString accessibleText(const Slot& slot, int column) const;

    const PosixCalls& io_;
    QByteArray folder_;
    QByteArray openName_;
    std::vector<Slot> slots_;
    QHash<QByteArray, int> rows_;      // each name's row
    std::vector<QByteArray> pending_;  // names still to read in, the next last
    QTimer fill_;
    FolderFollower follower_;
};

}  // namespace morvane::ui

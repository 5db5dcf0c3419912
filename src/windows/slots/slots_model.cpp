// SPDX-License-Identifier: MIT
#include "windows/slots/slots_model.hpp"

#include <sys/stat.h>

#include <QFile>
#include <QFont>
#include <QLocale>
#include <QSet>
#include <algorithm>

#include "document/path_parts.hpp"
#include "document/state_document.hpp"
#include "state/backup.hpp"
#include "state/field_differences.hpp"
#include "state/message_text.hpp"
#include "windows/open_dialog/folder_entries.hpp"

namespace morvane::ui {
namespace {

QString labelOf(Control control) {
    // The label's length is passed, since a string_view need not end in a null byte.
    const std::string_view label = valueControls()[valueIndex(control)].label;
    return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

// Matches the lower letter or its upper case: for 's', both 's' and 'S'.
bool isAsciiLetter(char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }

// A reason as the state library words it names the file by its whole path; the row names it by
// its name alone.
QString reasonText(const char* what, const QByteArray& path, const QByteArray& name) {
    // The path and name are quoted with their control characters made visible; where the library's
    // text holds no such quoted path, replace() leaves it as it was.
    const auto quoted = [](const QByteArray& bytes) {
        return '"' + QByteArray::fromStdString(withVisibleControls(bytes.toStdString())) + '"';
    };
    QByteArray text(what);
    text.replace(quoted(path), quoted(name));
    // Decoded as a file name, since the text may carry the file's own bytes.
    return QFile::decodeName(text);
}

QDateTime writtenAt(const struct stat& info) {
    // Kept to the millisecond: 5 s and 250000000 ns give 5250 ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 +
                                          info.st_mtim.tv_nsec / 1000000);
}

}  // namespace

SlotsModel::SlotsModel(const PosixCalls& io, QObject* parent)
    : QAbstractTableModel(parent), io_(io) {
    // With interval zero, fillSome runs again each time the event loop has no other events
    // waiting, so the list fills in batches while the window stays responsive.
    fill_.setInterval(0);
    connect(&fill_, &QTimer::timeout, this, &SlotsModel::fillSome);
    connect(&follower_, &FolderFollower::changed, this, &SlotsModel::followChanges);
}

bool SlotsModel::listsName(const QByteArray& name) {
    // Hidden names and backup files are never listed.
    if (name.startsWith('.') || isBackupPath(name.toStdString())) return false;
    // "*.st*": a full stop followed by "st", anywhere in the name.
    for (qsizetype i = 0; i + 2 < name.size(); ++i)
        if (name[i] == '.' && isAsciiLetter(name[i + 1], 's') && isAsciiLetter(name[i + 2], 't'))
            return true;
    return false;
}

void SlotsModel::setFolder(const QByteArray& folder) {
    // Followed before it is listed, so that nothing written in between goes unheard.
    follower_.follow(folder);
    beginResetModel();
    folder_ = folder;
    // All three are emptied inside the reset, so views never see rows of the previous folder.
    slots_.clear();
    rows_.clear();
    pending_.clear();
    for (QByteArray& name : entryNames(folder))
        if (listsName(name)) pending_.push_back(std::move(name));
    // pending_ is consumed from the back, so reversing it reads the first entry first.
    std::reverse(pending_.begin(), pending_.end());  // read in the folder's own order
    endResetModel();
    // An empty folder reports filled at once and never starts the timer.
    if (pending_.empty()) emit filled();
    else fill_.start();
}

void SlotsModel::setOpenName(const QByteArray& name) {
    // Both the previous and the new open row are repainted, so the bold text and "(open)" move; a
    // name with no row gives -1 and is skipped.
    const QByteArray before = std::exchange(openName_, name);
    for (const QByteArray& changed : {before, name})
        if (const int row = rowOf(changed); row >= 0)
            emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

std::optional<SlotsModel::Slot> SlotsModel::readSlot(const QByteArray& name) {
    const QByteArray path = pathIn(folder_, name);
    struct stat info {};
    // stat follows links, so a link to a regular file is listed; a name not listed, a dangling
    // link or a folder gives nothing, and refresh then drops its row.
    if (!listsName(name) || ::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    struct stat link {};
    if (::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        follower_.followLinkTarget(name);  // the folder hears nothing of writes into the target
    // texts and reason start empty; exactly one of them is filled below.
    Slot slot{name, shownName(name), writtenAt(info), {}, {}};
    try {
        slot.texts = valueTextsOf(ReadFieldBytes(path.toStdString(), io_));
    } catch (const StateError& error) {
        // A file that cannot be read still gets a row, with the reason in place of its values.
        slot.reason = reasonText(error.what(), path, name);
    }
    return slot;
}

void SlotsModel::refresh(const QByteArray& name) {
    const int row = rowOf(name);
    std::optional<Slot> slot = readSlot(name);
    if (!slot) {
        // A name that neither reads nor has a row needs nothing.
        if (row < 0) return;
        beginRemoveRows({}, row, row);
        slots_.erase(slots_.begin() + row);
        // rows_ is rebuilt since each later row moves up by one: removing row 1 of three puts the
        // former row 2 at 1.
        rows_.clear();
        for (std::size_t i = 0; i < slots_.size(); ++i) rows_.insert(slots_[i].name, int(i));
        endRemoveRows();
        return;
    }
    if (row >= 0) {
        slots_[std::size_t(row)] = std::move(*slot);
        emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
        return;
    }
    // A file not listed before is appended as the last row.
    const int at = int(slots_.size());
    beginInsertRows({}, at, at);
    rows_.insert(name, at);
    slots_.push_back(std::move(*slot));
    endInsertRows();
}

void SlotsModel::fillSome() {
    std::vector<Slot> read;
    // At most kBatchSize names per tick, so a large folder fills in steps.
    for (int i = 0; i < kBatchSize && !pending_.empty(); ++i) {
        const QByteArray name = std::move(pending_.back());
        pending_.pop_back();
        // A name that followChanges already read has a row; reading it here would list it twice.
        if (rowOf(name) >= 0) continue;  // read already, as it changed meanwhile
        if (std::optional<Slot> slot = readSlot(name)) read.push_back(std::move(*slot));
    }
    if (!read.empty()) {
        const int first = int(slots_.size());
        // The whole batch goes in as one insertion, numbered on from the current last row.
        beginInsertRows({}, first, first + int(read.size()) - 1);
        for (Slot& slot : read) {
            rows_.insert(slot.name, int(slots_.size()));
            slots_.push_back(std::move(slot));
        }
        endInsertRows();
    }
    if (pending_.empty()) {
        fill_.stop();
        emit filled();
    }
}

void SlotsModel::followChanges(const QByteArrayList& names, bool everything) {
    // A set, so a name reported twice is read once.
    QSet<QByteArray> changed(names.cbegin(), names.cend());
    // When the follower cannot say what changed, every listed name on disk and every row is read
    // again; refresh removes rows whose file is gone.
    if (everything) {
        for (QByteArray& name : entryNames(folder_))
            if (listsName(name)) changed.insert(std::move(name));
        for (const Slot& slot : slots_) changed.insert(slot.name);
    }
    for (const QByteArray& name : changed) refresh(name);
}

QByteArray SlotsModel::nameAt(int row) const { return slots_.at(std::size_t(row)).name; }

QByteArray SlotsModel::pathAt(int row) const { return pathIn(folder_, nameAt(row)); }

QString SlotsModel::shownNameAt(int row) const { return slots_.at(std::size_t(row)).shown; }

QString SlotsModel::reasonAt(int row) const { return slots_.at(std::size_t(row)).reason; }

bool SlotsModel::isOpenFile(int row) const {
    // An empty open name matches no row, so none is marked open when no file is.
    return !openName_.isEmpty() && nameAt(row) == openName_;
}

int SlotsModel::rowOf(const QByteArray& name) const { return rows_.value(name, -1); }

int SlotsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the root has rows.
    return parent.isValid() ? 0 : int(slots_.size());
}

int SlotsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QString SlotsModel::cellText(const Slot& slot, int column) const {
    switch (column) {
    case kName: return slot.shown;
    case kWritten: {
        const QLocale locale;
        // A file written today shows its time alone; an older one its date and time.
        if (slot.written.date() == QDate::currentDate())
            return locale.toString(slot.written.time(), QLocale::ShortFormat);
        return locale.toString(slot.written, QLocale::ShortFormat);
    }
    default: break;
    }
    // For an unreadable file the reason fills the first value column and the others stay blank.
    if (!slot.reason.isEmpty()) return column == kFirstValue ? slot.reason : QString();
    // Value columns from kFirstValue on follow kShownValues in order.
    return QString::fromStdString(
        slot.texts[valueIndex(kShownValues[std::size_t(column - kFirstValue)])]);
}

QString SlotsModel::accessibleText(const Slot& slot, int column) const {
    const QString text = cellText(slot, column);
    // Screen readers hear "(open)" after the name, as sighted users see it.
    if (column == kName) return slot.name == openName_ ? text + " (open)" : text;
    if (column == kWritten || !slot.reason.isEmpty()) return text;
    // A row is read cell by cell: each value after its label.
    return labelOf(kShownValues[std::size_t(column - kFirstValue)]) + ": " + text;
}

QVariant SlotsModel::data(const QModelIndex& index, int role) const {
    // A row past the end, as a view may ask during a change, gives nothing.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Slot& slot = slots_[std::size_t(index.row())];
    const int column = index.column();
    const bool open = !openName_.isEmpty() && slot.name == openName_;
    switch (role) {
    case Qt::DisplayRole:
        return column == kName && open ? cellText(slot, column) + "  (open)"
                                       : cellText(slot, column);
    case Qt::AccessibleTextRole: return accessibleText(slot, column);
    case Qt::ToolTipRole:
        // The reason shows again as a tooltip on value columns, where the cell may cut it short.
        if (!slot.reason.isEmpty() && column >= kFirstValue) return slot.reason;
        return {};
    case Qt::FontRole:
        if (!open) return {};
        {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
    case kSortRole:
        // Last Written sorts by milliseconds, so times order correctly whatever the locale writes;
        // the other columns sort by their text.
        if (column == kWritten) return slot.written.toMSecsSinceEpoch();
        return cellText(slot, column);
    default: return {};
    }
}

QVariant SlotsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == kName) return "Name";
    if (section == kWritten) return "Last Written";
    return labelOf(kShownValues[std::size_t(section - kFirstValue)]);
}

}  // namespace morvane::ui

// SPDX-License-Identifier: MIT
#include "windows/open_dialog/undecodable_files_model.hpp"

#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "windows/open_dialog/folder_entries.hpp"

namespace morvane::ui {

// One file Qt left out, with its size and time taken once, when its folder was read.
struct UndecodableFilesModel::SkippedFile {
    QByteArray bytes;  // the name as the system knows it
    QString name;      // as Qt reads it, with U+FFFD for each byte that is not UTF-8
    qint64 size = 0;
    QDateTime modified;
};

// One per folder with added rows; its address is the internal pointer of every added row's index,
// which is how folderOf knows them, and the persistent sourceIndex follows the folder through Qt's
// sorts.
struct UndecodableFilesModel::Folder {
    QString path;
    QPersistentModelIndex sourceIndex;
    std::vector<SkippedFile> skipped;
};

namespace {

// Decoding and encoding again give back the same bytes only for valid UTF-8; a stray byte becomes
// U+FFFD, which encodes as three other bytes.
bool isUtf8(const QByteArray& name) { return QString::fromUtf8(name).toUtf8() == name; }

// The name filters of `model` as QFileSystemModel applies them: wildcards, case-insensitive
// unless the model's filter says otherwise.
bool passesNameFilters(const QFileSystemModel& model, const QString& name) {
    const QStringList patterns = model.nameFilters();
    // No filters lets every name through.
    if (patterns.isEmpty()) return true;
    const auto sensitivity =
        model.filter().testFlag(QDir::CaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString& pattern) {
        // Any one pattern is enough: "*.st*" admits "a.st1" but not "a.txt".
        return QRegularExpression::fromWildcard(pattern, sensitivity).match(name).hasMatch();
    });
}

// Size, type and date columns as QFileSystemModel shows them.
enum Column { kName, kSize, kType, kModified };

}  // namespace

UndecodableFilesModel::UndecodableFilesModel(QObject* parent) : QIdentityProxyModel(parent) {}

UndecodableFilesModel::~UndecodableFilesModel() = default;

QFileSystemModel* UndecodableFilesModel::files() const {
    // Null when the source is not a QFileSystemModel; then no rows are added.
    return qobject_cast<QFileSystemModel*>(sourceModel());
}

void UndecodableFilesModel::setSourceModel(QAbstractItemModel* source) {
    // Signals of the previous source stop reaching this model, and its folders go, since their
    // indexes belong to that source.
    if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
    folders_.clear();
    // The base class makes its own connections here, which is why its layout ones can only be
    // taken away afterwards.
    QIdentityProxyModel::setSourceModel(source);
    QFileSystemModel* model = files();
    if (!model) return;
    // Qt reports each folder once it has read it; the skipped files are looked for then.
    connect(model, &QFileSystemModel::directoryLoaded, this,
            &UndecodableFilesModel::addSkippedFiles);
    // A reset makes every folder's sourceIndex meaningless, so the records go with it.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { folders_.clear(); });
    // QIdentityProxyModel carries the views' selection and current row through a sort by
    // mapping each row to Qt's model and back, which loses the rows added here. QFileSystemModel
    // sorts again whenever a file in the folder changes, so a chosen file would be dropped.
    disconnect(model,
               SIGNAL(layoutAboutToBeChanged(QList<QPersistentModelIndex>,
                                             QAbstractItemModel::LayoutChangeHint)),
               this, nullptr);
    disconnect(
        model,
        SIGNAL(layoutChanged(QList<QPersistentModelIndex>, QAbstractItemModel::LayoutChangeHint)),
        this, nullptr);
    // These two take the place of the base class's handlers cut off above.
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &UndecodableFilesModel::keepRowsThroughLayoutChange);
    connect(model, &QAbstractItemModel::layoutChanged, this,
            &UndecodableFilesModel::restoreRowsAfterLayoutChange);
}

void UndecodableFilesModel::keepRowsThroughLayoutChange() {
    // First the views (the selection model) make the rows they keep persistent, then those are
    // noted.
    emit layoutAboutToBeChanged();
    // The persistent indexes the views made just now are listed next.
    layoutRows_.clear();
    for (const QModelIndex& row : persistentIndexList()) {
        // Qt's rows are kept by their persistent source index, which Qt's sort moves; added rows
        // by folder and place among the added, since Qt's model knows nothing of them.
        KeptRow kept{row, mapToSource(row), folderOf(row), 0};
        // With 5 rows of Qt's, row 6 is added row 1.
        if (kept.folder) kept.addedRow = row.row() - QIdentityProxyModel::rowCount(row.parent());
        layoutRows_.push_back(std::move(kept));
    }
}

void UndecodableFilesModel::restoreRowsAfterLayoutChange() {
    QModelIndexList before, after;
    for (const KeptRow& kept : layoutRows_) {
        before << kept.proxy;
        if (kept.folder) {
            // The folder's new place comes from its persistent source index.
            const QModelIndex folder = mapFromSource(kept.folder->sourceIndex);
            // Added rows stay after Qt's: with 7 of Qt's rows now, added row 1 becomes row 8.
            after << createIndex(QIdentityProxyModel::rowCount(folder) + kept.addedRow,
                                 kept.proxy.column(), kept.folder);
        } else {
            after << mapFromSource(kept.source);
        }
    }
    // All at once: moved one by one, a row could be taken for another that stood there before.
    changePersistentIndexList(before, after);
    // Nothing is kept past the change.
    layoutRows_.clear();
    emit layoutChanged();
}

void UndecodableFilesModel::addSkippedFiles(const QString& path) {
    QFileSystemModel* model = files();
    // A path Qt's model does not know adds nothing.
    const QModelIndex sourceFolder = model->index(path);
    if (!sourceFolder.isValid()) return;

    std::vector<SkippedFile> skipped;
    // Names with a leading dot are taken only when Qt's filter shows hidden entries.
    const bool showHidden = model->filter().testFlag(QDir::Hidden);
    const QByteArray folderBytes = QFile::encodeName(path);
    for (const QByteArray& raw : entryNames(folderBytes)) {
        // Qt lists every UTF-8 name itself; only the others are looked at more closely.
        if (isUtf8(raw) || (raw.startsWith('.') && !showHidden)) continue;
        struct stat info {};
        // A folder Qt cannot name cannot be opened either.
        if (::stat(joinPath(folderBytes, raw).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        const QString name = QFile::decodeName(raw);
        // The same filters as Qt's rows, so the dialog's filter holds for added files too.
        if (!passesNameFilters(*model, name)) continue;
        skipped.push_back(
            {raw, name, qint64(info.st_size), QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec)});
    }
    // Sorted by name as Qt reads it, whatever the view's sort; they always stand after Qt's rows.
    std::sort(skipped.begin(), skipped.end(),
              [](const SkippedFile& a, const SkippedFile& b) { return a.name < b.name; });

    const QModelIndex proxyFolder = mapFromSource(sourceFolder);
    // Added rows begin after Qt's: with 4 of Qt's rows and 2 added, they are rows 4 and 5.
    const int firstAdded = model->rowCount(sourceFolder);
    Folder* folder = folderAt(sourceFolder);
    // The folder's old added rows go first, so reading a folder again replaces them rather than
    // adding them twice.
    if (folder && !folder->skipped.empty()) {
        beginRemoveRows(proxyFolder, firstAdded, firstAdded + int(folder->skipped.size()) - 1);
        folder->skipped.clear();
        endRemoveRows();
    }
    // With nothing to add, an existing record stays with no files and adds no rows.
    if (skipped.empty()) return;
    if (!folder) {
        // Kept through unique_ptr so the address, used as the rows' internal pointer, stays put as
        // the vector grows.
        folders_.push_back(std::make_unique<Folder>(Folder{path, sourceFolder, {}}));
        folder = folders_.back().get();
    }
    // Inserted inside the begin and end pair, so views learn of the new rows.
    beginInsertRows(proxyFolder, firstAdded, firstAdded + int(skipped.size()) - 1);
    folder->skipped = std::move(skipped);
    endInsertRows();
}

UndecodableFilesModel::Folder* UndecodableFilesModel::folderOf(const QModelIndex& index) const {
    // Only an index of this model whose internal pointer is one of its folders counts as added.
    if (!index.isValid() || index.model() != this) return nullptr;
    for (const auto& folder : folders_)
        if (folder.get() == index.internalPointer()) return folder.get();
    return nullptr;
}

UndecodableFilesModel::Folder* UndecodableFilesModel::folderAt(
    const QModelIndex& sourceFolder) const {
    if (!sourceFolder.isValid()) return nullptr;
    for (const auto& folder : folders_)
        if (folder->sourceIndex == sourceFolder) return folder.get();
    return nullptr;
}

QModelIndex UndecodableFilesModel::index(int row, int column, const QModelIndex& parent) const {
    // An added row has no children.
    if (folderOf(parent) || row < 0 || column < 0) return {};
    const int own = QIdentityProxyModel::rowCount(parent);
    // Rows below Qt's count are Qt's own.
    if (row < own) return QIdentityProxyModel::index(row, column, parent);
    Folder* folder = folderAt(mapToSource(parent));
    // With 4 of Qt's rows and 2 added, row 6 or a column past the last gives an invalid index.
    if (!folder || row - own >= int(folder->skipped.size()) || column >= columnCount(parent))
        return {};
    // The row number is kept as the view sees it; data() subtracts Qt's count to find the file.
    return createIndex(row, column, folder);
}

QModelIndex UndecodableFilesModel::parent(const QModelIndex& child) const {
    // An added row's parent is its folder's current place in this model.
    if (const Folder* folder = folderOf(child)) return mapFromSource(folder->sourceIndex);
    return QIdentityProxyModel::parent(child);
}

QModelIndex UndecodableFilesModel::sibling(int row, int column, const QModelIndex& index) const {
    // Built through this model's own index() and parent(), which know the added rows; the base
    // class would go through Qt's model.
    return this->index(row, column, parent(index));
}

int UndecodableFilesModel::rowCount(const QModelIndex& parent) const {
    if (folderOf(parent)) return 0;
    const Folder* folder = folderAt(mapToSource(parent));
    // Qt's rows plus the folder's added files.
    return QIdentityProxyModel::rowCount(parent) + (folder ? int(folder->skipped.size()) : 0);
}

bool UndecodableFilesModel::hasChildren(const QModelIndex& parent) const {
    if (folderOf(parent)) return false;
    // The row count also catches a folder where Qt lists nothing but files were added.
    return QIdentityProxyModel::hasChildren(parent) || rowCount(parent) > 0;
}

bool UndecodableFilesModel::canFetchMore(const QModelIndex& parent) const {
    // An added row has nothing to fetch; mapToSource gives it an invalid index, which the base
    // class would read as the root.
    return !folderOf(parent) && QIdentityProxyModel::canFetchMore(parent);
}

QModelIndex UndecodableFilesModel::mapToSource(const QModelIndex& proxyIndex) const {
    // An added row has no counterpart in Qt's model, so an invalid index is given.
    if (folderOf(proxyIndex)) return {};
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

QModelIndexList UndecodableFilesModel::match(const QModelIndex& start, int role,
                                             const QVariant& value, int hits,
                                             Qt::MatchFlags flags) const {
    // The generic search walks rows through this model's index() and data(), so added rows are
    // found too.
    return QAbstractItemModel::match(start, role, value, hits, flags);
}

QVariant UndecodableFilesModel::data(const QModelIndex& index, int role) const {
    const Folder* folder = folderOf(index);
    if (!folder) return QIdentityProxyModel::data(index, role);
    // The file's place among the added is its row less Qt's count.
    const int own = QIdentityProxyModel::rowCount(parent(index));
    const SkippedFile& file = folder->skipped.at(std::size_t(index.row() - own));
    switch (role) {
    case QFileSystemModel::FilePathRole:
        // The path holds the name as Qt reads it, U+FFFD included; systemPath() gives the bytes to
        // open.
        return folder->path.endsWith('/') ? folder->path + file.name
                                          : folder->path + '/' + file.name;
    case QFileSystemModel::FileNameRole: return file.name;
    case Qt::DecorationRole:
        if (index.column() != kName || !files()->iconProvider()) return {};
        // Every added row is a regular file, so it takes the provider's file icon.
        return files()->iconProvider()->icon(QAbstractFileIconProvider::File);
    case Qt::TextAlignmentRole:
        if (index.column() == kSize) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case kName: return file.name;
        case kSize: return QLocale().formattedDataSize(file.size);
        case kType:
            if (!files()->iconProvider()) return {};
            // The type is asked of the model's icon provider for the decoded name; with no
            // provider the cell stays blank.
            return files()->iconProvider()->type(QFileInfo(file.name));
        case kModified: return QLocale().toString(file.modified, QLocale::ShortFormat);
        }
        return {};
    }
    return {};
}

QByteArray UndecodableFilesModel::systemPath(const QModelIndex& index) const {
    const Folder* folder = folderOf(index);
    if (!folder) return {};
    const int own = QIdentityProxyModel::rowCount(parent(index));
    // The folder's encoding joined with the entry's own bytes, which differ from an encoding of
    // the shown name.
    return joinPath(QFile::encodeName(folder->path),
                    folder->skipped.at(std::size_t(index.row() - own)).bytes);
}

Qt::ItemFlags UndecodableFilesModel::flags(const QModelIndex& index) const {
    // Selectable and enabled only: not editable, not dragged, and never a parent.
    if (folderOf(index)) return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return QIdentityProxyModel::flags(index);
}

}  // namespace morvane::ui

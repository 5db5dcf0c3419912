// SPDX-License-Identifier: MIT
#pragma once

#include <QIdentityProxyModel>
#include <memory>
#include <vector>

class QFileSystemModel;

namespace morvane::ui {

// Qt's own file dialog lists a folder through QFileSystemModel, which reads it with
// QDirIterator, and Qt 6 skips every entry whose name is not UTF-8. This model stands between
// the dialog's QFileSystemModel and its views: it passes the folder through unchanged and adds
// the regular files whose names Qt skipped, after Qt's own rows, under the same name filters.
// Qt shows such a name with U+FFFD for each byte it cannot read; systemPath() gives the file's
// own bytes.
class UndecodableFilesModel : public QIdentityProxyModel {
public:
    explicit UndecodableFilesModel(QObject* parent = nullptr);
    ~UndecodableFilesModel() override;

    void setSourceModel(QAbstractItemModel* source) override;
    // Whether `index` is one of the rows added here, which Qt's own model knows nothing of.
    bool isAddedFile(const QModelIndex& index) const { return folderOf(index) != nullptr; }
    // The path of an added row's file as the system names it; empty for any other row.
    QByteArray systemPath(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    // Searches the added rows too (QIdentityProxyModel searches Qt's own model only).
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                Qt::MatchWrap)) const override;

private:
    struct SkippedFile;
    struct Folder;

    QFileSystemModel* files() const;
    // Reads `path` again for the files Qt skipped and updates its added rows.
    void addSkippedFiles(const QString& path);
    Folder* folderOf(const QModelIndex& index) const;  // the folder of an added row, or none
    Folder* folderAt(const QModelIndex& sourceFolder) const;
    void keepRowsThroughLayoutChange();
    void restoreRowsAfterLayoutChange();

    // A row the views hold on to (selection, current row) while Qt's model sorts.
    struct KeptRow {
        QModelIndex proxy;             // where it stood before
        QPersistentModelIndex source;  // for Qt's own rows
        Folder* folder;                // for an added row: its folder and place among the added
        int addedRow;
    };

    std::vector<std::unique_ptr<Folder>> folders_;
    std::vector<KeptRow> layoutRows_;
};

}  // namespace morvane::ui

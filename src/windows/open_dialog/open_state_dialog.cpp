// SPDX-License-Identifier: MIT
#include "windows/open_dialog/open_state_dialog.hpp"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "windows/open_dialog/folder_entries.hpp"
#include "windows/open_dialog/undecodable_files_model.hpp"

namespace morvane::ui {
namespace {

QAbstractItemView* fileList(const QFileDialog& dialog) {
    return dialog.findChild<QAbstractItemView*>("listView");
}

// Qt's dialog takes a double click or Enter on a row that its own model does not know for the
// top folder ("My Computer"); on a file added by UndecodableFilesModel they choose that file.
class ChooseAddedFiles : public QObject {
public:
    ChooseAddedFiles(QFileDialog* dialog, const UndecodableFilesModel* model)
        : QObject(dialog), dialog_(dialog), model_(model) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (!view) view = qobject_cast<QAbstractItemView*>(watched->parent());  // its viewport
        if (!view) return false;
        QModelIndex row;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) row = view->currentIndex();
        } else if (event->type() == QEvent::MouseButtonDblClick && watched == view->viewport()) {
            row = view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        }
        if (!model_->isAddedFile(row)) return false;
        static_cast<QDialog*>(dialog_)->accept();  // public in QDialog
        return true;
    }

private:
    QFileDialog* dialog_;
    const UndecodableFilesModel* model_;
};

}  // namespace

bool isQtFileDialog(const QFileDialog& dialog) {
    // A platform's chooser is a window of its own toolkit: the QFileDialog then gets no widgets.
    return dialog.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

OpenStateDialog::OpenStateDialog(QWidget* parent, const QString& folder, const QString& file)
    : QFileDialog(parent, "Open Tavrel Rew Save State") {
    setObjectName("cd");
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    if (isQtFileDialog(*this)) setUpQtDialog();
    else setNameFilter(kStateFileFilterAnyCase);
    if (!folder.isEmpty()) setDirectory(folder);
    if (!file.isEmpty()) selectFile(file);
}

void OpenStateDialog::setUpQtDialog() {
    setNameFilter(kStateFileFilter);
    setIconProvider(&plainIcons);
    model_ = new UndecodableFilesModel(this);
    setProxyModel(model_);
    auto* chooser = new ChooseAddedFiles(this, model_);
    for (const char* name : {"listView", "treeView"})
        if (auto* view = findChild<QAbstractItemView*>(name)) {
            view->installEventFilter(chooser);
            view->viewport()->installEventFilter(chooser);
        }
    // Qt disables Open for a name its own model does not know, when the file name or the
    // selection changes; this runs after Qt's check.
    auto* buttons = findChild<QDialogButtonBox*>("buttonBox");
    auto* fileName = findChild<QLineEdit*>("fileNameEdit");
    auto* list = fileList(*this);
    if (!buttons || !buttons->button(QDialogButtonBox::Open) || !fileName || !list) return;
    const auto allowOpen = [this, buttons] {
        if (model_->isAddedFile(chosenRow()))
            buttons->button(QDialogButtonBox::Open)->setEnabled(true);
    };
    connect(fileName, &QLineEdit::textChanged, this, allowOpen);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, allowOpen);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, allowOpen);
}

QModelIndex OpenStateDialog::chosenRow() const {
    const QAbstractItemView* list = fileList(*this);
    const QStringList chosen = selectedFiles();
    if (!model_ || !list || chosen.size() != 1) return {};
    // The list and the details view share one selection.
    const QModelIndex row = list->selectionModel()->currentIndex().siblingAtColumn(0);
    if (row.data(QFileSystemModel::FilePathRole).toString() != chosen.front()) return {};
    return row;
}

void OpenStateDialog::accept() {
    // Qt's dialog checks that the file exists by its name read as UTF-8, which a name that is
    // not UTF-8 never passes; the file is there under its own bytes.
    if (model_ && model_->isAddedFile(chosenRow())) QDialog::accept();
    else QFileDialog::accept();
}

QByteArray OpenStateDialog::chosenPath() const {
    const QString chosen = selectedFiles().value(0);
    if (chosen.isEmpty()) return {};
    const QModelIndex row = chosenRow();
    if (model_ && model_->isAddedFile(row)) return model_->systemPath(row);
    // A row of Qt's own model has a UTF-8 name, which is the file's own.
    if (row.isValid()) return QFile::encodeName(chosen);
    return systemPathOfShownName(chosen);
}

}  // namespace morvane::ui

// SPDX-License-Identifier: MIT
#include "windows/open_dialog/open_state_dialog.hpp"

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "windows/open_dialog/system_path.hpp"
#include "windows/open_dialog/undecodable_files_model.hpp"
#include "windows/user_dialogs.hpp"

namespace morvane::ui {
namespace {

bool isRegularFile(const QString& path) {
    struct stat info {};
    return ::stat(systemPath(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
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

OpenStateDialog::OpenStateDialog(QWidget* parent, QAbstractFileIconProvider* plainIcons)
    : QFileDialog(parent, "Open Tavrel Rew Save State") {
    setObjectName("cd");
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    if (!isQtFileDialog(*this)) {
        setNameFilter(kStateFileFilterAnyCase);
        return;
    }
    setNameFilter(kStateFileFilter);
    setIconProvider(plainIcons);
    auto* model = new UndecodableFilesModel(this);
    setProxyModel(model);
    auto* chooser = new ChooseAddedFiles(this, model);
    for (const char* name : {"listView", "treeView"})
        if (auto* view = findChild<QAbstractItemView*>(name)) {
            view->installEventFilter(chooser);
            view->viewport()->installEventFilter(chooser);
        }
    // Qt disables Open for a name its own model does not know, when the file name or the
    // selection changes; this runs after Qt's check.
    auto* buttons = findChild<QDialogButtonBox*>("buttonBox");
    auto* fileName = findChild<QLineEdit*>("fileNameEdit");
    auto* list = findChild<QAbstractItemView*>("listView");
    if (!buttons || !buttons->button(QDialogButtonBox::Open) || !fileName || !list) return;
    const auto allowOpen = [this, buttons] {
        if (choosesUndecodableName()) buttons->button(QDialogButtonBox::Open)->setEnabled(true);
    };
    connect(fileName, &QLineEdit::textChanged, this, allowOpen);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, allowOpen);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, allowOpen);
}

bool OpenStateDialog::choosesUndecodableName() const {
    const QStringList chosen = selectedFiles();
    return isQtFileDialog(*this) && chosen.size() == 1 &&
           chosen.front().contains(QChar::ReplacementCharacter) && isRegularFile(chosen.front());
}

void OpenStateDialog::accept() {
    // Qt's dialog checks that the file exists by its name read as UTF-8, which a name that is
    // not UTF-8 never passes; the file is there under its own bytes.
    if (choosesUndecodableName()) QDialog::accept();
    else QFileDialog::accept();
}

}  // namespace morvane::ui

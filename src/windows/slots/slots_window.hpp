// SPDX-License-Identifier: MIT
#pragma once
// Slots: every state file of the open file's folder at a glance, followed live, with Open,
// Compare and Copy Values to Open File. Not modal: the main window stays usable beside it. Made
// on first use and only hidden when closed.

#include <QByteArray>
#include <QList>
#include <QTimer>
#include <QWidget>

#include "state/posix_calls.hpp"
#include "state/state_file.hpp"
#include "windows/slots/slots_model.hpp"

class QAction;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace morvane::ui {

class UserDialogs;

class SlotsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowsShown = 12;

    // `startFolder` is listed while no file is open; `io` reads the slots.
    SlotsWindow(UserDialogs& dialogs, const QByteArray& startFolder, const PosixCalls& io,
                QWidget* owner);

    // The file open in the main window, as the system names it, or empty for none: its folder is
    // listed, and its row marked.
    void setOpenFile(const QByteArray& path);

    const SlotsModel& model() const { return *model_; }
    QTableView* list() const { return list_; }

    // The row's actions, as their buttons, context-menu entries and keys run them.
    void openSelected();
    void compareSelected();
    void copySelectedValues();

signals:
    // Open: the main window opens the file as File > Open does.
    void openRequested(const QByteArray& path);
    // Copy Values to Open File: the slot's values, read just now, for the main window's boxes.
    void copyValuesRequested(const QString& fromName, const morvane::ValueTexts& texts);

private:
    // The selected rows of the model, in the list's order.
    QList<int> selectedRows() const;
    void enableActions();
    void showSpans();
    void fitColumns();
    void widenNameColumn(int first, int last);
    // The window's size before it is first shown: every column, and about a dozen rows.
    void sizeToColumns();
    void showFolder();
    // The row of the open file becomes the current one while no row is.
    void startOnOpenFile();

    UserDialogs& dialogs_;
    const PosixCalls& io_;
    QByteArray startFolder_;
    QByteArray openPath_;
    SlotsModel* model_;
    QSortFilterProxyModel* sorted_;
    QLabel* lblFolder_;
    QTableView* list_;
    QPushButton* cmdOpen_;
    QPushButton* cmdCompare_;
    QPushButton* cmdCopyValues_;
    QAction* open_;
    QAction* compare_;
    QAction* copyValues_;
    QTimer spansDue_;  // rows with a reason span the value columns, redone once per change
};

}  // namespace morvane::ui

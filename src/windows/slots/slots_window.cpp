// SPDX-License-Identifier: MIT
#include "windows/slots/slots_window.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "document/path_parts.hpp"
#include "document/state_document.hpp"
#include "state/code_tables.hpp"
#include "state/field_differences.hpp"
#include "windows/slots/compare_text.hpp"
#include "windows/slots/natural_order.hpp"
#include "windows/user_dialogs.hpp"

namespace morvane::ui {
namespace {

// Names and values in natural order ("castle.st2" before "castle.st10"), times by time; rows
// that tie, by name.
class NaturalSortModel : public QSortFilterProxyModel {
public:
    // Keeps the model itself as well as wrapping it, so that lessThan can reach each row's names.
    // Sorting goes by kSortRole, not by the shown text.
    NaturalSortModel(SlotsModel* source, QObject* parent)
        : QSortFilterProxyModel(parent), slots_(source) {
        setSourceModel(source);
        setSortRole(SlotsModel::kSortRole);
    }

protected:
    // Qt hands this the model's own indexes, not the list's, so left.row() and right.row() are
    // rows of slots_ as they stand. The order is built in three steps, each used only when the one
    // before ties: the column's value, then the shown name, then the name's bytes.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const QVariant a = left.data(SlotsModel::kSortRole), b = right.data(SlotsModel::kSortRole);
        int order = 0;
        if (a.typeId() == QMetaType::QString) order = naturalCompare(a.toString(), b.toString());
        else order = a.toLongLong() < b.toLongLong() ? -1 : a.toLongLong() > b.toLongLong();
        // In the name column the shown names have just tied, so comparing them again would add
        // nothing. For example, two slots both holding sword 2 fall back to their names here.
        if (order == 0 && left.column() != SlotsModel::kName)
            order =
                naturalCompare(slots_->shownNameAt(left.row()), slots_->shownNameAt(right.row()));
        // Two names that read the same ("caf\xE9" and "caf\uFFFD") by their bytes.
        if (order == 0) return slots_->nameAt(left.row()) < slots_->nameAt(right.row());
        return order < 0;
    }

private:
    const SlotsModel* slots_;
};

// The working folder as the system names it: its name need not be UTF-8.
QByteArray bytesOf(const QString& text) { return QFile::encodeName(text); }

// Returns the text that draws widest in `metrics`. Because the test is strict, the first of
// several equally wide texts wins, and an empty list gives an empty string.
QString widest(const QFontMetrics& metrics, const QStringList& texts) {
    QString found;
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(found)) found = text;
    return found;
}

// Every text a value column can show from a byte: the table's names, or a number up to 255.
QStringList possibleTexts(Control control) {
    QStringList texts{"255"};
    // A control with no table yields only the number.
    if (const CodeTable* table = valueControls()[valueIndex(control)].table)
        for (const std::string_view text : table->texts())
            texts << QString::fromUtf8(text.data(), qsizetype(text.size()));
    return texts;
}

}  // namespace

// model_ is declared and so built before sorted_, which needs it. Both are children of the window
// and go with it.
SlotsWindow::SlotsWindow(UserDialogs& dialogs, const QByteArray& startFolder, const PosixCalls& io,
                         QWidget* owner)
    : QWidget(owner, Qt::Window),
      dialogs_(dialogs),
      io_(io),
      startFolder_(startFolder),
      model_(new SlotsModel(io, this)),
      sorted_(new NaturalSortModel(model_, this)) {
    setObjectName("Slots");
    setWindowTitle("Slots");
    setWindowIcon(QIcon(":/icon_items_16.png"));

    lblFolder_ = new QLabel(this);
    lblFolder_->setObjectName("lblFolder");
    lblFolder_->setTextFormat(Qt::PlainText);
    list_ = new QTableView(this);
    list_->setObjectName("lstSlots");
    // The list shows the sorted proxy, so every row the list or its selection gives must go
    // through mapToSource before it is used with model_.
    list_->setModel(sorted_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTabKeyNavigation(false);  // Tab goes on to the buttons
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    // One line of text a row, with a little air: a dozen rows fit where the style's default
    // height shows eight.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of the font's height plus 8 pixels. sizeToColumns multiplies this by kRowsShown.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 8);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->setSortingEnabled(true);
    // Each time the list is re-sorted, ties fall to NaturalSortModel's name rules, so the order
    // stays the same across refreshes.
    list_->sortByColumn(SlotsModel::kName, Qt::AscendingOrder);
    lblFolder_->setBuddy(list_);  // the list is named by its folder

    cmdOpen_ = new QPushButton("&Open", this);
    cmdOpen_->setObjectName("cmdOpen");
    cmdCompare_ = new QPushButton("&Compare", this);
    cmdCompare_->setObjectName("cmdCompare");
    cmdCopyValues_ = new QPushButton("Copy &Values to Open File", this);
    cmdCopyValues_->setObjectName("cmdCopyValues");
    auto* cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    for (QPushButton* button : {cmdOpen_, cmdCompare_, cmdCopyValues_, cmdClose})
        button->setAutoDefault(false);  // Enter in the list opens the row, nothing else

    // The same actions in the list's context menu, with their keys. Enter is the list's own.
    open_ = new QAction("&Open\tEnter", this);
    compare_ = new QAction("&Compare", this);
    compare_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    copyValues_ = new QAction("Copy &Values to Open File", this);
    copyValues_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    for (QAction* action : {open_, compare_, copyValues_}) {
        // WindowShortcut lets Ctrl+D and Ctrl+Shift+C work from the buttons as well, not only
        // while the list has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        list_->addAction(action);
    }
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOpen_);
    buttons->addWidget(cmdCompare_);
    buttons->addWidget(cmdCopyValues_);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFolder_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    // activated comes from Enter or from the platform's activating click on a row. It goes to the
    // same method as the Open button and menu entry.
    connect(list_, &QAbstractItemView::activated, this, &SlotsWindow::openSelected);
    connect(cmdOpen_, &QPushButton::clicked, this, &SlotsWindow::openSelected);
    connect(open_, &QAction::triggered, this, &SlotsWindow::openSelected);
    connect(cmdCompare_, &QPushButton::clicked, this, &SlotsWindow::compareSelected);
    connect(compare_, &QAction::triggered, this, &SlotsWindow::compareSelected);
    connect(cmdCopyValues_, &QPushButton::clicked, this, &SlotsWindow::copySelectedValues);
    connect(copyValues_, &QAction::triggered, this, &SlotsWindow::copySelectedValues);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    // The current row and the selection can change apart, so both refresh the buttons.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SlotsWindow::enableActions);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SlotsWindow::enableActions);
    // A zero-interval single shot runs once the event loop is free. The many signals one batch of
    // rows can raise therefore redo the spans only once.
    spansDue_.setSingleShot(true);
    spansDue_.setInterval(0);
    connect(&spansDue_, &QTimer::timeout, this, &SlotsWindow::showSpans);
    const auto spansChanged = [this] { spansDue_.start(); };
    connect(sorted_, &QAbstractItemModel::rowsInserted, this, spansChanged);
    connect(sorted_, &QAbstractItemModel::rowsRemoved, this, spansChanged);
    connect(sorted_, &QAbstractItemModel::layoutChanged, this, spansChanged);
    connect(sorted_, &QAbstractItemModel::modelReset, this, spansChanged);
    connect(sorted_, &QAbstractItemModel::dataChanged, this, spansChanged);
    // These are the model's rows, not the list's. first and last therefore feed widenNameColumn
    // straight, and a newly read batch may hold the open file.
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                widenNameColumn(first, last);
                startOnOpenFile();
            });
    // Rows that vanish from the folder may have been selected, which changes what the actions
    // allow.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &SlotsWindow::enableActions);
    connect(model_, &QAbstractItemModel::modelReset, this, &SlotsWindow::fitColumns);
    // Once every row is read, a missing open file no longer holds back the choice of a first row.
    connect(model_, &SlotsModel::filled, this, &SlotsWindow::startOnOpenFile);

    // Columns are fitted before setOpenFile starts listing the start folder, and the first size is
    // taken from them.
    fitColumns();
    setOpenFile({});
    sizeToColumns();
}

// The folder is listed again only when it differs. Opening another file in the same folder just
// moves the mark, and its rows are not read in again.
void SlotsWindow::setOpenFile(const QByteArray& path) {
    openPath_ = path;
    const QByteArray folder = path.isEmpty() ? startFolder_ : folderOf(path);
    if (folder != model_->folder()) {
        model_->setFolder(folder);
        showFolder();
    }
    model_->setOpenName(path.isEmpty() ? QByteArray() : nameOf(path));
    // The marked row may have changed, so every row is measured again. With no rows, last is -1
    // and no name is measured.
    widenNameColumn(0, model_->rowCount() - 1);
    enableActions();
}

void SlotsWindow::showFolder() {
    QByteArray folder = model_->folder();
    // "." shows as the full working folder.
    if (folder == ".") folder = bytesOf(QDir::currentPath());
    // The home folder as a shell writes it: "~/Games/saves".
    const QByteArray home = bytesOf(QDir::homePath());
    // For example, with home "/home/u", "/home/u/Games/saves" becomes "~/Games/saves". Because the
    // test asks for a '/' after home, the home folder itself and a folder such as "/home/u2" stay
    // written out in full.
    if (folder.startsWith(home + '/')) folder = '~' + folder.mid(home.size());
    lblFolder_->setText("State files in " + shownName(folder) + ":");
}

void SlotsWindow::startOnOpenFile() {
    // A current row the user chose is kept, and with no rows there is nothing to pick.
    if (list_->currentIndex().isValid() || model_->rowCount() == 0) return;
    int row = -1;
    for (int i = 0; i < model_->rowCount() && row < 0; ++i)
        if (model_->isOpenFile(i)) row = i;
    if (row < 0 && model_->filling()) return;  // the open file may come yet
    const QModelIndex at =
        row >= 0 ? sorted_->mapFromSource(model_->index(row, 0)) : sorted_->index(0, 0);
    list_->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// selectedRows(kName) gives one index per fully selected row. These are sorted by their place in
// the list and then mapped, so "first" and "second" in Compare follow what the user sees.
QList<int> SlotsWindow::selectedRows() const {
    QList<int> rows;
    QModelIndexList selected = list_->selectionModel()->selectedRows(SlotsModel::kName);
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : selected) rows << sorted_->mapToSource(index).row();
    return rows;
}

// Open needs exactly one row. Compare needs one or two. Copy Values needs one row and a file open
// to copy into.
void SlotsWindow::enableActions() {
    const qsizetype selected = selectedRows().size();
    const bool one = selected == 1;
    for (auto* action : {open_}) action->setEnabled(one);
    cmdOpen_->setEnabled(one);
    compare_->setEnabled(one || selected == 2);
    cmdCompare_->setEnabled(one || selected == 2);
    copyValues_->setEnabled(one && !openPath_.isEmpty());
    cmdCopyValues_->setEnabled(one && !openPath_.isEmpty());
}

void SlotsWindow::openSelected() {
    const QList<int> rows = selectedRows();
    // Reached from the key and activation too, which the enabling does not stop, so the count is
    // checked again.
    if (rows.size() != 1) return;
    emit openRequested(model_->pathAt(rows.front()));
}

void SlotsWindow::compareSelected() {
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || rows.size() > 2) return;
    // Two rows are compared with each other in list order. A single row is compared with the open
    // file, unless it is that file; in that case, or with no file open, the user is told what to
    // select.
    QByteArray first = model_->pathAt(rows.front()), second;
    QString firstName = model_->shownNameAt(rows.front()), secondName;
    if (rows.size() == 2) {
        second = model_->pathAt(rows.back());
        secondName = model_->shownNameAt(rows.back());
    } else if (!openPath_.isEmpty() && !model_->isOpenFile(rows.front())) {
        second = openPath_;
        secondName = shownFileName(openPath_);
    } else {
        dialogs_.inform(this, "Compare",
                        openPath_.isEmpty()
                            ? "Select two slots to compare them, or open a state file to "
                              "compare a slot with it."
                            : "\"" + firstName +
                                  "\" is the open file. Select another slot to "
                                  "compare with it, or two slots.");
        return;
    }
    // Both files are read now, not taken from the row's texts. A StateError from either read shows
    // only the failure and no comparison.
    try {
        const FieldBytes a = ReadFieldBytes(first.toStdString(), io_);
        const FieldBytes b = ReadFieldBytes(second.toStdString(), io_);
        dialogs_.inform(this, "Compare",
                        compareText(firstName, secondName, fieldDifferences(a, b)));
    } catch (const StateError& error) {
        dialogs_.reportFailure(this, "Compare Failed", QString::fromUtf8(error.what()));
    }
}

void SlotsWindow::copySelectedValues() {
    const QList<int> rows = selectedRows();
    // Copy Values has the same row count and open-file checks as its buttons, since keys can call
    // it directly.
    if (rows.size() != 1 || openPath_.isEmpty()) return;
    try {
        // Read now: the values the slot holds at this moment, as File > Open would show them.
        const FieldBytes bytes = ReadFieldBytes(model_->pathAt(rows.front()).toStdString(), io_);
        emit copyValuesRequested(model_->shownNameAt(rows.front()), valueTextsOf(bytes));
    } catch (const StateError& error) {
        dialogs_.reportFailure(this, "Copy Values Failed", QString::fromUtf8(error.what()));
    }
}

void SlotsWindow::showSpans() {
    // A file that holds no values says why across the value columns.
    list_->clearSpans();
    for (int row = 0; row < sorted_->rowCount(); ++row) {
        const int source = sorted_->mapToSource(sorted_->index(row, 0)).row();
        if (!model_->reasonAt(source).isEmpty())
            list_->setSpan(row, SlotsModel::kFirstValue, 1,
                           SlotsModel::kColumnCount - SlotsModel::kFirstValue);
    }
}

void SlotsWindow::fitColumns() {
    // Wide enough for every text a column can show, at the font in use; the name column grows
    // with the names (widenNameColumn).
    QHeaderView* header = list_->horizontalHeader();
    const QFontMetrics metrics(list_->font());
    // Room around the text: the focus frame's margin on each side plus two average characters.
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) +
                        metrics.averageCharWidth() * 2;
    const auto fit = [&](int column, const QStringList& texts) {
        const int text = metrics.horizontalAdvance(widest(metrics, texts)) + padding;
        // A column never gets narrower than its header needs.
        header->resizeSection(column, std::max(header->sectionSizeHint(column), text));
    };
    const QLocale locale;
    fit(SlotsModel::kWritten,
        {locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat)});
    for (int i = 0; i < int(SlotsModel::kShownValues.size()); ++i)
        fit(SlotsModel::kFirstValue + i, possibleTexts(SlotsModel::kShownValues[std::size_t(i)]));
    fit(SlotsModel::kName, {"castle.st10"});
    // Before the window is first shown, it takes its size from the new columns. Once shown, the
    // user's size stays.
    if (!isVisible()) sizeToColumns();
}

void SlotsWindow::widenNameColumn(int first, int last) {
    QFont bold = list_->font();
    bold.setBold(true);
    // Names are measured in bold, so a name still fits when its row is drawn bold.
    const QFontMetrics metrics(bold);
    int wanted = 0;
    for (int row = first; row <= last; ++row)
        wanted = std::max(wanted, metrics.horizontalAdvance(
                                      model_->index(row, SlotsModel::kName).data().toString()));
    wanted += 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) +
              metrics.averageCharWidth() * 2;
    // A very long name does not push the values out of the window; it is cut, and its row still
    // reads it whole.
    wanted = std::min(wanted, metrics.averageCharWidth() * 48);
    QHeaderView* header = list_->horizontalHeader();
    // The column only grows: a batch of shorter names, or removed rows, never narrows it.
    if (wanted <= header->sectionSize(SlotsModel::kName)) return;
    header->resizeSection(SlotsModel::kName, wanted);
    if (!isVisible()) return sizeToColumns();
    // Shown: wider by what the longer name needs, so that every column stays in view.
    if (const int lacking = header->length() - list_->viewport()->width(); lacking > 0)
        resize(width() + lacking, height());
}

void SlotsWindow::sizeToColumns() {
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * list_->frameWidth();
    // The scroll bar's width is counted even when the bar is hidden, so the last column still
    // shows once enough rows arrive to need it.
    const int width = list_->horizontalHeader()->length() +
                      list_->verticalScrollBar()->sizeHint().width() + frame + margins.left() +
                      margins.right();
    const int listHeight = list_->horizontalHeader()->sizeHint().height() +
                           kRowsShown * list_->verticalHeader()->defaultSectionSize() + frame;
    // The layout holds three items, the label, the list and the button row, so there are two
    // spacings between them. The button row's height is taken from the Open button.
    const int height = margins.top() + lblFolder_->sizeHint().height() + listHeight +
                       cmdOpen_->sizeHint().height() + 2 * layout()->spacing() + margins.bottom();
    resize(std::max(width, layout()->minimumSize().width()), height);
}

}  // namespace morvane::ui

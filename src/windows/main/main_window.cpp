// SPDX-License-Identifier: MIT
#include "windows/main/main_window.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <stdexcept>

#include "state/code_tables.hpp"
#include "state/disk_changes.hpp"
#include "windows/announcer.hpp"
#include "windows/info/about_window.hpp"
#include "windows/info/walkthrough_window.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/change_announcements.hpp"
#include "windows/main/file_changed_question.hpp"
#include "windows/open_dialog/open_state_dialog.hpp"
#include "windows/open_dialog/system_path.hpp"
#include "windows/user_dialogs.hpp"
#include "windows/widgets/controls.hpp"
#include "windows/widgets/list_entries.hpp"
#include "windows/widgets/window_placement.hpp"

namespace morvane::ui {
namespace {

// The value boxes of the main window show their texts either way, list or number box.
QString textOf(const QComboBox* box) { return box->currentText(); }
QString textOf(const QLineEdit* box) { return box->text(); }
void setTextOf(QComboBox* box, const QString& text) { box->setEditText(text); }
void setTextOf(QLineEdit* box, const QString& text) { box->setText(text); }

// Calls `use` with the main window's box that shows the value control `control`.
template <class Use>
void withMainValueBox(const MainControls& controls, Control control, Use use) {
    switch (control) {
    case Control::cmbA: return use(controls.cmbA);
    case Control::cmbB: return use(controls.cmbB);
    case Control::txtSword: return use(controls.txtSword);
    case Control::txtShield: return use(controls.txtShield);
    case Control::txtBracelet: return use(controls.txtBracelet);
    case Control::cmbTunic: return use(controls.cmbTunic);
    case Control::txtSmallKeys: return use(controls.txtSmallKeys);
    default: throw std::logic_error("not a value box of the main window");
    }
}

// A box's value as the state library counts it: 0 unticked, 1 ticked, 2 grayed.
int tickValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    case Qt::Unchecked: break;
    }
    return 0;
}

}  // namespace

MainWindow::MainWindow(UserDialogs& dialogs, const PosixCalls& io)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      io_(io) {
    setObjectName("Form1");
    setWindowTitle("Morvane");
    setWindowIcon(QIcon(":/icon_main_32.png"));

    auto* client = new QWidget(this);
    client->setFixedSize(pixels(kMainClientWidth), pixels(kMainClientHeight));
    setCentralWidget(client);
    controls_ = buildControls(client, mainWindowControls());
    buildMenus();

    controls_.cmbA->setEntries(listEntries(HeldItemCodes));
    controls_.cmbB->setEntries(listEntries(HeldItemCodes));
    controls_.cmbTunic->setEntries(tunicListEntries());
    labelControl(controls_.Label2, controls_.cmbA);
    labelControl(controls_.Label3, controls_.cmbB);
    labelControl(controls_.Label14, controls_.txtSword);
    labelControl(controls_.Label15, controls_.txtShield);
    labelControl(controls_.Label16, controls_.txtBracelet);
    labelControl(controls_.Label1, controls_.txtSmallKeys);
    // The tunic box has no label of its own: the caption of its frame names it, as Qt relates
    // every control to the frame around it.
    // Command1 gets no accessible name, so that a screen reader reads its caption, OFF or ON,
    // under its frame's; as a checkable button it is heard as a check box, checked when ON.
    controls_.Command1->setCheckable(true);

    const QPixmap heart(":/heart.gif");
    for (std::size_t i = 0; i < controls_.picHeart.size(); ++i) {
        controls_.picHeart[i]->setPixmap(heart);
        controls_.picHeart[i]->setAccessibleName(QString("Heart %1").arg(i + 1));
    }
    controls_.Picture1->setPixmap(QPixmap(":/gem.gif"));
    controls_.Picture1->setAccessibleName("Rupees");

    connect(option(Control::chkHearts), &QCheckBox::clicked, this, &MainWindow::chkHearts_Click);
    connect(option(Control::chkRupees), &QCheckBox::clicked, this, &MainWindow::chkRupees_Click);
    connect(option(Control::chkLeaves), &QCheckBox::clicked, this, &MainWindow::chkLeaves_Click);
    connect(controls_.Command1, &QPushButton::clicked, this, &MainWindow::Command1_Click);

    connect(&follower_, &FileFollower::changed, this, &MainWindow::followFileChange);

    Form_Load();
    fixSizeAndCenter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    mnuLoad = mnuFile->addAction("&Open", QKeySequence(Qt::CTRL | Qt::Key_O), this,
                                 &MainWindow::mnuLoad_Click);
    mnuSave = mnuFile->addAction("&Save", QKeySequence(Qt::CTRL | Qt::Key_S), this,
                                 &MainWindow::mnuSave_Click);
    mnuSep = mnuFile->addSeparator();
    mnuExit = mnuFile->addAction("&Exit", QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                                 &MainWindow::mnuExit_Click);
    mnuEditors = menuBar()->addMenu("&Editors");
    mnuEditors->setObjectName("mnuEditors");
    mnuItem = mnuEditors->addAction("&Item Editor", this, &MainWindow::mnuItem_Click);
    mnuAbout = menuBar()->addAction("&About", this, &MainWindow::mnuAbout_Click);

    const std::pair<QAction*, const char*> names[] = {{mnuLoad, "mnuLoad"}, {mnuSave, "mnuSave"},
                                                      {mnuSep, "mnuSep"},   {mnuExit, "mnuExit"},
                                                      {mnuItem, "mnuItem"}, {mnuAbout, "mnuAbout"}};
    for (const auto& [action, name] : names) action->setObjectName(name);
}

void MainWindow::Form_Load() {
    for (int i = kHeartsShownAtStart; i < kHeartCount; ++i)
        controls_.picHeart[static_cast<std::size_t>(i)]->hide();
}

ItemEditorWindow* MainWindow::itemEditor() {
    // Made when first needed rather than at start, which the first paint does not need; it is
    // never shown before the Item Editor command.
    if (!Form2) Form2 = new ItemEditorWindow(this);
    return Form2;
}

QFileDialog& MainWindow::openDialog() {
    if (!cd) cd = std::make_unique<OpenStateDialog>(this, &plainIcons_);
    return *cd;
}

QString MainWindow::valueText(Control control) {
    if (ItemEditorWindow::shows(control)) return itemEditor()->text(control);
    QString text;
    withMainValueBox(controls_, control, [&text](const auto* box) { text = textOf(box); });
    return text;
}

void MainWindow::setValueText(Control control, const QString& text) {
    // The same text again tells screen readers of a change that is none: a reload or a save's
    // read-back would flood them with the events of 18 boxes, and Orca drops what a flood holds.
    if (valueText(control) == text) return;
    if (ItemEditorWindow::shows(control)) {
        itemEditor()->setText(control, text);
        return;
    }
    withMainValueBox(controls_, control, [&text](auto* box) { setTextOf(box, text); });
}

std::optional<QString> MainWindow::loadIntoControls(const QString& path) {
    const QByteArray bytes = systemPath(path);
    try {
        showLoaded(LoadState(bytes.toStdString(), io_));
    } catch (const StateError& error) {
        return QString::fromUtf8(error.what());
    }
    cdFileName = StatePath = path;
    follower_.follow(bytes);  // from here on: what happened to the file before is known
    setChangedOnDisk(false);
    return std::nullopt;
}

void MainWindow::showLoaded(const LoadedState& loaded) {
    for (std::size_t i = 0; i < kValueControlCount; ++i)
        setValueText(valueControl(i), QString::fromUtf8(loaded.texts[i]));
    // Read back from the boxes, exactly as they now show the texts.
    textsAtLoad_ = currentTexts();
    fieldsAtLoad_ = loaded.savedFields;
}

ValueTexts MainWindow::currentTexts() {
    ValueTexts texts;
    for (std::size_t i = 0; i < kValueControlCount; ++i)
        texts[i] = valueText(valueControl(i)).toStdString();
    return texts;
}

SaveInput MainWindow::currentSaveInput() {
    SaveInput input;
    input.texts = currentTexts();
    for (std::size_t i = 0; i < kOptionCount; ++i) input.ticks[i] = tickValue(controls_.options[i]);
    input.endingCaption = controls_.Command1->text().toStdString();
    return input;
}

bool MainWindow::asLoaded(const StateOnDisk& now) const {
    return now.presence == StateOnDisk::Presence::Present && now.state.savedFields == fieldsAtLoad_;
}

void MainWindow::setChangedOnDisk(bool changed) {
    const bool appears = changed && !changedOnDisk_;
    changedOnDisk_ = changed;
    if (StatePath.isEmpty()) return;  // "Morvane" until a file is loaded
    if (appears) announce(*this, changedOnDiskAnnouncement(QFileInfo(StatePath).fileName()));
    const QString flag = changed ? " (changed on disk)" : "";
    setWindowTitle(QFileInfo(StatePath).fileName() + flag + " \u2014 Morvane");
}

void MainWindow::followFileChange() {
    StateOnDisk now;
    try {
        now = ReadStateOnDisk(systemPath(StatePath).toStdString(), io_);
    } catch (const StateError&) {
        setChangedOnDisk(true);  // unreadable now: Save will say why
        return;
    }
    if (asLoaded(now)) {  // touched, or written with the same values
        setChangedOnDisk(false);
        return;
    }
    if (now.presence == StateOnDisk::Presence::Present &&
        !valuesEdited(textsAtLoad_, currentTexts())) {
        const SavedFieldBytes kept = fieldsAtLoad_;
        showLoaded(now.state);  // the options and the ending switch stay the user's
        setChangedOnDisk(false);
        announce(*this, reloadAnnouncement(QFileInfo(StatePath).fileName(), kept, fieldsAtLoad_));
        return;
    }
    // Never a message here: the player may be typing.
    setChangedOnDisk(true);
}

FileChangedAnswer MainWindow::askAboutChange(const StateOnDisk& now, const SaveInput& input) {
    const auto changes = now.presence == StateOnDisk::Presence::Present
                             ? changesOnDisk(fieldsAtLoad_, now.state.savedFields, input)
                             : std::vector<FieldChange>{};
    return dialogs_.askFileChanged(this, "File Changed",
                                   fileChangedText(QFileInfo(StatePath).fileName(), now, changes),
                                   now.presence == StateOnDisk::Presence::Present);
}

std::optional<QString> MainWindow::loadStateFile(const QByteArray& path) {
    return loadIntoControls(QFile::decodeName(path));
}

bool MainWindow::openStateFile(const QByteArray& path) {
    if (const auto error = loadStateFile(path)) {
        dialogs_.reportFailure(this, "Open Failed", *error);
        // Stay on the last file that loaded, so a later Save never writes into this one.
        if (cd && !cdFileName.isEmpty()) cd->selectFile(cdFileName);
        return false;
    }
    return true;
}

void MainWindow::mnuLoad_Click() {
    QFileDialog& dialog = openDialog();
    // Cancel keeps the dialog's file name, so the last file is read again.
    const QString chosen = dialogs_.runOpenDialog(dialog).value_or(cdFileName);
    if (chosen.isEmpty()) return;
    openStateFile(systemPath(chosen));
}

void MainWindow::mnuSave_Click() {
    StatePath = cdFileName;
    if (StatePath.isEmpty()) {
        dialogs_.inform(this, "Load First", "Load a State First");
        return;
    }
    const std::string path = systemPath(StatePath).toStdString();
    const SaveInput input = currentSaveInput();
    try {
        ConvertValues(input.texts);  // a value that does not fit fails before the question
        // The emulator rewrites this file whenever the player saves state; never write the
        // values shown here over newer ones without asking. A write by another program between
        // this read and the save's writes goes unseen; the file is not locked.
        const StateOnDisk now = ReadStateOnDisk(path, io_);
        if (!asLoaded(now)) {
            switch (askAboutChange(now, input)) {
            case FileChangedAnswer::Cancel: return;
            case FileChangedAnswer::Reload:
                if (const auto error = loadIntoControls(StatePath))
                    dialogs_.reportFailure(this, "Open Failed", *error);
                return;
            case FileChangedAnswer::Save: break;
            }
        }
        SaveState(path, input, io_);
    } catch (const StateError& error) {
        dialogs_.reportFailure(this, "Save Failed", QString::fromUtf8(error.what()));
        return;
    }
    if (const auto error = loadIntoControls(StatePath)) {
        dialogs_.reportFailure(this, "Save Failed",
                               "The file was saved, but reading it back failed: " + *error);
        return;
    }
    dialogs_.inform(this, "File Saved", "File Saved Successfully!");
}

void MainWindow::mnuExit_Click() {
    if (Form2) Form2->hide();
    QApplication::quit();
}

void MainWindow::mnuItem_Click() { itemEditor()->exec(); }

void MainWindow::mnuAbout_Click() {
    AboutWindow about(this);
    about.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QApplication::quit();
}

void MainWindow::chkHearts_Click() {
    const bool ticked = option(Control::chkHearts)->checkState() == Qt::Checked;
    for (int i = kHeartsShownAtStart; i < kHeartCount; ++i)
        controls_.picHeart[static_cast<std::size_t>(i)]->setVisible(ticked);
}

void MainWindow::chkRupees_Click() {
    const bool ticked = option(Control::chkRupees)->checkState() == Qt::Checked;
    controls_.Label4->setText(ticked ? "- 999" : "- 0");
}

void MainWindow::chkLeaves_Click() {
    if (option(Control::chkLeaves)->checkState() != Qt::Checked) return;
    const bool wantsWalkthrough = dialogs_.askYesNo(
        this, "Slime Key Info",
        "You will only get the Slime Key after you have given Richard the Five Golden Leaves.\n"
        "Would you like to read a little walkthrough snipplet on how to get it?");
    if (!wantsWalkthrough) return;
    WalkthroughWindow walkthrough(dialogs_, this);
    walkthrough.exec();
}

void MainWindow::Command1_Click() {
    CommandButton* button = controls_.Command1;
    button->setText(button->text() == "OFF" ? "ON" : "OFF");
    // Checked while it shows ON, so that a screen reader hears the switch turn.
    button->setChecked(button->text() == "ON");
}

}  // namespace morvane::ui

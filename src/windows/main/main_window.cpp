// SPDX-License-Identifier: MIT
#include "windows/main/main_window.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <stdexcept>

#include "state/code_tables.hpp"
#include "state/disk_changes.hpp"
#include "state/option_captions.hpp"
#include "state/restore.hpp"
#include "windows/announcer.hpp"
#include "windows/info/about_window.hpp"
#include "windows/info/walkthrough_window.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/asking.hpp"
#include "windows/main/change_announcements.hpp"
#include "windows/main/file_changed_question.hpp"
#include "windows/open_dialog/folder_entries.hpp"
#include "windows/open_dialog/open_state_dialog.hpp"
#include "windows/slots/slots_window.hpp"
#include "windows/user_dialogs.hpp"
#include "windows/widgets/controls.hpp"
#include "windows/widgets/late_alt_guard.hpp"
#include "windows/widgets/list_entries.hpp"
#include "windows/widgets/state_file_drop.hpp"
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

QString quoted(const QString& name) { return "\"" + name + "\""; }

// The gem's name with the amount shown beside it ("- 999"), as a screen reader says it.
QString rupeesName(const QLabel* amount) {
    return "Rupees, " + QString(amount->text()).remove("- ");
}

QString labelText(std::string_view label) {
    return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

}  // namespace

MainWindow::MainWindow(UserDialogs& dialogs, const PosixCalls& io)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      document_(io) {
    setObjectName("Form1");
    setWindowTitle("Morvane");
    setWindowIcon(QIcon(":/icon_main_32.png"));

    auto* client = new QWidget(this);
    client->setFixedSize(pixels(kMainClientWidth), pixels(kMainClientHeight));
    setCentralWidget(client);
    controls_ = buildControls(client, mainWindowControls());
    buildMenus();
    installLateAltGuard();  // the menus stay open with a screen reader running

    controls_.cmbA->setEntries(listEntries(HeldItemCodes));
    controls_.cmbB->setEntries(listEntries(HeldItemCodes));
    controls_.cmbTunic->setEntries(tunicListEntries());
    labelControl(controls_.Label2, controls_.cmbA);
    labelControl(controls_.Label3, controls_.cmbB);
    labelControl(controls_.Label14, controls_.txtSword);
    labelControl(controls_.Label15, controls_.txtShield);
    labelControl(controls_.Label16, controls_.txtBracelet);
    labelControl(controls_.Label1, controls_.txtSmallKeys);
    // The tunic box has no label of its own. Qt relates it to the frame around it, but a screen
    // reader leaves out a label that encloses the box and reads the value in its place, so the
    // box carries its name itself, the one its messages use.
    auto* tunicLabel = new QLabel("Tunic", controls_.cmbTunic->parentWidget());
    tunicLabel->hide();
    labelControl(tunicLabel, controls_.cmbTunic);
    // The ending switch is heard as one switch: by its frame's caption, with its own caption,
    // OFF or ON, as what it says of itself.
    controls_.Command1->setAccessibleName(controls_.Frame8->title());
    controls_.Command1->setAccessibleDescription(controls_.Command1->text());

    const QPixmap heart(":/heart.gif");
    for (std::size_t i = 0; i < controls_.picHeart.size(); ++i) {
        controls_.picHeart[i]->setPixmap(heart);
        controls_.picHeart[i]->setAccessibleName(QString("Heart %1").arg(i + 1));
    }
    controls_.Picture1->setPixmap(QPixmap(":/gem.gif"));
    controls_.Picture1->setAccessibleName(rupeesName(controls_.Label4));

    connect(option(Control::chkHearts), &QCheckBox::clicked, this, &MainWindow::chkHearts_Click);
    connect(option(Control::chkRupees), &QCheckBox::clicked, this, &MainWindow::chkRupees_Click);
    connect(option(Control::chkLeaves), &QCheckBox::clicked, this, &MainWindow::chkLeaves_Click);
    connect(controls_.Command1, &QPushButton::clicked, this, &MainWindow::Command1_Click);

    // Every edit shows in the title at once, and so does taking it back.
    for (QComboBox* box : {controls_.cmbA, controls_.cmbB, controls_.cmbTunic})
        connect(box, &QComboBox::editTextChanged, this, &MainWindow::showModified);
    for (QLineEdit* box :
         {controls_.txtSword, controls_.txtShield, controls_.txtBracelet, controls_.txtSmallKeys})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::showModified);
    for (QCheckBox* box : controls_.options)
        connect(box, &QCheckBox::stateChanged, this, &MainWindow::showModified);
    captionAsSaved_ = controls_.Command1->text();

    connect(&document_, &StateDocument::lookedAgain, this, &MainWindow::followFileChange);
    new StateFileDrop(this, [this](const QByteArray& path) { openDropped(path); });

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
    mnuRestore = mnuFile->addAction("&Restore Backup\u2026", this, &MainWindow::mnuRestore_Click);
    mnuRestore->setEnabled(false);  // until a file with a backup is open
    connect(mnuFile, &QMenu::aboutToShow, this, &MainWindow::enableRestore);
    mnuSep = mnuFile->addSeparator();
    mnuExit = mnuFile->addAction("&Exit", QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                                 &MainWindow::mnuExit_Click);
    mnuEditors = menuBar()->addMenu("&Editors");
    mnuEditors->setObjectName("mnuEditors");
    mnuItem = mnuEditors->addAction("&Item Editor", this, &MainWindow::mnuItem_Click);
    mnuSlots = mnuEditors->addAction("&Slots", QKeySequence(Qt::CTRL | Qt::Key_L), this,
                                     &MainWindow::mnuSlots_Click);
    mnuSlots->setObjectName("mnuSlots");
    mnuAbout = menuBar()->addAction("&About", this, &MainWindow::mnuAbout_Click);

    const std::pair<QAction*, const char*> names[] = {
        {mnuLoad, "mnuLoad"}, {mnuSave, "mnuSave"}, {mnuRestore, "mnuRestore"}, {mnuSep, "mnuSep"},
        {mnuExit, "mnuExit"}, {mnuItem, "mnuItem"}, {mnuAbout, "mnuAbout"}};
    for (const auto& [action, name] : names) action->setObjectName(name);
}

void MainWindow::Form_Load() {
    for (int i = kHeartsShownAtStart; i < kHeartCount; ++i)
        controls_.picHeart[static_cast<std::size_t>(i)]->hide();
}

ItemEditorWindow* MainWindow::itemEditor() {
    // Made when first needed rather than at start or at a load, which the first paint does not
    // need; it is never shown before the Item Editor command.
    if (!Form2) {
        Form2 = new ItemEditorWindow(this);
        new StateFileDrop(Form2, [this](const QByteArray& path) { openDropped(path); });
        for (std::size_t i = 0; i < kValueControlCount; ++i)
            if (itemTextsBeforeMade_[i]) Form2->setText(valueControl(i), *itemTextsBeforeMade_[i]);
        itemTextsBeforeMade_ = {};
        connect(Form2, &ItemEditorWindow::textChanged, this, &MainWindow::showModified);
    }
    return Form2;
}

QString MainWindow::valueText(Control control) {
    if (ItemEditorWindow::shows(control)) {
        // Kept only until the item editor is made.
        if (const auto& kept = itemTextsBeforeMade_[valueIndex(control)]) return *kept;
        return itemEditor()->text(control);
    }
    QString text;
    withMainValueBox(controls_, control, [&text](const auto* box) { text = textOf(box); });
    return text;
}

void MainWindow::setValueText(Control control, const QString& text) {
    // The same text again tells screen readers of a change that is none: a reload or a save's
    // read-back would flood them with the events of 18 boxes, and Orca drops what a flood holds.
    if (ItemEditorWindow::shows(control)) {
        // A load needs no item editor yet: it gets the texts when it is made.
        if (!Form2) itemTextsBeforeMade_[valueIndex(control)] = text;
        else if (Form2->text(control) != text) Form2->setText(control, text);
        return;
    }
    withMainValueBox(controls_, control, [&text](auto* box) {
        if (textOf(box) != text) setTextOf(box, text);
    });
}

void MainWindow::showTexts(const ValueTexts& texts) {
    for (std::size_t i = 0; i < kValueControlCount; ++i)
        setValueText(valueControl(i), QString::fromUtf8(texts[i]));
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

void MainWindow::showTitle() {
    if (!document_.isOpen()) return;  // "Morvane" until a file is loaded
    flagShown_ = document_.changedOnDisk();
    const QString flag = flagShown_ ? " (changed on disk)" : "";
    // "[*]" is where Qt shows the edits' "*"; a name's own "[*]" is written twice to stay text.
    QString name = document_.fileName();
    name.replace("[*]", "[*][*]");
    setWindowTitle(name + "[*]" + flag + " \u2014 Morvane");
    showModified();
    enableRestore();
}

UnsavedChanges MainWindow::unsavedChanges() {
    UnsavedChanges changes;
    if (!document_.isOpen()) return changes;  // nothing to save into
    const ValueTexts& loaded = document_.atLoad().texts;
    for (std::size_t i = 0; i < kValueControlCount; ++i)
        if (valueText(valueControl(i)).toStdString() != loaded[i])
            changes.values << labelText(valueControls()[i].label);
    for (std::size_t i = 0; i < kOptionCount; ++i)
        if (tickValue(controls_.options[i]) != ticksAsSaved_[i])
            changes.options << labelText(kOptionCaptions[i]);
    changes.endingSwitch = controls_.Command1->text() != captionAsSaved_;
    return changes;
}

void MainWindow::showModified() {
    // Not before the title names the file: a load's texts arrive before its title.
    if (document_.isOpen() && windowTitle().contains("[*]"))
        setWindowModified(unsavedChanges().any());
}

void MainWindow::takeViewAsSaved() {
    for (std::size_t i = 0; i < kOptionCount; ++i)
        ticksAsSaved_[i] = tickValue(controls_.options[i]);
    captionAsSaved_ = controls_.Command1->text();
}

void MainWindow::enableRestore() { mnuRestore->setEnabled(document_.hasBackup()); }

void MainWindow::followFileChange() {
    if (questionsOpen_ > 0) {  // the view stays as the open question showed it
        lookWaiting_ = true;
        return;
    }
    // Never a message box here, the player may be typing: what Morvane did is announced.
    if (document_.newerOnDisk() && !valuesEdited(document_.atLoad().texts, currentTexts())) {
        const SavedFieldBytes kept = document_.atLoad().savedFields;
        showTexts(document_.newerOnDisk()->texts);  // the options and the ending switch stay
        document_.acceptNewerOnDisk();
        showTitle();  // and the edit marker, now told from the newer values
        announce(*this,
                 reloadAnnouncement(document_.fileName(), kept, document_.atLoad().savedFields));
        return;
    }
    const bool flaggedBefore = flagShown_;
    showTitle();
    if (flagShown_ && !flaggedBefore)
        announce(*this, changedOnDiskAnnouncement(document_.fileName()));
}

std::optional<QString> MainWindow::loadStateFile(const QByteArray& path) {
    try {
        showTexts(document_.open(path).texts);
    } catch (const StateError& error) {
        return QString::fromUtf8(error.what());
    }
    dialogFolder_ = document_.folder();
    takeViewAsSaved();
    showTitle();
    return std::nullopt;
}

bool MainWindow::openStateFile(const QByteArray& path) {
    if (const auto error = loadStateFile(path)) {
        asking([&] { dialogs_.reportFailure(this, "Open Failed", *error); });
        return false;
    }
    return true;
}

void MainWindow::openDropped(const QByteArray& path) {
    if (!maySetEditsAside("opening " + quoted(shownFileName(path)), "&Discard")) return;
    openStateFile(path);
}

void MainWindow::reloadView() {
    try {
        showTexts(document_.reload().texts);
        takeViewAsSaved();
    } catch (const StateError& error) {
        asking(
            [&] { dialogs_.reportFailure(this, "Open Failed", QString::fromUtf8(error.what())); });
    }
    showTitle();
}

bool MainWindow::maySetEditsAside(const QString& beforeWhat, const QString& discardText) {
    const UnsavedChanges changes = unsavedChanges();
    if (!changes.any()) return true;
    const QString text = saveChangesText(document_.fileName(), beforeWhat, changes);
    switch (asking(
        [&] { return dialogs_.askSaveChanges(this, "Unsaved Changes", text, discardText); })) {
    case SaveChangesAnswer::Save: return save();  // a failed or cancelled save stops here
    case SaveChangesAnswer::Discard: return true;
    case SaveChangesAnswer::Cancel: break;
    }
    return false;
}

void MainWindow::mnuLoad_Click() {
    // Made for this Open alone, so that no folder is watched once it closes; it starts on the
    // open file, or in the folder it was last left in.
    OpenStateDialog dialog(this, dialogFolder_,
                           document_.isOpen() ? QFile::decodeName(document_.path()) : QString());
    std::optional<QByteArray> chosen;
    try {
        chosen = dialogs_.runOpenDialog(dialog);
    } catch (const AmbiguousName& error) {
        asking(
            [&] { dialogs_.reportFailure(this, "Open Failed", QString::fromUtf8(error.what())); });
        return;
    }
    dialogFolder_ = dialog.directory().absolutePath();
    if (!chosen) return;  // Cancel changes nothing and reads nothing
    if (!maySetEditsAside("opening " + quoted(shownFileName(*chosen)), "&Discard")) return;
    openStateFile(*chosen);
}

void MainWindow::mnuExit_Click() {
    if (!maySetEditsAside("closing", "Close &without Saving")) return;
    if (Form2) Form2->hide();
    QApplication::exit(0);
}

void MainWindow::mnuItem_Click() { itemEditor()->exec(); }

SlotsWindow* MainWindow::slotsWindow() {
    if (slots_) return slots_;
    // With no file open it lists the folder Morvane was started in.
    slots_ = new SlotsWindow(dialogs_, ".", document_.calls(), this);
    slots_->setOpenFile(document_.path());
    connect(&document_, &StateDocument::opened, slots_,
            [this] { slots_->setOpenFile(document_.path()); });
    connect(slots_, &SlotsWindow::openRequested, this, [this](const QByteArray& path) {
        openDropped(path);  // as File > Open once its dialog has chosen the file
        if (document_.path() == path) activateWindow();
    });
    connect(slots_, &SlotsWindow::copyValuesRequested, this,
            [this](const QString& fromName, const ValueTexts& texts) {
                if (takeValuesAsEdits(texts, fromName)) activateWindow();
            });
    return slots_;
}

void MainWindow::mnuSlots_Click() {
    SlotsWindow* window = slotsWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

bool MainWindow::takeValuesAsEdits(const ValueTexts& texts, const QString& fromName) {
    if (!document_.isOpen()) {
        asking([&] { dialogs_.inform(this, "Load First", "Load a State First"); });
        return false;
    }
    if (!maySetEditsAside("copying the values of " + quoted(fromName), "&Discard")) return false;
    showTexts(texts);  // the ticks and the ending switch stay: they are what Save applies
    showModified();
    return true;
}

void MainWindow::mnuAbout_Click() {
    AboutWindow about(this);
    about.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!maySetEditsAside("closing", "Close &without Saving")) return event->ignore();
    event->accept();
    QApplication::exit(0);  // quit() would close every window again, and ask again
}

void MainWindow::chkHearts_Click() {
    const bool ticked = option(Control::chkHearts)->checkState() == Qt::Checked;
    for (int i = kHeartsShownAtStart; i < kHeartCount; ++i)
        controls_.picHeart[static_cast<std::size_t>(i)]->setVisible(ticked);
}

void MainWindow::chkRupees_Click() {
    const bool ticked = option(Control::chkRupees)->checkState() == Qt::Checked;
    controls_.Label4->setText(ticked ? "- 999" : "- 0");
    controls_.Picture1->setAccessibleName(rupeesName(controls_.Label4));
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
    // What a screen reader says of the switch; and the new state, which Qt's change events of a
    // name or description do not carry to it.
    button->setAccessibleDescription(button->text());
    announce(*this, button->text());
}

}  // namespace morvane::ui

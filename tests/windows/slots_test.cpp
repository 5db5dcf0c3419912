// SPDX-License-Identifier: MIT
// The Slots window: the state files of the open file's folder, followed live, and what a row
// offers (Open, Compare, Copy Values to Open File).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "facts/state_facts.hpp"
#include "support/recording_calls.hpp"
#include "window_test_support.hpp"
#include "windows/main/main_window.hpp"
#include "windows/slots/compare_text.hpp"
#include "windows/slots/natural_order.hpp"
#include "windows/slots/slots_model.hpp"
#include "windows/slots/slots_window.hpp"

using namespace morvane;
using namespace morvane::ui;

namespace {

// Byte offsets into a state, looked up by field name in the facts tables so that the tests follow
// the layout the program itself uses. kEnding is the ending switch byte, and kPosition4 is the
// field shown as "Position 4".
const int kAButton = int(facts::offsetOf("AButtonItem")),
          kBButton = int(facts::offsetOf("BButtonItem")),
          kSword = int(facts::offsetOf("SwordLevel")), kTunic = int(facts::offsetOf("TunicColor")),
          kTrade = int(facts::offsetOf("TradeItem")),
          kPosition4 = int(facts::offsetOf("InventorySlot4")),
          kHearts = int(facts::offsetOf("HeartBytes[1]")),
          kEnding = int(facts::kEndingSwitchOffset);

// Works on its own copy of `state` and writes each pair as one byte. A later pair wins over an
// earlier pair at the same offset. Each offset must lie within the state.
QByteArray with(QByteArray state, std::initializer_list<std::pair<int, int>> bytes) {
    for (const auto& [offset, value] : bytes) state[offset] = static_cast<char>(value);
    return state;
}

// A state whose value fields and switch are all 0 (Nothing, Green Tunic), but for `bytes`.
QByteArray slot(std::initializer_list<std::pair<int, int>> bytes) {
    // Bytes outside the value fields keep patternState's contents. The switch is set before `with`
    // runs, so a pair in `bytes` can still override the zeroed fields and the switch.
    QByteArray state = patternState();
    for (const auto& field : facts::kFields) state[int(field.offset)] = 0;
    state[kEnding] = char(facts::kEndingOff);
    return with(state, bytes);
}

// The rows' texts in the list's order, one column at a time.
QStringList column(const QTableView* list, int column, int role = Qt::DisplayRole) {
    // This goes through the view's model, so it follows any sort the header has applied. Callers
    // pass kSortRole on the name column to get the bare file name without the "  (open)" mark that
    // the display text carries.
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << list->model()->index(row, column).data(role).toString();
    return texts;
}

// Reads the name column of the current row, whichever column the current index is in, so the
// open-file mark is left out. With no current index the result is an empty string.
QString currentName(const QTableView* list) {
    return list->currentIndex()
        .siblingAtColumn(SlotsModel::kName)
        .data(SlotsModel::kSortRole)
        .toString();
}

// Returns -1 when the name is not listed. With duplicates it returns the first row that matches.
int rowNamed(const QTableView* list, const QString& name) {
    return int(column(list, SlotsModel::kName, SlotsModel::kSortRole).indexOf(name));
}

// Each setCurrentIndex adds a whole row without dropping earlier ones, and the last name given
// becomes the current row. A failed QVERIFY2 here returns only from this helper; the test is
// already marked failed.
void select(QTableView* list, std::initializer_list<QString> names) {
    list->clearSelection();
    for (const QString& name : names) {
        const int row = rowNamed(list, name);
        QVERIFY2(row >= 0, qPrintable(name + " is not listed"));
        list->selectionModel()->setCurrentIndex(
            list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// init gives every test function a fresh temporary folder, fresh scripted dialogs, a fresh call
// recording and a new main window built on that recording's calls. cleanup tears them down in
// reverse order.
class SlotsTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> dir;
    // Files queued in chosenFiles answer the Open dialog. saveChangesAnswers answers the
    // save-changes question, and every message shown is appended to messages. When no answer is
    // queued, the question counts as Cancel, as several tests below rely on.
    ScriptedDialogs dialogs;
    // Kept optional so that init can construct a new one for each test, and cleanup can destroy it
    // after the window.
    std::optional<test::RecordingCalls> recording;
    std::unique_ptr<MainWindow> window;

    // The tests create their files in the temporary folder under these names.
    QString path(const QString& name) const { return dir->filePath(name); }
    // The last message shown, or "(none)" throughout.
    ScriptedDialogs::Message last() const {
        // Returns the same placeholder for kind, title and text, so comparisons fail readably
        // instead of reading an empty vector.
        if (dialogs.messages.empty()) return {"(none)", "(none)", "(none)"};
        return dialogs.messages.back();
    }
    // Queues the file for the scripted Open dialog and then runs File > Load. The check that
    // follows makes a load that was refused or failed stop the test here.
    void open(const QString& name) {
        dialogs.chosenFiles.push_back(path(name));
        window->mnuLoad_Click();
        QCOMPARE(window->document().fileName(), name);
    }
    // Ctrl+L in the main window, and the list once every row is in.
    SlotsWindow* showSlots() {
        // Returns null when the window did not appear, or when the model was still filling after 2
        // seconds; the model is polled every 10 ms in the meantime.
        QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
        SlotsWindow* shown = window->slotsWindow();
        if (!shown->isVisible()) return nullptr;
        QDeadlineTimer deadline(2000);
        while (shown->model().filling() && !deadline.hasExpired()) QTest::qWait(10);
        return shown->model().filling() ? nullptr : shown;  // null: not shown, or never filled
    }
    // Looks the control up by object name, trying a line edit first. For a combo box it returns
    // the entry shown; for example, cmbA shows "Hookshot" for an A Button value of 6.
    QString text(const char* box) {
        if (auto* edit = window->findChild<QLineEdit*>(box)) return edit->text();
        return window->findChild<QComboBox*>(box)->currentText();
    }

private slots:
    // QtTest runs this before each test function, so no test sees files, dialogs or recorded calls
    // left by another.
    void init() {
        dir.emplace();
        dialogs = ScriptedDialogs{};
        recording.emplace();
        window = std::make_unique<MainWindow>(dialogs, recording->calls());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // The window goes first because it was built from the recording's calls. The folder goes last,
    // after nothing can still read it.
    void cleanup() {
        window.reset();
        recording.reset();
        dir.reset();
    }

    // Names are raw bytes so that a name that is not valid UTF-8 can be tested. The rows show that
    // ".st" after a full stop qualifies even mid-name or followed by more letters. A trailing "~"
    // or a leading full stop excludes the name.
    void theNameFilterIsTheOpenDialogsLessBackupsAndHiddenFiles_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("slot") << QByteArray("castle.st0") << true;
        QTest::newRow("upper case") << QByteArray("CASTLE.ST9") << true;
        QTest::newRow("longer extension") << QByteArray("castle.state") << true;
        QTest::newRow("st in the middle") << QByteArray("castle.st0.old") << true;
        QTest::newRow("not UTF-8") << QByteArray("caf\xE9.st1") << true;
        QTest::newRow("backup") << QByteArray("castle.st0~") << false;
        QTest::newRow("backup's temporary file") << QByteArray(".castle.st0~.Ab12Cd") << false;
        QTest::newRow("hidden") << QByteArray(".castle.st0") << false;
        QTest::newRow("no full stop") << QByteArray("castlest0") << false;
        QTest::newRow("other extension") << QByteArray("castle.sav") << false;
        QTest::newRow("ends in .s") << QByteArray("castle.s") << false;
    }
    void theNameFilterIsTheOpenDialogsLessBackupsAndHiddenFiles() {
        QFETCH(QByteArray, name);
        QFETCH(bool, listed);
        // The filter is checked on its own, without a folder or a window.
        QCOMPARE(SlotsModel::listsName(name), listed);
    }

    // Regular files and links to them are listed; folders, pipes, links to nothing or to a
    // folder, backups and hidden files are not. A file too short keeps its row, with the reason.
    void listsTheStateFilesOfTheOpenFilesFolder() {
        // Sword Level 2, so that the link to this file can be seen to show the same value.
        writeFile(path("castle.st0"), slot({{kSword, 2}}));
        writeFile(path("castle.st0~"), slot({}));
        writeFile(path(".castle.st0~.Ab12Cd"), slot({}));
        writeFile(path("notes.txt"), slot({}));
        // 100 zero bytes, shorter than any state, which keeps its row and shows why it cannot be
        // read.
        writeFile(path("short.st3"), QByteArray(100, '\0'));
        QVERIFY(QDir(dir->path()).mkdir("folder.st4"));
        // A named pipe matches the name filter but must not be listed, or reading it could block.
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.st5")).constData(), 0600), 0);
        QVERIFY(QFile::link(path("castle.st0"), path("link.st6")));
        // A link to a name that does not exist.
        QVERIFY(QFile::link(path("missing"), path("broken.st7")));
        QVERIFY(QFile::link(path("folder.st4"), path("folderlink.st8")));
        open("castle.st0");
        SlotsWindow* shown = showSlots();
        QVERIFY(shown);
        QTableView* list = shown->list();
        // notes.txt, the backups, the folder, the pipe and both bad links are all absent. The
        // short file stays in the list.
        QCOMPARE(column(list, SlotsModel::kName, SlotsModel::kSortRole),
                 (QStringList{"castle.st0", "link.st6", "short.st3"}));
        // kFirstValue + 2 is the Sword Level column. The short file is blank here because its
        // reason stands in the first value column.
        QCOMPARE(column(list, SlotsModel::kFirstValue + 2), (QStringList{"2", "2", ""}));
        const QString reason = list->model()->index(2, SlotsModel::kFirstValue).data().toString();
        QCOMPARE(reason, QString("\"short.st3\" is 100 bytes; a state file holds at least 40,579"));
        // The reason stands across the value columns, and is read in their place.
        QTRY_COMPARE_WITH_TIMEOUT(list->columnSpan(2, SlotsModel::kFirstValue),
                                  SlotsModel::kColumnCount - SlotsModel::kFirstValue, 1000);
        // A screen reader gets the reason itself in the spanned cell.
        QCOMPARE(list->model()->index(2, SlotsModel::kFirstValue).data(Qt::AccessibleTextRole),
                 QVariant(reason));
        // Readable rows keep one column per value.
        QCOMPARE(list->columnSpan(0, SlotsModel::kFirstValue), 1);
        // The window names the folder it is showing.
        QVERIFY(shown->findChild<QLabel*>("lblFolder")->text().contains(dir->path()));
    }

    // The expected order is -1, 0 or 1. Equal numbers with leading zeros sort after: "st01" comes
    // after "st1". Digit runs longer than any machine integer still compare by value: 21 digits
    // come after 2. Case is ignored first ("Bcastle" after "acastle") and then breaks ties, with
    // capitals first. A digit sorts before a letter.
    void naturalCompareCountsDigitRunsAsNumbers_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("2 before 10") << "castle.st2"
                                     << "castle.st10" << -1;
        QTest::newRow("9 before 10") << "a9b"
                                     << "a10a" << -1;
        QTest::newRow("equal") << "castle.st3"
                               << "castle.st3" << 0;
        QTest::newRow("leading zeros after") << "st01"
                                             << "st1" << 1;
        QTest::newRow("zero before one") << "st0"
                                         << "st00001" << -1;
        QTest::newRow("shorter first") << "castle.st"
                                       << "castle.st0" << -1;
        QTest::newRow("letters ignore case") << "Bcastle"
                                             << "acastle" << 1;
        QTest::newRow("then case decides") << "Castle"
                                           << "castle" << -1;
        QTest::newRow("long numbers") << "s123456789012345678901"
                                      << "s99" << 1;
        QTest::newRow("digit before letter") << "a1"
                                             << "aa" << -1;
    }
    void naturalCompareCountsDigitRunsAsNumbers() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // naturalCompare may return any magnitude, so only its sign is kept. Swapping the
        // arguments must flip the sign.
        QCOMPARE(qBound(-1, naturalCompare(a, b), 1), order);
        QCOMPARE(qBound(-1, naturalCompare(b, a), 1), -order);
    }

    // In natural order whatever the locale; a name that is not UTF-8 shows as the Open dialog
    // shows it and opens by its own bytes. A header sorts by its column.
    void rowsComeInNaturalOrderAndOpenByTheirOwnBytes() {
        // Built as bytes: the \xE9 makes the name invalid UTF-8, so it cannot pass through a
        // QString path.
        const QByteArray latin1 = QFile::encodeName(dir->path()) + "/caf\xE9.st1";
        // Sword Level is 12 minus the name's length, giving castle.st10 1 and the .st0, .st1 and
        // .st2 files 2. castle.st0 is then rewritten with 9.
        for (const char* name : {"castle.st10", "castle.st2", "castle.st1", "castle.st0"})
            writeFile(path(name), slot({{kSword, 12 - int(strlen(name))}}));
        writeFile(path("castle.st0"), slot({{kSword, 9}}));
        // Created with POSIX calls so that the file gets exactly these name bytes.
        const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        const QByteArray state = slot({{kAButton, 6}});
        QCOMPARE(::write(fd, state.constData(), size_t(state.size())), ssize_t(state.size()));
        ::close(fd);
        open("castle.st0");
        SlotsWindow* shown = showSlots();
        QVERIFY(shown);
        QTableView* list = shown->list();
        // The bad byte shows as U+FFFD, which sorts that name first since 'f' comes before 's'.
        // castle.st2 comes before castle.st10 by number.
        QCOMPARE(column(list, SlotsModel::kName, SlotsModel::kSortRole),
                 (QStringList{"caf\uFFFD.st1", "castle.st0", "castle.st1", "castle.st2",
                              "castle.st10"}));
        // Descending by Sword: castle.st0 9, castle.st1 and castle.st2 2, castle.st10 1, and the
        // non-UTF-8 file 0.
        list->sortByColumn(SlotsModel::kFirstValue + 2, Qt::DescendingOrder);  // Sword Level
        QCOMPARE(column(list, SlotsModel::kFirstValue + 2), (QStringList{"9", "2", "2", "1", "0"}));
        // Sorting back by name puts the rows in the order select and the checks below assume.
        list->sortByColumn(SlotsModel::kName, Qt::AscendingOrder);

        QSignalSpy asked(shown, &SlotsWindow::openRequested);
        select(list, {"caf\uFFFD.st1"});
        shown->openSelected();
        QCOMPARE(asked.size(), 1);
        // The request carries the file's own bytes, not the shown name. The main window then loads
        // it, and its A Button value of 6 appears as Hookshot.
        QCOMPARE(asked.front().front().toByteArray(), latin1);
        QCOMPARE(window->document().path(), latin1);
        QCOMPARE(text("cmbA"), QString("Hookshot"));
        ::unlink(latin1.constData());  // QTemporaryDir removes only names that are UTF-8
    }

    // The values as the main window shows them; the open file's row is marked on screen and
    // for a screen reader, and each value is read after its label.
    void rowsShowTheValuesAndMarkTheOpenFile() {
        // Values that each show as a word or a number, so the row can be checked against what the
        // main window displays.
        writeFile(path("castle.st0"),
                  slot({{kAButton, 6}, {kBButton, 14}, {kSword, 3}, {kTunic, 2}, {kTrade, 8}}));
        writeFile(path("castle.st1"), slot({}));
        open("castle.st0");
        SlotsWindow* shown = showSlots();
        QVERIFY(shown);
        QTableView* list = shown->list();
        QStringList row;
        // The Last Written column depends on the clock, so it is checked apart, below.
        for (int c = 0; c < SlotsModel::kColumnCount; ++c)
            if (c != SlotsModel::kWritten) row << list->model()->index(0, c).data().toString();
        // On screen the mark follows two spaces.
        QCOMPARE(row, (QStringList{"castle.st0  (open)", "Hookshot", "14", "3", "0", "0",
                                   "Blue Tunic", "0", "Hibicus"}));
        QStringList headers;
        for (int c = 0; c < SlotsModel::kColumnCount; ++c)
            headers << list->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Name", "Last Written", "A Button Slot", "B Button Slot",
                                       "Sword Level", "Shield Level", "Bracelet Level", "Tunic",
                                       "Small Keys", "Trade Item"}));
        // For a screen reader the mark follows one space.
        QCOMPARE(column(list, SlotsModel::kName, Qt::AccessibleTextRole),
                 (QStringList{"castle.st0 (open)", "castle.st1"}));
        QCOMPARE(column(list, SlotsModel::kFirstValue + 2, Qt::AccessibleTextRole),
                 (QStringList{"Sword Level: 3", "Sword Level: 0"}));
        // The open file's row is bold. Other rows set no font, so the view's own font applies.
        QVERIFY(list->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!list->model()->index(1, 0).data(Qt::FontRole).isValid());
        // Written today: the time alone.
        const QString written = list->model()->index(0, SlotsModel::kWritten).data().toString();
        // The file was written moments ago, so only the short time shows, formatted by the current
        // locale.
        QCOMPARE(written, QLocale().toString(QFileInfo(path("castle.st0")).lastModified().time(),
                                             QLocale::ShortFormat));
        // Opening the other moves the mark.
        open("castle.st1");
        // The same list updates in place; no new window is needed.
        QCOMPARE(column(list, SlotsModel::kName, Qt::AccessibleTextRole),
                 (QStringList{"castle.st0", "castle.st1 (open)"}));
    }

    // Ctrl+L shows the window beside the main window, which stays usable; every column fits.
    void isNotModalAndShowsEveryColumnWhole() {
        // Values are chosen so that the widest texts this row can show appear in it.
        writeFile(path("castle.st10"), slot({{kAButton, 3}, {kTrade, 7}, {kTunic, 1}}));
        open("castle.st10");
        SlotsWindow* shown = showSlots();
        QVERIFY(shown);
        // The main window finds the Slots window by this object name.
        QCOMPARE(shown->objectName(), QString("Slots"));
        QVERIFY(!shown->isModal());
        // The main window is still enabled, so the user can keep working in it while the Slots
        // window is open.
        QVERIFY(window->isEnabled());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QTableView* list = shown->list();
        QHeaderView* header = list->horizontalHeader();
        // All columns together fit in the viewport, so no horizontal scrolling is needed.
        QVERIFY2(header->length() <= list->viewport()->width(),
                 qPrintable(QString("columns %1 wide in a list %2 wide")
                                .arg(header->length())
                                .arg(list->viewport()->width())));
        const QFontMetrics metrics(list->font());
        for (int c = 0; c < SlotsModel::kColumnCount; ++c) {
            // Each header label fits its column.
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                     qPrintable(QString("header %1 cut").arg(c)));
            // The name column is measured as the bold, marked name of the open file; the other
            // columns use this row's display text.
            const QString widest = c == SlotsModel::kName
                                       ? "castle.st10  (open)"
                                       : list->model()->index(0, c).data().toString();
            QFont font = list->font();
            font.setBold(c == SlotsModel::kName);
            // The text must be strictly narrower than the section, so that its cell is not cut.
            QVERIFY2(QFontMetrics(font).horizontalAdvance(widest) < header->sectionSize(c),
                     qPrintable(widest + " is cut"));
        }
        // "Power Bracelet" must also fit the first value column, so that column is not sized to
        // this row's value alone.
        QVERIFY(metrics.horizontalAdvance("Power Bracelet") <
                header->sectionSize(SlotsModel::kFirstValue));
        QVERIFY(shown->maximumWidth() > shown->width());  // it can be resized
        // A second Ctrl+L shows the same window.
        QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
        // Only one SlotsWindow child exists, so the second Ctrl+L brought back the existing
        // window.
        QCOMPARE(window->findChildren<SlotsWindow*>().size(), qsizetype(1));
    }

    // Writes, renames over, new files and removals show without a key press; the selection and
    // the focus stay on the same file. At rest the window reads nothing.
    void followsTheFolderKeepingTheSelection() {
        writeFile(path("castle.st0"), slot({{kSword, 1}}));
        writeFile(path("castle.st1"), slot({{kSword, 1}}));
        writeFile(path("castle.st3"), slot({{kSword, 1}}));
        open("castle.st0");
        SlotsWindow* shown = showSlots();
        QVERIFY(shown);
        QTableView* list = shown->list();
        select(list, {"castle.st1"});
        list->setFocus();
        // The Sword Level column, the third value column.
        const int sword = SlotsModel::kFirstValue + 2;
        // Gives "(not listed)" for a missing row, so a removal can be waited for with the same
        // comparison used for values.
        const auto swordOf = [&](const QString& name) {
            const int row = rowNamed(list, name);
            return row < 0 ? QString("(not listed)")
                           : list->model()->index(row, sword).data().toString();
        };
        // Current row, a single selected row, and keyboard focus must all survive each change
        // below.
        const auto kept = [&] {
            QCOMPARE(currentName(list), QString("castle.st1"));
            QCOMPARE(list->selectionModel()->selectedRows().size(), qsizetype(1));
            QCOMPARE(shown->focusWidget(), list);
        };

        // Updates arrive without a key press, so the check polls for up to 2 seconds.
        writeFile(path("castle.st1"), slot({{kSword, 4}}));  // in place
        QTRY_COMPARE_WITH_TIMEOUT(swordOf("castle.st1"), QString("4"), 2000);
        kept();
        // The temporary name appears and then vanishes. Both the new value and the name's removal
        // are waited for.
        writeFile(path("castle.st1.tmp"), slot({{kSword, 5}}));  // a new file renamed over it
        QVERIFY(::rename(QFile::encodeName(path("castle.st1.tmp")).constData(),
                         QFile::encodeName(path("castle.st1")).constData()) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(swordOf("castle.st1"), QString("5"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(swordOf("castle.st1.tmp"), QString("(not listed)"), 2000);
        kept();
        // A row inserted above the selection must not shift the selection onto another file.
        writeFile(path("castle.st2"), slot({{kSword, 6}}));  // new, before the selected row
        QTRY_COMPARE_WITH_TIMEOUT(swordOf("castle.st2"), QString("6"), 2000);
        kept();
        QVERIFY(QFile::remove(path("castle.st0")));  // gone, before the selected row
        QTRY_COMPARE_WITH_TIMEOUT(swordOf("castle.st0"), QString("(not listed)"), 2000);
        kept();
        // The list ends up holding only the three files left on disk.
        QCOMPARE(column(list, SlotsModel::kName, SlotsModel::kSortRole),
                 (QStringList{"castle.st1", "castle.st2", "castle.st3"}));

        // At rest: nothing is read while nothing changes.
        QTest::qWait(300);
        // After 300 ms for the last update to settle, every call made through the recording is
        // counted. The count must stay the same for a further second: no reading goes on while the
        // folder is idle.
        const std::size_t before = recording->log.calls.size();
        QTest::qWait(1000);
        QCOMPARE(recording->log.calls.size(), before);
    }

    void compareTextListsEachFieldOrSaysTheyAgree() {
        // Three differences: one number, one list of values and the ending switch.
        const std::vector<FieldDifference> differences{
            {Control::txtSword, "Sword Level", "3", "7"},
            {Control::chkHearts, "Max Hearts", "112, 20, 0", "0, 0, 0"},
            {Control::Command1, "See Ending Sequence", "ON", "OFF"}};
        // Each line gives the field's label, then its value in the first file and its value in the
        // second.
        QCOMPARE(compareText("castle.st1", "castle.st0", differences),
                 QString("\"castle.st1\" and \"castle.st0\" differ in 3 fields:\n"
                         "Sword Level: 3 in castle.st1, 7 in castle.st0\n"
                         "Max Hearts: 112, 20, 0 in castle.st1, 0, 0, 0 in castle.st0\n"
                         "See Ending Sequence: ON in castle.st1, OFF in castle.st0"));
        // With one difference, "field" is singular.
        QCOMPARE(compareText("a.st1", "b.st2", {differences[0]}),
                 QString("\"a.st1\" and \"b.st2\" differ in 1 field:\n"
                         "Sword Level: 3 in a.st1, 7 in b.st2"));
        // An empty list gives a sentence that the two files agree.
        QCOMPARE(compareText("a.st1", "b.st2", {}),
                 QString("\"a.st1\" and \"b.st2\" hold the same values, options and ending "
                         "switch."));
    }

    // The selected row with the open file as it is on disk, or two selected rows.
    void comparesTheSelectedSlotWithTheOpenFileOrTwoSlots() {
        // castle.st1 and castle.st2 are identical, and differ from castle.st0 in Sword Level and
        // Position 4.
        writeFile(path("castle.st0"), slot({{kSword, 7}}));
        writeFile(path("castle.st1"), slot({{kSword, 3}, {kPosition4, 6}}));
        writeFile(path("castle.st2"), slot({{kSword, 3}, {kPosition4, 6}}));
        open("castle.st0");
        // Typing 1 into the box changes nothing: the comparison reads castle.st0 from disk, where
        // Sword Level is still 7.
        typeInto(window->findChild<QLineEdit*>("txtSword"), "1");  // the view's edits do not count
        SlotsWindow* shown = showSlots();
        QVERIFY(shown);
        select(shown->list(), {"castle.st1"});
        // Space on the focused button presses it.
        QTest::keyClick(shown->findChild<QPushButton*>("cmdCompare"), Qt::Key_Space);
        QCOMPARE(last().kind, QString("inform"));
        QCOMPARE(last().title, QString("Compare"));
        QCOMPARE(last().text, QString("\"castle.st1\" and \"castle.st0\" differ in 2 fields:\n"
                                      "Sword Level: 3 in castle.st1, 7 in castle.st0\n"
                                      "Position 4: Hookshot in castle.st1, Nothing in castle.st0"));
        // castle.st2 is selected first, yet the text names castle.st1 first.
        select(shown->list(), {"castle.st2", "castle.st1"});
        shown->compareSelected();
        QCOMPARE(last().text,
                 QString("\"castle.st1\" and \"castle.st2\" hold the same values, options and "
                         "ending switch."));
        // The open file's own row alone has nothing to be compared with.
        select(shown->list(), {"castle.st0"});
        shown->compareSelected();
        QVERIFY(last().text.startsWith("\"castle.st0\" is the open file."));
    }

    // The slot's 18 values go into the boxes as edits; Save then writes them with what the
    // ticks and the switch write, and keeps the backup, as File > Save does.
    void copyValuesPutsTheSlotsValuesInAsEdits() {
        // The open file, with Sword Level 7 so that the copy can be seen to replace it.
        const QByteArray open0 = slot({{kSword, 7}, {kAButton, 1}});
        // The switch is set off so that the only switch change comes from Command1.
        QByteArray from = patternState();  // every value field a value of its own
        from[kEnding] = char(facts::kEndingOff);
        writeFile(path("castle.st0"), open0);
        writeFile(path("castle.st1"), from);
        open("castle.st0");
        // Ticking chkHearts and pressing Command1 make unsaved edits before the copy is asked for.
        window->findChild<QCheckBox*>("chkHearts")->click();
        window->findChild<QPushButton*>("Command1")->click();  // ON
        SlotsWindow* shown = showSlots();
        QVERIFY(shown);
        select(shown->list(), {"castle.st1"});
        // Ctrl+Shift+C on the list copies the values of the selected row.
        QTest::keyClick(shown->list(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // The ticks and the switch were edits already: the question came first.
        QCOMPARE(last().kind, QString("save changes"));
        QVERIFY(last().text.contains("before copying the values of \"castle.st1\"?"));
        QCOMPARE(text("txtSword"), QString("7"));  // Cancel: nothing taken
        // Discard lets the copy go ahead. The tick and the switch remain, as the next lines show;
        // only the value boxes take castle.st1's values.
        dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Discard);
        QTest::keyClick(shown->list(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window->findChild<QCheckBox*>("chkHearts")->checkState(), Qt::Checked);
        QCOMPARE(window->findChild<QPushButton*>("Command1")->text(), QString("ON"));
        // The asterisk marks the unsaved edits.
        QCOMPARE(shownTitle(window.get()), QString("castle.st0* \u2014 Morvane"));
        QCOMPARE(text("txtSword"), QString::number(quint8(from[kSword])));
        // Copying touches only the boxes; the file is unchanged until Save.
        QCOMPARE(readFile(path("castle.st0")), open0);  // nothing written before Save

        // Saving first copies the previous contents to "castle.st0~".
        window->mnuSave_Click();
        QCOMPARE(last().title, QString("File Saved"));
        QCOMPARE(readFile(path("castle.st0~")), open0);
        // The expected file is: the old bytes, then every value control's bytes from castle.st1,
        // then the chkHearts option bytes, then the switch turned on.
        QByteArray expected = open0;
        for (const auto& control : facts::kValueControls)
            expected[int(control.offset)] = from[int(control.offset)];
        for (const auto& [offset, value] : facts::optionBytes()[10].bytes)  // chkHearts
            expected[int(offset)] = char(value);
        expected[kEnding] = char(facts::kEndingOn);
        QCOMPARE(readFile(path("castle.st0")), expected);
        // With the save done, the title loses its asterisk.
        QCOMPARE(shownTitle(window.get()), QString("castle.st0 \u2014 Morvane"));
    }

    // Without edits no question: the values come in at once, marked as edits.
    void copyValuesWithoutEditsAsksNothing() {
        // With no edits in the open file, no question is asked.
        writeFile(path("castle.st0"), slot({}));
        writeFile(path("castle.st1"), slot({{kSword, 2}}));
        open("castle.st0");
        SlotsWindow* shown = showSlots();
        QVERIFY(shown);
        select(shown->list(), {"castle.st1"});
        // The number of messages before the copy, to prove none is added.
        const std::size_t messages = dialogs.messages.size();
        // Space on the Copy Values button does the same as Ctrl+Shift+C on the list.
        QTest::keyClick(shown->findChild<QPushButton*>("cmdCopyValues"), Qt::Key_Space);
        QCOMPARE(dialogs.messages.size(), messages);
        QCOMPARE(text("txtSword"), QString("2"));
        QCOMPARE(shownTitle(window.get()), QString("castle.st0* \u2014 Morvane"));
    }

    // Enter on a row opens it as File > Open does: with edits, the question comes first.
    void enterOpensTheSelectedSlotAfterTheQuestion() {
        writeFile(path("castle.st0"), slot({}));
        writeFile(path("castle.st1"), slot({{kSword, 5}}));
        open("castle.st0");
        // The typed 3 is an edit, so opening another file raises the question first.
        typeInto(window->findChild<QLineEdit*>("txtSword"), "3");
        SlotsWindow* shown = showSlots();
        QVERIFY(shown);
        select(shown->list(), {"castle.st1"});
        // No answer is queued, so the question counts as Cancel and castle.st0 stays open.
        QTest::keyClick(shown->list(), Qt::Key_Return);  // Cancel
        QCOMPARE(last().kind, QString("save changes"));
        QCOMPARE(last().text,
                 QString("Save changes to \"castle.st0\" before opening \"castle.st1\"?\n\n"
                         "Your changes to Sword Level will be lost."));
        // The Discard button's text carries an & mnemonic.
        QCOMPARE(dialogs.discardTexts.back(), QString("&Discard"));
        QCOMPARE(window->document().fileName(), QString("castle.st0"));
        dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Discard);
        QTest::keyClick(shown->list(), Qt::Key_Return);
        QCOMPARE(window->document().fileName(), QString("castle.st1"));
        QCOMPARE(text("txtSword"), QString("5"));
        // The list keeps castle.st1 as the current row after it opens and takes the mark.
        QCOMPARE(currentName(shown->list()), QString("castle.st1"));
    }

    // A large folder fills a batch at a time: the window is there before the rows are.
    void fillsALargeFolderFromTheEventLoop() {
        // Three full batches of state files.
        for (int i = 0; i < 3 * SlotsModel::kBatchSize; ++i)
            writeFile(path(QString("slot.st%1").arg(i)), slot({}));
        // A model on its own, without a window, reading through the recorded calls.
        SlotsModel model(recording->calls());
        QSignalSpy filled(&model, &SlotsModel::filled);
        model.setFolder(QFile::encodeName(dir->path()));
        // setFolder returns before any row has been read; rows are added later from the event
        // loop.
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.filling());
        QTRY_VERIFY_WITH_TIMEOUT(model.rowCount() > 0, 2000);
        // The first rows to appear come as at most one batch.
        QVERIFY(model.rowCount() <= SlotsModel::kBatchSize);
        // `filled` is emitted once, when every row is in.
        QTRY_COMPARE_WITH_TIMEOUT(filled.size(), 1, 5000);
        QCOMPARE(model.rowCount(), 3 * SlotsModel::kBatchSize);
    }
};

}  // namespace

MORVANE_TEST_MAIN(SlotsTest)
#include "slots_test.moc"

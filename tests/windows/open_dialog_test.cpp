// SPDX-License-Identifier: MIT
// Qt's own open dialog, as the user sees it: which files it lists under the state file filter
// and that each of them can be chosen and opened, whatever its name's case or bytes.

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "facts/state_facts.hpp"
#include "window_test_support.hpp"
#include "windows/main/main_window.hpp"
#include "windows/open_dialog/folder_entries.hpp"
#include "windows/open_dialog/open_state_dialog.hpp"
#include "windows/open_dialog/plain_icon_provider.hpp"
#include "windows/open_dialog/undecodable_files_model.hpp"

using namespace morvane::ui;

namespace {

const int kAButton = int(facts::offsetOf("AButtonItem"));

// Makes a file by the bytes of its name, which need not be UTF-8.
void writeRaw(const QByteArray& path, const QByteArray& bytes) {
    FILE* file = std::fopen(path.constData(), "wb");
    QVERIFY(file);
    QCOMPARE(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file), size_t(bytes.size()));
    QCOMPARE(std::fclose(file), 0);
}

QAbstractItemView* fileList(const QFileDialog& dialog) {
    return dialog.findChild<QAbstractItemView*>("listView");
}

bool isUtf8(const QByteArray& name) { return QString::fromUtf8(name).toUtf8() == name; }

QByteArray readFileRaw(const QByteArray& path) {
    if (FILE* raw = std::fopen(path.constData(), "rb")) {
        QByteArray bytes;
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, raw)) > 0;)
            bytes.append(chunk, qsizetype(got));
        std::fclose(raw);
        return bytes;
    }
    return {};
}

// The names the dialog's list shows now.
QStringList listedNames(const QFileDialog& dialog) {
    QAbstractItemView* view = fileList(dialog);
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

// The real open dialog; messages are recorded instead of shown.
class RealOpenDialog : public ScriptedDialogs {
public:
    std::optional<QByteArray> runOpenDialog(OpenStateDialog& dialog) override {
        return QtUserDialogs().runOpenDialog(dialog);
    }
};

// Chooses, in the open dialog that `window` is about to show, the row of `folder` that reads
// `shownName` (of two that read alike: the one Qt skips, `added`, or Qt's own), by a click and
// then Enter or the Open button; the open dialog's modal loop runs meanwhile.
void chooseInOpenDialog(MainWindow& window, const QString& folder, const QString& shownName,
                        bool added, bool byEnter, QStringList* listed = nullptr) {
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        OpenStateDialog* dialog = nullptr;
        QTRY_VERIFY(dialog = dynamic_cast<OpenStateDialog*>(QApplication::activeModalWidget()));
        dialog->setDirectory(folder);
        QAbstractItemView* view = fileList(*dialog);
        auto* model = dynamic_cast<UndecodableFilesModel*>(view->model());
        QVERIFY(model);
        QTRY_VERIFY(!listedNames(*dialog).isEmpty() && listedNames(*dialog).contains(shownName));
        QTest::qWait(50);  // the rows Qt skips come after Qt's own, once the folder is read
        if (listed) *listed = listedNames(*dialog);
        QModelIndex row;
        for (const QModelIndex& match :
             model->match(model->index(0, 0, view->rootIndex()), Qt::DisplayRole, shownName, -1,
                          Qt::MatchExactly))
            if (model->isAddedFile(match) == added) row = match;
        QVERIFY(row.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        if (byEnter) QTest::keyClick(view, Qt::Key_Return);
        else
            QTest::mouseClick(
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open),
                Qt::LeftButton);
        chosen = true;
    });
    // A window the choice left open (the dialog, or its "File not found" box) fails the test.
    bool leftOpen = false;
    QTimer guard;
    guard.callOnTimeout([&leftOpen] {
        if (QWidget* stuck = QApplication::activeModalWidget()) {
            leftOpen = true;
            stuck->close();
        }
    });
    guard.start(10000);
    window.mnuLoad_Click();
    guard.stop();
    QVERIFY(chosen);
    QVERIFY(!leftOpen);
}

}  // namespace

class OpenDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QByteArray folder;  // the temporary folder's bytes

    // Every file the tests list, by the bytes of its name.
    static QList<QByteArray> fileNames() {
        return {"plain.st0", "UPPER.ST0",   "Mixed.St1",   "caf\xE9.st0", "caf\xE9 \xFF.st2",
                "notes.txt", "caf\xE9.txt", ".hidden.st0", ".hid\xE9.st0"};
    }

    // What the dialog lists of them, sorted: the folder and every state file, whatever the case
    // or bytes of its name.
    static QStringList stateFilesListed() {
        const QChar bad = QChar::ReplacementCharacter;
        QStringList names{"Mixed.St1",
                          "UPPER.ST0",
                          "plain.st0",
                          "saves",
                          QString("caf%1.st0").arg(bad),
                          QString("caf%1 %1.st2").arg(bad)};
        names.sort();
        return names;
    }

private slots:
    void initTestCase() {
        folder = QFile::encodeName(dir.path());
        for (const QByteArray& name : fileNames()) writeRaw(folder + '/' + name, patternState());
        QVERIFY(QDir(dir.path()).mkdir("saves"));
    }

    void cleanupTestCase() {
        // QTemporaryDir skips the names that are not UTF-8, as every QDir listing does.
        for (const QByteArray& name : fileNames()) ::unlink((folder + '/' + name).constData());
    }

    void listsStateFilesOfEveryCaseAndEveryName() {
        OpenStateDialog dialog(nullptr);
        QVERIFY(isQtFileDialog(dialog));  // offscreen offers no platform chooser
        QCOMPARE(dialog.nameFilters(), QStringList({kStateFileFilter}));
        dialog.setDirectory(dir.path());
        dialog.show();
        const QChar bad = QChar::ReplacementCharacter;
        QStringList expected{"Mixed.St1",
                             "UPPER.ST0",
                             "plain.st0",
                             "saves",
                             QString("caf%1.st0").arg(bad),
                             QString("caf%1 %1.st2").arg(bad)};
        expected.sort();
        QTRY_COMPARE(listedNames(dialog), expected);
    }

    // Chosen the way a user chooses: a click on the file's row, then Enter or the Open button.
    void choosingAFileOpensIt_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("upper case, Enter") << QByteArray("UPPER.ST0") << true;
        QTest::newRow("not UTF-8, Enter") << QByteArray("caf\xE9.st0") << true;
        QTest::newRow("not UTF-8, Open button") << QByteArray("caf\xE9 \xFF.st2") << false;
    }
    void choosingAFileOpensIt() {
        QFETCH(QByteArray, name);
        QFETCH(bool, byEnter);
        QByteArray state = patternState();
        state[kAButton] = 7;  // Wand
        writeRaw(folder + '/' + name, state);
        const QString shownName = QFile::decodeName(name);

        RealOpenDialog dialogs;
        MainWindow window(dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList listed;
        chooseInOpenDialog(window, dir.path(), shownName, !isUtf8(name), byEnter, &listed);
        QCOMPARE(listed, stateFilesListed());
        QCOMPARE(dialogs.messages.size(), std::size_t(0));
        QCOMPARE(window.document().path(), folder + '/' + name);
        QCOMPARE(window.findChild<QComboBox*>("cmbA")->currentText(), QString("Wand"));
    }

    // Two names that read alike ("caf\xE9.st0", which is not UTF-8, and "caf\uFFFD.st0", which
    // is): the one the user picks is the one opened, followed and saved, and no third file
    // appears, also when a third name that reads alike comes beside them.
    void namesThatReadAlikeAreNeverMixedUp_data() {
        QTest::addColumn<bool>("pickTheUndecodable");
        QTest::newRow("the name that is not UTF-8") << true;
        QTest::newRow("the UTF-8 name with U+FFFD") << false;
    }
    void namesThatReadAlikeAreNeverMixedUp() {
        QFETCH(bool, pickTheUndecodable);
        QTemporaryDir twins;
        const QByteArray twinsFolder = QFile::encodeName(twins.path());
        const QByteArray undecodable = twinsFolder + "/caf\xE9.st0";
        const QByteArray literal = twinsFolder + "/caf\xEF\xBF\xBD.st0";
        const QByteArray third = twinsFolder + "/caf\xE8.st0";
        QByteArray pickedState = patternState(), otherState = patternState();
        pickedState[kAButton] = 7;  // Wand
        otherState[kAButton] = 9;   // Ocarina
        const QByteArray picked = pickTheUndecodable ? undecodable : literal;
        const QByteArray other = pickTheUndecodable ? literal : undecodable;
        writeRaw(picked, pickedState);
        writeRaw(other, otherState);

        RealOpenDialog dialogs;
        MainWindow window(dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QString shownName = QString("caf%1.st0").arg(QChar(QChar::ReplacementCharacter));
        chooseInOpenDialog(window, twins.path(), shownName, pickTheUndecodable, true);
        QCOMPARE(window.document().path(), picked);
        auto* a = window.findChild<QComboBox*>("cmbA");
        QCOMPARE(a->currentText(), QString("Wand"));

        // A third name that reads alike appears; the picked file is rewritten by the emulator
        // and followed.
        writeRaw(third, otherState);
        pickedState[kAButton] = 3;  // Power Bracelet
        const QByteArray renamed = picked + ".new";
        writeRaw(renamed, pickedState);
        QCOMPARE(::rename(renamed.constData(), picked.constData()), 0);
        QTRY_COMPARE(a->currentText(), QString("Power Bracelet"));

        typeInto(a, "Hookshot");
        window.mnuSave_Click();
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(dialogs.messages.front().text, QString("File Saved Successfully!"));
        QCOMPARE(readFileRaw(picked).at(kAButton), char(6));  // Hookshot
        QCOMPARE(readFileRaw(other), otherState);
        QCOMPARE(readFileRaw(third), otherState);
        std::vector<QByteArray> names = entryNames(twinsFolder);
        std::sort(names.begin(), names.end());
        // The first save kept the picked file's backup: its very name and "~".
        std::vector<QByteArray> expected{"caf\xE8.st0", "caf\xE9.st0", "caf\xEF\xBF\xBD.st0",
                                         picked.mid(twinsFolder.size() + 1) + "~"};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(names, expected);
        for (const QByteArray& path : {undecodable, literal, third, picked + "~"})
            ::unlink(path.constData());
    }

    // A chooser that gives only a shown name: one entry that reads so is that file; two are
    // refused in plain words rather than guessed.
    void aShownNameThatTwoFilesShareIsRefused() {
        QTemporaryDir twins;
        const QByteArray twinsFolder = QFile::encodeName(twins.path());
        const QString shownName =
            twins.path() + QString("/caf%1.st0").arg(QChar(QChar::ReplacementCharacter));
        writeRaw(twinsFolder + "/caf\xE9.st0", patternState());
        QCOMPARE(systemPathOfShownName(shownName), twinsFolder + "/caf\xE9.st0");
        QCOMPARE(systemPathOfShownName(twins.path() + "/plain.st0"), twinsFolder + "/plain.st0");

        writeRaw(twinsFolder + "/caf\xEF\xBF\xBD.st0", patternState());
        QVERIFY_THROWS_EXCEPTION(AmbiguousName, systemPathOfShownName(shownName));

        // Said as "Open Failed", and nothing is opened.
        class GivesTheShownName : public ScriptedDialogs {
        public:
            QString name;
            std::optional<QByteArray> runOpenDialog(OpenStateDialog&) override {
                return systemPathOfShownName(name);
            }
        } dialogs;
        dialogs.name = shownName;
        MainWindow window(dialogs);
        window.mnuLoad_Click();
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(dialogs.messages.front().title, QString("Open Failed"));
        QCOMPARE(dialogs.messages.front().text,
                 QString("2 files in \"%1\" have names that read \"caf%2.st0\"; the file chooser "
                         "cannot tell which one is meant. Rename one of them and open it again.")
                     .arg(twins.path())
                     .arg(QChar(QChar::ReplacementCharacter)));
        QVERIFY(!window.document().isOpen());
        ::unlink((twinsFolder + "/caf\xE9.st0").constData());
    }

    // Under the case-blind filter, a name that is not UTF-8 is listed in either case; a folder
    // whose name is not UTF-8 is no file to open, and Open stays disabled on it.
    void undecodableNamesFollowTheFilterAndFoldersAreNoFiles() {
        QTemporaryDir other;
        const QByteArray otherFolder = QFile::encodeName(other.path());
        writeRaw(otherFolder + "/G\xC4ME.ST0", patternState());
        writeRaw(otherFolder + "/n\xF6tes.txt", patternState());
        QCOMPARE(::mkdir((otherFolder + "/s\xE4ves.st0").constData(), 0700), 0);

        OpenStateDialog dialog(nullptr, other.path());
        dialog.show();
        const QChar bad = QChar::ReplacementCharacter;
        QTRY_COMPARE(listedNames(dialog), QStringList({QString("G%1ME.ST0").arg(bad)}));

        auto* view = fileList(dialog);
        auto* model = dynamic_cast<UndecodableFilesModel*>(view->model());
        QVERIFY(model);
        const QModelIndex gameRow = model->index(0, 0, view->rootIndex());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(gameRow).center());
        auto* open = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        QVERIFY(open->isEnabled());
        QCOMPARE(dialog.chosenPath(), otherFolder + "/G\xC4ME.ST0");

        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QString("s%1ves.st0").arg(bad));
        QVERIFY(!open->isEnabled());
        ::unlink((otherFolder + "/G\xC4ME.ST0").constData());
        ::unlink((otherFolder + "/n\xF6tes.txt").constData());
        ::rmdir((otherFolder + "/s\xE4ves.st0").constData());
    }
};

MORVANE_TEST_MAIN(OpenDialogTest)
#include "open_dialog_test.moc"

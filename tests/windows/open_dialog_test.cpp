// SPDX-License-Identifier: MIT
// Qt's own open dialog, as the user sees it: which files it lists under the state file filter
// and that each of them can be chosen and opened, whatever its name's case or bytes.

#include <unistd.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "facts/state_facts.hpp"
#include "window_test_support.hpp"
#include "windows/main/main_window.hpp"
#include "windows/open_dialog/open_state_dialog.hpp"
#include "windows/open_dialog/plain_icon_provider.hpp"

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

QAbstractItemView* fileList(QFileDialog& dialog) {
    return dialog.findChild<QAbstractItemView*>("listView");
}

// The names the dialog's list shows now.
QStringList listedNames(QFileDialog& dialog) {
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
    std::optional<QString> runOpenDialog(QFileDialog& dialog) override {
        return QtUserDialogs().runOpenDialog(dialog);
    }
};

}  // namespace

class OpenDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QByteArray folder;  // the temporary folder's bytes
    PlainIconProvider icons;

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
        OpenStateDialog dialog(nullptr, &icons);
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
        QFileDialog& dialog = window.openDialog();
        dialog.setDirectory(dir.path());
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
            QAbstractItemView* view = fileList(dialog);
            QTRY_COMPARE(listedNames(dialog), stateFilesListed());  // the folder has loaded
            const QModelIndexList rows =
                view->model()->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                     shownName, 1, Qt::MatchExactly);
            QCOMPARE(rows.size(), 1);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(rows.front()).center());
            if (byEnter) QTest::keyClick(view, Qt::Key_Return);
            else
                QTest::mouseClick(
                    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open),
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
        QCOMPARE(dialogs.messages.size(), std::size_t(0));
        QCOMPARE(window.statePath(), dir.path() + '/' + shownName);
        QCOMPARE(window.findChild<QComboBox*>("cmbA")->currentText(), QString("Wand"));
    }
};

MORVANE_TEST_MAIN(OpenDialogTest)
#include "open_dialog_test.moc"

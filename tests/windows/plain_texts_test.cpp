// SPDX-License-Identifier: MIT
// Texts that quote a file name or a value are shown as they are: the real message boxes take
// their text as plain text, never as markup, and a name's control characters are written out.

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "window_test_support.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane::ui;

class PlainTextsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Each kind of box the program shows, with a text that would be a heading and italics as
    // markup.
    void everyBoxShowsItsTextPlain_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind :
             {"inform", "ask", "file changed", "save changes", "confirm", "failure"})
            QTest::newRow(kind) << kind;
    }
    void everyBoxShowsItsTextPlain() {
        QFETCH(QString, kind);
        const QString text = "\"/tmp/<h1>gone</h1>.st0\" and <i>Bow</i> &amp;\nthe next line";
        QtUserDialogs real;
        QWidget owner;
        bool seen = false;
        // Each wait is bounded to about a second, so that failing rows fail in seconds, not at
        // the test's time limit.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), 1000);
            seen = true;
            const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->text(), text);
            box->reject();
        });
        // A box left open by a failed check fails the test instead of hanging it. The timer goes
        // with `owner`, so that a passed row leaves none to close the next row's box.
        QTimer::singleShot(1200, &owner, [] {
            if (QWidget* stuck = QApplication::activeModalWidget()) stuck->close();
        });
        if (kind == "inform") real.inform(&owner, "Title", text);
        else if (kind == "ask") real.askYesNo(&owner, "Title", text);
        else if (kind == "file changed") real.askFileChanged(&owner, "Title", text, true);
        else if (kind == "save changes") real.askSaveChanges(&owner, "Title", text, "&Discard");
        else if (kind == "confirm") real.confirm(&owner, "Title", text, "&Restore");
        else real.reportFailure(&owner, "Title", text);
        QVERIFY(seen);
    }

    // "File Changed" names the file as the title does: markup as it is, a newline written out, so
    // that the list of changes below it keeps its lines.
    void theQuestionQuotesTheNameAsItIs() {
        const QString name = "<i>castle\n.st0";
        const QString file = dir.filePath(name);
        writeFile(file, patternState());
        ScriptedDialogs dialogs;
        MainWindow window(dialogs);
        QVERIFY(window.openStateFile(QFile::encodeName(file)));
        QCOMPARE(shownTitle(&window), QString("<i>castle\\n.st0 \u2014 Morvane"));
        typeInto(window.findChild<QComboBox*>("cmbA"), "Bow");  // edited: no quiet reload
        QByteArray newer = patternState();
        newer[int(facts::offsetOf("SwordLevel"))] = 9;
        writeFile(file, newer);
        window.mnuSave_Click();
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(dialogs.messages.front().title, QString("File Changed"));
        const QStringList lines = dialogs.messages.front().text.split('\n');
        QCOMPARE(lines.front(), "\"<i>castle\\n.st0\" has changed on disk since it was opened:");
        QVERIFY2(lines.value(1).startsWith("Sword Level: 9 on disk"), qPrintable(lines.value(1)));
        QCOMPARE(readFile(file), newer);  // answered Cancel
    }
};

MORVANE_TEST_MAIN(PlainTextsTest)
#include "plain_texts_test.moc"

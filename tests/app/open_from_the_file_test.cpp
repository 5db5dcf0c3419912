// SPDX-License-Identifier: MIT
// The ways in from the file through the real windows: `morvane FILE` before the window is
// shown, and a file dropped on either window. Both open as File > Open does.

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/open_given_file.hpp"
#include "facts/state_facts.hpp"
#include "support/recording_calls.hpp"
#include "support/unopenable_files.hpp"
#include "window_test_support.hpp"
#include "windows/items/item_editor_window.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane;
using namespace morvane::ui;

namespace {

const int kAButton = int(facts::offsetOf("AButtonItem")),
          kSlot1 = int(facts::offsetOf("InventorySlot1"));

QByteArray stateWith(int offset, int value) {
    QByteArray state = patternState();
    state[offset] = static_cast<char>(value);
    return state;
}

// What was written to a stream standing for standard error.
QByteArray written(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    QByteArray text;
    char buffer[512];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream))
        text.append(buffer, qsizetype(got));
    return text;
}

// A file URL of `path` (system bytes), its bytes percent-encoded as a file manager writes them.
QUrl fileUrl(const QByteArray& path) {
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

// What a file manager drags: the URLs, and their text for programs that take only text, which a
// text box would take.
void carryUrls(QMimeData& data, const QList<QUrl>& urls) {
    data.setUrls(urls);
    QStringList texts;
    for (const QUrl& url : urls) texts << url.toString();
    data.setText(texts.join('\n'));
}

// Drags `urls` over `target` and drops them when the drag was taken; whether it was.
bool dragAndDrop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    carryUrls(data, urls);
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace

class OpenFromTheFileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::optional<test::RecordingCalls> recording;
    std::unique_ptr<MainWindow> window;
    std::FILE* err = nullptr;

    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray bytesOf(const QString& name) const { return QFile::encodeName(path(name)); }
    QString mainText(const char* name) {
        return window->findChild<QComboBox*>(name)->currentText();
    }
    QString itemText(const char* name) {
        return window->itemEditor()->findChild<QComboBox*>(name)->currentText();
    }

private slots:
    void init() {
        dialogs.messages.clear();
        window = std::make_unique<MainWindow>(dialogs);
        err = std::tmpfile();
        QVERIFY(err);
    }
    void cleanup() {
        window.reset();
        recording.reset();
        std::fclose(err);
    }

    void aGoodFileIsShownAtTheFirstPaint() {
        writeFile(path("castle.st0"), stateWith(kAButton, 6));
        QVERIFY(openGivenFile(*window, dialogs, bytesOf("castle.st0"), err));
        // Loaded before the window is shown: its first paint has the values.
        QCOMPARE(mainText("cmbA"), QString("Hookshot"));
        QCOMPARE(shownTitle(&*window), QString("castle.st0 \u2014 Morvane"));
        QCOMPARE(window->document().path(), QFile::encodeName(path("castle.st0")));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(50);
        QCOMPARE(dialogs.messages.size(), std::size_t(0));
        QCOMPARE(written(err), QByteArray());
        window->mnuLoad_Click();  // Cancel: File > Open starts on the file given
        QCOMPARE(dialogs.startedOn.back(), path("castle.st0"));
    }

    void aBadFileStillOpensTheWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // %1: the path
        for (const auto& file : test::unopenableFiles())
            QTest::newRow(file.row) << QString(file.name) << file.message;
        QTest::newRow("unreadable") << "locked.st0"
                                    << "Cannot open \"%1\": " + QString(std::strerror(EACCES));
    }
    void aBadFileStillOpensTheWindow() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        writeFile(path("locked.st0"), patternState());
        QVERIFY(test::makeUnopenableFiles(dir.path()));
        if (name == "locked.st0") {  // root reads any file: the refusal comes from the fake
            recording.emplace();
            recording->log.readOnlyOpenErrno = EACCES;
            window = std::make_unique<MainWindow>(dialogs, recording->calls());
        }
        // A FIFO is never read: a read would wait for a writer.
        const auto contents = [&] {
            return QFileInfo(path(name)).isFile() ? readFile(path(name)) : QByteArray();
        };
        const QByteArray before = contents();

        QVERIFY(!openGivenFile(*window, dialogs, bytesOf(name), err));
        const QString text = message.arg(path(name));
        QCOMPARE(QString::fromUtf8(written(err)), "morvane: " + text + "\n");
        QCOMPARE(dialogs.messages.size(), std::size_t(0));  // not before the window is up
        window->show();
        QTRY_COMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(dialogs.messages.front().kind, QString("failure"));
        QCOMPARE(dialogs.messages.front().title, QString("Open Failed"));
        QCOMPARE(dialogs.messages.front().text, text);
        QCOMPARE(shownTitle(&*window), QString("Morvane"));
        QVERIFY(!window->document().isOpen());
        QCOMPARE(contents(), before);  // nothing written, nothing made
        QCOMPARE(QFileInfo::exists(path("missing.st0")), false);
    }

    // Dropped on the main window, on the item editor, or on a text box of either.
    void aDroppedFileOpens_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("main window") << "main";
        QTest::newRow("a box of the main window") << "cmbA";
        QTest::newRow("item editor") << "items";
        QTest::newRow("a box of the item editor") << "Combo1(0)";
    }
    void aDroppedFileOpens() {
        QFETCH(QString, target);
        const QByteArray name = "caf\xe9 d\xff.st0";  // blanks and bytes that are not UTF-8
        const QByteArray file = QFile::encodeName(dir.path()) + "/" + name;
        {
            std::FILE* made = std::fopen(file.constData(), "wb");
            QVERIFY(made);
            const QByteArray state = stateWith(kSlot1, 2);
            std::fwrite(state.constData(), 1, std::size_t(state.size()), made);
            std::fclose(made);
        }
        window->show();
        ItemEditorWindow* items = window->itemEditor();
        items->show();
        QWidget* widget = target == "main"    ? static_cast<QWidget*>(window.get())
                          : target == "items" ? static_cast<QWidget*>(items)
                          : target == "cmbA"
                              ? window->findChild<QComboBox*>("cmbA")->lineEdit()
                              : items->findChild<QComboBox*>("Combo1(0)")->lineEdit();
        QVERIFY(dragAndDrop(widget, {fileUrl(file)}));
        QTRY_COMPARE(itemText("Combo1(0)"), QString("Bombs"));
        QCOMPARE(mainText("cmbA"), QString::number(std::uint8_t(patternState()[kAButton])));
        QCOMPARE(dialogs.messages.size(), std::size_t(0));
        QVERIFY(shownTitle(&*window).endsWith(" \u2014 Morvane"));
        // The values came from the file of those bytes: no other file holds them.
        QCOMPARE(std::remove(file.constData()), 0);
    }

    void aDroppedBadFileSaysWhy() {
        window->show();
        QVERIFY(dragAndDrop(window.get(), {QUrl::fromLocalFile(path("missing.st0"))}));
        QTRY_COMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(dialogs.messages.front().title, QString("Open Failed"));
        QCOMPARE(dialogs.messages.front().text,
                 "Cannot open \"" + path("missing.st0") + "\": " + std::strerror(ENOENT));
        QCOMPARE(shownTitle(&*window), QString("Morvane"));
    }

    void refusedAtDragEnter_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("two files")
            << QList<QUrl>{QUrl::fromLocalFile(path("a.st0")), QUrl::fromLocalFile(path("b.st0"))};
        QTest::newRow("a folder") << QList<QUrl>{QUrl::fromLocalFile(dir.path())};
        QTest::newRow("a web address") << QList<QUrl>{QUrl("https://example.net/a.st0")};
        QTest::newRow("another host's file") << QList<QUrl>{QUrl("file://example.net/a.st0")};
    }
    void refusedAtDragEnter() {
        QFETCH(QList<QUrl>, urls);
        writeFile(path("a.st0"), patternState());
        writeFile(path("b.st0"), patternState());
        window->show();
        for (QWidget* target :
             {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(window->itemEditor()),
              static_cast<QWidget*>(window->findChild<QComboBox*>("cmbA")->lineEdit())}) {
            QMimeData data;
            carryUrls(data, urls);
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QVERIFY2(!enter.isAccepted(), qPrintable(target->objectName()));
        }
        QTest::qWait(20);
        QCOMPARE(dialogs.messages.size(), std::size_t(0));
        QCOMPARE(shownTitle(&*window), QString("Morvane"));
    }

    // Text dragged into a box still lands there as text.
    void textStillDropsIntoABox() {
        window->show();
        QLineEdit* box = window->findChild<QComboBox*>("cmbA")->lineEdit();
        QMimeData data;
        data.setText("Bow");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QVERIFY(enter.isAccepted());
    }
};

MORVANE_TEST_MAIN(OpenFromTheFileTest)
#include "open_from_the_file_test.moc"

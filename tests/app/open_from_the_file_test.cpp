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

#include "app/command_line.hpp"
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

// Writes the file at `path`, the system's bytes: QFile would read a name that is not UTF-8 as
// another one.
void writeBytes(const QByteArray& path, const QByteArray& bytes) {
    std::FILE* made = std::fopen(path.constData(), "wb");
    QVERIFY(made);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), made);
    QCOMPARE(std::fclose(made), 0);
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

// Drags `data` over `target` and drops it when the drag was taken; whether it was.
bool dragAndDrop(QWidget* target, QMimeData& data) {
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

bool dragAndDrop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    carryUrls(data, urls);
    return dragAndDrop(target, data);
}

// What another program drops, as the window system hands it over: its list of URLs, as the
// bytes it wrote. (QMimeData::setData would read them as URLs at once, UTF-8 and all.)
class ForeignDrop : public QMimeData {
public:
    explicit ForeignDrop(const QByteArray& uriList) : uriList_(uriList) {}
    QStringList formats() const override { return {"text/uri-list"}; }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        return format == "text/uri-list" ? QVariant(uriList_) : QVariant();
    }

private:
    QByteArray uriList_;
};

bool dragAndDrop(QWidget* target, const QByteArray& uriList) {
    ForeignDrop data(uriList);
    return dragAndDrop(target, data);
}

// The working folder changed for one test, and back after it whatever happens.
class InFolder {
public:
    explicit InFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    QString before_ = QDir::currentPath();
};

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

    // `morvane castle.st0`: the name is opened as given, relative to the working folder, and the
    // file is followed there.
    void aRelativeNameOpensAsGiven() {
        writeFile(path("castle.st0"), stateWith(kAButton, 6));
        const InFolder inDir(dir.path());
        const CommandLine line = parseCommandLine({"morvane", "castle.st0"});
        QVERIFY(line.file);
        QVERIFY(openGivenFile(*window, dialogs, *line.file, err));
        QCOMPARE(window->document().path(), QByteArray("castle.st0"));
        QCOMPARE(shownTitle(&*window), QString("castle.st0 \u2014 Morvane"));
        writeFile(path("castle.st0"), stateWith(kAButton, 2));
        QTRY_COMPARE_WITH_TIMEOUT(mainText("cmbA"), QString("Bombs"), 2000);
        window->mnuLoad_Click();  // Cancel: File > Open starts on the file
        QCOMPARE(dialogs.startedOn.back(), path("castle.st0"));
    }

    // A name that is markup, or holds a newline or an escape, is said as it is, each control
    // character written out: on standard error in one line, and in the box.
    void aNameIsSaidAsItIs() {
        const QByteArray name = "<h1>gone\n<i>\x1b[2J.st0";
        const QString shown = QFile::decodeName(bytesOf("")) + "<h1>gone\\n<i>\\x1b[2J.st0";
        QVERIFY(!openGivenFile(*window, dialogs, bytesOf("") + name, err));
        const QString text = "Cannot open \"" + shown + "\": " + std::strerror(ENOENT);
        QCOMPARE(QString::fromUtf8(written(err)), "morvane: " + text + "\n");
        window->show();
        QTRY_COMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(dialogs.messages.front().text, text);

        writeFile(path("<i>a\tb.st0"), patternState());
        QVERIFY(openGivenFile(*window, dialogs, bytesOf("<i>a\tb.st0"), err));
        QCOMPARE(shownTitle(&*window), QString("<i>a\\tb.st0 \u2014 Morvane"));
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
        writeBytes(file, stateWith(kSlot1, 2));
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

    // A drop's URL is read from the bytes the drop carries: a raw byte that is not UTF-8 is that
    // byte, so "caf\xe9.st0" opens, not "caf\xef\xbf\xbd.st0" (UTF-8 for how it reads) beside it.
    void aDroppedUrlIsReadAsItsBytes_data() {
        QTest::addColumn<QByteArray>("uriList");  // %1: the folder, as the system names it
        QTest::newRow("raw, CRLF") << QByteArray("file://%1/caf\xe9.st0\r\n");
        QTest::newRow("escaped") << QByteArray("file://%1/caf%E9.st0\r\n");
        QTest::newRow("escaped in lower case") << QByteArray("file://%1/caf%e9.st0\r\n");
        QTest::newRow("raw, of localhost, after a comment, LF")
            << QByteArray("# from a file manager\nfile://localhost%1/caf\xe9.st0\n");
    }
    void aDroppedUrlIsReadAsItsBytes() {
        QFETCH(QByteArray, uriList);
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray named = folder + "/caf\xe9.st0";
        const QByteArray readAlike = folder + "/caf\xef\xbf\xbd.st0";
        writeBytes(named, stateWith(kSlot1, 2));
        writeBytes(readAlike, stateWith(kSlot1, 3));
        window->show();
        QVERIFY(dragAndDrop(window.get(), uriList.replace("%1", folder)));
        QTRY_COMPARE(window->document().path(), named);
        QCOMPARE(itemText("Combo1(0)"), QString("Bombs"));
    }

    // The drop takes the command line's rules: what it refuses is not dropped.
    void refusedUrlsAreNotDropped_data() {
        QTest::addColumn<QByteArray>("uriList");  // %1: a.st0's folder
        QTest::newRow("cut by %00") << QByteArray("file://%1/a.st0%00junk\r\n");
        QTest::newRow("a relative path") << QByteArray("file:a.st0\r\n");
        QTest::newRow("no path") << QByteArray("file://\r\n");
        QTest::newRow("a fragment") << QByteArray("file://%1/a.st0#x\r\n");
        QTest::newRow("two lines") << QByteArray("file://%1/a.st0\r\nfile://%1/a.st0\r\n");
    }
    void refusedUrlsAreNotDropped() {
        QFETCH(QByteArray, uriList);
        writeFile(path("a.st0"), patternState());
        window->show();
        QVERIFY(!dragAndDrop(window.get(), uriList.replace("%1", QFile::encodeName(dir.path()))));
        QTest::qWait(20);
        QCOMPARE(dialogs.messages.size(), std::size_t(0));
        QVERIFY(!window->document().isOpen());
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

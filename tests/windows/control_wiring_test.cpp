// SPDX-License-Identifier: MIT
// Every control the user sees writes its own field: each of the 26 option boxes and each of the
// 18 value boxes, found by its name on screen, is saved to the bytes the design gives it. This
// catches a window table that hands one control's widget to another's place in the code.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <map>

#include "facts/state_facts.hpp"
#include "window_test_support.hpp"
#include "windows/main/main_window.hpp"

using namespace morvane;
using namespace morvane::ui;

class ControlWiringTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file = dir.filePath("wiring.st0");
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    void openFresh() {
        writeFile(file, patternState());
        window = std::make_unique<MainWindow>(dialogs);
        window->itemEditor();  // made hidden, so its boxes can be found by name
        dialogs.chosenFiles.push_back(file);
        window->mnuLoad_Click();
        QCOMPARE(window->document().path(), QFile::encodeName(file));
    }

    // Saves, and gives the file's bytes; the save must have succeeded.
    QByteArray save() {
        window->mnuSave_Click();
        if (dialogs.messages.empty() || dialogs.messages.back().text != "File Saved Successfully!")
            return {};
        return readFile(file);
    }

private slots:
    void everyOptionBoxWritesItsOwnBytes() {
        openFresh();
        const QByteArray nothingTicked = save();
        QVERIFY(!nothingTicked.isEmpty());

        for (const facts::OptionBytes& option : facts::optionBytes()) {
            const QString name =
                QString::fromUtf8(option.name.data(), qsizetype(option.name.size()));
            openFresh();
            auto* box = window->findChild<QCheckBox*>(name);
            QVERIFY2(box, qPrintable(name));
            box->setChecked(true);
            const QByteArray saved = save();
            QVERIFY2(!saved.isEmpty(), qPrintable(name));

            std::map<int, char> expected;
            for (const auto& [offset, value] : option.bytes) expected[int(offset)] = char(value);
            for (int i = 0; i < saved.size(); ++i) {
                const auto it = expected.find(i);
                const char want = it != expected.end() ? it->second : nothingTicked.at(i);
                QVERIFY2(saved.at(i) == want,
                         qPrintable(QString("%1 ticked: byte 0x%2 is 0x%3, expected 0x%4")
                                        .arg(name)
                                        .arg(i, 4, 16, QChar('0'))
                                        .arg(quint8(saved.at(i)), 2, 16, QChar('0'))
                                        .arg(quint8(want), 2, 16, QChar('0'))));
            }
        }
    }

    void everyValueBoxWritesItsOwnField() {
        openFresh();
        // A different value for each box: single digits for the one-character boxes.
        std::map<std::uint32_t, int> expected;
        int next = 20;
        for (const facts::ValueControl& control : facts::kValueControls) {
            const QString name =
                QString::fromUtf8(control.name.data(), qsizetype(control.name.size()));
            const int value =
                control.table == facts::Table::None ? int(expected.size()) + 1 : next++;
            if (auto* combo = window->findChild<QComboBox*>(name))
                combo->setEditText(QString::number(value));
            else if (auto* box = window->findChild<QLineEdit*>(name))
                box->setText(QString::number(value));
            else QFAIL(qPrintable("no control named " + name));
            expected[control.offset] = value;
        }
        const QByteArray saved = save();
        QVERIFY(!saved.isEmpty());
        for (const auto& [offset, value] : expected)
            QVERIFY2(quint8(saved.at(int(offset))) == value,
                     qPrintable(QString("0x%1 is %2, expected %3")
                                    .arg(offset, 4, 16)
                                    .arg(quint8(saved.at(int(offset))))
                                    .arg(value)));
    }
};

MORVANE_TEST_MAIN(ControlWiringTest)
#include "control_wiring_test.moc"

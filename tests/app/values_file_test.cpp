// SPDX-License-Identifier: MIT
// The values file of --apply: JSON kinds, keys in the file's order, a key given twice (which
// QJsonObject alone would hide), what is not a JSON object, the bound on its size, and a file of
// as many keys as fit.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/values_file.hpp"

using morvane::ScriptValue;
using morvane::ValuesFile;
using Failure = ValuesFile::Failure;
using morvane::kValuesFileMaxSize;

Q_DECLARE_METATYPE(Failure)

namespace {

// The `i`th of the shortest keys of letters and digits: 62 of one character, then of two, then
// of three. With its quotes, a colon, a digit and a comma, 1 MiB holds over 130,000 of them.
QByteArray shortKey(int i) {
    static const QByteArray digits =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const int base = int(digits.size());
    int length = 1;
    for (int block = base; i >= block; block *= base, ++length) i -= block;
    QByteArray key(length, ' ');
    for (int place = length - 1; place >= 0; --place, i /= base) key[place] = digits[i % base];
    return key;
}

}  // namespace

class ValuesFileTest : public QObject {
    Q_OBJECT

private slots:
    void keysInOrderWithTheirKinds() {
        const ValuesFile file = morvane::parseValues(
            "{\"Sword Level\": \"3\", \"tunic\": 2, \"Max Hearts\": true, \"Have Map\": false,\n"
            "\"A Button Slot\": null, \"B Button Slot\": [1], \"Position 1\": {\"a\": 1},\n"
            "\"Position \\\"2\\\"\": \"\\u0042ombs\"}",
            "v.json");
        QCOMPARE(file.failure, Failure::None);
        QCOMPARE(file.entries.size(), 8u);
        const std::vector<std::pair<std::string, ScriptValue::Kind>> expected{
            {"Sword Level", ScriptValue::Kind::Text},
            {"tunic", ScriptValue::Kind::Number},
            {"Max Hearts", ScriptValue::Kind::Flag},
            {"Have Map", ScriptValue::Kind::Flag},
            {"A Button Slot", ScriptValue::Kind::Other},
            {"B Button Slot", ScriptValue::Kind::Other},
            {"Position 1", ScriptValue::Kind::Other},
            {"Position \"2\"", ScriptValue::Kind::Text},
        };
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(file.entries[i].key, expected[i].first);
            QCOMPARE(file.entries[i].value.kind, expected[i].second);
        }
        QCOMPARE(file.entries[0].value.text, "3");
        QCOMPARE(file.entries[1].value.number, 2.0);
        QCOMPARE(file.entries[2].value.flag, true);
        QCOMPARE(file.entries[3].value.flag, false);
        QCOMPARE(file.entries[4].value.text, "null");
        QCOMPARE(file.entries[5].value.text, "an array");
        QCOMPARE(file.entries[6].value.text, "an object");
        QCOMPARE(file.entries[7].value.text, "Bombs");
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("why");
        QTest::newRow("not JSON") << QByteArray("Sword Level: 3")
                                  << "v.json is not one JSON object: illegal value at byte 1";
        QTest::newRow("empty") << QByteArray("")
                               << "v.json is not one JSON object: illegal value at byte 0";
        QTest::newRow("an array") << QByteArray("[\"Sword Level\", 3]")
                                  << "v.json is not one JSON object but an array";
        // Qt's parser takes no string, number or literal as a whole document.
        QTest::newRow("a string") << QByteArray("\"Sword Level\"")
                                  << "v.json is not one JSON object: illegal value at byte 1";
        QTest::newRow("a key twice") << QByteArray("{\"Sword Level\": 1, \"Sword Level\": 2}")
                                     << "v.json: key \"Sword Level\" is given twice";
        QTest::newRow("a key twice, once escaped")
            << QByteArray("{\"Tunic\": 1, \"T\\u0075nic\": 2}")
            << "v.json: key \"Tunic\" is given twice";
        QTest::newRow("a key twice, with blanks before the colon")
            << QByteArray("{\"Tunic\"\n : 1,\t\"Tunic\"\r\n:2}")
            << "v.json: key \"Tunic\" is given twice";
    }
    void refusals() {
        QFETCH(QByteArray, json);
        QFETCH(QString, why);
        const ValuesFile file = morvane::parseValues(json, "v.json");
        QCOMPARE(file.failure, Failure::NotAnObject);
        QCOMPARE(file.why, why);
        QVERIFY(file.entries.empty());
    }

    // The same key inside a nested object, or a key's text as a value, is no second key.
    void onlyTheOutermostKeysCount() {
        const ValuesFile file = morvane::parseValues(
            "{\"Tunic\": {\"Tunic\": 1, \"x\": [\"Tunic\", {\"Tunic\": 2}]}, \"Sword Level\": "
            "\"Tunic\",\n"
            "\"A Button Slot\": \"a \\\" : quote\", \"B Button Slot\": \"back\\\\\"}",
            "v.json");
        QCOMPARE(file.failure, Failure::None);
        QCOMPARE(file.entries.size(), 4u);
        QCOMPARE(file.entries[2].value.text, "a \" : quote");
        QCOMPARE(file.entries[3].value.text, "back\\");
    }

    // As many keys as 1 MiB holds, each given once: every one is taken, in order. The keys
    // given before each are kept in a set, not searched one by one, which took minutes for a
    // file like this one.
    void asManyKeysAsFit() {
        QByteArray json = "{";
        int count = 0;
        for (; json.size() + 8 + 1 <= kValuesFileMaxSize; ++count)
            json += "\"" + shortKey(count) + "\":" + QByteArray::number(count % 10) + ",";
        json.back() = '}';
        QVERIFY(count > 130000);
        const ValuesFile file = morvane::parseValues(json, "v.json");
        QCOMPARE(file.failure, Failure::None);
        QCOMPARE(file.entries.size(), std::size_t(count));
        for (int i = 0; i < count; ++i) {
            QCOMPARE(file.entries[std::size_t(i)].key, shortKey(i).toStdString());
            QCOMPARE(file.entries[std::size_t(i)].value.number, double(i % 10));
        }

        // One key given again at the end is found.
        json.back() = ',';
        json += "\"" + shortKey(count / 2) + "\":1}";
        const ValuesFile twice = morvane::parseValues(json, "v.json");
        QCOMPARE(twice.failure, Failure::NotAnObject);
        QCOMPARE(twice.why, "v.json: key \"" + QString(shortKey(count / 2)) + "\" is given twice");
    }

    // The bound is on what is read, whatever the file says its size is.
    void aFileLargerThan1MiB_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("1 MiB") << "exact.json" << Failure::None;
        QTest::newRow("1 MiB and one byte") << "over.json" << Failure::TooLarge;
        QTest::newRow("/dev/zero") << "/dev/zero" << Failure::TooLarge;
    }
    void aFileLargerThan1MiB() {
        QFETCH(QString, path);
        QFETCH(Failure, failure);
        QTemporaryDir dir;
        QByteArray json = "{\"Tunic\": 1}";
        json += QByteArray(kValuesFileMaxSize - json.size(), '\n');
        for (const auto& [name, bytes] :
             {std::pair{"exact.json", json}, {"over.json", json + " "}}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        if (!path.startsWith('/')) path = dir.filePath(path);
        const ValuesFile file = morvane::readValuesFile(QFile::encodeName(path), "v.json");
        QCOMPARE(file.failure, failure);
        if (failure == Failure::None) QCOMPARE(file.entries.size(), std::size_t(1));
        else QCOMPARE(file.why, "v.json is larger than 1 MiB, more than a values file may hold");
    }

    void anUnreadableFile() {
        const ValuesFile file = morvane::readValuesFile("/nonexistent/v.json", "v.json");
        QCOMPARE(file.failure, Failure::Unreadable);
        QCOMPARE(file.why, "cannot read v.json: No such file or directory");
    }
};

QTEST_GUILESS_MAIN(ValuesFileTest)
#include "values_file_test.moc"

// SPDX-License-Identifier: MIT
// The values file of --apply: JSON kinds, keys in the file's order, a key given twice (which
// QJsonObject alone would hide), and what is not a JSON object.

#include <QTest>

#include "app/values_file.hpp"

using morvane::ScriptValue;
using morvane::ValuesFile;
using Failure = ValuesFile::Failure;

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

    void anUnreadableFile() {
        const ValuesFile file = morvane::readValuesFile("/nonexistent/v.json", "v.json");
        QCOMPARE(file.failure, Failure::Unreadable);
        QCOMPARE(file.why, "cannot read v.json: No such file or directory");
    }
};

QTEST_GUILESS_MAIN(ValuesFileTest)
#include "values_file_test.moc"

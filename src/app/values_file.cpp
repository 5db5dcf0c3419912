// SPDX-License-Identifier: MIT
#include "app/values_file.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace morvane {
namespace {

ValuesFile failed(ValuesFile::Failure failure, const QString& why) {
    ValuesFile file;
    file.failure = failure;
    file.why = why;
    return file;
}

bool jsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A JSON string as written, quotes and escapes included, decoded by the JSON parser itself; one
// without escapes is its UTF-8 text between the quotes (the parser has found it valid).
QString decodedString(QByteArrayView written) {
    if (!written.contains('\\')) return QString::fromUtf8(written.sliced(1, written.size() - 2));
    return QJsonDocument::fromJson("[" + written.toByteArray() + "]").array().at(0).toString();
}

// The keys of the outermost object of valid JSON, in order and each as often as it is written.
// QJsonObject keeps one of two equal keys silently, so a key given twice is found here.
QStringList keysAsWritten(const QByteArray& json) {
    QStringList keys;
    int depth = 0;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') --depth;
        if (c != '"') continue;
        const qsizetype start = i;
        for (++i; i < json.size() && json[i] != '"'; ++i)
            if (json[i] == '\\') ++i;  // the escaped character cannot end the string
        qsizetype next = i + 1;
        while (next < json.size() && jsonBlank(json[next])) ++next;
        // In valid JSON only a key is followed by a colon.
        if (depth == 1 && next < json.size() && json[next] == ':')
            keys.append(decodedString(QByteArrayView(json).sliced(start, i + 1 - start)));
    }
    return keys;
}

ScriptValue scriptValueOf(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String: return {ScriptValue::Kind::Text, value.toString().toStdString()};
    case QJsonValue::Double: return {ScriptValue::Kind::Number, {}, value.toDouble()};
    case QJsonValue::Bool: return {ScriptValue::Kind::Flag, {}, 0, value.toBool()};
    case QJsonValue::Array: return {ScriptValue::Kind::Other, "an array"};
    case QJsonValue::Object: return {ScriptValue::Kind::Other, "an object"};
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return {ScriptValue::Kind::Other, "null"};
}

}  // namespace

ValuesFile parseValues(const QByteArray& json, const QString& name) {
    using enum ValuesFile::Failure;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Qt's parser takes only an object or an array as the whole document.
    if (error.error != QJsonParseError::NoError)
        return failed(NotAnObject, QString("%1 is not one JSON object: %2 at byte %3")
                                       .arg(name, error.errorString())
                                       .arg(error.offset));
    if (!document.isObject())
        return failed(NotAnObject, QString("%1 is not one JSON object but an array").arg(name));

    const QJsonObject object = document.object();
    ValuesFile file;
    const QStringList keys = keysAsWritten(json);
    // A set, not a search of the keys before: a file of many keys takes linear time.
    QSet<QString> seen;
    seen.reserve(keys.size());
    file.entries.reserve(static_cast<std::size_t>(keys.size()));
    for (const QString& key : keys) {
        if (seen.contains(key))
            return failed(NotAnObject, QString("%1: key \"%2\" is given twice").arg(name, key));
        seen.insert(key);
        file.entries.push_back({key.toStdString(), scriptValueOf(object.value(key))});
    }
    return file;
}

ValuesFile readValuesFile(const QByteArray& path, const QString& name) {
    // Read to its end, so that a pipe works too: --apply <(morvane --print --json a.st0). But
    // never more than one byte past the bound, so that /dev/zero or a pipe that never ends
    // stops at once instead of filling the memory.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    QByteArray json;
    char buffer[65536];
    while (error == 0 && json.size() <= kValuesFileMaxSize) {
        const qsizetype wanted =
            std::min<qsizetype>(sizeof buffer, kValuesFileMaxSize + 1 - json.size());
        const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(wanted));
        if (got == 0) break;
        if (got > 0) json.append(buffer, got);
        else if (errno != EINTR) error = errno;
    }
    if (fd >= 0) ::close(fd);
    if (error != 0)
        return failed(
            ValuesFile::Failure::Unreadable,
            QString("cannot read %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(error))));
    if (json.size() > kValuesFileMaxSize)
        return failed(
            ValuesFile::Failure::TooLarge,
            QString("%1 is larger than 1 MiB, more than a values file may hold").arg(name));
    return parseValues(json, name);
}

}  // namespace morvane

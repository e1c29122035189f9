#pragma once

#include "Core/Models/AnyCodingKey.h"
#include "Core/Models/DecodingError.h"
#include "Core/Support/Result.h"

#include <QByteArray>
#include <QCborMap>
#include <QCborValue>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// Reading of the service's bodies. Inside a record every field yields a value; only the shape of a
// body, or a record that is not a JSON object, makes a read fail.

template <typename T> using Decoded = Result<T, DecodingError>;

// A member's value as text: a string as it stands, a whole number (one that fits 64 bits) as its
// digits, any other number as its shortest round-trip text, a boolean as "true" or "false"; no
// value for a missing member (undefined), null, an array or an object. Never fails.
std::optional<QString> lossyString(const QJsonValue& value);

// A new random identifier in the canonical upper-case UUID form, for a record without "id".
QString randomIdentifier();

// The bytes as a JSON document, read by a JSON reader in its default settings.
Decoded<QJsonDocument> parseJSON(const QByteArray& body);

// Where each coding key sits among the members of an object: records of one list almost always
// carry the same names, so the layout of the last object read is checked name by name (a comparison
// that makes no text) before the names are read out as text and looked up again.
template <typename Record> class MemberLayout {
public:
    using Keys = typename Record::CodingKeys;
    static constexpr qsizetype notRead = -1;

    // The coding key's index of each member, in the object's order (notRead for a member of no key).
    const QList<qsizetype>& keyIndexesOf(const QCborMap& members)
    {
        if (!matches(members))
            readNames(members);
        return m_keyIndexes;
    }

private:
    bool matches(const QCborMap& members) const
    {
        if (members.size() != m_names.size())
            return false;
        qsizetype position = 0;
        for (auto member = members.constBegin(); member != members.constEnd(); ++member) {
            if (member.key() != m_names[position++])
                return false;
        }
        return true;
    }

    void readNames(const QCborMap& members)
    {
        m_names.clear();
        m_keyIndexes.clear();
        for (auto member = members.constBegin(); member != members.constEnd(); ++member) {
            const QCborValue name = member.key();
            const auto key = keysByName().constFind(name.toString());
            m_names.append(name);
            m_keyIndexes.append(key == keysByName().cend() ? notRead : static_cast<qsizetype>(*key));
        }
    }

    static const QHash<QString, Keys>& keysByName()
    {
        static const QHash<QString, Keys> keys = [] {
            QHash<QString, Keys> byName;
            for (std::size_t index = 0; index < Record::codingKeyCount; ++index) {
                const auto key = static_cast<Keys>(index);
                byName.insert(Record::stringValue(key).toString(), key);
            }
            return byName;
        }();
        return keys;
    }

    QList<QCborValue> m_names;
    QList<qsizetype> m_keyIndexes;
};

// The last string read for each coding key of a list's records: records repeat many values from one to
// the next (a phase, a round, a group), and a string equal to the last one shares the text made for it
// (a comparison that makes no text) instead of making its own.
template <typename Record> class RepeatedTexts {
public:
    std::optional<QString> textOf(std::size_t slot, const QCborValue& value)
    {
        if (!value.isString())
            return lossyString(value.toJsonValue());
        Last& last = m_last[slot];
        if (last.value != value) {
            last.value = value;
            last.text = value.toString();
        }
        return last.text;
    }

private:
    struct Last {
        QCborValue value; // undefined until a string is read, so never equal to one
        QString text;
    };
    std::array<Last, Record::codingKeyCount> m_last;
};

// What reading the records of one list carries from each record to the next.
template <typename Record> struct ListReading {
    MemberLayout<Record> layout;
    RepeatedTexts<Record> texts;
};

// The fields of one record's JSON object, read leniently by the record's coding keys (names match
// exactly; a reader keeps one member per name).
template <typename Record> class LenientFields {
public:
    using Keys = typename Record::CodingKeys;

    // `reading` is the list's, when the record is one of a list; a record read alone reads its names.
    LenientFields(const QJsonObject& object, ListReading<Record>& reading)
        : m_object(object)
        , m_texts(reading.texts)
    {
        const QCborMap members = QCborMap::fromJsonObject(object); // shares the object's storage
        const QList<qsizetype>& keyIndexes = reading.layout.keyIndexesOf(members);
        qsizetype position = 0;
        for (auto member = members.constBegin(); member != members.constEnd(); ++member) {
            const qsizetype slot = keyIndexes[position++];
            if (slot != MemberLayout<Record>::notRead)
                m_members[static_cast<std::size_t>(slot)] = member.value();
        }
    }

    // Undefined for a missing member.
    QJsonValue member(Keys key) const { return m_object.value(Record::stringValue(key)); }
    std::optional<QString> value(Keys key) const
    {
        const auto slot = static_cast<std::size_t>(key);
        return m_texts.textOf(slot, m_members[slot]);
    }
    QString text(Keys key, const QString& fallback) const { return value(key).value_or(fallback); }
    QString identifier(Keys key) const
    {
        std::optional<QString> found = value(key);
        return found ? std::move(*found) : randomIdentifier();
    }

private:
    const QJsonObject& m_object;
    RepeatedTexts<Record>& m_texts;
    std::array<QCborValue, Record::codingKeyCount> m_members; // undefined for a missing member
};

// One record from `value` by `build` (given the record's fields), read with its list's `reading` when it
// is one of a list; fails only when `value` is not an object.
template <typename Record, typename Build>
std::optional<Record> readRecord(const QJsonValue& value, ListReading<Record>* reading, Build build)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    if (reading)
        return build(LenientFields<Record>(object, *reading));
    ListReading<Record> alone;
    return build(LenientFields<Record>(object, alone));
}

// Every element as a record, in order; fails at the first element that is not a JSON object.
template <typename Record> Decoded<QList<Record>> decodeRecords(const QJsonArray& array)
{
    QList<Record> records;
    records.reserve(array.size());
    ListReading<Record> reading;
    for (qsizetype index = 0; index < array.size(); ++index) {
        std::optional<Record> record = Record::fromJSON(array.at(index), &reading);
        if (!record)
            return DecodingError {QStringLiteral("Element %1 of the list is not a JSON object.").arg(index)};
        records.append(std::move(*record));
    }
    return records;
}

// The list of a response body: the array under `key` of an object body, else the body itself read
// as a bare array, whose error (if any) is the result.
template <typename Record>
Decoded<QList<Record>> decodeList(const QJsonDocument& body, const AnyCodingKey& key)
{
    if (body.isObject()) {
        const QJsonValue member = body.object().value(key.stringValue);
        if (member.isArray()) {
            Decoded<QList<Record>> keyed = decodeRecords<Record>(member.toArray());
            if (keyed)
                return keyed;
        }
    }
    if (!body.isArray())
        return DecodingError {QStringLiteral("Expected an array of records, found an object.")};
    return decodeRecords<Record>(body.array());
}

// A whole body as one of the response wrappers.
template <typename Response> Decoded<Response> decodeBody(const QByteArray& body)
{
    Decoded<QJsonDocument> document = parseJSON(body);
    if (!document)
        return std::move(document).error();
    return Response::fromJSON(document.value());
}

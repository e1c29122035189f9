#include "Core/Models/LenientDecoding.h"

#include <QJsonValue>
#include <QLocale>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

std::optional<QString> lossyString(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // Qt's reader keeps integral numbers as 64-bit integers (also 2.0 and 1e3); toInteger()
        // gives 0 for any other number, which the comparison rejects.
        const double number = value.toDouble();
        const qint64 whole = value.toInteger();
        if (static_cast<double>(whole) == number)
            return QString::number(whole);
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Null:
    case QJsonValue::Array:
    case QJsonValue::Object:
    case QJsonValue::Undefined:
        break;
    }
    return std::nullopt;
}

QString randomIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

Decoded<QJsonDocument> parseJSON(const QByteArray& body)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return DecodingError {
            u"The body is not valid JSON: %1 at offset %2."_s.arg(error.errorString()).arg(error.offset)};
    return document;
}

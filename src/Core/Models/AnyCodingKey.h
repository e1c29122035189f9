#pragma once

#include <QString>

#include <optional>

// A key built from any text or whole number; it names the one list member of a response body.
struct AnyCodingKey {
    explicit AnyCodingKey(QString text)
        : stringValue(std::move(text))
    {
    }
    explicit AnyCodingKey(int number)
        : stringValue(QString::number(number))
        , intValue(number)
    {
    }

    QString stringValue;
    std::optional<int> intValue;
};

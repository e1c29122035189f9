#pragma once

#include <QString>

// Why a body or a list could not be read as the service's records.
struct DecodingError {
    QString description;

    bool operator==(const DecodingError&) const = default;
};

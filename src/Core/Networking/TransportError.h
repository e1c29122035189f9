#pragma once

#include <QNetworkReply>
#include <QString>

// A request that got no usable response: no connection, a timeout, a broken transfer.
struct TransportError {
    QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
    QString description;

    bool operator==(const TransportError&) const = default;
};

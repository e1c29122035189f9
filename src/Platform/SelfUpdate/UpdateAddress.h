#pragma once

#include <QUrl>

// Where the updater may fetch from: https anywhere, plain http only from a literal loopback address
// (a name could be made to resolve elsewhere).
namespace UpdateAddress {

bool isAllowed(const QUrl& url);

} // namespace UpdateAddress

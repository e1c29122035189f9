/*
 * Judges an address by its parts alone, refusing embedded credentials.
 */
#include "Platform/SelfUpdate/UpdateAddress.h"

#include <QHostAddress>

using namespace Qt::Literals::StringLiterals;

bool UpdateAddress::isAllowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == u"https"_s)
        return true;
    return url.scheme() == u"http"_s && QHostAddress(url.host()).isLoopback();
}

#include "sample-service/HttpMessage.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray reasonPhrase(int status)
{
    static const QHash<int, QByteArray> phrases = {
        {200, "OK"_ba},
        {201, "Created"_ba},
        {204, "No Content"_ba},
        {301, "Moved Permanently"_ba},
        {302, "Found"_ba},
        {304, "Not Modified"_ba},
        {400, "Bad Request"_ba},
        {401, "Unauthorized"_ba},
        {403, "Forbidden"_ba},
        {404, "Not Found"_ba},
        {405, "Method Not Allowed"_ba},
        {413, "Content Too Large"_ba},
        {429, "Too Many Requests"_ba},
        {431, "Request Header Fields Too Large"_ba},
        {500, "Internal Server Error"_ba},
        {501, "Not Implemented"_ba},
        {502, "Bad Gateway"_ba},
        {503, "Service Unavailable"_ba},
        {504, "Gateway Timeout"_ba},
    };
    return phrases.value(status, "Status"_ba);
}

bool isBodyless(int status)
{
    return status == 204 || status == 304;
}

} // namespace

QByteArray HttpResponse::head(bool keepAlive) const
{
    QByteArray message = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    if (!isBodyless(status)) {
        message += "Content-Type: " + contentType + "\r\n";
        message += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    message += keepAlive ? "Connection: keep-alive\r\n"_ba : "Connection: close\r\n"_ba;
    message += "\r\n";
    return message;
}

QByteArray HttpResponse::sentBody() const
{
    return isBodyless(status) ? QByteArray() : body;
}

QByteArray HttpResponse::serialized(bool keepAlive) const
{
    return head(keepAlive) + sentBody();
}

#include "Core/Networking/AppError.h"

using namespace Qt::Literals::StringLiterals;

AppError::AppError(Kind kind, int statusCode)
    : m_kind(kind)
    , m_statusCode(statusCode)
{
}

AppError AppError::serverError(int statusCode)
{
    return AppError(Kind::serverError, statusCode);
}

AppError AppError::invalidURL()
{
    return AppError(Kind::invalidURL, 0);
}

AppError AppError::unauthorized()
{
    return AppError(Kind::unauthorized, 0);
}

AppError AppError::rateLimited()
{
    return AppError(Kind::rateLimited, 0);
}

std::optional<AppError> AppError::forStatusCode(int statusCode)
{
    if (statusCode >= 200 && statusCode <= 299)
        return std::nullopt;
    if (statusCode == 401 || statusCode == 403)
        return unauthorized();
    if (statusCode == 429)
        return rateLimited();
    return serverError(statusCode);
}

QString AppError::errorDescription() const
{
    switch (m_kind) {
    case Kind::serverError:
        return u"Server error "_s + QString::number(m_statusCode) + u'.';
    case Kind::invalidURL:
        return u"Invalid API URL."_s;
    case Kind::unauthorized:
        return u"The API rejected the request."_s;
    case Kind::rateLimited:
        return u"Rate limited — retrying soon."_s;
    }
    Q_UNREACHABLE();
    return {};
}

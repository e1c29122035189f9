#pragma once

#include <QString>

#include <optional>

// The client's own errors, each with the text it reports when asked for its description.
class AppError {
public:
    enum class Kind { serverError, invalidURL, unauthorized, rateLimited };

    static AppError serverError(int statusCode);
    static AppError invalidURL();
    static AppError unauthorized();
    static AppError rateLimited();
    // The error of an HTTP status outside 200-299: 401 and 403 unauthorised, 429 rate limited,
    // any other a server error with that code; none for a status within 200-299.
    static std::optional<AppError> forStatusCode(int statusCode);

    Kind kind() const { return m_kind; }
    int statusCode() const { return m_statusCode; } // the HTTP status of a server error, else 0
    QString errorDescription() const;

    bool operator==(const AppError&) const = default;

private:
    AppError(Kind kind, int statusCode);

    Kind m_kind;
    int m_statusCode;
};

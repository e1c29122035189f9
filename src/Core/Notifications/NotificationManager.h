#pragma once

#include <QString>

class NotificationCenter;

// Holds the desktop's notification service for the model: match events are posted through `center`,
// and the settings page asks for permission through the same one.
class NotificationManager {
public:
    explicit NotificationManager(NotificationCenter& center)
        : m_center(center)
    {
    }

    NotificationCenter& center() const { return m_center; }

    // "12-Goal!-" and four random upper-case hexadecimal digits: repeated events of one match never
    // replace each other.
    static QString identifier(const QString& matchID, const QString& title);

private:
    NotificationCenter& m_center;
};

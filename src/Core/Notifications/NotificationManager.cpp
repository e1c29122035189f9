#include "Core/Notifications/NotificationManager.h"

#include <QUuid>

using namespace Qt::Literals::StringLiterals;

QString NotificationManager::identifier(const QString& matchID, const QString& title)
{
    const QString random = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return matchID + u"-"_s + title + u"-"_s + random.left(4);
}

#include "sample-service/RequestLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

QByteArray RequestLog::toJson() const
{
    QJsonArray list;
    for (const Entry& entry : m_entries)
        list.append(QJsonObject {
            {u"path"_s, entry.path}, {u"time"_s, entry.time.toUTC().toString(Qt::ISODateWithMs)}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

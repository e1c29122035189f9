#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The data and flag requests served, in the order they arrived.
class RequestLog {
public:
    struct Entry {
        QString path;
        QDateTime time;
    };

    void record(const QString& path, const QDateTime& time) { m_entries.append({path, time}); }
    void clear() { m_entries.clear(); }
    const QList<Entry>& entries() const { return m_entries; }

    // [{"path": "/get/games", "time": "2026-06-11T18:30:00.000Z"}, ...]
    QByteArray toJson() const;

private:
    QList<Entry> m_entries;
};

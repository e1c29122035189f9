#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// The publisher's side, through the brantolle-release tool: a fresh key pair, and feed items for
// signed archives.
class UpdateTestPublisher {
public:
    UpdateTestPublisher();

    QString publicKey() const { return m_publicKey; }
    QString secretKeyPath() const;

    // The tool's <item> for the archive; empty when the tool failed.
    QByteArray item(const QString& archive, const QString& version, const QUrl& url,
        const QStringList& extraArguments = {}) const;

    static QByteArray feed(const QList<QByteArray>& items);
    // Runs the tool; its standard output, or nothing with `exitCode` set when it failed.
    static QByteArray run(const QStringList& arguments, int* exitCode = nullptr);

private:
    QTemporaryDir m_dir;
    QString m_publicKey;
};

#include "UpdateTestPublisher.h"

#include <QProcess>

using namespace Qt::Literals::StringLiterals;

UpdateTestPublisher::UpdateTestPublisher()
{
    m_publicKey = QString::fromLatin1(run({u"keygen"_s, secretKeyPath()}).trimmed());
    if (m_publicKey.isEmpty())
        qFatal("brantolle-release could not make a key pair");
}

QString UpdateTestPublisher::secretKeyPath() const
{
    return m_dir.filePath(u"release.key"_s);
}

QByteArray UpdateTestPublisher::item(
    const QString& archive, const QString& version, const QUrl& url, const QStringList& extraArguments) const
{
    return run(
        QStringList {u"item"_s, secretKeyPath(), archive, u"--version"_s, version, u"--url"_s, url.toString()}
        + extraArguments);
}

QByteArray UpdateTestPublisher::feed(const QList<QByteArray>& items)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:brantolle="urn:brantolle:update:1">
<channel>
<title>Brantolle</title>
)" + items.join('\n')
        + "</channel>\n</rss>\n";
}

QByteArray UpdateTestPublisher::run(const QStringList& arguments, int* exitCode)
{
    QProcess tool;
    tool.start(QStringLiteral(BRANTOLLE_RELEASE_TOOL), arguments);
    const bool finished = tool.waitForFinished(60'000);
    const int code = finished && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    if (exitCode)
        *exitCode = code;
    return code == 0 ? tool.readAllStandardOutput() : QByteArray();
}

#include "Platform/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

Bundle::Bundle(const QString& infoFilePath)
{
    QFile file(infoFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (document.isObject())
        m_info = document.object();
}

const Bundle& Bundle::main()
{
    static const Bundle bundle(mainInfoFilePath());
    return bundle;
}

QString Bundle::mainInfoFilePath()
{
    const QString overridden = qEnvironmentVariable("BRANTOLLE_INFO_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"../share/brantolle/Info.json"_s);
}

std::optional<QString> Bundle::string(const QString& key) const
{
    const QJsonValue value = m_info.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

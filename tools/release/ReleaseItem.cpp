#include "ReleaseItem.h"

#include "Platform/SelfUpdate/UpdateFeed.h"

#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

QString ReleaseItem::toXml() const
{
    const QString ns = UpdateFeed::namespaceUri.toString();
    QString out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeNamespace(ns, u"brantolle"_s);
    xml.writeStartElement(u"item"_s);
    xml.writeTextElement(u"title"_s, u"Brantolle "_s + (displayVersion.isEmpty() ? version : displayVersion));
    xml.writeTextElement(ns, UpdateFeed::versionElement.toString(), version);
    if (!displayVersion.isEmpty())
        xml.writeTextElement(ns, UpdateFeed::displayVersionElement.toString(), displayVersion);
    if (!releaseNotesUrl.isEmpty())
        xml.writeTextElement(
            ns, UpdateFeed::releaseNotesElement.toString(), releaseNotesUrl.toString(QUrl::FullyEncoded));
    xml.writeEmptyElement(u"enclosure"_s);
    xml.writeAttribute(u"url"_s, archiveUrl.toString(QUrl::FullyEncoded));
    xml.writeAttribute(u"length"_s, QString::number(length));
    xml.writeAttribute(u"type"_s, mimeType);
    xml.writeAttribute(ns, UpdateFeed::signatureAttribute.toString(), signature);
    xml.writeEndElement();
    return out.trimmed() + u'\n';
}

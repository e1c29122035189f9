/*
 * Turns the bytes of a feed into a list of releases and picks the one to offer. readItems moves a
 * single stream reader forward through the XML: readRoot checks the root, then readItem gathers
 * each item into an ItemFields, whose toItem decides whether it counts. An incomplete item is
 * dropped alone, while an XML error discards the whole list. newestAbove works on the finished
 * list.
 */
#include "Platform/SelfUpdate/UpdateFeed.h"

#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isOurs(const QXmlStreamReader& xml, QStringView name)
{
    return xml.namespaceUri() == UpdateFeed::namespaceUri && xml.name() == name;
}

// Zero, negative and non-numeric text give nothing, so "0" and "12kB" both drop the item. Parsing
// as signed keeps the result within the range of a qint64.
std::optional<quint64> parseLength(QStringView text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return quint64(value);
}

// Holds what has been read of one item, so its elements may come in any order. A repeated element
// replaces the earlier value, even with nothing.
struct ItemFields {
    std::optional<UpdateVersion> version;
    QString displayVersion;
    QUrl archiveUrl;
    std::optional<quint64> length;
    QByteArray signature;
    QUrl releaseNotesUrl;

    std::optional<UpdateItem> toItem() const
    {
        // A missing or undecodable signature is an empty array, so the size test covers it too.
        // Whether the signature matches the archive is not tested here.
        if (!version || !archiveUrl.isValid() || archiveUrl.isEmpty() || !length
            || signature.size() != UpdateFeed::signatureBytes)
            return std::nullopt;
        return UpdateItem {*version, displayVersion.isEmpty() ? version->text() : displayVersion, archiveUrl,
            *length, signature, releaseNotesUrl};
    }
};

void readEnclosure(const QXmlStreamReader& xml, const QUrl& feedUrl, ItemFields& fields)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    // A relative address replaces the last segment of the feed's path: with a feed at
    // /updates/feed.xml, "app.tar.xz" becomes /updates/app.tar.xz.
    fields.archiveUrl
        = feedUrl.resolved(QUrl(attributes.value(u"url"_s).trimmed().toString(), QUrl::StrictMode));
    fields.length = parseLength(attributes.value(u"length"_s));
    const auto decoded = QByteArray::fromBase64Encoding(
        attributes.value(UpdateFeed::namespaceUri.toString(), UpdateFeed::signatureAttribute.toString())
            .trimmed()
            .toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    fields.signature = decoded ? *decoded : QByteArray();
}

// Reads the children of an <item>; the reader stands on its start element.
std::optional<UpdateItem> readItem(QXmlStreamReader& xml, const QUrl& feedUrl)
{
    ItemFields fields;
    // Each branch must consume its element up to the end tag, or the loop would step into the
    // children and stop too early.
    while (xml.readNextStartElement()) {
        if (isOurs(xml, UpdateFeed::versionElement)) {
            // A child element inside the text is a reader error, which costs the whole feed and
            // not just this item.
            fields.version = UpdateVersion::parse(xml.readElementText().trimmed());
        } else if (isOurs(xml, UpdateFeed::displayVersionElement)) {
            fields.displayVersion = xml.readElementText().trimmed();
        } else if (isOurs(xml, UpdateFeed::releaseNotesElement)) {
            fields.releaseNotesUrl
                = feedUrl.resolved(QUrl(xml.readElementText().trimmed(), QUrl::StrictMode));
        } else if (xml.namespaceUri().isEmpty() && xml.name() == u"enclosure") {
            readEnclosure(xml, feedUrl, fields);
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    return fields.toItem();
}

// Moves to the root element; false when the body has none or declares a document type (whose entities
// could expand the feed far beyond its size).
bool readRoot(QXmlStreamReader& xml)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isDTD())
            return false;
        if (xml.isStartElement())
            return xml.name() == u"rss" && xml.namespaceUri().isEmpty();
    }
    return false;
}

} // namespace

std::optional<QList<UpdateItem>> UpdateFeed::readItems(const QByteArray& body, const QUrl& feedUrl)
{
    QXmlStreamReader xml(body);
    if (!readRoot(xml))
        return std::nullopt;
    QList<UpdateItem> items;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"channel" || !xml.namespaceUri().isEmpty()) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == u"item" && xml.namespaceUri().isEmpty()) {
                if (auto item = readItem(xml, feedUrl))
                    items.append(*item);
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // Read to the end so that trailing damage or a late declaration is noticed too.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    // The loops above also stop on a parse error, so items gathered before the damage are thrown
    // away here. A sound feed without usable items gives an empty list instead.
    if (xml.hasError())
        return std::nullopt;
    return items;
}

std::optional<UpdateItem> UpdateFeed::newestAbove(
    const QList<UpdateItem>& items, const UpdateVersion& running)
{
    std::optional<UpdateItem> newest;
    for (const UpdateItem& item : items) {
        // Of equal versions the first listed wins. With 1.2 running, the items 1.3, 1.5 and 1.4
        // give 1.5.
        if (item.version > running && (!newest || item.version > newest->version))
            newest = item;
    }
    return newest;
}

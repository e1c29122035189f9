#pragma once

#include "Platform/SelfUpdate/UpdateItem.h"

#include <QByteArray>
#include <QList>
#include <QStringView>
#include <QUrl>

#include <optional>

// The update feed: an RSS 2.0 document whose channel lists one <item> per release.
//
//   <rss version="2.0" xmlns:brantolle="urn:brantolle:update:1">
//     <channel>
//       <item>
//         <brantolle:version>0.2.0</brantolle:version>
//         <brantolle:displayVersion>0.2</brantolle:displayVersion>          (optional)
//         <brantolle:releaseNotesLink>https://…</brantolle:releaseNotesLink>  (optional)
//         <enclosure url="https://…/Brantolle-0.2.0.tar.xz" length="123456"
//                    type="application/x-xz" brantolle:signature="base64 Ed25519 signature"/>
//       </item>
//     </channel>
//   </rss>
//
// Addresses may be relative to the feed's own. An item without a valid version, archive address,
// length or signature is left out; a document type declaration makes the whole feed unreadable.
namespace UpdateFeed {

inline constexpr QStringView namespaceUri = u"urn:brantolle:update:1";
inline constexpr QStringView versionElement = u"version";
inline constexpr QStringView displayVersionElement = u"displayVersion";
inline constexpr QStringView releaseNotesElement = u"releaseNotesLink";
inline constexpr QStringView signatureAttribute = u"signature";
inline constexpr qsizetype signatureBytes = 64;

// The feed's well-formed items, or nothing when the body is no such feed.
std::optional<QList<UpdateItem>> readItems(const QByteArray& body, const QUrl& feedUrl);

// The item with the highest version above `running`, if any.
std::optional<UpdateItem> newestAbove(const QList<UpdateItem>& items, const UpdateVersion& running);

} // namespace UpdateFeed

/*
 * Serves the status item's menu over D-Bus: the exporter holds the entries and the adaptor turns
 * protocol calls into calls on it. A host's AboutToShow or GetLayout for the root makes the
 * exporter ask its provider again, and a changed layout raises the revision and goes out as
 * LayoutUpdated. Ids are positions in the current entries, so a rebuild can give an id to a
 * different entry. The adaptor checks contains() before it asks for properties or a layout,
 * because those index the entries directly. Clicks come back through Event or EventGroup and end
 * in trigger.
 */
#include "App/StatusItem/StatusItemMenuExporter.h"

#include <QDBusError>
#include <QGuiApplication>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The menu protocol reads a lone underscore as a mnemonic marker; entries carry no mnemonics.
QString escapedLabel(const QString& text)
{
    QString label = text;
    return label.replace(u'_', u"__"_s);
}

// Makes one list per key press of the sequence. Ctrl+Shift+Q becomes one list, "Control", "Shift",
// "Q"; a two-step Ctrl+K, Ctrl+C becomes two lists.
StatusItemMenuShortcut shortcutKeys(const QKeySequence& sequence)
{
    StatusItemMenuShortcut presses;
    for (int index = 0; index < sequence.count(); ++index) {
        const QKeyCombination combination = sequence[index];
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        QStringList press;
        if (modifiers & Qt::ControlModifier)
            press << u"Control"_s;
        if (modifiers & Qt::AltModifier)
            press << u"Alt"_s;
        if (modifiers & Qt::ShiftModifier)
            press << u"Shift"_s;
        if (modifiers & Qt::MetaModifier)
            press << u"Super"_s;
        // Only the key without its modifiers is turned into text, since the modifiers are already
        // in the list; PortableText keeps the name independent of the user's language.
        press << QKeySequence(combination.key()).toString(QKeySequence::PortableText);
        presses << press;
    }
    return presses;
}

// Actions are left out of the comparison because std::function objects cannot be compared with
// each other. Lists of different lengths are never equal.
bool sameLayout(const QList<StatusItemMenuEntry>& left, const QList<StatusItemMenuEntry>& right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
        [](const StatusItemMenuEntry& a, const StatusItemMenuEntry& b) {
            return a.text == b.text && a.shortcut == b.shortcut && a.isSeparator() == b.isSeparator();
        });
}

QVariantMap filtered(const QVariantMap& properties, const QStringList& names)
{
    if (names.isEmpty())
        return properties;
    QVariantMap chosen;
    for (const QString& name : names) {
        // A requested name that the item does not have is left out of the result, with no empty
        // value in its place; GetProperty relies on that to tell a missing property.
        const auto found = properties.constFind(name);
        if (found != properties.constEnd())
            chosen.insert(name, found.value());
    }
    return chosen;
}

} // namespace

StatusItemMenuExporter::StatusItemMenuExporter(QObject* parent)
    : QObject(parent)
{
    registerStatusItemDBusTypes();
    // The exporter owns the adaptor as its QObject child, which is also how QtDBus finds the
    // adaptors of an exported object.
    new StatusItemMenuAdaptor(this);
}

void StatusItemMenuExporter::setProvider(StatusItemMenuProvider provider)
{
    m_provider = std::move(provider);
    rebuild();
}

bool StatusItemMenuExporter::rebuild()
{
    // Without a provider the menu is empty, leaving only the root.
    QList<StatusItemMenuEntry> entries = m_provider ? m_provider() : QList<StatusItemMenuEntry>();
    const bool changed = !sameLayout(entries, m_entries);
    // The actions are taken over even when the layout stayed, so a click runs the newest ones.
    m_entries = std::move(entries);
    if (changed) {
        ++m_revision;
        // Parent 0 tells the host to read the whole menu again. The entries and revision are
        // already updated here, so a receiver that reads them at once gets the new state.
        emit layoutUpdated(m_revision, 0);
    }
    return changed;
}

QList<int> StatusItemMenuExporter::ids() const
{
    QList<int> all;
    // The bound is inclusive because the root takes id 0: three entries give 0, 1, 2, 3.
    for (int id = 0; id <= m_entries.size(); ++id)
        all << id;
    return all;
}

QVariantMap StatusItemMenuExporter::allProperties(int id) const
{
    if (id == 0)
        return {{u"children-display"_s, u"submenu"_s}};
    // Id 1 is the entry at index 0. The id must have passed contains(), as at() does not accept an
    // index out of range.
    const StatusItemMenuEntry& entry = m_entries.at(id - 1);
    if (entry.isSeparator())
        return {{u"type"_s, u"separator"_s}};
    // An entry with text but no action is shown disabled.
    QVariantMap properties {{u"label"_s, escapedLabel(entry.text)}, {u"enabled"_s, bool(entry.action)}};
    if (!entry.shortcut.isEmpty())
        properties.insert(u"shortcut"_s, QVariant::fromValue(shortcutKeys(entry.shortcut)));
    return properties;
}

QVariantMap StatusItemMenuExporter::properties(int id, const QStringList& names) const
{
    return filtered(allProperties(id), names);
}

StatusItemMenuLayout StatusItemMenuExporter::layout(int parentId, int depth, const QStringList& names) const
{
    StatusItemMenuLayout node {parentId, filtered(allProperties(parentId), names), {}};
    // Only the root has children; a depth of 0 asks for the node alone, -1 for everything.
    if (parentId == 0 && depth != 0) {
        for (int id = 1; id <= m_entries.size(); ++id)
            node.children << StatusItemMenuLayout {id, filtered(allProperties(id), names), {}};
    }
    return node;
}

void StatusItemMenuExporter::trigger(int id)
{
    // The root passes contains() but has no entry behind it, so it is turned away here along with
    // ids out of range.
    if (id < 1 || id > m_entries.size())
        return;
    // The action is copied because a rebuild may replace the entries before the timer fires. With
    // this object as the timer's context, the action is dropped if the exporter is destroyed
    // first.
    const std::function<void()> action = m_entries.at(id - 1).action;
    if (action)
        QTimer::singleShot(0, this, action);
}

void StatusItemMenuExporter::replyInvalidId(int id) const
{
    if (calledFromDBus())
        sendErrorReply(u"com.canonical.dbusmenu.Error.InvalidId"_s, u"No menu item with id %1"_s.arg(id));
}

StatusItemMenuAdaptor::StatusItemMenuAdaptor(StatusItemMenuExporter* exporter)
    : QDBusAbstractAdaptor(exporter)
    , m_exporter(exporter)
{
    // QtDBus relays an adaptor's signals to the bus, so passing the exporter's signal on to this
    // one is what announces a new layout.
    connect(exporter, &StatusItemMenuExporter::layoutUpdated, this, &StatusItemMenuAdaptor::LayoutUpdated);
}

QString StatusItemMenuAdaptor::textDirection() const
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? u"rtl"_s : u"ltr"_s;
}

QString StatusItemMenuAdaptor::status() const
{
    return u"normal"_s;
}

uint StatusItemMenuAdaptor::GetLayout(
    int parentId, int recursionDepth, const QStringList& propertyNames, StatusItemMenuLayout& layout)
{
    // Only a request for the root refreshes the entries, and it does so before the id check and
    // before the revision is read, so the returned layout and revision belong together.
    if (parentId == 0)
        m_exporter->rebuild();
    if (!m_exporter->contains(parentId)) {
        m_exporter->replyInvalidId(parentId);
        return 0;
    }
    layout = m_exporter->layout(parentId, recursionDepth, propertyNames);
    return m_exporter->revision();
}

StatusItemMenuItemPropertiesList StatusItemMenuAdaptor::GetGroupProperties(
    const QList<int>& ids, const QStringList& propertyNames)
{
    StatusItemMenuItemPropertiesList result;
    // An empty id list asks for every item, the root included. Unknown ids are skipped without an
    // error.
    for (int id : ids.isEmpty() ? m_exporter->ids() : ids) {
        if (m_exporter->contains(id))
            result << StatusItemMenuItemProperties {id, m_exporter->properties(id, propertyNames)};
    }
    return result;
}

QDBusVariant StatusItemMenuAdaptor::GetProperty(int id, const QString& name)
{
    if (!m_exporter->contains(id)) {
        m_exporter->replyInvalidId(id);
        return QDBusVariant(QString());
    }
    const QVariantMap properties = m_exporter->properties(id, {name});
    if (!properties.contains(name)) {
        if (m_exporter->calledFromDBus())
            m_exporter->sendErrorReply(
                QDBusError::InvalidArgs, u"Menu item %1 has no property %2"_s.arg(id).arg(name));
        return QDBusVariant(QString());
    }
    return QDBusVariant(properties.value(name));
}

void StatusItemMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp)
{
    Q_UNUSED(data);
    Q_UNUSED(timestamp);
    if (!m_exporter->contains(id)) {
        m_exporter->replyInvalidId(id);
        return;
    }
    // Other event kinds are accepted for a known id and have no effect.
    if (eventId == u"clicked"_s)
        m_exporter->trigger(id);
}

QList<int> StatusItemMenuAdaptor::EventGroup(const StatusItemMenuEvents& events)
{
    // Unknown ids are collected and returned, so one bad id does not stop the other events of the
    // batch.
    QList<int> idErrors;
    for (const StatusItemMenuEvent& event : events) {
        if (!m_exporter->contains(event.id))
            idErrors << event.id;
        else if (event.eventId == u"clicked"_s)
            m_exporter->trigger(event.id);
    }
    return idErrors;
}

bool StatusItemMenuAdaptor::AboutToShow(int id)
{
    // The result tells the host whether it has to fetch the layout again. Other items have no
    // submenu, so for them it is false.
    if (id == 0)
        return m_exporter->rebuild();
    if (!m_exporter->contains(id))
        m_exporter->replyInvalidId(id);
    return false;
}

QList<int> StatusItemMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    QList<int> updatesNeeded;
    for (int id : ids) {
        // A rebuild for the root takes effect at once, so ids later in the list are checked
        // against the new entries.
        if (!m_exporter->contains(id))
            idErrors << id;
        else if (id == 0 && m_exporter->rebuild())
            updatesNeeded << id;
    }
    return updatesNeeded;
}

#include "Platform/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString applicationInterface = u"org.freedesktop.Application"_s;
// The owner answers from its event loop; one busy with a load still answers well within this.
constexpr int activationTimeoutMs = 10'000;

} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString name, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_name(std::move(name))
{
}

SingleInstance::~SingleInstance()
{
    if (m_owned)
        m_bus.unregisterService(m_name);
    if (m_exported)
        m_bus.unregisterObject(objectPath(m_name));
}

QString SingleInstance::objectPath(const QString& name)
{
    return u'/' + QString(name).replace(u'.', u'/').replace(u'-', u'_');
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return Claim::noBus;
    // The object is in place before the name is taken, so no later start finds the name without it.
    if (!m_exported)
        m_exported = m_bus.registerObject(objectPath(m_name), this, QDBusConnection::ExportScriptableSlots);
    if (!m_exported) {
        m_error = u"The object path %1 is taken on the session bus."_s.arg(objectPath(m_name));
        return Claim::unanswered;
    }
    // An owner that is just quitting gives the name up instead of answering: then try once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (tryOwnName())
            return Claim::first;
        if (askOwnerToActivate())
            return Claim::handedOver;
    }
    return Claim::unanswered;
}

bool SingleInstance::tryOwnName()
{
    const auto reply = m_bus.interface()->registerService(
        m_name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    m_owned = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    return m_owned;
}

bool SingleInstance::askOwnerToActivate()
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(m_name, objectPath(m_name), applicationInterface, u"Activate"_s);
    call << QVariantMap();
    const QDBusMessage reply = m_bus.call(call, QDBus::BlockWithGui, activationTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    m_error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return false;
}

void SingleInstance::Activate(const QVariantMap& platformData)
{
    Q_UNUSED(platformData);
    emit activationRequested();
}

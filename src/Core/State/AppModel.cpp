#include "Core/State/AppModel.h"

#include "Core/Networking/APIService.h"
#include "Core/Notifications/NotificationManager.h"
#include "Core/State/SettingsKeys.h"
#include "Core/Support/CaseLookup.h"
#include "Core/Support/WCFormatters.h"
#include "Core/Theme/InkTheme.h"
#include "Platform/LoginItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Enum> std::optional<Enum> caseWithText(const QList<Enum>& cases, const QString& text)
{
    return caseWithKey(
        cases, [](Enum candidate) { return AppModel::text(candidate); }, text);
}

} // namespace

AppModel::AppModel(QObject* parent)
    : AppModel(APIService::shared(), UserDefaults::standard(), LoginItem::mainApp(),
        NotificationCenter::current(), parent)
{
}

AppModel::AppModel(APIService& api, UserDefaults& defaults, LoginItem& loginItem, NotificationCenter& center,
    QObject* parent)
    : QObject(parent)
    , m_api(api)
    , m_defaults(defaults)
    , m_loginItem(loginItem)
    , m_selectedDate(WCFormatters::dateKey().string(QDateTime::currentDateTime()))
    , m_selectedGroup(u"A"_s)
    , m_notifier(std::make_unique<NotificationManager>(center))
{
    readSettings();
    InkTheme::apply(m_glassTintHue, m_glassTint);
    refreshStartAtLoginState();
    hydrateFromCache();
}

// The timer and a pending banner go with the model; the timer's queued tick never reaches a load.
AppModel::~AppModel() = default;

QString AppModel::text(Section section)
{
    switch (section) {
    case Section::fixtures:
        return u"fixtures"_s;
    case Section::standings:
        return u"standings"_s;
    case Section::teams:
        return u"teams"_s;
    case Section::stadiums:
        return u"stadiums"_s;
    case Section::favorites:
        return u"favorites"_s;
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<AppModel::Section> AppModel::sectionFromText(const QString& text)
{
    return caseWithText(allSections(), text);
}

QList<AppModel::Section> AppModel::allSections()
{
    return {Section::fixtures, Section::standings, Section::teams, Section::stadiums, Section::favorites};
}

QString AppModel::text(TrayDisplayMode mode)
{
    switch (mode) {
    case TrayDisplayMode::automatic:
        return u"auto"_s;
    case TrayDisplayMode::pinned:
        return u"pinned"_s;
    case TrayDisplayMode::rotate:
        return u"rotate"_s;
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<AppModel::TrayDisplayMode> AppModel::trayDisplayModeFromText(const QString& text)
{
    return caseWithText(allTrayDisplayModes(), text);
}

QList<AppModel::TrayDisplayMode> AppModel::allTrayDisplayModes()
{
    return {TrayDisplayMode::automatic, TrayDisplayMode::pinned, TrayDisplayMode::rotate};
}

qint64 AppModel::seconds(RefreshInterval interval)
{
    return static_cast<qint64>(interval);
}

std::optional<AppModel::RefreshInterval> AppModel::refreshIntervalFromSeconds(qint64 seconds)
{
    return caseWithKey(allRefreshIntervals(), &AppModel::seconds, seconds);
}

QList<AppModel::RefreshInterval> AppModel::allRefreshIntervals()
{
    return {RefreshInterval::fifteen, RefreshInterval::thirty, RefreshInterval::sixty,
        RefreshInterval::fiveMinutes};
}

const QStringList& AppModel::allGroups()
{
    static const QStringList groups = [] {
        QStringList letters;
        for (char16_t letter = u'A'; letter <= u'L'; ++letter)
            letters.append(QString(QChar(letter)));
        return letters;
    }();
    return groups;
}

void AppModel::readSettings()
{
    // Initial values only: no observer runs and nothing is written back.
    const QStringList favorites
        = m_defaults.stringList(SettingsKeys::favoriteTeamIDs).value_or(QStringList());
    m_favoriteTeamIDs = QSet<QString>(favorites.cbegin(), favorites.cend());
    m_pinnedLiveMatchID = m_defaults.string(SettingsKeys::pinnedLiveMatchID);
    m_trayDisplayMode
        = trayDisplayModeFromText(m_defaults.string(SettingsKeys::trayDisplayMode).value_or(u"auto"_s))
              .value_or(TrayDisplayMode::automatic);
    const auto intervalSeconds = m_defaults.integer(SettingsKeys::refreshIntervalSeconds);
    m_refreshInterval = (intervalSeconds ? refreshIntervalFromSeconds(*intervalSeconds) : std::nullopt)
                            .value_or(RefreshInterval::thirty);
    m_glassBlur = m_defaults.real(SettingsKeys::glassBlur).value_or(GlassDefaults::blur);
    m_glassTintHue = m_defaults.real(SettingsKeys::glassTintHue).value_or(GlassDefaults::tintHue);
    m_glassTint = m_defaults.real(SettingsKeys::glassTint).value_or(GlassDefaults::tint);
    m_glassGrain = m_defaults.real(SettingsKeys::glassGrain).value_or(GlassDefaults::grain);
    m_surfaceOpacity = m_defaults.real(SettingsKeys::surfaceOpacity).value_or(GlassDefaults::surfaceOpacity);
    m_notificationsEnabled = m_defaults.boolean(SettingsKeys::notificationsEnabled).value_or(false);
    m_notifyMatchStart = m_defaults.boolean(SettingsKeys::notifyMatchStart).value_or(true);
    m_notifyGoals = m_defaults.boolean(SettingsKeys::notifyGoals).value_or(true);
    m_notifyFullTime = m_defaults.boolean(SettingsKeys::notifyFullTime).value_or(true);
    m_inAppBanners = m_defaults.boolean(SettingsKeys::inAppBanners).value_or(true);
    // Never read back: the floating look starts off at every launch.
    m_floatingCards = false;
}

void AppModel::setSection(Section section)
{
    publish(m_section, section, &AppModel::sectionChanged);
}

void AppModel::setSelectedDate(const QString& dayKey)
{
    publish(m_selectedDate, dayKey, &AppModel::selectedDateChanged);
}

void AppModel::setSelectedGroup(const QString& group)
{
    publish(m_selectedGroup, group, &AppModel::selectedGroupChanged);
}

void AppModel::setTeamSearchText(const QString& text)
{
    publish(m_teamSearchText, text, &AppModel::teamSearchTextChanged);
}

void AppModel::setSelectedTeamFilterID(const std::optional<QString>& teamID)
{
    publish(m_selectedTeamFilterID, teamID, &AppModel::selectedTeamFilterIDChanged);
}

void AppModel::setNotificationsEnabled(bool enabled)
{
    publish(m_notificationsEnabled, enabled, &AppModel::notificationsEnabledChanged);
}

void AppModel::setNotifyMatchStart(bool enabled)
{
    publish(m_notifyMatchStart, enabled, &AppModel::notifyMatchStartChanged);
}

void AppModel::setNotifyGoals(bool enabled)
{
    publish(m_notifyGoals, enabled, &AppModel::notifyGoalsChanged);
}

void AppModel::setNotifyFullTime(bool enabled)
{
    publish(m_notifyFullTime, enabled, &AppModel::notifyFullTimeChanged);
}

void AppModel::setInAppBanners(bool enabled)
{
    publish(m_inAppBanners, enabled, &AppModel::inAppBannersChanged);
}

void AppModel::setGlassBlur(double value)
{
    publish(m_glassBlur, value, &AppModel::glassBlurChanged);
    m_defaults.set(SettingsKeys::glassBlur, value);
    glassChanged();
}

void AppModel::setGlassTintHue(double value)
{
    publish(m_glassTintHue, value, &AppModel::glassTintHueChanged);
    m_defaults.set(SettingsKeys::glassTintHue, value);
    glassChanged();
    retint();
}

void AppModel::setGlassTint(double value)
{
    publish(m_glassTint, value, &AppModel::glassTintChanged);
    m_defaults.set(SettingsKeys::glassTint, value);
    glassChanged();
    retint();
}

void AppModel::setGlassGrain(double value)
{
    publish(m_glassGrain, value, &AppModel::glassGrainChanged);
    m_defaults.set(SettingsKeys::glassGrain, value);
    glassChanged();
}

void AppModel::setSurfaceOpacity(double value)
{
    // The cards read it from the views' environment: no window callback, no retint.
    publish(m_surfaceOpacity, value, &AppModel::surfaceOpacityChanged);
    m_defaults.set(SettingsKeys::surfaceOpacity, value);
}

void AppModel::setFloatingCards(bool enabled)
{
    publish(m_floatingCards, enabled, &AppModel::floatingCardsChanged);
    m_defaults.set(SettingsKeys::floatingCards, enabled);
    glassChanged();
}

void AppModel::glassChanged()
{
    if (m_onGlassChange)
        m_onGlassChange();
}

void AppModel::retint()
{
    InkTheme::apply(m_glassTintHue, m_glassTint);
}

void AppModel::resetGlassDefaults()
{
    setGlassBlur(GlassDefaults::blur);
    setGlassTintHue(GlassDefaults::tintHue);
    setGlassTint(GlassDefaults::tint);
    setGlassGrain(GlassDefaults::grain);
    setSurfaceOpacity(GlassDefaults::surfaceOpacity);
}

void AppModel::refreshStartAtLoginState()
{
    bool enabled = false;
    std::optional<QString> message;
    switch (m_loginItem.status()) {
    case LoginItemStatus::enabled:
        enabled = true;
        break;
    case LoginItemStatus::requiresApproval:
        // The entry exists but the desktop was told not to start it.
        enabled = true;
        message = u"Enable Brantolle in your desktop's autostart settings."_s;
        break;
    case LoginItemStatus::notFound:
        message = u"Start at Login is unavailable for this build."_s;
        break;
    case LoginItemStatus::notRegistered:
        break;
    }
    publish(m_startAtLoginEnabled, enabled, &AppModel::startAtLoginEnabledChanged);
    publish(m_startAtLoginStatusMessage, message, &AppModel::startAtLoginStatusMessageChanged);
}

void AppModel::updateStartAtLogin(bool enabled)
{
    const std::optional<QString> failure
        = enabled ? m_loginItem.registerItem() : m_loginItem.unregisterItem();
    refreshStartAtLoginState();
    if (failure)
        publish(m_startAtLoginStatusMessage, failure, &AppModel::startAtLoginStatusMessageChanged);
}

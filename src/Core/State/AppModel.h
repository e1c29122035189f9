#pragma once

#include "Core/Models/APIGame.h"
#include "Core/Models/APIGroup.h"
#include "Core/Models/APIStadium.h"
#include "Core/Models/APITeam.h"
#include "Core/Models/GroupStanding.h"
#include "Core/Models/Match.h"
#include "Core/Navigation/PanelRoute.h"
#include "Core/Networking/APIResult.h"
#include "Core/State/BannerState.h"
#include "Core/State/MatchNormalizer.h"
#include "Core/State/MatchSnapshot.h"
#include "Core/State/TeamDetailState.h"
#include "Core/State/TeamSearchResult.h"
#include "Core/State/TeamSummary.h"
#include "Core/Theme/GlassDefaults.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class APIService;
class LoginItem;
class NotificationCenter;
class NotificationManager;
class QTimer;
class UserDefaults;

// The one application state: settings kept in the user defaults, the load cycle, normalisation, the
// derived lists and tray title, the user's actions and the match events. Main thread only.
//
// Every assignment to a published property emits its change signal, also of an equal value; only
// `standings` and `matches` are compared first, because they are rebuilt on every load.
class AppModel : public QObject {
    Q_OBJECT

public:
    // The panel's sections; the identity of each is its text.
    enum class Section { fixtures, standings, teams, stadiums, favorites };
    Q_ENUM(Section)
    // Which live match the tray title follows. The text of `automatic` is "auto".
    enum class TrayDisplayMode { automatic, pinned, rotate };
    Q_ENUM(TrayDisplayMode)
    // The polling period; the identity of each is its number of seconds.
    enum class RefreshInterval { fifteen = 15, thirty = 30, sixty = 60, fiveMinutes = 300 };
    Q_ENUM(RefreshInterval)

private:
    Q_PROPERTY(QList<Match> matches READ matches NOTIFY matchesChanged)
    Q_PROPERTY(QList<GroupStanding> standings READ standings NOTIFY standingsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(std::optional<QDateTime> lastUpdated READ lastUpdated NOTIFY lastUpdatedChanged)
    Q_PROPERTY(std::optional<QString> trayTitle READ trayTitle NOTIFY trayTitleChanged)
    Q_PROPERTY(Section section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(QString selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QString selectedGroup READ selectedGroup WRITE setSelectedGroup NOTIFY selectedGroupChanged)
    Q_PROPERTY(
        QString teamSearchText READ teamSearchText WRITE setTeamSearchText NOTIFY teamSearchTextChanged)
    Q_PROPERTY(std::optional<QString> selectedTeamFilterID READ selectedTeamFilterID WRITE
            setSelectedTeamFilterID NOTIFY selectedTeamFilterIDChanged)
    Q_PROPERTY(QList<PanelRoute> detailStack READ detailStack NOTIFY detailStackChanged)
    Q_PROPERTY(std::optional<PanelRoute> poppingRoute READ poppingRoute NOTIFY poppingRouteChanged)
    Q_PROPERTY(QSet<QString> favoriteTeamIDs READ favoriteTeamIDs NOTIFY favoriteTeamIDsChanged)
    Q_PROPERTY(
        std::optional<QString> pinnedLiveMatchID READ pinnedLiveMatchID NOTIFY pinnedLiveMatchIDChanged)
    Q_PROPERTY(TrayDisplayMode trayDisplayMode READ trayDisplayMode NOTIFY trayDisplayModeChanged)
    Q_PROPERTY(RefreshInterval refreshInterval READ refreshInterval NOTIFY refreshIntervalChanged)
    Q_PROPERTY(bool startAtLoginEnabled READ startAtLoginEnabled NOTIFY startAtLoginEnabledChanged)
    Q_PROPERTY(std::optional<QString> startAtLoginStatusMessage READ startAtLoginStatusMessage NOTIFY
            startAtLoginStatusMessageChanged)
    Q_PROPERTY(bool notificationsEnabled READ notificationsEnabled WRITE setNotificationsEnabled NOTIFY
            notificationsEnabledChanged)
    Q_PROPERTY(
        bool notifyMatchStart READ notifyMatchStart WRITE setNotifyMatchStart NOTIFY notifyMatchStartChanged)
    Q_PROPERTY(bool notifyGoals READ notifyGoals WRITE setNotifyGoals NOTIFY notifyGoalsChanged)
    Q_PROPERTY(bool notifyFullTime READ notifyFullTime WRITE setNotifyFullTime NOTIFY notifyFullTimeChanged)
    Q_PROPERTY(bool inAppBanners READ inAppBanners WRITE setInAppBanners NOTIFY inAppBannersChanged)
    Q_PROPERTY(std::optional<BannerState> activeBanner READ activeBanner NOTIFY activeBannerChanged)
    Q_PROPERTY(double glassBlur READ glassBlur WRITE setGlassBlur NOTIFY glassBlurChanged)
    Q_PROPERTY(double glassTintHue READ glassTintHue WRITE setGlassTintHue NOTIFY glassTintHueChanged)
    Q_PROPERTY(double glassTint READ glassTint WRITE setGlassTint NOTIFY glassTintChanged)
    Q_PROPERTY(double glassGrain READ glassGrain WRITE setGlassGrain NOTIFY glassGrainChanged)
    Q_PROPERTY(double surfaceOpacity READ surfaceOpacity WRITE setSurfaceOpacity NOTIFY surfaceOpacityChanged)
    Q_PROPERTY(bool floatingCards READ floatingCards WRITE setFloatingCards NOTIFY floatingCardsChanged)
    Q_PROPERTY(TeamsByID teamsByID READ teamsByID NOTIFY teamsByIDChanged)
    Q_PROPERTY(StadiumsByID stadiumsByID READ stadiumsByID NOTIFY stadiumsByIDChanged)
    Q_PROPERTY(QList<Match> allMatches READ allMatches NOTIFY allMatchesChanged)

public:
    // How the panel should animate the latest assignment of `activeBanner`.
    enum class BannerTransition {
        arrival, // a spring of response 0.4 s and damping fraction 0.85
        expiry, // an ease-out of 0.25 s after the banner's 4.5 s
        dismissal, // an ease-out of 0.2 s after the user's close gesture
    };
    Q_ENUM(BannerTransition)

    // The program's one model, over the shared service client, settings, login item and notifications.
    explicit AppModel(QObject* parent = nullptr);
    AppModel(APIService& api, UserDefaults& defaults, LoginItem& loginItem, NotificationCenter& center,
        QObject* parent = nullptr);
    ~AppModel() override;

    static QString text(Section section);
    static std::optional<Section> sectionFromText(const QString& text);
    static QList<Section> allSections();
    static QString text(TrayDisplayMode mode);
    static std::optional<TrayDisplayMode> trayDisplayModeFromText(const QString& text);
    static QList<TrayDisplayMode> allTrayDisplayModes();
    static qint64 seconds(RefreshInterval interval);
    static std::optional<RefreshInterval> refreshIntervalFromSeconds(qint64 seconds);
    static QList<RefreshInterval> allRefreshIntervals();

    // Published state.
    const QList<Match>& matches() const { return m_matches; }
    const QList<GroupStanding>& standings() const { return m_standings; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    const std::optional<QDateTime>& lastUpdated() const { return m_lastUpdated; }
    const std::optional<QString>& trayTitle() const { return m_trayTitle; }
    Section section() const { return m_section; }
    const QString& selectedDate() const { return m_selectedDate; }
    const QString& selectedGroup() const { return m_selectedGroup; }
    const QString& teamSearchText() const { return m_teamSearchText; }
    const std::optional<QString>& selectedTeamFilterID() const { return m_selectedTeamFilterID; }
    const QList<PanelRoute>& detailStack() const { return m_detailStack; }
    const std::optional<PanelRoute>& poppingRoute() const { return m_poppingRoute; }
    const QSet<QString>& favoriteTeamIDs() const { return m_favoriteTeamIDs; }
    const std::optional<QString>& pinnedLiveMatchID() const { return m_pinnedLiveMatchID; }
    TrayDisplayMode trayDisplayMode() const { return m_trayDisplayMode; }
    RefreshInterval refreshInterval() const { return m_refreshInterval; }
    bool startAtLoginEnabled() const { return m_startAtLoginEnabled; }
    const std::optional<QString>& startAtLoginStatusMessage() const { return m_startAtLoginStatusMessage; }
    bool notificationsEnabled() const { return m_notificationsEnabled; }
    bool notifyMatchStart() const { return m_notifyMatchStart; }
    bool notifyGoals() const { return m_notifyGoals; }
    bool notifyFullTime() const { return m_notifyFullTime; }
    bool inAppBanners() const { return m_inAppBanners; }
    const std::optional<BannerState>& activeBanner() const { return m_activeBanner; }
    BannerTransition activeBannerTransition() const { return m_activeBannerTransition; }
    double glassBlur() const { return m_glassBlur; }
    double glassTintHue() const { return m_glassTintHue; }
    double glassTint() const { return m_glassTint; }
    double glassGrain() const { return m_glassGrain; }
    double surfaceOpacity() const { return m_surfaceOpacity; }
    bool floatingCards() const { return m_floatingCards; }
    const TeamsByID& teamsByID() const { return m_teamsByID; }
    const StadiumsByID& stadiumsByID() const { return m_stadiumsByID; }
    const QList<Match>& allMatches() const { return m_allMatches; }

    // What the views write through their bindings. None of them re-filters or saves anything: the
    // fixtures screen re-filters after a change of day or team filter, and the settings page saves the
    // notification switches. The five glass values and `floatingCards` run their observers.
    void setSection(Section section);
    void setSelectedDate(const QString& dayKey);
    void setSelectedGroup(const QString& group);
    void setTeamSearchText(const QString& text);
    void setSelectedTeamFilterID(const std::optional<QString>& teamID);
    void setNotificationsEnabled(bool enabled);
    void setNotifyMatchStart(bool enabled);
    void setNotifyGoals(bool enabled);
    void setNotifyFullTime(bool enabled);
    void setInAppBanners(bool enabled);
    void setGlassBlur(double value);
    void setGlassTintHue(double value);
    void setGlassTint(double value);
    void setGlassGrain(double value);
    void setSurfaceOpacity(double value);
    void setFloatingCards(bool enabled);

    // Called after each change of the blur, tint hue, tint, grain or floating-cards setting.
    void setOnGlassChange(std::function<void()> callback) { m_onGlassChange = std::move(callback); }

    // Plain state, rewritten by each rebuild, which ends with `derivedDataRebuilt`.
    const QList<Match>& liveMatchesCache() const { return m_liveMatchesCache; }
    const QList<TeamSummary>& favoriteTeamsCache() const { return m_favoriteTeamsCache; }
    const QSet<QDateTime>& contestedKickoffsCache() const { return m_contestedKickoffsCache; }
    qint64 liveRotationIndex() const { return m_liveRotationIndex; }
    // The repeating load timer, once polling has started.
    const QTimer* pollingTimer() const { return m_pollingTimer.get(); }

    APIService& api() const { return m_api; }
    NotificationManager& notifier() const { return *m_notifier; }
    // The store the settings live in; the settings page saves the notification switches here.
    UserDefaults& userDefaults() const { return m_defaults; }
    // The standings group chips, "A" to "L".
    static const QStringList& allGroups();

    // Settings and start at login.
    void refreshStartAtLoginState();
    void updateStartAtLogin(bool enabled);
    void resetGlassDefaults();

    // Loading.
    void startPolling();
    // Starts a load on the main thread and returns at once.
    void refresh();
    // One load; returns at once while another runs. Never fails: each endpoint's failure is dropped.
    QCoro::Task<> fetchAll();

    // Normalisation against the teams and stadiums known now.
    Match normalizeMatch(const APIGame& game) const;
    GroupStanding normalizeStanding(const APIGroup& group) const;

    // Derived data.
    void rebuildGlobalCaches();
    void applySelectedDateFilter();
    bool prioritizedMatchSort(const Match& a, const Match& b) const;
    bool fixtureListSort(const Match& a, const Match& b) const;
    static bool sortMatchesByKickoff(const Match& a, const Match& b);
    std::optional<Match> trayMatch(const QList<Match>& liveMatches) const;
    bool isConcurrentMatch(const Match& match) const;
    TeamSummary teamSummary(const QString& teamID) const;
    QList<TeamSearchResult> teamSearchResults() const;
    std::optional<QString> groupLabel(const QString& teamID) const;
    TeamDetailState teamDetailState(const QString& teamID) const;
    // The matches of a stadium (by its English name), in kickoff order.
    QList<Match> matches(const QString& stadiumID) const;
    QStringList dateStripKeys() const;
    QList<APITeam> allTeamsSorted() const;
    QList<APIStadium> allStadiumsSorted() const;

    // Actions.
    void open(const PanelRoute& route);
    void back();
    void toggleFavorite(const QString& teamID);
    void togglePinnedMatch(const QString& matchID);
    void updateTrayDisplayMode(TrayDisplayMode mode);
    void updateRefreshInterval(RefreshInterval interval);

    // Match events.
    void processNotificationEvents(const QList<Match>& matches);
    void presentBanner(const BannerState& banner);
    void dismissBanner();

signals:
    void matchesChanged();
    void standingsChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void lastUpdatedChanged();
    void trayTitleChanged();
    void sectionChanged();
    void selectedDateChanged();
    void selectedGroupChanged();
    void teamSearchTextChanged();
    void selectedTeamFilterIDChanged();
    void detailStackChanged();
    void poppingRouteChanged();
    void favoriteTeamIDsChanged();
    void pinnedLiveMatchIDChanged();
    void trayDisplayModeChanged();
    void refreshIntervalChanged();
    void startAtLoginEnabledChanged();
    void startAtLoginStatusMessageChanged();
    void notificationsEnabledChanged();
    void notifyMatchStartChanged();
    void notifyGoalsChanged();
    void notifyFullTimeChanged();
    void inAppBannersChanged();
    void activeBannerChanged();
    void glassBlurChanged();
    void glassTintHueChanged();
    void glassTintChanged();
    void glassGrainChanged();
    void surfaceOpacityChanged();
    void floatingCardsChanged();
    void teamsByIDChanged();
    void stadiumsByIDChanged();
    void allMatchesChanged();
    // Once at the end of every rebuild of the caches and the tray title, whether anything changed or not.
    void derivedDataRebuilt();

private:
    template <typename T, typename Value> void publish(T& field, Value&& value, void (AppModel::*changed)())
    {
        field = std::forward<Value>(value);
        emit(this->*changed)();
    }

    void readSettings();
    void glassChanged();
    void retint();

    QCoro::Task<APIResult<QList<APITeam>>> fetchTeamsIfNeeded();
    QCoro::Task<APIResult<QList<APIStadium>>> fetchStadiumsIfNeeded();
    // Applies what a child of a load delivered; true when it delivered anything.
    template <typename T>
    bool applyDelivered(const APIResult<QList<T>>& result, void (AppModel::*apply)(const QList<T>&));
    void applyTeams(const QList<APITeam>& teams);
    void applyStadiums(const QList<APIStadium>& stadiums);
    // Groups and games are normalised against the teams and stadiums known when `normalizer` was made.
    void applyGroups(const QList<APIGroup>& groups, const MatchNormalizer& normalizer);
    void applyMatches(QList<APIGame> games, bool fireEvents, const MatchNormalizer& normalizer);
    void hydrateFromCache();
    void finishLoad(bool gamesApplied, bool anythingApplied);

    // Posts one event's notification and, when banners are on, presents its banner.
    void emitEvent(BannerState::Kind kind, const Match& match);
    void rebuildSnapshots(const QList<Match>& matches);
    void setActiveBanner(std::optional<BannerState> banner, BannerTransition transition);
    void cancelBannerTask();

    APIService& m_api;
    UserDefaults& m_defaults;
    LoginItem& m_loginItem;

    // Published, in declaration order.
    QList<Match> m_matches;
    QList<GroupStanding> m_standings;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    std::optional<QDateTime> m_lastUpdated;
    std::optional<QString> m_trayTitle;
    Section m_section = Section::fixtures;
    QString m_selectedDate;
    QString m_selectedGroup;
    QString m_teamSearchText;
    std::optional<QString> m_selectedTeamFilterID;
    QList<PanelRoute> m_detailStack;
    std::optional<PanelRoute> m_poppingRoute;
    QSet<QString> m_favoriteTeamIDs;
    std::optional<QString> m_pinnedLiveMatchID;
    TrayDisplayMode m_trayDisplayMode = TrayDisplayMode::automatic;
    RefreshInterval m_refreshInterval = RefreshInterval::thirty;
    bool m_startAtLoginEnabled = false;
    std::optional<QString> m_startAtLoginStatusMessage;
    bool m_notificationsEnabled = false;
    bool m_notifyMatchStart = true;
    bool m_notifyGoals = true;
    bool m_notifyFullTime = true;
    bool m_inAppBanners = true;
    std::optional<BannerState> m_activeBanner;
    BannerTransition m_activeBannerTransition = BannerTransition::arrival;
    double m_glassBlur = GlassDefaults::blur;
    double m_glassTintHue = GlassDefaults::tintHue;
    double m_glassTint = GlassDefaults::tint;
    double m_glassGrain = GlassDefaults::grain;
    double m_surfaceOpacity = GlassDefaults::surfaceOpacity;
    bool m_floatingCards = false;
    std::function<void()> m_onGlassChange;
    TeamsByID m_teamsByID;
    StadiumsByID m_stadiumsByID;
    QList<Match> m_allMatches;

    // Plain state.
    QList<Match> m_liveMatchesCache;
    QList<TeamSummary> m_favoriteTeamsCache;
    QSet<QDateTime> m_contestedKickoffsCache;
    qint64 m_liveRotationIndex = 0;
    std::unique_ptr<NotificationManager> m_notifier;
    std::unique_ptr<QTimer> m_pollingTimer;
    bool m_isFetching = false;
    QHash<QString, MatchSnapshot> m_matchSnapshots;
    bool m_hasSeededSnapshots = false;
    std::unique_ptr<QTimer> m_bannerTask;
};

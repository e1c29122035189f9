#pragma once

#include <QMetaType>
#include <QString>

#include <cstddef>
#include <utility>

// One detail page of the panel: a match, a team or a stadium by identifier, or the settings.
// The identifier is not checked against anything; equal routes hash alike.
class PanelRoute {
public:
    enum class Kind { match, team, stadium, settings };

    PanelRoute() = default; // the settings page
    static PanelRoute match(QString matchID) { return PanelRoute(Kind::match, std::move(matchID)); }
    static PanelRoute team(QString teamID) { return PanelRoute(Kind::team, std::move(teamID)); }
    static PanelRoute stadium(QString stadiumID) { return PanelRoute(Kind::stadium, std::move(stadiumID)); }
    static PanelRoute settings() { return PanelRoute(); }

    Kind kind() const { return m_kind; }
    // The payload of a match, team or stadium route; empty for the settings.
    const QString& identifier() const { return m_identifier; }

    friend bool operator==(const PanelRoute&, const PanelRoute&) = default;

private:
    PanelRoute(Kind kind, QString identifier)
        : m_kind(kind)
        , m_identifier(std::move(identifier))
    {
    }

    Kind m_kind = Kind::settings;
    QString m_identifier;
};

size_t qHash(const PanelRoute& route, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(PanelRoute)

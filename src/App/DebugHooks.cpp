#include "App/DebugHooks.h"

#include "App/FrostPanel.h"
#include "App/PanelController.h"

#include <QDebug>
#include <QPixmap>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString autoShowVariable = u"VORNHELM_AUTOSHOW"_s;
const QString sectionVariable = u"VORNHELM_SECTION"_s;
const QString floatingVariable = u"VORNHELM_FLOATING"_s;
const QString detailVariable = u"VORNHELM_DETAIL"_s;
const QString snapshotVariable = u"VORNHELM_SNAPSHOT"_s;
const QString floatingAfterVariable = u"VORNHELM_FLOATING_AFTER"_s;
const QString bannerVariable = u"VORNHELM_BANNER"_s;

std::optional<QString> valueOf(const QProcessEnvironment& environment, const QString& name)
{
    if (!environment.contains(name))
        return std::nullopt;
    return environment.value(name);
}

QProcessEnvironment currentEnvironment()
{
    return QProcessEnvironment::systemEnvironment();
}

} // namespace

DebugHooks::DebugHooks(
    AppModel& model, PanelController& panel, std::function<void()> quit, Scheduler schedule, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_panel(panel)
    , m_quit(std::move(quit))
    , m_schedule(std::move(schedule))
{
}

bool DebugHooks::isPresentationRequested(const QProcessEnvironment& environment)
{
    for (const QString& name :
        {autoShowVariable, snapshotVariable, sectionVariable, detailVariable, bannerVariable}) {
        if (environment.contains(name))
            return true;
    }
    return false;
}

std::optional<AppModel::Section> DebugHooks::requestedSection(const QProcessEnvironment& environment)
{
    const auto value = valueOf(environment, sectionVariable);
    return value ? AppModel::sectionFromText(*value) : std::nullopt;
}

std::optional<bool> DebugHooks::floatingRequest(const QProcessEnvironment& environment, const QString& name)
{
    const auto value = valueOf(environment, name);
    if (!value)
        return std::nullopt;
    return *value == u"1"_s;
}

std::optional<PanelRoute> DebugHooks::route(const QString& text)
{
    const QStringList pieces = text.split(u':', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    const QString& kind = pieces.front();
    if (kind == u"settings"_s)
        return PanelRoute::settings();
    if (pieces.size() != 2)
        return std::nullopt;
    if (kind == u"match"_s)
        return PanelRoute::match(pieces[1]);
    if (kind == u"team"_s)
        return PanelRoute::team(pieces[1]);
    if (kind == u"stadium"_s)
        return PanelRoute::stadium(pieces[1]);
    return std::nullopt;
}

BannerState DebugHooks::demoBanner()
{
    return {u"demo"_s, u"Goal!"_s, u"Australia 2 – 0 Turkey"_s, BannerState::Kind::goal};
}

void DebugHooks::singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> step)
{
    QTimer::singleShot(delay, context, std::move(step));
}

void DebugHooks::apply()
{
    const QProcessEnvironment environment = currentEnvironment();
    if (const auto section = requestedSection(environment))
        m_model.setSection(*section);
    applyFloating(floatingVariable);
    const auto detail = valueOf(environment, detailVariable);
    const auto snapshotPath = valueOf(environment, snapshotVariable);
    if (!detail && !snapshotPath)
        return;
    afterLoad(0, detail, snapshotPath);
}

void DebugHooks::applyFloating(const QString& name)
{
    if (const auto floating = floatingRequest(currentEnvironment(), name))
        m_model.setFloatingCards(*floating);
}

void DebugHooks::openDetail(const QString& text)
{
    if (const auto destination = route(text))
        m_model.open(*destination);
}

void DebugHooks::afterLoad(
    int attempt, const std::optional<QString>& detail, const std::optional<QString>& snapshotPath)
{
    // Until a load has succeeded, wait; the last try goes on with whatever the model holds.
    if (!m_model.lastUpdated() && attempt < afterLoadRetries) {
        m_schedule(afterLoadRetryDelay, this,
            [this, attempt, detail, snapshotPath] { afterLoad(attempt + 1, detail, snapshotPath); });
        return;
    }
    if (detail)
        openDetail(*detail);
    applyFloating(floatingAfterVariable);
    if (currentEnvironment().contains(bannerVariable))
        m_model.presentBanner(demoBanner());
    if (snapshotPath)
        m_schedule(snapshotDelay, this, [this, path = *snapshotPath] { snapshot(path); });
}

void DebugHooks::snapshot(const QString& path)
{
    writeSnapshot(m_panel, path);
    m_quit();
}

QImage DebugHooks::snapshotImage(PanelController& panel)
{
    FrostPanel& window = panel.panel();
    const int margin = window.shadowMargin();
    return window.grab(window.rect().adjusted(margin, margin, -margin, -margin)).toImage();
}

bool DebugHooks::writeSnapshot(PanelController& panel, const QString& path)
{
    const QImage image = snapshotImage(panel);
    // Only a written file is announced; the path is plain text, never a format.
    if (!image.isNull() && image.save(path, "PNG")) {
        qInfo().noquote() << u"Vornhelm snapshot → "_s + path;
        return true;
    }
    qWarning().noquote() << u"Vornhelm snapshot could not be written to "_s + path;
    return false;
}

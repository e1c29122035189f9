#include "Features/UpdateSheetPresenter.h"

#include "Core/Updates/UpdateController.h"
#include "DesignSystem/Compositing.h"
#include "DesignSystem/Easing.h"

#include <QVariantAnimation>
#include <QWidget>

UpdateSheetPresenter::UpdateSheetPresenter(
    UpdateController& controller, QWidget& host, SheetFactory makeSheet)
    : QObject(&host)
    , m_controller(controller)
    , m_host(host)
    , m_makeSheet(std::move(makeSheet))
    , m_fade(new QVariantAnimation(this))
{
    m_fade->setDuration(200);
    m_fade->setEasingCurve(Easing::easeInOut());
    connect(m_fade, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setOpacity(value.toReal()); });
    connect(m_fade, &QAbstractAnimation::finished, this, [this] {
        if (m_leaving) {
            m_sheet->hide();
            m_sheet->deleteLater();
            m_sheet = nullptr;
            m_leaving = false;
        }
    });
    connect(&controller, &UpdateController::phaseChanged, this, &UpdateSheetPresenter::follow);
    connect(&controller, &UpdateController::isUserInitiatedChanged, this, &UpdateSheetPresenter::follow);
    follow();
}

bool UpdateSheetPresenter::isShown(const UpdateController& controller)
{
    return !controller.phase().is(UpdatePhase::Kind::idle) && controller.isUserInitiated();
}

void UpdateSheetPresenter::follow()
{
    const bool shown = isShown(m_controller);
    if (shown && m_sheet && !m_leaving)
        return;
    if (!shown && (!m_sheet || m_leaving))
        return;
    if (shown && !m_sheet) {
        m_sheet = m_makeSheet(m_controller, &m_host);
        layOut();
        m_sheet->show();
        emit sheetAdded();
    }
    m_leaving = !shown;
    if (m_leaving)
        emit sheetLeaving();
    fade(shown ? 1 : 0);
}

void UpdateSheetPresenter::fade(qreal to)
{
    // Mid-fade it turns back from where it is; a new sheet starts clear, one at rest opaque.
    const qreal from = m_fade->state() == QAbstractAnimation::Running ? m_opacity : (to > 0 ? 0 : 1);
    setOpacity(from);
    m_fade->stop();
    m_fade->setStartValue(from);
    m_fade->setEndValue(to);
    m_fade->start();
}

void UpdateSheetPresenter::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    if (m_sheet)
        Compositing::of(m_sheet)->setLook(Compositing::Source::appear, {1, opacity, {}, {}});
}

void UpdateSheetPresenter::layOut()
{
    if (m_sheet)
        m_sheet->setGeometry(m_host.rect());
}

void UpdateSheetPresenter::raise()
{
    if (m_sheet)
        m_sheet->raise();
}

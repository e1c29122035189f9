#include "Features/Shared/PanelHeader.h"

#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/StackSpacer.h"
#include "Features/Shared/CircleButtonRow.h"
#include "Features/Shared/HeaderButton.h"
#include "Features/Shared/LivePill.h"

#include <QBoxLayout>
#include <QLocale>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

PanelHeader::PanelHeader(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_row(new QHBoxLayout(this))
    , m_title(new PlainTextLabel(Fonts::system(24, Fonts::Weight::bold), Inks::theme(&InkPalette::primary)))
    , m_status(
          new PlainTextLabel(Fonts::system(10.5, Fonts::Weight::medium), Inks::theme(&InkPalette::tertiary)))
    , m_settings(HeaderButton::make(
          u"gearshape.fill"_s, u"Settings"_s, [&model] { model.open(PanelRoute::settings()); }))
    , m_refresh(HeaderButton::make(u"arrow.clockwise"_s, u"Refresh"_s, [&model] { model.refresh(); }))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_status);
    m_row->addLayout(texts);
    StackSpacer::add(*m_row, 4);
    m_row->addWidget(new CircleButtonRow({m_settings, m_refresh}, 6), 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    for (const auto signal : {&AppModel::sectionChanged, &AppModel::isLoadingChanged,
             &AppModel::lastUpdatedChanged, &AppModel::derivedDataRebuilt})
        connect(&model, signal, this, &PanelHeader::refresh);
    refresh();
}

QString PanelHeader::title(AppModel::Section section)
{
    switch (section) {
    case AppModel::Section::fixtures:
        return u"Fixtures"_s;
    case AppModel::Section::standings:
        return u"Standings"_s;
    case AppModel::Section::teams:
        return u"Teams"_s;
    case AppModel::Section::stadiums:
        return u"Stadiums"_s;
    case AppModel::Section::favorites:
        return u"Favorites"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString PanelHeader::statusLine(bool isLoading, const std::optional<QDateTime>& lastUpdated)
{
    if (isLoading && !lastUpdated)
        return u"Loading…"_s;
    if (lastUpdated) {
        // The locale's short time; some locales (C among them) keep seconds in it, a status line does not.
        const QLocale locale = QLocale::system();
        QString format = locale.timeFormat(QLocale::ShortFormat);
        format.remove(QRegularExpression(u"[.:]?s+"_s));
        return u"Updated "_s + locale.toString(lastUpdated->toLocalTime().time(), format.trimmed());
    }
    return u"World Cup 2026"_s;
}

QString PanelHeader::statusLine() const
{
    return statusLine(m_model.isLoading(), m_model.lastUpdated());
}

void PanelHeader::refresh()
{
    m_title->setText(title(m_model.section()));
    m_status->setText(statusLine());
    // The live list is a cache: read again after each rebuild.
    showLiveCount(int(m_model.liveMatchesCache().size()));
}

void PanelHeader::showLiveCount(int count)
{
    if (count == 0) {
        delete std::exchange(m_livePill, nullptr);
        return;
    }
    if (m_livePill) {
        m_livePill->setCount(count);
        return;
    }
    // A pill that comes back is a new one: its dot starts pulsing afresh.
    m_livePill = new LivePill(count);
    m_row->insertWidget(2, m_livePill, 0, Qt::AlignVCenter);
}

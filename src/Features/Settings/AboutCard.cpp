#include "Features/Settings/AboutCard.h"

#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "Core/Updates/UpdateController.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/PressableButton.h"
#include "DesignSystem/SoftCardShadow.h"
#include "Features/Settings/AboutActionButton.h"
#include "Features/Settings/SettingsView.h"
#include "Platform/SelfUpdate/SelfUpdater.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal logoRadius = 9;

// The application's logo, stretched into its square and clipped to rounded corners.
class LogoView : public QWidget {
public:
    LogoView()
    {
        // The picture is the program's resource; a view made without it stays clear.
        const QString logo = u":/assets/Logo.svg"_s;
        if (QFile::exists(logo))
            m_logo = QIcon(logo);
        setFixedSize(36, 36);
        SoftCardShadow::apply(this, [](const QRectF& bounds) {
            return Compositing::Caster {ContinuousShape::roundedRect(bounds, logoRadius), 1};
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setClipPath(ContinuousShape::roundedRect(QRectF(rect()), logoRadius));
        if (m_logo.isNull())
            return;
        const qreal scale = devicePixelRatioF();
        const QPixmap picture = m_logo.pixmap(QSize(qRound(width() * scale), qRound(height() * scale)));
        painter.drawPixmap(QRectF(rect()), picture, QRectF(picture.rect()));
    }

private:
    QIcon m_logo;
};

} // namespace

const QUrl& AboutCard::authorPage()
{
    static const QUrl page(u"https://brantolle.example/"_s);
    return page;
}

AboutCard::AboutCard(UpdateController* updates, const Bundle& bundle, QWidget* parent)
    : SettingsCard(standardFrame(8), parent)
    , m_updates(updates)
    , m_description(new PlainTextLabel(Fonts::system(10.5), Inks::theme(&InkPalette::tertiary)))
    , m_update(new AboutActionButton(u"arrow.down.circle"_s, u"Check for Updates"_s, &InkTheme::accent))
    , m_quit(new AboutActionButton(u"power"_s, u"Quit Brantolle"_s, [] { return Color::liveRed(); }))
{
    m_description->setLineLimit(0);
    m_description->setText(u"Your World Cup 2026 companion — fixtures, live scores, group standings, and the "
                           u"teams you follow, right in the menu bar."_s);
    stack().addWidget(makeHeader(bundle));
    stack().addWidget(m_description);
    stack().addWidget(makeCredit());
    for (AboutActionButton* button : {m_update, m_quit}) {
        stack().addSpacing(2);
        stack().addWidget(button);
    }

    connect(m_update, &QAbstractButton::clicked, this, &AboutCard::checkForUpdates);
    // The program keeps nothing that needs putting away first.
    connect(m_quit, &QAbstractButton::clicked, this, [] { QCoreApplication::quit(); });
    if (m_updates) {
        for (const auto signal : {&UpdateController::phaseChanged, &UpdateController::isUserInitiatedChanged})
            connect(m_updates, signal, this, &AboutCard::refreshUpdateButton);
    }
    refreshUpdateButton();
}

QWidget* AboutCard::makeHeader(const Bundle& bundle)
{
    auto* name
        = new PlainTextLabel(Fonts::system(15, Fonts::Weight::bold), Inks::theme(&InkPalette::primary));
    name->setText(u"Brantolle"_s);
    m_version
        = new PlainTextLabel(Fonts::system(10.5, Fonts::Weight::medium), Inks::theme(&InkPalette::tertiary));
    m_version->setText(u"World Cup 2026 · v"_s + SettingsView::appVersion(bundle));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(name);
    titles->addWidget(m_version);

    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(11);
    m_logo = new LogoView;
    row->addWidget(m_logo, 0, Qt::AlignVCenter);
    row->addLayout(titles, 1);
    return header;
}

QWidget* AboutCard::makeCredit()
{
    auto* credit = new PlainTextLabel(Fonts::system(10.5), Inks::theme(&InkPalette::tertiary));
    credit->setText(u"Made by"_s);
    auto* linkText
        = new PlainTextLabel(Fonts::system(10.5, Fonts::Weight::semibold), Inks::theme(&InkPalette::accent));
    linkText->setText(u"the Brantolle team"_s);
    m_link = new PressableButton(0.96);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setToolTip(authorPage().toString());
    m_link->setFocusRingRadius(6);
    AccessibleTraits::setRole(m_link, QAccessible::Link);
    auto* label = new QHBoxLayout(m_link);
    // Room beside the words for the focus ring, taken from the gap before them.
    label->setContentsMargins(FocusRing::labelRoom, 0, FocusRing::labelRoom, 0);
    label->addWidget(linkText);
    connect(m_link, &QAbstractButton::clicked, this, [] { QDesktopServices::openUrl(authorPage()); });

    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4 - FocusRing::labelRoom);
    row->addWidget(credit, 0, Qt::AlignVCenter);
    row->addWidget(m_link, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return line;
}

void AboutCard::refreshUpdateButton()
{
    SelfUpdater* updater = m_updates ? m_updates->updater() : nullptr;
    m_update->setEnabled(updater && updater->canCheckForUpdates());
}

void AboutCard::checkForUpdates()
{
    SelfUpdater* updater = m_updates ? m_updates->updater() : nullptr;
    if (updater && updater->canCheckForUpdates())
        updater->checkForUpdates();
}

void AboutCard::showEvent(QShowEvent* event)
{
    SettingsCard::showEvent(event);
    refreshUpdateButton();
}

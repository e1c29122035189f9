#include "DesignSystem/SectionSwitcher.h"

#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/Compositing.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusGroup.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/PressableButtonStyle.h"
#include "DesignSystem/SpringAnimation.h"
#include "DesignSystem/Symbols.h"

#include <QAbstractButton>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal padding = 5;
constexpr qreal spacing = 4;
constexpr qreal tabHeight = 38;
constexpr qreal cornerRadius = 16;
constexpr qreal highlightRadius = 11;
constexpr qreal symbolSize = 14;

// The tabs are hit areas with tooltips, which also name them for readers; the switcher draws their
// labels and focus rings.
class TabButton : public QAbstractButton {
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override { }
    void focusInEvent(QFocusEvent* event) override
    {
        QAbstractButton::focusInEvent(event);
        parentWidget()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QAbstractButton::focusOutEvent(event);
        parentWidget()->update();
    }
};

// Shrinks and dims what follows about the centre of a label as its press feedback says.
void drawPressed(QPainter& painter, const QRectF& label, const PressableButtonStyle& press)
{
    painter.translate(label.center());
    painter.scale(press.scale(), press.scale());
    painter.translate(-label.center());
    painter.setOpacity(press.opacity());
}

} // namespace

SectionSwitcher::SectionSwitcher(const QList<Tab>& tabs, QWidget* parent)
    : QWidget(parent)
    , m_tabs(tabs)
    , m_slide(new SpringAnimation(Spring(0.34, 0.9), this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AccessibleTraits::setRole(this, QAccessible::PageTabList);
    auto* group = FocusGroup::apply(this);
    for (int index = 0; index < count(); ++index) {
        auto* button = new TabButton(this);
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolTip(m_tabs[index].toolTip);
        AccessibleTraits::setRole(button, QAccessible::PageTab);
        AccessibleTraits::setOn(button, index == m_current);
        group->add(button);
        auto* press = new PressableButtonStyle(button, 0.96);
        connect(press, &PressableButtonStyle::changed, this, &SectionSwitcher::redraw);
        connect(button, &QAbstractButton::clicked, this, [this, index] { emit tabActivated(index); });
        m_buttons.append(button);
        m_presses.append(press);
    }
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toReal();
        redraw();
    });
    castHighlightShadow();
}

SectionSwitcher::SectionSwitcher(AppModel& model, QWidget* parent)
    : SectionSwitcher(sectionTabs(), parent)
{
    const QList<AppModel::Section> sections = AppModel::allSections();
    setCurrentIndex(int(sections.indexOf(model.section())), false);
    connect(this, &SectionSwitcher::tabActivated, &model,
        [&model, sections](int index) { model.setSection(sections[index]); });
    connect(&model, &AppModel::sectionChanged, this,
        [this, &model, sections] { setCurrentIndex(int(sections.indexOf(model.section()))); });
}

// The shadow asks this view where its shape is; it must not ask once the members are gone.
SectionSwitcher::~SectionSwitcher()
{
    delete Compositing::find(this);
}

QList<SectionSwitcher::Tab> SectionSwitcher::sectionTabs()
{
    return {
        {u"calendar"_s, u"Fixtures"_s},
        {u"list.number"_s, u"Standings"_s},
        {u"flag.2.crossed.fill"_s, u"Teams"_s},
        {u"sportscourt.fill"_s, u"Stadiums"_s},
        {u"star.fill"_s, u"Favorites"_s},
    };
}

void SectionSwitcher::setCurrentIndex(int index, bool animated)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    for (int tab = 0; tab < count(); ++tab)
        AccessibleTraits::setOn(m_buttons[tab], tab == index);
    m_slide->stop();
    if (animated) {
        m_slide->setStartValue(m_position);
        m_slide->setEndValue(qreal(index));
        m_slide->start();
    } else {
        m_position = index;
    }
    redraw();
}

// The highlight's shadow reaches below the switcher, so it is redrawn with it.
void SectionSwitcher::redraw()
{
    update();
    Compositing::of(this)->shadowChanged();
}

QAbstractButton* SectionSwitcher::tabButton(int index) const
{
    return m_buttons.value(index);
}

QRectF SectionSwitcher::tabRect(int index) const
{
    const qreal n = count();
    const qreal tabWidth = n > 0 ? (width() - 2 * padding - spacing * (n - 1)) / n : 0;
    return QRectF(padding + index * (tabWidth + spacing), padding, qMax(tabWidth, 0.0), tabHeight);
}

QRectF SectionSwitcher::highlightRect() const
{
    const QRectF first = tabRect(0);
    const qreal step = count() > 1 ? tabRect(1).left() - first.left() : 0;
    return first.translated(step * m_position, 0);
}

bool SectionSwitcher::isSliding() const
{
    return m_slide->state() == QAbstractAnimation::Running;
}

QSize SectionSwitcher::sizeHint() const
{
    return QSize(qRound(count() * 56 + 2 * padding), qRound(tabHeight + 2 * padding));
}

QSize SectionSwitcher::minimumSizeHint() const
{
    return QSize(qRound(count() * 24 + 2 * padding), qRound(tabHeight + 2 * padding));
}

// The highlight's accent shadow reaches below the switcher's edge, so the parent draws it.
void SectionSwitcher::castHighlightShadow()
{
    m_shadowAccent = InkTheme::accent();
    const QColor shadow
        = QColor::fromRgbF(m_shadowAccent.redF(), m_shadowAccent.greenF(), m_shadowAccent.blueF(), 0.35f);
    Compositing::of(this)->setShadow(
        [this](const QRectF&) {
            if (m_tabs.isEmpty())
                return Compositing::Caster {};
            return Compositing::Caster {ContinuousShape::roundedRect(highlightRect(), highlightRadius),
                m_presses[m_current]->opacity()};
        },
        {{shadow, 5, QPointF(0, 2)}});
}

void SectionSwitcher::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTabs();
}

void SectionSwitcher::placeTabs()
{
    for (int index = 0; index < count(); ++index)
        m_buttons[index]->setGeometry(tabRect(index).toAlignedRect());
}

// White on the highlight, the secondary ink elsewhere, blending while the highlight passes.
QColor SectionSwitcher::symbolColor(int index) const
{
    return Color::mix(InkTheme::secondary(), Qt::white, 1 - qAbs(m_position - index));
}

void SectionSwitcher::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(ContinuousShape::roundedRect(bounds, cornerRadius), QColor::fromRgbF(1, 1, 1, 0.4f));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.55f), 1));
    painter.drawPath(ContinuousShape::roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5));
    if (m_tabs.isEmpty())
        return;
    // A retint reaches the shadow on the next paint.
    if (InkTheme::accent() != m_shadowAccent)
        castHighlightShadow();

    // The selected tab's press shrinks its highlight with its symbol.
    const QRectF highlight = highlightRect();
    painter.save();
    drawPressed(painter, highlight, *m_presses[m_current]);
    painter.fillPath(ContinuousShape::roundedRect(highlight, highlightRadius), InkTheme::accent());
    painter.restore();

    for (int index = 0; index < count(); ++index) {
        const QRectF tab = tabRect(index);
        painter.save();
        drawPressed(painter, tab, *m_presses[index]);
        Symbols::draw(painter, tab, m_tabs[index].systemName, symbolSize, symbolColor(index));
        painter.restore();
        // Around the tab, in the padding and the gaps, so that it also shows around the highlight.
        const qreal outset = FocusRing::width;
        FocusRing::paint(painter, *m_buttons[index], tab.adjusted(-outset, -outset, outset, outset),
            highlightRadius + outset);
    }
}

#include "SectionSwitcher.moc"

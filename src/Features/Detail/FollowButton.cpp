#include "Features/Detail/FollowButton.h"

#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/SpringAnimation.h"
#include "Features/Shared/SymbolLabel.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

FollowButton::FollowButton(QWidget* parent)
    : FollowButton(matchPageShape, parent)
{
}

FollowButton::FollowButton(Shape shape, QWidget* parent)
    : PressableButton(0.96, parent)
    , m_shape(shape)
    , m_star(new SymbolLabel(u"star"_s, 12, {}))
    , m_text(new PlainTextLabel(Fonts::system(12, Fonts::Weight::semibold), {}))
    , m_spring(new SpringAnimation(Spring(0.5, 0.85), this))
{
    const InkSource label = [this](const QWidget&) { return labelColor(); };
    m_star->setInk(label);
    m_text->setInk(label);
    m_text->setMinimumScaleFactor(0.8);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, shape.verticalPadding, 0, shape.verticalPadding);
    row->setSpacing(6);
    row->addStretch(1);
    row->addWidget(m_star, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Both buttons of the row are equally wide.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFocusRingRadius(shape.cornerRadius);
    AccessibleTraits::setOn(this, false);

    connect(m_spring, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setLevel(value.toReal()); });
}

void FollowButton::setTeam(const QString& teamID, const QString& code, bool following)
{
    const bool changed = following != m_following;
    const bool sameTeam = teamID == m_teamID;
    m_teamID = teamID;
    m_following = following;
    AccessibleTraits::setOn(this, following);
    m_star->setSystemName(following ? u"star.fill"_s : u"star"_s);
    const QString verb = following ? u"Following"_s : u"Follow"_s;
    m_text->setText(code.isEmpty() ? verb : verb + u' ' + code);
    if (!changed)
        return;
    const qreal target = following ? 1 : 0;
    // A change of the same team's state moves on the spring; a new team shows its state at once.
    if (sameTeam && isVisible()) {
        m_spring->stop();
        m_spring->setStartValue(m_level);
        m_spring->setEndValue(target);
        m_spring->start();
    } else {
        setLevel(target);
    }
}

QColor FollowButton::fillColor() const
{
    const QColor accent = InkTheme::accent();
    QColor pale = accent;
    pale.setAlphaF(0.12f);
    return Color::mix(pale, accent, m_level);
}

QColor FollowButton::labelColor() const
{
    return Color::mix(InkTheme::accent(), Qt::white, m_level);
}

void FollowButton::setLevel(qreal level)
{
    m_level = level;
    update();
    m_star->update();
    m_text->update();
}

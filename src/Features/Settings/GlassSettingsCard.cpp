#include "Features/Settings/GlassSettingsCard.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/HueStrip.h"
#include "DesignSystem/MonocleSlider.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/PressableButton.h"
#include "DesignSystem/SectionCaption.h"
#include "Features/Settings/GlassSliderRow.h"
#include "Features/Settings/ValueSpring.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The desktop's standard blue, grey and indigo.
const QColor standardBlue(0, 122, 255);
const QColor standardGray(142, 142, 147);
const QColor standardIndigo(88, 86, 214);

} // namespace

GlassSettingsCard::GlassSettingsCard(AppModel& model, QWidget* parent)
    : SettingsCard(glassFrame, parent)
    , m_model(model)
    , m_reset(new PressableButton(0.96))
    , m_blur(new GlassSliderRow(u"drop.fill"_s, standardBlue, u"Blur"_s))
    , m_tint(new GlassSliderRow(u"paintpalette.fill"_s, tintColor(model.glassTintHue()), u"Tint"_s))
    , m_hue(new HueStrip)
    , m_grain(new GlassSliderRow(u"circle.grid.3x3.fill"_s, standardGray, u"Grain"_s))
    , m_surface(new GlassSliderRow(u"square.3.layers.3d"_s, standardIndigo, u"Surface"_s))
{
    stack().addWidget(makeHeader());
    stack().addWidget(m_blur);
    stack().addWidget(m_tint);
    stack().addWidget(makeHueRow());
    stack().addWidget(m_grain);
    stack().addWidget(m_surface);

    bind(&m_blur->slider(), &AppModel::glassBlur, &AppModel::setGlassBlur, &AppModel::glassBlurChanged);
    bind(&m_tint->slider(), &AppModel::glassTint, &AppModel::setGlassTint, &AppModel::glassTintChanged);
    bind(m_hue, &AppModel::glassTintHue, &AppModel::setGlassTintHue, &AppModel::glassTintHueChanged);
    bind(&m_grain->slider(), &AppModel::glassGrain, &AppModel::setGlassGrain, &AppModel::glassGrainChanged);
    bind(&m_surface->slider(), &AppModel::surfaceOpacity, &AppModel::setSurfaceOpacity,
        &AppModel::surfaceOpacityChanged);
    connect(&model, &AppModel::glassTintHueChanged, this,
        [this] { m_tint->setTint(tintColor(m_model.glassTintHue())); });
    connect(m_reset, &QAbstractButton::clicked, this, &GlassSettingsCard::reset);
}

QColor GlassSettingsCard::tintColor(double hue)
{
    return QColor::fromHsvF(float(qBound(0.0, hue, 1.0)), 0.7f, 0.85f);
}

bool GlassSettingsCard::isSpringing() const
{
    return std::any_of(m_bindings.cbegin(), m_bindings.cend(),
        [](const Binding& binding) { return binding.spring->isMoving(); });
}

QWidget* GlassSettingsCard::makeHeader()
{
    auto* text
        = new PlainTextLabel(Fonts::system(11, Fonts::Weight::semibold), Inks::theme(&InkPalette::accent));
    text->setText(u"Reset"_s);
    auto* label = new QHBoxLayout(m_reset);
    // Room beside the word for the focus ring.
    label->setContentsMargins(FocusRing::labelRoom, 0, FocusRing::labelRoom, 0);
    label->addWidget(text);
    m_reset->setFocusRingRadius(6);
    m_reset->setCursor(Qt::PointingHandCursor);

    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new SectionCaption(u"Glass"_s), 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_reset, 0, Qt::AlignVCenter);
    return header;
}

QWidget* GlassSettingsCard::makeHueRow()
{
    // Clear, so that the strip lines up with the sliders beside their tiles.
    auto* spacerTile = new QWidget;
    spacerTile->setFixedSize(32, 32);
    auto* name
        = new PlainTextLabel(Fonts::system(13, Fonts::Weight::semibold), Inks::theme(&InkPalette::secondary));
    name->setText(u"Hue"_s);
    name->setFixedWidth(50);
    m_hue->setAccessibleName(name->text());

    auto* hueRow = new QWidget;
    auto* row = new QHBoxLayout(hueRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(spacerTile, 0, Qt::AlignVCenter);
    row->addWidget(name, 0, Qt::AlignVCenter);
    row->addWidget(m_hue, 1, Qt::AlignVCenter);
    return hueRow;
}

void GlassSettingsCard::bind(ValueControl* control, double (AppModel::*read)() const,
    void (AppModel::*write)(double), void (AppModel::*changed)())
{
    const qsizetype index = m_bindings.size();
    m_bindings.append({new ValueSpring(*control), read, write});
    control->setValue((m_model.*read)());
    connect(control, &ValueControl::valueEdited, this, [this, index](double value) { edited(index, value); });
    connect(&m_model, changed, control, [this, index] { showSetting(index); });
}

void GlassSettingsCard::edited(qsizetype binding, double value)
{
    (m_model.*m_bindings.at(binding).write)(value);
}

void GlassSettingsCard::showSetting(qsizetype binding)
{
    const Binding& shown = m_bindings.at(binding);
    shown.spring->show((m_model.*shown.read)(), m_resetting);
}

void GlassSettingsCard::reset()
{
    m_resetting = true;
    m_model.resetGlassDefaults();
    m_resetting = false;
}

#include "Features/Settings/GeneralCard.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/SectionCaption.h"
#include "Features/Settings/SettingsSwitch.h"
#include "Features/Settings/TitledText.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

GeneralCard::GeneralCard(AppModel& model, QWidget* parent)
    : SettingsCard(standardFrame(8), parent)
    , m_model(model)
    , m_switch(new SettingsSwitch)
    , m_message(new PlainTextLabel(Fonts::system(10.5), Inks::theme(&InkPalette::tertiary)))
{
    m_message->setLineLimit(0);
    const QString title = u"Start at Login"_s;
    const QString help = u"Launch Brantolle when you sign in."_s;
    m_switch->setAccessibleName(title);
    m_switch->setAccessibleDescription(help);
    auto* row = new QHBoxLayout;
    row->addWidget(new TitledText(title, help, {13, 10.5}), 1, Qt::AlignVCenter);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    stack().addWidget(new SectionCaption(u"General"_s));
    stack().addLayout(row);
    stack().addWidget(m_message);

    // The model re-reads the real state and publishes it, so a refused change shows the state kept.
    connect(m_switch, &SettingsSwitch::switched, this, [this](bool on) { m_model.updateStartAtLogin(on); });
    for (const auto signal :
        {&AppModel::startAtLoginEnabledChanged, &AppModel::startAtLoginStatusMessageChanged})
        connect(&model, signal, this, &GeneralCard::refresh);
    refresh();
}

void GeneralCard::refresh()
{
    m_switch->setOn(m_model.startAtLoginEnabled());
    const std::optional<QString>& message = m_model.startAtLoginStatusMessage();
    m_message->setText(message.value_or(QString()));
    m_message->setVisible(message.has_value());
}

#include "Features/Teams/TeamRow.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/StackSpacer.h"
#include "DesignSystem/TextColumn.h"
#include "Features/Teams/TeamStarButton.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

TeamRow::TeamRow(AppModel& model, const TeamSearchResult& team, QWidget* parent)
    : PressableButton(0.96, parent)
    , m_model(model)
    , m_team(team)
    , m_flag(new FlagView(30))
    , m_name(
          new PlainTextLabel(Fonts::system(13.5, Fonts::Weight::semibold), Inks::theme(&InkPalette::primary)))
    , m_group(
          new PlainTextLabel(Fonts::system(10, Fonts::Weight::medium), Inks::theme(&InkPalette::tertiary)))
    , m_code(new PlainTextLabel(Fonts::system(11, Fonts::Weight::bold), Inks::theme(&InkPalette::faint)))
    , m_star(new TeamStarButton)
{
    GlassCard::apply(this, 16, 11, 0.5);

    // The name's column takes the room the row leaves; a long name is cut, never the star.
    QWidget* names = TextColumn::of({m_name, m_group}, 1);
    names->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_code->setFixedWidth(codeWidth);
    m_code->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QBoxLayout* row = GlassCard::stack(this, QBoxLayout::LeftToRight, 10);
    row->addWidget(m_flag, 0, Qt::AlignVCenter);
    row->addWidget(names, 1, Qt::AlignVCenter);
    StackSpacer::add(*row, 4);
    row->addWidget(m_code, 0, Qt::AlignVCenter);
    row->addWidget(m_star, 0, Qt::AlignVCenter);

    connect(m_star, &QAbstractButton::clicked, this, [this] {
        // The copy: the toggle re-renders the list, which may delete this row later.
        const QString teamID = m_team.id;
        m_model.toggleFavorite(teamID);
    });
    connect(this, &QAbstractButton::clicked, this, [this] { m_model.open(PanelRoute::team(m_team.id)); });
    connect(&model, &AppModel::favoriteTeamIDsChanged, this, &TeamRow::refreshStar);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh();
}

void TeamRow::setTeam(const TeamSearchResult& team)
{
    if (m_team == team)
        return;
    m_team = team;
    refresh();
}

void TeamRow::refresh()
{
    m_flag->setFlag(m_team.flagURL, QString());
    m_name->setText(m_team.name);
    m_group->setText(m_team.groupLabel.value_or(QString()));
    m_group->setVisible(m_team.groupLabel.has_value());
    m_code->setText(m_team.code);
    m_code->setVisible(!m_team.code.isEmpty());
    m_star->setAccessibleName(u"Follow "_s + m_team.name);
    refreshStar();
}

void TeamRow::refreshStar()
{
    m_star->setFollowed(m_model.favoriteTeamIDs().contains(m_team.id));
}

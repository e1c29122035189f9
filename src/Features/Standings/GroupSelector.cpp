#include "Features/Standings/GroupSelector.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/FocusGroup.h"
#include "Features/Standings/GroupChip.h"

#include <QBoxLayout>

GroupSelector::GroupSelector(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_scroll(new FadingScrollView(Qt::Horizontal, 18))
    , m_shownGroup(model.selectedGroup())
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(1, 2, 1, 2);
    row->setSpacing(7);
    // Tab stops at the selected group; the arrow keys go from chip to chip.
    auto* group = FocusGroup::apply(this);
    for (const QString& letter : AppModel::allGroups()) {
        auto* chip = new GroupChip(letter);
        chip->setSelected(letter == m_shownGroup);
        connect(chip, &QAbstractButton::clicked, this, [this, letter] { m_model.setSelectedGroup(letter); });
        row->addWidget(chip);
        m_chips.append(chip);
        group->add(chip);
    }
    m_scroll->setContent(content);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scroll);
    setFixedHeight(GroupChip::chipSize + 4);
    connect(&model, &AppModel::selectedGroupChanged, this, &GroupSelector::followSelection);
}

void GroupSelector::followSelection()
{
    const QString& group = m_model.selectedGroup();
    for (GroupChip* chip : std::as_const(m_chips))
        chip->setSelected(chip->letter() == group, true);
    // Only a change moves the strip; an equal assignment is announced too.
    if (group == std::exchange(m_shownGroup, group))
        return;
    for (const GroupChip* chip : std::as_const(m_chips)) {
        if (chip->letter() == group)
            m_scroll->scrollToCenter(chip, scrollMilliseconds);
    }
}

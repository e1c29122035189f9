#include "Features/Stadiums/StadiumsView.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "Features/Stadiums/StadiumRow.h"
#include "Features/Standings/PaddedHint.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

StadiumsView::StadiumsView(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_list(new FadingScrollView(Qt::Vertical, 18))
    , m_stack(new QVBoxLayout)
{
    auto* screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->addWidget(m_list);

    auto* content = new QWidget;
    content->setLayout(m_stack);
    m_stack->setContentsMargins(0, 0, 0, 10);
    m_stack->setSpacing(8);
    m_list->setContent(content);

    m_rows = std::make_unique<KeyedRowList<StadiumRow, APIStadium>>(
        *m_stack, [](const APIStadium& stadium) { return stadium.id; },
        [this](const APIStadium& stadium, int) {
            auto* row = new StadiumRow(stadium);
            // The identifier is read at the tap: the row may show another record of it by then.
            connect(row, &QAbstractButton::clicked, this,
                [this, row] { m_model.open(PanelRoute::stadium(row->stadium().id)); });
            return row;
        },
        [](StadiumRow& row, const APIStadium& stadium) { row.setStadium(stadium); });

    connect(&model, &AppModel::stadiumsByIDChanged, this, &StadiumsView::refresh);
    refresh();
}

StadiumsView::~StadiumsView() = default;

void StadiumsView::refresh()
{
    const QList<APIStadium> stadiums = m_model.allStadiumsSorted();
    m_rows->show(stadiums);
    showHint(stadiums.isEmpty());
}

EmptyHint* StadiumsView::hint() const
{
    return m_hintFrame ? &m_hintFrame->hint() : nullptr;
}

void StadiumsView::showHint(bool shown)
{
    if (!shown) {
        delete std::exchange(m_hintFrame, nullptr);
        return;
    }
    if (m_hintFrame)
        return;
    m_hintFrame = new PaddedHint(u"sportscourt.fill"_s, u"Loading 16 host stadiums…"_s);
    m_stack->addWidget(m_hintFrame);
}

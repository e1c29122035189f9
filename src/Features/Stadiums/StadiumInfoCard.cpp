#include "Features/Stadiums/StadiumInfoCard.h"

#include "DesignSystem/GlassCard.h"
#include "Features/Detail/MatchInfoRow.h"
#include "Features/Shared/Hairline.h"
#include "Features/Stadiums/StadiumRow.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

StadiumInfoCard::StadiumInfoCard(const APIStadium& stadium, QWidget* parent)
    : QWidget(parent)
    , m_stadium(stadium)
{
    GlassCard::stack(this, QBoxLayout::TopToBottom, 0);
    GlassCard::apply(this, 18, 4, 0.5);
    rebuild();
}

QList<StadiumInfoCard::Line> StadiumInfoCard::lines(const APIStadium& stadium)
{
    QList<Line> lines {{u"mappin.and.ellipse"_s, u"City"_s, stadium.cityEn},
        {u"globe.americas.fill"_s, u"Country"_s, stadium.countryEn}};
    if (stadium.capacity)
        lines.append({u"person.3.fill"_s, u"Capacity"_s, StadiumRow::capacityText(*stadium.capacity)});
    if (!stadium.region.isEmpty())
        lines.append({u"map.fill"_s, u"Region"_s, stadium.region});
    if (!stadium.fifaName.isEmpty())
        lines.append({u"checkmark.seal.fill"_s, u"FIFA Name"_s, stadium.fifaName});
    return lines;
}

void StadiumInfoCard::setStadium(const APIStadium& stadium)
{
    if (m_stadium == stadium)
        return;
    m_stadium = stadium;
    rebuild();
}

void StadiumInfoCard::rebuild()
{
    qDeleteAll(std::exchange(m_rows, {}));
    qDeleteAll(std::exchange(m_dividers, {}));
    auto* stack = static_cast<QBoxLayout*>(layout());
    for (const Line& line : lines(m_stadium)) {
        // A divider stands only between two lines.
        if (!m_rows.isEmpty()) {
            auto* divider = new Hairline(9);
            stack->addWidget(divider);
            m_dividers.append(divider);
        }
        auto* row = new MatchInfoRow(line.icon, line.label, false);
        row->setValue(line.value);
        stack->addWidget(row);
        m_rows.append(row);
    }
}

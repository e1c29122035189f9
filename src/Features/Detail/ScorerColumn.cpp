#include "Features/Detail/ScorerColumn.h"

#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

ScorerColumn::ScorerColumn(bool trailing, QWidget* parent)
    : QWidget(parent)
    , m_trailing(trailing)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(4);
    m_column->setAlignment(Qt::AlignTop);
    // Both columns are equally wide, whatever their names.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setScorers({});
}

void ScorerColumn::setScorers(const QStringList& scorers)
{
    if (scorers == m_scorers && !m_entries.isEmpty())
        return;
    m_scorers = scorers;
    qDeleteAll(std::exchange(m_entries, {}));
    if (scorers.isEmpty()) {
        auto* dash = new PlainTextLabel(Fonts::system(12), Inks::theme(&InkPalette::faint));
        dash->setText(u"—"_s);
        dash->setTextAlignment(Qt::AlignCenter);
        m_entries.append(dash);
    }
    const Qt::Alignment edge = m_trailing ? Qt::AlignRight : Qt::AlignLeft;
    for (const QString& scorer : scorers) {
        auto* entry = new PlainTextLabel(
            Fonts::system(11.5, Fonts::Weight::medium), Inks::theme(&InkPalette::secondary));
        entry->setLineLimit(0);
        entry->setText(scorer);
        entry->setTextAlignment(edge | Qt::AlignTop);
        m_entries.append(entry);
    }
    for (PlainTextLabel* entry : std::as_const(m_entries))
        m_column->addWidget(entry);
}

QList<const PlainTextLabel*> ScorerColumn::entries() const
{
    return {m_entries.cbegin(), m_entries.cend()};
}

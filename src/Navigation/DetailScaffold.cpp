#include "Navigation/DetailScaffold.h"

#include "Core/State/AppModel.h"
#include "Core/Theme/Metrics.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/StackSpacer.h"
#include "Features/Shared/CircleButtonRow.h"
#include "Features/Shared/HeaderButton.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

DetailScaffold::DetailScaffold(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_back(HeaderButton::make(u"chevron.left"_s, u"Back"_s, [&model] { model.back(); }))
    , m_title(new PlainTextLabel(Fonts::system(20, Fonts::Weight::bold), Inks::theme(&InkPalette::primary)))
    , m_subtitle(
          new PlainTextLabel(Fonts::system(11, Fonts::Weight::medium), Inks::theme(&InkPalette::tertiary)))
    , m_scroll(new FadingScrollView(Qt::Vertical, 18))
    , m_blocks(new QVBoxLayout)
{
    auto* page = new QVBoxLayout(this);
    const int gutter = int(Metrics::gutter);
    page->setContentsMargins(gutter, 16, gutter, 12);
    page->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new CircleButtonRow({m_back}, 0), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    StackSpacer::add(*header, 4);
    page->addLayout(header);

    // The blocks sit at the top above a stretch; aligning the stack to the top instead would give it
    // its width-blind size hint, too short for wrapped text, and squeeze the first block.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    column->addLayout(m_blocks);
    column->addStretch(1);
    m_blocks->setContentsMargins(0, 0, 0, 0);
    m_blocks->setSpacing(int(Metrics::rowSpacing));
    m_scroll->setContent(content);
    page->addWidget(m_scroll, 1);

    m_subtitle->hide();
}

void DetailScaffold::insertBlock(int index, QWidget* block)
{
    m_blocks->insertWidget(index, block);
    block->show();
}

QWidget& DetailScaffold::content() const
{
    return *m_scroll->content();
}

void DetailScaffold::setTitle(const QString& title)
{
    m_title->setText(title);
}

void DetailScaffold::setSubtitle(const std::optional<QString>& subtitle)
{
    m_subtitle->setText(subtitle.value_or(QString()));
    m_subtitle->setVisible(subtitle.has_value());
}

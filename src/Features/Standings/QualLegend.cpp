#include "Features/Standings/QualLegend.h"

#include "Core/Theme/Color.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"

#include <QBoxLayout>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

class Dot : public QWidget {
public:
    explicit Dot(const QColor& color)
        : m_color(color)
    {
        setFixedSize(7, 7);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
};

} // namespace

QualLegend::QualLegend(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(14);
    row->addWidget(legendItem(Color::qualGreen(), u"Qualify"_s));
    row->addWidget(legendItem(Color::playoffAmber(), u"Best-3rd playoff"_s));
    row->addStretch(1);
}

QWidget* QualLegend::legendItem(const QColor& color, const QString& label)
{
    auto* item = new QWidget;
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    auto* text = new PlainTextLabel(
        Fonts::system(10, Fonts::Weight::medium), Inks::environment(&InkPalette::tertiary));
    text->setText(label);
    row->addWidget(new Dot(color));
    row->addWidget(text);
    m_labels.append(text);
    return item;
}

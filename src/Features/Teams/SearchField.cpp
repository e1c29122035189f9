#include "Features/Teams/SearchField.h"

#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/ViewEnvironment.h"
#include "Features/Shared/SymbolLabel.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int verticalPadding = 9;

// The height of the field's one line of text.
int lineHeight(const QFont& font)
{
    return int(std::ceil(QFontMetricsF(font).lineSpacing()));
}

// The clear button: the symbol alone, no chrome, its whole frame taking clicks. It stands within the
// text's line, so the field keeps its height while the button comes and goes.
class ClearButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit ClearButton(int height)
        : m_symbol(new SymbolLabel(u"xmark.circle.fill"_s, 14, Inks::environment(&InkPalette::faint), this))
    {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::ArrowCursor);
        setToolTip(u"Clear"_s);
        setFixedSize(m_symbol->sizeHint().width(), height);
        m_symbol->setGeometry(rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        FocusRing::paint(painter, *this, rect(), width() / 2.0);
    }

private:
    SymbolLabel* m_symbol;
};

} // namespace

SearchField::SearchField(const QString& placeholder, QWidget* parent)
    : QWidget(parent)
    , m_glass(new SymbolLabel(u"magnifyingglass"_s, 13, Inks::environment(&InkPalette::tertiary)))
    , m_editor(new QLineEdit)
    , m_clear(new ClearButton(lineHeight(Fonts::system(13))))
{
    m_editor->setFrame(false);
    m_editor->setFont(Fonts::system(13));
    m_editor->setPlaceholderText(placeholder);
    // As high as its line: the stock editor's size hint adds margins of its own to the paddings.
    m_editor->setFixedHeight(lineHeight(m_editor->font()));
    m_glass->setFixedHeight(m_editor->height());
    // The placeholder is the field's only label; readers hear it as the name, also once text is typed.
    m_editor->setAccessibleName(placeholder);
    // The field draws the editor's focus ring around itself.
    m_editor->installEventFilter(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, verticalPadding, 12, verticalPadding);
    row->setSpacing(8);
    row->addWidget(m_glass, 0, Qt::AlignVCenter);
    row->addWidget(m_editor, 1, Qt::AlignVCenter);
    row->addWidget(m_clear, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        showClearButton();
        emit textEdited(text);
    });
    connect(static_cast<QAbstractButton*>(m_clear), &QAbstractButton::clicked, this, [this] {
        m_editor->clear();
        showClearButton();
        emit textEdited(QString());
    });
    applyInk();
    showClearButton();
}

QString SearchField::text() const
{
    return m_editor->text();
}

void SearchField::setText(const QString& text)
{
    if (m_editor->text() != text)
        m_editor->setText(text);
    showClearButton();
}

void SearchField::showClearButton()
{
    // Any character counts, spaces included.
    m_clear->setVisible(!m_editor->text().isEmpty());
}

void SearchField::applyInk()
{
    // The editor is a stock widget: its text and placeholder take the environment's inks through its
    // palette, over no background of its own. A changed environment only repaints, so this runs at
    // every paint and changes the palette only when the inks moved.
    const InkPalette ink = ViewEnvironment::ink(this);
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Text, ink.primary);
    palette.setColor(QPalette::PlaceholderText, ink.faint);
    palette.setColor(QPalette::Base, Qt::transparent);
    if (palette != m_editor->palette())
        m_editor->setPalette(palette);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void SearchField::paintEvent(QPaintEvent*)
{
    applyInk();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    painter.fillPath(ContinuousShape::roundedRect(bounds, cornerRadius), QColor::fromRgbF(1, 1, 1, 0.5f));
    // The inner border: a 1-point stroke inside the edge.
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.55f), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ContinuousShape::roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5));
    FocusRing::paint(painter, *m_editor, bounds, cornerRadius);
}

#include "SearchField.moc"

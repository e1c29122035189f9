#include "GalleryFrost.h"

#include "DesignSystem/FlagView.h"

#include <QDir>
#include <QPainter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

GalleryFrost::GalleryFrost(QWidget* content)
    : m_content(content)
{
    content->setParent(this);
}

void GalleryFrost::settle()
{
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            const QList<FlagView*> flags = findChildren<FlagView*>();
            return std::none_of(flags.cbegin(), flags.cend(), [](const FlagView* flag) {
                return flag->isVisible() && flag->phase() == FlagView::Phase::loading;
            });
        }(),
        10000);
    QTest::qWait(900);
}

void GalleryFrost::save(const QString& name)
{
    const QString folder = QStringLiteral(BRANTOLLE_GALLERY_DIR);
    QDir().mkpath(folder);
    const QImage image = grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(folder + u'/' + name + u".png"_s));
}

void GalleryFrost::resizeEvent(QResizeEvent*)
{
    m_content->setGeometry(rect());
}

void GalleryFrost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor(222, 230, 240));
    ground.setColorAt(1, QColor(232, 228, 238));
    painter.fillRect(rect(), ground);
    QRadialGradient glow(QPointF(width() * 0.8, height() * 0.15), width() * 0.7);
    glow.setColorAt(0, QColor(150, 190, 255, 70));
    glow.setColorAt(1, Qt::transparent);
    painter.fillRect(rect(), glow);
}

#include "GalleryPanel.h"

#include "Core/Updates/UpdateController.h"
#include "DesignSystem/FlagView.h"
#include "Features/RootPanelView.h"

#include <QDir>
#include <QPainter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

std::unique_ptr<UpdateController> updaterWithoutFeed()
{
    QTest::ignoreMessage(
        QtInfoMsg, "SelfUpdater failed to start: No update feed is configured in the bundle info.");
    return std::make_unique<UpdateController>(SelfUpdateConfiguration {});
}

} // namespace

GalleryPanel::GalleryPanel(AppModel& model, QSize size)
    : m_updates(updaterWithoutFeed())
    , m_root(new RootPanelView(model, *m_updates, this))
{
    resize(size);
}

GalleryPanel::~GalleryPanel()
{
    // The root view reads the controller until it goes.
    delete m_root;
}

bool GalleryPanel::showPanel()
{
    show();
    if (!QTest::qWaitForWindowExposed(this))
        return false;
    // Lets the window manager's placing and sizing settle, so that what follows happens on a panel
    // that is already showing.
    QTest::qWait(150);
    return isVisible();
}

void GalleryPanel::settle()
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

void GalleryPanel::save(const QString& name)
{
    write(name, rect());
}

void GalleryPanel::save(const QString& name, const QWidget& part, int margin)
{
    const QRect area(part.mapTo(this, QPoint()), part.size());
    write(name, area.adjusted(-margin, -margin, margin, margin) & rect());
}

void GalleryPanel::write(const QString& name, const QRect& area)
{
    QVERIFY(isVisible());
    const QString folder = QStringLiteral(BRANTOLLE_GALLERY_DIR);
    QDir().mkpath(folder);
    const QImage image = grab(area).toImage();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), area.size() * devicePixelRatio());
    QVERIFY(image.save(folder + u'/' + name + u".png"_s));
}

void GalleryPanel::resizeEvent(QResizeEvent*)
{
    m_root->setGeometry(rect());
}

void GalleryPanel::paintEvent(QPaintEvent*)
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

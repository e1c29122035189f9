#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "Core/Updates/UpdateController.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/RootPanelView.h"
#include "Features/UpdateSheetPresenter.h"
#include "Features/Updates/UpdateIconBadge.h"
#include "Features/Updates/UpdateModalView.h"
#include "Features/Updates/UpdateProgressBar.h"
#include "Features/Updates/UpdateSheetButton.h"
#include "Features/Updates/UpdateSpinner.h"
#include "Features/Updates/UpdateToastButton.h"
#include "Features/Updates/UpdateToastView.h"
#include "Features/Updates/UpdateToastWindowController.h"

#include "GalleryPanel.h"
#include "LayoutChecks.h"
#include "PanelFixture.h"
#include "UpdateTestPhases.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Kind = UpdatePhase::Kind;

Q_DECLARE_METATYPE(UpdatePhase::Kind)

namespace {

const QString longError
    = u"The transfer from the update server failed: the connection was closed by the remote "
      u"host before the whole archive arrived, so the download was thrown away and the "
      u"current version stays installed as it was."_s;

// A controller without an updater, put in a phase through the callbacks the updater would make.
struct Flow {
    std::unique_ptr<UpdateController> controller;
    QList<UpdateChoice> choices;

    Flow()
    {
        QTest::ignoreMessage(
            QtInfoMsg, "SelfUpdater failed to start: No update feed is configured in the bundle info.");
        controller = std::make_unique<UpdateController>(SelfUpdateConfiguration {});
    }

    UpdateChoiceReply reply()
    {
        return UpdateChoiceReply([this](UpdateChoice choice) { choices << choice; });
    }

    void enter(Kind kind, bool userInitiated = true, double progress = 0.5, const QString& error = longError)
    {
        if (userInitiated)
            controller->userCheckStarted({});
        UpdateTestPhases::enter(*controller, kind,
            {.userInitiated = userInitiated, .progress = progress, .error = error, .reply = reply()});
    }
};

QStringList visibleButtonsLeftToRight(const QList<QAbstractButton*>& buttons)
{
    QList<QAbstractButton*> shown;
    for (QAbstractButton* button : buttons) {
        if (!button->isHidden())
            shown << button;
    }
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    QStringList texts;
    for (QAbstractButton* button : shown)
        texts << button->text();
    return texts;
}

// Shows the view at a size (its fitting size when none), so its layout has placed everything.
void layOut(QWidget& view, QSize size = {})
{
    view.resize(size.isValid() ? size : view.sizeHint());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

QString galleryPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(BRANTOLLE_GALLERY_DIR));
    return QDir(QStringLiteral(BRANTOLLE_GALLERY_DIR)).filePath(name);
}

} // namespace

class UpdateViewsTest : public QObject {
    Q_OBJECT

private slots:
    void toastShowsEachPhase_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<QColor>("tint");

        const QColor accent = QApplication::palette().color(QPalette::Highlight);
        QTest::newRow("available") << Kind::available << QStringList {u"Later"_s, u"Update"_s} << false
                                   << false << accent;
        QTest::newRow("downloading") << Kind::downloading << QStringList {} << true << true << accent;
        QTest::newRow("error") << Kind::error << QStringList {u"Dismiss"_s} << false << false
                               << QColor(255, 149, 0);
        QTest::newRow("checking") << Kind::checking << QStringList {} << true << false << accent;
        QTest::newRow("readyToRelaunch")
            << Kind::readyToRelaunch << QStringList {u"Relaunch"_s} << false << false << accent;
        QTest::newRow("installing") << Kind::installing << QStringList {} << true << false << accent;
        QTest::newRow("upToDate") << Kind::upToDate << QStringList {u"Done"_s} << false << false
                                  << QColor(52, 199, 89);
    }

    void toastShowsEachPhase()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, buttons);
        QFETCH(bool, spinner);
        QFETCH(bool, progress);
        QFETCH(QColor, tint);

        Flow flow;
        UpdateToastView toast(*flow.controller);
        flow.enter(kind, false);
        layOut(toast);
        QCOMPARE(visibleButtonsLeftToRight({toast.secondaryButton(), toast.primaryButton()}), buttons);
        if (!toast.primaryButton()->isHidden())
            QCOMPARE(toast.primaryButton()->style(), UpdateToastButton::Style::prominent);
        QCOMPARE(toast.secondaryButton()->style(), UpdateToastButton::Style::plain);
        QCOMPARE(toast.badge()->isSpinning(), spinner);
        QCOMPARE(toast.badge()->spinner()->isSpinning(), spinner);
        QCOMPARE(toast.badge()->symbolName(), flow.controller->iconName());
        QCOMPARE(toast.badge()->tint(), tint);
        QCOMPARE(toast.progressBar()->isVisible(), progress);
        QCOMPARE(toast.titleLabel()->text(), flow.controller->statusTitle());
        QCOMPARE(toast.card()->width(), 330);
        QCOMPARE(toast.width(), 354);
        QCOMPARE(toast.badge()->size(), QSize(34, 34));
        // Everything stays inside the card, the buttons at its right.
        for (QWidget* child : toast.card()->findChildren<QWidget*>()) {
            if (!child->isHidden())
                QVERIFY(toast.card()->rect().contains(child->geometry()));
        }
    }

    void progressBarFollowsTheProgress_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<std::optional<double>>("value");
        QTest::newRow("indeterminate") << -1.0 << std::optional<double>();
        QTest::newRow("half") << 0.5 << std::optional<double>(0.5);
        QTest::newRow("start") << 0.0 << std::optional<double>(0.0);
    }

    void progressBarFollowsTheProgress()
    {
        QFETCH(double, progress);
        QFETCH(std::optional<double>, value);
        Flow flow;
        UpdateToastView toast(*flow.controller);
        UpdateModalView sheet(*flow.controller);
        flow.enter(Kind::downloading, true, progress);
        for (UpdateProgressBar* bar : {toast.progressBar(), sheet.progressBar()}) {
            QCOMPARE(bar->value(), value);
            QCOMPARE(bar->isIndeterminate(), !value.has_value());
        }
        QCOMPARE(toast.progressBar()->width(), 150);
        QCOMPARE(sheet.progressBar()->width(), 190);
    }

    void toastButtonsAnswer()
    {
        Flow flow;
        UpdateToastView toast(*flow.controller);
        flow.enter(Kind::available, false);
        layOut(toast);
        QTest::mouseClick(toast.primaryButton(), Qt::LeftButton);
        QCOMPARE(flow.choices, QList {UpdateChoice::install});
        flow.enter(Kind::available, false);
        QTest::mouseClick(toast.secondaryButton(), Qt::LeftButton);
        QCOMPARE(flow.choices, (QList {UpdateChoice::install, UpdateChoice::dismiss}));
        QCOMPARE(flow.controller->phase(), UpdatePhase::idle());
    }

    // Two lines at most in the toast; the sheet shows the whole text.
    void longSubtitle()
    {
        Flow flow;
        UpdateToastView toast(*flow.controller);
        UpdateModalView sheet(*flow.controller);
        flow.enter(Kind::error);
        layOut(toast);
        layOut(sheet, {388, 600});

        const QStringList toastLines = toast.subtitleLabel()->currentLayout().lines;
        QCOMPARE(toastLines.size(), 2);
        QVERIFY(toastLines.last().endsWith(u'…'));
        QCOMPARE(toast.subtitleLabel()->height(),
            toast.subtitleLabel()->heightForWidth(toast.subtitleLabel()->width()));

        const QStringList sheetLines = sheet.subtitleLabel()->currentLayout().lines;
        QVERIFY(sheetLines.size() > 2);
        QCOMPARE(sheetLines.join(u' ').simplified(), longError.simplified());
        QVERIFY(sheet.subtitleLabel()->height()
            >= sheet.subtitleLabel()->heightForWidth(sheet.subtitleLabel()->width()));
    }

    void sheetBackdropTap_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("dismisses");
        UpdateTestPhases::addRows([](const char* name, Kind kind) {
            if (kind != Kind::idle)
                QTest::newRow(name) << kind << (kind != Kind::available && kind != Kind::readyToRelaunch);
        });
    }

    void sheetBackdropTap()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, dismisses);
        Flow flow;
        UpdateModalView sheet(*flow.controller);
        flow.enter(kind, true);
        layOut(sheet, {388, 600});
        const UpdatePhase before = flow.controller->phase();

        // A tap on the card is the card's own.
        QTest::mouseClick(&sheet, Qt::LeftButton, {}, sheet.card()->geometry().center());
        QCOMPARE(flow.controller->phase(), before);

        QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(flow.controller->phase().is(Kind::idle), dismisses);
        QCOMPARE(flow.controller->isUserInitiated(), !dismisses);
        QCOMPARE(flow.choices, QList<UpdateChoice>());
    }

    void sheetLaysOutItsCard_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("buttonsTopToBottom");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("available") << Kind::available << QStringList {u"Update"_s, u"Later"_s}
                                   << InkTheme::accent();
        QTest::newRow("error") << Kind::error << QStringList {u"Dismiss"_s} << Color::playoffAmber();
        QTest::newRow("upToDate") << Kind::upToDate << QStringList {u"Done"_s} << Color::qualGreen();
        QTest::newRow("readyToRelaunch")
            << Kind::readyToRelaunch << QStringList {u"Relaunch"_s} << InkTheme::accent();
        QTest::newRow("checking") << Kind::checking << QStringList {} << InkTheme::accent();
    }

    void sheetLaysOutItsCard()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, buttonsTopToBottom);
        QFETCH(QColor, tint);
        Flow flow;
        UpdateModalView sheet(*flow.controller);
        flow.enter(kind, true, 0.5, u"Short."_s);
        layOut(sheet, {388, 700});

        QCOMPARE(sheet.card()->width(), 286);
        QCOMPARE(sheet.card()->geometry().center().x(), sheet.rect().center().x());
        QVERIFY(qAbs(sheet.card()->geometry().center().y() - sheet.rect().center().y()) <= 1);
        QCOMPARE(sheet.badge()->size(), QSize(52, 52));
        QCOMPARE(sheet.badge()->tint(), tint);
        QList<UpdateSheetButton*> shown;
        for (UpdateSheetButton* button : {sheet.primaryButton(), sheet.secondaryButton()}) {
            if (!button->isHidden())
                shown << button;
        }
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        QStringList texts;
        for (UpdateSheetButton* button : shown) {
            texts << button->text();
            QCOMPARE(button->width(), 286 - 2 * 22); // the full width of the card's content
        }
        QCOMPARE(texts, buttonsTopToBottom);
        QCOMPARE(sheet.primaryButton()->fill(), InkTheme::accent());
    }

    void sheetButtonsAnswer()
    {
        Flow flow;
        UpdateModalView sheet(*flow.controller);
        flow.enter(Kind::readyToRelaunch);
        layOut(sheet, {388, 600});
        QTest::mouseClick(sheet.primaryButton(), Qt::LeftButton);
        QCOMPARE(flow.choices, QList {UpdateChoice::install});
        flow.enter(Kind::upToDate);
        QTest::mouseClick(sheet.secondaryButton(), Qt::LeftButton);
        QCOMPARE(flow.controller->phase(), UpdatePhase::idle());
    }

    void toastWindowBeforeShowAndAfter()
    {
        Flow flow;
        UpdateToastWindowController toast(*flow.controller);
        toast.hide();
        QVERIFY(!toast.panel());

        flow.enter(Kind::available, false);
        toast.show();
        QWidget* window = toast.panel();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(window->windowOpacity() < 1);
        QTRY_COMPARE(window->windowOpacity(), 1.0);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window->geometry().right(), area.right() - 8);
        QCOMPARE(window->geometry().top(), area.top() + 8);

        // A second show fades nothing in; it only fits the window to the new content and re-places it.
        const QSize before = window->size();
        flow.enter(Kind::checking, false);
        toast.show();
        QCOMPARE(toast.panel(), window);
        QCOMPARE(window->windowOpacity(), 1.0);
        QVERIFY(window->size() != before);
        QCOMPARE(window->size(), window->sizeHint());
        QCOMPARE(window->geometry().right(), area.right() - 8);

        toast.hide();
        QVERIFY(window->isVisible()); // still fading
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(toast.panel(), window);
        toast.hide();
        QVERIFY(!window->isVisible());
    }

    void toastPrepareHookRunsOnce()
    {
        Flow flow;
        QList<QWidget*> prepared;
        UpdateToastWindowController toast(*flow.controller, [&](QWidget* w) { prepared << w; });
        flow.enter(Kind::checking, false);
        toast.show();
        toast.show();
        toast.hide();
        QTRY_VERIFY(!toast.panel()->isVisible());
        toast.show();
        QCOMPARE(prepared, QList<QWidget*> {toast.panel()});
    }

    // A show while the window fades out brings it back instead of letting the fade hide it.
    void showDuringFadeOut()
    {
        Flow flow;
        UpdateToastWindowController toast(*flow.controller);
        flow.enter(Kind::checking, false);
        toast.show();
        QTRY_COMPARE(toast.panel()->windowOpacity(), 1.0);
        toast.hide();
        QTest::qWait(60);
        toast.show();
        QTest::qWait(400);
        QVERIFY(toast.panel()->isVisible());
        QCOMPARE(toast.panel()->windowOpacity(), 1.0);
    }

    void gallery_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<double>("progress");
        UpdateTestPhases::addRows([](const char* name, Kind kind) { QTest::newRow(name) << kind << 0.5; });
        QTest::newRow("downloading-indeterminate") << Kind::downloading << -1.0;
    }

    // The toast and the sheet in each phase, each taken where it shows (the toast in its own window, the
    // sheet over the shown panel) and checked against what they are to draw.
    void gallery()
    {
        QFETCH(Kind, kind);
        QFETCH(double, progress);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        GalleryPanel panel(model, QSize(388, 560));
        QVERIFY(panel.showPanel());
        UpdateController& controller = panel.updates();
        QList<UpdateChoice> choices;
        controller.userCheckStarted({});
        UpdateTestPhases::enter(controller, kind,
            {.userInitiated = true,
                .progress = progress,
                .error = u"The update server answered with status 404."_s,
                .reply = UpdateChoiceReply([&choices](UpdateChoice choice) { choices << choice; })});

        UpdateToastWindowController toasts(controller);
        toasts.show();
        QTRY_COMPARE(toasts.panel()->windowOpacity(), 1.0);
        auto& toast = *static_cast<UpdateToastView*>(toasts.panel());
        const QImage toastImage = toast.grab().toImage();
        QVERIFY(toastImage.save(galleryPath(u"update-toast-%1.png"_s.arg(name))));
        // The card 330 wide, 12 points inside the window; its badge, title and texts 14 inside the card.
        QCOMPARE(toast.card()->geometry(), QRect(12, 12, 330, toast.height() - 24));
        const QMargins toastInsets = LayoutChecks::contentInsets(*toast.card());
        QCOMPARE(toastInsets.left(), 14);
        QCOMPARE(toastInsets.top(), 14);
        QCOMPARE(toastInsets.bottom(), 14);
        QCOMPARE(toast.badge()->size(), QSize(34, 34));
        QCOMPARE(toast.titleLabel()->x(), 14 + 34 + 12);
        QVERIFY(toast.subtitleLabel()->currentLayout().lines.size() <= 2);
        QCOMPARE(QImage(galleryPath(u"update-toast-%1.png"_s.arg(name))).size(), toast.size());

        // The sheet lies over the whole panel only for a phase that is not idle.
        const auto* sheet = static_cast<UpdateModalView*>(panel.root().updateSheet().sheet());
        QCOMPARE(sheet != nullptr, kind != Kind::idle);
        QTest::qWait(300);
        panel.save(u"update-sheet-%1"_s.arg(name));
        if (!sheet)
            return;
        QCOMPARE(sheet->geometry(), panel.root().rect());
        // The card 286 wide in the middle, its contents 22 inside it, the badge 52 across.
        const QRect card = sheet->card()->geometry();
        QCOMPARE(card.width(), 286);
        QVERIFY(qAbs(card.center().x() - sheet->rect().center().x()) <= 1);
        QVERIFY(qAbs(card.center().y() - sheet->rect().center().y()) <= 1);
        const QMargins insets = LayoutChecks::contentInsets(*sheet->card());
        QCOMPARE(QMargins(insets.left(), insets.top(), insets.right(), 0), QMargins(22, 22, 22, 0));
        // Below the buttons the padding alone; without buttons their empty stack keeps its 2 points (and
        // at most the spacing of 14 above it).
        if (sheet->primaryButton()->isVisible() || sheet->secondaryButton()->isVisible())
            QCOMPARE(insets.bottom(), 22);
        else
            QVERIFY(insets.bottom() >= 22 && insets.bottom() <= 22 + 2 + 14);
        QCOMPARE(sheet->badge()->size(), QSize(52, 52));
        QCOMPARE(sheet->titleLabel()->y(), 22 + 52 + 14);
        for (const PlainTextLabel* label : {sheet->titleLabel(), sheet->subtitleLabel()}) {
            if (!label->isVisible())
                continue;
            QCOMPARE(label->height(), label->heightForWidth(label->width()));
            QVERIFY(!label->currentLayout().truncated);
        }
        for (const QWidget* button :
            std::initializer_list<const QWidget*> {sheet->primaryButton(), sheet->secondaryButton()}) {
            if (button->isVisible())
                QCOMPARE(button->width(), 286 - 2 * 22);
        }
        QCOMPARE(sheet->progressBar()->isVisible(), kind == Kind::downloading);
        if (kind == Kind::downloading)
            QCOMPARE(sheet->progressBar()->width(), 190);
    }
};

QTEST_MAIN(UpdateViewsTest)
#include "tst_UpdateViews.moc"

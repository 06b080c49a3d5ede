/*
 * Measures every non-empty label, button and group box caption in both windows and fails with a
 * list of those too big for their space. The available space comes from the widget itself for
 * labels and from the active style for buttons and frames, so the result follows the fonts and
 * style in use.
 */
#include "support/editor_fixture.h"
#include "support/setup_fixture.h"

#include "tile_library_setup/form2.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QtTest>

namespace {

QString sizeText(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// Every caption of `window` that does not fit the box it is drawn in, as "name: needs WxH in WxH".
// The setup window's buttons wrap their captions; the main window's show them on one line.
QStringList overflowingCaptions(QWidget* window, bool buttonsWrap)
{
    QStringList over;
    auto check = [&](const QWidget* w, const QRect& box, int flags, const QString& text) {
        // With word wrap in the flags the text is broken at the box's width and grows in height;
        // without it a long line grows in width. Either overflow counts: a caption needing 95x16
        // in a box of 80x20 is listed because 95 > 80.
        const QRect need = w->fontMetrics().boundingRect(box, flags, text);
        if (need.width() > box.width() || need.height() > box.height())
            over << QStringLiteral("%1 \"%2\": needs %3 in %4")
                        .arg(w->objectName(), text, sizeText(need.size()), sizeText(box.size()));
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            check(label, label->contentsRect(), int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                  label->text());
    }
    // Radio buttons are told apart below; any other button is measured as a push button.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        // The style works from the option alone, so it needs the widget's rectangle, font metrics
        // and state, and the text set by hand.
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button);
        const QRect box = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
        const int flags = radio ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                : int(Qt::AlignCenter) | (buttonsWrap ? Qt::TextWordWrap : 0);
        check(button, box, flags, button->text());
    }
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (frame->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        // Containment is tested, not size, because a title that is small enough can still stick
        // out through its position.
        if (!frame->rect().contains(title))
            over << QStringLiteral("%1 \"%2\": title %3 in %4")
                        .arg(frame->objectName(), frame->title(), sizeText(title.size()), sizeText(frame->size()));
    }
    return over;
}

}  // namespace

// The captions of both windows fit their design boxes in the faces that stand in for the design fonts.
class TestCaptionFit : public QObject {
    Q_OBJECT
private slots:
    void everyCaptionFitsItsBox();
};

void TestCaptionFit::everyCaptionFitsItsBox()
{
    EditorFixture fx;
    const QStringList mainOver = overflowingCaptions(fx.form.get(), false);
    QVERIFY2(mainOver.isEmpty(), qPrintable(mainOver.join(u'\n')));

    const std::unique_ptr<Form2> setup = openSetupWindow(fx);
    // Guards against an empty pass: a window without its labels would have nothing to overflow.
    QVERIFY(setup->findChild<QLabel*>(QStringLiteral("Label13")));
    const QStringList setupOver = overflowingCaptions(setup.get(), true);
    QVERIFY2(setupOver.isEmpty(), qPrintable(setupOver.join(u'\n')));
}

QTEST_MAIN(TestCaptionFit)
#include "test_caption_fit.moc"

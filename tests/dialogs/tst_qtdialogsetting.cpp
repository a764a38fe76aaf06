// The settings dialog: its rows and focus order, initial values that write
// nothing, each control's effect on the application object and on the live
// view, the sub-dialogs it runs modally, and the settings its destructor
// writes.

#include "episodes.h"
#include "paletteicon.h"
#include "qtapplication.h"
#include "qtdialogsetting.h"
#include "qtframeseparator.h"
#include "qtkorvanel.h"
#include "qtlabelhttp.h"
#include "testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTimer>

#include <functional>
#include <memory>

using Getter = std::function<bool()>;
Q_DECLARE_METATYPE(Getter)

namespace {

constexpr qint64 base = 5LL * 24 * 3600 * 1000 + 777; // 5 days in, in ms

// The dialog's controls, found by what they are (their class, and the text
// of a check box), wherever the layout puts them.
struct Controls
{
    explicit Controls(QtDialogSetting &dialog)
    {
        form = qobject_cast<QFormLayout *>(dialog.layout());
        view = dialog.findChild<QtKorvanel *>();
        episodes = dialog.findChild<QComboBox *>();
        episodeLabel = form ? qobject_cast<QLabel *>(form->labelForField(episodes)) : nullptr;
        fixed = checkBox(dialog, QStringLiteral("Episode fixed"));
        customized = checkBox(dialog, QStringLiteral("Use customized text"));
        manualClose = checkBox(dialog, QStringLiteral("Manual close (ALT+F4)"));
        buttons = dialog.findChild<QDialogButtonBox *>();
        for (QPushButton *candidate : dialog.findChildren<QPushButton *>())
            if (candidate->text() == QLatin1String("Edit customized text..."))
                edit = candidate;
        separator = dialog.findChild<QtFrameSeparator *>();
        tune = dialog.findChild<QtLabelHttp *>();
    }

    static QCheckBox *checkBox(QtDialogSetting &dialog, const QString &text)
    {
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
            if (box->text() == text)
                return box;
        return nullptr;
    }

    QPushButton *button(const QString &text) const
    {
        for (QAbstractButton *button : buttons->buttons())
            if (button->text() == text)
                return qobject_cast<QPushButton *>(button);
        return nullptr;
    }

    QFormLayout *form;
    QtKorvanel *view;
    QLabel *episodeLabel;
    QComboBox *episodes;
    QCheckBox *fixed;
    QCheckBox *customized;
    QPushButton *edit = nullptr;
    QtFrameSeparator *separator;
    QCheckBox *manualClose;
    QtLabelHttp *tune;
    QDialogButtonBox *buttons;
};

using korvanel::test::settingsFile;

QVariantMap storedSettings()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QVariantMap values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

void clearStoredSettings()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.clear();
}

bool showAndWait(QWidget &widget)
{
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

// Clicks a check box on its indicator: the box spans the dialog's width,
// but only its indicator and its text take clicks.
void clickCheckBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

    int paints = 0;
};

// A frame of the live view at the given time. The view paints it on the
// ordinary path first (update, paint, composition into the dialog), so the
// grab draws it again on buffers that the toolkit cleared after that
// composition, as it does for every frame of the timer. Two renders
// without a composition between them would share a depth buffer.
QImage frameAt(QtKorvanel *view, qint64 time)
{
    qtApp->setClock(time);
    PaintCounter counter(view);
    view->update();
    if (!QTest::qWaitFor([&counter] { return counter.paints > 0; }))
        return QImage();
    return view->grabFramebuffer();
}

// The pixels of a frame that the yellow text covers nearly fully.
int yellowPixels(const QImage &frame)
{
    int yellow = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb c = frame.pixel(x, y);
            // Yellow of any brightness: filtered from the mipmaps, the
            // distant text is a dimmer yellow than its near lines.
            const int yellowness = std::min(qRed(c), qGreen(c));
            yellow += yellowness >= 80 && qBlue(c) <= yellowness / 2 ? 1 : 0;
        }
    return yellow;
}

// Runs the sequence of a view shown at base into the text stage: the intro
// ends at 9 s, the text starts 6 s into the logo, the logo ends at 32 s.
void driveIntoTextStage(QtKorvanel *view)
{
    for (qint64 t : {9000, 15001, 32000})
        frameAt(view, base + t);
}

// Watches for the modal dialog that a click opens: notes what it is, waits
// until the live view behind it has been painted a few more times, then
// closes it. The deadline only keeps a failing run from hanging.
class ModalWatch : public QObject
{
public:
    explicit ModalWatch(QWidget *view)
        : m_viewPaints(view)
        , m_deadline(60000)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatch::check);
        m_timer.start(10);
    }

    QPointer<QWidget> dialog;
    QString className;
    QWidget *parent = nullptr;
    bool modal = false;
    Qt::WindowModality modality = Qt::NonModal;
    int paintsWhileOpen = 0;

private:
    void check()
    {
        QWidget *active = QApplication::activeModalWidget();
        if (!active || !active->isVisible())
            return;
        if (!dialog) {
            dialog = active;
            className = QString::fromLatin1(active->metaObject()->className());
            parent = active->parentWidget();
            modal = active->isModal();
            modality = active->windowModality();
            m_paintsAtOpen = m_viewPaints.paints;
            return;
        }
        paintsWhileOpen = m_viewPaints.paints - m_paintsAtOpen;
        if (paintsWhileOpen >= 3 || m_deadline.hasExpired()) {
            m_timer.stop();
            active->close();
        }
    }

    PaintCounter m_viewPaints;
    QTimer m_timer;
    QDeadlineTimer m_deadline;
    int m_paintsAtOpen = 0;
};

} // namespace

class TestDialogSetting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void rows();
    void focusFollowsCreationOrder();
    void everyTabStopShowsWhereItIs();
    void buttonBox();
    void tuneLink();
    void entriesComeFromEpisodeTable();
    void buildingChangesNothing_data();
    void buildingChangesNothing();
    void storedEpisodeOutsideRange_data();
    void storedEpisodeOutsideRange();
    void choosingEntrySetsEpisode_data();
    void choosingEntrySetsEpisode();
    void checkBoxesCallSetters_data();
    void checkBoxesCallSetters();
    void liveViewFollowsControls_data();
    void liveViewFollowsControls();
    void subDialogsRunModally_data();
    void subDialogsRunModally();
    void destructorWritesAllKeys_data();
    void destructorWritesAllKeys();
    void sizeIsFixed();
};

void TestDialogSetting::init()
{
    qtApp->setManualClose(false);
    qtApp->setCustomizedText(false);
    qtApp->setEpisodeFixed(false);
    qtApp->setEpisode(3);
    qtApp->setCustomTexts(QString::fromLatin1(QtApplication::defaultText1),
                          QString::fromLatin1(QtApplication::defaultText2),
                          QString::fromLatin1(QtApplication::defaultText3));
    qtApp->setClock(base);
    clearStoredSettings();
}

void TestDialogSetting::cleanupTestCase()
{
    qtApp->clearClock();
}

void TestDialogSetting::rows()
{
    QtDialogSetting dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("QtDialogSetting"));
    const Controls c(dialog);
    QVERIFY(c.form);
    // The rows, top to bottom: the view, the episode list with its label,
    // then one control each.
    QCOMPARE(c.form->rowCount(), 9);
    const auto spanning = [&c](int row) {
        QLayoutItem *item = c.form->itemAt(row, QFormLayout::SpanningRole);
        return item ? item->widget() : nullptr;
    };
    const QList<QWidget *> order{c.view, nullptr, c.fixed, c.customized, c.edit, c.separator, c.manualClose, c.tune,
                                 c.buttons};
    for (int row = 0; row < order.size(); ++row) {
        if (order.at(row))
            QCOMPARE(spanning(row), order.at(row));
    }
    QCOMPARE(c.form->itemAt(1, QFormLayout::FieldRole)->widget(), c.episodes);

    // The plain view, neither the saver nor the preview window.
    QVERIFY(c.view);
    QCOMPARE(c.view->metaObject()->className(), "QtKorvanel");
    QCOMPARE(c.view->parentWidget(), &dialog);
    QVERIFY(!c.view->isWindow());

    QVERIFY(c.episodeLabel && c.episodes);
    QCOMPARE(c.episodeLabel->text(), QStringLiteral("Episode:"));
    QVERIFY(c.fixed && c.customized && c.manualClose && c.edit && c.separator && c.tune && c.buttons);
    QCOMPARE(c.fixed->text(), QStringLiteral("Episode fixed"));
    QCOMPARE(c.fixed->toolTip(),
             QStringLiteral("If the episode is not fixed, Korvanel will advanced to the next as current finishes."));
    QCOMPARE(c.customized->text(), QStringLiteral("Use customized text"));
    QVERIFY(c.customized->toolTip().isEmpty());
    QCOMPARE(c.edit->text(), QStringLiteral("Edit customized text..."));
    QVERIFY(!c.edit->icon().isNull());
    QCOMPARE(c.edit->icon().pixmap(16).toImage(), QIcon(QStringLiteral(":/icon/edittext.png")).pixmap(16).toImage());
    QCOMPARE(c.manualClose->text(), QStringLiteral("Manual close (ALT+F4)"));
    QVERIFY(c.manualClose->toolTip().isEmpty());
    QCOMPARE(c.separator->frameShape(), QFrame::HLine);
}

// The controls above the button box take the focus in the order in which
// the dialog creates them; the buttons follow.
void TestDialogSetting::focusFollowsCreationOrder()
{
    QtDialogSetting dialog;
    const Controls c(dialog);
    const QList<QWidget *> controls{c.episodes, c.fixed, c.customized, c.edit, c.manualClose, c.tune};
    QList<QWidget *> buttons;
    for (QAbstractButton *button : c.buttons->buttons())
        buttons.append(button);

    QList<QWidget *> chain;
    for (QWidget *w = c.episodes; chain.size() < controls.size() + buttons.size(); w = w->nextInFocusChain()) {
        if (controls.contains(w) || buttons.contains(w))
            chain.append(w);
        if (w->nextInFocusChain() == c.episodes)
            break;
    }
    QCOMPARE(chain.mid(0, controls.size()), controls);
    QCOMPARE(chain.size(), controls.size() + buttons.size());
    for (QWidget *w : controls)
        QVERIFY(w->focusPolicy() != Qt::NoFocus);
}

// Tab and Backtab through the dialog: each stop is a control of its own
// that shows it has the focus; the tune link's label stops once, with its
// link marked, not once blank and once again on the link.
void TestDialogSetting::everyTabStopShowsWhereItIs()
{
    QtDialogSetting dialog;
    const Controls c(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The test's server has no window manager to make it active.
    QApplication::setActiveWindow(&dialog);
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        c.episodes->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), c.episodes);
        QList<QWidget *> stops{c.episodes};
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (focused == c.episodes)
                break;
            QVERIFY2(focused != stops.last(), qPrintable(QStringLiteral("a second stop on %1").arg(focused->objectName())));
            if (auto *label = qobject_cast<QLabel *>(focused))
                QVERIFY2(label->hasSelectedText(), "a label's stop shows nothing");
            stops << focused;
        }
        QVERIFY(stops.contains(c.tune));
        QVERIFY(stops.contains(c.manualClose));
        const int afterManualClose = key == Qt::Key_Tab ? 1 : -1;
        QCOMPARE(stops.indexOf(c.tune), stops.indexOf(c.manualClose) + afterManualClose);
    }
}

void TestDialogSetting::buttonBox()
{
    QtDialogSetting dialog;
    const Controls c(dialog);
    QCOMPARE(c.buttons->buttons().size(), 3);

    QPushButton *about = c.button(QStringLiteral("About..."));
    QPushButton *characters = c.button(QStringLiteral("Characters..."));
    QPushButton *close = c.buttons->button(QDialogButtonBox::Close);
    QVERIFY(about && characters && close);
    QCOMPARE(c.buttons->buttonRole(about), QDialogButtonBox::ActionRole);
    QCOMPARE(c.buttons->buttonRole(characters), QDialogButtonBox::ActionRole);
    QCOMPARE(c.buttons->buttonRole(close), QDialogButtonBox::RejectRole);
    QCOMPARE(c.buttons->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));
    QVERIFY(!close->text().isEmpty());

    QStyle *style = QApplication::style();
    QCOMPARE(about->icon().pixmap(16).toImage(), style->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(16).toImage());
    // A cross in the palette's button text colour, readable on dark palettes.
    QCOMPARE(close->icon().pixmap(16).toImage(),
             paletteicon::icon(paletteicon::Kind::Close, dialog.palette()).pixmap(16).toImage());
    QCOMPARE(characters->icon().pixmap(16).toImage(), QIcon(QStringLiteral(":/icon/character.png")).pixmap(16).toImage());

    // Placed by role: the action buttons in the order they were added.
    QList<QWidget *> placed;
    QLayout *row = c.buttons->layout();
    for (int i = 0; i < row->count(); ++i)
        if (QWidget *w = row->itemAt(i)->widget())
            placed.append(w);
    QVERIFY(placed.indexOf(about) < placed.indexOf(characters));
    if (c.buttons->style()->styleHint(QStyle::SH_DialogButtonLayout) == QDialogButtonBox::WinLayout)
        QCOMPARE(placed, (QList<QWidget *>{about, characters, close}));
}

void TestDialogSetting::tuneLink()
{
    QtDialogSetting dialog;
    const Controls c(dialog);
    const QRegularExpression format(QStringLiteral(
        "^<a href=\"https://[^\"]+\">&#119136; &#119137; Recomended tune &#119138; &#119139;</a>$"));
    QVERIFY2(format.match(c.tune->text()).hasMatch(), qPrintable(c.tune->text()));
    QCOMPARE(c.tune->alignment(), Qt::AlignCenter);

    // The references show as the eighth, sixteenth, thirty-second and
    // sixty-fourth notes.
    const QString shown = QString::fromUcs4(U"\U0001D160 \U0001D161 Recomended tune \U0001D162 \U0001D163");
    c.tune->setSelection(0, shown.size());
    QCOMPARE(c.tune->selectedText(), shown);
}

void TestDialogSetting::entriesComeFromEpisodeTable()
{
    QtDialogSetting dialog;
    const Controls c(dialog);
    QCOMPARE(c.episodes->count(), episodes::count);
    for (int i = 0; i < episodes::count; ++i) {
        QCOMPARE(c.episodes->itemText(i), QStringLiteral("Episode ") + episodes::numeral(i) + QStringLiteral(" - ")
                     + episodes::title(i));
        QVERIFY(c.episodes->itemIcon(i).isNull());
        QVERIFY(!c.episodes->itemData(i).isValid());
    }
    QVERIFY(c.episodes->itemText(0).startsWith(QLatin1String("Episode I - ")));
    QVERIFY(c.episodes->itemText(3).startsWith(QLatin1String("Episode IV - ")));
    QVERIFY(c.episodes->itemText(8).startsWith(QLatin1String("Episode IX - ")));
}

void TestDialogSetting::buildingChangesNothing_data()
{
    QTest::addColumn<int>("episode");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("customized");
    QTest::addColumn<bool>("manualClose");
    QTest::newRow("defaults") << 3 << false << false << false;
    QTest::newRow("all flags set, first episode") << 0 << true << true << true;
    QTest::newRow("last episode, custom text only") << 8 << false << true << false;
    QTest::newRow("fixed only") << 5 << true << false << false;
}

// The controls show the application's state, and taking it neither signals
// nor writes anything, neither into the application object nor to storage.
void TestDialogSetting::buildingChangesNothing()
{
    QFETCH(int, episode);
    QFETCH(bool, fixed);
    QFETCH(bool, customized);
    QFETCH(bool, manualClose);
    qtApp->setEpisode(episode);
    qtApp->setEpisodeFixed(fixed);
    qtApp->setCustomizedText(customized);
    qtApp->setManualClose(manualClose);
    qtApp->nextEpisode(); // the sequence has moved on
    const int current = qtApp->currentEpisode();

    QSignalSpy changed(qtApp, &QtApplication::textChanged);
    auto dialog = std::make_unique<QtDialogSetting>();
    QVERIFY(showAndWait(*dialog));
    const Controls c(*dialog);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(c.episodes->currentIndex(), episode);
    QCOMPARE(c.fixed->isChecked(), fixed);
    QCOMPARE(c.customized->isChecked(), customized);
    QCOMPARE(c.manualClose->isChecked(), manualClose);
    QVERIFY(c.edit->isEnabled());
    QCOMPARE(qtApp->episode(), episode);
    QCOMPARE(qtApp->currentEpisode(), current);
    QCOMPARE(qtApp->episodeFixed(), fixed);
    QCOMPARE(qtApp->customizedText(), customized);
    QCOMPARE(qtApp->manualClose(), manualClose);
    QVERIFY(storedSettings().isEmpty());
}

void TestDialogSetting::storedEpisodeOutsideRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("picked");
    QTest::newRow("9") << 9 << 0;
    QTest::newRow("12") << 12 << 4;
    QTest::newRow("-1") << -1 << 8;
    QTest::newRow("-5") << -5 << 3;
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << 6;
}

void TestDialogSetting::storedEpisodeOutsideRange()
{
    QFETCH(int, stored);
    QFETCH(int, picked);
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Episode"), stored);
    }
    qtApp->setEpisode(stored);

    QSignalSpy changed(qtApp, &QtApplication::textChanged);
    QtDialogSetting dialog;
    QVERIFY(showAndWait(dialog));
    const Controls c(dialog);
    QCOMPARE(c.episodes->currentIndex(), -1);
    QCOMPARE(c.episodes->count(), episodes::count);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(qtApp->episode(), stored);
    QCOMPARE(qtApp->currentEpisode(), stored);
    QCOMPARE(storedSettings().value(QStringLiteral("Episode")).toInt(), stored);

    // The other controls leave the episode alone.
    clickCheckBox(c.manualClose);
    QCOMPARE(qtApp->episode(), stored);

    c.episodes->setCurrentIndex(picked);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(qtApp->episode(), picked);
    QCOMPARE(qtApp->currentEpisode(), picked);
}

void TestDialogSetting::choosingEntrySetsEpisode_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<int>("emitted");
    QTest::newRow("next entry by keyboard") << 3 << 4 << true << 1;
    QTest::newRow("first entry") << 3 << 0 << false << 1;
    QTest::newRow("last entry") << 0 << 8 << false << 1;
    QTest::newRow("the current entry again") << 5 << 5 << false << 0;
}

void TestDialogSetting::choosingEntrySetsEpisode()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, byKeyboard);
    QFETCH(int, emitted);
    qtApp->setEpisode(from);
    qtApp->nextEpisode();

    QtDialogSetting dialog;
    QVERIFY(showAndWait(dialog));
    const Controls c(dialog);
    // The episode is in the application object while the signal is out.
    QList<int> seen;
    connect(qtApp, &QtApplication::textChanged, &dialog, [&seen] { seen.append(qtApp->episode()); });

    if (byKeyboard) {
        c.episodes->setFocus();
        QTest::keyClick(c.episodes, Qt::Key_Down);
    } else {
        c.episodes->setCurrentIndex(to);
    }
    QCOMPARE(c.episodes->currentIndex(), to);
    QCOMPARE(seen.size(), emitted);
    if (emitted > 0) {
        QCOMPARE(seen.first(), to);
        QCOMPARE(qtApp->episode(), to);
        QCOMPARE(qtApp->currentEpisode(), to);
    } else {
        QCOMPARE(qtApp->currentEpisode(), (from + 1) % 9);
    }
    QVERIFY(storedSettings().isEmpty());
}

void TestDialogSetting::checkBoxesCallSetters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<Getter>("flag");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<bool>("resetsCurrentEpisode");
    const Getter fixed([] { return qtApp->episodeFixed(); });
    const Getter customized([] { return qtApp->customizedText(); });
    const Getter manualClose([] { return qtApp->manualClose(); });
    QTest::newRow("Episode fixed, on") << "Episode fixed" << false << fixed << 1 << true;
    QTest::newRow("Episode fixed, off") << "Episode fixed" << true << fixed << 1 << true;
    QTest::newRow("Use customized text, on") << "Use customized text" << false << customized << 1 << false;
    QTest::newRow("Use customized text, off") << "Use customized text" << true << customized << 1 << false;
    QTest::newRow("Manual close, on") << "Manual close (ALT+F4)" << false << manualClose << 0 << false;
    QTest::newRow("Manual close, off") << "Manual close (ALT+F4)" << true << manualClose << 0 << false;
}

// A click stores the new state at once; only "Manual close (ALT+F4)" is
// invisible to the crawl.
void TestDialogSetting::checkBoxesCallSetters()
{
    QFETCH(QString, box);
    QFETCH(bool, initial);
    QFETCH(Getter, flag);
    QFETCH(int, emitted);
    QFETCH(bool, resetsCurrentEpisode);
    qtApp->setEpisodeFixed(box == QLatin1String("Episode fixed") && initial);
    qtApp->setCustomizedText(box == QLatin1String("Use customized text") && initial);
    qtApp->setManualClose(box == QLatin1String("Manual close (ALT+F4)") && initial);
    qtApp->setEpisode(2);
    qtApp->nextEpisode();
    qtApp->nextEpisode();

    QtDialogSetting dialog;
    QVERIFY(showAndWait(dialog));
    QCheckBox *checkBox = Controls::checkBox(dialog, box);
    QVERIFY(checkBox);
    QCOMPARE(checkBox->isChecked(), initial);
    const QImage before = dialog.grab().toImage();

    QSignalSpy changed(qtApp, &QtApplication::textChanged);
    clickCheckBox(checkBox);
    QCOMPARE(flag(), !initial);
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(qtApp->currentEpisode(), resetsCurrentEpisode ? 2 : 4);
    QCOMPARE(qtApp->episode(), 2);

    clickCheckBox(checkBox);
    QCOMPARE(flag(), initial);
    QCOMPARE(changed.count(), 2 * emitted);
    // Back where it started, the dialog looks as before (the clock stands
    // still, so the live view shows the same frame).
    if (box == QLatin1String("Manual close (ALT+F4)"))
        QCOMPARE(dialog.grab().toImage(), before);
    QVERIFY(storedSettings().isEmpty());
}

void TestDialogSetting::liveViewFollowsControls_data()
{
    QTest::addColumn<bool>("customized");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("changes");
    QTest::newRow("another entry") << false << "entry" << true;
    QTest::newRow("another entry, custom text in use") << true << "entry" << false;
    QTest::newRow("custom text on") << false << "customized" << true;
    QTest::newRow("custom text off") << true << "customized" << true;
    QTest::newRow("episode fixed after an advance") << false << "fixed" << true;
    QTest::newRow("manual close") << false << "manualClose" << false;
}

// Frames grabbed at one moment of the text stage, before and after a
// control is used: the crawl renders its text again at once.
void TestDialogSetting::liveViewFollowsControls()
{
    QFETCH(bool, customized);
    QFETCH(QString, action);
    QFETCH(bool, changes);
    qtApp->setCustomizedText(customized);
    qtApp->setEpisode(2);

    QtDialogSetting dialog;
    QVERIFY(showAndWait(dialog));
    const Controls c(dialog);
    driveIntoTextStage(c.view);
    const qint64 now = base + 15001 + 30000;
    const QImage chosen = frameAt(c.view, now);
    if (action == QLatin1String("fixed"))
        qtApp->nextEpisode(); // the sequence has moved on to episode 3 (IV)
    const QImage before = frameAt(c.view, now);
    QVERIFY(!before.isNull());
    // The text is well in view: about 1800 pixels of the 340 x 192 view.
    QVERIFY2(yellowPixels(before) > 1000, qPrintable(QString::number(yellowPixels(before))));
    QCOMPARE(frameAt(c.view, now), before);

    if (action == QLatin1String("entry"))
        c.episodes->setCurrentIndex(6);
    else if (action == QLatin1String("customized"))
        clickCheckBox(c.customized);
    else if (action == QLatin1String("fixed"))
        clickCheckBox(c.fixed);
    else
        clickCheckBox(c.manualClose);

    const QImage after = frameAt(c.view, now);
    QVERIFY2(yellowPixels(after) > 1000, qPrintable(QString::number(yellowPixels(after))));
    QCOMPARE(after != before, changes);
    if (action == QLatin1String("fixed"))
        QCOMPARE(after, chosen); // back to the chosen episode
}

void TestDialogSetting::subDialogsRunModally_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("emitted");
    QTest::newRow("custom text") << "Edit customized text..." << "QtDialogText" << 1;
    QTest::newRow("about") << "About..." << "QtDialogAbout" << 0;
    QTest::newRow("characters") << "Characters..." << "QtDialogCharacter" << 0;
}

// Each click builds the sub-dialog anew as a modal child of the settings
// dialog and deletes it as soon as it closes; meanwhile the live view
// keeps painting frames.
void TestDialogSetting::subDialogsRunModally()
{
    QFETCH(QString, button);
    QFETCH(QString, className);
    QFETCH(int, emitted);

    QtDialogSetting dialog;
    QVERIFY(showAndWait(dialog));
    const Controls c(dialog);
    QPushButton *open = button == c.edit->text() ? c.edit : c.button(button);
    QVERIFY(open);
    qtApp->clearClock();

    for (int opening = 0; opening < 2; ++opening) {
        QSignalSpy changed(qtApp, &QtApplication::textChanged);
        ModalWatch watch(c.view);
        QTest::mouseClick(open, Qt::LeftButton);

        QCOMPARE(watch.className, className);
        QCOMPARE(watch.parent, &dialog);
        QVERIFY(watch.modal);
        QCOMPARE(watch.modality, Qt::ApplicationModal);
        QVERIFY2(watch.paintsWhileOpen >= 3, qPrintable(QString::number(watch.paintsWhileOpen)));
        QVERIFY(watch.dialog.isNull());
        QVERIFY(dialog.findChildren<QDialog *>().isEmpty());
        QCOMPARE(changed.count(), emitted);
        QVERIFY(dialog.isVisible());
    }
    QVERIFY(storedSettings().isEmpty());
}

void TestDialogSetting::destructorWritesAllKeys_data()
{
    QTest::addColumn<int>("episode");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("built and destroyed") << 3 << false << "";
    QTest::newRow("unchanged, Close") << 3 << false << "Close";
    QTest::newRow("unchanged, Escape") << 7 << false << "Escape";
    QTest::newRow("changed, Close") << 3 << true << "Close";
    QTest::newRow("changed, Escape") << 3 << true << "Escape";
    QTest::newRow("episode outside 0..8, Escape") << 12 << false << "Escape";
}

void TestDialogSetting::destructorWritesAllKeys()
{
    QFETCH(int, episode);
    QFETCH(bool, change);
    QFETCH(QString, closeBy);
    qtApp->setEpisode(episode);
    qtApp->nextEpisode(); // never written
    qtApp->setCustomTexts(qtApp->text1(), QStringLiteral("A TITLE OF OUR OWN"), qtApp->text3());

    auto dialog = std::make_unique<QtDialogSetting>();
    const Controls c(*dialog);
    if (!closeBy.isEmpty())
        QVERIFY(showAndWait(*dialog));
    if (change) {
        c.episodes->setCurrentIndex(6);
        clickCheckBox(c.fixed);
        clickCheckBox(c.customized);
        clickCheckBox(c.manualClose);
    }
    if (closeBy == QLatin1String("Close"))
        QTest::mouseClick(c.buttons->button(QDialogButtonBox::Close), Qt::LeftButton);
    else if (closeBy == QLatin1String("Escape"))
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(storedSettings().isEmpty());

    dialog.reset();
    const QVariantMap expected{
        {QStringLiteral("ManualClose"), change},
        {QStringLiteral("CustomizedText"), change},
        {QStringLiteral("Episode"), change ? 6 : episode},
        {QStringLiteral("EpisodeFixed"), change},
        {QStringLiteral("Text1"), QString::fromLatin1(QtApplication::defaultText1)},
        {QStringLiteral("Text2"), QStringLiteral("A TITLE OF OUR OWN")},
        {QStringLiteral("Text3"), QString::fromLatin1(QtApplication::defaultText3)},
    };
    // The file holds every value as text, as the application object reads it.
    const QVariantMap stored = storedSettings();
    QCOMPARE(stored.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(stored.value(it.key()).toString(), it.value().toString());
}

void TestDialogSetting::sizeIsFixed()
{
    QtDialogSetting dialog;
    const Controls c(dialog);
    QCOMPARE(c.form->sizeConstraint(), QLayout::SetFixedSize);
    QVERIFY(showAndWait(dialog));
    const QSize size = dialog.size();
    QCOMPARE(size, c.form->sizeHint());
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);
    // The live view is as high as it asks to be, and at least as wide.
    QCOMPARE(c.view->height(), c.view->sizeHint().height());
    QVERIFY(c.view->width() >= c.view->sizeHint().width());

    dialog.resize(size * 2);
    QCoreApplication::processEvents();
    QCOMPARE(dialog.size(), size);
}

KORVANEL_TEST_MAIN(TestDialogSetting)
#include "tst_qtdialogsetting.moc"

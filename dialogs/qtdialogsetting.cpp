#include "qtdialogsetting.h"

#include "episodes.h"
#include "qtapplication.h"
#include "qtdialogabout.h"
#include "qtdialogcharacter.h"
#include "qtdialogtext.h"
#include "qtframeseparator.h"
#include "qtkorvanel.h"
#include "qtlabelhttp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <memory>

namespace {

// A sub-dialog lives only while it is open: a new one on every click, run
// modally over the settings dialog, gone as soon as it closes. The dialog
// it belongs to stays blocked meanwhile; its live view keeps animating.
template <class Dialog>
void runModal(QWidget *parent)
{
    const auto dialog = std::make_unique<Dialog>(parent);
    dialog->exec();
}

// The family of the font that carries the tune link's notes, loaded from the
// resources on first use. Named next to the label's own family, it supplies
// the notes before the toolkit searches the installed families for them: on
// Windows that search loads every family in turn, and a bitmap-only colour
// font among them (Wine offers the host's emoji font) crashes the toolkit's
// Windows font engine, which reads outline metrics such a font does not have.
QString notesFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/font/KorvanelNotes.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

} // namespace

QtDialogSetting::QtDialogSetting(QWidget *parent)
    : QtDialog(parent)
{
    setObjectName(QStringLiteral("QtDialogSetting"));

    // The controls are created in their keyboard focus order. Each takes its
    // initial value before it is connected, so building the dialog writes
    // nothing into the application object and emits no textChanged.
    QWidget *liveView = QtKorvanel::createLiveView(this);

    auto *episodeList = new QComboBox(this);
    for (int i = 0; i < episodes::count; ++i)
        episodeList->addItem(tr("Episode %1 - %2").arg(episodes::numeral(i), episodes::title(i)));
    // A stored episode outside 0..8 leaves the list without a current entry.
    episodeList->setCurrentIndex(qtApp->episode());
    connect(episodeList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [](int index) { qtApp->setEpisode(index); });

    auto *episodeFixed = new QCheckBox(tr("Episode fixed"), this);
    episodeFixed->setChecked(qtApp->episodeFixed());
    episodeFixed->setToolTip(tr("If the episode is not fixed, Korvanel will advanced to the next as current finishes."));
    connect(episodeFixed, &QAbstractButton::clicked, this, [](bool checked) { qtApp->setEpisodeFixed(checked); });

    auto *customizedText = new QCheckBox(tr("Use customized text"), this);
    customizedText->setChecked(qtApp->customizedText());
    connect(customizedText, &QAbstractButton::clicked, this, [](bool checked) { qtApp->setCustomizedText(checked); });

    // Enabled whatever "Use customized text" says: the custom text can be
    // prepared while an episode is shown.
    auto *editText = new QPushButton(resourceIcon(QStringLiteral(":/icon/edittext.png")), tr("Edit customized text..."), this);
    connect(editText, &QAbstractButton::clicked, this, [this] { runModal<QtDialogText>(this); });

    auto *separator = new QtFrameSeparator(this);

    auto *manualClose = new QCheckBox(tr("Manual close (ALT+F4)"), this);
    manualClose->setChecked(qtApp->manualClose());
    connect(manualClose, &QAbstractButton::clicked, this, [](bool checked) { qtApp->setManualClose(checked); });

    // U+1D160 to U+1D163, eighth to sixty-fourth note. The link leads to the
    // page of Holst's The Planets, with recordings that are free to hear.
    auto *tune = new QtLabelHttp(QStringLiteral("https://en.wikipedia.org/wiki/The_Planets"),
                                 tr("&#119136; &#119137; Recomended tune &#119138; &#119139;"), this);
    tune->setAlignment(Qt::AlignCenter);
    QFont tuneFont = tune->font();
    tuneFont.setFamilies({tuneFont.family(), notesFamily()});
    tune->setFont(tuneFont);

    // The box orders its buttons by role: the two action buttons in the
    // order they are added, Close where the platform puts it.
    QDialogButtonBox *buttons = createCloseButtonBox();
    auto *about = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView), tr("About..."), buttons);
    buttons->addButton(about, QDialogButtonBox::ActionRole);
    connect(about, &QAbstractButton::clicked, this, [this] { runModal<QtDialogAbout>(this); });
    auto *characters = new QPushButton(resourceIcon(QStringLiteral(":/icon/character.png")), tr("Characters..."), buttons);
    buttons->addButton(characters, QDialogButtonBox::ActionRole);
    connect(characters, &QAbstractButton::clicked, this, [this] { runModal<QtDialogCharacter>(this); });

    // The dialog takes exactly the size its rows ask for; the live view asks
    // for two logical inches high with its screen's proportions.
    auto *form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow(liveView);
    form->addRow(tr("Episode:"), episodeList);
    form->addRow(episodeFixed);
    form->addRow(customizedText);
    form->addRow(editText);
    form->addRow(separator);
    form->addRow(manualClose);
    form->addRow(tune);
    form->addRow(buttons);
}

QtDialogSetting::~QtDialogSetting()
{
    // The one place where the settings reach storage. A user whose choices
    // could not be kept is told so and why.
    const QString error = qtApp->saveSettings();
    if (!error.isEmpty())
        QMessageBox::warning(nullptr, tr("Korvanel"), tr("The settings were not saved: %1.").arg(error));
}

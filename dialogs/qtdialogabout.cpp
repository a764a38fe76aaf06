/*
 * Builds the window with credits, build date, machine facts and quotation entirely in its
 * constructor. Widgets are created first, which settles the focus order, and then placed row by
 * row in a form layout, which settles what is seen. Facts pass from the system queries through the
 * formatting helpers straight into label texts, so an open dialog does not follow later changes.
 * Qt's parent ownership frees the widgets, hence the empty destructor.
 */
#include "qtdialogabout.h"

#include "aboutformat.h"
#include "platform.h"
#include "qtframeseparator.h"
#include "qtlabelhttp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QThread>

QtDialogAbout::QtDialogAbout(QWidget *parent)
    : QtDialog(parent)
{
    // Replaces the name the base constructor has just set.
    setObjectName(QStringLiteral("QtDialogAbout"));

    // The order of creation is the keyboard focus order of the two links.
    auto *credits = new QtLabelHttp(QStringLiteral("https://opensource.org/license/mit"),
                                    tr("Korvanel by the Korvanel authors"), this);
    credits->setAlignment(Qt::AlignCenter);
    // The compiler's English date, such as "Aug 24 2022", is rewritten in the user's long format.
    // m_locale is usable here because members are initialized before the constructor body runs.
    auto *build = new QLabel(tr("Build on %1").arg(aboutformat::buildDate(aboutformat::compiledDate(), m_locale)), this);
    build->setAlignment(Qt::AlignCenter);
    auto *separator = new QtFrameSeparator(this);

    auto *hostName = new QLabel(QSysInfo::machineHostName(), this);
    // Not the system's identifier itself, which is meant to stay private:
    // this row ends up in screenshots of bug reports.
    auto *machineId = new QLabel(aboutformat::applicationMachineId(QSysInfo::machineUniqueId()), this);
    // Without a brand string the row starts with the separating blank.
    auto *processor = new QLabel(QStringLiteral("%1 %2").arg(platform::processorBrand(),
                                                             aboutformat::formatClock(platform::processorClockMHz())),
                                 this);
    auto *logicalProcessors = new QLabel(m_locale.toString(QThread::idealThreadCount()), this);
    // The two amounts differ in unit, KiB first and bytes second: 16777216 KiB shows as 16.00 GB.
    auto *memory = new QLabel(aboutformat::formatMemory(platform::installedMemoryKiB(), platform::usableMemoryBytes()), this);
    auto *system = new QLabel(QSysInfo::prettyProductName(), this);
    auto *standard = new QLabel(aboutformat::compiledStandard(), this);
    auto *separator2 = new QtFrameSeparator(this);

    auto *quotation = new QtLabelHttp(QStringLiteral("https://en.wikipedia.org/wiki/Brooks%27s_law"),
                                      tr("&ldquo;Adding manpower to a late software project makes it later.&rdquo;"
                                         " (Fred Brooks)"),
                                      this);
    quotation->setAlignment(Qt::AlignCenter);

    QDialogButtonBox *buttons = createCloseButtonBox();
    // Being a descendant of the dialog, this button loses its auto-default in
    // QtDialog::showEvent(), so Enter still means Close while it has the focus.
    auto *aboutQt = new QPushButton(buttons);
    aboutQt->setIcon(resourceIcon(QStringLiteral(":/icon/qt.png")));
    // The action role leaves the dialog open on a click.
    buttons->addButton(aboutQt, QDialogButtonBox::ActionRole);
    connect(aboutQt, &QAbstractButton::clicked, this, [] { QApplication::aboutQt(); });

    auto *form = new QFormLayout(this);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow(credits);
    form->addRow(build);
    form->addRow(separator);
    form->addRow(tr("Host name:"), hostName);
    form->addRow(tr("Machine ID:"), machineId);
    form->addRow(tr("CPU:"), processor);
    form->addRow(tr("Logical processors:"), logicalProcessors);
    form->addRow(tr("RAM:"), memory);
    form->addRow(tr("System:"), system);
    form->addRow(tr("Compiled with "), standard);
    form->addRow(separator2);
    form->addRow(quotation);
    form->addRow(buttons);
}

QtDialogAbout::~QtDialogAbout() = default;

#pragma once

// The dialogs the settings dialog opens (and the settings dialog itself),
// as rows of a data-driven test: one column, "create", that makes one.

#include "qtdialogabout.h"
#include "qtdialogcharacter.h"
#include "qtdialogsetting.h"
#include "qtdialogtext.h"

#include <QtTest>

#include <functional>
#include <memory>

using DialogFactory = std::function<std::unique_ptr<QDialog>()>;
Q_DECLARE_METATYPE(DialogFactory)

namespace korvanel::test {

inline void addDialogRows()
{
    QTest::addColumn<DialogFactory>("create");
    QTest::newRow("settings") << DialogFactory([] { return std::unique_ptr<QDialog>(new QtDialogSetting); });
    QTest::newRow("custom text") << DialogFactory([] { return std::unique_ptr<QDialog>(new QtDialogText); });
    QTest::newRow("about") << DialogFactory([] { return std::unique_ptr<QDialog>(new QtDialogAbout); });
    QTest::newRow("gallery") << DialogFactory([] { return std::unique_ptr<QDialog>(new QtDialogCharacter); });
}

} // namespace korvanel::test

/*
 * Builds a modal question and reduces it to one bool. Each click handler sets the answer first and
 * then ends the dialog, and the static entry point reads the answer once the event loop of exec()
 * has returned.
 */
#include "libs/report_output/dotaz.h"

#include "libs/buttons.h"
#include "libs/controls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::report_output {

dotaz::dotaz(QWidget* parent)
    : frm(parent)
{
    setObjectName(QStringLiteral("dotaz"));
    setWindowTitle(QStringLiteral("Tisk"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // A fixed border: nothing to resize, so no resize handle under its buttons.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    Label1 = new libs::lbl(QStringLiteral("Výběr tisku"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Command1 = new libs::cmdprint(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("&Tisk"));
    Command2 = new libs::cmdexcel(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Tisk do &souboru"));
    Command2->setToolTip(QStringLiteral("Tisk do souboru"));
    Command2->setStatusTip(QStringLiteral("Tisk do souboru"));
    Command1->set_click([this] { Command1_Click(); });
    Command2->set_click([this] { Command2_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
}

bool dotaz::ask(QWidget* parent)
{
    dotaz question(parent);
    question.exec();
    // The result code of exec() is dropped and ano_ alone carries the answer. It must be read
    // here, while the dialog on the stack still exists.
    return question.ano();
}

void dotaz::Command1_Click()
{
    ano_ = true;
    accept();
}

void dotaz::Command2_Click()
{
    // Written although the member starts as false: an object shown again after "Tisk" would
    // otherwise keep true.
    ano_ = false;
    reject();
}

} // namespace kiv::report_output

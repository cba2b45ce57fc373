/*
 * Works from one settings record, shown_: Init() reads it, the folder button stores a changed copy
 * of it, and Export passes its folder to the core. The path box is read-only, so a new folder can
 * come only from the dialog. The right enables the two buttons in Init() and is handed to the core
 * again with each store and export.
 */
#include "payments/forms/pposta.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "payments/core/postal_orders.h"
#include "payments/forms/folder_dialog.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QGridLayout>
#include <QStyle>

namespace kiv::payments::forms {

namespace {
bool gloprkiv()
{
    const common::AppContext* context = libs::app_context();
    return context && context->globals.gloprkiv;
}
} // namespace

pposta::pposta(QWidget* parent)
    : frm9_prazdny(parent)
{
    setObjectName(QStringLiteral("pposta"));
    setWindowTitle(QStringLiteral("Vytvoření a odeslání poštovních poukázek"));
    auto* grid = new QGridLayout(content());
    Lbl1 = new libs::lbl(QStringLiteral("Cesta na poštovní  poukázky"), content());
    Txtcesta = new libs::txt(content());
    Txtcesta->setReadOnly(true);
    Txtcesta->setMinimumWidth(360);
    Cmdslozka = new libs::cmd(content());
    Cmdslozka->setObjectName(QStringLiteral("Cmdslozka"));
    Cmdslozka->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Chkprijemce = new libs::chk(QStringLiteral("Sazbu platí příjemce"), content());
    Chkprijemce->setChecked(false);
    Cmdexport = new libs::cmd(QStringLiteral("Export"), content());
    Cmdexport->setObjectName(QStringLiteral("Cmdexport"));
    grid->addWidget(Lbl1, 0, 0);
    grid->addWidget(Txtcesta, 0, 1);
    grid->addWidget(Cmdslozka, 0, 2);
    grid->addWidget(Chkprijemce, 1, 1);
    grid->addWidget(Cmdexport, 2, 1, Qt::AlignLeft);
    connect(Cmdslozka, &QPushButton::clicked, this, [this] { Cmdslozka_Click(); });
    connect(Cmdexport, &QPushButton::clicked, this, [this] { Cmdexport_Click(); });
}

void pposta::Init()
{
    frm9_prazdny::Init();
    // A failed read is reported and the form still opens, with shown_ as it was before.
    try {
        shown_ = read_infokiv(*session());
    } catch (const db::DbError& e) {
        libs::messages().message(e.message(), QStringLiteral("Hlášení"), common::MessageIcon::stop);
    }
    show_folder();
    Cmdslozka->setEnabled(gloprkiv());
    Cmdexport->setEnabled(gloprkiv());
}

void pposta::show_folder()
{
    // The box shows the folder exactly as stored, while the tooltip is made from the trimmed text.
    Txtcesta->setText(shown_.cestaposta);
    Cmdexport->setToolTip(export_tooltip(shown_.cestaposta.trimmed()));
}

void pposta::Cmdslozka_Click()
{
    // A cancelled dialog stores an empty folder, as the folder button always did.
    PaymentSettings edited = shown_;
    edited.cestaposta = choose_folder(this, shown_.cestaposta);
    // The core gets both records, the one shown and the edited one, which differ at most in the
    // folder. shown_ takes the new value only after a successful store, so a refusal leaves the
    // box and Export on the old folder.
    const SettingsStore stored = write_infokiv(*session(), shown_, edited, gloprkiv());
    if (!stored.ok) {
        libs::messages().message(
            stored.message, QStringLiteral("Hlášení"), common::MessageIcon::stop);
        return;
    }
    shown_ = edited;
    show_folder();
}

void pposta::Cmdexport_Click()
{
    try {
        // The message port is passed along so that the core can speak to the clerk itself; only
        // database errors are reported here.
        export_postal_orders(
            *session(), shown_.cestaposta, Chkprijemce->isChecked(), libs::messages(), gloprkiv());
    } catch (const db::DbError& e) {
        libs::messages().message(e.message(), QStringLiteral("Hlášení"), common::MessageIcon::stop);
    }
}

} // namespace kiv::payments::forms

/*
 * Two procedures work on the application context: one shows the version details, the other lets an
 * administrator browse the selected table. The browse passes two gates in order, the password and
 * then an open table, and only then hands the table to the screen through `FrameUi`.
 */
#include "prog/frame_procedures.h"

#include "prog/frame_ui.h"
#include "common/admin_password.h"
#include "common/format.h"
#include "common/message_port.h"
#include "common/secret_scope.h"

namespace kiv::prog {

bool ABOUT_APP(const common::AppContext& ctx)
{
    const common::Globals& g = ctx.globals;
    ctx.messages.message(g.gcappname + QStringLiteral(" v. ") + g.gcnumberversion
            + QStringLiteral("\n\nPřeklad: \t") + g.gcnumberbuilding + QStringLiteral(" ze dne ")
            + common::format_date(g.gddateversion) + QStringLiteral(" - ") + g.gctimeversion,
        QStringLiteral("O programu ") + g.gcappname, common::MessageIcon::information);
    return true;
}

void ADMINBROWSETABLE(common::AppContext& ctx, FrameUi& ui)
{
    bool accepted = false;
    {
        // The typed text is a secret until it has been compared with the stored hash.
        const common::SecretScope secret;
        const QString typed = ctx.messages.input_box(
            { QStringLiteral("Zadejte administrátorské heslo pro zpřístupnění operace"),
                QStringLiteral("Ověření práva k operaci náhledu na data"), QString(), true });
        // Compared inside the block, so that only the yes or no outlives the secret scope; the
        // messages below come after it has ended.
        accepted = common::check_admin_password(ctx.globals.gcmaindir, typed);
    }
    if (!accepted) {
        ctx.messages.beep();
        // The last argument, 3, is the number of seconds the refusal is shown.
        ctx.messages.message(QStringLiteral("Zadané heslo je neplatné!"),
            QStringLiteral("Hlášení programu"), common::MessageIcon::information,
            common::MessageButtons::ok, 1, 3);
        return;
    }
    // The selection is looked at only after the password was accepted, so a refused user learns
    // nothing about it.
    const db::Cursor table = ctx.selected_table();
    if (!table.is_open()) {
        ctx.messages.message(QStringLiteral("Není vybrána žádná tabulka, kterou by bylo možné "
                                            "zobrazit."),
            QStringLiteral("Hlášení programu"), common::MessageIcon::information);
        return;
    }
    ui.browse_table(table);
}

} // namespace kiv::prog

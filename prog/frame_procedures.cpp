#include "prog/frame_procedures.h"

#include "prog/frame_ui.h"
#include "prog/shared/admin_password.h"
#include "prog/shared/format.h"
#include "prog/shared/message_port.h"
#include "prog/shared/secret_scope.h"

namespace kiv::prog {

bool ABOUT_APP(const shared::AppContext& ctx)
{
    const shared::Globals& g = ctx.globals;
    ctx.messages.message(g.gcappname + QStringLiteral(" v. ") + g.gcnumberversion
            + QStringLiteral("\n\nPřeklad: \t") + g.gcnumberbuilding + QStringLiteral(" ze dne ")
            + shared::format_date(g.gddateversion) + QStringLiteral(" - ") + g.gctimeversion,
        QStringLiteral("O programu ") + g.gcappname, shared::MessageIcon::information);
    return true;
}

void ADMINBROWSETABLE(shared::AppContext& ctx, FrameUi& ui)
{
    bool accepted = false;
    {
        // The typed text is a secret until it has been compared with the stored hash.
        const shared::SecretScope secret;
        const QString typed = ctx.messages.input_box(
            { QStringLiteral("Zadejte administrátorské heslo pro zpřístupnění operace"),
                QStringLiteral("Ověření práva k operaci náhledu na data"), QString(), true });
        accepted = shared::check_admin_password(ctx.globals.gcmaindir, typed);
    }
    if (!accepted) {
        ctx.messages.beep();
        ctx.messages.message(QStringLiteral("Zadané heslo je neplatné!"),
            QStringLiteral("Hlášení programu"), shared::MessageIcon::information,
            shared::MessageButtons::ok, 1, 3);
        return;
    }
    const db::Cursor table = ctx.selected_table();
    if (!table.is_open()) {
        ctx.messages.message(QStringLiteral("Není vybrána žádná tabulka, kterou by bylo možné "
                                            "zobrazit."),
            QStringLiteral("Hlášení programu"), shared::MessageIcon::information);
        return;
    }
    ui.browse_table(table);
}

} // namespace kiv::prog

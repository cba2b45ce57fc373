/*
 * Fills the form registry, which links the names used by the menu and the launcher to the code
 * that opens each form. Frame procedures are added first, then the menu's entries and the forms
 * that other modules register themselves, and last the openers set here one by one. Nothing opens
 * during registration: every opener is a lambda run later, when its entry is chosen. Most of them
 * capture the context by reference and so read its values at that later moment. The payment forms
 * also receive their print routines here, which ties them to report output without their having to
 * know it.
 */
#include "prog/form_openers.h"

#include "calculation/forms/oldpvypocet.h"
#include "calculation/forms/pvypocet.h"
#include "closing/forms/muzaverka.h"
#include "common/app_context.h"
#include "common/calculator.h"
#include "inputs/forms/inputs_forms.h"
#include "inputs/forms/pnemoc.h"
#include "menu/form_registry.h"
#include "menu/menu_items.h"
#include "payments/forms/payments_forms.h"
#include "personnel/forms/personnel_forms.h"
#include "platform/report/result_set_source.h"
#include "prints/forms/certificates.h"
#include "prints/forms/mzlist_sumar.h"
#include "prints/forms/t_mzdy.h"
#include "prints/forms/t_mzostatni.h"
#include "prints/forms/t_personal.h"
#include "prints/forms/t_uctovani.h"
#include "prog/core/help.h"
#include "prog/data_backup_forms.h"
#include "prog/frame_procedures.h"
#include "prog/index_data.h"
#include "prog/info_panel.h"
#include "prog/report_editor/editor_sestav.h"
#include "libs/report_output/print_report.h"
#include "prog/shutdown.h"
#include "prog/user_admin_form.h"
#include "social/forms/eldp.h"
#include "social/forms/eldp_07.h"
#include "social/forms/notice_screens.h"
#include "yearend/forms/rocni_zuctovani.h"
#include "yearend/forms/ruzaverka.h"
#include "yearend/forms/t_rocni_zuctovani.h"

namespace kiv::prog {

using menu::Rule;

// The lambdas keep references to `ctx` and `ui` after this function returns, so both must live as
// long as the registry can run an opener.
void register_forms(menu::FormRegistry& registry, common::AppContext& ctx, FrameUi& ui)
{
    registry.add(QStringLiteral("KALKULACKA"), Rule::none,
        [&ctx](const QVariant&) { common::KALKULACKA(ctx.messages, ctx.calculator_search_path); });
    // The one entry here that needs `ui` besides the context, since ending the program also has to
    // deal with windows and the event loop.
    registry.add(
        QStringLiteral("END_APP"), Rule::none, [&ctx, &ui](const QVariant&) { END_APP(ctx, ui); });
    registry.add(
        QStringLiteral("ABOUT_APP"), Rule::none, [&ctx](const QVariant&) { ABOUT_APP(ctx); });
    menu::add_menu_entries(registry);
    personnel::forms::register_personnel_forms(registry);
    // The savings list is printed with its title, also when it has no rows.
    payments::forms::register_payment_forms(
        registry,
        [](QWidget* caller, const db::ResultSet& list, const QString& title) {
            // Each print routine builds a fresh context for its call, so variables of one report
            // never reach another. `caller` is the window the print was started from.
            report_output::PrintContext print { caller };
            print.variables.insert(QStringLiteral("nadpis"), title);
            report::ResultSetSource rows(list);
            // Set before printing, because it decides whether a list without rows still gives a
            // page.
            rows.set_prints_when_empty(true);
            report_output::print_on_paper(print, rows, QStringLiteral("spor"));
        },
        // The transfer-order list with the description of its content, also when empty.
        [](QWidget* caller, const db::ResultSet& list, const QString& text) {
            // Same pattern as the savings list, but the layout "pprikaz" takes its heading from
            // the variable `text`, so the name here must match the one the layout uses.
            report_output::PrintContext print { caller };
            print.variables.insert(QStringLiteral("text"), text);
            report::ResultSetSource rows(list);
            rows.set_prints_when_empty(true);
            report_output::print_on_paper(print, rows, QStringLiteral("pprikaz"));
        },
        // The pension contributions of the standing payments, with the period.
        [](QWidget* caller, const db::ResultSet& list, const QString& period) {
            report_output::PrintContext print { caller };
            print.variables.insert(QStringLiteral("obdobi"), period);
            // Unlike the two lists above, this one does not ask for printing when empty, so the
            // default of the row source applies. The same holds for the payment order below.
            report::ResultSetSource rows(list);
            report_output::print_on_paper(print, rows, QStringLiteral("tpp"));
        },
        // The payment order of the standing payments with the window's values.
        [](QWidget* caller, const db::ResultSet& list, const QVariantMap& variables) {
            report_output::PrintContext print { caller };
            // The window's values are passed on under their own keys, so a value added in the
            // window reaches the layout "prikazuhrada" without a change here.
            for (auto it = variables.begin(); it != variables.end(); ++it)
                print.variables.insert(it.key(), it.value());
            report::ResultSetSource rows(list);
            report_output::print_on_paper(print, rows, QStringLiteral("prikazuhrada"));
        },
        // The accounting document on paper or to a file; the user's copy of the layout has
        // its own default file name.
        [](QWidget* caller, const db::ResultSet& c_tisk) {
            // This routine hands the result set over directly and uses print_report instead of
            // print_on_paper, because the user may choose between paper and a file.
            report_output::PrintContext print { caller };
            print.user_copy_output_name = QStringLiteral("Ucetni _doklad");
            report_output::print_report(print, c_tisk, QStringLiteral("t_upol"),
                QStringLiteral("Ucetni doklad"), report_output::ReportOffer::paper_or_file);
        });
    // These check the month-13 guard themselves before they create the form.
    registry.set_opener(QStringLiteral("pvypocet"),
        [&ctx](const QVariant&) { calculation::forms::open_pvypocet(ctx); });
    registry.set_opener(QStringLiteral("oldpvypocet"),
        [&ctx](const QVariant&) { calculation::forms::open_oldpvypocet(ctx); });
    registry.set_opener(QStringLiteral("muzaverka"),
        [&ctx](const QVariant&) { closing::forms::open_muzaverka(ctx); });
    registry.set_opener(QStringLiteral("ruzaverka"),
        [&ctx](const QVariant&) { yearend::forms::open_ruzaverka(ctx); });
    registry.set_opener(
        QStringLiteral("t_mzdy"), [&ctx](const QVariant&) { prints::forms::open_t_mzdy(ctx); });
    registry.set_opener(QStringLiteral("t_mzostatni"),
        [&ctx](const QVariant&) { prints::forms::open_t_mzostatni(ctx); });
    registry.set_opener(QStringLiteral("mzlist_sumar"),
        [&ctx](const QVariant&) { prints::forms::open_mzlist_sumar(ctx); });
    // One function opens all of these forms and is told which by name. `form` is captured by
    // value, since the loop variable is gone when the opener runs; a captured reference would
    // dangle.
    for (const QString& form : prints::forms::personnel_print_forms())
        registry.set_opener(form,
            [&ctx, form](const QVariant&) { prints::forms::open_personnel_print(ctx, form); });
    registry.set_opener(QStringLiteral("potvr_prijem"),
        [&ctx](const QVariant&) { prints::forms::open_potvr_prijem(ctx); });
    registry.set_opener(QStringLiteral("zapoctovy_list"),
        [&ctx](const QVariant&) { prints::forms::open_zapoctovy_list(ctx); });
    registry.set_opener(QStringLiteral("t_uctovani"),
        [&ctx](const QVariant&) { prints::forms::open_t_uctovani(ctx); });
    registry.set_opener(QStringLiteral("rocni_zuctovani"),
        [&ctx](const QVariant&) { yearend::forms::open_rocni_zuctovani(ctx); });
    registry.set_opener(QStringLiteral("t_rocni_zuctovani"),
        [&ctx](const QVariant&) { yearend::forms::open_t_rocni_zuctovani(ctx); });
    registry.set_opener(QStringLiteral("pnemocpoj_hlaseni"),
        [&ctx](const QVariant&) { social::forms::open_pnemocpoj_hlaseni(ctx); });
    registry.set_opener(
        QStringLiteral("onz"), [&ctx](const QVariant&) { social::forms::open_onz(ctx); });
    registry.set_opener(
        QStringLiteral("eldp"), [&ctx](const QVariant&) { social::forms::open_eldp(ctx); });
    registry.set_opener(
        QStringLiteral("eldp_07"), [&ctx](const QVariant&) { social::forms::open_eldp_07(ctx); });
    // This opener uses its argument: a call without one opens the form with 1, a call with 3
    // passes 3 on. A valid argument that is not a number gives 0, as QVariant::toInt does, and not
    // the default 1.
    registry.set_opener(QStringLiteral("pnemoc"), [&ctx](const QVariant& argument) {
        inputs::forms::open_pnemoc(ctx, argument.isValid() ? argument.toInt() : 1);
    });
    inputs::forms::register_inputs_forms(registry, ctx);
    registry.set_opener(QStringLiteral("editor_sestav"),
        [&ctx](const QVariant&) { report_editor::open_editor_sestav(ctx); });
    // The openers of the backup and the restore return the form they create; the pointer is
    // dropped here, as the registry's callback gives nothing back.
    registry.set_opener(QStringLiteral("pzaloha"), [&ctx](const QVariant&) { open_pzaloha(ctx); });
    registry.set_opener(QStringLiteral("pobnova"), [&ctx](const QVariant&) { open_pobnova(ctx); });
    registry.set_opener(QStringLiteral("index_data"), [&ctx](const QVariant&) { index_data(ctx); });
    // Help needs just the message port and the program folder. The folder is read from the context
    // at each call, so a value set after registration still counts.
    registry.set_opener(QStringLiteral("napoveda"),
        [&ctx](const QVariant&) { napoveda(ctx.messages, ctx.globals.gcmaindir); });
    registry.set_opener(QStringLiteral("napoveda_www"),
        [&ctx](const QVariant&) { napoveda_www(ctx.messages, ctx.globals.gcmaindir); });
    // The last two openers capture nothing and pass no context, so these forms have to get what
    // they need in another way.
    registry.set_opener(QStringLiteral("info_panel"), [](const QVariant&) { open_info_panel(); });
    registry.set_opener(QStringLiteral("fuser"), [](const QVariant&) { open_fuser(); });
}

} // namespace kiv::prog

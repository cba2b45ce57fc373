// The year closing form `ruzaverka` ("Roční uzávěrka"): the run button, the page "Hlášení" with
// the error text of the last run, and the page "Tisk" of the yearly printouts, which read the
// year archives and so are printed before the run. The form holds no rule and no SQL: the run
// is yearend/core's.
#pragma once

#include "closing/forms/closing_frame.h"
#include "yearend/core/year_closing.h"

namespace kiv::common {
class AppContext;
}

namespace kiv::yearend::forms {

class ruzaverka : public closing::forms::ClosingFrame
{
    Q_OBJECT
public:
    explicit ruzaverka(common::AppContext& context, QWidget* parent = nullptr);

    void Cmdostra_Click(); // "Ostrá uzávěrka"
    // A print button of the page "Tisk", by its caption: a fresh snapshot of the settings, the
    // rows of the print, then the preview (or, for "Příjem za rok", the print-or-file question).
    void print(const QString& caption);

    // Hooks of the run, for tests.
    closing::ClosingHook run_hook;

    libs::cmd* Cmdostra;
    // Pgf1: "Hlášení", "Tisk"; Cmdtisk: "TISK JEN PŘED UZÁVĚRKOU !!!".
    libs::cmd* Cmdhlaseni; // on "Tisk": back to "Hlášení"
    // On "Tisk": "Čistá mzda", "Rekapitulace DNP", "Příjem za rok", "Mzdové listy", "ROH",
    // "DPP za rok", in this order.
    QList<libs::cmd*> print_buttons;

private:
    void build();
};

libs::BaseForm* open_ruzaverka(common::AppContext& context);

} // namespace kiv::yearend::forms

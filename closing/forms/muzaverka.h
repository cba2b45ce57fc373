// The closing form `muzaverka` ("Měsíční uzávěrka"): the trial and the real closing of the open
// month, the kinds of employment whose missing wages the completeness check reports, and the
// page "Hlášení" with the error text of the last run and the quick checks. The pages "Tisk" and
// "Tisk 2" carry the period-end prints: those of "Tisk" are the declarations of closing/prints,
// run through the one print mechanism; the buttons of "Tisk 2" stay disabled until its prints
// arrive. The form holds no rule and no SQL: the run, the checks and the prints are the cores'.
#pragma once

#include "closing/core/closing_run.h"
#include "closing/forms/closing_frame.h"
#include "prints/core/print.h"

#include <functional>

namespace kiv::common {
class AppContext;
}

namespace kiv::closing::forms {

class muzaverka : public ClosingFrame
{
    Q_OBJECT
public:
    explicit muzaverka(common::AppContext& context, QWidget* parent = nullptr);

    // Form state (`typuz`, `vo`, `vyub`, `hlchyb`, `k_hv` ... `k_fc`).
    ClosingKind typuz() const { return typuz_; }
    CheckedKinds& kinds() { return kinds_; }

    // The buttons' actions.
    void Cmdzkusebni_Click(); // "Zkušební uzávěrka"
    void Cmdostra_Click(); // "Ostrá uzávěrka"
    void Cmdmisto_Click(); // "Kontrola na místo výplaty"
    void Cmdkontroly_Click(); // "Kontroly"

    // Where a quick check's rows are shown: a table window, replaced by tests.
    std::function<void(const QString& caption, const db::ResultSet& rows)> show_rows;
    // Hooks of the run, for tests.
    ClosingHook run_hook;
    // Prints one layout of a prepared print (preview, then the printer); replaced by tests.
    std::function<void(const prints::PrintRun& run, const QString& layout)> print_layout;

    // A print button of page "Tisk" by its caption ("Prikaz"): runs that print.
    void print_tisk(const QString& caption);

    libs::cmd* Cmdzkusebni;
    libs::cmd* Cmdostra;
    libs::chk* Chkhv; // "HPP+VPP"
    libs::chk* Chkpp; // "Dohoda o provedení práce"
    libs::chk* Chkpc; // "Dohoda o činnosti"
    libs::chk* Chkfc; // "Funkcionáři"
    // Pgf1: "Hlášení", "Tisk", "Tisk 2"; Cmdtisk: "Tisk - jen před ostrou uzávěrkou!!!".
    libs::cmd* Cmdmisto;
    libs::cmd* Cmdkontroly;
    libs::cmd* Cmdtisk2; // on "Tisk": shows "Tisk 2"
    libs::cbo* Cbodruh; // "Typ mzdy": the kind of employment of the prints of "Tisk 2"
    int druh_pom() const { return druh_pom_; }
    const QString& druh_pomt() const { return druh_pomt_; }
    // A print of "Tisk 2" by its button's caption.
    void tisk2_Click(const QString& caption);
    QList<libs::cmd*> print_buttons; // the prints of "Tisk", then those of "Tisk 2"

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void run(ClosingKind kind);
    void show_table_window(const QString& caption, const db::ResultSet& rows);
    void print_on_paper(const prints::PrintRun& run, const QString& layout);
    // The month-13 guard each time the form becomes active: refuses and closes.
    bool guard();

    ClosingKind typuz_ = ClosingKind::none;
    CheckedKinds kinds_;
    bool closing_ = false;
    bool guarding_ = false;
    int druh_pom_ = 0;
    QString druh_pomt_;
    bool kind_chosen_ = false;
};

// Opens the closing form inside the main window after the month-13 guard; nothing in month 13.
libs::BaseForm* open_muzaverka(common::AppContext& context);

} // namespace kiv::closing::forms

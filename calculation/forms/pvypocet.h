// The calculation screen `pvypocet` ("Výpočet mzdy"): the employee list with its filters, sort,
// find and navigation; the parts of employment of the current employee with their entry; the
// commands "Výpočet mzdy" (the engine's run of one employee, stored whole in one transaction),
// "Vym. mzdy", "Nepřítomnost" (the absence form of the employee) and the supplements window.
// The screen works in the program's set of open tables. It holds no payroll rule: the entry's
// rules, tests and texts are the calculation core's, the run is the engine's; every change of a
// part deletes the employee's payslip, so a payslip never outlives the parts it was made from.
#pragma once

#include "calculation/core/message_port_adapter.h"
#include "calculation/core/part_entry.h"
#include "calculation/core/review.h"
#include "calculation/core/screen_lists.h"
#include "calculation/core/store.h"
#include "calculation/forms/pvypocet_pages.h"
#include "calculation/forms/supplements_window.h"
#include "inputs/forms/entry_box.h"
#include "libs/forms.h"
#include "personnel/core/settings.h"

#include <functional>
#include <memory>
#include <optional>

namespace kiv::common {
class AppContext;
}

namespace kiv::calculation::forms {

using kiv::inputs::forms::EntryBox;

class pvypocet : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    enum class State { browse, entry, review };
    enum Page { list_page = 0, main_supplements_page, concurrent_page, review_page, payslip_page };

    explicit pvypocet(common::AppContext& context, QWidget* parent = nullptr);
    ~pvypocet() override;

    State state() const { return state_; }
    const PartEntry& entry() const { return entry_; }
    PartEntry& entry() { return entry_; }
    const Context& current() const { return ctx_; }
    bool ok_ano() const { return ok_ano_; }
    bool novyvypocet() const { return novyvypocet_; }
    db::Cursor kmen() const { return kmen_; }
    db::Cursor cprap() const { return cprap_; }
    Frmpriplatek* supplements_window() const { return Frmpriplatek1; }

    // --- the commands of the screen ---
    void Cmd_vypocet_mzda_Click(); // "Výpočet mzdy"
    void Cmd3_Click(); // "Vym. mzdy"
    void Cmd_nepritomnost_Click(); // "Nepřítomnost"
    void Cmd1_Click(); // "Zobrazit příplatky"
    void Cmd2_Click(); // "Zobrazit vypočtenou mzdu"
    void Cmdfind1_Click();
    void Cbo1_Valid(); // sort
    void Cbo2_Valid(); // kind of employment
    void Chk1_Valid(); // "Jen aktivní"
    void navigate(libs::PictureButton* button);
    void Cmdclose1_Click();
    void review_ok(); // "OK" of the review page
    void payslip_ok(); // "OK" of the payslip page
    void supplements_ok(); // "OK" of the supplements window

    // --- page 1: the parts of employment ---
    void Cmdnew_Click(); // "Nový"
    void Cmdedit_Click(); // "Editovat"
    void Cmdok_Click(); // "Ok"
    void Cmdstorno_Click(); // "Storno"
    void Cmddelete_Click(); // "Vymazat"
    void share_wage(); // "P.M."
    void supplements_page(); // "Příplatky"
    void supplements_page_ok(); // "OK" of pages 2 and 3
    const std::array<Decimal, 7>& supplement_hours() const { return supplement_hours_; }

    // --- page 4: the review of the payslip just calculated ---
    PayslipReview* review() const { return review_.get(); }
    void review_group(int group); // "Opravit" / "Uložit" of a correction group
    void review_carry(); // "Přenes"
    void review_rate(); // "% daň §36"
    void review_exekuce(); // "Exekuce"
    void review_takeover(); // "OK" of the annual settlement
    void review_item_left(const QString& field);
    void kind_chosen(int item);

    void Refresh() override;
    QWidget* list_control() const override { return Grd1; }

    // --- controls ---
    libs::pgf* Pgf1;
    libs::grd* Grd1; // employees
    libs::cbo* Cbo1; // sort
    libs::cbo* Cbo2; // kind of employment
    libs::chk* Chk1; // "Jen aktivní"
    libs::cmdfind* Cmdfind1;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;
    libs::cmd* Cmd_vypocet_mzda;
    libs::cmd* Cmd_nepritomnost;
    libs::cmd* Cmd1;
    libs::cmd* Cmd2;
    libs::cmd* Cmd3;

    libs::grd* Grd2; // parts
    libs::img* Imgvypmzda; // the payslip marker of the parts list
    libs::cnt* Cnt1; // the entry area
    libs::cbo* Cbokind; // "Typ pracovního poměru"
    EntryBox* Txtodprdny;
    EntryBox* Txtprach;
    EntryBox* Txtpres25;
    EntryBox* Txtpreskcs;
    EntryBox* Txtpres50;
    EntryBox* Txtpres2kcs;
    EntryBox* Txtzakkcs;
    EntryBox* Txtprempro;
    EntryBox* Txtpremkcs;
    EntryBox* Txtstrd;
    EntryBox* Txtdppod;
    EntryBox* Txtdppdo;
    EntryBox* Txtucet;
    libs::lbl* Lblpm; // "P.M."
    libs::cmd* Cmdpriplatky;
    libs::cnt* Cnt2; // the insurance box of DC parts
    EntryBox* Txtspzaklad;
    EntryBox* Txtzpzaklad;
    EntryBox* Txtsppojist;
    EntryBox* Txtzppojist;
    EntryBox* Txtdanzaklad;
    EntryBox* Txthod_end;
    libs::cmdnew* Cmdnew;
    libs::cmdedit* Cmdedit;
    libs::cmdsave* Cmdok;
    libs::cmdstorno* Cmdstorno;
    libs::cmddelete* Cmddelete;

    SupplementsPage* Page2;
    SupplementsPage* Page3;
    ReviewPage* Page4;
    PayslipPage* Page5;
    libs::cmd* Cmdpage2ok;
    libs::cmd* Cmdpage3ok;
    libs::lbl* Lbnazev4; // the payslip title of the review page
    libs::cmd* Cmdreviewok;
    libs::lbl* Lbnazev5; // the payslip title of the payslip page
    libs::cmd* Cmdpayslipok;

    Frmpriplatek* Frmpriplatek1; // the seven supplements of the current payslip

private:
    void build();
    void build_list(QWidget* page);
    void build_entry(QWidget* page);
    void build_pages();
    void bind_supplements_page(SupplementsPage* page, bool concurrent);
    void refresh_review();
    // A box of the entry area bound to a number of the part being entered; in `Cnt1` unless
    // another container is given.
    EntryBox* entry_box(
        db::FieldType type, const char* name, Decimal Part::*number, QWidget* container = nullptr);
    void nacti1();
    // `nacti2`: the employee the list stands on and his current part (the working values follow
    // the part outside an entry).
    void nacti2();
    void employee_moved();
    void parts_moved();
    void resync();
    void apply_filter(bool active);
    // The list took another filter, order or row: the employee's parts anew, the screen
    // refreshed, and the focus back into the list when its page is shown.
    void list_moved();
    void set_state(State state);
    void apply_controls();
    void enter_entry();
    void leave_entry();
    void refuse_entry();
    bool may_change();
    void show_message(const Message& message);
    // Runs a step whose numbers may not fit (a value too big for its field, an overflow of a
    // product): the clerk is told in Czech and false is returned; nothing is half done.
    bool guarded(const std::function<void()>& step);
    bool check_parts_start(
        std::span<const Part> parts, const Employee& employee, bool warn_children);
    void after_rule();
    void set_page_title(int page);
    int cprac() const;
    bool on_employee() const;
    std::vector<Part> parts_of_employee();
    int selected_part(std::span<const Part> parts) const;
    QList<QWidget*> list_controls() const;

    common::AppContext& context_;
    db::Cursor kmen_;
    db::Cursor cprap_;
    std::unique_ptr<PayrollTables> tables_;
    kiv::personnel::Settings settings_;
    Rates rates_;
    Context ctx_;
    PartEntry entry_;
    State state_ = State::browse;
    bool ok_ano_ = false;
    bool novyvypocet_ = false;
    bool priplatek_novy_ = false;
    bool ok_enabled_ = false;
    bool supplements_enabled_ = false;
    std::int64_t rr_ = 0;
    std::int64_t rrr_ = 0;
    int kind_item_;
    std::unique_ptr<MessagePortAdapter> port_;
    std::unique_ptr<PayslipReview> review_;
    std::optional<Payslip> shown_payslip_; // page 5
    std::array<Decimal, 7> supplement_hours_ {}; // page 2, kept while an entry lasts
};

// Opens the calculation screen inside the main window, after the month-13 guard; nothing in
// month "13". The menu and the launcher apply the one-form rule first.
libs::BaseForm* open_pvypocet(common::AppContext& context);

} // namespace kiv::calculation::forms

// The record screen `eldp` ("Evidenční list důchodového pojištění"): one employee's
// pension-insurance record at a time, in the stored order of the master, laid out as the
// sections of the printed form. With the payroll right the clerk fills the shown record or all
// of them (for the year chosen beside the buttons), edits and saves it, prints the marked
// records on the pre-printed form or on plain paper and writes the record file `eldp.XML`.
// The employer block is this screen's own copy, read from the settings when it opens: what is
// typed there goes into the prints and the file of this opening only. The rules are in
// social/core (eldp_record.h, reldp.h, eldp_file.h).
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "social/core/eldp_record.h"

#include <QMap>

namespace kiv::common {
class AppContext;
}

namespace kiv::social::forms {

class eldp : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit eldp(common::AppContext& context, QWidget* parent = nullptr);
    ~eldp() override;

    bool editing() const { return editing_; }
    int current_cprac() const { return person_.cprac; }
    const EldpRecord& record() const { return record_; }
    const Employer& employer() const { return employer_; }
    int aktualrok() const { return aktualrok_; }

    void Cmdfind_Click(); // "Hledat"
    void Cmdedit_Click(); // "Editovat"
    void Cmdsave_Click(); // "Uložit"
    void Cmdnaplnit_Click(); // "Naplnit"
    void Cmdnaplnitvse_Click(); // "Naplnit vše"
    void Cmdprint_Click(); // "Tisk"
    void Cmdexport_Click(); // "Export"

    // Shows the current employee's record (read anew from the table outside edit mode).
    void Refresh() override;

    libs::cmdfind* Cmdfind1;
    libs::cmdprint* Cmdprint1;
    libs::cmdsave* Cmdsave1;
    libs::cmdedit* Cmdedit1;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;
    libs::cmd* Cmdnaplnit;
    libs::cmd* Cmdexport;
    libs::cmd* Cmdnaplnitvse;
    libs::spn* Spnrok; // the year the fills fill
    libs::chk* Chkvyber; // "Výběr"
    QMap<QString, libs::txt*> boxes; // the record's boxes by field
    QMap<QString, libs::txt*> person; // from the master, read-only: cprac, datnar, r_cislo, ...
    QMap<QString, libs::txt*> totals; // "dex", "inc", "dar"
    QMap<QString, libs::txt*> company; // the employer block: nazev, ic, vs, vystaven, od, ...

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* build_head();
    QWidget* build_person();
    QWidget* build_rows();
    QWidget* build_excluded();
    QWidget* build_employer();
    libs::txt* record_box(const QString& field, QWidget* parent);
    libs::txt* shown_box(const QString& name, QWidget* parent);
    libs::txt* employer_box(const QString& key, QString Employer::*member, QWidget* parent);
    void load();
    void show_totals();
    void set_editing(bool on);
    // Takes the typed text of the box being edited, puts the copy into the record's row and
    // stores it through the save routine; leaves edit mode. False, still editing, when the
    // box being typed in refuses its text.
    bool store_edit();
    bool take_typed_text();
    bool right() const;

    common::AppContext& context_;
    db::Cursor kmen_;
    db::Cursor reldp_;
    EldpRecord record_;
    EldpRecord loaded_;
    EldpPerson person_;
    Employer employer_;
    QDate vystaven_;
    QDate od_;
    int aktualrok_ = 0;
    bool editing_ = false;
};

// Opens the screen (it has no month-13 guard: it opens in every period).
libs::BaseForm* open_eldp(common::AppContext& context);

} // namespace kiv::social::forms

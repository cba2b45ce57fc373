// What the two pension-insurance record screens (`eldp` of the older form, `eldp_07` of the
// 2007 one) share: one employee's record at a time in the stored order of the master, the
// browse and edit modes ("Editovat" to "Uložit", stored through the save routine), the find by
// number, the fill of the shown employee or of all with its first question and progress, the
// year the fills fill, the prints of the marked records, the export with its questions (the
// file already there is replaced only after a question naming it) and the employer block as
// the screen's own copy. Each screen lays out its boxes and adds what its form asks.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "social/core/eldp_record.h"
#include "social/core/reldp.h"

#include <QMap>
#include <functional>

class QGroupBox;

namespace kiv::common {
class AppContext;
}

namespace kiv::social::forms {

class RecordScreen : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    ~RecordScreen() override;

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

private:
    // Asked before a fill replaces records of other years than the fill year; true to go on.
    bool replaces_no_other_year(const QList<int>& years);

protected:
    RecordScreen(common::AppContext& context, RecordForm form, const char* name, QWidget* parent);

    // --- building the screen (the constructor of each screen, then finish_building) -----
    // A box of a record field; a typed value goes through accept() first.
    libs::txt* record_box(const QString& field, QWidget* parent);
    // The head "ELDP": the given fields with their captions, then "Výběr".
    QGroupBox* build_head(const QList<std::pair<QString, QString>>& fields);
    // The insured person; the 2007 form adds the country of the address.
    QWidget* build_person(bool with_country);
    // The period rows 1 to 3 and their totals; the 2007 form adds each row's small-scale flag
    // after its code (`flag_box` makes that box).
    QWidget* build_rows(const std::function<libs::txt*(const QString& row, QWidget*)>& flag_box);
    // The employer; the older form adds his address.
    QWidget* build_employer(bool with_address);
    // Puts the buttons in their row (after `extra`), shows the first employee.
    void finish_building(const QList<QWidget*>& extra = {});

    // --- what each screen does its own way ------------------------------------------------
    // The fill of the shown employee after "Chcete vytvořit nový ELDP ?" was answered Yes;
    // throws kiv::db::DbError with the Czech reason.
    virtual void fill_one(int cprac, int year) = 0;
    // The fill of every employee after the first question was answered Yes (and an edit was
    // stored); throws kiv::db::DbError.
    virtual void fill_every(int year, const FillProgress& progress) = 0;
    // Asked after "Budou zařazeny ELDP ...": false stops the export.
    virtual bool prepare_export() { return true; }
    // Writes the file; gives the count of records, throws xml::XmlRefused.
    virtual int write_file() = 0;
    // A value typed into the box of `field`: false refuses it (the screen said why).
    virtual bool accept(const QString& /*field*/, const kiv::db::Value& /*value*/) { return true; }
    // Before the edit is stored: false keeps the edit open (the screen said why).
    virtual bool check_before_store() { return true; }
    // After "Uložit" has left edit mode.
    virtual void after_store() { }
    // Edit mode entered or left: the screen's own controls follow.
    virtual void editing_changed(bool) { }

    bool right() const;
    EldpRecord& edited_record() { return record_; }
    const EldpPerson& shown_person() const { return person_; }
    Employer& employer_copy() { return employer_; }
    common::AppContext& context() const { return context_; }
    kiv::db::Session& data() { return *session(); }
    // Marks that a box refused what was typed, so that "Uložit" keeps the edit open.
    void note_refused_input() { refused_input_ = true; }

    void closeEvent(QCloseEvent* event) override;

private:
    libs::txt* shown_box(const QString& name, QWidget* parent);
    libs::txt* employer_box(const QString& key, QString Employer::*member, QWidget* parent);
    libs::txt* date_box(const QString& key, QDate RecordScreen::*member, QWidget* parent);
    void load();
    void show_totals();
    void set_editing(bool on);
    // Takes the typed text of the box being edited, puts the copy into the record's row and
    // stores it through the save routine; leaves edit mode. False, still editing, when the
    // box being typed in refuses its text or the screen's checks refuse the record.
    bool store_edit();
    bool take_typed_text();

    common::AppContext& context_;
    RecordForm form_;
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
    bool refused_input_ = false;
};

} // namespace kiv::social::forms

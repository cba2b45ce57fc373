/*
 * Shows and edits one employee of `kmen` at a time through the copy `data_`, which the boxes, the
 * check box and the two lists read and write by callbacks. Moving to another employee ends in
 * `napln`, which loads the copy again, so `set_editing` closes the list page and the navigation
 * while a copy is being changed. Edit takes a fresh copy, Save checks it, puts it into the row and
 * stores it, and Storno drops it by loading the row again. Deletion works past the copy, on the
 * row itself, and then shows a neighbour.
 */
#include "inputs/forms/mzudaje.h"

#include "inputs/core/employee_deletion.h"
#include "inputs/forms/form_support.h"
#include "libs/form_context.h"
#include "libs/save_routine.h"
#include "platform/os/shell.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kiv::inputs::forms {

using common::MessageIcon;
using db::FieldType;
using db::Value;

// Static, so a replacement holds for every form of this class; an empty function is allowed and
// makes the link do nothing.
std::function<bool(const QString&)> mzudaje::open_address
    = [](const QString& address) { return os::open_with_default_program(address); };

mzudaje::mzudaje(QWidget* parent)
    : frm9bez_gridu(parent)
{
    setObjectName(QStringLiteral("mzudaje"));
    // Cursor and insurers come before the controls: the grid is set on `kmen_`, and `build_page`
    // fills the insurer list from `insurers_`.
    kmen_ = open_table(QStringLiteral("kmen"));
    kmen_.first();
    select(kmen_);
    insurers_ = insurer_list(*session());

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    layout->addWidget(Pgf1);
    libs::pag* list = Pgf1->add_page(QStringLiteral("Seznam mzdových údajů"));
    auto* list_layout = new QVBoxLayout(list);
    Grd1 = new libs::grd(list);
    Grd1->setObjectName(QStringLiteral("Grd1"));
    Grd1->set_cursor(kmen_,
        { { QStringLiteral("cprac"), QStringLiteral("Cprac") },
            { QStringLiteral("jmeno"), QStringLiteral("Jméno") },
            { QStringLiteral("prijmeni"), QStringLiteral("Příjmení") },
            { QStringLiteral("rjmeno"), QStringLiteral("R.jméno") },
            { QStringLiteral("trv_ulice"), QStringLiteral("Ulice") },
            { QStringLiteral("trv_cpop"), QStringLiteral("Cpop") },
            { QStringLiteral("trv_mesto"), QStringLiteral("Město") },
            { QStringLiteral("trv_psc"), QStringLiteral("Psč") },
            { QStringLiteral("datnar"), QStringLiteral("Datnar") } });
    Grd1->setMinimumHeight(240);
    // The grid shares `kmen_`, so a new row there means another employee. During editing the move
    // is ignored, otherwise the reload would overwrite what has been typed.
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] {
        if (!editing_)
            moved();
    });
    list_layout->addWidget(Grd1);
    build_page();
    // Connected only after `build_page`, because the handler reaches the grid and, through
    // `napln`, the boxes and both lists.
    connect(Pgf1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1 && !editing_)
            napln();
        else if (page == 0)
            Grd1->setFocus(Qt::OtherFocusReason);
    });

    set_orders({ { QStringLiteral("Poř.číslo"), QStringLiteral("cprac") },
        { QStringLiteral("Jméno"), QStringLiteral("jmeno") },
        { QStringLiteral("Příjmení"), QStringLiteral("prijmeni") },
        { QStringLiteral("Rodné číslo"), QStringLiteral("r_cislo") } });
    Cmdnew1->hide();
    Cmddelete1->setText(QStringLiteral("Vymazat !"));
    Cmdsave1 = new libs::cmdsave(this);
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    Cmdstorno1 = new libs::cmdstorno(this);
    Cmdstorno1->setObjectName(QStringLiteral("Cmdstorno1"));
    button_row()->insertWidget(2, Cmdsave1);
    button_row()->insertWidget(3, Cmdstorno1);
    Cmdsave1->set_click([this] { Cmdsave1_Click(); });
    Cmdstorno1->set_click([this] { Cmdstorno1_Click(); });
    // The copy is loaded first, since `set_editing` refreshes the controls that read it. Both need
    // Save and Storno to exist already, so they come last.
    napln();
    set_editing(false);
}

mzudaje::~mzudaje()
{
    // The grid is a child widget, deleted by the base class only after the members here, `kmen_`
    // among them, are gone. Its timed reading has to stop before that.
    Grd1->set_refresh_seconds(0);
}

// Makes one input for each entry of `payroll_data_fields`, in that order, apart from the two
// skipped below. `kodpoj`, `pojistovna`, `mistvyp` and `hod_end` must stay in that table, because
// other methods fetch their boxes by name and use them without a null test.
void mzudaje::build_page()
{
    libs::pag* page = Pgf1->add_page(QStringLiteral("Editace údajů"));
    auto* page_layout = new QVBoxLayout(page);
    Cnt1 = new libs::cnt(page);
    Cnt1->setObjectName(QStringLiteral("Cnt1"));
    page_layout->addWidget(Cnt1);
    auto* grid = new QGridLayout(Cnt1);
    const db::TableDecl& kmen = kmen_.declaration();
    int row = 0;
    int column = 0;
    // Each input takes three grid columns: caption, input and an optional extra. With 18 rows to a
    // column, the 20th input placed lands in row 1 of the second column, its caption in grid
    // column 3 and its input in 4.
    auto place = [&](QWidget* caption, QWidget* input, QWidget* extra = nullptr) {
        grid->addWidget(caption, row, column * 3);
        grid->addWidget(input, row, column * 3 + 1);
        if (extra)
            grid->addWidget(extra, row, column * 3 + 2);
        // Two columns of equal length, so the page fits a screen of 768 rows.
        if (++row == 18) {
            row = 0;
            ++column;
        }
    };
    for (const PayrollField& f : payroll_data_fields) {
        const QString name = QString::fromLatin1(f.field);
        const QString caption = QString::fromUtf16(f.caption);
        if (name == u"opp" || name == u"ourok")
            continue; // carried unchanged, no box
        if (name == u"celkmzdy") {
            Chkcelkmzdy = new libs::chk(Cnt1);
            Chkcelkmzdy->setObjectName(QStringLiteral("Chkcelkmzdy"));
            Chkcelkmzdy->setText(caption);
            Chkcelkmzdy->setToolTip(QStringLiteral("Celková mzda půjde na spoření"));
            // Bound to the copy like the boxes, so a click changes `data_` and leaves the table
            // alone until Save.
            Chkcelkmzdy->bind(libs::ControlSource::custom(
                FieldType::logical, [this] { return data_.value(QStringLiteral("celkmzdy")); },
                [this](const Value& v) { data_.set(QStringLiteral("celkmzdy"), v); }));
            place(new libs::lbl(QString(), Cnt1), Chkcelkmzdy);
            continue;
        }
        // A field that `kmen` does not declare still gets a box: plain text, no decimals and no
        // length limit.
        const db::Field* decl = kmen.find_field(name);
        const FieldType type = decl ? decl->type : FieldType::text;
        auto* b = new EntryBox(type, Cnt1, decl ? decl->decimals : 0);
        b->setObjectName(QStringLiteral("Txt") + name);
        // `name` is captured by value because the callbacks outlive this pass of the loop.
        b->set_value_source([this, name] { return data_.value(name); },
            [this, name](const Value& v) {
                // A code typed by hand moves the list beside it as well, so box and list cannot
                // show different codes.
                data_.set(name, v);
                if (name == u"kodpoj" || name == u"mistvyp")
                    follow_choices();
            });
        if (type == FieldType::text && decl)
            b->set_max_length(decl->width);
        boxes_.insert(name, b);
        if (name == u"pojistovna") {
            // Beside the insurer's code, with the choice of the code list.
            Cbopoj = new libs::cbo(Cnt1);
            Cbopoj->setObjectName(QStringLiteral("Cbopoj"));
            Cbopoj->addItem(QString());
            for (const Insurer& i : insurers_)
                Cbopoj->addItem(i.kod + QStringLiteral("  ") + i.popis);
            connect(Cbopoj, &libs::cbo::Valid, this, [this] {
                const int i = Cbopoj->currentIndex() - 1;
                // Outside editing, or on the empty line, nothing is taken over and the list goes
                // back to the code in the copy. The empty line therefore does not erase an
                // insurer.
                if (!editing_ || i < 0 || i >= insurers_.size()) {
                    follow_choices();
                    return;
                }
                // Code and name are set together so they describe the same insurer. Writing to
                // `data_` directly passes by the boxes' own callbacks, so the list and both boxes
                // are brought up to date by hand.
                data_.set(QStringLiteral("kodpoj"), Value(insurers_.at(i).kod));
                data_.set(QStringLiteral("pojistovna"), Value(insurers_.at(i).popis));
                follow_choices();
                boxes_.value(QStringLiteral("kodpoj"))->Refresh();
                boxes_.value(QStringLiteral("pojistovna"))->Refresh();
                boxes_.value(QStringLiteral("kodpoj"))->setFocus(Qt::OtherFocusReason);
            });
            place(new libs::lbl(QString(), Cnt1), b, Cbopoj);
            continue;
        }
        auto* label = new libs::lbl(caption, Cnt1);
        label->setBuddy(b);
        QWidget* extra = nullptr;
        if (name == u"mistvyp") {
            label->setToolTip(QStringLiteral("P-Pošta, U-Banka, SP-Sporožiro, PK-Pokladna"));
            Cbomistvyp = new libs::cbo(Cnt1);
            Cbomistvyp->setObjectName(QStringLiteral("Cbomistvyp"));
            Cbomistvyp->addItems(place_of_payment_lines());
            Cbomistvyp->setCurrentIndex(0);
            connect(Cbomistvyp, &libs::cbo::Valid, this, [this] {
                // The result is empty for a line without a code, such as the prompt. The copy then
                // stays as it is and `follow_choices` returns the list to the present code.
                const auto code = place_of_payment_of_line(Cbomistvyp->currentIndex());
                if (editing_ && code) {
                    data_.set(QStringLiteral("mistvyp"), Value(*code));
                    boxes_.value(QStringLiteral("mistvyp"))->Refresh();
                }
                follow_choices();
            });
            extra = Cbomistvyp;
        } else if (name == u"hod_end") {
            extra = new libs::lbl(QStringLiteral("max 150 hodin"), Cnt1);
        }
        place(label, b, extra);
    }
    // Placed on the page, outside `Cnt1`, so switching the inputs to read-only does not touch it.
    Cmdodkaz = new QPushButton(QStringLiteral("Odkaz na zákon 187/par.75 "), page);
    Cmdodkaz->setObjectName(QStringLiteral("Cmdodkaz"));
    Cmdodkaz->setFlat(true);
    Cmdodkaz->setCursor(Qt::PointingHandCursor);
    connect(Cmdodkaz, &QPushButton::clicked, this, [this] { open_law_page(); });
    page_layout->addWidget(Cmdodkaz, 0, Qt::AlignLeft);
}

// The viewing state is set again after the base class's `Init`, so it has the last word on the
// buttons.
void mzudaje::Init()
{
    frm9bez_gridu::Init();
    set_editing(false);
}

// The copy is replaced before anything is refreshed, as all inputs take their values from it.
// Whatever was typed and not stored is lost here.
void mzudaje::napln()
{
    data_ = PayrollData::of(kmen_);
    Cnt1->Refresh();
    libs::refresh_controls(Cnt1);
    follow_choices();
    fix_boxes();
    set_caption();
}

// Codes are compared trimmed, and the place of payment in capitals too: " sp " is looked up as
// "SP".
void mzudaje::follow_choices()
{
    // The lists show the employee's own codes: the prompt (or the empty line) when his code is
    // empty or not in the list.
    const QString place = data_.value(QStringLiteral("mistvyp")).text().trimmed().toUpper();
    int line = 0;
    for (int i = 1; i < Cbomistvyp->count(); ++i)
        if (place_of_payment_of_line(i) == place)
            line = i;
    Cbomistvyp->setCurrentIndex(line);
    const QString kod = data_.value(QStringLiteral("kodpoj")).text().trimmed();
    int insurer = 0;
    for (qsizetype i = 0; i < insurers_.size() && !kod.isEmpty(); ++i)
        if (insurers_.at(i).kod.trimmed() == kod) {
            insurer = int(i) + 1;
            break;
        }
    Cbopoj->setCurrentIndex(insurer);
}

void mzudaje::set_caption()
{
    const QString name
        = (kmen_.text(u"jmeno").trimmed() + u' ' + kmen_.text(u"prijmeni").trimmed()).trimmed();
    setWindowTitle(QStringLiteral("Mzdové údaje - ") + name);
}

// Has to follow every `set_readonly(false)` on `Cnt1`, which would otherwise leave these two open
// for typing.
void mzudaje::fix_boxes()
{
    // Filled by the choice alone, and shown only.
    boxes_.value(QStringLiteral("mistvyp"))->setReadOnly(true);
    boxes_.value(QStringLiteral("hod_end"))->setReadOnly(true);
}

// Switches the whole form between viewing and editing. The flag is set first, because handlers run
// by the changes below ask it.
void mzudaje::set_editing(bool on)
{
    editing_ = on;
    const bool right = current_rights().gloprkiv;
    Cmdedit1->setEnabled(!on && right);
    Cmddelete1->setEnabled(!on && right);
    Cmdsave1->setEnabled(on);
    Cmdstorno1->setEnabled(on);
    // Each of these could leave the employee or the form while his copy holds unsaved values.
    for (QWidget* w : QList<QWidget*> {
             Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1, Cbo1, Cmdfind1, Cmdclose1 })
        w->setEnabled(!on);
    Pgf1->setTabEnabled(0, !on);
    // The container is switched first, then the lists and the check box one by one, and
    // `fix_boxes` comes last to close its two boxes again.
    Cnt1->set_readonly(!on);
    Cnt1->Refresh();
    libs::refresh_controls(Cnt1);
    Cbomistvyp->set_read_only(!on);
    Cbopoj->set_read_only(!on);
    Chkcelkmzdy->set_read_only(!on);
    fix_boxes();
}

// Common end of a move by the grid, the navigation buttons, the order list or the search; `kmen_`
// must already stand on the new employee.
void mzudaje::moved()
{
    napln();
}

void mzudaje::Cmdtop1_Click()
{
    frm9bez_gridu::Cmdtop1_Click();
    moved();
}

void mzudaje::Cmdskipplus1_Click()
{
    frm9bez_gridu::Cmdskipplus1_Click();
    moved();
}

void mzudaje::Cmdskipminus1_Click()
{
    frm9bez_gridu::Cmdskipminus1_Click();
    moved();
}

void mzudaje::Cmdbottom1_Click()
{
    frm9bez_gridu::Cmdbottom1_Click();
    moved();
}

void mzudaje::Cbo1_Valid()
{
    apply_chosen_order();
    moved();
}

void mzudaje::Cmdfind1_Click()
{
    frm9bez_gridu::Cmdfind1_Click();
    moved();
}

void mzudaje::Cmdedit1_Click()
{
    // Asked here as well as by the disabled button, since the method can be called directly.
    if (editing_ || !current_rights().gloprkiv)
        return;
    if (kmen_.bof() || kmen_.eof())
        return;
    // Loaded before editing starts, so the clerk begins from the row and not from an older copy.
    // The page is turned only after `set_editing`, which keeps the tab handler from loading it a
    // second time.
    napln();
    set_editing(true);
    Pgf1->setCurrentIndex(1);
}

void mzudaje::Cmdsave1_Click()
{
    if (!editing_)
        return;
    // The box being typed in gives its text first.
    if (auto* b = qobject_cast<EntryBox*>(focusWidget()))
        if (!b->leave())
            return;
    // Checked before the question, so the clerk is not asked to confirm values that would be
    // refused. A failure here or in `put_payroll_data` returns with editing still on and the typed
    // values kept for correction.
    const PayrollDataCheck check = check_payroll_data(*session(), data_);
    if (!check.ok()) {
        hlaseni(check.message, MessageIcon::stop);
        return;
    }
    if (!hlaseni_yes(QStringLiteral("Uložit záznam ?"), MessageIcon::information, 2))
        return;
    // The row as it was loaded: another user's change since is put to the clerk by the save
    // routine.
    const PayrollDataCheck put = put_payroll_data(*session(), kmen_, data_, current_rights());
    if (!put.ok()) {
        hlaseni(put.message, MessageIcon::stop);
        return;
    }
    // `ulozit` is given no cursor, so `kmen_` is made the selected table immediately before it.
    select(kmen_);
    ulozit();
    set_editing(false);
    // What is stored now, also after a refused store.
    napln();
    Grd1->Refresh();
}

void mzudaje::Cmdstorno1_Click()
{
    if (!editing_)
        return;
    if (!hlaseni_destructive(QStringLiteral("Stornovat změny ?"), MessageIcon::stop))
        return;
    // The boxes write only to `data_`, so loading that copy again is the whole undo.
    set_editing(false);
    napln();
}

void mzudaje::Cmddelete1_Click()
{
    if (editing_ || !current_rights().gloprkiv || kmen_.bof() || kmen_.eof())
        return;
    if (!hlaseni_destructive(deletion_first_question(), MessageIcon::stop))
        return;
    if (!hlaseni_destructive(deletion_second_question, MessageIcon::stop))
        return;
    // The number and the record are noted while the row still exists; after the deletion the
    // cursor could no longer give them.
    const int cprac = int(kmen_.integer(u"cprac"));
    const std::int64_t here = kmen_.recno();
    // The employee after him becomes current (the one before, when he was the last).
    std::int64_t next = 0;
    // With records 4, 7 and 9 in the list's order, deleting 7 notes 9. Deleting 9 finds nothing
    // after it, goes back to 9 first and then notes 7. For a sole employee `next` stays 0.
    if (kmen_.next())
        next = kmen_.recno();
    else if (kmen_.go_to(here) && kmen_.prev())
        next = kmen_.recno();
    // The search for a neighbour moved the cursor, so it returns to the employee before the
    // deletion starts.
    kmen_.go_to(here);
    const DeletionResult result = delete_employee(*session(), cprac, current_rights());
    if (!result.ok()) {
        // A store that was refused is reported with its table and record; any other problem has a
        // ready message of its own.
        if (result.problem == DeletionProblem::refused)
            libs::report_refused_store(libs::messages(),
                libs::store_label(result.table, result.store.recno), result.store, result.message);
        else
            hlaseni(result.message, MessageIcon::stop);
        // After a failure the same employee stays current. After a success the noted neighbour
        // does, or the first row when there is none or it can no longer be reached.
        kmen_.go_to(here);
    } else if (next == 0 || !kmen_.go_to(next)) {
        kmen_.first();
    }
    Grd1->Refresh();
    napln();
    Grd1->setFocus(Qt::OtherFocusReason);
}

void mzudaje::open_law_page()
{
    if (open_address)
        open_address(labour_law_page);
}

void mzudaje::closeEvent(QCloseEvent* event)
{
    // While editing the form cannot be closed.
    if (editing_) {
        event->ignore();
        return;
    }
    frm9bez_gridu::closeEvent(event);
}

} // namespace kiv::inputs::forms

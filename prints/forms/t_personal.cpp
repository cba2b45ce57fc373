/*
 * Builds the personnel print forms on one shared base that supplies the session, the option group,
 * the preview button and the print step. Each form keeps its choices in members, mostly updated
 * when a box reports Valid, and its preview click turns them into a print declaration for
 * PersonnelPrintForm::print. The cost-centre forms add a common layer that resets the choice when
 * the option changes and may ask a question before printing. Forms are made by name through
 * open_personnel_print, which first makes sure that there is a session.
 */
#include "prints/forms/t_personal.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/grid.h"
#include "libs/work_area.h"
#include "platform/db/model/table_models.h"
#include "prints/forms/run_print.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace kiv::prints::forms {

namespace {

const QString title = QStringLiteral("Hlášení");

// A question of these forms: Yes or No, No preset.
bool ask(common::MessagePort& messages, const QString& text)
{
    // An answer other than yes counts as No, so callers need to handle just two outcomes.
    return messages.message(
               text, title, common::MessageIcon::question, common::MessageButtons::yes_no, 2)
        == common::MessageAnswer::yes;
}

libs::cbo* list_box(QWidget* parent, const QString& name)
{
    auto* box = new libs::cbo(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// --- the shared part -----------------------------------------------------------------------------

PersonnelPrintForm::PersonnelPrintForm(
    common::AppContext& context, const QString& name, const QString& caption, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(name);
    setWindowTitle(caption);
    // This column becomes the layout of the content area, so the forms appear from top to bottom
    // in the order in which their constructors add widgets to it.
    column_ = new QVBoxLayout(content());
}

kiv::db::Session& PersonnelPrintForm::session() const
{
    // There is no null test here: the opener refuses to build a form while the session is missing,
    // and code that makes a form directly must do the same.
    return *context_.session;
}

libs::opg* PersonnelPrintForm::option_group(const QString& group_title, const QStringList& captions)
{
    // Button values count from 1 in the order of the captions. The forms rely on this when they
    // turn the value into a variant or a list position, so reordering captions changes what gets
    // printed.
    auto* group = new libs::opg(content());
    group->setObjectName(QStringLiteral("Opg1"));
    group->setTitle(group_title);
    for (const QString& c : captions)
        group->add_button(c);
    group->set_value(1);
    column_->addWidget(group);
    return group;
}

libs::cmdpreview* PersonnelPrintForm::preview_button(const QString& name)
{
    // The caller still has to place the button and give it a click step. A layout that takes it
    // later moves it under the widget that owns the layout, so content() is only its first parent.
    auto* button = new libs::cmdpreview(content());
    button->setObjectName(name);
    return button;
}

void PersonnelPrintForm::print(const PrintDecl& decl)
{
    // Only the company goes into the context, because the selection is already inside the
    // declaration. The last argument comes from the object name, for example "t_personal.tisk", so
    // the two jubilee forms stay distinct although they share a class.
    PrintContext pc;
    pc.company = context_.globals.gloprmajitel;
    run_print(this, context_, decl, pc, objectName() + QStringLiteral(".tisk"));
}

// --- t_personal ----------------------------------------------------------------------------------

t_personal::t_personal(common::AppContext& context, QWidget* parent)
    : PersonnelPrintForm(
        context, QStringLiteral("t_personal"), QStringLiteral("Tisk pracovníků"), parent)
{
    // variant() casts the value of this group straight to PersonalVariant, so the captions must
    // come in the order of the enum's numbers, starting at 1.
    Opg1 = option_group(QStringLiteral("Volba tiskové sestavy"), personal_variant_captions());

    auto* numbers = new QGroupBox(QStringLiteral("Výběr pracovníka"), content());
    auto* nl = new QGridLayout(numbers);
    Cbood = list_box(numbers, QStringLiteral("Cbood"));
    Cbodo = list_box(numbers, QStringLiteral("Cbodo"));
    // Each entry shows the number, the name and the address; its data is the number.
    const kiv::db::ResultSet employees = employee_choices(session());
    // Column 0 is read as an integer and the others as trimmed text. A row of 12, "A" and "B" is
    // shown as "12  A  B" with 12 as its data, in both boxes alike.
    for (int r = 0; r < employees.row_count(); ++r) {
        QStringList shown;
        for (int c = 0; c < employees.column_count(); ++c)
            shown.append(c == 0 ? QString::number(employees.value(r, c).integer())
                                : employees.value(r, c).text().trimmed());
        const int cprac = int(employees.value(r, 0).integer());
        Cbood->addItem(shown.join(QStringLiteral("  ")), cprac);
        Cbodo->addItem(shown.join(QStringLiteral("  ")), cprac);
    }
    // The selection is cleared after filling, so neither box shows an employee while od_ and po_
    // still hold 0.
    Cbood->setCurrentIndex(-1);
    Cbodo->setCurrentIndex(-1);
    // The bounds follow Valid, not each change of the list. An empty selection has no data and
    // converts to 0, which is the same value as a bound not yet picked.
    connect(Cbood, &libs::cbo::Valid, this, [this] { od_ = Cbood->currentData().toInt(); });
    connect(Cbodo, &libs::cbo::Valid, this, [this] { po_ = Cbodo->currentData().toInt(); });
    nl->addWidget(new libs::lbl(QStringLiteral("Od čísla pracovníka"), numbers), 0, 0);
    nl->addWidget(Cbood, 0, 1);
    nl->addWidget(new libs::lbl(QStringLiteral("Do čísla pracovníka"), numbers), 1, 0);
    nl->addWidget(Cbodo, 1, 1);
    Cmdpreview1 = preview_button(QStringLiteral("Cmdpreview1"));
    nl->addWidget(Cmdpreview1, 0, 2, 2, 1);
    Cmdpreview1->set_click([this] { Cmdpreview1_Click(); });
    column()->addWidget(numbers);

    auto* kinds = new QGroupBox(QStringLiteral("Výběr prac.poměru"), content());
    auto* kl = new QHBoxLayout(kinds);
    Cbotyp = list_box(kinds, QStringLiteral("Cbotyp"));
    // The heading must stay at index 0, since both the handler below and the second preview click
    // take an index above 0 to mean a real kind.
    Cbotyp->addItem(kind_heading, -1);
    for (const KindChoice& k : kinds_of_employment())
        Cbotyp->addItem(k.text, k.druh_pom);
    Cbotyp->setCurrentIndex(0);
    // The heading changes nothing: the kind picked before stays chosen.
    connect(Cbotyp, &libs::cbo::Valid, this, [this] {
        if (Cbotyp->currentIndex() > 0)
            druh_pom_ = Cbotyp->currentData().toInt();
    });
    kl->addWidget(Cbotyp, 1);
    Cmdpreview2 = preview_button(QStringLiteral("Cmdpreview2"));
    kl->addWidget(Cmdpreview2);
    Cmdpreview2->set_click([this] { Cmdpreview2_Click(); });
    column()->addWidget(kinds);
    column()->addStretch(1);
}

void t_personal::Cmdpreview1_Click()
{
    // The field `by` is left at its default here, whereas the selections by kind and by cost
    // centre set it.
    PersonalSelection s;
    s.od = od_;
    s.po = po_;
    // After the message the focus goes to the box that needs attention: with od 0 that is Cbood,
    // while with od 5 and po 0 it is Cbodo. Nothing is printed.
    if (const auto refusal = personal_refusal(s)) {
        context_.messages.message(*refusal, title, common::MessageIcon::information);
        (s.od == 0 ? Cbood : Cbodo)->setFocus();
        return;
    }
    print(personal_print(s, variant()));
}

void t_personal::Cmdpreview2_Click()
{
    // The number range is left out, so od_ and po_ have no influence on this print. No refusal is
    // tested here either: a kind of -1 travels on into the declaration.
    PersonalSelection s;
    s.by = PersonalSelection::By::kind;
    // The list on its heading refuses, whatever was picked before.
    s.druh_pom = Cbotyp->currentIndex() > 0 ? druh_pom_ : -1;
    print(personal_print(s, variant()));
}

// --- t_personal_strd -----------------------------------------------------------------------------

t_personal_strd::t_personal_strd(common::AppContext& context, QWidget* parent)
    : PersonnelPrintForm(context, QStringLiteral("t_personal_strd"),
        QStringLiteral("Tisk pracovníků dle střediska"), parent)
{
    Opg1 = option_group(QStringLiteral("Volba tiskové sestavy"), personal_variant_captions());
    auto* range = new QGroupBox(QStringLiteral("Výběr pracovníka"), content());
    auto* rl = new QGridLayout(range);
    Cbood = list_box(range, QStringLiteral("Cbood"));
    Cbodo = list_box(range, QStringLiteral("Cbodo"));
    const kiv::db::ResultSet pairs = cost_centre_pairs(session());
    // Only the first column of the pairs is used. The trimmed code is both the text shown and the
    // data, so the two cannot differ.
    for (int r = 0; r < pairs.row_count(); ++r) {
        const QString code = pairs.value(r, 0).text().trimmed();
        Cbood->addItem(code, code);
        Cbodo->addItem(code, code);
    }
    Cbood->setCurrentIndex(-1);
    Cbodo->setCurrentIndex(-1);
    // From the first Valid on, the optional holds a value, even if the code is empty. That keeps
    // an empty code apart from a bound that was never picked, which a plain string could not do.
    connect(Cbood, &libs::cbo::Valid, this,
        [this] { od_ = Cbood->currentData().toString().trimmed(); });
    connect(Cbodo, &libs::cbo::Valid, this,
        [this] { po_ = Cbodo->currentData().toString().trimmed(); });
    rl->addWidget(new libs::lbl(QStringLiteral("Od čísla střediska"), range), 0, 0);
    rl->addWidget(Cbood, 0, 1);
    rl->addWidget(new libs::lbl(QStringLiteral("Do čísla střediska"), range), 1, 0);
    rl->addWidget(Cbodo, 1, 1);
    Cmdpreview1 = preview_button(QStringLiteral("Cmdpreview1"));
    rl->addWidget(Cmdpreview1, 0, 2, 2, 1);
    Cmdpreview1->set_click([this] { Cmdpreview1_Click(); });
    column()->addWidget(range);
    column()->addStretch(1);
}

void t_personal_strd::Cmdpreview1_Click()
{
    PersonalSelection s;
    s.by = PersonalSelection::By::cost_centres;
    s.st_od = od_;
    s.st_po = po_;
    // The focus depends on whether the lower bound has a value, not on its text: an empty code
    // counts as picked, so the focus then goes to Cbodo.
    if (const auto refusal = personal_refusal(s)) {
        context_.messages.message(*refusal, title, common::MessageIcon::information);
        (!s.st_od ? Cbood : Cbodo)->setFocus();
        return;
    }
    print(personal_print(s, variant()));
}

// --- jubilees ------------------------------------------------------------------------------------

t_personal_jubilea::t_personal_jubilea(common::AppContext& context, Jubilee kind, QWidget* parent)
    : PersonnelPrintForm(context,
        kind == Jubilee::life ? QStringLiteral("t_personal_jubilea")
                              : QStringLiteral("t_personal_pjubilea"),
        kind == Jubilee::life ? QStringLiteral("Tisk pracovníků životní jubilea")
                              : QStringLiteral("Tisk pracovníků pracovní jubilea"),
        parent)
    , kind_(kind)
{
    // The captions come from the same list that years() reads later, with the button for all years
    // added last. This order is what lets a button number be turned back into a number of years.
    QStringList captions;
    for (int years : jubilee_years(kind))
        captions.append(QStringLiteral("%1.výročí").arg(years));
    captions.append(QStringLiteral("všechny"));
    Opg1 = option_group(QStringLiteral("Volba tiskové sestavy"), captions);
    Cmdpreview1 = preview_button(QStringLiteral("Cmdpreview1"));
    Cmdpreview1->set_click([this] { Cmdpreview1_Click(); });
    column()->addWidget(Cmdpreview1, 0, Qt::AlignLeft);
    column()->addStretch(1);
}

int t_personal_jubilea::years() const
{
    const QList<int> years = jubilee_years(kind_);
    const int chosen = Opg1->value();
    // If the list were 50 and 60, button 1 would give 50 and button 2 would give 60. Button 3,
    // "všechny", lies past the end and gives 0, as does a value below 1.
    return chosen >= 1 && chosen <= years.size() ? years.at(chosen - 1) : 0;
}

void t_personal_jubilea::Cmdpreview1_Click()
{
    // The year is taken from the context's clock at the click, so a form left open over New Year
    // prints for the new year.
    print(jubilee_print(kind_, years(), context_.clock.today().year()));
}

// --- name days -----------------------------------------------------------------------------------

t_personal_svatek::t_personal_svatek(common::AppContext& context, QWidget* parent)
    : PersonnelPrintForm(context, QStringLiteral("t_personal_svatek"),
        QStringLiteral("Tisk pracovníků -svátek"), parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new libs::lbl(QStringLiteral("Volba měsíce"), content()));
    Cbomesic = list_box(content(), QStringLiteral("Cbomesic"));
    // The months are padded to two digits, so 3 becomes "03". The shown text itself is stored in
    // svatek_, which makes this padding part of what the print receives.
    for (int m = 1; m <= 12; ++m)
        Cbomesic->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    Cbomesic->setCurrentIndex(-1);
    connect(Cbomesic, &libs::cbo::Valid, this, [this] { svatek_ = Cbomesic->currentText(); });
    row->addWidget(Cbomesic);
    Cmdpreview1 = preview_button(QStringLiteral("Cmdpreview1"));
    Cmdpreview1->set_click([this] { Cmdpreview1_Click(); });
    row->addWidget(Cmdpreview1);
    row->addStretch(1);
    column()->addLayout(row);
    column()->addStretch(1);
}

void t_personal_svatek::Cmdpreview1_Click()
{
    // svatek_ stays empty until a month is picked, and it is passed on without a test here.
    print(name_day_print(svatek_));
}

// --- the cost-centre choice ----------------------------------------------------------------------

CostCentreForm::CostCentreForm(
    common::AppContext& context, const QString& name, const QString& caption, QWidget* parent)
    : PersonnelPrintForm(context, name, caption, parent)
{
    column()->addWidget(new libs::lbl(QStringLiteral("Volba střediska"), content()));
    Opg1 = option_group(QString(), { QStringLiteral("Vše"), QStringLiteral("Středisko") });
    // The group got its first value before these connections were made, so choose() does not run
    // during construction. The constructor therefore disables the box itself, to match "Vše".
    connect(Opg1->buttons().at(0), &QAbstractButton::clicked, this, [this] { choose(true); });
    connect(Opg1->buttons().at(1), &QAbstractButton::clicked, this, [this] { choose(false); });
    Cbostr = list_box(content(), QStringLiteral("Cbostr"));
    Cbostr->addItems(cost_centre_codes(session()));
    Cbostr->setCurrentIndex(-1);
    Cbostr->setEnabled(false);
    connect(Cbostr, &libs::cbo::Valid, this, [this] { choice_.st = Cbostr->currentText(); });
    column()->addWidget(Cbostr);
    Cmdpreview1 = preview_button(QStringLiteral("Cmdpreview1"));
    Cmdpreview1->set_click([this] { Cmdpreview1_Click(); });
    column()->addWidget(Cmdpreview1, 0, Qt::AlignLeft);
    column()->addStretch(1);
}

void CostCentreForm::choose(bool all)
{
    // Either button starts again with an empty code, so a code picked earlier does not come back
    // after a switch to "Vše" and back. The box is cleared along with it, so that it never shows a
    // code which choice_ no longer holds.
    choice_ = CostCentreChoice { all, QString() };
    Cbostr->setCurrentIndex(-1);
    Cbostr->setEnabled(!all);
}

bool CostCentreForm::confirm_choice()
{
    // The question appears only if the choice calls for it; otherwise the result is true at once.
    // On false the callers must stop without printing.
    return !asks_for_cost_centre(choice_) || ask(context_.messages, no_cost_centre_question);
}

t_personal_vyrazeni::t_personal_vyrazeni(common::AppContext& context, QWidget* parent)
    : CostCentreForm(context, QStringLiteral("t_personal_vyrazeni"),
        QStringLiteral("Tisk pracovníků -vyřazení z evidence"), parent)
{
}

void t_personal_vyrazeni::Cmdpreview1_Click()
{
    if (confirm_choice())
        print(removed_print(choice()));
}

t_personal_seznam::t_personal_seznam(common::AppContext& context, QWidget* parent)
    : CostCentreForm(context, QStringLiteral("t_personal_seznam"),
        QStringLiteral("Tisk pracovníků -seznam"), parent)
{
}

void t_personal_seznam::Cmdpreview1_Click()
{
    if (!confirm_choice())
        return;
    // This question comes second, so refusing the first one ends the click without another dialog.
    // A No here does not cancel anything: the list is printed with with_removed false.
    const bool with_removed = ask(context_.messages, with_removed_question);
    print(staff_list_print(choice(), with_removed));
}

t_personal_evpocet::t_personal_evpocet(common::AppContext& context, QWidget* parent)
    : CostCentreForm(context, QStringLiteral("t_personal_evpocet"),
        QStringLiteral("Tisk pracovníků -evidenční počet"), parent)
{
    // The window is reached through a member, so another function can take its place without
    // changing the print step. The captions are keyed by column name and built once, at the first
    // call.
    show_rows = [this](const QString& caption, const kiv::db::ResultSet& rows) {
        static const QHash<QString, QString> captions {
            { QStringLiteral("cprac"), QStringLiteral("Osobní číslo") },
            { QStringLiteral("cstred"), QStringLiteral("Středisko") },
            { QStringLiteral("prijmeni"), QStringLiteral("Příjmení") },
            { QStringLiteral("jmeno"), QStringLiteral("Jméno") },
        };
        libs::show_rows_window(this, caption, rows, captions);
    };
}

void t_personal_evpocet::Cmdpreview1_Click()
{
    if (!confirm_choice())
        return;
    // The declaration carries this function along and it uses the form, so the form must outlive
    // the declaration's use. Testing show_rows first matters because calling an empty
    // std::function throws.
    print(headcount_print(choice(), [this](const kiv::db::ResultSet& missing) {
        if (show_rows)
            show_rows(missing_hours_title, missing);
    }));
}

// --- openers -------------------------------------------------------------------------------------

const QStringList& personnel_print_forms()
{
    // These names must match the comparisons in open_personnel_print letter for letter, since a
    // name unknown there opens nothing. The jubilee class appears twice, once for each of its
    // object names.
    static const QStringList forms { QStringLiteral("t_personal"),
        QStringLiteral("t_personal_strd"), QStringLiteral("t_personal_jubilea"),
        QStringLiteral("t_personal_pjubilea"), QStringLiteral("t_personal_svatek"),
        QStringLiteral("t_personal_vyrazeni"), QStringLiteral("t_personal_seznam"),
        QStringLiteral("t_personal_evpocet") };
    return forms;
}

libs::BaseForm* open_personnel_print(common::AppContext& context, const QString& form)
{
    // Several of the constructors fill their boxes through session(), which dereferences the
    // pointer, so this test has to come before any form is made.
    if (!context.session)
        return nullptr;
    libs::BaseForm* f = nullptr;
    // Both jubilee names lead to one class and differ only in the Jubilee argument, which also
    // decides the object name, the caption and the list of years.
    if (form == u"t_personal")
        f = new t_personal(context);
    else if (form == u"t_personal_strd")
        f = new t_personal_strd(context);
    else if (form == u"t_personal_jubilea")
        f = new t_personal_jubilea(context, Jubilee::life);
    else if (form == u"t_personal_pjubilea")
        f = new t_personal_jubilea(context, Jubilee::work);
    else if (form == u"t_personal_svatek")
        f = new t_personal_svatek(context);
    else if (form == u"t_personal_vyrazeni")
        f = new t_personal_vyrazeni(context);
    else if (form == u"t_personal_seznam")
        f = new t_personal_seznam(context);
    else if (form == u"t_personal_evpocet")
        f = new t_personal_evpocet(context);
    // An unknown name leaves f null: no window is opened and the caller gets the null back.
    if (f)
        libs::open_work_form(f);
    return f;
}

} // namespace kiv::prints::forms

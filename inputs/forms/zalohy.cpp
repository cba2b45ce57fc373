/*
 * Drives the form on which the month's wage advances are worked out from the standing ones,
 * corrected by hand, stored and printed. The grid, the entry box and the navigation buttons share
 * one buffered cursor, kmen_: a row change in the grid makes the box read the new row, and a typed
 * value goes back into that row through advance_typed. Typed values wait in the buffer until
 * store_all_rows runs, which happens when editing ends, after the monthly processing and as the
 * form closes. Printing runs apart from this, from advance_print through prepare_print to the
 * replaceable print function.
 */
#include "inputs/forms/zalohy.h"

#include "common/app_context.h"
#include "inputs/core/month13_guard.h"
#include "inputs/forms/form_support.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "personnel/core/settings_store.h"
#include "prints/core/steps.h"
#include "libs/report_output/print_report.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace kiv::inputs::forms {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

// A static member, so a replacement diverts the prints of all zalohy forms at once. The default
// hands the caller and the values on with the rows and offers paper only.
zalohy::Print zalohy::print = [](QWidget* caller, const db::ResultSet& rows, const QString& layout,
                                  const QVariantMap& values) {
    report_output::print_report(
        { caller, values, {} }, rows, layout, {}, report_output::ReportOffer::paper_only);
};

namespace {

// The column of the month's advances is highlighted while the advances are edited.
class EditedColumnDelegate : public QStyledItemDelegate
{
public:
    EditedColumnDelegate(const bool& editing, QObject* parent)
        : QStyledItemDelegate(parent)
        , editing_(editing)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills the option first, including the background the model gives; set any
        // earlier, the yellow brush would be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        if (editing_)
            option->backgroundBrush = QColor(255, 255, 160);
    }

private:
    // A reference to the form's ed_, not a copy: each paint sees the current state, so switching
    // the editing needs only a repaint. The flag has to live as long as the delegate paints.
    const bool& editing_;
};

} // namespace

// The order of the steps matters: kmen_ is opened before the grid and the box read from it, and
// set_editing comes last because it touches Cmdedit, Txtzalmes and Grd1.
zalohy::zalohy(QWidget* parent)
    : frm9_prazdny(parent)
{
    setObjectName(QStringLiteral("zalohy"));
    setWindowTitle(QStringLiteral("Zpracování záloh"));
    // Every employee in stored order; the changes of all rows are stored together.
    kmen_ = open_table(QStringLiteral("kmen"), db::BufferMode::table);
    kmen_.first();
    // The navigation buttons move whatever table the form has selected, so kmen_ must be the
    // selected one for them to walk this list.
    select(kmen_);

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    Grd1 = new libs::grd(content());
    Grd1->setObjectName(QStringLiteral("Grd1"));
    Grd1->set_cursor(kmen_,
        { { QStringLiteral("cprac"), QStringLiteral("Č.p.") },
            { QStringLiteral("jmeno"), QStringLiteral("Jméno") },
            { QStringLiteral("prijmeni"), QStringLiteral("Příjmení") },
            { QStringLiteral("zaltrv"), QStringLiteral("Trvalá záloha") },
            { QStringLiteral("zalmes"), QStringLiteral("Záloha pro tento měsíc") },
            { QStringLiteral("trv_ulice"), QStringLiteral("Ulice") },
            { QStringLiteral("trv_cpop"), QStringLiteral("POPC") },
            { QStringLiteral("trv_mesto"), QStringLiteral("Město") } });
    Grd1->setMinimumHeight(240);
    Grd1->setMinimumWidth(760);
    // Columns count from 0: cprac 0, jmeno 1, prijmeni 2, zaltrv 3, zalmes 4. A column put in
    // before zalmes shifts this number.
    Grd1->setItemDelegateForColumn(4, new EditedColumnDelegate(ed_, Grd1));
    // Without this refresh the box would go on showing the advance of the employee just left.
    connect(Grd1, &libs::grd::AfterRowColChange, this, [this] { Txtzalmes->Refresh(); });
    layout->addWidget(Grd1, 1);

    auto* row = new QHBoxLayout;
    Txtzalmes = new EntryBox(db::FieldType::number, content());
    Txtzalmes->setObjectName(QStringLiteral("Txtzalmes"));
    Txtzalmes->set_value_source([this] { return kmen_.value(u"zalmes"); },
        [this](const db::Value& v) { advance_typed(v); });
    auto* caption = new libs::lbl(QStringLiteral("Záloha pro tento měsíc"), content());
    caption->setBuddy(Txtzalmes);
    row->addWidget(caption);
    row->addWidget(Txtzalmes);
    row->addStretch(1);
    layout->addLayout(row);

    Cmdzprac = new libs::PictureButton(QStringLiteral("edit.bmp"), QStyle::SP_BrowserReload,
        QStringLiteral("Zprac. záloh"), QStringLiteral("Zpracování měsíčních záloh"), this);
    Cmdzprac->setObjectName(QStringLiteral("Cmdzprac"));
    Cmdedit = new libs::PictureButton(QStringLiteral("edit.bmp"), QStyle::SP_FileDialogDetailedView,
        QStringLiteral("Editace záloh"), QStringLiteral("Editace  měsíčních záloh"), this);
    Cmdedit->setObjectName(QStringLiteral("Cmdedit"));
    Cmdprint1 = new libs::cmdprint(this);
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    Cmdtop1 = new libs::cmdtop(this);
    Cmdtop1->setObjectName(QStringLiteral("Cmdtop1"));
    Cmdskipminus1 = new libs::cmdskipminus(this);
    Cmdskipminus1->setObjectName(QStringLiteral("Cmdskipminus1"));
    Cmdskipplus1 = new libs::cmdskipplus(this);
    Cmdskipplus1->setObjectName(QStringLiteral("Cmdskipplus1"));
    Cmdbottom1 = new libs::cmdbottom(this);
    Cmdbottom1->setObjectName(QStringLiteral("Cmdbottom1"));
    const QList<QWidget*> buttons { Cmdzprac, Cmdedit, Cmdprint1, Cmdtop1, Cmdskipminus1,
        Cmdskipplus1, Cmdbottom1 };
    // Positions 0 to 6 put these buttons in front of whatever the row already holds, in the order
    // of the list.
    for (int i = 0; i < buttons.size(); ++i)
        button_row()->insertWidget(i, buttons[i]);
    Cmdzprac->set_click([this] { Cmdzprac_Click(); });
    Cmdedit->set_click([this] { Cmdedit_Click(); });
    Cmdprint1->set_click([this] { Cmdprint1_Click(); });
    for (libs::PictureButton* b : { static_cast<libs::PictureButton*>(Cmdtop1),
             static_cast<libs::PictureButton*>(Cmdskipminus1),
             static_cast<libs::PictureButton*>(Cmdskipplus1),
             static_cast<libs::PictureButton*>(Cmdbottom1) })
        b->set_click([this, b] {
            // set_click replaces the button's action, so the move itself has to be called here;
            // only then can the box and the grid follow the new row.
            b->Click();
            Txtzalmes->Refresh();
            Grd1->focus_first_column();
        });
    Cmdclose1->set_click([this] {
        if (store_before_close())
            release();
    });
    set_editing(false);
}

zalohy::~zalohy()
{
    // Qt deletes child widgets in the base destructor, after kmen_ and ed_ are gone. The grid's
    // timed refresh is therefore set to zero here, while both still exist.
    Grd1->set_refresh_seconds(0);
}

// The rights only switch the two buttons here; put_advance and process_advances are handed them
// again and can still refuse.
void zalohy::Init()
{
    frm9_prazdny::Init();
    const bool may = current_rights().gloprkiv;
    Cmdzprac->setEnabled(may);
    Cmdedit->setEnabled(may);
}

// The one place that changes ed_, so the flag, the caption, the read-only state and the colours
// stay in step.
void zalohy::set_editing(bool on)
{
    ed_ = on;
    Cmdedit->setText(on ? QStringLiteral("Uložit") : QStringLiteral("Editace záloh"));
    Txtzalmes->setReadOnly(!on);
    Txtzalmes->setStyleSheet(on ? QStringLiteral("background: yellow") : QString());
    Txtzalmes->Refresh();
    Grd1->viewport()->update();
}

void zalohy::advance_typed(const db::Value& value)
{
    // Values that arrive while editing is off are dropped; store_before_close, for example, leaves
    // a focused box whatever ed_ says.
    if (!ed_)
        return;
    if (auto refusal = put_advance(kmen_, value.number(), current_rights())) {
        hlaseni(*refusal, MessageIcon::stop);
        // The box reads the row again, so the refused number does not stay on display.
        Txtzalmes->Refresh();
        return;
    }
    Grd1->Refresh();
}

void zalohy::Cmdzprac_Click()
{
    if (!hlaseni_yes(advances_question, MessageIcon::information, 2)) {
        Grd1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // process_advances is handed the cursor itself and may leave it on another row. The bookmark
    // brings the clerk's employee back on both outcomes, before any message or refresh.
    const db::Bookmark here = kmen_.bookmark();
    if (auto refusal = process_advances(kmen_, current_rights())) {
        kmen_.go_to(here);
        hlaseni(*refusal, MessageIcon::stop);
        return;
    }
    kmen_.go_to(here);
    const bool stored = store_all_rows(*this, kmen_);
    Grd1->Refresh();
    Txtzalmes->Refresh();
    if (stored)
        hlaseni(advances_done);
    Grd1->setFocus(Qt::OtherFocusReason);
    Cmdedit->setEnabled(current_rights().gloprkiv);
}

void zalohy::Cmdedit_Click()
{
    if (!ed_) {
        set_editing(true);
        Txtzalmes->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The box is left while ed_ is still true, because advance_typed ignores whatever comes after
    // editing is switched off. Storing follows last, so that it includes this value.
    Txtzalmes->leave();
    set_editing(false);
    store_all_rows(*this, kmen_);
    Grd1->Refresh();
    Txtzalmes->Refresh();
}

bool zalohy::store_before_close()
{
    // A number still being typed has to reach the row before the rows are stored.
    if (Txtzalmes->hasFocus())
        Txtzalmes->leave();
    store_all_rows(*this, kmen_);
    return true;
}

void zalohy::closeEvent(QCloseEvent* event)
{
    store_before_close();
    frm9_prazdny::closeEvent(event);
}

void zalohy::Cmdprint1_Click()
{
    const bool bank = libs::messages().message(advances_print_question, QStringLiteral("Hlášení"),
                          MessageIcon::information, MessageButtons::yes_no, 1)
        == MessageAnswer::yes;
    // Only a yes gives the list for the bank; any other answer gives the post list.
    const AdvanceList which = bank ? AdvanceList::bank_and_others : AdvanceList::post;
    prints::PrintContext context;
    context.settings = prints::catalogue_snapshot(personnel::read_settings(*session()));
    context.mode = prints::PeriodMode::current;
    context.obdobi = context.settings.vyub();
    if (const common::AppContext* app = libs::app_context())
        context.company = app->globals.gloprmajitel;
    const prints::PrintRun run
        = prints::prepare_print(advance_print(which), *session(), context, libs::messages());
    if (run.status != prints::PrintRun::Status::ready) {
        hlaseni(run.message.text, run.message.icon);
        return;
    }
    // Calling an empty std::function throws, so with the hook cleared nothing is printed.
    if (print)
        print(this, run.data.rows, run.layout, run.variables);
}

prints::PrintDecl advance_print(AdvanceList list)
{
    prints::PrintDecl d;
    d.caption = QStringLiteral("Seznam záloh");
    d.layouts = { advance_list_layout(list) };
    // The list is captured by value, because the lambda is kept in the declaration and runs after
    // this function has returned.
    d.build = [list](db::Session& s, const prints::PrintContext&) {
        prints::Built built = prints::selected_rows(advance_list(s, list));
        if (list == AdvanceList::post) {
            // The header of the post list: the employer's row of the settings.
            const db::ResultSet header = advance_list_header(s);
            // Each name is inserted even without a settings row, then as an empty string, so the
            // layout finds all five variables. With a row, " 12 " in ucet becomes "12".
            for (const char* f : { "obsah1", "ulice", "posta", "banka", "ucet" })
                built.data.variables.insert(QString::fromLatin1(f),
                    header.row_count() > 0 ? header.value(0, f).text().trimmed() : QString());
        }
        return built;
    };
    d.steps = { prints::cash_breakdown_step() };
    // Judged on the rows that advance_list selected, before cash_breakdown_step has worked on
    // them.
    d.empty_test = prints::EmptyTest::before_steps;
    d.empty_text = QStringLiteral("Není co tisknout ");
    d.output = prints::Output::paper;
    return d;
}

libs::BaseForm* open_zalohy(common::AppContext& context)
{
    // The session is tested first, since the guard gets it dereferenced. The form is created only
    // after both tests pass, because its constructor already opens kmen.
    if (!context.session || !month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new zalohy;
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::inputs::forms

/*
 * Builds the month-end closing window and turns its clicks into calls on the closing core, the
 * quick checks and the print declarations. A closing run collects the chosen kinds of employment
 * into a request and shows the resulting error text, which the print "Nezprac" puts on paper. The
 * two print pages are filled from lists of declarations, and a button's caption is the key by
 * which its click finds the declaration again. The actions do nothing without a session. The
 * month-13 guard stands before the window opens and runs again whenever it becomes active.
 */
#include "closing/forms/muzaverka.h"

#include "closing/core/quick_checks.h"
#include "closing/prints/tisk_prints.h"
#include "common/app_context.h"
#include "common/message_port.h"
#include "inputs/core/month13_guard.h"
#include "libs/grid.h"
#include "libs/report_output/print_report.h"
#include "libs/work_area.h"
#include "platform/db/model/table_models.h"
#include "platform/report/result_set_source.h"
#include "prints/core/tisk2_prints.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kiv::closing::forms {

using kiv::common::MessageIcon;

namespace {

const QString title = QStringLiteral("Hlášení");

// The flag is captured by reference, so the box works directly on the caller's variable, which
// must stay in place as long as the box may read or write it. Here the flags are fields of kinds_,
// and run() takes them from there without asking the boxes.
libs::chk* kind_box(const QString& caption, bool& flag, QWidget* parent)
{
    auto* box = new libs::chk(caption, parent);
    box->bind(libs::ControlSource::custom(
        db::FieldType::logical, [&flag] { return db::Value(flag); },
        [&flag](const db::Value& v) { flag = v.logical(); }));
    return box;
}

} // namespace

muzaverka::muzaverka(common::AppContext& context, QWidget* parent)
    : ClosingFrame(context, parent)
{
    setObjectName(QStringLiteral("muzaverka"));
    setWindowTitle(QStringLiteral("Měsíční uzávěrka"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // A window without a session is still built in full; its handlers test for the session
    // themselves.
    if (context.session)
        set_session(context.session.get());
    // The two output functions are members called at click time, so a replacement set after
    // construction takes effect at the next click.
    show_rows = [this](const QString& caption, const db::ResultSet& rows) {
        show_table_window(caption, rows);
    };
    print_layout = [this](const prints::PrintRun& run, const QString& layout) {
        print_on_paper(run, layout);
    };
    // The button pointers have no value until build() has run, so the rights can be applied only
    // after it.
    build();
    // Without the right the closings stay disabled (the run refuses all the same).
    Cmdzkusebni->setEnabled(context.globals.gloprkiv);
    Cmdostra->setEnabled(context.globals.gloprkiv);
}

// Pages are later addressed by index: 0 is the report, 1 is "Tisk", 2 is "Tisk 2". The order in
// which they are added here must therefore match the setCurrentIndex() calls.
void muzaverka::build()
{
    Cmdzkusebni = new libs::cmd(QStringLiteral("Zkušební uzávěrka"), content());
    Cmdzkusebni->setObjectName(QStringLiteral("Cmdzkusebni"));
    Cmdostra = new libs::cmd(QStringLiteral("Ostrá uzávěrka"), content());
    Cmdostra->setObjectName(QStringLiteral("Cmdostra"));
    QVBoxLayout* layout = add_run_row(
        { Cmdzkusebni, Cmdostra }, QStringLiteral("Tisk - jen před ostrou uzávěrkou!!!"));
    connect(Cmdzkusebni, &QPushButton::clicked, this, [this] { Cmdzkusebni_Click(); });
    connect(Cmdostra, &QPushButton::clicked, this, [this] { Cmdostra_Click(); });

    auto* frame = new QGroupBox(QStringLiteral("KONROLA NA NEVYPOČTENÉ ZÁZNAMY"), content());
    auto* boxes = new QHBoxLayout(frame);
    Chkhv = kind_box(QStringLiteral("HPP+VPP"), kinds_.k_hv, frame);
    Chkpp = kind_box(QStringLiteral("Dohoda o provedení práce"), kinds_.k_pp, frame);
    Chkpc = kind_box(QStringLiteral("Dohoda o činnosti"), kinds_.k_pc, frame);
    Chkfc = kind_box(QStringLiteral("Funkcionáři"), kinds_.k_fc, frame);
    for (libs::chk* box : { Chkhv, Chkpp, Chkpc, Chkfc })
        boxes->addWidget(box);
    Chkhv->setObjectName(QStringLiteral("Chkhv"));
    Chkpp->setObjectName(QStringLiteral("Chkpp"));
    Chkpc->setObjectName(QStringLiteral("Chkpc"));
    Chkfc->setObjectName(QStringLiteral("Chkfc"));
    layout->addWidget(frame);

    // The returned layout belongs to the report page, and its parent widget is that page, which
    // becomes the parent of the two check buttons.
    QVBoxLayout* h = add_pages(layout);
    QWidget* hlaseni = h->parentWidget();
    auto* checks = new QHBoxLayout;
    Cmdmisto = new libs::cmd(QStringLiteral("Kontrola na místo výplaty"), hlaseni);
    Cmdmisto->setObjectName(QStringLiteral("Cmdmisto"));
    Cmdkontroly = new libs::cmd(QStringLiteral("Kontroly"), hlaseni);
    Cmdkontroly->setObjectName(QStringLiteral("Cmdkontroly"));
    checks->addWidget(Cmdmisto);
    checks->addWidget(Cmdkontroly);
    checks->addStretch(1);
    h->addLayout(checks);
    connect(Cmdmisto, &QPushButton::clicked, this, [this] { Cmdmisto_Click(); });
    connect(Cmdkontroly, &QPushButton::clicked, this, [this] { Cmdkontroly_Click(); });

    // The buttons come from the declarations, so a print added to the list gets its button here
    // without a further change.
    QList<std::pair<QString, QString>> tisk_buttons;
    for (const prints::PrintDecl& p : closing_prints::tisk_prints())
        tisk_buttons.append({ p.caption, p.tooltip });
    QList<std::pair<QString, QString>> tisk2_buttons;
    for (const prints::PrintDecl& p : prints::tisk2_prints())
        tisk2_buttons.append({ p.caption, p.tooltip });
    // Fills one page and hands back the page and its grid so that the caller can add more widgets.
    // The flag `enabled` also decides whether a click goes to print_tisk(): the second page passes
    // false and connects its buttons to tisk2_Click() further down, otherwise one click would
    // start both.
    const auto print_page = [this](const QString& caption,
                                const QList<std::pair<QString, QString>>& prints, bool enabled) {
        libs::pag* page = Pgf1->add_page(caption);
        auto* grid = new QGridLayout(page);
        int i = 0;
        for (const auto& [name, tip] : prints) {
            auto* b = new libs::cmd(name, page);
            b->setObjectName(QStringLiteral("Cmd") + name);
            b->setToolTip(tip);
            b->setStatusTip(tip);
            b->setEnabled(enabled);
            if (enabled)
                connect(b, &QPushButton::clicked, this, [this, name] { print_tisk(name); });
            print_buttons << b;
            // Four buttons to a row: the sixth print has i = 5 and lands in row 1, column 1.
            grid->addWidget(b, i / 4, i % 4);
            ++i;
        }
        auto* back = new libs::cmd(QStringLiteral("Hlášení chyb"), page);
        connect(back, &QPushButton::clicked, this, [this] { Pgf1->setCurrentIndex(0); });
        // After the loop i is the number of prints, so this row lies below the last button: with
        // 23 prints the last one is in row 5 and this button in row 6.
        grid->addWidget(back, i / 4 + 1, 0);
        return std::pair { page, grid };
    };
    auto [tisk, tisk_grid] = print_page(QStringLiteral("Tisk"), tisk_buttons, true);
    Cmdtisk2 = new libs::cmd(QStringLiteral("Tisk 2"), tisk);
    Cmdtisk2->setObjectName(QStringLiteral("Cmdtisk2"));
    connect(Cmdtisk2, &QPushButton::clicked, this, [this] { Pgf1->setCurrentIndex(2); });
    // rowCount() is read before the button is added and so names the first unused row.
    tisk_grid->addWidget(Cmdtisk2, tisk_grid->rowCount(), 0);
    auto [tisk2, tisk2_grid] = print_page(QStringLiteral("Tisk 2"), tisk2_buttons, false);
    tisk2_grid->addWidget(
        new libs::lbl(QStringLiteral("Typ mzdy"), tisk2), tisk2_grid->rowCount(), 0);
    Cbodruh = new libs::cbo(tisk2);
    Cbodruh->setObjectName(QStringLiteral("Cbodruh"));
    // Each item carries its kind as data, and the Valid handler reads that number, not the
    // position in the list.
    for (const auto& item : prints::kind_items())
        Cbodruh->addItem(item.text, item.druh_pom);
    Cbodruh->setCurrentIndex(0);
    connect(Cbodruh, &libs::cbo::Valid, this, [this] {
        // The heading item leaves the earlier choice in force.
        const int kind = Cbodruh->currentData().toInt();
        if (kind < 0)
            return;
        druh_pom_ = kind;
        druh_pomt_ = Cbodruh->currentText();
        // druh_pom_ starts at 0, which could also be a chosen kind. This flag tells the two apart:
        // until it is set, tisk2_Click() passes -1 to the context.
        kind_chosen_ = true;
    });
    // The label has just added a row to the grid, so rowCount() - 1 is the label's own row and the
    // list stands beside it, two columns wide.
    tisk2_grid->addWidget(Cbodruh, tisk2_grid->rowCount() - 1, 1, 1, 2);
    // print_buttons holds the first page's buttons followed by the second page's, so skipping as
    // many as the first page has leaves those of "Tisk 2". This works only while print_page() is
    // called in that order.
    for (libs::cmd* b : print_buttons.mid(tisk_buttons.size())) {
        b->setEnabled(true);
        // Two status texts differ from their tool tips.
        if (b->text() == u"Vyplaty dle typu")
            b->setStatusTip(
                QStringLiteral("Výplatní listina dle typu pracovního poměru a pro místo PK"));
        if (b->text() == u"Přehled Soc.MO")
            b->setStatusTip(QStringLiteral(
                "Přehled o výši pojistného a vyplacených dávkách  za malou organizaci"));
        connect(b, &QPushButton::clicked, this, [this, b] { tisk2_Click(b->text()); });
    }
    Pgf1->setCurrentIndex(0);
}

// Clears the old report before the core starts, so that the text of an earlier run does not stand
// beside the new one. The request takes a copy of the flags as they are at the click, and the
// right to close is passed along although the buttons are already disabled without it.
void muzaverka::run(ClosingKind kind)
{
    if (!session())
        return;
    clear_report();
    typuz_ = kind;
    ClosingRequest request;
    request.kind = kind;
    request.kinds = kinds_;
    request.gloprkiv = context_.globals.gloprkiv;
    request.employer = context_.globals.gloprmajitel;
    request.hook = run_hook;
    const ClosingOutcome out = vypocet(*session(), context_.messages, request);
    show_report(out.hlchyb, closing_report(kind, out.hlchyb));
}

void muzaverka::Cmdzkusebni_Click()
{
    run(ClosingKind::trial);
}

void muzaverka::Cmdostra_Click()
{
    run(ClosingKind::real);
}

// Looks up the declaration, prepares its rows, then takes one of three ways: straight to paper, to
// the printer after the user's choice, or to an export file. The print whose first layout is
// tmuzav2_12a has a second page with rows of its own and is treated apart in the last two.
void muzaverka::tisk2_Click(const QString& caption)
{
    const prints::PrintDecl* print = prints::tisk2_print(caption);
    if (!session() || !print)
        return;
    // The accident insurance is the print of the page "Tisk" over a layout of its own.
    prints::PrintDecl pojiura;
    // Only a declaration without a builder is replaced. The shared one is copied before its layout
    // changes, so the page "Tisk" keeps its own, and the copy is declared outside this block
    // because `print` points to it until the end.
    if (!print->build && caption == u"Pojiura") {
        if (const prints::PrintDecl* tisk = closing_prints::tisk_print(caption)) {
            pojiura = *tisk;
            pojiura.layouts = { QStringLiteral("tmuzav2_7") };
            print = &pojiura;
        }
    }
    using prints::PrintRun;
    // The snapshot is taken anew for every print.
    const prints::PrintContext pc = prints::tisk2_context(
        *session(), context_.globals.gloprmajitel, kind_chosen_ ? druh_pom_ : -1, druh_pomt_);
    // Both pages of a two-page print are prepared from the same snapshot pc, so their settings and
    // chosen kind agree.
    auto prepare = [this, &pc](const prints::PrintDecl& decl) {
        return prepare_print(
            decl, [&pc] { return pc; }, QStringLiteral("muzaverka.tisk2"));
    };
    auto run = prepare(*print);
    if (!run)
        return;
    report::ResultSetSource rows(run->data.rows);
    // Set to true for this page whatever the print, whereas print_on_paper() follows the
    // print_empty of the prepared print.
    rows.set_prints_when_empty(true);
    report_output::PrintContext output { this, run->variables, {} };
    if (print->output == prints::Output::paper) {
        report_output::print_report(
            output, rows, run->layout, {}, report_output::ReportOffer::paper_only);
        return;
    }
    // value(0) gives an empty string when there are no layouts, so the comparison is simply false
    // then.
    const bool soc_mo = print->layouts.value(0) == u"tmuzav2_12a";
    std::optional<PrintRun> second;
    // The second page is prepared before the user is asked anything. If that fails, nothing has
    // been printed yet and no half of the pair comes out alone.
    if (soc_mo && !(second = prepare(prints::soc_mo_second_page())))
        return;
    if (report_output::ask_print_or_file(this)) {
        if (soc_mo) {
            report::ResultSetSource page2(second->data.rows);
            page2.set_prints_when_empty(true);
            report_output::print_on_paper(output, rows, run->layout);
            report_output::print_on_paper(output, page2, second->layout);
            return;
        }
        // Every layout of the declaration is printed over the same rows, not just run->layout.
        for (const QString& layout : print->layouts)
            report_output::print_on_paper(output, rows, layout);
        return;
    }
    // The export renders its own copy of the rows; the name is a bare name in the format's folder.
    if (soc_mo
        && context_.messages.message(prints::first_page_question, title, MessageIcon::information,
               common::MessageButtons::yes_no, 1)
            == common::MessageAnswer::no) {
        // One export takes one page: the answer No exports the second page alone, any other answer
        // falls through to the first page below.
        report::ResultSetSource page2(second->data.rows);
        page2.set_prints_when_empty(true);
        output.user_copy_output_name = QStringLiteral("SOC_MO");
        report_output::open_export(output, page2, second->layout, print->output_name);
        return;
    }
    output.user_copy_output_name = soc_mo ? QStringLiteral("SOC_MO") : QStringLiteral("SOC");
    report_output::open_export(output, rows, run->layout, print->output_name);
}

void muzaverka::Cmdmisto_Click()
{
    if (session())
        show_rows(QStringLiteral("Kontrola na místo výplaty"), place_of_payment_check(*session()));
}

// Goes through the checks one by one: the message comes first, then the rows, with the message
// text as the caption of their window. When further_checks() returns nothing, nothing is shown.
void muzaverka::Cmdkontroly_Click()
{
    if (!session())
        return;
    for (const QuickCheck& check : further_checks(*session())) {
        context_.messages.message(check.message, title, MessageIcon::stop);
        show_rows(check.message, check.rows);
    }
}

void muzaverka::print_tisk(const QString& caption)
{
    if (!session())
        return;
    // "Nezprac" prints the text of this form's last run; it takes no snapshot of the settings.
    const prints::PrintDecl* print
        = caption == QStringLiteral("Nezprac") ? nullptr : closing_prints::tisk_print(caption);
    // Made anew at each click, so it carries the error text as it stands now; the entry of the
    // same caption in the shared list was declared with an empty text.
    const prints::PrintDecl nezprac = closing_prints::nezprac_print(hlchyb_);
    if (!print && caption != QStringLiteral("Nezprac"))
        return;
    std::optional<prints::PrintRun> run = prepare_print(
        print ? *print : nezprac,
        [this] { return closing_prints::tisk_context(*session(), context_.globals.gloprmajitel); },
        QStringLiteral("muzaverka.") + caption);
    if (!run)
        return;
    // A print of two layouts prints both over the same rows, each from the first row.
    for (const QString& layout : (print ? *print : nezprac).layouts) {
        run->data.rows.first();
        print_layout(*run, layout);
    }
}

void muzaverka::print_on_paper(const prints::PrintRun& run, const QString& layout)
{
    kiv::report::ResultSetSource rows(run.data.rows);
    rows.set_prints_when_empty(run.print_empty);
    report_output::PrintContext output { this, run.variables, {} };
    report_output::print_report(
        output, rows, layout, QString(), report_output::ReportOffer::paper_only);
}

void muzaverka::show_table_window(const QString& caption, const db::ResultSet& rows)
{
    libs::show_rows_window(this, caption, rows, quick_check_captions());
}

// Returns false only when the form has to close. Without a session, or while a check or a closing
// is already under way, it answers true without asking.
bool muzaverka::guard()
{
    // The guard's own message box takes the activation and gives it back: one check at a time.
    if (closing_ || guarding_ || !session())
        return true;
    guarding_ = true;
    const bool may_stay = inputs::month13_guard(*session(), context_.messages);
    guarding_ = false;
    if (may_stay)
        return true;
    // Set before the release is scheduled, so that an activation arriving in between does not ask
    // a second time.
    closing_ = true;
    // The release waits for the event loop, because guard() is called from the form's own event
    // handler and the form must not go away beneath it. With `this` as context the call is dropped
    // if the form is destroyed earlier.
    QTimer::singleShot(0, this, [this] { release(); });
    return false;
}

// The event comes both when the window gains and when it loses activation; isActiveWindow() lets
// only the gain through to the guard.
void muzaverka::changeEvent(QEvent* event)
{
    frm9_prazdny::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guard();
}

// The guard runs before the form is created, so a refusal leaves no window behind. The session is
// tested first because the guard takes it by reference. The caller must expect nullptr.
libs::BaseForm* open_muzaverka(common::AppContext& context)
{
    if (!context.session || !inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new muzaverka(context);
    libs::open_work_form_without_close_box(form);
    return form;
}

} // namespace kiv::closing::forms

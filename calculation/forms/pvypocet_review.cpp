// Pages 2 to 5 of the calculation screen: building them, binding their boxes to the part being
// entered or to the payslip, "Výpočet mzdy" that opens the review of the payslip it stored, the
// commands of the review page and its end. The rules are the engine's.
#include "calculation/core/supplement_pages.h"
#include "calculation/forms/pvypocet.h"
#include "common/app_context.h"
#include "common/message_port.h"

#include <QVBoxLayout>

namespace kiv::calculation::forms {

using kiv::db::Value;

// Puts each page into its own tab of Pgf1, then binds the boxes and connects the buttons. Members
// such as Cmdpage2ok or Lbnazev4 are second pointers to widgets the pages made, not widgets of
// their own. The pages must exist before those pointers are taken and before anything is bound.
void pvypocet::build_pages()
{
    auto add = [this](const char* name, QWidget* content) {
        libs::pag* page = Pgf1->add_page(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        content->setParent(page);
        l->addWidget(content);
    };
    Page2 = new SupplementsPage(false, this);
    add("Page2", Page2);
    Page3 = new SupplementsPage(true, this);
    add("Page3", Page3);
    Page4 = new ReviewPage(this);
    add("Page4", Page4);
    Page5 = new PayslipPage(this);
    add("Page5", Page5);
    Cmdpage2ok = Page2->Cmdok;
    Cmdpage3ok = Page3->Cmdok;
    Lbnazev4 = Page4->Lbnazev;
    Cmdreviewok = Page4->Cmd3;
    Lbnazev5 = Page5->Lbnazev;
    Cmdpayslipok = Page5->Cmd3;
    bind_supplements_page(Page2, false);
    bind_supplements_page(Page3, true);
    for (libs::cmd* ok : { Cmdpage2ok, Cmdpage3ok })
        connect(ok, &QPushButton::clicked, this, [this] { supplements_page_ok(); });

    // Both functions look at review_ on every call instead of keeping a payslip, so the page can
    // be built before any review exists and goes blank once review_ok drops it.
    Page4->items->set_source([this] { return review_ ? &review_->payslip() : nullptr; },
        [this] { return review_ ? &review_->calc().state : nullptr; });
    Page4->items->set_writer([this](const QString& field, Decimal v) {
        return review_ && review_->set_value(field, v);
    });
    connect(Page4->items, &PayslipItems::left, this,
        [this](const QString& field) { review_item_left(field); });
    // `g` is captured by value because the loop is long over when a button is clicked; Cmd4 then
    // calls review_group(2).
    for (int g = 1; g <= 3; ++g)
        connect(
            Page4->group_button(g), &QPushButton::clicked, this, [this, g] { review_group(g); });
    connect(Page4->Lbl56, &QPushButton::clicked, this, [this] { review_carry(); });
    connect(Page4->Lbl57, &QPushButton::clicked, this, [this] { review_rate(); });
    connect(Page4->Cmd_exekuce, &QPushButton::clicked, this, [this] { review_exekuce(); });
    connect(Page4->Cmd1, &QPushButton::clicked, this, [this] { review_takeover(); });
    connect(Cmdreviewok, &QPushButton::clicked, this, [this] { review_ok(); });

    // No writer is given, which keeps these boxes read-only, and the state function is left empty.
    Page5->items->set_source([this] { return shown_payslip_ ? &*shown_payslip_ : nullptr; }, {});
    connect(Cmdpayslipok, &QPushButton::clicked, this, [this] { payslip_ok(); });
}

// Ties the boxes straight to the fields of entry_.part through member pointers, so a typed value
// lands in the entry without a separate save step. The engine's rules run afterwards, when a box
// is left.
void pvypocet::bind_supplements_page(SupplementsPage* page, bool concurrent)
{
    auto bind = [this](EntryBox* box, Decimal Part::*member) {
        box->set_value_source([this, member] { return Value(entry_.part.*member); },
            [this, member](const Value& v) { entry_.part.*member = v.number(); });
    };
    // Supplements are numbered from 1 and the arrays from 0: supplement 3 uses amounts[2] and
    // supplement_hours_[2]. On the concurrent page the hours pointers stay null, so the loop must
    // go on before touching them.
    for (int n = 1; n <= 7; ++n) {
        bind(page->amounts[n - 1], supplement_amount(n));
        if (concurrent)
            continue;
        EntryBox* hours = page->hours[n - 1];
        hours->set_value_source([this, n] { return Value(supplement_hours_[n - 1]); },
            [this, n](const Value& v) { supplement_hours_[n - 1] = v.number(); });
        // Takes the hours from supplement_hours_, so the box has to store its value before it
        // emits Left. The rule may set the amount in entry_, hence the redraw of that one box.
        connect(hours, &EntryBox::Left, this, [this, page, n] {
            if (state_ != State::entry)
                return;
            guarded([&] { leave_supplement_hours(entry_, n, supplement_hours_[n - 1]); });
            page->amounts[n - 1]->Refresh();
        });
    }
    // A key that part_field does not know falls back to `danzakl`, so the key of a new box has to
    // be a known field name unless it means the gross income.
    for (auto it = page->others.cbegin(); it != page->others.cend(); ++it) {
        const PartField* f = part_field(it.key());
        // The page's gross income is the entry's `danzakl`.
        bind(it.value(), f ? f->number : &Part::danzakl);
    }
    if (!concurrent)
        return;
    // Runs a rule when the named box is left, in the entry state only, and redraws the whole page
    // because a rule may change other fields than its own.
    auto rule = [this, page](const char* field, auto fn) {
        connect(page->others.value(QString::fromLatin1(field)), &EntryBox::Left, this,
            [this, page, fn] {
                if (state_ != State::entry)
                    return;
                guarded(fn);
                page->refresh();
            });
    };
    rule("prpausal", [this] {
        context_.messages.show_wait(QStringLiteral("Čekejte prosím "));
        leave_concurrent_pausal(entry_, tables_->read_absences(entry_.ctx.emp.cprac));
        context_.messages.clear_wait();
    });
    rule("premielz", [this] { leave_concurrent_premielz(entry_, *port_); });
    rule("spzaklad", [this] { leave_concurrent_spzaklad(entry_); });
    rule("zpzaklad", [this] { leave_concurrent_zpzaklad(entry_); });
}

// --- page 4 --------------------------------------------------------------------------------------

void pvypocet::Cmd_vypocet_mzda_Click()
{
    // Calculates and stores the payslip of the current employee, then opens the review on it.
    // novyvypocet_ is set for the whole run: each early return below must clear it, while success
    // leaves it set until review_ok.
    if (state_ != State::browse || !may_change())
        return;
    novyvypocet_ = true;
    if (!on_employee()) {
        show_message(nothing_to_compute_message());
        novyvypocet_ = false;
        Grd1->setFocus(Qt::OtherFocusReason);
        return;
    }
    rr_ = kmen_.recno();
    nacti1();
    MessagePortAdapter port(context_.messages);
    const bool roh_poz = !context_.locate_file(QStringLiteral("roh.poz")).isEmpty();
    // 0 stands for no current row in cprap_; the calculation gets it as such and the cursor is not
    // moved back afterwards.
    const std::int64_t part = cprap_.eof() || cprap_.bof() ? 0 : cprap_.recno();
    const TableRun run = tables_->calculate_employee(settings_, cprac(), part, roh_poz, port);
    // Puts both cursors back on the rows noted before the run, so that what is read next belongs
    // to the same employee and part.
    kmen_.go_to(rr_);
    if (part > 0)
        cprap_.go_to(part);
    nacti2();
    // A computed result is not enough: without a stored payslip there is nothing to review, so the
    // screen stays on the list.
    if (run.result.outcome != RunOutcome::Computed || !run.stored.ok) {
        novyvypocet_ = false;
        refreshq();
        Grd1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The review has to exist before refresh_review, since the boxes of page 4 read their values
    // through it.
    review_ = std::make_unique<PayslipReview>(
        *tables_, run.result.calc, run.result.calc.ptrv, context_.globals.gloprkiv, *port_);
    set_page_title(review_page);
    Pgf1->setCurrentIndex(review_page);
    set_state(State::review);
    refresh_review();
    if (EntryBox* first = Page4->items->box(QStringLiteral("podilhv")))
        first->setFocus(Qt::OtherFocusReason);
}

void pvypocet::review_ok()
{
    if (state_ != State::review)
        return;
    // When end() answers false, the review stays open with its page and state untouched.
    if (review_ && !review_->end())
        return;
    review_.reset();
    novyvypocet_ = false;
    nacti2();
    Pgf1->setCurrentIndex(list_page);
    set_state(State::browse);
    Grd1->setFocus(Qt::OtherFocusReason);
}

// Brings page 4 in line with the review; the commands below call it after each step, as one step
// can change values, editable boxes and enabled buttons together.
void pvypocet::refresh_review()
{
    ReviewPage* p = Page4;
    if (!review_) {
        p->items->refresh();
        return;
    }
    const PayslipReview& r = *review_;
    p->items->apply([&r](const ReviewItem& item) { return r.editable(item); });
    p->items->refresh();
    // One button both opens and saves its group: with group 2 open, Cmd4 reads "Uložit" while Cmd2
    // and Cmd5 read "Opravit".
    for (int g = 1; g <= 3; ++g) {
        libs::cmd* b = p->group_button(g);
        b->setText(r.open_group() == g ? QStringLiteral("Uložit") : QStringLiteral("Opravit"));
        b->setEnabled(r.group_button_enabled(g));
    }
    const bool right = context_.globals.gloprkiv;
    p->Lbl56->setEnabled(right);
    p->Lbl57->setEnabled(right);
    p->Cmd_exekuce->setEnabled(r.exekuce_enabled());
    p->Cmd1->setEnabled(r.takeover_enabled());
    p->Cmd3->setEnabled(r.ok_enabled());
}

void pvypocet::review_group(int group)
{
    if (!review_ || !may_change())
        return;
    // The box being typed in hands its text over first.
    if (auto* box = qobject_cast<EntryBox*>(focusWidget()); box && !box->leave())
        return;
    guarded([&] { review_->press_group(group); });
    refresh_review();
    // Asked again after the press, since the press may have opened or closed a group. An open
    // group keeps the focus on its button, ready for saving; with none open it moves to the button
    // that ends the review.
    const int open = review_->open_group();
    if (open != 0)
        Page4->group_button(open)->setFocus(Qt::OtherFocusReason);
    else if (Cmdreviewok->isEnabled())
        Cmdreviewok->setFocus(Qt::OtherFocusReason);
}

void pvypocet::review_item_left(const QString& field)
{
    if (!review_)
        return;
    guarded([&] { review_->leave_item(field); });
    refresh_review();
    // Leaving `premielz` leads on to the button of group 2. This comes after the refresh, which
    // may have changed whether that button is enabled.
    if (field == u"premielz")
        Page4->Cmd4->setFocus(Qt::OtherFocusReason);
}

void pvypocet::review_carry()
{
    if (!review_ || !may_change())
        return;
    guarded([&] { review_->carry_tax_base(); });
    refresh_review();
}

void pvypocet::review_rate()
{
    if (!review_ || !may_change())
        return;
    QString typed
        = context_.messages.input_box({ QStringLiteral("Zadejte zvláštní sazbu daně v % :"),
            QStringLiteral("Sazba daně v %"), QStringLiteral("0,00"), false });
    if (typed.trimmed().isEmpty())
        typed = QStringLiteral("0"); // Cancel gives the number 0
    // Declared outside the guarded call so that a refusal is shown after it has finished; it stays
    // empty when the rate is accepted. The text goes to the engine as typed, so an untouched
    // "0,00" arrives as "0,00".
    std::optional<Message> refusal;
    guarded([&] { refusal = review_->special_rate(typed); });
    if (refusal)
        show_message(*refusal);
    refresh_review();
}

void pvypocet::review_exekuce()
{
    if (!review_ || !may_change())
        return;
    guarded([&] { review_->exekuce(); });
    refresh_review();
}

void pvypocet::review_takeover()
{
    if (!review_ || !may_change())
        return;
    guarded([&] { review_->take_over_settlement(); });
    refresh_review();
}

} // namespace kiv::calculation::forms

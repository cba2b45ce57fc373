#include "yearend/forms/rocni_zuctovani.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "common/error_handler.h"
#include "common/format.h"
#include "inputs/core/month13_guard.h"
#include "libs/work_area.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <vector>

namespace kiv::yearend::forms {

namespace {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;

const QString title = QStringLiteral("Hlášení");

struct Box
{
    const char* field;
    const char* caption;
};

// A captioned group of boxes, or boxes standing on their own (no caption).
struct BoxGroup
{
    const char* caption;
    std::vector<Box> boxes;
};

// The row's boxes in the screen's order, which is also the order of the Tab key, in the four
// columns of the screen. "Sleva" and "Bonus" of the advances stand apart from the groups of the
// annual credits, whose "sleva " and "bonus" they would otherwise be mistaken for.
const std::vector<std::vector<BoxGroup>> row_columns = {
    {
        { "Období", { { "odvo", "" }, { "dovo", "" } } },
        { nullptr,
            { { "cprac", "Číslo pracovníka" }, { "jmeno", "Jméno" }, { "prijmy", "Příjmy" },
                { "sp", "Soc.poj." }, { "zp", "Zdr.poj." }, { "danzal", "Daň záloha" },
                { "dansleva", "Sleva" }, { "danbonus", "Bonus" } } },
    },
    {
        { "Nezdanitelné částky",
            { { "opp", "penze" }, { "ouroky", "úroky" }, { "dary", "dary" },
                { "opoji", "pojišť." }, { "oodbory", "odbory" } } },
        { "Připočitatelná položka", { { "prippol", "" } } },
    },
    {
        { "Sleva na dani",
            { { "ozaklad", "základ" }, { "omanzel", "manž." }, { "oinvalida", "invalid." },
                { "ostudent", "stud." } } },
        { nullptr, { { "dannova", "Vypočtená daň" }, { "sleva2", "Sleva na dani celkem" } } },
        { "Daňové zvýhodnění",
            { { "odeti", "nárok" }, { "slevadeti", "sleva " }, { "bonus2", "bonus" } } },
        { "Vyrovnání daně", { { "danvyr", "přeplatek(+),nedoplatek(-)" } } },
    },
};

const std::vector<BoxGroup> addition_groups = {
    { nullptr,
        { { "prijmy", "Příjmy" }, { "sp", "Soc.poj." }, { "zp", "Zdr.poj." },
            { "danzal", "Daň záloha" }, { "dansleva", "Sleva" }, { "danbonus", "Bonus" } } },
    { "Sleva na dani",
        { { "ozaklad", "základ" }, { "oinvalida", "invalid." }, { "ostudent", "stud." } } },
    { nullptr,
        { { "prippol", "Připočitatelná položka" }, { "odeti", "Daňové zvýhodnění nárok" } } },
};

// Places the groups one under another in `column`; the boxes are made in this order, so the
// Tab key follows it. Each box goes into `made` under its field.
void place_groups(QWidget* parent, QVBoxLayout* column, const std::vector<BoxGroup>& groups,
    const QString& prefix, QMap<QString, libs::txt*>& made)
{
    for (const BoxGroup& g : groups) {
        QWidget* holder = parent;
        QGridLayout* grid = nullptr;
        if (g.caption) {
            auto* group = new QGroupBox(QString::fromUtf8(g.caption), parent);
            holder = group;
            grid = new QGridLayout(group);
            column->addWidget(group);
        } else {
            grid = new QGridLayout;
            column->addLayout(grid);
        }
        int r = 0;
        for (const Box& b : g.boxes) {
            auto* box = new libs::txt(holder);
            box->setObjectName(prefix + QString::fromLatin1(b.field));
            box->setEnabled(false);
            made.insert(QString::fromLatin1(b.field), box);
            auto* caption = new libs::lbl(QString::fromUtf8(b.caption), holder);
            caption->setBuddy(box);
            grid->addWidget(caption, r, 0);
            grid->addWidget(box, r, 1);
            ++r;
        }
    }
}

Decimal AnnualRow::*amount_member(const QString& f)
{
    static const QMap<QString, Decimal AnnualRow::*> members {
        { "prijmy", &AnnualRow::prijmy }, { "sp", &AnnualRow::sp }, { "zp", &AnnualRow::zp },
        { "danzal", &AnnualRow::danzal }, { "dansleva", &AnnualRow::dansleva },
        { "danbonus", &AnnualRow::danbonus }, { "opp", &AnnualRow::opp },
        { "ouroky", &AnnualRow::ouroky }, { "dary", &AnnualRow::dary },
        { "opoji", &AnnualRow::opoji }, { "oodbory", &AnnualRow::oodbory },
        { "prippol", &AnnualRow::prippol }, { "ozaklad", &AnnualRow::ozaklad },
        { "omanzel", &AnnualRow::omanzel }, { "oinvalida", &AnnualRow::oinvalida },
        { "ostudent", &AnnualRow::ostudent }, { "dannova", &AnnualRow::dannova },
        { "sleva2", &AnnualRow::sleva2 }, { "odeti", &AnnualRow::odeti },
        { "slevadeti", &AnnualRow::slevadeti }, { "bonus2", &AnnualRow::bonus2 },
        { "danvyr", &AnnualRow::danvyr },
    };
    return members.value(f, nullptr);
}

QString shown_period(const QString& vo)
{
    return vo.size() == 6 ? vo.left(2) + QLatin1Char('/') + vo.mid(2) : vo;
}

QString stored_period(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('/'));
    return t;
}

Decimal amount_of(const QString& text)
{
    return Decimal::parse(text.trimmed()).value_or(Decimal());
}

} // namespace

rocni_zuctovani::rocni_zuctovani(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("rocni_zuctovani"));
    setWindowTitle(QStringLiteral("Roční zúčtování daně"));
    rights_.gloprkiv = context_.globals.gloprkiv;

    auto* columns = new QHBoxLayout(content());
    for (const std::vector<BoxGroup>& groups : row_columns) {
        auto* column = new QVBoxLayout;
        place_groups(content(), column, groups, QStringLiteral("Txt"), boxes);
        column->addStretch(1);
        columns->addLayout(column);
    }
    auto* group = new QGroupBox(QStringLiteral("Připočet - dílčí částky"), content());
    auto* inside = new QVBoxLayout(group);
    place_groups(group, inside, addition_groups, QStringLiteral("Txtp"), additions);
    inside->addStretch(1);
    columns->addWidget(group);

    Cmdpripocet = new libs::cmd(QStringLiteral("Připočet"), this);
    Cmdnacti = new libs::cmd(QStringLiteral("Naplnění/akt.záz."), this);
    Cmdnacti->setToolTip(QStringLiteral("Naplnění jen aktuálního záznamu"));
    Cmdnactivse = new libs::cmd(QStringLiteral("Celkem naplnění"), this);
    Cmdnactivse->setToolTip(QStringLiteral("Naplnění všech záznamů"));
    Cmdfind1 = new libs::cmdfind(this);
    Cmdedit1 = new libs::cmdedit(this);
    Cmdsave1 = new libs::cmdsave(this);
    Cmdtop1 = new libs::cmdtop(this);
    Cmdskipminus1 = new libs::cmdskipminus(this);
    Cmdskipplus1 = new libs::cmdskipplus(this);
    Cmdbottom1 = new libs::cmdbottom(this);
    int at = 0;
    for (QWidget* w : std::initializer_list<QWidget*> { Cmdpripocet, Cmdnacti, Cmdnactivse,
             Cmdfind1, Cmdedit1, Cmdsave1, Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        button_row()->insertWidget(at++, w);
    connect(Cmdpripocet, &QAbstractButton::clicked, this, [this] { Cmdpripocet_Click(); });
    connect(Cmdnacti, &QAbstractButton::clicked, this, [this] { Cmdnacti_Click(); });
    connect(Cmdnactivse, &QAbstractButton::clicked, this, [this] { Cmdnactivse_Click(); });
    connect(Cmdfind1, &QAbstractButton::clicked, this, [this] { Cmdfind_Click(); });
    connect(Cmdedit1, &QAbstractButton::clicked, this, [this] { Cmdedit_Click(); });
    connect(Cmdsave1, &QAbstractButton::clicked, this, [this] { Cmdsave_Click(); });
    connect(Cmdtop1, &QAbstractButton::clicked, this, [this] {
        if (index_ <= 0)
            context_.messages.message(QStringLiteral("První záznam "), title, MessageIcon::information);
        else
            go_to(0);
    });
    connect(Cmdskipminus1, &QAbstractButton::clicked, this, [this] {
        if (index_ <= 0)
            context_.messages.message(QStringLiteral("První záznam "), title, MessageIcon::information);
        else
            go_to(index_ - 1);
    });
    connect(Cmdskipplus1, &QAbstractButton::clicked, this, [this] {
        if (index_ + 1 >= int(employees_.size()))
            context_.messages.message(QStringLiteral("Poslední záznam"), title, MessageIcon::information);
        else
            go_to(index_ + 1);
    });
    connect(Cmdbottom1, &QAbstractButton::clicked, this, [this] {
        if (index_ + 1 >= int(employees_.size()))
            context_.messages.message(QStringLiteral("Poslední záznam"), title, MessageIcon::information);
        else
            go_to(int(employees_.size()) - 1);
    });
    connect(boxes.value(QStringLiteral("ostudent")), &QLineEdit::editingFinished, this,
        [this] { recompute_edit(); });
    connect(boxes.value(QStringLiteral("dannova")), &QLineEdit::editingFinished, this,
        [this] { recompute_edit(); });

    boxes.value(QStringLiteral("danvyr"))->installEventFilter(this);
    additions.value(QStringLiteral("odeti"))->installEventFilter(this);

    minzp_ = settlement_minimum_wage(*context_.session);
    load_employees();
    set_mode(Mode::browse);
    Cmdsave1->setEnabled(false);
    go_to(employees_.empty() ? -1 : 0);
}

rocni_zuctovani::~rocni_zuctovani() = default;

int rocni_zuctovani::current_cprac() const
{
    return index_ >= 0 && index_ < int(employees_.size()) ? employees_[index_].first : 0;
}

void rocni_zuctovani::load_employees()
{
    const kiv::db::ResultSet rs = context_.session->query(
        QStringLiteral("select cprac, jmeno, prijmeni from kmen order by _recno"));
    employees_.clear();
    for (int i = 0; i < rs.row_count(); ++i)
        employees_.emplace_back(int(rs.value(i, 0).integer()),
            rs.value(i, 1).text().trimmed() + QLatin1Char(' ') + rs.value(i, 2).text().trimmed());
}

AnnualRules rocni_zuctovani::rules() const
{
    return rules_of(*context_.session, current_cprac(), minzp_);
}

void rocni_zuctovani::show_row()
{
    for (auto* b : boxes)
        b->clear();
    if (index_ >= 0)
        boxes.value(QStringLiteral("jmeno"))->setText(employees_[index_].second);
    if (!row_)
        return;
    const AnnualRow& r = row_->row;
    boxes.value(QStringLiteral("odvo"))->setText(shown_period(r.odvo));
    boxes.value(QStringLiteral("dovo"))->setText(shown_period(r.dovo));
    boxes.value(QStringLiteral("cprac"))->setText(QString::number(r.cprac));
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        if (auto m = amount_member(it.key()))
            it.value()->setText((r.*m).to_text(0));
}

void rocni_zuctovani::read_boxes()
{
    if (!row_)
        return;
    AnnualRow& r = row_->row;
    r.odvo = stored_period(boxes.value(QStringLiteral("odvo"))->text());
    r.dovo = stored_period(boxes.value(QStringLiteral("dovo"))->text());
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        if (auto m = amount_member(it.key()))
            r.*m = amount_of(it.value()->text());
}

AnnualAddition rocni_zuctovani::read_additions() const
{
    AnnualAddition a;
    const auto v = [&](const char* f) { return amount_of(additions.value(QString::fromLatin1(f))->text()); };
    a.prijmy = v("prijmy");
    a.sp = v("sp");
    a.zp = v("zp");
    a.danzal = v("danzal");
    a.ozaklad = v("ozaklad");
    a.odeti = v("odeti");
    a.oinvalida = v("oinvalida");
    a.ostudent = v("ostudent");
    a.prippol = v("prippol");
    a.dansleva = v("dansleva");
    a.danbonus = v("danbonus");
    return a;
}

void rocni_zuctovani::set_mode(Mode mode)
{
    mode_ = mode;
    const bool browse = mode == Mode::browse;
    const bool right = rights_.gloprkiv;
    Cmdpripocet->setEnabled(right && mode != Mode::edit);
    Cmdpripocet->setText(mode == Mode::addition ? QStringLiteral("Uložit") : QStringLiteral("Připočet"));
    Cmdnacti->setEnabled(right && browse);
    if (mode == Mode::browse)
        Cmdnactivse->setEnabled(right);
    Cmdedit1->setEnabled(right && browse);
    Cmdsave1->setEnabled(mode == Mode::edit);
    for (QWidget* w : std::initializer_list<QWidget*> { Cmdfind1, Cmdtop1, Cmdskipminus1,
             Cmdskipplus1, Cmdbottom1, Cmdclose1 })
        w->setEnabled(browse);
    for (auto* b : boxes)
        b->setEnabled(mode == Mode::edit);
    for (auto* b : additions) {
        b->setText(QStringLiteral("0"));
        b->setEnabled(mode == Mode::addition);
    }
}

void rocni_zuctovani::store_pending()
{
    if (!pending_ || !row_)
        return;
    pending_ = false;
    try {
        context_.session->begin();
        store_annual_row(*context_.session, *row_);
        context_.session->commit();
    } catch (...) {
        context_.session->rollback();
        context_.errors.handle_current_exception(QStringLiteral("rocni_zuctovani.ulozit"));
    }
}

void rocni_zuctovani::go_to(int index)
{
    store_pending();
    index_ = index;
    row_ = index_ >= 0 ? read_annual_row(*context_.session, current_cprac()) : std::nullopt;
    show_row();
}

void rocni_zuctovani::Cmdnacti_Click()
{
    if (current_cprac() == 0)
        return;
    minzp_ = settlement_minimum_wage(*context_.session);
    if (context_.messages.confirm_destructive(fill_one_question, title, MessageIcon::stop)) {
        store_pending();
        const FillResult r = fill_one(*context_.session, current_cprac(), rights_);
        if (!r.ok)
            context_.messages.message(r.message, title, MessageIcon::stop);
        else if (const auto w = later_year_warning(r.row))
            context_.messages.message(*w, title, MessageIcon::warning);
    }
    go_to(index_);
}

void rocni_zuctovani::Cmdnactivse_Click()
{
    if (!context_.messages.confirm_destructive(fill_all_question, title, MessageIcon::information))
        return;
    store_pending();
    const FillAllResult r = fill_all(*context_.session, rights_,
        [this](const QString& text) { context_.messages.show_wait(text); });
    minzp_ = settlement_minimum_wage(*context_.session);
    go_to(employees_.empty() ? -1 : 0);
    if (!r.refusals.isEmpty())
        context_.messages.message(r.refusals.join(u'\n'), title, MessageIcon::stop);
}

void rocni_zuctovani::Cmdpripocet_Click()
{
    if (mode_ != Mode::addition) {
        set_mode(Mode::addition);
        additions.value(QStringLiteral("prijmy"))->setFocus();
        return;
    }
    if (context_.messages.message(addition_question, title, MessageIcon::information, MessageButtons::yes_no, 1)
            == MessageAnswer::yes
        && row_ && rights_.gloprkiv) {
        add_and_recompute(row_->row, read_additions(), rules());
        pending_ = true;
    }
    set_mode(Mode::browse);
    Cmdsave1->setEnabled(true);
    show_row();
}

void rocni_zuctovani::Cmdedit_Click()
{
    if (!rights_.gloprkiv)
        return;
    set_mode(Mode::edit);
}

void rocni_zuctovani::recompute_edit()
{
    if (mode_ != Mode::edit || !row_)
        return;
    read_boxes();
    compute_settlement(row_->row, rules());
    pending_ = true;
    show_row();
}

void rocni_zuctovani::Cmdsave_Click()
{
    if (mode_ == Mode::edit && row_) {
        const int typed = int(amount_of(boxes.value(QStringLiteral("cprac"))->text()).whole());
        if (const auto refusal = edited_number_refusal(*context_.session, row_->record, typed)) {
            context_.messages.message(*refusal, title, MessageIcon::stop);
            return;
        }
        read_boxes();
        row_->row.cprac = typed;
        pending_ = true;
    }
    set_mode(Mode::browse);
    if (row_)
        compute_settlement(row_->row, rules());
    Cmdsave1->setEnabled(false);
    show_row();
}

void rocni_zuctovani::Cmdfind_Click()
{
    const QString typed = context_.messages.input_box({ find_prompt, QStringLiteral("Hledání"), {}, false });
    if (typed.trimmed().isEmpty()) {
        context_.messages.message(nothing_to_find, title, MessageIcon::information);
        return;
    }
    const int number = kiv::common::typed_number(typed);
    for (int i = 0; i < int(employees_.size()); ++i)
        if (number != 0 && employees_[i].first == number) {
            go_to(i);
            return;
        }
    context_.messages.message(not_found_text(typed), title, MessageIcon::information);
}

bool rocni_zuctovani::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool forward = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return
                                 || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        QWidget* target = nullptr;
        if (watched == boxes.value(QStringLiteral("danvyr")) && mode_ == Mode::edit)
            target = Cmdsave1;
        else if (watched == additions.value(QStringLiteral("odeti")) && mode_ == Mode::addition)
            target = Cmdpripocet;
        if (forward && target && target->isEnabled()) {
            target->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return frm9_prazdny::eventFilter(watched, event);
}

void rocni_zuctovani::done(int result)
{
    store_pending();
    frm9_prazdny::done(result);
}

libs::BaseForm* open_rocni_zuctovani(common::AppContext& context)
{
    if (!context.session || !kiv::inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new rocni_zuctovani(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::yearend::forms

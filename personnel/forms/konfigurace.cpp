/*
 * Edits the employer's settings on two pages of boxes that are not bound to the table. Each `Box`
 * holds its settings row, column, caption, page and an accessor into `Settings`; `napln` and
 * `ulozit_data` walk `boxes_` to fill the screen and to collect the edits. `original_` keeps the
 * rows as last read and `Box::shown` the text put on screen, and a save is built from the
 * differences. The form starts read-only, `Cmdedit1_Click` opens it for typing, and a confirmed
 * cancel or a completed save attempt closes it again and rereads the table.
 */
#include "personnel/forms/konfigurace.h"

#include "libs/form_context.h"
#include "libs/work_area.h"
#include "personnel/core/minfo_table.h"
#include "personnel/core/settings_edits.h"
#include "personnel/core/settings_store.h"
#include "personnel/forms/settings_save.h"
#include "platform/db/session.h"
#include "common/app_context.h"
#include "common/format.h"
#include "common/message_port.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kiv::personnel::forms {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;

namespace {

// Joins two member pointers, the row in `Settings` and the column in that row, into one accessor.
// It returns a reference into the object it is given, so the same function reads the values for
// `napln` and writes into the edited copy in `ulozit_data`.
template <class R, class T> std::function<T&(Settings&)> member(R Settings::*row, T R::*column)
{
    return [row, column](Settings& s) -> T& { return (s.*row).*column; };
}

const kiv::db::TableDecl& minfo_declaration()
{
    // Built on the first call and kept for the life of the program. Every box looks up its column
    // here, and `add_number` holds a reference to the field it finds.
    static const kiv::db::TableDecl declaration = minfo_table();
    return declaration;
}

libs::lbl* caption(const QString& text, QWidget* parent)
{
    return new libs::lbl(text, parent);
}

// The supplements' names are kept in these columns of "P2", in the order 1 to 7.
struct SupplementColumns
{
    // Spelled out because these column names follow no pattern, while `saz1`, `kod1` and `prum1`
    // are put together from the number in `build_page1`.
    const char16_t* name_column;
    QString SettingsP2::*name;
    Decimal SettingsP2::*saz;
    QString SettingsP2::*kod;
    QString SettingsP2::*prum;
};

// The index is the supplement's number less one: entry 3 is supplement 4, with its name in `posta`
// and the rest in `saz4`, `kod4` and `prum4`. A changed order would pair the column names built
// from the number with the wrong members.
const SupplementColumns supplement_columns[7] = {
    { u"banka", &SettingsP2::banka, &SettingsP2::saz1, &SettingsP2::kod1, &SettingsP2::prum1 },
    { u"tiskarna", &SettingsP2::tiskarna, &SettingsP2::saz2, &SettingsP2::kod2,
        &SettingsP2::prum2 },
    { u"ulice", &SettingsP2::ulice, &SettingsP2::saz3, &SettingsP2::kod3, &SettingsP2::prum3 },
    { u"posta", &SettingsP2::posta, &SettingsP2::saz4, &SettingsP2::kod4, &SettingsP2::prum4 },
    { u"text5", &SettingsP2::text5, &SettingsP2::saz5, &SettingsP2::kod5, &SettingsP2::prum5 },
    { u"text6", &SettingsP2::text6, &SettingsP2::saz6, &SettingsP2::kod6, &SettingsP2::prum6 },
    { u"text7", &SettingsP2::text7, &SettingsP2::saz7, &SettingsP2::kod7, &SettingsP2::prum7 },
};

// A caption ending in " :" or ":" names its box in a message without the colon.
QString box_name(const QString& caption)
{
    QString name = caption.trimmed();
    // "Banka I. :" becomes "Banka I.", while the colon inside "Adresa : ulice" stays. The last
    // trim removes the blank that stood before the colon.
    while (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

} // namespace

konfigurace::konfigurace(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("konfigurace"));
    setWindowTitle(QStringLiteral("Konfigurace údajů"));

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    layout->addWidget(Pgf1);
    // The order of adding gives the page indexes 0 and 1, which `Box::page` and the two turning
    // buttons rely on.
    libs::pag* page1 = Pgf1->add_page(QStringLiteral("Základní údaje"));
    page1->setObjectName(QStringLiteral("Pag1"));
    libs::pag* page2 = Pgf1->add_page(QStringLiteral("Další údaje"));
    page2->setObjectName(QStringLiteral("Pag2"));
    build_page1(page1);
    build_page2(page2);

    Cmdedit1 = new libs::cmdedit(this);
    Cmdedit1->setObjectName(QStringLiteral("Cmdedit1"));
    Cmdstorno1 = new libs::cmdstorno(this);
    Cmdstorno1->setObjectName(QStringLiteral("Cmdstorno1"));
    Cmdsave1 = new libs::cmdsave(this);
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    button_row()->insertWidget(0, Cmdedit1);
    button_row()->insertWidget(1, Cmdstorno1);
    button_row()->insertWidget(2, Cmdsave1);
    Cmdedit1->set_click([this] { Cmdedit1_Click(); });
    Cmdstorno1->set_click([this] { Cmdstorno1_Click(); });
    Cmdsave1->set_click([this] { Cmdsave1_Click(); });

    // Both calls need everything above: `napln` fills the boxes that the pages entered in
    // `boxes_`, and `set_editing` works on both containers and the three buttons.
    napln();
    set_editing(false);
}

// Expects a `Box` with exactly one accessor set: `text` makes a text box, otherwise `number` is
// used. Once the box is in `boxes_`, filling, comparing and saving include it without further
// code.
libs::txt* konfigurace::add_box(Box box, QWidget* parent)
{
    auto* control = new libs::txt(parent);
    // The boxes are not bound: their limit is the column's width, not the shown text.
    control->lautomaxlength = false;
    // Gives names such as "txtVO_ulice". The row is part of the name because the same column
    // occurs in several rows.
    control->setObjectName(QStringLiteral("txt%1_%2").arg(box.klic, box.column));
    // Text is limited to the column width at the box. A number gets no limit here; `ulozit_data`
    // tests its size and decimals when saving.
    if (box.text)
        control->set_max_length(box.width);
    else
        control->setAlignment(Qt::AlignRight);
    // Short columns get boxes of their size; names, addresses and accounts take the room left.
    const QFontMetrics metrics(control->font());
    // A number gets room for one digit more than its column. A short text is measured in "W", a
    // wide letter, and gets room for at least two of them, so a one-character flag is not
    // squeezed.
    if (!box.text)
        control->setFixedWidth(metrics.horizontalAdvance(u'0') * (box.width + 1) + 12);
    else if (box.width <= 10)
        control->setFixedWidth(metrics.horizontalAdvance(u'W') * std::max(box.width, 2) + 12);
    box.control = control;
    boxes_.append(std::move(box));
    return control;
}

// `member` reaches the value, while `column` gives the width and the box's name, so the two must
// mean the same column of the row `klic`. `trimmed` changes only what is shown: a box left alone
// keeps its stored padding.
libs::txt* konfigurace::add_text(QWidget* parent, const QString& klic, const QString& column,
    const QString& caption, std::function<QString&(Settings&)> member, int page, bool trimmed)
{
    Box b;
    b.klic = klic;
    b.column = column;
    b.caption = box_name(caption);
    b.trimmed = trimmed;
    b.text = std::move(member);
    b.width = minfo_declaration().field_named(column).width;
    b.page = page;
    return add_box(std::move(b), parent);
}

libs::txt* konfigurace::add_number(QWidget* parent, const QString& klic, const QString& column,
    const QString& caption, std::function<Decimal&(Settings&)> member, int page)
{
    Box b;
    b.klic = klic;
    b.column = column;
    b.caption = box_name(caption);
    b.number = std::move(member);
    // The declared width and decimals serve twice: `napln` writes the number with these decimals,
    // and `ulozit_data` refuses a value that does not fit them.
    const kiv::db::Field& f = minfo_declaration().field_named(column);
    b.width = f.width;
    b.decimals = f.decimals;
    b.page = page;
    return add_box(std::move(b), parent);
}

// Creates the boxes block by block in reading order. Qt chains the focus in order of creation by
// default, and `keyPressEvent` moves along that chain, so moving a block in the code also changes
// where Enter and Tab go.
void konfigurace::build_page1(QWidget* page)
{
    auto* page_layout = new QVBoxLayout(page);
    Cnt1 = new libs::cnt(page);
    Cnt1->setObjectName(QStringLiteral("Cnt1"));
    page_layout->addWidget(Cnt1);
    // The supplements stand beside the other two blocks, so the page fits a screen of 768 rows.
    auto* sides = new QHBoxLayout(Cnt1);
    auto* column = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    sides->addLayout(column);
    sides->addLayout(right);
    const QString vo = QStringLiteral("VO");
    const QString p1 = QStringLiteral("P1");
    const QString p2 = QStringLiteral("P2");
    const QString r01 = QStringLiteral("01");

    // Block 1: the employer, the address, identification and the accounts.
    auto* employer = new libs::lbl(context_.globals.gloprmajitel, Cnt1);
    employer->setObjectName(QStringLiteral("Lblmajitel"));
    QFont bold = employer->font();
    bold.setBold(true);
    employer->setFont(bold);
    column->addWidget(employer);

    auto* block1 = new QGridLayout;
    column->addLayout(block1);
    int row = 0;
    block1->addWidget(caption(QStringLiteral("Adresa :"), Cnt1), row, 0);
    {
        auto* address = new QHBoxLayout;
        // The three boxes share one visible caption, so each gets its own name for messages, such
        // as "Adresa : číslo domu". The numbers 3, 1 and 3 share out the width, with the smallest
        // part for the house number.
        address->addWidget(
            add_text(Cnt1, vo, QStringLiteral("ulice"), QStringLiteral("Adresa : ulice"),
                member(&Settings::row_vo, &SettingsVO::ulice), 0, true),
            3);
        address->addWidget(
            add_text(Cnt1, vo, QStringLiteral("popc"), QStringLiteral("Adresa : číslo domu"),
                member(&Settings::row_vo, &SettingsVO::popc), 0, true),
            1);
        address->addWidget(
            add_text(Cnt1, vo, QStringLiteral("posta"), QStringLiteral("Adresa : PSČ a obec"),
                member(&Settings::row_vo, &SettingsVO::posta), 0, true),
            3);
        // Spans columns 1 to 3, the room that a box, a caption and a second box take in the lines
        // below.
        block1->addLayout(address, row, 1, 1, 3);
    }
    ++row;
    block1->addWidget(caption(QStringLiteral("IČ :"), Cnt1), row, 0);
    // A column's meaning depends on its row: `posta` is the postcode and town in "VO", the IČ in
    // "P1" and the name of supplement 4 in "P2". Both the row key and the accessor must therefore
    // be right.
    block1->addWidget(add_text(Cnt1, p1, QStringLiteral("posta"), QStringLiteral("IČ :"),
                          member(&Settings::row_p1, &SettingsP1::posta), 0, true),
        row, 1);
    block1->addWidget(caption(QStringLiteral("DIČ :"), Cnt1), row, 2);
    block1->addWidget(add_text(Cnt1, p1, QStringLiteral("banka"), QStringLiteral("DIČ :"),
                          member(&Settings::row_p1, &SettingsP1::banka), 0, true),
        row, 3);
    ++row;
    block1->addWidget(caption(QStringLiteral("Banka I. :"), Cnt1), row, 0);
    block1->addWidget(add_text(Cnt1, vo, QStringLiteral("banka"), QStringLiteral("Banka I. :"),
                          member(&Settings::row_vo, &SettingsVO::banka), 0, true),
        row, 1);
    block1->addWidget(caption(QStringLiteral("Č.účtu I. :"), Cnt1), row, 2);
    block1->addWidget(add_text(Cnt1, vo, QStringLiteral("ucet"), QStringLiteral("Č.účtu I. :"),
                          member(&Settings::row_vo, &SettingsVO::ucet), 0, true),
        row, 3);
    ++row;
    block1->addWidget(caption(QStringLiteral("Banka II. :"), Cnt1), row, 0);
    // The second bank and its account are kept in the row "01", so these boxes stay empty when
    // that row is missing, even if "VO" is there.
    block1->addWidget(add_text(Cnt1, r01, QStringLiteral("banka"), QStringLiteral("Banka II. :"),
                          member(&Settings::row_01, &Settings01::banka), 0, true),
        row, 1);
    block1->addWidget(caption(QStringLiteral("Č.účtu II :"), Cnt1), row, 2);
    block1->addWidget(add_text(Cnt1, r01, QStringLiteral("ucet"), QStringLiteral("Č.účtu II :"),
                          member(&Settings::row_01, &Settings01::ucet), 0, true),
        row, 3);
    ++row;
    block1->addWidget(caption(QStringLiteral("Konst. symbol :"), Cnt1), row, 0);
    block1->addWidget(
        add_text(Cnt1, vo, QStringLiteral("ksymbol"), QStringLiteral("Konst. symbol :"),
            member(&Settings::row_vo, &SettingsVO::ksymbol), 0, true),
        row, 1);

    auto* line1 = new libs::lin(Cnt1);
    line1->setFrameShape(QFrame::HLine);
    column->addWidget(line1);

    // Block 2: working hours, minimum wages, overtime, the sickness limits, health insurance.
    auto* block2 = new QGridLayout;
    column->addLayout(block2);
    row = 0;
    block2->addWidget(caption(QStringLiteral("Týdenní pracovní úvazek :"), Cnt1), row, 0);
    // In the row "01" `mm_hod` holds the weekly hours; the hourly minimum wage further down uses
    // the column of the same name in "VO".
    block2->addWidget(
        add_number(Cnt1, r01, QStringLiteral("mm_hod"), QStringLiteral("Týdenní pracovní úvazek :"),
            member(&Settings::row_01, &Settings01::mm_hod), 0),
        row, 1);
    ++row;
    block2->addWidget(caption(QStringLiteral("Min.mzda měs. :"), Cnt1), row, 0);
    block2->addWidget(
        add_number(Cnt1, vo, QStringLiteral("mm_mes"), QStringLiteral("Min.mzda měs. :"),
            member(&Settings::row_vo, &SettingsVO::mm_mes), 0),
        row, 1);
    block2->addWidget(caption(QStringLiteral("hod. :"), Cnt1), row, 2);
    block2->addWidget(
        add_number(Cnt1, vo, QStringLiteral("mm_hod"), QStringLiteral("Min.mzda hod. :"),
            member(&Settings::row_vo, &SettingsVO::mm_hod), 0),
        row, 3);
    ++row;
    block2->addWidget(caption(QStringLiteral("Přesčasové příplatky-sazba1 :"), Cnt1), row, 0);
    // Both overtime rates are kept as text, in `obsah1` of "P1" and of "P2", so they skip the
    // number tests of `ulozit_data` and are taken as typed.
    block2->addWidget(add_text(Cnt1, p1, QStringLiteral("obsah1"),
                          QStringLiteral("Přesčasové příplatky-sazba1 :"),
                          member(&Settings::row_p1, &SettingsP1::obsah1), 0),
        row, 1);
    block2->addWidget(caption(QStringLiteral("%"), Cnt1), row, 2);
    block2->addWidget(caption(QStringLiteral("-sazba2 :"), Cnt1), row, 3);
    block2->addWidget(add_text(Cnt1, p2, QStringLiteral("obsah1"),
                          QStringLiteral("Přesčasové příplatky-sazba2 :"),
                          member(&Settings::row_p2, &SettingsP2::obsah1), 0),
        row, 4);
    block2->addWidget(caption(QStringLiteral("%"), Cnt1), row, 5);
    ++row;
    block2->addWidget(caption(QStringLiteral("Hranice DNP 1."), Cnt1), row, 0);
    // The three limits sit in one column, `ddnp`, of the rows "VO", "P1" and "P2". The names given
    // for messages tell them apart.
    block2->addWidget(add_number(Cnt1, vo, QStringLiteral("ddnp"), QStringLiteral("Hranice DNP 1."),
                          member(&Settings::row_vo, &SettingsVO::ddnp), 0),
        row, 1);
    block2->addWidget(caption(QStringLiteral("+ 2."), Cnt1), row, 2);
    block2->addWidget(
        add_number(Cnt1, p1, QStringLiteral("ddnp"), QStringLiteral("Hranice DNP + 2."),
            member(&Settings::row_p1, &SettingsP1::ddnp), 0),
        row, 3);
    block2->addWidget(caption(QStringLiteral("+ 3."), Cnt1), row, 4);
    block2->addWidget(
        add_number(Cnt1, p2, QStringLiteral("ddnp"), QStringLiteral("Hranice DNP + 3."),
            member(&Settings::row_p2, &SettingsP2::ddnp), 0),
        row, 5);
    ++row;
    // This line is fixed text: its amounts are captions without boxes, neither read from the
    // settings nor stored.
    block2->addWidget(caption(QStringLiteral("DNP <1.1.2007"), Cnt1), row, 0);
    block2->addWidget(caption(QStringLiteral("MAX DNP 510 Kč"), Cnt1), row, 1);
    block2->addWidget(caption(QStringLiteral("+ 60 %"), Cnt1), row, 3);
    block2->addWidget(caption(QStringLiteral("do 730 Kč"), Cnt1), row, 5);
    ++row;
    block2->addWidget(caption(QStringLiteral("Zdr.pojišt. stát-vyměř.základ :"), Cnt1), row, 0);
    // `mm_mes` of "P2" is the assessment base for health insurance; in "P1" the same column is the
    // yearly overtime limit and in "VO" the monthly minimum wage.
    block2->addWidget(add_number(Cnt1, p2, QStringLiteral("mm_mes"),
                          QStringLiteral("Zdr.pojišt. stát-vyměř.základ :"),
                          member(&Settings::row_p2, &SettingsP2::mm_mes), 0),
        row, 1);
    ++row;
    block2->addWidget(caption(QStringLiteral("Roční limit přesčas.hodin :"), Cnt1), row, 0);
    block2->addWidget(add_number(Cnt1, p1, QStringLiteral("mm_mes"),
                          QStringLiteral("Roční limit přesčas.hodin :"),
                          member(&Settings::row_p1, &SettingsP1::mm_mes), 0),
        row, 1);
    ++row;
    block2->addWidget(caption(QStringLiteral("Jsou propláceny dávky NP (A/N) :"), Cnt1), row, 0);
    block2->addWidget(add_text(Cnt1, p2, QStringLiteral("ucet"),
                          QStringLiteral("Jsou propláceny dávky NP (A/N) :"),
                          member(&Settings::row_p2, &SettingsP2::ucet), 0),
        row, 1);

    // Column 6 lies past the last one used, so it takes the spare width and the boxes stay next to
    // their captions.
    block2->setColumnStretch(6, 1);

    auto* line2 = new libs::lin(Cnt1);
    line2->setFrameShape(QFrame::VLine);
    // `sides` holds the left column at 0 and the right one at 1, so inserting at 1 puts the line
    // between them.
    sides->insertWidget(1, line2);
    column->addStretch(1);

    // Block 3: the seven wage supplements.
    auto* block3 = new QGridLayout;
    right->addLayout(block3);
    block3->addWidget(caption(QStringLiteral("Definování a způsob"), Cnt1), 0, 0);
    block3->addWidget(caption(QStringLiteral("výpočtu příplatků"), Cnt1), 1, 0);
    block3->addWidget(caption(QStringLiteral("Text"), Cnt1), 1, 1);
    block3->addWidget(caption(QStringLiteral("sazba"), Cnt1), 1, 2);
    block3->addWidget(caption(QStringLiteral("zp.výpočtu"), Cnt1), 1, 3);
    block3->addWidget(caption(QStringLiteral("průměr"), Cnt1), 1, 4);
    // Supplement `i + 1` stands in grid row `i + 2`, below the two heading rows. For `i` = 0 the
    // boxes are `banka`, `saz1`, `kod1` and `prum1` of "P2", and a message calls the rate
    // "-připlatek č.1 sazba".
    for (int i = 0; i < 7; ++i) {
        const SupplementColumns& s = supplement_columns[i];
        const QString line = QStringLiteral("-připlatek č.%1").arg(i + 1);
        const int r = i + 2;
        block3->addWidget(caption(line, Cnt1), r, 0);
        block3->addWidget(add_text(Cnt1, p2, QString::fromUtf16(s.name_column),
                              line + QStringLiteral(" Text"), member(&Settings::row_p2, s.name), 0),
            r, 1);
        block3->addWidget(add_number(Cnt1, p2, QStringLiteral("saz%1").arg(i + 1),
                              line + QStringLiteral(" sazba"), member(&Settings::row_p2, s.saz), 0),
            r, 2);
        block3->addWidget(
            add_text(Cnt1, p2, QStringLiteral("kod%1").arg(i + 1),
                line + QStringLiteral(" zp.výpočtu"), member(&Settings::row_p2, s.kod), 0),
            r, 3);
        block3->addWidget(
            add_text(Cnt1, p2, QStringLiteral("prum%1").arg(i + 1),
                line + QStringLiteral(" průměr"), member(&Settings::row_p2, s.prum), 0),
            r, 4);
    }
    block3->setColumnStretch(1, 1);

    auto* turn = new QHBoxLayout;
    turn->addStretch(1);
    Cmdskipplus1 = new libs::cmdskipplus(Cnt1);
    Cmdskipplus1->setObjectName(QStringLiteral("Cmdskipplus1"));
    Cmdskipplus1->setToolTip(QStringLiteral("Na další informace"));
    Cmdskipplus1->setStatusTip(QStringLiteral("Na další informace"));
    Cmdskipplus1->set_click([this] { Pgf1->setCurrentIndex(1); });
    turn->addWidget(Cmdskipplus1);
    right->addStretch(1);
    right->addLayout(turn);
}

// Builds the page from a table of lines, all of the row "P1". A further setting of that row needs
// just another entry, since the loop makes its caption and box.
void konfigurace::build_page2(QWidget* page)
{
    auto* page_layout = new QVBoxLayout(page);
    Cnt2 = new libs::cnt(page);
    Cnt2->setObjectName(QStringLiteral("Cnt2"));
    page_layout->addWidget(Cnt2);
    auto* column = new QVBoxLayout(Cnt2);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    const QString p1 = QStringLiteral("P1");
    // Exactly one of `text` and `number` must be set: the loop calls `add_text` when `text` is
    // there and otherwise follows `number`.
    struct Line
    {
        const char16_t* caption;
        const char16_t* column;
        QString SettingsP1::*text;
        Decimal SettingsP1::*number;
    };
    const Line lines[] = {
        { u"Telefon:", u"ucet", &SettingsP1::ucet, nullptr },
        { u"Den určený pro výplatu mezd :", u"ksymbol", &SettingsP1::ksymbol, nullptr },
        { u"Okresní správa soc.zabezpečení v:", u"text5", &SettingsP1::text5, nullptr },
        { u"Přidělený vyriabilní symbol:", u"ulice", &SettingsP1::ulice, nullptr },
        { u"Číslo okresu ČSSZ:", u"popc", &SettingsP1::popc, nullptr },
        { u"Výběr čísla účtu pro OSSZ(0-2):", u"kod5", &SettingsP1::kod5, nullptr },
        { u"Zhrnovat do výpočtu průměrného výdělku čerpanou dovolenou(A/N)?", u"prum5",
            &SettingsP1::prum5, nullptr },
        { u"Sazba pojistného prac.úrazu(promile):", u"saz1", nullptr, &SettingsP1::saz1 },
        { u"Zahrnout do výpočtu příspěvku odborům DNP(A/N)?", u"prum4", &SettingsP1::prum4,
            nullptr },
    };
    int row = 0;
    for (const Line& l : lines) {
        const QString text = QString::fromUtf16(l.caption);
        grid->addWidget(caption(text, Cnt2), row, 0);
        // The last argument, 1, is this page's index, to which `ulozit_data` turns when it refuses
        // a number typed here.
        libs::txt* control = l.text ? add_text(Cnt2, p1, QString::fromUtf16(l.column), text,
                                 member(&Settings::row_p1, l.text), 1)
                                    : add_number(Cnt2, p1, QString::fromUtf16(l.column), text,
                                        member(&Settings::row_p1, l.number), 1);
        grid->addWidget(control, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    auto* turn = new QHBoxLayout;
    Cmdskipminus1 = new libs::cmdskipminus(Cnt2);
    Cmdskipminus1->setObjectName(QStringLiteral("Cmdskipminus1"));
    Cmdskipminus1->setToolTip(QStringLiteral("Základní údaje"));
    Cmdskipminus1->setStatusTip(QStringLiteral("Základní údaje"));
    Cmdskipminus1->set_click([this] { Pgf1->setCurrentIndex(0); });
    turn->addWidget(Cmdskipminus1);
    turn->addStretch(1);
    column->addLayout(turn);
    column->addStretch(1);
}

// A key other than "VO", "P1" and "P2" is answered from the first month's flag, which suits "01",
// the only other key the boxes use. A box of a further row would need its own branch here.
bool konfigurace::row_present(const QString& klic) const
{
    if (klic == u"VO")
        return original_.has_vo;
    if (klic == u"P1")
        return original_.has_p1;
    if (klic == u"P2")
        return original_.has_p2;
    return original_.has_month[0];
}

void konfigurace::napln()
{
    // Rereading replaces the baseline together with the texts, so whatever was typed and not saved
    // is dropped.
    original_ = read_settings(*session());
    Settings shown = original_;
    for (Box& b : boxes_) {
        QString text;
        // A missing row leaves its boxes empty.
        if (row_present(b.klic)) {
            if (b.text)
                text = b.trimmed ? b.text(shown).trimmed() : b.text(shown);
            else
                text = b.number(shown).to_text(b.decimals);
        }
        // Keeps the exact text put on screen. `ulozit_data` compares with it and not with the
        // stored value, because trimming and number formatting make the two differ without any
        // edit.
        b.shown = text;
        b.control->setText(text);
    }
    refreshq();
}

// Returns the settings as read with the changed boxes laid over them, or nothing at the first
// number refused. Starting from `original_` carries over the boxes left alone and the values this
// form does not show. Only a copy is changed, so a refusal leaves the baseline as it was.
std::optional<Settings> konfigurace::ulozit_data()
{
    Settings edited = original_;
    for (Box& b : boxes_) {
        const QString typed = b.control->text();
        if (typed == b.shown)
            continue; // as stored; trimming for the screen is no change
        if (b.text) {
            b.text(edited) = typed;
            continue;
        }
        QString why;
        QString refusal;
        // An emptied number box means zero and is no error. Other text must parse with no more
        // decimals than the column has.
        std::optional<Decimal> value = typed.trimmed().isEmpty()
            ? std::optional<Decimal>(Decimal())
            : common::parse_number(typed, b.decimals, &refusal);
        if (!value) {
            // The cause is recognised by comparing the refusal text with the shared constant;
            // every other refusal is reported as not being a number.
            why = refusal == QString::fromUtf16(common::number_too_many_decimals)
                ? QStringLiteral("zadaná hodnota má příliš mnoho desetinných míst")
                : QStringLiteral("zadaná hodnota není číslo");
        } else if (!kiv::decimal::Decimal::from_units(value->units()).fits(b.width, b.decimals)) {
            why = QStringLiteral("zadaná hodnota je příliš velká");
        }
        if (!why.isEmpty()) {
            context_.messages.message(QStringLiteral("Chybně zadaný údaj „%1“: %2. Opravte jej, "
                                                     "prosím; nic nebylo uloženo.")
                                          .arg(b.caption, why),
                QStringLiteral("Hlášení"), MessageIcon::information);
            // The page is turned before the focus is set, because the refused box may lie on the
            // page that is not on show.
            Pgf1->setCurrentIndex(b.page);
            b.control->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        b.number(edited) = *value;
    }
    return edited;
}

// Finds a box by row and column together, since a column name alone is not unique. Gives null when
// no box has that pair, so the caller has to test the result.
libs::txt* konfigurace::box(const QString& klic, const QString& column) const
{
    for (const Box& b : boxes_)
        if (b.klic == klic && b.column == column)
            return b.control;
    return nullptr;
}

// Switches the buttons and both containers together, so the containers are writable just while
// save and cancel are enabled. The edit button also needs `gloprkiv`, so without that right it
// stays disabled in both states.
void konfigurace::set_editing(bool on)
{
    editing_ = on;
    Cmdedit1->setEnabled(!on && context_.globals.gloprkiv);
    Cmdstorno1->setEnabled(on);
    Cmdsave1->setEnabled(on);
    Cnt1->set_readonly(!on);
    Cnt2->set_readonly(!on);
    Cnt1->Refresh();
    Cnt2->Refresh();
}

void konfigurace::Cmdedit1_Click()
{
    // The right is tested here as well as on the button, so a direct call does not open the boxes
    // either.
    if (!context_.globals.gloprkiv)
        return;
    set_editing(true);
    // The street box is on the first page, so that page is brought up before the box gets the
    // focus.
    Pgf1->setCurrentIndex(0);
    if (libs::txt* street = box(QStringLiteral("VO"), QStringLiteral("ulice")))
        street->setFocus(Qt::OtherFocusReason);
}

void konfigurace::Cmdstorno1_Click()
{
    if (!context_.messages.confirm_destructive(
            QStringLiteral("Stornovat změny ?"), QStringLiteral("Hlášení"), MessageIcon::stop))
        return;
    // Reads the table and not a saved copy of the texts, so changes stored elsewhere since the
    // last read appear too.
    napln();
    set_editing(false);
}

void konfigurace::Cmdsave1_Click()
{
    const MessageAnswer answer = context_.messages.message(QStringLiteral("Uložit záznam ?"),
        QStringLiteral("Hlášení"), MessageIcon::information, MessageButtons::yes_no, 2);
    if (answer != MessageAnswer::yes)
        return;
    // Collected before editing is switched off, so that a refused number leaves the boxes open
    // with everything typed still in them.
    const std::optional<Settings> edited = ulozit_data();
    if (!edited)
        return; // the user corrects the box and saves again
    set_editing(false);
    const Rights rights { context_.globals.gloprkiv, context_.globals.gloprstrd };
    // The store works from this copy of the rows as read, next to the edited ones. It is passed as
    // a callback because `settle_settings_store` supplies the `force` for each run.
    const Settings original = original_;
    settle_settings_store(context_.messages, [&](kiv::db::Force force) {
        return store_konfigurace(*session(), rights, original, *edited, force);
    });
    // Stored or not, the boxes show what the table holds now.
    napln();
}

// Enter is taken over only while a line edit has the focus; with the focus on a button the key
// goes to the base class. Accepting the event keeps it from being passed on to the parent widget.
void konfigurace::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on to the next box, as Tab does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && qobject_cast<QLineEdit*>(focusWidget())) {
        focusNextChild();
        event->accept();
        return;
    }
    frm9_prazdny::keyPressEvent(event);
}

libs::BaseForm* open_konfigurace(common::AppContext& context, QWidget* parent)
{
    auto* form = new konfigurace(context, parent);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::personnel::forms

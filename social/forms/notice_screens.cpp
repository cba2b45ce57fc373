/*
 * Builds and runs a two-page screen for employees' insurance notices, in a sickness kind and a
 * start-of-employment kind that differ in box tables, lists, print layout and XML file. The
 * constructor lays out the pages, opens the `nepo_` cursor and reads the employee list; from then
 * on `index_` picks the employee and `show_notice` brings the cursor and the boxes to that row.
 * Edits go back through `store_edit`, which moving, saving and closing call before they go on. The
 * fills write notices straight into the database, after which the boxes are read again. Printing
 * and exporting first load the employer's data into the second page and then take it from the
 * boxes there.
 */
#include "social/forms/notice_screens.h"

#include "common/app_context.h"
#include "common/error_handler.h"
#include "common/format.h"
#include "common/message_port.h"
#include "inputs/core/month13_guard.h"
#include "libs/work_area.h"
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/report/result_set_source.h"
#include "platform/xml/xml_writer.h"
#include "libs/report_output/print_report.h"
#include "social/core/eldp_record.h"
#include "social/core/notice_files.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kiv::social::forms {

namespace {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;

// Title of the message boxes on both kinds of the screen.
const QString title = QStringLiteral("Hlášení");
const QString fill_question
    = QStringLiteral("Naplnit znova položky ?\nVeškerá data u zaměstnance  budou přepsána !");
const QString fill_all_question
    = QStringLiteral("Veškeré záznami budou vyplněny znovu. Pokračovat ?");
// The file as written, with its whole path: the name's case matters off Windows.
QString file_written_text(const QString& path)
{
    return QStringLiteral("Soubor ") + QDir::toNativeSeparators(path)
        + QStringLiteral(" byl vytvořen");
}
const QString small_scale_question = QStringLiteral("Zaměstnání malého rozsahu ? ");
const QString veta_refused = QStringLiteral("Věta číslo musí být celé číslo od 1.");

// One caption and value box on the employee page. The field name is also the key in `boxes` or
// `master` and the tail of the object name ("sur" gives "Txtsur"), so it may occur once per
// screen: a second box of that name would take the first one's place in the map, and the first
// would no longer be cleared or filled.
struct Box
{
    // UTF-8 and Latin-1 literals are kept as plain pointers here; the field is read as Latin-1 and
    // the caption as UTF-8 when the page is built.
    const char* field;
    const char* caption;
    bool notice; // false: a box of the employee master
};

// A framed block of boxes. The order of the list is the reading order on the page, and an empty
// caption gives a frame without a title.
struct Group
{
    const char* caption;
    QList<Box> boxes;
};

// The employee page of the sickness kind, five groups. The empty caption of "pocdni" is
// deliberate: that box stands right after "pochod", whose caption names both hours and days.
QList<Group> sickness_groups()
{
    return {
        { "",
            { { "cprac", "Čís.zam.", false }, { "akce", "Typ hlášení", true },
                { "oprze", "Od,ze dne", true }, { "sur", "Příjmení", true },
                { "fir", "Jméno", true }, { "tit", "Titul", true },
                { "r_cislo", "Rodné číslo", false }, { "datnar", "Dat.narození", false },
                { "rjmeno", "Rod.příj.", false }, { "m_nar", "Místo narození", false },
                { "dalsur", "Všechna další předch.příjmení", true } } },
        { "Trvalý pobyt",
            { { "trv_mesto", "Obec", false }, { "ulice", "Ulice", true }, { "cp", "Č.p.", true },
                { "trv_psc", "Psč", false }, { "stat", "Stát", true } } },
        { "",
            { { "pohl", "Pohlaví", true }, { "rodst", "Rod.stav", true },
                { "pocdet", "Počet dětí", true }, { "mistovy", "Místo výkonu", true },
                { "druhvc", "Druh činnosti", true }, { "pochod", "Úvazek hodin/dní týdně", true },
                { "pocdni", "", true }, { "druby", "Předpokládaný měsíč.HP", true },
                { "duchod", "Druh důchodu", true }, { "duchodod", "Pobírán od", true } } },
        { "Identifikace cizozemského nositele pojištění",
            { { "cpjmeno", "Název", true }, { "cpulice", "Ulice", true },
                { "cpcp", "Č.pop.", true }, { "cpobec", "Obec", true }, { "cppsc", "PSČ", true },
                { "cpstat", "Stát", true }, { "cpcislo", "Cizozemské číslo pojištění", true } } },
        { "Adresa pobytu v ČR, je-li trvalý pobyt mimo ČR",
            { { "ulice2", "Ulice", true }, { "cp2", "Č.pop.", true }, { "obec2", "Obec", true },
                { "psc2", "Psč", true } } },
    };
}

// The employee page of the start-of-employment kind, seven groups. "akce", "druhvc" and "spec"
// have no caption because `build_employee_page` puts a drop-down list where their label would be.
// The address is made of notice fields here ("obec", "psc"), while the sickness kind shows the
// master's "trv_mesto" and "trv_psc".
QList<Group> start_of_employment_groups()
{
    return {
        { "",
            { { "cprac", "Čís.zam.", false }, { "akce", "", true },
                { "oprze", "Datum platnosti akce ke dni", true }, { "sur", "Příjmení", true },
                { "fir", "Jméno", true }, { "tit", "Titul", true },
                { "r_cislo", "Rodné číslo", false }, { "datnar", "Dat.narození", false },
                { "rjmeno", "Rod.příj.", false }, { "m_nar", "Místo narození", false },
                { "dalsur", "Všechna další předch.příjmení", true },
                { "pohl", "Pohlaví", true } } },
        { "Trvalý pobyt",
            { { "obec", "Obec", true }, { "ulice", "Ulice", true }, { "cp", "Č.p.", true },
                { "psc", "Psč", true }, { "stat", "Stát", true }, { "posta", "Pošta", true } } },
        { "Kontakt. adr.",
            { { "ulice_2", "Ulice", true }, { "cp_2", "Č.p.", true }, { "obec_2", "Obec", true },
                { "posta_2", "Pošta", true }, { "stat_2", "Stát", true },
                { "psc_2", "Psč", true } } },
        { "Adresa pobytu v ČR, je-li trvalý pobyt mimo ČR",
            { { "ulice2", "Ulice", true }, { "cp2", "Č.pop.", true }, { "obec2", "Obec", true },
                { "psc2", "Psč", true }, { "posta2", "Pošta", true } } },
        { "",
            { { "mistovy", "Místo výkonu", true }, { "druhvc", "", true },
                { "zmr", "Zaměstnání malého rozsahu (A/N)", true },
                { "nvs", "Nový VS(pouze pro akci převodu)", true },
                { "duchod", "Druh důchodu", true }, { "duchodod", "Pobírán od", true } } },
        { "Identifikace cizozemského nositele pojištění",
            { { "cpjmeno", "Název", true }, { "cpulice", "Ulice", true },
                { "cpcp", "Č.pop.", true }, { "cpobec", "Obec", true }, { "cppsc", "PSČ", true },
                { "cpstat", "Stát", true }, { "cpcislo", "Cizozemské číslo pojištění", true },
                { "spec", "", true } } },
        { "Údaje o zdravotním pojištění",
            { { "kzp", "Kód zdravotní pojišťovny", true },
                { "poj1",
                    "Název předchozího orgánu , který prováděl nemocenské pojištění, pokud jím "
                    "nebyla ČSSZ",
                    true },
                { "poj2",
                    "Název současného orgánu, který provádí nemocenské pojištění, pokud jím není "
                    "ČSSZ",
                    true } } },
    };
}

// Text and stored code of each action. The codes are written out because they can't be cut from
// the text by length: the first character of "10-Skončení…" would be "1", the code of "1-Nástup".
QList<std::pair<QString, QString>> action_entries()
{
    return { { "1-Nástup", "1" }, { "2-Skončení", "2" }, { "3-Změna", "3" }, { "5-Oprava", "5" },
        { "6-Převod", "6" }, { "7-Skončení z důvodu přerušení", "7" },
        { "8-Návrat po přerušení", "8" }, { "9-Vznik příslušnosti k českým předpisům", "9" },
        { "10-Skončení příslušnosti k českým předopisů", "10" } };
}

// Text and stored code of each kind of activity. Here the code is the first character of the text,
// so a new entry must begin with a code of exactly one character.
QList<std::pair<QString, QString>> activity_entries()
{
    const char16_t* entries[] = { u"1 -  první pracovní poměr",
        u"2 -  druhý pracovní poměr u téhož zaměstnavatele",
        u"3 -  třetí pracovní poměr u téhož zaměstnavatele",
        u"4 -  čtvrtý pracovní poměr u téhož zaměstnavatele",
        u"5 -  pátý pracovní poměr u téhož zaměstnavatele",
        u"6 -  šestý pracovní poměr u téhož zaměstnavatele", u"A -  dohoda o pracovní činnosti",
        u"B -  druhá dohoda o pracovní činnosti u téhož zaměstnavatele",
        u"C -  třetí dohoda o pracovní činnosti u téhož zaměstnavatele",
        u"D -  čtvrtá dohoda o pracovní činnosti u téhož zaměstnavatele",
        u"E -  pátá dohoda o pracovní činnosti u téhož zaměstnavatele",
        u"F -  šestá dohoda o pracovní činnosti u téhož zaměstnavatele",
        u"G -  sedmá dohoda o pracovní činnosti u téhož zaměstnavatele",
        u"H -  osmá dohoda o pracovní činnosti u téhož zaměstnavatele",
        u"I -  devátá dohoda o pracovní činnosti u téhož zaměstnavatele",
        u"J -  desátá dohoda o pracovní činnosti u téhož zaměstnavatele",
        u"K -  dobrovolný pracovník pečovatelské služby", u"L -  domácký zaměstnanec",
        u"M -  pěstouni ve zvláštních případech", u"N -  smluvní zaměstnanec",
        u"O -  člen družstva (§5 písm. a4)  Zák.č.187/2006 v platném znění)",
        u"P -  člen družstva (§5 odst. 1 písm. x) Zák.č.155/1955 v platném znění)",
        u"R -  jednatel, komanditista", u"S -  společník" };
    QList<std::pair<QString, QString>> out;
    for (const char16_t* e : entries) {
        const QString text = QString::fromUtf16(e);
        // "A -  dohoda o pracovní činnosti" is stored as "A"; the whole text remains the visible
        // entry.
        out.append({ text, text.left(1) });
    }
    return out;
}

// The entries of the list "Specifikace" and the codes they store.
QList<std::pair<QString, QString>> job_mark_entries()
{
    return { { "P-Poslední", "P" }, { "S-Současný", "S" }, { "N-Není", "N" } };
}

// "7001011234" through the mask "999999/9999".
QString masked_birth_number(const QString& stored)
{
    const QString t = stored.trimmed();
    // Text of six characters or fewer gets no slash, so a birth number cut short doesn't end in
    // one, and text that already has a slash is left as it is. Nine digits work too: "700101123"
    // becomes "700101/123".
    return t.size() > 6 && !t.contains(u'/') ? t.left(6) + u'/' + t.mid(6) : t;
}

} // namespace

// The order matters. Both pages and the buttons must exist before `set_editing` and `go_to`, which
// reach into the boxes, the lists, the tick box and the buttons, and `gloprkiv_` must be set
// before `set_buttons` tests it.
NoticeScreen::NoticeScreen(Kind kind, common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , kind_(kind)
    , context_(context)
{
    const bool onz_screen = kind_ == Kind::start_of_employment;
    setObjectName(onz_screen ? QStringLiteral("onz") : QStringLiteral("pnemocpoj_hlaseni"));
    setWindowTitle(onz_screen ? QStringLiteral("Oznámení o nástupu do zaměstnání")
                              : QStringLiteral("Nemocenské pojištění-hlášení změn"));
    gloprkiv_ = context_.globals.gloprkiv;

    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(content());
    column->addWidget(pages_);
    auto* employee_page = new QWidget(pages_);
    auto* employer_page = new QWidget(pages_);
    // The employee page becomes index 0 and the employer page index 1; `on_employer_page` and the
    // export and back buttons rely on these numbers.
    pages_->addWidget(employee_page);
    pages_->addWidget(employer_page);
    build_employee_page(employee_page);
    build_employer_page(employer_page);

    Cmdnapl = new libs::cmd(QStringLiteral("Naplnění"), this);
    Cmdnaplvse = new libs::cmd(QStringLiteral("Naplnění/všechno"), this);
    Cmdnaplvse->setToolTip(QStringLiteral("Naplnění veškerých záznamů znovu"));
    Cmdexport = new libs::cmd(QStringLiteral("Export"), this);
    Cmdfind1 = new libs::cmdfind(this);
    Cmdprint1 = new libs::cmdprint(this);
    Cmdedit1 = new libs::cmdedit(this);
    Cmdsave1 = new libs::cmdsave(this);
    Cmdtop1 = new libs::cmdtop(this);
    Cmdskipminus1 = new libs::cmdskipminus(this);
    Cmdskipplus1 = new libs::cmdskipplus(this);
    Cmdbottom1 = new libs::cmdbottom(this);
    // The buttons go in from position 0, ahead of whatever the row already holds and in the order
    // of this list.
    int at = 0;
    for (QWidget* w : std::initializer_list<QWidget*> { Cmdtop1, Cmdskipminus1, Cmdskipplus1,
             Cmdbottom1, Cmdfind1, Cmdprint1, Cmdedit1, Cmdsave1, Cmdnapl, Cmdnaplvse, Cmdexport })
        button_row()->insertWidget(at++, w);
    connect(Cmdnapl, &QAbstractButton::clicked, this, [this] { Cmdnapl_Click(); });
    connect(Cmdnaplvse, &QAbstractButton::clicked, this, [this] { Cmdnaplvse_Click(); });
    connect(Cmdexport, &QAbstractButton::clicked, this, [this] { Cmdexport_Click(); });
    connect(Cmdfind1, &QAbstractButton::clicked, this, [this] { Cmdfind_Click(); });
    connect(Cmdprint1, &QAbstractButton::clicked, this, [this] { Cmdprint_Click(); });
    connect(Cmdedit1, &QAbstractButton::clicked, this, [this] { Cmdedit_Click(); });
    connect(Cmdsave1, &QAbstractButton::clicked, this, [this] { Cmdsave_Click(); });
    for (libs::PictureButton* b : std::initializer_list<libs::PictureButton*> {
             Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 })
        b->set_click([this, b] {
            const int to
                = libs::list_move_by_button(b, index_, employees_.row_count(), context_.messages);
            // An unchanged index means there was nowhere to move. `go_to` is then skipped, so no
            // store and no reread takes place.
            if (to != index_)
                go_to(to);
        });

    // The order by "cprac" is what lets `show_notice` seek a notice by the employee's number;
    // another order would make that seek look for the number in the wrong key.
    nepo_ = context_.session->open(QStringLiteral("nepo"));
    nepo_.set_order(QStringLiteral("cprac"));
    // The employee rows are read here once and kept while the screen is open. The notices, in
    // contrast, are refreshed each time one is shown.
    employees_ = notice_master_rows(*context_.session);
    set_editing(false);
    // Index -1 stands for "no employee": the boxes stay empty and `current_cprac` gives 0.
    go_to(employees_.is_empty() ? -1 : 0);
}

NoticeScreen::~NoticeScreen() = default;

// Makes one read-only box, sizes it and files it under its field name: in `boxes` for a notice
// field, in `master` for an employee field. `set_editing` unlocks what is in `boxes`, so the
// choice of map also decides whether the clerk can type into the box.
libs::txt* NoticeScreen::add_box(
    QWidget* group, const QString& field, const QString& caption, bool notice)
{
    auto* box = new libs::txt(group);
    box->setObjectName(QStringLiteral("Txt") + field);
    box->setReadOnly(true);
    // A text longer than its field would be cut when stored: the box takes no more.
    static const db::TableDecl decl = nepo_table();
    // Null for an employee field and for a name the table declaration lacks. Such a box gets no
    // length limit, and its width comes from `master_chars`, or 20 characters if it isn't listed
    // there.
    const db::Field* f = notice ? decl.find_field(field) : nullptr;
    if (f && f->type == db::FieldType::text)
        box->set_max_length(f->width);
    // Wide enough for the value the field holds (a Czech name, a birth number, "0,00"), not more;
    // the notice of the start of employment has more boxes a line, so its boxes stay narrower.
    static const QHash<QString, int> master_chars { { QStringLiteral("cprac"), 6 },
        { QStringLiteral("r_cislo"), 11 }, { QStringLiteral("datnar"), 10 },
        { QStringLiteral("trv_psc"), 6 } };
    // A number field gets one character more than its width.
    const int chars
        = f ? f->width + (f->type == db::FieldType::number ? 1 : 0) : master_chars.value(field, 20);
    // The upper limit in characters. A text field 30 wide gets 12 on the sickness screen and 8 on
    // the other, while "r_cislo" keeps its 11 on both, since the limit is raised to its entry in
    // `master_chars`.
    const int most = kind_ == Kind::sickness ? 12 : 8;
    // A value of the employee's record (a birth number) is shown whole all the same.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0'))
            * std::clamp(chars, 3, std::max(most, master_chars.value(field)))
        + 14);
    (notice ? boxes : master).insert(field, box);
    Q_UNUSED(caption);
    return box;
}

// Makes a list that helps to fill the box of the same field; the box, not the list, is what gets
// stored. The title is entry 0 and carries no code, which is how the `Valid` handler tells it from
// a real choice and why `reset_lists` can return to it without touching the box. The notice box of
// `field` must be in `boxes` by the time a choice is made.
libs::cbo* NoticeScreen::add_list(QWidget* parent, const QString& list_title, const QString& field,
    const QList<std::pair<QString, QString>>& entries)
{
    auto* list = new libs::cbo(parent);
    list->addItem(list_title);
    for (const auto& [text, code] : entries)
        list->addItem(text, code);
    // The entries are long: the list is as wide as its title, its drop-down as the entries.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(int(list_title.size()));
    // Measured after the entries are in; before that the hint wouldn't cover them.
    list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0));
    connect(list, &libs::cbo::Valid, this, [this, list, field] {
        // The code goes into the box beside the list, only while editing; the title writes none.
        const QVariant code = list->currentData();
        if (editing_ && code.isValid())
            boxes.value(field)->setText(code.toString());
    });
    // Registered so that `set_editing` can lock the list and `reset_lists` can put it back on its
    // title.
    lists_.append(list);
    return list;
}

// Lays out the groups three to a line from the table of the screen's kind, with each box beside
// its label or list, and puts the tick box below them.
void NoticeScreen::build_employee_page(QWidget* page)
{
    const bool onz_screen = kind_ == Kind::start_of_employment;
    auto* grid = new QGridLayout(page);
    // Narrow margins: three groups a line fill the width of a small screen.
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    const QList<Group> groups = onz_screen ? start_of_employment_groups() : sickness_groups();
    int g = 0;
    for (const Group& group : groups) {
        // A last group alone on its line takes the whole line, and its long captions the room.
        const bool whole_line = g == groups.size() - 1 && g % 3 == 0;
        auto* box = new QGroupBox(QString::fromUtf8(group.caption), page);
        auto* form = new QGridLayout(box);
        int r = 0;
        for (const Box& b : group.boxes) {
            const QString field = QString::fromLatin1(b.field);
            // The box is made before the list so that it is already in `boxes`, under the name the
            // list will look up.
            libs::txt* t = add_box(box, field, QString::fromUtf8(b.caption), b.notice);
            QWidget* label = nullptr;
            if (onz_screen && field == u"akce")
                label = Cboakce
                    = add_list(box, QStringLiteral("Seznam akcí"), field, action_entries());
            else if (onz_screen && field == u"druhvc")
                label = Cbodruhvc
                    = add_list(box, QStringLiteral("Druh činnosti"), field, activity_entries());
            else if (onz_screen && field == u"spec")
                label = Cbospec
                    = add_list(box, QStringLiteral("Specifikace"), field, job_mark_entries());
            else {
                auto* l = new libs::lbl(QString::fromUtf8(b.caption), box);
                l->setWordWrap(true);
                // A long caption takes more lines: the grid is told both its width and its height,
                // else it gives the label one line and cuts the rest.
                const int natural = l->fontMetrics().horizontalAdvance(l->text());
                if (natural > 120) {
                    // The notice of the start of employment has less room a line.
                    int widest = 140;
                    if (whole_line)
                        widest = 360;
                    else if (onz_screen)
                        widest = natural > 300 ? 120 : 100;
                    // The label takes six tenths of its one-line width, within limits. A caption
                    // 200 pixels long gets 120 on the sickness screen but 100 on the other, where
                    // `widest` is 100. `widest` must not fall below 100, as `std::clamp` needs its
                    // lower bound to be no greater than its upper one.
                    const int w = std::clamp(natural * 6 / 10, 100, widest);
                    l->setMinimumWidth(w);
                    l->setMinimumHeight(l->heightForWidth(w));
                }
                label = l;
            }
            // Two label-and-box pairs a line, so that the page fits the smallest screen.
            form->addWidget(label, r / 2, (r % 2) * 2);
            form->addWidget(t, r / 2, (r % 2) * 2 + 1);
            // A list stands left of its box: the Tab key reaches it first, as it is read.
            if (label->focusPolicy() != Qt::NoFocus)
                QWidget::setTabOrder(label, t);
            ++r;
        }
        if (whole_line)
            grid->addWidget(box, g / 3, 0, 1, 3, Qt::AlignTop | Qt::AlignLeft);
        else
            grid->addWidget(box, g / 3, g % 3, Qt::AlignTop);
        ++g;
    }
    Chkvyber = new libs::chk(QStringLiteral("Výběr"), page);
    Chkvyber->setObjectName(QStringLiteral("Chkvyber"));
    Chkvyber->set_read_only(true);
    // `eventFilter` watches the tick box for the loss of focus.
    Chkvyber->installEventFilter(this);
    grid->addWidget(Chkvyber, (g + 2) / 3, 0);
}

// Builds the page with the employer's data and the two export buttons. The names in the table are
// the keys of `block`; `nastav` and `employer_block` look the boxes up by them and use the result
// without a null check, so a name has to change in all three places together.
void NoticeScreen::build_employer_page(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("Údaje o zaměstnavateli"), page);
    auto* grid = new QGridLayout(group);
    const std::pair<const char*, const char*> values[]
        = { { "gloprmajitel", "Jméno" }, { "ic", "IČ" }, { "dic", "DIČO" }, { "ulice", "Ulice" },
              { "cpop", "Č.pop." }, { "psc", "PSČ" }, { "mesto", "Obec" }, { "vs", "VS u ČSSZ" },
              { "stat", "Stát" }, { "stat1", "Stát, který IČ vydal" }, { "okr", "Číslo okresu" } };
    int r = 0;
    for (const auto& [name, caption] : values) {
        auto* box = new libs::txt(group);
        box->setObjectName(QStringLiteral("Txt") + QString::fromLatin1(name));
        block.insert(QString::fromLatin1(name), box);
        grid->addWidget(new libs::lbl(QString::fromUtf8(caption), group), r, 0);
        grid->addWidget(box, r, 1);
        ++r;
    }
    // The sentence number exists on the start-of-employment kind alone. `Cmdxml_Click` reads
    // `Txtveta` in the branch for that kind and nowhere else.
    if (kind_ == Kind::start_of_employment) {
        Txtveta = new libs::txt(group);
        Txtveta->setObjectName(QStringLiteral("Txtveta_cislo"));
        Txtveta->setText(QStringLiteral("1"));
        grid->addWidget(new libs::lbl(QStringLiteral("Věta číslo"), group), r, 0);
        grid->addWidget(Txtveta, r, 1);
    }
    column->addWidget(group);
    auto* row = new QHBoxLayout;
    Cmdxml = new libs::cmd(QStringLiteral("Export do xml"), page);
    Cmdzpet = new libs::cmd(QStringLiteral("Zpět"), page);
    row->addWidget(Cmdxml);
    row->addWidget(Cmdzpet);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    connect(Cmdxml, &QAbstractButton::clicked, this, [this] { Cmdxml_Click(); });
    connect(Cmdzpet, &QAbstractButton::clicked, this, [this] { Cmdzpet_Click(); });
}

// Number of the employee shown, or 0 when `index_` is outside the list. Callers take 0 as
// "nobody".
int NoticeScreen::current_cprac() const
{
    return index_ >= 0 && index_ < employees_.row_count()
        ? int(employees_.value(index_, u"cprac").integer())
        : 0;
}

bool NoticeScreen::on_employer_page() const
{
    return pages_->currentIndex() == 1;
}

// Sets the buttons that depend on editing and on `gloprkiv_`. The four move buttons are left out:
// moving during an edit is allowed, because `go_to` stores the notice first.
void NoticeScreen::set_buttons()
{
    Cmdfind1->setEnabled(!editing_);
    Cmdedit1->setEnabled(gloprkiv_ && !editing_);
    Cmdsave1->setEnabled(editing_);
    // A fill would overwrite the notice being edited.
    Cmdnapl->setEnabled(gloprkiv_ && !editing_);
    Cmdnaplvse->setEnabled(gloprkiv_ && !editing_);
    Cmdexport->setEnabled(gloprkiv_ && !editing_);
}

// Switches between viewing and editing. The boxes in `master` are not touched and stay read-only
// in both states.
void NoticeScreen::set_editing(bool on)
{
    editing_ = on;
    for (auto* b : boxes)
        b->setReadOnly(!on);
    Chkvyber->set_read_only(!on);
    for (auto* l : lists_)
        l->set_read_only(!on);
    set_buttons();
}

void NoticeScreen::reset_lists()
{
    for (auto* l : lists_)
        l->setCurrentIndex(0);
}

// Shows the employee at `index_` and leaves `nepo_` on that employee's notice, which `store_edit`
// and `Cmdedit_Click` count on. Everything is cleared first, so an employee without a notice
// doesn't show the values of the one before.
void NoticeScreen::show_notice()
{
    for (auto* b : boxes)
        b->clear();
    for (auto* b : master)
        b->clear();
    Chkvyber->setChecked(false);
    if (index_ < 0)
        return;
    for (auto it = master.cbegin(); it != master.cend(); ++it) {
        const db::Value v = employees_.value(index_, it.key());
        if (it.key() == u"datnar")
            it.value()->setText(
                v.date().isValid() ? v.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
        else if (it.key() == u"r_cislo")
            it.value()->setText(masked_birth_number(v.text()));
        else if (it.key() == u"cprac")
            it.value()->setText(QString::number(v.integer()));
        else
            it.value()->setText(v.text());
    }
    // Refreshed before the seek so that the boxes show the notice as it is now, including what a
    // fill has just written.
    nepo_.refresh();
    // Without a notice the employee's own data stays visible, while the notice boxes stay empty
    // and the tick off.
    if (!nepo_.seek(db::Value(decimal::Decimal(current_cprac()))))
        return;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        it.value()->setText(notice_field_text(nepo_, it.key()));
    Chkvyber->setChecked(nepo_.number(u"priznak").whole() != 0);
}

// Writes the boxes into the notice. True means the caller may go on, also when there was nothing
// to store; false means a value was refused or the database raised an error, the clerk has been
// told, and the caller must stay on this employee with the typed text intact.
bool NoticeScreen::store_edit()
{
    if (!editing_ || index_ < 0)
        return true;
    // The cursor stays on the row as it was read when the edit began, so that the save routine
    // finds another user's change made meanwhile.
    if (nepo_.eof() || nepo_.integer(u"cprac") != current_cprac())
        return true; // no notice yet: a fill creates it
    QMap<QString, QString> typed;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        typed.insert(it.key(), it.value()->text());
    // The tick box isn't in `boxes`, so its value is added by hand as "1" or "0"; `show_notice`
    // reads any non-zero number back as ticked.
    typed.insert(QStringLiteral("priznak"),
        Chkvyber->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    try {
        // The result is empty when all the fields were accepted, otherwise it names the refused
        // field. That name goes into the message and picks the box to get the focus.
        if (const auto bad = put_notice_fields(nepo_, gloprkiv_, typed)) {
            context_.messages.message(
                QStringLiteral("Pole %1 neobsahuje platnou hodnotu. Opravte ji, prosím.").arg(*bad),
                title, MessageIcon::stop);
            boxes.value(*bad)->setFocus();
            return false;
        }
    } catch (const db::DbError& e) {
        context_.messages.message(e.message(), title, MessageIcon::stop);
        return false;
    }
    libs::ulozit(nepo_, context_.messages, QStringLiteral("nepo"));
    return true;
}

// Moves to another employee, or stays if the edit can't be stored. Editing isn't switched off by a
// move, so a clerk can go from notice to notice and have each stored on leaving.
void NoticeScreen::go_to(int index)
{
    if (!store_edit())
        return;
    // Changed only after the store: `store_edit` compares the cursor's row with `current_cprac()`,
    // which depends on `index_`. With the new index set first the two numbers would differ, and
    // the edit would be dropped as "no notice yet".
    index_ = index;
    show_notice();
}

void NoticeScreen::Cmdedit_Click()
{
    if (!gloprkiv_ || index_ < 0)
        return;
    // The boxes show the row as it is now: what they hold is compared with it when stored.
    show_notice();
    // The seek in `show_notice` may have found nothing, and without a row of this employee there
    // is nothing to edit.
    if (nepo_.eof() || nepo_.integer(u"cprac") != current_cprac()) {
        context_.messages.message(
            QStringLiteral("Zaměstnanec zatím nemá hlášení; vytvoří je Naplnění."), title,
            MessageIcon::information);
        return;
    }
    set_editing(true);
    if (auto* first = boxes.value(QStringLiteral("akce")))
        first->setFocus();
}

// Ends the edit only if the store succeeds. The notice is then read again, so the boxes show the
// stored values in their display form rather than as typed.
void NoticeScreen::Cmdsave_Click()
{
    if (!store_edit())
        return;
    set_editing(false);
    reset_lists();
    show_notice();
}

// "A" or "N" from the clerk for the start-of-employment kind, where any answer but yes counts as
// "N". The sickness kind asks nothing and passes on no value.
std::optional<QString> NoticeScreen::small_scale_answer()
{
    if (kind_ != Kind::start_of_employment)
        return std::nullopt;
    return context_.messages.message(
               small_scale_question, title, MessageIcon::information, MessageButtons::yes_no, 1)
            == MessageAnswer::yes
        ? QStringLiteral("A")
        : QStringLiteral("N");
}

// Fills the shown employee's notice again. It asks for consent before the small-scale question, so
// a clerk who declines isn't asked anything more.
void NoticeScreen::Cmdnapl_Click()
{
    if (editing_ || current_cprac() == 0)
        return;
    if (!context_.messages.confirm_destructive(fill_question, title, MessageIcon::stop))
        return;
    const std::optional<QString> small_scale = small_scale_answer();
    try {
        fill_notice(*context_.session, gloprkiv_, current_cprac(), small_scale);
    } catch (const db::DbError& e) {
        context_.messages.message(e.message(), title, MessageIcon::stop);
    }
    // Runs after a failure too, so the boxes show what the table really holds.
    show_notice();
}

// Fills the notices for the whole list. The small-scale question is put once, and its one answer
// goes with the entire fill.
void NoticeScreen::Cmdnaplvse_Click()
{
    if (editing_)
        return;
    if (!context_.messages.confirm_destructive(fill_all_question, title, MessageIcon::information))
        return;
    const std::optional<QString> small_scale = small_scale_answer();
    try {
        fill_all_notices(*context_.session, gloprkiv_, small_scale,
            [this](const QString& text) { context_.messages.show_wait(text); });
        context_.messages.show_wait(QStringLiteral("hotovo"));
    } catch (const db::DbError& e) {
        // The waiting text is taken away before the error is shown; after a success it is left
        // saying "hotovo".
        context_.messages.clear_wait();
        context_.messages.message(e.message(), title, MessageIcon::stop);
    }
    go_to(employees_.is_empty() ? -1 : 0);
}

// Looks for an employee by number and goes to the first match. Empty input and a number that isn't
// found get different messages, and both leave the present employee on the screen.
void NoticeScreen::Cmdfind_Click()
{
    if (editing_)
        return;
    const QString typed = context_.messages.input_box(
        { kiv::social::find_prompt, QStringLiteral("Hledání"), {}, false });
    if (typed.trimmed().isEmpty()) {
        context_.messages.message(kiv::social::nothing_to_find, title, MessageIcon::information);
        return;
    }
    const int number = kiv::common::typed_number(typed);
    // The test for 0 keeps input that yields no usable number from matching a row; it ends in the
    // "not found" message instead.
    for (int i = 0; i < employees_.row_count(); ++i)
        if (number != 0 && employees_.value(i, u"cprac").integer() == number) {
            go_to(i);
            return;
        }
    context_.messages.message(kiv::social::not_found_text(typed), title, MessageIcon::information);
}

// Loads the employer's data from the settings into the second page, replacing whatever was in the
// boxes. Printing and opening the export page both call it, so changes typed there last until the
// next of either.
void NoticeScreen::nastav()
{
    const NoticeEmployer e = read_notice_employer(
        kiv::personnel::read_settings(*context_.session), context_.globals.gloprmajitel);
    block.value(QStringLiteral("gloprmajitel"))->setText(e.name);
    block.value(QStringLiteral("ic"))->setText(e.ic);
    block.value(QStringLiteral("dic"))->setText(e.dic);
    block.value(QStringLiteral("ulice"))->setText(e.street);
    block.value(QStringLiteral("cpop"))->setText(e.number);
    block.value(QStringLiteral("psc"))->setText(e.postcode);
    block.value(QStringLiteral("mesto"))->setText(e.town);
    block.value(QStringLiteral("vs"))->setText(e.vs);
    block.value(QStringLiteral("stat"))->setText(e.stat);
    block.value(QStringLiteral("stat1"))->setText(e.stat1);
    block.value(QStringLiteral("okr"))->setText(e.okr);
}

// The reverse of `nastav`: collects the employer from the boxes as they stand, so a value
// corrected on the page reaches the file without being written to the settings here.
NoticeEmployer NoticeScreen::employer_block() const
{
    NoticeEmployer e;
    const auto v = [&](const char* name) { return block.value(QString::fromLatin1(name))->text(); };
    e.name = v("gloprmajitel");
    e.ic = v("ic");
    e.dic = v("dic");
    e.street = v("ulice");
    e.number = v("cpop");
    e.postcode = v("psc");
    e.town = v("mesto");
    e.vs = v("vs");
    e.stat = v("stat");
    e.stat1 = v("stat1");
    e.okr = v("okr");
    return e;
}

// Prints the notices from the database rows, not from the boxes on the page. `nastav` has to run
// first, because the employer's print variables are taken from the second page, which may not have
// been filled yet.
void NoticeScreen::Cmdprint_Click()
{
    context_.messages.message(
        QStringLiteral("Vytisknou se jen označené karty "), title, MessageIcon::information);
    nastav();
    const bool onz_screen = kind_ == Kind::start_of_employment;
    const db::ResultSet rows
        = onz_screen ? tonz_rows(*context_.session) : tnepo_rows(*context_.session);
    // The layout prints also without a chosen notice.
    report::ResultSetSource source(rows);
    source.set_prints_when_empty(true);
    report_output::print_on_paper({ this, notice_print_variables(employer_block()), {} }, source,
        onz_screen ? QStringLiteral("tonz") : QStringLiteral("tnepo"));
}

// Opens the employer page with fresh settings; the file itself is written later by `Cmdxml_Click`.
// It isn't available during an edit, so the export doesn't start with unsaved values in the boxes.
void NoticeScreen::Cmdexport_Click()
{
    if (!gloprkiv_ || editing_)
        return;
    nastav();
    pages_->setCurrentIndex(1);
    block.value(QStringLiteral("gloprmajitel"))->setFocus();
}

void NoticeScreen::Cmdzpet_Click()
{
    pages_->setCurrentIndex(0);
}

// Writes the XML file of the screen's kind. The message with the path follows the write, so a
// refusal, which arrives as an exception, skips it and shows its own reason instead.
void NoticeScreen::Cmdxml_Click()
{
    const NoticeEmployer e = employer_block();
    try {
        if (kind_ == Kind::start_of_employment) {
            bool number = false;
            const int first = Txtveta->text().trimmed().toInt(&number);
            // "1" and " 12 " pass; an empty box, "0", "-3" and "1,5" are refused, and the focus
            // returns to the box before anything is written.
            if (!number || first < 1) {
                context_.messages.message(veta_refused, title, MessageIcon::stop);
                Txtveta->setFocus();
                return;
            }
            write_onz_file(*context_.session, gloprkiv_, e, context_.clock.today(), first);
            context_.messages.message(
                file_written_text(onz_file_path()), title, MessageIcon::information);
        } else {
            write_nepo_file(*context_.session, gloprkiv_, e, context_.clock.today());
            context_.messages.message(
                file_written_text(nepo_file_path()), title, MessageIcon::information);
        }
    } catch (const kiv::xml::XmlRefused& x) {
        context_.messages.message(x.message(), title, MessageIcon::stop);
    }
}

bool NoticeScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the tick box while editing goes on to "Uložit".
    if (watched == Chkvyber && event->type() == QEvent::FocusOut && editing_)
        Cmdsave1->setFocus();
    // The event is passed on, so the tick box still handles its own loss of focus.
    return frm9_prazdny::eventFilter(watched, event);
}

void NoticeScreen::done(int result)
{
    // A notice being edited is stored when the screen closes, as when moving on; a typed value
    // that cannot be stored keeps the screen open on its box.
    if (!store_edit())
        return;
    frm9_prazdny::done(result);
}

namespace {

// Shared opening of both screens. The session is tested before the guard, which dereferences it.
// Null tells the caller that no screen was opened, either for want of a session or because the
// month-13 guard said no.
template <class Screen> libs::BaseForm* open_screen(common::AppContext& context)
{
    if (!context.session || !kiv::inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new Screen(context);
    libs::open_work_form(form);
    return form;
}

} // namespace

libs::BaseForm* open_pnemocpoj_hlaseni(common::AppContext& context)
{
    return open_screen<pnemocpoj_hlaseni>(context);
}

libs::BaseForm* open_onz(common::AppContext& context)
{
    return open_screen<onz>(context);
}

} // namespace kiv::social::forms

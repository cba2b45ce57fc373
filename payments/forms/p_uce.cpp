/*
 * Edits the posting rules of `uctop` and builds, corrects, compares and prints the accounting
 * document made from them. Rule changes go through RuleEditor and document corrections through
 * correct_document_line(); the form passes on what was typed and repaints. Refresh() ends most
 * rule actions: show_rule() copies the current record into the controls while `showing_` is set,
 * then lock() enables them by the editing state and the user's right. Init() opens the tables and
 * creates `editor_`, so the controls built earlier test for it before using it.
 */
#include "payments/forms/p_uce.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "payments/core/infokiv.h"
#include "payments/core/posting_build.h"
#include "payments/core/posting_rules.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kiv::payments::forms {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using decimal::Decimal;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

// The editor's boxes: field, caption.
const std::pair<const char*, const char*> editor_boxes[] = { { "kod", "Účetní deník" },
    { "ucetj", "Účetní jednotka, pokud nezadáte nic přiřadí se účetní jednotka z personalistiky" },
    { "synt", "Účet (synt.,anal.)" }, { "anal", "" }, { "strd", "Středisko" }, { "text", "Text" },
    { "md", "MD nebo DAL (M/D)" }, { "oznac", "Datové pole, nebo součet datových polí" },
    { "vs1", "Var.symbol" }, { "ks1", "Konst.symbol" }, { "podminka", "" } };

// The combos take their rows on the editor page in this order.
const RuleCombo all_combos[] = { RuleCombo::source, RuleCombo::kind, RuleCombo::category,
    RuleCombo::grouping, RuleCombo::sign, RuleCombo::deduction };

// The column numbers follow DocumentModel::captions(). set_line_value() and document_fields() must
// keep the same order, because setData() uses one column number for all of them.
QString line_value(const DocumentLine& l, int column)
{
    switch (column) {
    case 0:
        return l.ucetj;
    case 1:
        return l.kod;
    case 2:
        return l.mes;
    case 3:
        return l.strd;
    case 4:
        return l.ucet;
    case 5:
        return l.md.to_text(2);
    // setData() compares typed text with this two-decimal form, so typing a bare 5 over an amount
    // of five counts as a change and is stored again.
    case 6:
        return l.dl.to_text(2);
    case 7:
        return l.text;
    case 8:
        return l.cdok;
    case 9:
        return l.cpol;
    }
    return {};
}

// Repeats an accepted correction in the row held in memory, so that the document need not be read
// again after each cell. Texts lose the blanks at both ends.
void set_line_value(DocumentLine& l, int column, const QString& typed)
{
    QString text = typed;
    while (text.endsWith(u' '))
        text.chop(1);
    switch (column) {
    case 0:
        l.ucetj = text.trimmed();
        break;
    case 1:
        l.kod = text.trimmed();
        break;
    case 2:
        l.mes = text.trimmed();
        break;
    case 3:
        l.strd = text.trimmed();
        break;
    case 4:
        l.ucet = text.trimmed();
        break;
    case 5:
        // Typed text that does not parse as a number is shown as zero.
        l.md = Decimal::parse(typed).value_or(Decimal(0));
        break;
    case 6:
        l.dl = Decimal::parse(typed).value_or(Decimal(0));
        break;
    case 7:
        l.text = text.trimmed();
        break;
    case 8:
        l.cdok = text.trimmed();
        break;
    case 9:
        l.cpol = text.trimmed();
        break;
    }
}

// The plain window of "Rozdíl": the unbalanced groups, kept while it is open.
class DifferenceWindow : public QDialog
{
public:
    // The list keeps only a pointer to its set, so the window takes the rows over and holds them
    // itself.
    DifferenceWindow(db::ResultSet rows, QWidget* parent)
        : QDialog(parent)
        , rows_(std::move(rows))
    {
        setObjectName(QStringLiteral("Frmrozdil"));
        setWindowTitle(QStringLiteral("Rozdíl"));
        // Closing the window deletes it together with its rows; p_uce clears `Frmrozdil` when that
        // happens.
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        auto* list = new ListView(this);
        list->setObjectName(QStringLiteral("Grdrozdil"));
        layout->addWidget(list);
        list->show_set(&rows_,
            { { QStringLiteral("ucetj"), QStringLiteral("ucetj") },
                { QStringLiteral("kod"), QStringLiteral("kod") },
                { QStringLiteral("cdok"), QStringLiteral("cdok") },
                { QStringLiteral("md"), QStringLiteral("md") },
                { QStringLiteral("dl"), QStringLiteral("dl") } });
        resize(480, 300);
    }
    const db::ResultSet& rows() const { return rows_; }

private:
    db::ResultSet rows_;
};

} // namespace

// --- DocumentModel ---------------------------------------------------------------------------

DocumentModel::DocumentModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// One caption for each entry of document_fields(), in the same order. Init() reads both lists by
// one index for the export columns, so a field added there needs its caption here.
const QStringList& DocumentModel::captions()
{
    static const QStringList c { QStringLiteral("Ucetj"), QStringLiteral("Kod"),
        QStringLiteral("Mes"), QStringLiteral("Strd"), QStringLiteral("Ucet"), QStringLiteral("Md"),
        QStringLiteral("Dl"), QStringLiteral("Text"), QStringLiteral("Cdok"),
        QStringLiteral("Cpol") };
    return c;
}

// The reset makes an attached view drop its current cell, which is why reload_document() chooses
// the first one afterwards.
void DocumentModel::set_rows(QList<DocumentRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// No signal is needed, because the view asks flags() again when an edit starts.
void DocumentModel::set_editable(bool on)
{
    editable_ = on;
}

int DocumentModel::rowCount(const QModelIndex& parent) const
{
    // The rows have no children, so a valid parent gives zero.
    return parent.isValid() ? 0 : int(rows_.size());
}

int DocumentModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(captions().size());
}

QVariant DocumentModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return line_value(rows_[index.row()].line, index.column());
    // Columns 5 and 6 are the amounts `md` and `dl`.
    if (role == Qt::TextAlignmentRole && (index.column() == 5 || index.column() == 6))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Writes to the table first and to memory second: the row changes only after `correct_` has
// returned an empty reason. On false the cell goes on showing its old value. Without a callback
// nothing can be edited.
bool DocumentModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !editable_ || !index.isValid() || index.row() >= rows_.size()
        || !correct_)
        return false;
    const QString typed = value.toString();
    // Leaving a cell as it was ends here, so it causes no write and no message.
    if (typed == line_value(rows_[index.row()].line, index.column()))
        return false;
    // The record number identifies the line in the table, while the column only selects the
    // field's name. The grid's row position is never passed on.
    const QString why
        = correct_(rows_[index.row()].recno, document_fields().at(index.column()), typed);
    if (!why.isEmpty())
        return false;
    set_line_value(rows_[index.row()].line, index.column(), typed);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags DocumentModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DocumentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return captions().value(section);
    // Rows are numbered from 1, so section 0 shows 1.
    return section + 1;
}

// --- p_uce -----------------------------------------------------------------------------------

p_uce::p_uce(PrintDocument print, QWidget* parent)
    : frm9bez_gridu(parent)
    , print_(std::move(print))
{
    setObjectName(QStringLiteral("p_uce"));
    setWindowTitle(QStringLiteral("Aplikace pro vytvoření účetního dokladu"));
    auto* layout = new QVBoxLayout(content());
    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    layout->addWidget(Pgf1);
    // The order of these calls fixes the page numbers used further on: 0 the list, 1 the rule
    // editor, 2 the document, 3 the legend.
    build_list_page();
    build_editor_page();
    build_document_page();
    build_legend_page();

    Cmdkopie = new libs::cmdcopy(this);
    Cmdkopie->setObjectName(QStringLiteral("Cmdkopie"));
    Cmdkopie->setText(QStringLiteral("Kopie"));
    Cmdkopie->setToolTip(QStringLiteral("Kopie řádky"));
    Cmdkopie->setStatusTip(QStringLiteral("Kopie řádky"));
    Cmdkopie->set_click([this] { Cmdkopie_Click(); });
    Cmdprint1 = new libs::cmdprint(this);
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    Cmdprint1->setText(QStringLiteral(" Tisk"));
    Cmdprint1->set_click([this] { Cmdprint1_Click(); });
    // Each button goes in before the last item of the row. With four items `Cmdkopie` gets
    // position 3 and `Cmdprint1` then position 4, so the item that was last stays last.
    for (QWidget* b : std::initializer_list<QWidget*> { Cmdkopie, Cmdprint1 })
        button_row()->insertWidget(button_row()->count() - 1, b);

    // The signal reports clicks on the tab bar only. Handlers that switch to the editor with
    // setCurrentIndex(1) do not pass through here and call Refresh() themselves.
    connect(Pgf1, &QTabWidget::tabBarClicked, this, [this](int index) {
        // The tab of the editor fills the display texts from the current rule.
        if (index == 1 && editor_ && Pgf1->isTabEnabled(1)) {
            editor_->napln();
            show_rule();
        }
    });
}

p_uce::~p_uce() = default;

// The grid stays without data here; Init() gives it its cursor and columns once `uctop` is open.
void p_uce::build_list_page()
{
    libs::pag* page = Pgf1->add_page(QStringLiteral("Seznam účtů"));
    auto* layout = new QVBoxLayout(page);
    Grd1 = new libs::grd(page);
    Grd1->setObjectName(QStringLiteral("Grd1"));
    layout->addWidget(Grd1);
}

// Lays out one row per entry of `editor_boxes`, then one row per combo. It runs in the
// constructor, before `editor_` exists, so each handler connected here tests for it when it is
// called.
void p_uce::build_editor_page()
{
    libs::pag* page = Pgf1->add_page(QStringLiteral("Editace účtů"));
    auto* grid = new QGridLayout(page);
    // The declaration alone is enough here, as no table is open yet. It limits each box to the
    // width of its field; for a field it does not contain, no limit is set.
    const kiv::db::TableDecl decl = uctop_table();
    int row = 0;
    for (const auto& [field_name, caption] : editor_boxes) {
        const QString field = QString::fromLatin1(field_name);
        auto* box = new libs::txt(page);
        box->setObjectName(QStringLiteral("Txt") + field);
        box->lautomaxlength = false;
        if (const kiv::db::Field* f = decl.find_field(field))
            box->set_max_length(f->width);
        boxes_.insert(field, box);
        // Every keystroke goes to the editor at once, not only on leaving the box. textEdited is
        // not emitted for setText(), and `showing_` guards against the form's own filling as well.
        connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            if (!showing_ && editor_)
                editor_->set_field(field, text);
        });
        // Shares the row of `synt`: that box was put in row 2 and `row` is now 3, so `anal` goes
        // to row 2, column 2. It must therefore directly follow `synt` in `editor_boxes`. The
        // `continue` leaves `row` at 3 for the next box.
        if (field == u"anal") {
            grid->addWidget(box, row - 1, 2);
            continue;
        }
        if (field == u"podminka") {
            Lblfiltr = new libs::lbl(
                QStringLiteral("Filtr pro výpočet (výraz nad sloupci zdroje: čísla s "
                               "desetinnou tečkou, texty v uvozovkách, + - * /, = <> < "
                               "> <= >=, and, or, not)"),
                page);
            // Wrapped, so the page fits the width of a small screen.
            Lblfiltr->setWordWrap(true);
            grid->addWidget(Lblfiltr, row, 0);
        } else {
            auto* label = new libs::lbl(QString::fromUtf8(caption), page);
            label->setWordWrap(true);
            grid->addWidget(label, row, 0);
        }
        grid->addWidget(box, row, 1);
        if (field == u"oznac") {
            auto* sources = new libs::lbl(QStringLiteral("u mezd  - C_NAHRAJ1 (po lidech), "
                                                         "C_NAHRAJ2 (po střed.), C_NAHRAJ3 "
                                                         "(celkem)"),
                page);
            sources->setWordWrap(true);
            grid->addWidget(sources, row, 2);
        }
        if (field == u"strd") {
            Chkstr_ne = new libs::chk(QStringLiteral("Bez střediska"), page);
            Chkstr_ne->setObjectName(QStringLiteral("Chkstr_ne"));
            grid->addWidget(Chkstr_ne, row, 2);
        }
        if (field == u"text") {
            Chkjm = new libs::chk(
                QStringLiteral("Přidávat k textu i jména (pouze u seskupení po zaměstnanci"), page);
            Chkjm->setObjectName(QStringLiteral("Chkjm"));
            grid->addWidget(Chkjm, row, 2);
        }
        ++row;
    }
    // Both check boxes were created in the loop above, beside `strd` and `text`. Taking either
    // entry out of `editor_boxes` would leave its pointer without a widget here.
    connect(Chkstr_ne, &QCheckBox::clicked, this, [this](bool on) {
        if (!showing_ && editor_)
            editor_->set_field(QStringLiteral("str_ne"), db::Value(on));
        // Reads the mark back from the record, so the box shows what is stored there and not
        // merely what was clicked.
        show_rule();
    });
    connect(Chkjm, &QCheckBox::clicked, this, [this](bool on) {
        if (!showing_ && editor_)
            editor_->set_field(QStringLiteral("jm"), db::Value(on));
        show_rule();
    });

    for (RuleCombo which : all_combos) {
        auto* c = new libs::cbo(page);
        c->setObjectName(QStringLiteral("Cbo") + combo_field(which));
        // The prompt is entry 0, so the real choices start at index 1. choose() receives the index
        // counted with the prompt.
        c->addItem(combo_prompt(which));
        for (const ComboItem& item : combo_items(which))
            c->addItem(item.caption, item.code);
        c->setCurrentIndex(0);
        combos_.insert(int(which), c);
        auto* shown = new libs::txt(page);
        shown->setObjectName(QStringLiteral("Txtshow") + combo_field(which));
        shown->lautomaxlength = false;
        shown->setReadOnly(true);
        displays_.insert(int(which), shown);
        grid->addWidget(c, row, 0);
        grid->addWidget(shown, row, 1);
        ++row;
        // Passes the choice to the editor, then repaints, because the display text beside the
        // combo comes from the editor. lock() follows since it asks names_enabled() again, which
        // decides about `Chkjm`.
        connect(c, &libs::cbo::Valid, this, [this, which, c] {
            if (!editor_ || showing_)
                return;
            editor_->choose(which, c->currentIndex());
            show_rule();
            lock(editor_->editing());
        });
    }
    // The sign has no display text: its box shows the sign itself.
    Txtplus = displays_.value(int(RuleCombo::sign));

    Cmdsave1 = new libs::cmdsave(page);
    Cmdsave1->setObjectName(QStringLiteral("Cmdsave1"));
    Cmdsave1->setText(QStringLiteral(" &Uložit"));
    Cmdsave1->set_click([this] { Cmdsave1_Click(); });
    grid->addWidget(Cmdsave1, row, 1);
}

void p_uce::build_document_page()
{
    libs::pag* page = Pgf1->add_page(QStringLiteral("Vytvoření účetního dokladu"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new libs::lbl(QStringLiteral("Měsíc"), page));
    Txtmesic = new libs::txt(page);
    Txtmesic->setObjectName(QStringLiteral("Txtmesic"));
    Txtmesic->lautomaxlength = false;
    Txtmesic->set_max_length(2);
    Txtmesic->setMaximumWidth(40);
    // Keeps the month as it is typed; Cmdvytvorit_Click() hands this text to build_document().
    connect(Txtmesic, &QLineEdit::textEdited, this, [this](const QString& t) { mesic_ = t; });
    top->addWidget(Txtmesic);
    Cmdvytvorit = new libs::cmd(QStringLiteral("Vytvořit doklad"), page);
    Cmdvytvorit->setObjectName(QStringLiteral("Cmdvytvorit"));
    Cmdrozdil = new libs::cmd(QStringLiteral("Rozdíl"), page);
    Cmdrozdil->setObjectName(QStringLiteral("Cmdrozdil"));
    // Starts disabled and is switched by the balance found after a build or an accepted
    // correction. lock() does not touch it.
    Cmdrozdil->setEnabled(false);
    Cmdexcel = new libs::gridtoexcel(page);
    Cmdexcel->setObjectName(QStringLiteral("Cmdexcel"));
    top->addWidget(Cmdvytvorit);
    top->addWidget(Cmdrozdil);
    top->addWidget(Cmdexcel);
    top->addStretch(1);
    layout->addLayout(top);
    Grddoklad = new QTableView(page);
    Grddoklad->setObjectName(QStringLiteral("Grddoklad"));
    doklad_ = new DocumentModel(Grddoklad);
    Grddoklad->setModel(doklad_);
    Grddoklad->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(Grddoklad);
    connect(Cmdvytvorit, &QPushButton::clicked, this, [this] { Cmdvytvorit_Click(); });
    connect(Cmdrozdil, &QPushButton::clicked, this, [this] { Cmdrozdil_Click(); });

    // Called from DocumentModel::setData(). An empty return accepts the cell; any other text is
    // shown here and returned, so that the model keeps its old value. A DbError is turned into
    // such a text and does not leave the edit as an exception.
    doklad_->set_correct([this](std::int64_t recno, const QString& field, const QString& typed) {
        QString why;
        try {
            why = correct_document_line(*session(), recno, field, typed, right());
            if (why.isEmpty()) {
                // A correction may unbalance the document or balance it again.
                Cmdrozdil->setEnabled(!document_balanced(*session()));
                return why;
            }
        } catch (const db::DbError& e) {
            why = e.message();
        }
        libs::messages().message(why, hlaseni, MessageIcon::stop);
        return why;
    });
}

void p_uce::build_legend_page()
{
    libs::pag* page = Pgf1->add_page(QStringLiteral("Popis položek"));
    auto* outer = new QVBoxLayout(page);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    auto* grid = new QGridLayout(inner);
    int row = 0;
    grid->addWidget(new libs::lbl(QStringLiteral("NÁZEV DATOVÉHO POLE"), inner), row++, 1);
    bool hours_shown = false;
    for (const LegendRow& r : legend_rows()) {
        // The heading is added once, before the first row marked `hours`. It introduces the right
        // rows only while these stand together in legend_rows().
        if (r.hours && !hours_shown) {
            grid->addWidget(new libs::lbl(QStringLiteral("Hodiny :"), inner), row++, 0);
            hours_shown = true;
        }
        auto* caption = new libs::lbl(r.caption, inner);
        if (!r.tool_tip.isEmpty()) {
            caption->setToolTip(r.tool_tip);
            caption->setStatusTip(r.tool_tip);
        }
        grid->addWidget(caption, row, 0);
        grid->addWidget(new libs::lbl(r.data_field, inner), row, 1);
        ++row;
    }
    scroll->setWidget(inner);
    outer->addWidget(scroll);
}

// Read from the application context at each call and not kept, so a changed right counts from the
// next action on. Without a context the answer is no.
bool p_uce::right() const
{
    const common::AppContext* context = libs::app_context();
    return context && context->globals.gloprkiv;
}

// The order matters: the cursor `uctop_` must be open before the editor and the list are tied to
// it. A DbError is shown and skips the remaining steps, so `editor_` may stay null while the form
// still appears.
void p_uce::Init()
{
    frm9bez_gridu::Init();
    common::MessagePort& port = libs::messages();
    if (!session())
        return; // no data set chosen: nothing to show
    try {
        const common::AppContext* context = libs::app_context();
        // The main folder wins when it is set, otherwise the program folder is used; without a
        // context the path is empty.
        const QString folder = context
            ? (context->globals.gcmaindir.isEmpty() ? context->program_folder
                                                    : context->globals.gcmaindir)
            : QString();
        const PostingOpening opening = open_posting(*session(), folder, right());
        setWindowTitle(opening.caption);
        mesic_ = opening.mesic;
        period_ = opening.period;
        Txtmesic->setText(mesic_);

        // Only `uctop_` is opened with table buffering, for the rule editor. `upol_` serves the
        // export button, while corrections of the document go through the session.
        uctop_ = open_table(QStringLiteral("uctop"), db::BufferMode::table);
        upol_ = open_table(QStringLiteral("upol"));
        select(uctop_);
        // The editor saves through this callback. ulozit_ok() takes no table, so the cursor to be
        // saved is selected first.
        editor_ = std::make_unique<RuleEditor>(uctop_, port, [this](db::Cursor& table) {
            select(table);
            return ulozit_ok();
        });
        QList<std::pair<QString, QString>> orders;
        for (const db::Tag& t : uctop_.declaration().tags()) {
            // Offers at most 20 tags: of 25 declared, the last five would not appear among the
            // orders.
            if (orders.size() == 20)
                break;
            orders.append({ t.name, t.name });
        }
        set_orders(orders);
        Grd1->set_cursor(uctop_,
            { { QStringLiteral("synt"), QStringLiteral("Synt") },
                { QStringLiteral("anal"), QStringLiteral("Anal") },
                { QStringLiteral("text"), QStringLiteral("Text") },
                { QStringLiteral("md"), QStringLiteral("Md") },
                { QStringLiteral("oznac"), QStringLiteral("Datové pole") },
                { QStringLiteral("seskup"), QStringLiteral("Seskupení") } });
        QList<db::GridColumn> columns;
        for (int c = 0; c < document_fields().size(); ++c)
            columns.append({ document_fields()[c], DocumentModel::captions()[c] });
        Cmdexcel->set_table(upol_, columns);
        uctop_.first();
        reload_document();
    } catch (const db::DbError& e) {
        port.message(e.message(), hlaseni, MessageIcon::stop);
    }
    Pgf1->setCurrentIndex(0);
    Refresh();
    Grd1->focus_first_column();
}

// Returns true when the form may close. After a refusal Refresh() runs before the focus is set,
// because a control that is still disabled cannot take it.
bool p_uce::ask_before_closing()
{
    // A rule being added or edited is not lost or kept without asking.
    if (!editor_ || editor_->may_close(right()))
        return true;
    Refresh();
    focus_control(editor_->last_refusal().control);
    return false;
}

// A shutdown of the program asks the same question as closing the window.
bool p_uce::may_shut_down()
{
    return ask_before_closing();
}

void p_uce::closeEvent(QCloseEvent* event)
{
    if (!ask_before_closing()) {
        event->ignore();
        return;
    }
    frm9bez_gridu::closeEvent(event);
}

// Copies the current record of `uctop_` into the controls. `showing_` is set meanwhile, so that
// handlers set off by the filling do not write the values back as the user's edits.
void p_uce::show_rule()
{
    if (!editor_)
        return;
    showing_ = true;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        it.value()->setText(uctop_.text(it.key()));
    Chkjm->setChecked(uctop_.logical(u"jm"));
    Chkstr_ne->setChecked(uctop_.logical(u"str_ne"));
    // These texts are kept by the editor, not read from the record here. After a move to another
    // rule napln() must have refilled them first.
    const RuleTexts& t = editor_->texts();
    display(RuleCombo::source)->setText(t.text_u_vybert);
    display(RuleCombo::kind)->setText(t.text_druh_pom);
    display(RuleCombo::category)->setText(t.text_prac_kat);
    display(RuleCombo::grouping)->setText(t.t_seskup);
    display(RuleCombo::deduction)->setText(t.text_srazky);
    Txtplus->setText(uctop_.text(u"plus"));
    showing_ = false;
}

// While a rule is edited, moving, ordering, finding and closing are disabled and only Save is
// open; otherwise it is the reverse. Adding, editing, deleting and copying need the right as well.
void p_uce::lock(bool editing)
{
    const bool r = right();
    for (QWidget* w : std::initializer_list<QWidget*> { Cmdnew1, Cmdedit1, Cmddelete1, Cmdkopie })
        w->setEnabled(!editing && r);
    for (QWidget* w : std::initializer_list<QWidget*> {
             Cbo1, Cmdfind1, Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1, Cmdclose1 })
        w->setEnabled(!editing);
    Cmdsave1->setEnabled(editing);
    // The document page must be shut during an edit, because building a document moves `uctop_` to
    // its first record. The legend, page 3, stays open.
    Pgf1->setTabEnabled(0, !editing);
    Pgf1->setTabEnabled(2, !editing);
    for (libs::txt* b : std::as_const(boxes_)) {
        b->setReadOnly(!editing);
        b->setEnabled(editing);
    }
    for (libs::cbo* c : std::as_const(combos_))
        c->setEnabled(editing);
    Chkstr_ne->set_read_only(!editing);
    Chkstr_ne->setEnabled(editing);
    Chkjm->set_read_only(!editing);
    // The editor alone decides whether the names can be chosen, so this box can stay disabled even
    // during an edit.
    Chkjm->setEnabled(editor_ && editor_->names_enabled());
    // Building and correcting the document depend on the right, not on whether a rule is being
    // edited.
    Cmdvytvorit->setEnabled(r);
    doklad_->set_editable(r);
}

// Filling comes before locking. Without an editor, after a failed opening or with no data set, the
// rule controls are left as they were built.
void p_uce::Refresh()
{
    frm9bez_gridu::Refresh();
    if (!editor_)
        return;
    show_rule();
    lock(editor_->editing());
}

// Leads the user to the control named by the editor's last refusal. For `none` it returns before
// the page is switched, so the user stays where he was.
void p_uce::focus_control(RuleControl control)
{
    QWidget* target = nullptr;
    switch (control) {
    case RuleControl::none:
        return;
    case RuleControl::oznac:
        target = box(QStringLiteral("oznac"));
        break;
    case RuleControl::u_vybert:
        target = combo(RuleCombo::source);
        break;
    case RuleControl::druh_pom:
        target = combo(RuleCombo::kind);
        break;
    case RuleControl::seskup:
        target = combo(RuleCombo::grouping);
        break;
    case RuleControl::md:
        target = box(QStringLiteral("md"));
        break;
    case RuleControl::synt:
        target = box(QStringLiteral("synt"));
        break;
    case RuleControl::kod:
        target = box(QStringLiteral("kod"));
        break;
    case RuleControl::podminka:
        target = box(QStringLiteral("podminka"));
        break;
    }
    // The page comes first, so that the control is visible when it receives the focus.
    Pgf1->setCurrentIndex(1);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

// Reads the whole document again and drops the rows held so far. It needs an open session. An
// empty document has no cell to choose.
void p_uce::reload_document()
{
    doklad_->set_rows(document_rows(*session()));
    if (doklad_->rowCount() > 0)
        Grddoklad->setCurrentIndex(doklad_->index(0, 0));
}

// When the editor refuses, nothing on the screen changes. Otherwise Refresh() must come before
// setFocus(): it unlocks the boxes, and a disabled box would not take the focus.
void p_uce::Cmdnew1_Click()
{
    if (!editor_ || !editor_->new_rule(right()))
        return;
    Refresh();
    Pgf1->setCurrentIndex(1);
    box(QStringLiteral("kod"))->setFocus(Qt::OtherFocusReason);
}

void p_uce::Cmdedit1_Click()
{
    if (!editor_ || !editor_->edit_rule(right()))
        return;
    Refresh();
    Pgf1->setCurrentIndex(1);
    box(QStringLiteral("kod"))->setFocus(Qt::OtherFocusReason);
}

// A refused save repaints the form and puts the focus on the control that caused it, without
// resetting the combos.
void p_uce::Cmdsave1_Click()
{
    if (!editor_ || !editor_->editing())
        return;
    if (!editor_->save(right())) {
        Refresh();
        focus_control(editor_->last_refusal().control);
        return;
    }
    // After a save every combo shows its prompt again.
    showing_ = true;
    // With `showing_` set, a Valid signal raised by this reset would not be taken as a new choice
    // and could not change the saved rule.
    for (libs::cbo* c : std::as_const(combos_))
        c->setCurrentIndex(0);
    showing_ = false;
    Refresh();
}

// Passes the right on to the editor without testing it here. The form is repainted and the list
// gets the focus whether or not a rule was deleted; copying works the same way.
void p_uce::Cmddelete1_Click()
{
    if (!editor_)
        return;
    editor_->delete_rule(right());
    Refresh();
    focus_list();
}

void p_uce::Cmdkopie_Click()
{
    if (!editor_)
        return;
    editor_->copy_rule(right());
    Refresh();
    focus_list();
}

void p_uce::Cmdfind1_Click()
{
    if (!editor_)
        return;
    editor_->find();
    Refresh();
    focus_list();
}

// The base class moves the record, then napln() refills the editor's texts, and only then does
// Refresh() show them. Without napln() the texts beside the combos would still belong to the
// previous rule. The other three moves keep this order.
void p_uce::Cmdtop1_Click()
{
    frm9bez_gridu::Cmdtop1_Click();
    if (editor_)
        editor_->napln();
    Refresh();
}

void p_uce::Cmdskipplus1_Click()
{
    frm9bez_gridu::Cmdskipplus1_Click();
    if (editor_)
        editor_->napln();
    Refresh();
}

void p_uce::Cmdskipminus1_Click()
{
    frm9bez_gridu::Cmdskipminus1_Click();
    if (editor_)
        editor_->napln();
    Refresh();
}

void p_uce::Cmdbottom1_Click()
{
    frm9bez_gridu::Cmdbottom1_Click();
    if (editor_)
        editor_->napln();
    Refresh();
}

void p_uce::Cbo1_Valid()
{
    apply_chosen_order();
}

// The right, the period and the user's consent are settled before the build starts, so a refusal
// up to that point leaves the old document as it is.
void p_uce::Cmdvytvorit_Click()
{
    common::MessagePort& port = libs::messages();
    if (!right()) {
        port.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
        return;
    }
    // `period_` is dereferenced below, so a missing period has to end the action here.
    if (!period_) {
        port.message(QStringLiteral("V nastavení chybí řádek VO s aktuálním obdobím, doklad "
                                    "nelze vytvořit."),
            hlaseni, MessageIcon::stop);
        return;
    }
    // Month 13 is only announced; the user can still go on to the question below.
    if (period_->is_month_13())
        port.message(month_13_text(), hlaseni, MessageIcon::information);
    if (!port.confirm_destructive(
            QStringLiteral("Vytvořit nový doklad a stávající doklad vymazat ? "), hlaseni,
            MessageIcon::information))
        return;
    // A DbError puts its message into `r`, so a refusal and a database failure are reported by the
    // same branch below.
    BuildResult r;
    try {
        r = build_document(*session(), mesic_, *period_, right(),
            [&port](const QString& text) { port.show_wait(text); });
    } catch (const db::DbError& e) {
        r.message = e.message();
    }
    // Cleared before the result is examined, so no progress text stays on display behind an error
    // message.
    port.clear_wait();
    if (!r.built) {
        port.message(r.message, hlaseni, MessageIcon::stop);
        return;
    }
    uctop_.first();
    reload_document();
    Grddoklad->setFocus(Qt::OtherFocusReason);
    port.show_wait(QStringLiteral("Doklad dokončen "));
    // Rules that failed do not undo the build: the document has been replaced and is already
    // shown. Both this message and the one about the balance can follow a single build.
    if (!r.rule_errors.isEmpty())
        port.message(QStringLiteral("Tato pravidla nešlo vyhodnotit a nic nezaúčtovala:\n")
                + r.rule_errors.join(u'\n'),
            hlaseni, MessageIcon::stop);
    Cmdrozdil->setEnabled(!r.balanced);
    if (!r.balanced)
        port.message(unbalanced_text(), hlaseni, MessageIcon::stop);
    Refresh();
}

// The differences are computed at the click, from the document as stored at that moment.
void p_uce::Cmdrozdil_Click()
{
    try {
        auto* window = new DifferenceWindow(document_differences(*session()), this);
        Frmrozdil = window;
        // The window deletes itself on closing, so the pointer is cleared to keep it from
        // dangling.
        connect(window, &QObject::destroyed, this, [this] { Frmrozdil = nullptr; });
        // Blocks this form while the window is open, so the document cannot be corrected in the
        // grid behind the rows shown.
        window->setWindowModality(Qt::WindowModal);
        window->show();
    } catch (const db::DbError& e) {
        libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
    }
}

// Prints rows read from the session, not the grid's contents. An empty document gives a message
// instead, and without a `print_` callback nothing happens. `c_tisk` lives only until this method
// returns.
void p_uce::Cmdprint1_Click()
{
    common::MessagePort& port = libs::messages();
    try {
        const db::ResultSet c_tisk = document_print_rows(*session());
        if (c_tisk.row_count() == 0) {
            port.message(QStringLiteral("Není co tisknout "), hlaseni, MessageIcon::information);
            return;
        }
        if (print_)
            print_(this, c_tisk);
    } catch (const db::DbError& e) {
        port.message(e.message(), hlaseni, MessageIcon::stop);
    }
}

} // namespace kiv::payments::forms

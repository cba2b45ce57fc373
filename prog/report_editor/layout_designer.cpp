/*
 * Builds the window in which a report layout is edited, saved as a user copy and previewed. The
 * canvas and the three property pages work on one LayoutEditor, so their edits share one undo
 * history. A change made in a control goes through the editor to after_edit(), which shows a
 * refusal and calls refresh(); this fills the controls again from the layout. While they are being
 * filled, filling_ is set so that their signals do not come back as edits. Closing the window goes
 * through may_close(), which offers to save.
 */
#include "prog/report_editor/layout_designer.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "platform/report/layout_choice.h"
#include "platform/report/layout_writer.h"
#include "platform/report/renderer.h"
#include "prog/report_editor/layout_canvas.h"
#include "prog/report_editor/print_rows_lookup.h"
#include "libs/report_output/output_services.h"
#include "libs/report_output/printed_rows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kiv::report_editor {

using report::BandKind;
using report::BandRef;
using report::Element;
using report::ElementKind;
using report::ElementRef;
using report::FormatKind;

namespace {

const QString title_text = QStringLiteral("Hlášení");

// Used for the captions and tooltips of the add buttons and for the kind shown on the element
// page, so the same word appears in each place.
QString kind_text(ElementKind kind)
{
    switch (kind) {
    case ElementKind::text:
        return QStringLiteral("Text");
    case ElementKind::column:
        return QStringLiteral("Sloupec");
    case ElementKind::variable:
        return QStringLiteral("Proměnná");
    case ElementKind::sum:
        return QStringLiteral("Součet");
    case ElementKind::count:
        return QStringLiteral("Počet");
    case ElementKind::page_number:
        return QStringLiteral("Číslo stránky");
    case ElementKind::line:
        return QStringLiteral("Čára");
    case ElementKind::box:
        return QStringLiteral("Rámeček");
    }
    return {};
}

// Also serves for font size and line thickness, which are not lengths on the page but need the
// same two decimals and the same signal behaviour. A value with more decimals is rounded for
// display only: an edit changes the field it belongs to and leaves the others as they were.
QDoubleSpinBox* mm_spin(const QString& name, QWidget* parent, double maximum = 10000)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, maximum);
    spin->setDecimals(2);
    spin->setSingleStep(0.5);
    // One edit when the value is entered, not one per typed digit.
    spin->setKeyboardTracking(false);
    return spin;
}

QComboBox* combo(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

QCheckBox* check(const QString& name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// A value that is not in the list gives index -1, which leaves the box with nothing selected
// instead of showing a wrong item.
void select_data(QComboBox* box, const QVariant& value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index);
}

// Puts `value` among the items when the list lacks it, and selects it.
void select_text(QComboBox* box, const QString& value)
{
    // MatchFixedString ignores case, so a name that differs from a listed one only in its capitals
    // selects that item and is not added a second time.
    int index = box->findText(value, Qt::MatchFixedString);
    if (index < 0) {
        box->addItem(value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// A sum carries the name of the column it adds up, so it counts as a source of column names too. A
// band the layout does not have adds nothing.
void collect_names(const std::optional<report::Band>& band, ElementKind kind, QStringList& out)
{
    if (!band)
        return;
    for (const Element& e : band->elements)
        if (e.kind == kind || (kind == ElementKind::column && e.kind == ElementKind::sum))
            out.append(e.name);
}

// Gathers the names the layout already uses, with repeats; the callers pass them on to
// sorted_unique().
QStringList names_in(const report::Layout& layout, ElementKind kind)
{
    QStringList out;
    collect_names(layout.page_header, kind, out);
    collect_names(layout.column_header, kind, out);
    collect_names(layout.detail, kind, out);
    collect_names(layout.summary, kind, out);
    collect_names(layout.page_footer, kind, out);
    for (const report::Group& g : layout.groups) {
        // The column a group breaks on need not be printed by any element, so it is taken from the
        // group itself.
        if (kind == ElementKind::column)
            out.append(g.column);
        collect_names(g.header, kind, out);
        collect_names(g.footer, kind, out);
    }
    return out;
}

// Trimming comes first, so that names made of spaces are dropped as empty and equal names match.
// Sorting without regard to case then puts equal names side by side, and comparing with the last
// one kept is enough: " Cena", "cena" and "Datum" give two names, with one spelling of the first.
QStringList sorted_unique(QStringList names)
{
    for (QString& n : names)
        n = n.trimmed();
    names.removeAll(QString());
    names.sort(Qt::CaseInsensitive);
    QStringList out;
    for (const QString& n : names)
        if (out.isEmpty() || out.back().compare(n, Qt::CaseInsensitive) != 0)
            out.append(n);
    return out;
}

// A file that cannot be opened gives the same result as an empty one.
QByteArray read_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Takes over the layout that has already been read; the path serves to work out the names of the
// standard report and of its user copy. The widgets are built first, then the canvas signals are
// connected, and the last step fills everything.
LayoutDesigner::LayoutDesigner(
    const QString& path, report::Layout layout, QString reports_folder, QWidget* parent)
    : QDialog(parent)
    , editor_(std::move(layout))
    , path_(path)
    , reports_folder_(std::move(reports_folder))
{
    setObjectName(QStringLiteral("designer"));
    standard_name_ = report::standard_file_name(reports_folder_, path_);
    // The content is remembered only if the file opened is the user copy itself. If the standard
    // report was opened while a copy exists, known_copy_ stays empty, and the first save asks
    // before it replaces a copy that has content. Canonical paths make two spellings of the same
    // file compare equal.
    if (QFileInfo(target_path()).canonicalFilePath() == QFileInfo(path_).canonicalFilePath())
        known_copy_ = read_file(path_);
    resize(1200, 800);

    auto* top = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    top->addLayout(tools);
    for (const ElementKind kind :
        { ElementKind::text, ElementKind::column, ElementKind::variable, ElementKind::sum,
            ElementKind::count, ElementKind::page_number, ElementKind::line, ElementKind::box }) {
        auto* add = new QPushButton(QStringLiteral("+ ") + kind_text(kind), this);
        // The number of the kind makes each object name unique.
        add->setObjectName(QStringLiteral("Cmdadd_%1").arg(int(kind)));
        add->setToolTip(QStringLiteral("Přidat do vybrané oblasti: %1").arg(kind_text(kind)));
        connect(add, &QPushButton::clicked, this, [this, kind] { add_element(kind); });
        tools->addWidget(add);
    }
    tools->addStretch();
    // Creates a button, stores it in the member passed by reference and appends it to the tool
    // row, so the order of the calls below is the order on screen.
    auto button = [this, tools](QPushButton*& member, const QString& name, const QString& caption) {
        member = new QPushButton(caption, this);
        member->setObjectName(name);
        tools->addWidget(member);
    };
    button(Cmddelete, QStringLiteral("Cmddelete"), QStringLiteral("Smazat prvek"));
    button(Cmdundo, QStringLiteral("Cmdundo"), QStringLiteral("Zpět"));
    button(Cmdredo, QStringLiteral("Cmdredo"), QStringLiteral("Znovu"));
    button(Cmdpreview, QStringLiteral("Cmdpreview"), QStringLiteral("Náhled"));
    button(Cmdsave, QStringLiteral("Cmdsave"), QStringLiteral("Uložit (Ctrl+W)"));
    button(Cmddelete_copy, QStringLiteral("Cmddelete_copy"),
        QStringLiteral("Smazat uživatelskou kopii"));
    connect(Cmddelete, &QPushButton::clicked, this, &LayoutDesigner::delete_selected);
    connect(Cmdundo, &QPushButton::clicked, this, &LayoutDesigner::undo);
    connect(Cmdredo, &QPushButton::clicked, this, &LayoutDesigner::redo);
    connect(Cmdpreview, &QPushButton::clicked, this, &LayoutDesigner::preview);
    connect(Cmdsave, &QPushButton::clicked, this, [this] { save(); });
    connect(Cmddelete_copy, &QPushButton::clicked, this, &LayoutDesigner::delete_copy);
    auto* save_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(save_key, &QShortcut::activated, this, [this] { save(); });
    auto* undo_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    connect(undo_key, &QShortcut::activated, this, &LayoutDesigner::undo);
    auto* redo_key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
    connect(redo_key, &QShortcut::activated, this, &LayoutDesigner::redo);

    auto* middle = new QHBoxLayout;
    top->addLayout(middle, 1);
    // The canvas keeps a reference to editor_, not a layout of its own, so a change made through
    // the panel is there at its next repaint.
    canvas_ = new LayoutCanvas(editor_, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(canvas_);
    // The canvas has to keep the size it works out from the layout; a resizable scroll area would
    // stretch or squeeze it to the visible part.
    scroll->setWidgetResizable(false);
    canvas_->resize(canvas_->sizeHint());
    middle->addWidget(scroll, 1);
    panel_ = new QTabWidget(this);
    panel_->setObjectName(QStringLiteral("panel"));
    panel_->addTab(build_element_page(), QStringLiteral("Prvek"));
    panel_->addTab(build_band_page(), QStringLiteral("Oblast"));
    panel_->addTab(build_page_page(), QStringLiteral("Stránka"));
    panel_->setMinimumWidth(330);
    middle->addWidget(panel_);
    Lblstate = new QLabel(this);
    Lblstate->setObjectName(QStringLiteral("Lblstate"));
    top->addWidget(Lblstate);
    Lblstate->setText(QStringLiteral("Ukládá se jako %1 do adresáře REPORTS (Ctrl+W).")
                          .arg(QFileInfo(target_path()).fileName()));

    // A new selection changes what the element and band pages show. The page settings do not
    // depend on it, so they are left alone.
    connect(canvas_, &LayoutCanvas::selection_changed, this, [this] {
        fill_element();
        fill_band();
    });
    // The canvas has already made the edit, so only the refresh is needed here, not after_edit().
    connect(canvas_, &LayoutCanvas::edited, this, [this] { refresh(); });
    connect(canvas_, &LayoutCanvas::refused, this, &LayoutDesigner::tell);
    // Enter ends the typing of a value; it must not press a button of the window as well.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // The first fill comes when the controls and connections exist, because it sends
    // selection_changed from the canvas and reads nearly every control.
    refresh();
}

// Names the user copy even when the standard report was opened. The file need not exist yet.
QString LayoutDesigner::target_path() const
{
    return QDir(reports_folder_).filePath(report::user_copy_file_name(reports_folder_, path_));
}

// Creates the rows for all kinds of element once; fill_element() then shows those that fit the
// selected kind. Combo boxes use activated and check boxes clicked, which come from the user
// alone. Spin boxes use valueChanged, which setValue() sends as well, so their edits depend on the
// filling_ test in edit_element().
QWidget* LayoutDesigner::build_element_page()
{
    auto* page = new QWidget(this);
    element_page_ = page;
    auto* form = new QFormLayout(page);
    auto* kind = new QLabel(page);
    kind->setObjectName(QStringLiteral("Lblkind"));
    form->addRow(QStringLiteral("Druh"), kind);
    Txttext = new QLineEdit(page);
    Txttext->setObjectName(QStringLiteral("Txttext"));
    form->addRow(QStringLiteral("Text"), Txttext);
    Cbocolumn = combo(QStringLiteral("Cbocolumn"), page);
    form->addRow(QStringLiteral("Sloupec"), Cbocolumn);
    Cbovariable = combo(QStringLiteral("Cbovariable"), page);
    form->addRow(QStringLiteral("Proměnná"), Cbovariable);
    Cboformat = combo(QStringLiteral("Cboformat"), page);
    const std::pair<const char*, FormatKind> formats[] = { { "automaticky", FormatKind::automatic },
        { "text", FormatKind::text }, { "číslo", FormatKind::number },
        { "částka v Kč", FormatKind::amount_kc }, { "datum", FormatKind::date },
        { "datum a čas", FormatKind::date_time }, { "ano/ne", FormatKind::logical } };
    // The captions are plain char strings with Czech letters, so they must be read as UTF-8. The
    // enum value is stored as item data and cast back when the user picks an item.
    for (const auto& [text, value] : formats)
        Cboformat->addItem(QString::fromUtf8(text), int(value));
    form->addRow(QStringLiteral("Formát"), Cboformat);
    Spndecimals = new QSpinBox(page);
    Spndecimals->setObjectName(QStringLiteral("Spndecimals"));
    // The minimum of -1 stands for no number of decimals set, and the box shows the special text
    // in its place.
    Spndecimals->setRange(-1, 6);
    Spndecimals->setSpecialValueText(QStringLiteral("podle sloupce"));
    Spndecimals->setKeyboardTracking(false);
    form->addRow(QStringLiteral("Desetinná místa"), Spndecimals);
    Chkgrouping = check(QStringLiteral("Chkgrouping"), QStringLiteral("Oddělit tisíce"), page);
    form->addRow(QString(), Chkgrouping);
    Chkblank_zero = check(QStringLiteral("Chkblank_zero"), QStringLiteral("Nulu nezobrazit"), page);
    form->addRow(QString(), Chkblank_zero);
    Cboscope = combo(QStringLiteral("Cboscope"), page);
    Cboscope->addItem(
        QStringLiteral("skupinu (nuluje se s každou skupinou)"), int(report::Scope::group));
    Cboscope->addItem(
        QStringLiteral("stránku (nuluje se s každou stránkou)"), int(report::Scope::page));
    Cboscope->addItem(QStringLiteral("celou sestavu"), int(report::Scope::report));
    form->addRow(QStringLiteral("Počítá za"), Cboscope);
    Cbofamily = combo(QStringLiteral("Cbofamily"), page);
    Cbofamily->addItem(QStringLiteral("výchozí písmo sestavy"), QString());
    for (const QString& family : QFontDatabase::families())
        Cbofamily->addItem(family, family);
    form->addRow(QStringLiteral("Písmo"), Cbofamily);
    Spnsize = mm_spin(QStringLiteral("Spnsize"), page, 200);
    // The special text appears at the minimum, which is 0 here, the same value the canvas reads as
    // the default font size.
    Spnsize->setSpecialValueText(QStringLiteral("výchozí"));
    form->addRow(QStringLiteral("Velikost (body)"), Spnsize);
    Chkbold = check(QStringLiteral("Chkbold"), QStringLiteral("Tučně"), page);
    form->addRow(QString(), Chkbold);
    Chkitalic = check(QStringLiteral("Chkitalic"), QStringLiteral("Kurzíva"), page);
    form->addRow(QString(), Chkitalic);
    Cboalign = combo(QStringLiteral("Cboalign"), page);
    Cboalign->addItem(QStringLiteral("vlevo"), int(report::Align::left));
    Cboalign->addItem(QStringLiteral("na střed"), int(report::Align::center));
    Cboalign->addItem(QStringLiteral("vpravo"), int(report::Align::right));
    form->addRow(QStringLiteral("Zarovnání"), Cboalign);
    Spnx = mm_spin(QStringLiteral("Spnx"), page);
    form->addRow(QStringLiteral("X (mm)"), Spnx);
    Spny = mm_spin(QStringLiteral("Spny"), page);
    form->addRow(QStringLiteral("Y (mm)"), Spny);
    // This field and the next have two uses: width and height for most kinds, but the X and Y of
    // the end point for a line.
    Spnwidth = mm_spin(QStringLiteral("Spnwidth"), page);
    form->addRow(QStringLiteral("Šířka / konec X (mm)"), Spnwidth);
    Spnheight = mm_spin(QStringLiteral("Spnheight"), page);
    form->addRow(QStringLiteral("Výška / konec Y (mm)"), Spnheight);
    Spnthickness = mm_spin(QStringLiteral("Spnthickness"), page, 10);
    // Raising the minimum lifts the value from 0 to 0.01 and sends valueChanged. The connection is
    // made further down, so nothing reacts to it yet.
    Spnthickness->setMinimum(0.01);
    Spnthickness->setSingleStep(0.1);
    form->addRow(QStringLiteral("Tloušťka čáry (mm)"), Spnthickness);

    // editingFinished also comes when the field merely loses the focus. The modified flag tells
    // whether the user typed anything, so leaving the field untouched adds no undo step.
    connect(Txttext, &QLineEdit::editingFinished, this, [this] {
        if (Txttext->isModified())
            edit_element([this](Element& e) { e.text = Txttext->text(); });
        Txttext->setModified(false);
    });
    connect(Cbocolumn, &QComboBox::activated, this,
        [this] { edit_element([this](Element& e) { e.name = Cbocolumn->currentText(); }); });
    connect(Cbovariable, &QComboBox::activated, this,
        [this] { edit_element([this](Element& e) { e.name = Cbovariable->currentText(); }); });
    connect(Cboformat, &QComboBox::activated, this, [this] {
        edit_element(
            [this](Element& e) { e.format.kind = FormatKind(Cboformat->currentData().toInt()); });
    });
    connect(Spndecimals, &QSpinBox::valueChanged, this, [this](int value) {
        // -1 becomes an unset value and 2 becomes two decimals; fill_element() turns an unset
        // value back into -1.
        edit_element([value](Element& e) {
            e.format.decimals = value < 0 ? std::nullopt : std::optional<int>(value);
        });
    });
    connect(Chkgrouping, &QCheckBox::clicked, this,
        [this](bool on) { edit_element([on](Element& e) { e.format.grouping = on; }); });
    connect(Chkblank_zero, &QCheckBox::clicked, this,
        [this](bool on) { edit_element([on](Element& e) { e.format.blank_zero = on; }); });
    connect(Cboscope, &QComboBox::activated, this, [this] {
        edit_element(
            [this](Element& e) { e.scope = report::Scope(Cboscope->currentData().toInt()); });
    });
    connect(Cbofamily, &QComboBox::activated, this, [this] {
        edit_element([this](Element& e) { e.font.family = Cbofamily->currentData().toString(); });
    });
    connect(Spnsize, &QDoubleSpinBox::valueChanged, this,
        [this](double v) { edit_element([v](Element& e) { e.font.size = v; }); });
    connect(Chkbold, &QCheckBox::clicked, this,
        [this](bool on) { edit_element([on](Element& e) { e.font.bold = on; }); });
    connect(Chkitalic, &QCheckBox::clicked, this,
        [this](bool on) { edit_element([on](Element& e) { e.font.italic = on; }); });
    connect(Cboalign, &QComboBox::activated, this, [this] {
        edit_element(
            [this](Element& e) { e.align = report::Align(Cboalign->currentData().toInt()); });
    });
    connect(Spnx, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // A line keeps its length and slope when its start is moved here. With x 10 and x2 50,
        // entering 15 gives x2 = 50 + 5 = 55 and then x = 15. The end has to be moved first, since
        // the difference is taken from the old x.
        edit_element([v](Element& e) {
            if (e.kind == ElementKind::line)
                e.x2 += v - e.x;
            e.x = v;
        });
    });
    connect(Spny, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        edit_element([v](Element& e) {
            if (e.kind == ElementKind::line)
                e.y2 += v - e.y;
            e.y = v;
        });
    });
    connect(Spnwidth, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // For a line the value is the position of its end, not its length, so changing it leaves
        // the start where it is.
        edit_element([v](Element& e) { (e.kind == ElementKind::line ? e.x2 : e.width) = v; });
    });
    connect(Spnheight, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        edit_element([v](Element& e) { (e.kind == ElementKind::line ? e.y2 : e.height) = v; });
    });
    connect(Spnthickness, &QDoubleSpinBox::valueChanged, this,
        [this](double v) { edit_element([v](Element& e) { e.thickness = v; }); });
    return page;
}

// Controls for the selected band. The height applies to any band, while the column and the page
// break belong to a group and are enabled only when one of its bands is selected.
QWidget* LayoutDesigner::build_band_page()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* caption = new QLabel(page);
    caption->setObjectName(QStringLiteral("Lblband"));
    form->addRow(QStringLiteral("Oblast"), caption);
    Spnband_height = mm_spin(QStringLiteral("Spnband_height"), page);
    form->addRow(QStringLiteral("Výška (mm)"), Spnband_height);
    Cbogroup_column = combo(QStringLiteral("Cbogroup_column"), page);
    form->addRow(QStringLiteral("Skupina podle sloupce"), Cbogroup_column);
    Chknew_page = check(
        QStringLiteral("Chknew_page"), QStringLiteral("Každá skupina na nové stránce"), page);
    form->addRow(QString(), Chknew_page);
    auto* add_group = new QPushButton(QStringLiteral("Přidat skupinu"), page);
    add_group->setObjectName(QStringLiteral("Cmdadd_group"));
    auto* remove_group = new QPushButton(QStringLiteral("Odebrat skupinu"), page);
    remove_group->setObjectName(QStringLiteral("Cmdremove_group"));
    form->addRow(add_group, remove_group);

    // The edit goes straight to the editor here, so it needs its own filling_ test; without it,
    // selecting another band would write the height shown back as an edit.
    connect(Spnband_height, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!filling_)
            after_edit(editor_.set_band_height(canvas_->selected_band(), v));
    });
    // The editor takes the column and the page break in one call, so both controls share this
    // handler and send the current state of both.
    auto set_group = [this] {
        if (filling_)
            return;
        const BandRef band = canvas_->selected_band();
        after_edit(editor_.set_group(
            band.group, Cbogroup_column->currentText(), Chknew_page->isChecked()));
    };
    connect(Cbogroup_column, &QComboBox::activated, this, set_group);
    connect(Chknew_page, &QCheckBox::clicked, this, set_group);
    // A new group starts with the first known column, which the user can then change in the same
    // page. The new header is selected only after the refresh, and only if the editor accepted the
    // group; a negative index means it refused.
    connect(add_group, &QPushButton::clicked, this, [this] {
        const QStringList columns = column_choices();
        const int g = editor_.add_group(columns.isEmpty() ? QString() : columns.front());
        after_edit(g >= 0);
        if (g >= 0)
            canvas_->select_band({ BandKind::group_header, g });
    });
    connect(remove_group, &QPushButton::clicked, this, [this] {
        const BandRef band = canvas_->selected_band();
        // Bands outside the groups have a negative group index. The header and the footer of a
        // group carry the same index, so either one can be selected to remove it.
        if (band.group < 0) {
            tell(QStringLiteral("Vyberte záhlaví nebo zápatí skupiny, kterou chcete odebrat."));
            return;
        }
        after_edit(editor_.delete_group(band.group));
    });
    return page;
}

// Controls for the report as a whole: title, paper, margins and the optional bands. They do not
// depend on the selection and are filled by fill_page().
QWidget* LayoutDesigner::build_page_page()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    Txttitle = new QLineEdit(page);
    Txttitle->setObjectName(QStringLiteral("Txttitle"));
    form->addRow(QStringLiteral("Název sestavy"), Txttitle);
    Cbopaper = combo(QStringLiteral("Cbopaper"), page);
    // The name serves as both caption and data, so the handler and fill_page() can find a paper by
    // the name stored in the layout.
    for (const report::PaperSize& p : report::paper_sizes)
        Cbopaper->addItem(QLatin1String(p.name), QLatin1String(p.name));
    Cbopaper->addItem(QStringLiteral("vlastní rozměr"), QStringLiteral("custom"));
    form->addRow(QStringLiteral("Papír"), Cbopaper);
    Cboorientation = combo(QStringLiteral("Cboorientation"), page);
    Cboorientation->addItem(QStringLiteral("na výšku"), false);
    Cboorientation->addItem(QStringLiteral("na šířku"), true);
    form->addRow(QStringLiteral("Orientace"), Cboorientation);
    Spnmargin_left = mm_spin(QStringLiteral("Spnmargin_left"), page, 500);
    form->addRow(QStringLiteral("Okraj vlevo (mm)"), Spnmargin_left);
    Spnmargin_right = mm_spin(QStringLiteral("Spnmargin_right"), page, 500);
    form->addRow(QStringLiteral("Okraj vpravo (mm)"), Spnmargin_right);
    Spnmargin_top = mm_spin(QStringLiteral("Spnmargin_top"), page, 500);
    form->addRow(QStringLiteral("Okraj nahoře (mm)"), Spnmargin_top);
    Spnmargin_bottom = mm_spin(QStringLiteral("Spnmargin_bottom"), page, 500);
    form->addRow(QStringLiteral("Okraj dole (mm)"), Spnmargin_bottom);
    Chkpage_header
        = check(QStringLiteral("Chkpage_header"), QStringLiteral("Záhlaví stránky"), page);
    Chkcolumn_header
        = check(QStringLiteral("Chkcolumn_header"), QStringLiteral("Záhlaví sloupců"), page);
    Chksummary = check(QStringLiteral("Chksummary"), QStringLiteral("Souhrn"), page);
    Chkpage_footer
        = check(QStringLiteral("Chkpage_footer"), QStringLiteral("Zápatí stránky"), page);
    form->addRow(QStringLiteral("Oblasti"), Chkpage_header);
    form->addRow(QString(), Chkcolumn_header);
    form->addRow(QString(), Chksummary);
    form->addRow(QString(), Chkpage_footer);

    connect(Txttitle, &QLineEdit::editingFinished, this, [this] {
        if (!filling_ && Txttitle->isModified())
            after_edit(editor_.set_title(Txttitle->text()));
        Txttitle->setModified(false);
    });
    connect(Cbopaper, &QComboBox::activated, this, [this] {
        const QString name = Cbopaper->currentData().toString();
        // A listed paper sets both the name and the size. The custom choice changes the name
        // alone, so the page keeps the size it had until then. The lambda may hold name by
        // reference because edit_page() runs it before returning.
        edit_page([&name](report::PageSetup& p) {
            for (const report::PaperSize& paper : report::paper_sizes) {
                if (name == QLatin1String(paper.name)) {
                    p.paper = name;
                    p.portrait_size = QSizeF(paper.width, paper.height);
                }
            }
            if (name == u"custom")
                p.paper = name;
        });
    });
    connect(Cboorientation, &QComboBox::activated, this, [this] {
        const bool landscape = Cboorientation->currentData().toBool();
        // Only the flag changes; portrait_size keeps the upright dimensions, so switching back and
        // forth loses nothing.
        edit_page([landscape](report::PageSetup& p) { p.landscape = landscape; });
    });
    // Pairs each box with the field it edits, so one handler serves the four margins.
    const std::pair<QDoubleSpinBox*, double report::PageSetup::*> margins[] = {
        { Spnmargin_left, &report::PageSetup::margin_left },
        { Spnmargin_right, &report::PageSetup::margin_right },
        { Spnmargin_top, &report::PageSetup::margin_top },
        { Spnmargin_bottom, &report::PageSetup::margin_bottom },
    };
    for (const auto& [spin, member] : margins) {
        // The member pointer is copied into the lambda under its own name, since the loop variable
        // is gone by the time the signal arrives.
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, member = member](double v) {
            edit_page([member, v](report::PageSetup& p) { p.*member = v; });
        });
    }
    const std::pair<QCheckBox*, BandKind> bands[] = { { Chkpage_header, BandKind::page_header },
        { Chkcolumn_header, BandKind::column_header }, { Chksummary, BandKind::summary },
        { Chkpage_footer, BandKind::page_footer } };
    for (const auto& [box, kind] : bands) {
        connect(box, &QCheckBox::clicked, this, [this, kind = kind](bool on) {
            // If the editor refuses, the refresh in after_edit() sets the check box back to what
            // the layout really has.
            after_edit(on ? editor_.add_band(kind) : editor_.remove_band(kind));
        });
    }
    return page;
}

// Joins the columns named in the layout with those of the rows known so far. Before any print or
// preview only the layout's own names are offered.
QStringList LayoutDesigner::column_choices() const
{
    QStringList names = names_in(editor_.layout(), ElementKind::column);
    if (const auto* printed = known_rows())
        for (int c = 0; c < printed->rows.column_count(); ++c)
            names.append(printed->rows.column(c).name);
    return sorted_unique(names);
}

// Works like column_choices(), with the frame variables added; these are offered even when no rows
// are known.
QStringList LayoutDesigner::variable_choices() const
{
    QStringList names = names_in(editor_.layout(), ElementKind::variable);
    names += report_output::frame_variables().keys();
    if (const auto* printed = known_rows())
        names += printed->variables.keys();
    return sorted_unique(names);
}

// Brings the whole window in line with the editor after an edit, undo, redo or save. The canvas
// goes first, because it drops a selection that no longer exists and the pages are filled from
// that selection.
void LayoutDesigner::refresh()
{
    canvas_->layout_changed();
    Cmdundo->setEnabled(editor_.can_undo());
    Cmdredo->setEnabled(editor_.can_redo());
    setWindowTitle(QStringLiteral("Návrh sestavy %1%2")
                       .arg(standard_name_, editor_.modified() ? QStringLiteral(" *") : QString()));
    fill_page();
}

// Shows the selected element, or a disabled page when there is none. It runs after each change of
// the selection and after each edit, so it must not cause edits itself: filling_ stays set from
// the first line to the last.
void LayoutDesigner::fill_element()
{
    filling_ = true;
    const Element* e = editor_.element(canvas_->selected());
    // The cast relies on build_element_page() giving this page a QFormLayout.
    auto* form = static_cast<QFormLayout*>(element_page_->layout());
    element_page_->setEnabled(e != nullptr);
    Cmddelete->setEnabled(e != nullptr);
    // With nothing selected, the values of a fresh text element fill the disabled controls, so the
    // code below needs no null checks. It is a copy, so nothing here touches the layout.
    const Element shown = e ? *e : report::new_element(ElementKind::text);
    element_page_->findChild<QLabel*>(QStringLiteral("Lblkind"))
        ->setText(e ? kind_text(e->kind) : QStringLiteral("(nic není vybráno)"));
    const ElementKind k = shown.kind;
    // Four groups of kinds decide the rows: those with their own text, those that print a value,
    // the two shapes, and the count, which has no value format but can separate thousands.
    const bool texty = k == ElementKind::text || k == ElementKind::page_number;
    const bool valued
        = k == ElementKind::column || k == ElementKind::variable || k == ElementKind::sum;
    const bool shape = k == ElementKind::line || k == ElementKind::box;
    form->setRowVisible(Txttext, texty);
    form->setRowVisible(Cbocolumn, k == ElementKind::column || k == ElementKind::sum);
    form->setRowVisible(Cbovariable, k == ElementKind::variable);
    form->setRowVisible(Cboformat, valued);
    form->setRowVisible(Spndecimals, valued);
    form->setRowVisible(Chkgrouping, valued || k == ElementKind::count);
    form->setRowVisible(Chkblank_zero, k == ElementKind::column || k == ElementKind::variable);
    form->setRowVisible(Cboscope, k == ElementKind::sum || k == ElementKind::count);
    for (QWidget* w : { static_cast<QWidget*>(Cbofamily), static_cast<QWidget*>(Spnsize),
             static_cast<QWidget*>(Chkbold), static_cast<QWidget*>(Chkitalic),
             static_cast<QWidget*>(Cboalign) })
        form->setRowVisible(w, !shape);
    form->setRowVisible(Spnthickness, shape);

    Txttext->setText(shown.text);
    Txttext->setModified(false);
    // The list is built anew each time because the choices grow with edits, prints and previews. A
    // name that is not among them is added by select_text(), so the box shows what the element
    // really holds.
    Cbocolumn->clear();
    Cbocolumn->addItems(column_choices());
    select_text(Cbocolumn, shown.name);
    Cbovariable->clear();
    Cbovariable->addItems(variable_choices());
    select_text(Cbovariable, shown.name);
    select_data(Cboformat, int(shown.format.kind));
    Spndecimals->setValue(shown.format.decimals.value_or(-1));
    Chkgrouping->setChecked(shown.format.grouping);
    Chkblank_zero->setChecked(shown.format.blank_zero);
    select_data(Cboscope, int(shown.scope));
    // A layout may name a font that is not installed on this computer. It is added to the list so
    // that the box shows it instead of standing empty.
    if (Cbofamily->findData(shown.font.family) < 0)
        Cbofamily->addItem(shown.font.family, shown.font.family);
    select_data(Cbofamily, shown.font.family);
    Spnsize->setValue(shown.font.size);
    Chkbold->setChecked(shown.font.bold);
    Chkitalic->setChecked(shown.font.italic);
    select_data(Cboalign, int(shown.align));
    // Each setValue() from here on can send valueChanged. Without filling_, showing a different
    // element would write values into it one by one.
    Spnx->setValue(shown.x);
    Spny->setValue(shown.y);
    Spnwidth->setValue(k == ElementKind::line ? shown.x2 : shown.width);
    Spnheight->setValue(k == ElementKind::line ? shown.y2 : shown.height);
    Spnthickness->setValue(shown.thickness);
    filling_ = false;
}

// Shows the selected band, with a height of 0 and the controls disabled if it does not exist.
void LayoutDesigner::fill_band()
{
    filling_ = true;
    const BandRef band = canvas_->selected_band();
    const report::Band* b = editor_.band(band);
    findChild<QLabel*>(QStringLiteral("Lblband"))
        ->setText(b ? report::band_caption(editor_.layout(), band) : QString());
    Spnband_height->setEnabled(b != nullptr);
    Spnband_height->setValue(b ? b->height : 0);
    // The group index is used below to reach into the list of groups, so it must not be negative;
    // the test of b makes sure the band is still in the layout.
    const bool group = b && band.group >= 0;
    Cbogroup_column->setEnabled(group);
    Chknew_page->setEnabled(group);
    Cbogroup_column->clear();
    Cbogroup_column->addItems(column_choices());
    if (group) {
        select_text(Cbogroup_column, editor_.layout().groups[band.group].column);
        Chknew_page->setChecked(editor_.layout().groups[band.group].new_page);
    }
    filling_ = false;
}

// Fills the page settings and then the other two pages. A paper name that is not in the list
// leaves its box with nothing selected.
void LayoutDesigner::fill_page()
{
    filling_ = true;
    const report::Layout& layout = editor_.layout();
    Txttitle->setText(layout.title);
    Txttitle->setModified(false);
    select_data(Cbopaper, layout.page.paper);
    select_data(Cboorientation, layout.page.landscape);
    Spnmargin_left->setValue(layout.page.margin_left);
    Spnmargin_right->setValue(layout.page.margin_right);
    Spnmargin_top->setValue(layout.page.margin_top);
    Spnmargin_bottom->setValue(layout.page.margin_bottom);
    Chkpage_header->setChecked(layout.page_header.has_value());
    Chkcolumn_header->setChecked(layout.column_header.has_value());
    Chksummary->setChecked(layout.summary.has_value());
    Chkpage_footer->setChecked(layout.page_footer.has_value());
    // The two calls below set and clear the flag themselves, so they have to come last. Called
    // earlier, they would leave it cleared while the rest of this page is being filled.
    filling_ = false;
    fill_element();
    fill_band();
}

// Common path of the element controls: copies the selected element, lets the caller change the
// copy and hands it to the editor, which may refuse it. The layout is never changed directly, so
// the undo history and the modified state stay right. Does nothing while the controls are being
// filled or when nothing is selected.
void LayoutDesigner::edit_element(const std::function<void(Element&)>& change)
{
    if (filling_)
        return;
    const Element* e = editor_.element(canvas_->selected());
    if (!e)
        return;
    Element changed = *e;
    change(changed);
    after_edit(editor_.set_element(canvas_->selected(), changed));
}

// The same path as edit_element(), for the page settings: the change is made in a copy and takes
// effect only if the editor accepts it.
void LayoutDesigner::edit_page(const std::function<void(report::PageSetup&)>& change)
{
    if (filling_)
        return;
    report::PageSetup page = editor_.layout().page;
    change(page);
    after_edit(editor_.set_page(page));
}

// Refreshes after a refusal too, because the control still shows the rejected value and has to go
// back to the one in the layout.
void LayoutDesigner::after_edit(bool done)
{
    if (!done)
        tell(editor_.refusal());
    refresh();
}

void LayoutDesigner::tell(const QString& text)
{
    libs::messages().message(text, title_text, common::MessageIcon::information);
}

// Puts a new element into the selected band, or into the detail band if the selected one does not
// exist. The element gets a usable name and scope before it reaches the editor, so adding it is a
// single undo step.
void LayoutDesigner::add_element(ElementKind kind)
{
    BandRef band = canvas_->selected_band();
    if (!editor_.band(band))
        band = { BandKind::detail };
    Element e = report::new_element(kind);
    // A new sum or count covers what its band stands for: its group, its page, else the report.
    if (kind == ElementKind::sum || kind == ElementKind::count)
        e.scope = report::default_scope(band.kind);
    if (kind == ElementKind::column || kind == ElementKind::sum) {
        // A column or sum needs a column to refer to. When none is known the user is told how to
        // get them, and the layout stays as it was. Otherwise the first name in sorted order is
        // taken, to be changed in the panel.
        const QStringList columns = column_choices();
        if (columns.isEmpty()) {
            tell(QStringLiteral("Sestava nezná žádný sloupec výsledku. Vytiskněte ji nejdřív z "
                                "jejího formuláře, pak editor nabídne její sloupce."));
            return;
        }
        e.name = columns.front();
    } else if (kind == ElementKind::variable) {
        const QStringList names = variable_choices();
        // A fixed name is used when no variable is known, so the element does not start without
        // one.
        e.name = names.isEmpty() ? QStringLiteral("gloprmajitel") : names.front();
    }
    const ElementRef added = editor_.add_element(band, e);
    // A negative index means the editor refused; there is nothing to select or refresh then.
    if (added.index < 0) {
        tell(editor_.refusal());
        return;
    }
    // The refresh lets the canvas take in the changed layout before the new element is selected.
    // The focus goes to the canvas so that the arrow keys move the element at once.
    refresh();
    canvas_->select(added);
    canvas_->setFocus();
}

// Unlike the Delete key on the canvas, this does not clear the selection first. layout_changed()
// decides: the index is kept if an element still stands there, else only the band stays selected.
void LayoutDesigner::delete_selected()
{
    const ElementRef ref = canvas_->selected();
    if (!editor_.element(ref))
        return;
    after_edit(editor_.delete_element(ref));
}

// The step taken back may have created the selected band or element, so the refresh also puts the
// selection right. The same holds for redo().
void LayoutDesigner::undo()
{
    editor_.undo();
    refresh();
}

void LayoutDesigner::redo()
{
    editor_.redo();
    refresh();
}

// Writes the layout as the user copy and returns true only if the file was written. False means
// that the user declined to replace a different copy or that writing failed; may_close() relies on
// this to keep the window open.
bool LayoutDesigner::save()
{
    const QString target = target_path();
    // A copy other than the one this designer opened or last wrote (there before, or saved
    // meanwhile from another PC) is replaced only when the user says so.
    if (QFileInfo::exists(target) && read_file(target) != known_copy_
        && !libs::messages().confirm_destructive(
            QStringLiteral("Uživatelská kopie %1 v adresáři REPORTS je jiná, než jakou jste "
                           "otevřeli nebo naposledy uložili. Přepsat ji?")
                .arg(QFileInfo(target).fileName()),
            title_text, common::MessageIcon::question))
        return false;
    const QString why = report::save_layout(target, editor_.layout());
    if (!why.isEmpty()) {
        libs::messages().message(why, title_text, common::MessageIcon::stop);
        return false;
    }
    // Only a successful write clears the modified state, so after a failure the star stays in the
    // title and closing still asks.
    editor_.mark_saved();
    // Reads the file back, so the next save compares bytes with bytes. It asks again only if the
    // copy has changed since this moment.
    known_copy_ = read_file(target);
    Lblstate->setText(QStringLiteral("Uloženo do %1; tisky sestavy %2 ji teď používají.")
                          .arg(QDir::toNativeSeparators(target), standard_name_));
    // Takes the star out of the window title.
    refresh();
    return true;
}

// Rows from a real print take precedence over those built for a preview. It never builds any
// itself, since the choice lists call it each time the controls are filled. Null means that
// neither exists.
const report_output::PrintedRows* LayoutDesigner::known_rows() const
{
    if (const auto* printed = report_output::printed_rows(standard_name_))
        return printed;
    return built_rows_ ? &*built_rows_ : nullptr;
}

// Like known_rows(), but builds the rows when the report has not been printed. The pointer may
// lead into built_rows_, so it holds only until the next preview builds them again. Null means
// that there is no session or that no rows could be built.
const report_output::PrintedRows* LayoutDesigner::preview_rows()
{
    if (const auto* printed = report_output::printed_rows(standard_name_))
        return printed;
    // Built anew for every preview, so it shows the data as they are now.
    built_rows_.reset();
    common::AppContext* context = libs::app_context();
    if (!context || !context->session)
        return nullptr;
    built_rows_
        = build_print_rows(*context->session, context->globals.gloprmajitel, standard_name_);
    return known_rows();
}

// Renders the layout as it stands in the editor, saved or not, with the rows of the last print or
// with rows built for the purpose.
void LayoutDesigner::preview()
{
    // Noted before the rows are fetched; it later decides whether the state line speaks of the
    // last print or just of a print.
    const bool has_printed = report_output::printed_rows(standard_name_) != nullptr;
    const report_output::PrintedRows* printed = nullptr;
    // Building the rows may throw. The exception is handed to the program's error handler inside
    // the catch block, where it is still the current one, and the preview ends.
    try {
        printed = preview_rows();
    } catch (...) {
        if (common::AppContext* context = libs::app_context())
            context->errors.handle_current_exception(QStringLiteral("editor_sestav.nahled"));
        return;
    }
    if (!printed) {
        tell(QStringLiteral("Sestava %1 se v tomto spuštění programu ještě netiskla. Náhled "
                            "ukáže její data, až ji vytisknete z jejího formuláře.")
                 .arg(standard_name_));
        return;
    }
    // The rows behind the pointer are const and are used again by later previews and choice lists,
    // so the setting is made on an object of its own.
    report::MemoryDataSource rows = printed->rows;
    rows.set_prints_when_empty(true);
    const report::RenderResult rendered
        = report::render(editor_.layout(), rows, printed->variables);
    if (!rendered.ok()) {
        libs::messages().message(rendered.message, title_text, common::MessageIcon::stop);
        return;
    }
    // Fewer rows may be held than were printed. The state line then says how many are shown, for
    // example the first 100 of 250; if all are held, its text stays as it was.
    if (printed->rows.row_count() < printed->printed_rows)
        Lblstate->setText((has_printed ? QStringLiteral("Náhled ukazuje prvních %1 z %2 řádků "
                                                        "posledního tisku sestavy %3.")
                                       : QStringLiteral("Náhled ukazuje prvních %1 z %2 řádků "
                                                        "tisku sestavy %3."))
                              .arg(printed->rows.row_count())
                              .arg(printed->printed_rows)
                              .arg(standard_name_));
    report_output::print_document_on_paper(rendered.document, this);
}

// Removes the user copy from disk after asking. The layout open in the editor is not touched, so
// saving it afterwards creates the copy again.
void LayoutDesigner::delete_copy()
{
    const report::LayoutChoice choice = report::choose_layout(reports_folder_, standard_name_);
    if (!choice.user_copy) {
        tell(QStringLiteral("Sestava %1 nemá uživatelskou kopii.").arg(standard_name_));
        return;
    }
    if (!libs::messages().confirm_destructive(
            QStringLiteral("Smazat uživatelskou kopii %1? Tisky pak použijí standardní sestavu %2.")
                .arg(choice.file_name, standard_name_),
            title_text, common::MessageIcon::question))
        return;
    const QString why = report::delete_user_copy(reports_folder_, standard_name_);
    if (!why.isEmpty()) {
        libs::messages().message(why, title_text, common::MessageIcon::stop);
        return;
    }
    // The copy that was known is gone. If one with content turns up again, save() treats it as
    // unknown and asks before replacing it.
    known_copy_.clear();
    Lblstate->setText(QStringLiteral("Uživatelská kopie smazána; tisky používají standardní "
                                     "sestavu %1.")
                          .arg(standard_name_));
}

// Returns whether the window may close. With no changes it does not ask. Cancel keeps the window
// open, No closes it and drops the changes, and Yes closes it only if save() succeeds.
bool LayoutDesigner::may_close()
{
    if (!editor_.modified())
        return true;
    const common::MessageAnswer answer = libs::messages().message(
        QStringLiteral("Sestava byla změněna. Uložit ji jako uživatelskou kopii %1?")
            .arg(QFileInfo(target_path()).fileName()),
        title_text, common::MessageIcon::question, common::MessageButtons::yes_no_cancel);
    if (answer == common::MessageAnswer::cancel)
        return false;
    return answer != common::MessageAnswer::yes || save();
}

// QDialog calls this for Escape, so that key asks about unsaved changes just as the close button
// does.
void LayoutDesigner::reject()
{
    if (may_close())
        QDialog::reject();
}

// The base handler is not called, because QDialog's version calls the virtual reject(), which
// would ask the user a second time.
void LayoutDesigner::closeEvent(QCloseEvent* event)
{
    if (!may_close()) {
        event->ignore();
        return;
    }
    event->accept();
    // Calls the base version by name for the same reason: the question has been answered above.
    QDialog::reject();
}

} // namespace kiv::report_editor

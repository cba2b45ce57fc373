/*
 * Gathers small helpers that work apart from one another: status-bar progress, the Windows folder,
 * a single-instance guard and additions to a grid. The grid helpers hang on a grd: one passes
 * header clicks on to the form, another filters key presses and moves the table's current row. The
 * search keeps its state in properties of the grid itself, cHledat for the letters gathered and
 * nHledatCas for the time of the last one, so it lasts between key presses and can be seen from
 * outside.
 */
#include "libs/library_classes.h"

#include "libs/buttons.h"
#include "libs/form_context.h"
#include "libs/forms.h"
#include "libs/grid.h"
#include "platform/os/single_instance.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTime>
#include <cmath>

namespace kiv::libs {

// --- PROGRESSMSG ----------------------------------------------------------------------------

PROGRESSMSG::PROGRESSMSG(QStatusBar* bar)
    : bar_(bar ? bar : status_bar())
{
    if (bar_)
        oldmsg = bar_->currentMessage();
}

PROGRESSMSG::~PROGRESSMSG()
{
    // The bar is held by a QPointer, so it may be destroyed before this object.
    if (!bar_)
        return;
    if (oldmsg.isEmpty())
        bar_->clearMessage();
    else
        bar_->showMessage(oldmsg);
}

QString PROGRESSMSG::text_for(double fraction, const QString& text)
{
    // A hair above the product, so that 0.29 gives 29 and not 28.999...
    const int percent = int(std::floor(fraction * 100.0 + 1e-9));
    QString out;
    if (!text.isEmpty())
        out = text + u' ';
    // A fraction below 0 draws no bars, though the number keeps its sign. For 0.5 and "Copy" the
    // result is "Copy ", fifty bars and " 50%".
    out += QString(std::max(0, percent), u'|');
    out += u' ' + QString::number(percent) + u'%';
    return out;
}

void PROGRESSMSG::Update(double fraction, const QString& text)
{
    if (bar_)
        bar_->showMessage(text_for(fraction, text));
}

// --- GETDIRWIN ------------------------------------------------------------------------------

QString GETDIRWIN::Getdir() const
{
#ifdef Q_OS_WIN
    QString folder = qEnvironmentVariable("SystemRoot");
    if (folder.isEmpty())
        folder = qEnvironmentVariable("windir");
    if (folder.isEmpty())
        return {};
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    return folder;
#else
    return {};
#endif
}

// --- FIRSTAPP -------------------------------------------------------------------------------

FIRSTAPP::FIRSTAPP() = default;
// Defined here, where SingleInstance is a complete type; the unique_ptr could not delete it from
// the header's forward declaration.
FIRSTAPP::~FIRSTAPP() = default;

bool FIRSTAPP::FIRSTINSTANCE(const QString& name, const QString& folder)
{
    // The new guard stays local until it has proved to be the first, so a refusal destroys only
    // this one and leaves a guard held from an earlier call in place.
    auto guard = std::make_unique<os::SingleInstance>(name, folder);
    if (!guard->FIRSTINSTANCE())
        return false;
    guard_ = std::move(guard);
    return true;
}

// --- MYCOLUMN, GRIDHEADER -------------------------------------------------------------------

MYCOLUMN::MYCOLUMN(grd* grid, int column)
    : grid_(grid)
    , column_(column)
{
}

void MYCOLUMN::set_usercaption(const QString& caption)
{
    if (grid_ && !caption.isEmpty())
        grid_->set_column_header(column_, caption);
    usercaption_ = caption;
}

GRIDHEADER::GRIDHEADER(grd* grid)
    : QObject(grid)
{
    // The form is looked up at each click, so the grid may be placed on it after this object is
    // made. RefreshArray is called by name and must therefore be a slot or invokable method
    // without parameters. The connection ends with this object, which the grid owns.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [grid] {
        if (BaseForm* form = form_of(grid)) {
            if (form->metaObject()->indexOfMethod("RefreshArray()") >= 0)
                QMetaObject::invokeMethod(form, "RefreshArray");
        }
    });
}

// --- GRIDTEXTBOX ----------------------------------------------------------------------------

GRIDTEXTBOX::GRIDTEXTBOX(grd* grid, std::function<double()> seconds)
    : QObject(grid)
    , grid_(grid)
    , seconds_(std::move(seconds))
{
    if (!seconds_)
        seconds_ = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
    // Set only when missing, so a search text already on the grid is not wiped.
    if (!grid->property("cHledat").isValid()) {
        grid->setProperty("cHledat", QString());
        grid->setProperty("nHledatCas", 0.0);
    }
    grid->installEventFilter(this);
}

bool GRIDTEXTBOX::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return KeyPress(key->key(), key->text());
    }
    return QObject::eventFilter(watched, event);
}

bool GRIDTEXTBOX::KeyPress(int key, const QString& text)
{
    if (!grid_ || !grid_->cursor().is_open())
        return false;
    db::Cursor cursor = grid_->cursor();
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        if (key == Qt::Key_Home)
            cursor.first();
        else
            cursor.last();
        grid_->Refresh();
        return true;
    }
    const bool search = grid_->property("iSearch").toBool() && grid_->property("cHledat").isValid();
    // A key without text, such as an arrow, leaves a null character here; it ends the search below
    // and goes on to the grid.
    const QChar ch = text.size() == 1 ? text.at(0) : QChar();
    if (!search || !ch.isLetterOrNumber()) {
        grid_->setProperty("cHledat", QString());
        grid_->setProperty("nHledatCas", 0.0);
        return false;
    }
    const double now = seconds_();
    QString wanted = grid_->property("cHledat").toString();
    // With "n" at 10.0 s and "o" at 11.5 s the search is for "no"; a "v" at 14.0 s starts again
    // with "v".
    if (now - grid_->property("nHledatCas").toDouble() < 2.0)
        wanted += ch;
    else
        wanted = ch;
    grid_->setProperty("cHledat", wanted);

    const QList<db::GridColumn> columns = grid_->columns();
    const int column = std::max(0, grid_->currentIndex().column());
    if (column < columns.size()) {
        const db::Field* field = cursor.declaration().find_field(columns[column].field);
        const bool is_text
            = field && (field->type == db::FieldType::text || field->type == db::FieldType::memo);
        const bool is_number = field
            && (field->type == db::FieldType::number || field->type == db::FieldType::integer);
        if (is_text || is_number) {
            for (const db::Row& row : cursor.rows()) {
                const db::Value v = row.value(field->name);
                // Numbers are compared as rounded: 12.5 is searched as "13", so typing "12" does
                // not find it.
                const QString shown = is_text
                    ? v.text().toUpper()
                    : QString::number(v.number().round_half_away(0).whole());
                if (shown.startsWith(wanted.toUpper())) {
                    cursor.go_to(row.recno());
                    grid_->Refresh();
                    break;
                }
            }
        }
    }
    // The time of the key press, taken before the search, so a slow scan shortens the time left
    // for the next letter.
    grid_->setProperty("nHledatCas", now);
    return true;
}

} // namespace kiv::libs

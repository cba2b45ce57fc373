/*
 * Reduces an edit control to an EditTarget, a few state flags with a set of commands, and builds
 * the shortcut menu from that. target_of() fills the target in for a line edit, a spin box or a
 * plain text edit, so edtshort_menu() need not know which kind it serves. The state is read once,
 * while the menu is built, so each showing needs a fresh menu, as edtshort() makes. The font item
 * takes another path: it gets an answer text from a dialog and hands it to apply_font_answer().
 */
#include "menu/edtshort.h"

#include "libs/form_context.h"

#include <QAbstractSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace kiv::menu {

namespace {

// What the menu needs of an edit control, whichever kind it is.
struct EditTarget
{
    // The defaults stand for "no edit control": the flags are false and the functions empty, and
    // add() leaves an empty function unconnected.
    bool valid = false;
    bool editable = false;
    bool selection = false;
    std::function<void()> undo, redo, cut, copy, paste, erase, select_all;
};

// The read-only flag is a parameter because a spin box has a flag of its own besides its inner
// line edit. The commands capture the plain pointer, so the line edit must outlive them.
EditTarget line_target(QLineEdit* e, bool read_only)
{
    return { true, e->isEnabled() && !read_only, e->hasSelectedText(), [e] { e->undo(); },
        [e] { e->redo(); }, [e] { e->cut(); }, [e] { e->copy(); }, [e] { e->paste(); },
        [e] { e->del(); }, [e] { e->selectAll(); } };
}

EditTarget target_of(QWidget* control)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        return line_target(e, e->isReadOnly());
    if (auto* s = qobject_cast<QAbstractSpinBox*>(control)) {
        // Selection and clipboard commands belong to the line edit inside the spin box, so that
        // child becomes the target.
        if (auto* e = s->findChild<QLineEdit*>()) {
            EditTarget t = line_target(e, s->isReadOnly());
            t.editable = t.editable && s->isEnabled();
            return t;
        }
        return {};
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
        return { true, p->isEnabled() && !p->isReadOnly(), p->textCursor().hasSelection(),
            [p] { p->undo(); }, [p] { p->redo(); }, [p] { p->cut(); }, [p] { p->copy(); },
            [p] { p->paste(); },
            [p] {
                // textCursor() returns a copy: removing the text through it changes the document,
                // and setting it back moves the visible cursor along.
                QTextCursor c = p->textCursor();
                c.removeSelectedText();
                p->setTextCursor(c);
            },
            [p] { p->selectAll(); } };
    }
    return {};
}

QString style_of(const QFont& font)
{
    return QString(font.bold() ? QStringLiteral("B") : QString())
        + (font.italic() ? QStringLiteral("I") : QString());
}

// The forms toolkit's own font dialog, its answer written as "name,size,style".
QString ask_font(QWidget* control, const QString& name, int size, const QString& style)
{
    QFont preset(name, size);
    preset.setBold(style.contains(u'B'));
    preset.setItalic(style.contains(u'I'));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, preset, control);
    if (!ok)
        return {};
    // Bold italic Arial at 10 points gives "Arial,10,BI", a plain one "Arial,10,". The second
    // comma is there even without a style, since apply_font_answer() rejects an answer that lacks
    // it.
    return QStringLiteral("%1,%2,%3").arg(chosen.family()).arg(chosen.pointSize()).arg(
        style_of(chosen));
}

QAction* add(QMenu& menu, const QString& caption, const QString& key, const QString& icon,
    bool enabled, std::function<void()> command)
{
    // The text after the tab is only shown in the shortcut column; no key is bound to the action
    // here.
    QAction* a = menu.addAction(key.isEmpty() ? caption : caption + u'\t' + key);
    if (!icon.isEmpty())
        a->setIcon(QIcon::fromTheme(icon));
    a->setEnabled(enabled);
    // An empty std::function throws when called, so it is not connected. The action is also the
    // connection's context, which ends the connection together with the action.
    if (command)
        QObject::connect(a, &QAction::triggered, a, std::move(command));
    return a;
}

} // namespace

void apply_font_answer(QWidget* control, const QString& answer)
{
    if (!control || answer.isEmpty())
        return;
    // For "Arial,10,BI" the commas are at 5 and 8, so the family is "Arial", the size text "10"
    // and the style text ",BI". An answer with fewer than two commas changes nothing.
    const int first = answer.indexOf(u',');
    const int second = first < 0 ? -1 : answer.indexOf(u',', first + 1);
    if (first < 0 || second < 0)
        return;
    QFont font = control->font();
    font.setFamily(answer.left(first));
    bool ok = false;
    const int size = answer.mid(first + 1, second - first - 1).trimmed().toInt(&ok);
    // A size that is no number, or is zero or negative, keeps the present size, while family and
    // style are still set.
    if (ok && size > 0)
        font.setPointSize(size);
    const QString style = answer.mid(second).toUpper();
    // Both flags are set from the answer, so a missing letter switches bold or italic off.
    font.setBold(style.contains(u'B'));
    font.setItalic(style.contains(u'I'));
    control->setFont(font);
}

std::unique_ptr<QMenu> edtshort_menu(QWidget* control, FontDialog font_dialog)
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("edtshort"));
    const EditTarget t = target_of(control);
    const bool edit = t.valid && t.editable;
    const bool selected = t.valid && t.selection;
    add(*menu, QStringLiteral("&Zpět"), QStringLiteral("Ctrl+Z"), QStringLiteral("edit-undo"), edit,
        t.undo);
    add(*menu, QStringLiteral("Zno&va"), QStringLiteral("Ctrl+R"), QStringLiteral("edit-redo"),
        edit, t.redo);
    menu->addSeparator();
    add(*menu, QStringLiteral("&Vyjmout"), QStringLiteral("Ctrl+X"), QStringLiteral("edit-cut"),
        edit && selected, t.cut);
    // Copying needs only a selection: also from a read-only box.
    add(*menu, QStringLiteral("&Kopírovat"), QStringLiteral("Ctrl+C"), QStringLiteral("edit-copy"),
        selected, t.copy);
    add(*menu, QStringLiteral("V&ložit"), QStringLiteral("Ctrl+V"), QStringLiteral("edit-paste"),
        edit, t.paste);
    add(*menu, QStringLiteral("Vyma&zat"), {}, QStringLiteral("edit-delete"), edit && selected,
        t.erase);
    menu->addSeparator();
    add(*menu, QStringLiteral("Označit vš&e"), QStringLiteral("Ctrl+A"),
        QStringLiteral("edit-select-all"), true, t.select_all);
    menu->addSeparator();
    // The guarded pointer turns null if the control is deleted before the item runs. It is also
    // null for a widget that is no edit control, so the font item then does nothing.
    QPointer<QWidget> target = t.valid ? control : nullptr;
    QAction* font = add(*menu, QStringLiteral("&Písmo..."), {}, {}, true, [target, font_dialog] {
        if (!target)
            return;
        const QFont f = target->font();
        // A dialog passed in replaces the toolkit's own; both give an empty text for "cancelled".
        const QString answer = font_dialog
            ? font_dialog(f.family(), f.pointSize(), style_of(f))
            : ask_font(target, f.family(), f.pointSize(), style_of(f));
        apply_font_answer(target, answer);
    });
    const QString picture = QDir(libs::graphics_folder()).filePath(QStringLiteral("pismo.bmp"));
    if (QFileInfo(picture).isFile())
        font->setIcon(QIcon(picture));
    return menu;
}

void edtshort(QWidget* control, const QPoint& at, FontDialog font_dialog)
{
    const std::unique_ptr<QMenu> menu = edtshort_menu(control, std::move(font_dialog));
    // exec() returns only after the menu has closed, so the menu can be owned by this function.
    menu->exec(at);
}

} // namespace kiv::menu

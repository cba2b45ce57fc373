/*
 * Checks the pop-up menu that edtshort_menu builds for an edit control: which bars are enabled for
 * each kind and state of control, and what triggering a bar does to the box. The tests build a
 * control, set its state, build the menu for it and then read or trigger the bars through two
 * helpers. The font choice runs with a scripted dialog that records what it was asked and returns
 * a prepared answer.
 */
#include "menu/edtshort.h"

#include "libs/controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QLabel>
#include <QtTest>

using namespace kiv;

namespace {

// The enabled state of the bars, separators left out, in their order.
QString enabled_bars(QMenu& menu)
{
    QString states;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            states += a->isEnabled() ? u'1' : u'0';
    return states;
}

// Finds a bar by its caption without the mnemonic sign and without the key after the tab. The
// result is null for an unknown caption, and the tests trigger it at once, so a caption must be
// given exactly.
QAction* bar(QMenu& menu, const QString& caption)
{
    for (QAction* a : menu.actions())
        if (a->text().remove(u'&').section(u'\t', 0, 0) == caption)
            return a;
    return nullptr;
}

} // namespace

class TestEdtshort : public QObject
{
    Q_OBJECT

private slots:
    void bars_follow_the_control_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read_only");
        QTest::addColumn<bool>("selection");
        // Zpět, Znova, Vyjmout, Kopírovat, Vložit, Vymazat, Označit vše, Písmo...
        QTest::addColumn<QString>("enabled");
        // Each digit is one bar in the order above: "00010011" leaves Kopírovat, Označit vše and
        // Písmo... enabled, as a read-only box can be copied from but not changed.
        QTest::newRow("read-only text box with a selection") << "txt" << true << true << "00010011";
        QTest::newRow("editable text box without a selection")
            << "txt" << false << false << "11001011";
        QTest::newRow("editable edit box with a selection") << "edt" << false << true << "11111111";
        QTest::newRow("read-only spinner") << "spn" << true << false << "00000011";
        QTest::newRow("no edit control") << "label" << false << true << "00000011";
        QTest::newRow("no control") << "none" << false << false << "00000011";
    }
    void bars_follow_the_control()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read_only);
        QFETCH(bool, selection);
        QFETCH(QString, enabled);
        std::unique_ptr<QWidget> control;
        if (kind == "txt") {
            auto* t = new libs::txt;
            t->setText("Novák");
            t->setReadOnly(read_only);
            if (selection)
                t->selectAll();
            control.reset(t);
        } else if (kind == "edt") {
            auto* e = new libs::edt;
            e->setPlainText("Novák");
            e->setReadOnly(read_only);
            if (selection)
                e->selectAll();
            control.reset(e);
        } else if (kind == "spn") {
            auto* s = new libs::spn;
            s->setReadOnly(read_only);
            control.reset(s);
        } else if (kind == "label") {
            control = std::make_unique<QLabel>("Novák");
        }
        // For the kind "none" no branch above is taken and the control stays null, so the menu
        // must also be built without a control.
        const auto menu = menu::edtshort_menu(control.get());
        QCOMPARE(enabled_bars(*menu), enabled);
    }

    void commands_act_on_the_clicked_box()
    {
        libs::txt box;
        box.setText("Novák Jan");
        // The selection comes before the menu is built: Vyjmout is disabled for a box without one,
        // and a disabled action ignores trigger().
        box.setSelection(0, 5);
        const auto menu = menu::edtshort_menu(&box);
        bar(*menu, "Vyjmout")->trigger();
        QCOMPARE(box.text(), QStringLiteral(" Jan"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Novák"));
        bar(*menu, "Zpět")->trigger();
        QCOMPARE(box.text(), QStringLiteral("Novák Jan"));
        bar(*menu, "Označit vše")->trigger();
        QCOMPARE(box.selectedText(), QStringLiteral("Novák Jan"));
        bar(*menu, "Vymazat")->trigger();
        QCOMPARE(box.text(), QString());
    }

    void the_font_choice_changes_only_the_clicked_box()
    {
        libs::txt box;
        libs::txt other;
        const QFont before = other.font();
        QStringList asked;
        // The dialog captures this by reference, so clearing it later turns the same dialog into a
        // cancelled one.
        QString answer = QStringLiteral("DejaVu Sans,12,bi");
        const menu::FontDialog dialog = [&](const QString& name, int size, const QString& style) {
            asked << QStringLiteral("%1,%2,%3").arg(name).arg(size).arg(style);
            return answer;
        };
        bar(*menu::edtshort_menu(&box, dialog), "Písmo...")->trigger();
        QCOMPARE(box.font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(box.font().pointSize(), 12);
        QVERIFY(box.font().bold());
        QVERIFY(box.font().italic());
        QCOMPARE(other.font(), before);
        // Preset with the box's font; a cancelled dialog changes nothing.
        answer.clear();
        bar(*menu::edtshort_menu(&box, dialog), "Písmo...")->trigger();
        // The style was answered as "bi" but is offered again in capitals.
        QCOMPARE(asked.last(), QStringLiteral("DejaVu Sans,12,BI"));
        QCOMPARE(box.font().pointSize(), 12);
        QVERIFY(box.font().bold());
    }
};

QTEST_MAIN(TestEdtshort)
#include "tst_edtshort.moc"

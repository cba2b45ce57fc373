// The survey settings offscreen: the flag and the codes shown and stored only where changed,
// disabled without the right, the export into a chosen folder (the form's unsaved codes in
// mi.dbf) and a cancelled folder choice that writes nothing and reports nothing.
#include "closing/core/closing_tables.h"
#include "personnel/forms/isp_konfigurace.h"
#include "tests/personnel/forms/settings_forms_fixture.h"
#include "tests/support/dbf_bytes.h"

#include <QtTest>

using namespace kiv;
using kiv::db::Value;
using kiv::personnel::forms::isp_konfigurace;
using settings_fixture::DataSet;

namespace {

// The closing tables are added for mi, where the form keeps its codes. The row of mi gets no
// pforma, so that column reads as empty until something stores it. A DataSet cannot be copied or
// moved, hence the pointer.
std::unique_ptr<DataSet> data_set()
{
    auto d = std::make_unique<DataSet>(QStringLiteral("032024"), &kiv::closing::add_closing_tables);
    d->set(QStringLiteral("VO"), QStringLiteral("kod1"), Value(QStringLiteral("A")));
    d->context->session->exec(
        QStringLiteral("insert into mi (mesic, okres, okec) values (?, '3602', '28')"),
        { Value(kiv::decimal::Decimal(3)) });
    return d;
}

// The field is pasted into the statement as a column name, so it must be a literal of the test.
// The read goes through the session of the context that the form is given.
QString mi_code(DataSet& d, const char* field)
{
    return d.context->session
        ->scalar(QStringLiteral("select %1 from mi").arg(QString::fromLatin1(field)))
        .text();
}

} // namespace

class TstIspKonfigurace : public QObject
{
    Q_OBJECT

private slots:
    void konec_stores_only_what_changed()
    {
        auto d = data_set();
        isp_konfigurace form(*d->context);
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("ISP KONFIGURACE"));
        QCOMPARE(form.Txtvyd->text(), QStringLiteral("A"));
        QCOMPARE(form.Txtokres->text(), QStringLiteral("3602"));
        // Another PC changes the district meanwhile; this user changes the branch only.
        d->context->session->exec(QStringLiteral("update mi set okres = '9999'"));
        form.Txtokec->setText(QStringLiteral("28110"));
        form.Txtvyd->setText(QStringLiteral("N"));
        form.Cmdclose1_Click();
        QCOMPARE(d->disk(QStringLiteral("VO"), QStringLiteral("kod1")).text().trimmed(),
            QStringLiteral("N"));
        // The okres box still holds the 3602 it was loaded with, so it counts as unchanged and
        // Konec leaves the newer 9999 alone.
        QCOMPARE(mi_code(*d, "okres"), QStringLiteral("9999"));
        QCOMPARE(mi_code(*d, "okec"), QStringLiteral("28110"));
        settings_fixture::expect_all_answered(d->port);
    }

    void without_the_right_the_boxes_are_disabled()
    {
        auto d = data_set();
        // Has to precede the form: the boxes are already disabled after the constructor, without a
        // show.
        d->context->globals.gloprkiv = false;
        isp_konfigurace form(*d->context);
        QVERIFY(!form.Txtvyd->isEnabled());
        QVERIFY(!form.Txtokres->isEnabled());
        QVERIFY(form.Cmdexport->isEnabled());
        // Closing without the right must neither store nor ask; no answer is queued.
        form.Cmdclose1_Click();
        QCOMPARE(mi_code(*d, "okres"), QStringLiteral("3602"));
        settings_fixture::expect_all_answered(d->port);
    }

    void export_writes_the_typed_codes()
    {
        auto d = data_set();
        QTemporaryDir out;
        isp_konfigurace form(*d->context);
        // Stands in for the folder dialog, which would wait for a user.
        form.choose_folder = [&] { return out.path(); };
        form.Txtpforma->setText(QStringLiteral("112"));
        d->port.answer(kiv::common::MessageAnswer::ok);
        form.Cmdexport_Click();
        const auto mi = kiv::testing::DbfBytes::read(out.filePath(QStringLiteral("mi.dbf")));
        QVERIFY(mi);
        // The typed 112 and the loaded 3602 land in the same record: the export combines unsaved
        // edits with codes left as they were.
        QCOMPARE(mi->text(0, QStringLiteral("pforma")), QStringLiteral("112"));
        QCOMPARE(mi->text(0, QStringLiteral("okres")), QStringLiteral("3602"));
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("mp.dbf"))));
        const auto boxes = d->port.boxes();
        QCOMPARE(int(boxes.size()), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Data byla vyexportovaná "));
        QCOMPARE(boxes[0].title, QStringLiteral("Hlášení"));
        // Exported, not stored: the typed code waits for "Konec".
        QCOMPARE(mi_code(*d, "pforma"), QString());
    }

    void a_cancelled_choice_writes_nothing()
    {
        auto d = data_set();
        QTemporaryDir cwd;
        const QString before = QDir::currentPath();
        // An empty folder name could turn the target names into relative ones, and stray files
        // would land in the current folder. That folder is made an empty temporary one, where they
        // would show.
        QDir::setCurrent(cwd.path());
        isp_konfigurace form(*d->context);
        form.choose_folder = [] { return QString(); };
        form.Cmdexport_Click();
        // Restored before the checks, because a failing QVERIFY returns from the slot at once and
        // would leave the process in a folder about to be removed.
        QDir::setCurrent(before);
        QVERIFY(QDir(cwd.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(d->port.boxes().empty());
    }
};

QTEST_MAIN(TstIspKonfigurace)
#include "tst_isp_konfigurace.moc"

/*
 * Replaces, reads and corrects the lines of the accounting document kept in `upol`. A writer of
 * the whole document hands its finished lines to write_document; the screen then takes them with
 * record numbers from document_rows and sends one typed field at a time to correct_document_line,
 * which finds its line again by that number. The balance test, the list of differences and the
 * print rows keep no state of their own: each reads the table anew, so a stored correction shows
 * at the next call. The legend is fixed text and does not touch the database.
 */
#include "payments/core/posting_document.h"

#include "payments/core/infokiv.h"
#include "payments/core/posting_build.h"
#include "payments/core/posting_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/error.h"
#include "platform/db/row_writer.h"
#include "platform/db/session.h"

namespace kiv::payments {

using decimal::Decimal;
using kiv::db::FieldType;
using kiv::db::Session;
using kiv::db::Value;

// No transaction is opened and no error is caught here. If the hook or an insert throws, the old
// lines are already deleted, and only the rollback of the caller's transaction brings them back.
// An empty `lines` leaves an empty document.
void write_document(
    Session& s, const QList<DocumentLine>& lines, const std::function<void()>& after_delete)
{
    s.exec(QStringLiteral("delete from upol"));
    // The hook is optional, and an empty std::function would throw when called. A hook that throws
    // ends the method before the first new line is written.
    if (after_delete)
        after_delete();
    // Straight into the table's storage: the lines are many, the view's work on each is not
    // needed.
    kiv::db::RowWriter upol(s, QStringLiteral("upol"),
        { QStringLiteral("ucetj"), QStringLiteral("kod"), QStringLiteral("mes"),
            QStringLiteral("strd"), QStringLiteral("ucet"), QStringLiteral("md"),
            QStringLiteral("dl"), QStringLiteral("text"), QStringLiteral("cdok"),
            QStringLiteral("cpol"), QStringLiteral("vars"), QStringLiteral("kore") });
    // The values follow the column list above by position, so a new column must be added at the
    // same place in both. The order of the inserts becomes the stored order that the screen and
    // the print read back by `_recno`.
    for (const DocumentLine& l : lines)
        upol.insert({ l.ucetj, l.kod, l.mes, l.strd, l.ucet, Value(l.md), Value(l.dl), l.text,
            l.cdok, l.cpol, l.vars, l.kore });
}

// This list is also the permission list of correct_document_line: `vars` and `kore` are written
// and printed but are missing here, so they cannot be corrected by hand. A field added here
// becomes editable at once. The list is built on the first call and the reference stays valid
// afterwards.
const QStringList& document_fields()
{
    static const QStringList fields { QStringLiteral("ucetj"), QStringLiteral("kod"),
        QStringLiteral("mes"), QStringLiteral("strd"), QStringLiteral("ucet"), QStringLiteral("md"),
        QStringLiteral("dl"), QStringLiteral("text"), QStringLiteral("cdok"),
        QStringLiteral("cpol") };
    return fields;
}

// Record numbers and line contents come from two separate reads and are paired by position, so
// both must give the lines in stored order. The loop stops at the shorter of the two, which keeps
// both indexes in range. The number is what correct_document_line later needs to find the line.
QList<DocumentRow> document_rows(Session& s)
{
    const auto rs = s.query(QStringLiteral("select _recno from upol order by _recno"));
    const QList<DocumentLine> lines = read_document(s);
    QList<DocumentRow> out;
    for (int i = 0; i < rs.row_count() && i < lines.size(); ++i)
        out.append({ rs.value(i, 0).integer(), lines[i] });
    return out;
}

QString correct_document_line(
    Session& s, std::int64_t recno, const QString& field, const QString& typed, bool gloprkiv)
{
    if (!gloprkiv)
        return QString::fromUtf16(no_right_text);
    // The declaration supplies the type, width and decimals that the typed text is tested against,
    // so the limits follow the table. The null test comes first because `f` is dereferenced below;
    // a column that exists but is not in document_fields() gets the same refusal as an unknown
    // name.
    const kiv::db::TableDecl decl = upol_table();
    const kiv::db::Field* f = decl.find_field(field);
    if (!f || !document_fields().contains(field))
        return QStringLiteral("Pole %1 nelze opravit.").arg(field);

    Value value;
    if (f->type == FieldType::number) {
        // An amount left blank is stored as zero. Any other text that does not parse as a number
        // is refused below with the typed text quoted.
        const std::optional<Decimal> n = typed.trimmed().isEmpty()
            ? std::optional<Decimal>(Decimal(0))
            : Decimal::parse(typed);
        if (!n)
            return QStringLiteral("Částka „%1“ není číslo.").arg(typed.trimmed());
        // Rounding serves only as a test, and the amount is never changed silently. With two
        // decimals, 12.345 rounds to 12.35, differs from what was typed and is refused, while
        // 12.50 equals its rounded value and passes.
        if (n->round_half_away(f->decimals) != *n)
            return QStringLiteral("Částka smí mít nejvýše %1 desetinná místa.").arg(f->decimals);
        value = Value(*n);
    } else {
        // A value too long for its field is refused, never cut.
        QString text = typed;
        // Trailing spaces are dropped before the width is tested, so padding alone never causes a
        // refusal. With a width of 4, "1234  " is stored as "1234" and "12345" is refused. Leading
        // spaces are kept and count towards the width.
        while (text.endsWith(u' '))
            text.chop(1);
        if (text.size() > f->width)
            return QStringLiteral("Hodnota pole %1 je delší než %2 znaků.")
                .arg(field)
                .arg(f->width);
        value = Value(text);
    }

    try {
        kiv::db::Cursor c = s.open(QStringLiteral("upol"));
        struct Close
        {
            // The cursor is closed by this guard on each way out of the block: the early returns,
            // the stored correction and an exception. The guard is declared after the cursor, so
            // it runs while the cursor still exists.
            kiv::db::Cursor& c;
            ~Close() { c.close(); }
        } close { c };
        // A rebuild deletes all lines and inserts new ones, so a number the screen read earlier
        // may no longer exist. Nothing has been changed at this point, and there is nothing to
        // revert.
        if (!c.go_to(recno))
            return QStringLiteral("Řádek dokladu už neexistuje, doklad byl mezitím vytvořen "
                                  "znovu. Oprava nebyla uložena.");
        c.replace(field, value);
        const kiv::db::StoreResult r = c.store();
        if (r.ok())
            return {};
        // A refused store leaves the replaced value pending in the cursor, so it is dropped before
        // the cause is turned into a message. Conflict and lock have their own texts because the
        // user can react to them; other causes pass on the database's message.
        c.revert_all();
        switch (r.cause) {
        case kiv::db::StoreCause::conflict:
            return QStringLiteral("Řádek dokladu mezitím změnil jiný uživatel. Oprava nebyla "
                                  "uložena.");
        case kiv::db::StoreCause::locked:
            return QStringLiteral("Účetní doklad právě vytváří nebo upravuje jiný uživatel. "
                                  "Zkuste to prosím později.");
        default:
            return QStringLiteral("Oprava nebyla uložena: %1").arg(r.message);
        }
    } catch (const kiv::db::DbError& e) {
        // Database errors raised while opening, positioning or storing end here as text, so the
        // caller handles them like any other refusal.
        return QStringLiteral("Oprava nebyla uložena: %1").arg(e.message());
    }
}

// This looks at the totals of the whole document, document_differences at its groups. A debit of
// 100 in one journal and a credit of 100 in another balance here, yet both groups are listed
// there.
bool document_balanced(Session& s)
{
    return balanced(read_document(s));
}

// The result is built in memory with its own column declaration, and the values appended below
// must keep that column order. A document whose groups all balance gives a set with the columns
// and no rows.
kiv::db::ResultSet document_differences(Session& s)
{
    kiv::db::ResultSet out(QStringLiteral("upolqnat"),
        { { QStringLiteral("ucetj"), FieldType::text, 10, 0 },
            { QStringLiteral("kod"), FieldType::text, 10, 0 },
            { QStringLiteral("cdok"), FieldType::text, 4, 0 },
            { QStringLiteral("md"), FieldType::number, 16, 2 },
            { QStringLiteral("dl"), FieldType::number, 16, 2 } });
    for (const Imbalance& i : imbalances(read_document(s)))
        out.append_row({ Value(i.ucetj), Value(i.kod), Value(i.cdok), Value(i.md), Value(i.dl) });
    // Positions the set on its first row for the caller; an empty set has no row to go to.
    if (out.row_count() > 0)
        out.first();
    return out;
}

kiv::db::ResultSet document_print_rows(Session& s)
{
    kiv::db::ResultSet rows = s.query(QStringLiteral(
        "select ucetj, kod, mes, strd, ucet, md, dl, text, cdok, cpol, vars, kore from upol "
        "order by _recno"));
    // The query result is renamed because the print expects its rows under this name.
    rows.set_name(QStringLiteral("c_tisk"));
    return rows;
}

// The rows are in display order and are filled by position: caption, data field, tool tip, hours
// flag. The flag alone marks an hours row, not the leading dash: "- ost. celkem" starts with a
// dash too but is an amount with a data field. A data field may be a sum of columns, such as
// "p25k+p50k" for overtime.
const QList<LegendRow>& legend_rows()
{
    static const QList<LegendRow> rows {
        { QStringLiteral("Odpracované dny"), QStringLiteral(""), QStringLiteral(""), false },
        { QStringLiteral("DNP - kalendářní dny"), QStringLiteral("dnpdny"), QStringLiteral(""),
            false },
        { QStringLiteral("- opracované"), QStringLiteral(""), QStringLiteral(""), true },
        { QStringLiteral("- přesčasové"), QStringLiteral(""), QStringLiteral(""), true },
        { QStringLiteral("- neodpracované"), QStringLiteral(""), QStringLiteral(""), true },
        { QStringLiteral("- placené svátky"), QStringLiteral(""), QStringLiteral(""), true },
        { QStringLiteral("Měsíční mzda"), QStringLiteral(""), QStringLiteral(""), false },
        { QStringLiteral("Hodinová mzda"), QStringLiteral(""), QStringLiteral(""), false },
        { QStringLiteral("Podíly na HV"), QStringLiteral("podilhv"), QStringLiteral(""), false },
        { QStringLiteral("Kapitál.majetek"), QStringLiteral("doplnka"), QStringLiteral(""), false },
        { QStringLiteral("Osob. hod.+př"), QStringLiteral("osoh"), QStringLiteral(""), false },
        { QStringLiteral("Základní mzda"), QStringLiteral("zmzda"), QStringLiteral(""), false },
        { QStringLiteral("Souběžná činnost"), QStringLiteral("soubcin"), QStringLiteral(""),
            false },
        { QStringLiteral("Dohody"), QStringLiteral("dpc+dpp"), QStringLiteral(""), false },
        { QStringLiteral("Příplatek přesčas"), QStringLiteral("p25k+p50k"), QStringLiteral(""),
            false },
        { QStringLiteral("- ost. celkem"),
            QStringLiteral("auto+pripost+sone+pohot+pripl5+pripl6+pripl7"), QStringLiteral(""),
            false },
        { QStringLiteral("Paušál+Natur"), QStringLiteral("pausal+natural"), QStringLiteral(""),
            false },
        { QStringLiteral("Cest.náhrady"), QStringLiteral("cestnah"), QStringLiteral(""), false },
        { QStringLiteral("Přísp. PP,ŽP"), QStringLiteral("pripojist+zivpoj"), QStringLiteral(""),
            false },
        { QStringLiteral("Odstupné"), QStringLiteral("odstup"), QStringLiteral(""), false },
        { QStringLiteral("Prémie"), QStringLiteral("prem"), QStringLiteral(""), false },
        { QStringLiteral("Svátky"), QStringLiteral("placsvat"), QStringLiteral(""), false },
        { QStringLiteral("Dovolená"), QStringLiteral("dovnah"), QStringLiteral(""), false },
        { QStringLiteral("Náhrady"), QStringLiteral("ostnah"), QStringLiteral(""), false },
        { QStringLiteral("Odškod.daň"), QStringLiteral("odskod"), QStringLiteral(""), false },
        { QStringLiteral("Odškod.ned"), QStringLiteral("odskod2"), QStringLiteral(""), false },
        { QStringLiteral("Minim.mzda"), QStringLiteral("minmzda"), QStringLiteral(""), false },
        { QStringLiteral("Odměny - FV"), QStringLiteral("ofv"), QStringLiteral(""), false },
        { QStringLiteral("- ved.prac."), QStringLiteral("odvp"), QStringLiteral(""), false },
        { QStringLiteral("- jubilea"), QStringLiteral("odjub"), QStringLiteral(""), false },
        { QStringLiteral("- ostatní"), QStringLiteral("ostod"), QStringLiteral(""), false },
        { QStringLiteral("Premie L.Z."), QStringLiteral("premielz"),
            QStringLiteral("Premie letní, zimní,13 a 14 plat"), false },
        { QStringLiteral("FKSP"), QStringLiteral("fksp"),
            QStringLiteral("fond kulturních a sociálních potřeb"), false },
        { QStringLiteral("Odpovědnost"), QStringLiteral("p_blb"),
            QStringLiteral("Platba za odpovědnost"), false },
        { QStringLiteral("Hrubý příjem"), QStringLiteral("zakld  u DPP se dává položka(zmzda)"),
            QStringLiteral(""), false },
        { QStringLiteral("PS základ"), QStringLiteral("spzaklad"), QStringLiteral(""), false },
        { QStringLiteral("PZ základ"), QStringLiteral("zpzaklad"), QStringLiteral(""), false },
        { QStringLiteral("Pojistné soc."), QStringLiteral("pojisoc"), QStringLiteral(""), false },
        { QStringLiteral("Pojistné zdr."), QStringLiteral("pojizdr"), QStringLiteral(""), false },
        { QStringLiteral("Ke zdanění"), QStringLiteral("danzakl"), QStringLiteral(""), false },
        { QStringLiteral("Základ daň  § 36"), QStringLiteral("zaklad10"), QStringLiteral(""),
            false },
        { QStringLiteral("Daň. zál. měs."), QStringLiteral("danmz"), QStringLiteral(""), false },
        { QStringLiteral("Daň §36"), QStringLiteral("dan10"), QStringLiteral(""), false },
        { QStringLiteral("Daň ostatní"), QStringLiteral("danost"), QStringLiteral(""), false },
        { QStringLiteral("Daň vyúčtov."), QStringLiteral("danrok"), QStringLiteral(""), false },
        { QStringLiteral("Sleva daně"), QStringLiteral("dansleva"), QStringLiteral(""), false },
        { QStringLiteral("Daňový bonus"), QStringLiteral("danbonus"), QStringLiteral(""), false },
        { QStringLiteral("Čistý příjem"), QStringLiteral("cisty"), QStringLiteral(""), false },
        { QStringLiteral("Dávky NP"), QStringLiteral("davkynp"), QStringLiteral(""), false },
        { QStringLiteral("Srážky"), QStringLiteral("srazky"), QStringLiteral(""), false },
        { QStringLiteral("Odbory"), QStringLiteral("oh"), QStringLiteral(""), false },
        { QStringLiteral("Záloha"), QStringLiteral("zaloha"), QStringLiteral(""), false },
        { QStringLiteral("Stravné"), QStringLiteral("stravne"), QStringLiteral(""), false },
        { QStringLiteral("Vyplaceno"), QStringLiteral("vyplac"), QStringLiteral(""), false },
        { QStringLiteral("K VÝPLATĚ"), QStringLiteral("doplat"), QStringLiteral(""), false },
        { QStringLiteral("U trvalé srážky (Kč)"), QStringLiteral("mes"), QStringLiteral(""),
            false },
    };
    return rows;
}

} // namespace kiv::payments

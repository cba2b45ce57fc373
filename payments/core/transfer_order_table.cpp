/*
 * Turns payment orders into numbered rows of an outside dBase table and keeps a record of each
 * send in the payroll database. The writer first checks the folder, the table's fields and its
 * code page, then takes a database lock, reads the highest numbers, fills a copy of the table row
 * by row and commits that copy. Only after that is the send recorded, one row per accounting unit,
 * and these records are what the search for an earlier send reads. The file and the database share
 * no transaction, so the order of these steps decides what a failure leaves behind.
 */
#include "payments/core/transfer_order_table.h"

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/dbf/dbf_file.h"
#include "platform/text/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace kiv::payments {

using kiv::db::Value;

namespace {

const QString zqodesl = QStringLiteral("zqodesl");

// The code is both stored in `zdroj` and searched by, so a changed letter would hide the sends
// already recorded.
QString source_code(TransferSource s)
{
    return s == TransferSource::wages ? QStringLiteral("M") : QStringLiteral("S");
}

// A field by the name the outside program gives it, of which the file keeps ten characters.
const kiv::dbf::Field* field_of(const kiv::dbf::Structure& s, const char* name)
{
    // The name is cut the same way on both sides: `ZAPLACENKCBUDE` is looked for as `ZAPLACENKC`,
    // in either letter case. The pointer returned leads into the structure's own list, so the
    // structure must outlive it.
    const QString stored = QString::fromLatin1(name).left(10);
    for (const kiv::dbf::Field& f : s.fields)
        if (f.name.compare(stored, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString stored_name(const char* name)
{
    return QString::fromLatin1(name).left(10);
}

// An amount with the decimals of its field; more decimals than it holds stay, so the writer
// refuses them rather than round.
QString amount_for(const kiv::dbf::Field& f, Decimal amount)
{
    QString text = amount.to_canonical();
    if (f.decimals <= 0)
        return text;
    const qsizetype point = text.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    if (decimals > f.decimals)
        return text;
    // In a field with two decimals, "1500" first gains the point and then two zeros, "1500.00",
    // and "12.5" becomes "12.50"; "1.234" has already been returned as it was.
    if (point < 0)
        text += u'.';
    return text + QString(f.decimals - decimals, u'0');
}

// Why a value cannot go into its field, or nothing.
QString value_fault(const kiv::dbf::Field& f, const QString& value, int code_page)
{
    if (f.type == 'C') {
        if (const QString bad = kiv::text::first_unencodable(value, code_page); !bad.isEmpty())
            return QStringLiteral("znak „%1“ nelze zapsat").arg(bad);
        if (value.size() > f.width)
            return QStringLiteral("hodnota „%1“ je delší než %2 znaků pole").arg(value).arg(f.width);
    } else if (f.type == 'N' && value.size() > f.width) {
        // The width includes the sign and the decimal point: 1234567.00 takes ten places and does
        // not fit a field of nine.
        return QStringLiteral("číslo %1 se nevejde do %2 míst pole").arg(value).arg(f.width);
    }
    // Fields of other types, dates among them, pass without a check here.
    return {};
}

// For messages only; the file itself is opened by the unconverted path.
QString in_table(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// The column names are repeated in the select of earlier_send and in the insert of
// append_transfer_orders, so a change here has to be made there too.
kiv::db::TableDecl zqodesl_table()
{
    kiv::db::TableDecl t(zqodesl);
    t.text(QStringLiteral("zdroj"), 1)
        .text(QStringLiteral("obdobi"), 6)
        .text(QStringLiteral("ucetj"), 10)
        .number(QStringLiteral("odcprac"), 4)
        .number(QStringLiteral("docprac"), 4)
        .number(QStringLiteral("pocet"), 6)
        .number(QStringLiteral("cislood"), 10)
        .number(QStringLiteral("cislodo"), 10)
        .date(QStringLiteral("datum"));
    return t;
}

QString zqprev_path(const QString& cestazq)
{
    const QString folder = cestazq.trimmed();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("zqprev.dbf"));
}

long long next_number(const kiv::dbf::Table& table, const QString& unit)
{
    const int cislo = table.field_index(u"CISLO");
    const int ucetj = table.field_index(u"UCETJ");
    long long highest = 0;
    // Without either column no number can be found, and counting starts at 1.
    if (cislo < 0 || ucetj < 0)
        return 1;
    const QString wanted = unit.trimmed();
    for (const QStringList& row : table.rows) {
        if (row.value(ucetj).trimmed() != wanted)
            continue;
        // A number that cannot be parsed, such as a blank one, is passed over and does not stop
        // the search. With rows 7, blank and 12 the unit's next number is 13.
        const std::optional<Decimal> n = Decimal::parse(row.value(cislo).trimmed());
        if (n)
            highest = std::max(highest, (long long)n->to_scaled(0));
    }
    return highest + 1;
}

std::optional<QString> earlier_send(
    kiv::db::Session& session, const TransferSendInfo& info, const QString& unit)
{
    // The unit is trimmed because the writer records it trimmed. The newest date comes first, so
    // the question describes the latest send from row 0.
    const kiv::db::ResultSet rs = session.query(
        QStringLiteral("select datum, odcprac, docprac, pocet from zqodesl where zdroj = ? and "
                       "obdobi = ? and ucetj = ? order by datum desc"),
        { Value(source_code(info.source)), Value(info.obdobi), Value(unit.trimmed()) });
    if (rs.row_count() == 0)
        return std::nullopt;
    QString text = QStringLiteral("Období %1 již bylo do převodního příkazu posláno pro účetní "
                                  "jednotku „%2“ dne %3")
                       .arg(info.obdobi, unit.trimmed(),
                           rs.value(0, u"datum").date().toString(QStringLiteral("d.M.yyyy")));
    // The standing payments have no range of employees, so the text leaves it out for them.
    if (info.source == TransferSource::wages)
        text += QStringLiteral(" (zaměstnanci %1 až %2)")
                    .arg(rs.value(0, u"odcprac").integer())
                    .arg(rs.value(0, u"docprac").integer());
    text += QStringLiteral(", %1 řádků.").arg(rs.value(0, u"pocet").integer());
    return text;
}

TransferAppend append_transfer_orders(kiv::db::Session& session, const QString& cestazq,
    const QList<TransferOrder>& orders, const TransferSendInfo& info)
{
    TransferAppend out;
    const QString tail = QStringLiteral(" Do převodního příkazu nebylo nic zapsáno.");
    const QString folder = cestazq.trimmed();
    if (folder.isEmpty()) {
        out.message = QStringLiteral("Není zadána cesta k souboru zqprev.") + tail;
        return out;
    }
    if (!QFileInfo(folder).isDir()) {
        out.message = QStringLiteral("Složka %1 neexistuje.").arg(in_table(folder)) + tail;
        return out;
    }
    const QString path = zqprev_path(folder);
    QString why;
    const std::optional<kiv::dbf::Structure> structure = kiv::dbf::read_structure(path, &why);
    if (!structure) {
        out.message = QStringLiteral("Tabulku převodních příkazů %1 nelze otevřít: %2")
                          .arg(in_table(path), why)
            + tail;
        return out;
    }
    // All missing fields are gathered before refusing, so one message names them all. Later code
    // relies on this test when it uses the found fields without checking for null.
    QStringList missing;
    for (const char* name : zqprev_fields)
        if (!field_of(*structure, name))
            missing << stored_name(name);
    if (!missing.isEmpty()) {
        out.message = QStringLiteral("Tabulka převodních příkazů %1 nemá pole %2.")
                          .arg(in_table(path), missing.join(QStringLiteral(", ")))
            + tail;
        return out;
    }
    if (structure->code_page == 0) {
        out.message = QStringLiteral("Tabulka převodních příkazů %1 je v kódové stránce, kterou "
                                     "program neumí zapsat.")
                          .arg(in_table(path))
            + tail;
        return out;
    }
    // No orders counts as success: nothing is locked, written or recorded, though the folder and
    // table have been checked.
    if (orders.isEmpty()) {
        out.ok = true;
        return out;
    }

    // Held from reading the numbers until the rows stand in the table and the send is
    // recorded: the standing payments and other PCs number the same units.
    if (!session.lock_table(zqodesl)) {
        out.message = QStringLiteral("Do převodního příkazu právě zapisuje jiný uživatel. Zkuste "
                                     "to prosím za chvíli znovu.")
            + tail;
        return out;
    }
    // Releases the lock on each return below and also when an exception passes through. The table
    // and the appender are declared later, so they are destroyed before the lock is given up.
    struct Unlock
    {
        kiv::db::Session& s;
        ~Unlock()
        {
            // A lock that cannot be released expires with the session's heartbeat.
            try {
                // An exception leaving a destructor would end the program, so the error is caught
                // here.
                s.unlock(zqodesl);
            } catch (const kiv::db::DbError&) {
            }
        }
    } unlock { session };

    // Read only now that the lock is held, so numbers another user's send has just taken are seen.
    const std::optional<kiv::dbf::Table> table = kiv::dbf::read_file(path, &why, true);
    if (!table) {
        out.message = why + tail;
        return out;
    }

    struct UnitRange
    {
        QString unit;
        long long first = 0, last = 0;
        int count = 0;
    };
    // The list keeps the units in order of first appearance, which the hash of next numbers does
    // not; the records of the send are written from it.
    QList<UnitRange> units;
    QHash<QString, long long> next;
    // Each row goes into the copy of the table as it is made; the copy replaces the file once
    // every row stands in it.
    kiv::dbf::Appender appender(path);
    if (!appender.open(&why)) {
        out.message = why + tail;
        return out;
    }
    QList<QString> row(appender.field_count());
    // A value the file refuses stops the writing; a value that cannot be sent at all, in any
    // row, is still the one reported.
    QString refused;
    // The fields by their names, found once for every row.
    QHash<QByteArray, const kiv::dbf::Field*> fields;
    for (const char* name : zqprev_fields)
        fields.insert(QByteArray(name), field_of(*structure, name));
    const kiv::dbf::Field* celkem = fields.value("CELKEM");
    const kiv::dbf::Field* zaplaceno = fields.value("ZAPLACENKCBUDE");
    // A date as the file stores it; the orders of a send share their dates.
    QDate last_date;
    QString last_text;
    const auto stored_date = [&](const QDate& d) {
        // The null test makes the first call fill the text even when its date equals the initial,
        // invalid `last_date`.
        if (d != last_date || last_text.isNull()) {
            last_date = d;
            last_text = d.toString(QStringLiteral("yyyyMMdd"));
        }
        return last_text;
    };
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const TransferOrder& o = orders[i];
        const QString unit = o.ucetj.trimmed();
        // The table is searched once per unit, and later orders count on in memory. If unit A has
        // 41 as its highest number and B has no rows, orders A, B, A get 42, 1 and 43; A is then
        // recorded as 42 to 43 with count 2.
        if (!next.contains(unit)) {
            next.insert(unit, next_number(*table, unit));
            units.append({ unit, next.value(unit), 0, 0 });
        }
        const long long cislo = next.value(unit);
        next.insert(unit, cislo + 1);
        for (UnitRange& u : units)
            if (u.unit == unit) {
                u.last = cislo;
                ++u.count;
            }

        const QString konto = o.konto.trimmed();
        // Split at the last slash: "19-123/0100" gives account "19-123" and bank "0100". Without a
        // slash the whole text is the account and the bank stays empty.
        const qsizetype slash = konto.lastIndexOf(u'/');
        const QString ucetb = slash < 0 ? konto : konto.left(slash).trimmed();
        const QString banka = slash < 0 ? QString() : konto.mid(slash + 1).trimmed();

        const QList<std::pair<const char*, QString>> values = {
            { "CISLO", QString::number(cislo) },
            { "UCETJ", unit },
            { "FAKTURA", o.faktura.trimmed() },
            { "FORMAUH", QStringLiteral("BANKA") },
            { "UCETODES", o.ucetodes.trimmed() },
            { "UCETB", ucetb },
            { "BANKA", banka },
            { "KONST", o.konst.trimmed() },
            { "SPECIF", o.specif.trimmed() },
            { "CELKEM", amount_for(*celkem, o.celkem) },
            { "JMENO", o.jmeno.trimmed() },
            { "PSC", o.psc.trimmed() },
            { "MESTO", o.mesto.trimmed() },
            { "ULICE", o.ulice.trimmed() },
            { "VYSTAVENI", stored_date(o.vystaveni) },
            { "SPLATNO", stored_date(o.splatno) },
            { "POZNAMKA", o.poznamka.trimmed() },
            { "MENA", QStringLiteral("Kč") },
            { "OZNACENO", QStringLiteral("T") },
            { "ZAPLACENKCBUDE", amount_for(*zaplaceno, o.celkem) },
        };
        // Clears the previous order's values, so table fields outside the list below are handed
        // over empty.
        row.fill(QString());
        for (const auto& [name, value] : values) {
            const kiv::dbf::Field* f = fields.value(QByteArray::fromRawData(name, qstrlen(name)));
            // The fixed texts are checked as well: in a character field, "Kč" is refused if the
            // table's code page lacks the letter.
            if (const QString fault = value_fault(*f, value, structure->code_page);
                !fault.isEmpty()) {
                out.message = QStringLiteral("Platbu %1 nelze poslat do převodního příkazu: pole "
                                             "%2, %3.")
                                  .arg(o.label, f->name, fault)
                    + tail;
                return out;
            }
            // The structure was read before the lock and the appender opened the file after it, so
            // the position is asked of the appender itself.
            const int at = appender.field(f->name);
            if (at < 0) {
                out.message = QStringLiteral("Soubor %1 nemá pole %2.").arg(in_table(path), f->name)
                    + tail;
                return out;
            }
            row[at] = value;
        }
        // After a refusal no more rows are appended, but the loop goes on so that the remaining
        // orders still pass the value check.
        if (refused.isEmpty() && !appender.append(row, &why))
            refused = why;
    }
    if (!refused.isEmpty()) {
        out.message = refused + tail;
        return out;
    }
    // Up to here each return leaves the outside table as it was; from here on the rows are in it.
    if (!appender.commit(&why)) {
        out.message = why + tail;
        return out;
    }
    // Set before the record is stored, because a database error below cannot take the rows back.
    // The caller then gets success together with a message.
    out.ok = true;
    out.appended = int(orders.size());

    try {
        session.begin();
        for (const UnitRange& u : units)
            session.exec(QStringLiteral("insert into zqodesl (zdroj, obdobi, ucetj, odcprac, "
                                        "docprac, pocet, cislood, cislodo, datum) values (?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?)"),
                { Value(source_code(info.source)), Value(info.obdobi), Value(u.unit),
                    Value(Decimal(info.odcprac)), Value(Decimal(info.docprac)),
                    Value(Decimal(u.count)), Value(Decimal(u.first)), Value(Decimal(u.last)),
                    Value(info.when) });
        // The records of all units are stored together or not at all.
        session.commit();
    } catch (const kiv::db::DbError& e) {
        session.rollback_all();
        // The rows stand in the outside table; only the record of the send is missing.
        out.message = QStringLiteral("Záznam o odeslání nelze uložit: %1").arg(e.message());
    }
    return out;
}

} // namespace kiv::payments

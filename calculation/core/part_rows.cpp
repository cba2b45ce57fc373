/*
 * Moves parts between memory and rows of cprap, and clears what a change of the parts makes out of
 * date. Reading and writing both walk the table from part_fields, so a field added there is
 * carried in both directions without a change here. The list in zeroed_part is separate and has to
 * be extended by hand. drop_payslip reports trouble as a message for the clerk instead of letting
 * a DbError out.
 */
#include "calculation/core/part_rows.h"

#include "platform/db/error.h"

namespace kiv::calculation {

using kiv::db::Value;
using kiv::decimal::Decimal;

void write_part(kiv::db::Cursor& cprap, const Part& part)
{
    // The member pointer that is set, not the declared type, selects the conversion: cprac is a
    // number in the table but an int in Part, so it goes through Decimal.
    for (const PartField& f : part_fields()) {
        const QString name = QString::fromLatin1(f.name);
        if (f.integer)
            cprap.replace(name, Decimal(part.*(f.integer)));
        else if (f.number)
            cprap.replace(name, Value(part.*(f.number)));
        else if (f.text)
            cprap.replace(name, Value(part.*(f.text)));
        else if (f.date)
            cprap.replace(name, Value(part.*(f.date)));
    }
}

Part part_of_row(const kiv::db::Cursor& cprap)
{
    Part p;
    // Off either end of the rows there is nothing to read, and the caller gets a default Part
    // without a record number.
    if (cprap.eof() || cprap.bof())
        return p;
    // The record number is not in the field table, so it is taken from the cursor here, and
    // write_part does not write it back.
    p.record = cprap.recno();
    for (const PartField& f : part_fields()) {
        const Value v = cprap.value(QString::fromLatin1(f.name));
        if (f.integer)
            p.*(f.integer) = static_cast<int>(v.integer());
        else if (f.number)
            p.*(f.number) = v.number();
        else if (f.text)
            p.*(f.text) = v.text();
        else if (f.date)
            p.*(f.date) = v.date();
    }
    return p;
}

// The part is taken by value, so the caller's own copy keeps its amounts. The bonus percentage
// prempro is not cleared, nor are the kind, cost centre and account.
Part zeroed_part(Part p, ZeroScope scope)
{
    const Decimal zero;
    for (Decimal* d :
        { &p.zakkcs, &p.premkcs, &p.preskcs, &p.pres2kcs, &p.prach, &p.pres25, &p.pres50, &p.prauto,
            &p.prpausal, &p.odprdny, &p.prost, &p.nahrady, &p.premielz, &p.odost, &p.odfv,
            &p.natural, &p.odjub, &p.spzaklad, &p.sppojist, &p.zpzaklad, &p.zppojist, &p.danzakl,
            &p.cestnah, &p.sone, &p.pohot, &p.pripl5, &p.pripl6, &p.pripl7 })
        *d = zero;
    p.prizakt = QStringLiteral(" ");
    if (scope == ZeroScope::Part) {
        p.hod_end = zero;
        p.dppod = QDate();
        p.dppdo = QDate();
    }
    return p;
}

std::optional<Message> drop_payslip(kiv::db::Session& session, int cprac)
{
    const Value key = Decimal(cprac);
    try {
        kiv::db::Transaction t(session);
        const kiv::db::ResultSet rows
            = session.query(QStringLiteral("select _recno from pvl where cprac = ?"), { key });
        // All rows are tested for locks before the delete, so a lock on the last one still leaves
        // every row in place.
        for (int r = 0; r < rows.row_count(); ++r)
            if (const auto holder
                = session.lock_holder(QStringLiteral("pvl"), rows.value(r, 0).integer())) {
                // The computer name stands in when the lock carries no user name.
                const QString who = holder->user.isEmpty() ? holder->computer : holder->user;
                return Message { QStringLiteral("Výplatní lístek zaměstnance %1 má právě otevřen "
                                                "uživatel %2. Zkuste, prosím, operaci zopakovat "
                                                "později.")
                                     .arg(cprac)
                                     .arg(who),
                    MessageIcon::Stop };
            }
        // An employee without a payslip is a success: the delete is skipped and no message is
        // returned.
        if (rows.row_count() > 0)
            session.exec(QStringLiteral("delete from pvl where cprac = ?"), { key });
        t.commit();
    } catch (const kiv::db::DbError& e) {
        return Message { QStringLiteral("Výplatní lístek zaměstnance %1 se nepodařilo vymazat: %2 "
                                        "Zkuste, prosím, operaci zopakovat později.")
                             .arg(cprac)
                             .arg(e.message()),
            MessageIcon::Stop };
    }
    return std::nullopt;
}

Message operation_failed_message()
{
    return { QStringLiteral("Operace se nezdařila, neboť jiný uživatel uzamknul příslušné "
                            "záznamy!\n\nZkuste, prosím, operaci zopakovat později."),
        MessageIcon::Information, QStringLiteral("Hlášení - operace se nezdařila"), 10 };
}

} // namespace kiv::calculation

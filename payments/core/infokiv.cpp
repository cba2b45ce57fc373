/*
 * Moves the single settings row between the database and a PaymentSettings value through one list
 * that pairs each column name with a getter and a setter. Reading walks the list and fills every
 * field; writing walks it again and replaces just the columns the user changed. Both go through
 * the same opening step, which makes sure that the row exists, so the cursor they get stands on a
 * row.
 */
#include "payments/core/infokiv.h"
#include "payments/core/posting_rules.h"
#include "payments/core/transfer_order_table.h"

#include "platform/db/cursor.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <functional>

namespace kiv::payments {

using kiv::db::Cursor;
using kiv::db::Value;

namespace {

// One field of the row, read and written through the same member.
struct Member
{
    // Used as the column name in the cursor calls, so it must match the table declaration below.
    const char16_t* name;
    std::function<Value(const PaymentSettings&)> get;
    std::function<void(PaymentSettings&, const Value&)> set;
};

// The field is a template argument, so the two lambdas need no captures and getter and setter
// cannot end up on different fields.
template <QString PaymentSettings::*M> Member text(const char16_t* name)
{
    return { name, [](const PaymentSettings& s) { return Value(s.*M); },
        [](PaymentSettings& s, const Value& v) { s.*M = v.text(); } };
}
template <Decimal PaymentSettings::*M> Member number(const char16_t* name)
{
    return { name, [](const PaymentSettings& s) { return Value(s.*M); },
        [](PaymentSettings& s, const Value& v) { s.*M = v.number(); } };
}
template <QDate PaymentSettings::*M> Member date(const char16_t* name)
{
    return { name, [](const PaymentSettings& s) { return Value(s.*M); },
        [](PaymentSettings& s, const Value& v) { s.*M = v.date(); } };
}

// A field added to PaymentSettings must be entered here as well as in the table declaration. Left
// out here, it would be neither loaded nor saved, although the comparison of two settings would
// still see it.
const QList<Member>& members()
{
    static const QList<Member> all = {
        text<&PaymentSettings::cestaposta>(u"cestaposta"),
        text<&PaymentSettings::cestasporo>(u"cestasporo"),
        text<&PaymentSettings::soubor>(u"soubor"),
        text<&PaymentSettings::cpodnik>(u"cpodnik"),
        text<&PaymentSettings::podnik>(u"podnik"),
        text<&PaymentSettings::ucet1>(u"ucet1"),
        text<&PaymentSettings::ucet2>(u"ucet2"),
        number<&PaymentSettings::pc>(u"pc"),
        date<&PaymentSettings::vytvoren>(u"vytvoren"),
        date<&PaymentSettings::transakce>(u"transakce"),
        number<&PaymentSettings::sazba>(u"sazba"),
        text<&PaymentSettings::ucel>(u"ucel"),
        text<&PaymentSettings::telefon>(u"telefon"),
        text<&PaymentSettings::cestazq>(u"cestazq"),
        text<&PaymentSettings::zqucetodes>(u"zqucetodes"),
        text<&PaymentSettings::cestaciselnik>(u"cestaciselnik"),
    };
    return all;
}

Cursor open_row(kiv::db::Session& session)
{
    Cursor c = session.open(QStringLiteral("infokiv"));
    // End of table right after opening means that there is no row yet. The appended row is stored
    // at once, and the cursor is then put back on it, so that callers can read or replace without
    // checking.
    if (c.eof()) {
        c.append();
        const auto stored = c.store();
        if (!stored.ok())
            throw kiv::db::DbError(QStringLiteral("Řádek nastavení plateb (infokiv) nelze "
                                                  "založit: %1")
                                       .arg(stored.message));
        c.first();
    }
    return c;
}

} // namespace

kiv::db::TableDecl infokiv_table()
{
    kiv::db::TableDecl t(QStringLiteral("infokiv"));
    t.text(QStringLiteral("cestaposta"), 254)
        .text(QStringLiteral("cestasporo"), 254)
        .text(QStringLiteral("soubor"), 20)
        .text(QStringLiteral("cpodnik"), cpodnik_width)
        .text(QStringLiteral("podnik"), 40)
        .text(QStringLiteral("ucet1"), 6)
        .text(QStringLiteral("ucet2"), 10)
        .number(QStringLiteral("pc"), 4)
        .date(QStringLiteral("vytvoren"))
        .date(QStringLiteral("transakce"))
        .number(QStringLiteral("sazba"), 10, 2)
        .text(QStringLiteral("ucel"), 40)
        .text(QStringLiteral("telefon"), 20)
        .text(QStringLiteral("cestazq"), 254)
        .text(QStringLiteral("zqucetodes"), 30)
        .text(QStringLiteral("cestaciselnik"), 254);
    return t;
}

void add_payment_tables(kiv::db::ContainerDecl& kiv)
{
    kiv.add(infokiv_table());
    add_posting_tables(kiv);
    kiv.add(zqodesl_table());
}

PaymentSettings read_infokiv(kiv::db::Session& session)
{
    Cursor c = open_row(session);
    PaymentSettings out;
    for (const Member& m : members())
        m.set(out, c.value(m.name));
    c.close();
    return out;
}

SettingsStore write_infokiv(kiv::db::Session& session, const PaymentSettings& shown,
    const PaymentSettings& edited, bool gloprkiv)
{
    // Tested before the right, so a user without it who changed nothing gets a success and not a
    // refusal.
    if (edited == shown)
        return { true, {} };
    if (!gloprkiv)
        return { false, QString::fromUtf16(no_right_text) };
    // A database error while opening or writing the row becomes a refusal text here, whereas
    // read_infokiv lets it pass to its caller.
    try {
        Cursor c = open_row(session);
        bool any = false;
        for (const Member& m : members()) {
            const Value mine = m.get(edited);
            // Compares with what the form read, not with the row as it is now. If the user changed
            // only telefon while somebody else stored a new podnik, only telefon is replaced and
            // the new podnik stays.
            if (!(mine == m.get(shown))) {
                c.replace(m.name, mine);
                any = true;
            }
        }
        // No column value differs, so the cursor is closed without a store.
        if (!any) {
            c.close();
            return { true, {} };
        }
        // Only the fields this user changed go over the row; the others stay as stored.
        const auto stored = c.store(kiv::db::StoreScope::by_mode, kiv::db::Force::yes);
        c.close();
        if (!stored.ok())
            return { false,
                QStringLiteral("Nastavení plateb nelze uložit: %1").arg(stored.message) };
        return { true, {} };
    } catch (const kiv::db::DbError& e) {
        return { false, QStringLiteral("Nastavení plateb nelze uložit: %1").arg(e.message()) };
    }
}

QString stored_folder(const QString& folder)
{
    QString f = folder.trimmed();
    f.replace(u'\\', u'/');
    // An empty folder must not get the slash, as "/" would then name the root instead of no
    // folder. Otherwise " C:\posta " becomes "C:/posta/", and a file name can be appended
    // directly.
    if (!f.isEmpty() && !f.endsWith(u'/'))
        f += u'/';
    return f;
}

} // namespace kiv::payments

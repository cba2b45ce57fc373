/*
 * Turns the payouts by post into rows of an outside dBASE table. The export runs as a chain of
 * checks, each of which shows its message and returns with nothing written: the right, the
 * confirmation, the folder, the structure of the table, the fee against each payout, and the typed
 * text. The structure read early on is used again later for the code page, the field width and the
 * decimals. Only after all checks are the rows built in memory and handed over in a single call
 * that replaces the content.
 */
#include "payments/core/postal_orders.h"

#include "common/message_port.h"
#include "common/postcode.h"
#include "payments/core/infokiv.h"
#include "payments/core/postal_fee.h"
#include "platform/db/session.h"
#include "platform/dbf/dbf_file.h"
#include "platform/text/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace kiv::payments {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using kiv::db::Value;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

QString full_name(const PostalPayout& p)
{
    return p.jmeno.trimmed() + u' ' + p.prijmeni.trimmed();
}

QString employee_label(const PostalPayout& p)
{
    return QStringLiteral("%1, číslo zaměstnance %2").arg(full_name(p)).arg(p.cprac);
}

// Why the table cannot take the export, or nothing.
QString table_fault(
    const QString& path, const std::optional<kiv::dbf::Structure>& structure, const QString& why)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!structure)
        return QStringLiteral("Tabulku poštovního programu %1 nelze otevřít: %2 Poukázky nebyly "
                              "vytvořeny; zkontrolujte cestu na poštovní poukázky.")
            .arg(shown, why);
    // All missing names are gathered first, so that one message lists them together. Later steps
    // rely on this check: the width of TZPRAVA is read from the field found by name, without a
    // test for null.
    QStringList missing;
    for (const char* name : rucdata_fields) {
        bool found = false;
        for (const kiv::dbf::Field& f : structure->fields)
            found = found || f.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        if (!found)
            missing << QString::fromLatin1(name);
    }
    if (!missing.isEmpty())
        return QStringLiteral("Tabulka poštovního programu %1 nemá pole %2. Poukázky nebyly "
                              "vytvořeny.")
            .arg(shown, missing.join(QStringLiteral(", ")));
    // The typed text is checked against this code page later, so a table without a known one is
    // turned down before the clerk is asked for anything.
    if (structure->code_page == 0)
        return QStringLiteral("Tabulka poštovního programu %1 je v kódové stránce, kterou "
                              "program neumí zapsat. Poukázky nebyly vytvořeny.")
            .arg(shown);
    return {};
}

const kiv::dbf::Field* field_of(const kiv::dbf::Structure& structure, const char* name)
{
    for (const kiv::dbf::Field& f : structure.fields)
        if (f.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// An amount with the decimals of its field ("2978.00"); one with more decimals than the field
// holds stays as it is, so that the writer refuses it rather than round it.
QString amount_for(const kiv::dbf::Structure& structure, const char* name, Decimal amount)
{
    const kiv::dbf::Field* f = field_of(structure, name);
    QString text = amount.to_canonical();
    // A field without decimals takes the canonical text unchanged, as does a name the table lacks.
    if (!f || f->decimals <= 0)
        return text;
    // For a field with two decimals, "2978" has no point, so the point and two zeros are added:
    // "2978.00". "2978.5" has one decimal and gets one zero: "2978.50". "2978.505" has three and
    // is returned untouched.
    const qsizetype point = text.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    if (decimals > f->decimals)
        return text;
    if (point < 0)
        text += u'.';
    return text + QString(f->decimals - decimals, u'0');
}

} // namespace

std::vector<PostalPayout> postal_payouts(kiv::db::Session& session)
{
    // The order by employee number carries through: the rows of the table are built in the order
    // in which the payouts are returned here.
    const kiv::db::ResultSet rs = session.query(
        QStringLiteral("select k.cprac, k.jmeno, k.prijmeni, k.trv_ulice, k.trv_cpop, "
                       "k.trv_mesto, k.trv_psc, p.doplat from pvl p join kmen k on k.cprac = "
                       "p.cprac where p.doplat > ? and k.mistvyp = ? order by k.cprac"),
        { Value(Decimal(0)), Value(QStringLiteral("P")) });
    std::vector<PostalPayout> out;
    for (int r = 0; r < rs.row_count(); ++r) {
        PostalPayout p;
        p.cprac = int(rs.value(r, u"cprac").integer());
        p.jmeno = rs.value(r, u"jmeno").text();
        p.prijmeni = rs.value(r, u"prijmeni").text();
        p.trv_ulice = rs.value(r, u"trv_ulice").text();
        p.trv_cpop = rs.value(r, u"trv_cpop").text();
        p.trv_mesto = rs.value(r, u"trv_mesto").text();
        p.trv_psc = rs.value(r, u"trv_psc").text();
        p.doplat = rs.value(r, u"doplat").number();
        out.push_back(p);
    }
    return out;
}

QString rucdata_path(const QString& cestaposta)
{
    const QDir dir(cestaposta.trimmed());
    const QString lower = dir.filePath(QStringLiteral("rucdata.dbf"));
    const QString upper = dir.filePath(QStringLiteral("RUCDATA.DBF"));
    // Matters where the file system tells upper from lower case. The upper-case name is taken only
    // if it exists and the lower-case one does not; with neither present, the lower-case path goes
    // on and opening it reports the failure.
    if (!QFileInfo::exists(lower) && QFileInfo::exists(upper))
        return upper;
    return lower;
}

QString export_tooltip(const QString& cestaposta)
{
    // Joined as plain text, so the folder has to end with its separator, as stored_folder leaves
    // it: "C:/posta/" gives "C:/posta/rucdata.dbf".
    return QStringLiteral("Vyexportuje data do ") + cestaposta + QStringLiteral("rucdata.dbf");
}

PostalExport export_postal_orders(kiv::db::Session& session, const QString& cestaposta,
    bool recipient_pays, common::MessagePort& port, bool gloprkiv)
{
    PostalExport out;
    // Asked before anything else, so a user without the right sees neither the question nor any
    // check of the table.
    if (!gloprkiv) {
        port.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
        return out;
    }
    if (port.message(QStringLiteral("Vyexportuje data s označením 'P' a vypočtenou mzdou\n"
                                    "Pokračovat ? "),
            hlaseni, MessageIcon::information, MessageButtons::yes_no, 2)
        != MessageAnswer::yes)
        return out;

    // An empty path would make QDir stand for the current directory, and a rucdata.dbf lying there
    // by chance would be taken for the target.
    if (cestaposta.trimmed().isEmpty()) {
        port.message(QStringLiteral("Není zadána cesta na poštovní poukázky. Poukázky nebyly "
                                    "vytvořeny."),
            hlaseni, MessageIcon::stop);
        return out;
    }
    const QString path = rucdata_path(cestaposta);
    QString why;
    // Read before the payouts and before the text is typed, so that an unusable table stops the
    // export without wasted work.
    const std::optional<kiv::dbf::Structure> structure = kiv::dbf::read_structure(path, &why);
    if (const QString fault = table_fault(path, structure, why); !fault.isEmpty()) {
        port.message(fault, hlaseni, MessageIcon::stop);
        return out;
    }

    const std::vector<PostalPayout> payouts = postal_payouts(session);
    if (recipient_pays) {
        // A money order of nothing or less cannot be sent.
        for (const PostalPayout& p : payouts) {
            const Decimal fee = postal_fee(p.doplat);
            // The comparison is strict: a payout of 22 with a fee of 22 would leave an order of 0
            // and is refused, while 23 leaves 1 and passes. One such employee stops the whole
            // export, not just that order.
            if (!(p.doplat > fee)) {
                port.message(QStringLiteral("Výplata zaměstnance %1 (číslo zaměstnance %2) %3 Kč "
                                            "nepokryje poštovné %4 Kč, které platí příjemce. "
                                            "Poukázky nebyly vytvořeny.")
                                 .arg(full_name(p))
                                 .arg(p.cprac)
                                 .arg(p.doplat.to_text(2), fee.to_text(0)),
                    hlaseni, MessageIcon::stop);
                return out;
            }
        }
    }

    // Trimmed before the checks, so blanks around the text do not count towards the field width.
    QString zprava = port.input_box({ QStringLiteral("Zadejte prosím text na složenku"),
                                        QStringLiteral("Text") })
                         .trimmed();
    // Written in the table's own code page.
    if (const QString bad = kiv::text::first_unencodable(zprava, structure->code_page);
        !bad.isEmpty()) {
        port.message(QStringLiteral("Text na složenku obsahuje znak „%1“, který nelze zapsat v "
                                    "kódové stránce %2. Poukázky nebyly vytvořeny.")
                         .arg(bad)
                         .arg(structure->code_page),
            hlaseni, MessageIcon::stop);
        return out;
    }
    // What the clerk typed goes on every order whole or not at all.
    if (const int width = field_of(*structure, "TZPRAVA")->width; zprava.size() > width) {
        port.message(QStringLiteral("Text na složenku má %1 znaků, pole TZPRAVA jich pojme nejvýše "
                                    "%2. Poukázky nebyly vytvořeny.")
                         .arg(zprava.size())
                         .arg(width),
            hlaseni, MessageIcon::stop);
        return out;
    }

    // The two lists run in parallel: each payout appends one row and one label, so the label at an
    // index belongs to the row at the same index.
    QList<QHash<QString, QString>> rows;
    QStringList labels;
    for (const PostalPayout& p : payouts) {
        // The fee follows the full payout, not the amount sent. With the recipient paying, 5,010
        // has a fee of 32 and 4,978 is sent, although a payout of 4,978 would itself have a fee of
        // 22. TSAZBA carries the fee whoever pays it.
        const Decimal fee = postal_fee(p.doplat);
        const Decimal sent = recipient_pays ? p.doplat - fee : p.doplat;
        QHash<QString, QString> row;
        row.insert(QStringLiteral("TTYP"), QStringLiteral("1"));
        row.insert(QStringLiteral("TNAZEV"), full_name(p));
        row.insert(QStringLiteral("TULICE"), p.trv_ulice.trimmed());
        row.insert(QStringLiteral("TPOPISNE"), p.trv_cpop.trimmed());
        row.insert(QStringLiteral("TOBEC"), p.trv_mesto.trimmed());
        row.insert(QStringLiteral("TPSC"), common::postcode_for_file(p.trv_psc));
        row.insert(QStringLiteral("TZPRAVA"), zprava);
        row.insert(QStringLiteral("TSAZBA"), amount_for(*structure, "TSAZBA", fee));
        row.insert(QStringLiteral("PCASTKA"), amount_for(*structure, "PCASTKA", sent));
        rows.append(row);
        labels.append(employee_label(p));
    }
    QString failed;
    // An empty list is passed on too, so a month without payouts by post clears the earlier orders
    // and reports 0.
    if (!kiv::dbf::replace_rows(path, rows, &failed, labels)) {
        port.message(failed + QStringLiteral(" Předchozí poukázky zůstaly beze změny."), hlaseni,
            MessageIcon::stop);
        return out;
    }
    // Set only after the replacement succeeded; every earlier return leaves written false and
    // orders 0, which is how the caller tells an export from a refusal or a cancelled question.
    out.written = true;
    out.orders = int(rows.size());
    port.message(QStringLiteral("Data vyexpertována"), hlaseni, MessageIcon::information);
    return out;
}

} // namespace kiv::payments

/*
 * Supplies what a view of archived payslips shows: the periods found in archpvl, the headings for
 * a chosen period, and fixed tables that pair captions with field names. The tables hold no
 * amounts; archive_box_value gets those through a callback, so this code does not depend on how
 * the archived row is read. Periods travel as text with the month in the first two characters and
 * the year in the last four.
 */
#include "calculation/core/archive_browser.h"

#include "personnel/core/period.h"


namespace kiv::calculation {

using kiv::decimal::Decimal;

// Compares periods by year and month, since the list comes in text order, where the month leads.
// Returns an empty string when nothing is archived.
QString latest_archived_period(kiv::db::Session& s)
{
    QString latest;
    int latest_key = -1;
    for (const QString& vo : archived_periods(s)) {
        const auto p = kiv::personnel::Period::from_vo(vo);
        // 122023 gives 202312 and 012024 gives 202401, so January 2024 wins although its text
        // sorts first. A period that cannot be parsed gets -1.
        const int key = p ? p->year() * 100 + p->month() : -1;
        // While no parsed period has been found, each entry replaces the one before; after that a
        // key of -1 can no longer win. If none can be parsed, the last in text order is returned.
        if (latest_key < 0 || key > latest_key) {
            latest = vo;
            latest_key = key;
        }
    }
    return latest;
}

QStringList archived_periods(kiv::db::Session& s)
{
    // Trimming comes before distinct, so values that differ only in outer spaces count as one
    // period. The order is that of the text, not of the calendar.
    const kiv::db::ResultSet rs
        = s.query(QStringLiteral("select distinct trim(vo) from archpvl order by 1"));
    QStringList out;
    for (int r = 0; r < rs.row_count(); ++r)
        out << rs.value(r, 0).text();
    return out;
}

QString archive_caption(const QString& vos)
{
    // Padding to six characters keeps the two cuts from overlapping: 012024 becomes 01/2024, and a
    // short 0124 becomes 01/24 with two spaces behind it, not 01/0124.
    const QString padded = vos.leftJustified(6, u' ');
    return QStringLiteral("Výpočet mzdy za období: ") + padded.left(2) + u'/' + padded.right(4);
}

QString archive_payslip_title(
    const QString& vos, const QString& name, qint64 cprac, const QString& strd)
{
    // Cut in the same way as in archive_caption, so both headings show a period alike. Only strd
    // is trimmed; the name goes in as passed.
    const QString padded = vos.leftJustified(6, u' ');
    return QStringLiteral("Výplatní lístek - období ") + padded.left(2) + u'/' + padded.right(4)
        + QStringLiteral(" - ") + name + QStringLiteral(", číslo zaměstnance ")
        + QString::number(cprac) + QStringLiteral(", středisko ") + strd.trimmed();
}

const std::vector<ArchiveSection>& archive_payslip_sections()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The order of the boxes carries meaning: a caption that starts with a dash continues the one
    // before it, as "- ved.prac." continues "Odměny - FV", so such boxes must stay together.
    static const std::vector<ArchiveSection> sections = [] {
        // Makes one box; the tooltip stays empty unless a third argument is given. Several fields
        // in a box mean that their sum is shown.
        const auto b
            = [](const char16_t* caption, QStringList fields, const char16_t* tooltip = u"") {
                  return ArchiveBox { QString::fromUtf16(caption), std::move(fields),
                      QString::fromUtf16(tooltip) };
              };
        return std::vector<ArchiveSection> {
            { QStringLiteral("Hodiny :"),
                { b(u"Odpracované dny", { "odprdny" }), b(u"DNP - kalendářní dny", { "dnpdny" }),
                    b(u"- opracované", { "odpr" }), b(u"- přesčasové", { "p25", "p50" }),
                    b(u"- neodpracované", { "neodprah" }),
                    b(u"- placené svátky", { "svathod" }) } },
            { QStringLiteral("Mzda :"),
                { b(u"Měsíční mzda", { "zmzdam" }), b(u"Hodinová mzda", { "zmzdah" }),
                    b(u"Podíly na HV", { "podilhv" }), b(u"Kapitál.majetek", { "doplnka" }),
                    b(u"Osob. hod.+př", { "osoh" }), b(u"Základní mzda", { "zmzda" }),
                    b(u"Souběžná činnost", { "soubcin" }), b(u"Dohody", { "dpc", "dpp" }),
                    b(u"Příplatek přesčas", { "p25k", "p50k" }),
                    b(u"- ost. celkem",
                        { "auto", "pripost", "sone", "pohot", "pripl5", "pripl6", "pripl7" }),
                    b(u"Paušál+Natur", { "pausal", "natural" }), b(u"Cest.náhrady", { "cestnah" }),
                    b(u"Přísp. PP,ŽP", { "pripojist", "zivpoj" }), b(u"Odstupné", { "odstup" }),
                    b(u"Prémie", { "prem" }), b(u"Svátky", { "placsvat" }),
                    b(u"Dovolená", { "dovnah" }), b(u"Náhrady", { "ostnah" }),
                    b(u"Odškod.daň", { "odskod" }), b(u"Odškod.ned", { "odskod2" }),
                    b(u"Minim.mzda", { "minmzda" }), b(u"Odměny - FV", { "ofv" }),
                    b(u"- ved.prac.", { "odvp" }), b(u"- jubilea", { "odjub" }),
                    b(u"- ostatní", { "ostod" }),
                    b(u"Premie L.Z.", { "premielz" }, u"Premie letní, zimní,13 a 14 plat") } },
            { QStringLiteral("Základy, pojistné a daň :"),
                { b(u"Hrubý příjem", { "zakld" }), b(u"PS základ", { "spzaklad" }),
                    b(u"PZ základ", { "zpzaklad" }), b(u"Pojistné soc.", { "pojisoc" }),
                    b(u"Pojistné zdr.", { "pojizdr" }), b(u"Ke zdanění", { "danzakl" }),
                    b(u"Základ daň  § 36", { "zaklad10" }), b(u"Daň. zál. měs.", { "danmz" }),
                    b(u"Daň §36", { "dan10" }), b(u"Daň ostatní", { "danost" }),
                    b(u"Daň vyúčtov.", { "danrok" }), b(u"Sleva daně", { "dansleva" }),
                    b(u"Daňový bonus", { "danbonus" }) } },
            { QStringLiteral("Výplata :"),
                { b(u"Čistý příjem", { "cisty" }), b(u"Dávky NP", { "davkynp" }),
                    b(u"Srážky", { "srazky" }), b(u"E.F.", { "exef" }, u"Exekuce fixní"),
                    b(u"E.P.", { "exep" }, u"Exekuce přednostní"),
                    b(u"E.N.", { "exen" }, u"Exekuce nepřednostní"), b(u"Odbory", { "oh" }),
                    b(u"Záloha", { "zaloha" }), b(u"Stravné", { "stravne" }),
                    b(u"Vyplaceno", { "vyplac" }), b(u"K VÝPLATĚ", { "doplat" }) } },
        };
    }();
    return sections;
}

Decimal archive_box_value(
    const ArchiveBox& box, const std::function<Decimal(const QString&)>& field)
{
    // The callback is asked once for each listed name and must not be empty, as calling an empty
    // std::function throws. For the box "Dohody", dpc of 1000 and dpp of 500 give 1500.
    Decimal sum;
    for (const QString& f : box.fields)
        sum += field(f);
    return sum;
}

const std::vector<ArchivePartBox>& archive_part_boxes()
{
    // Each box here names a single field, so there is nothing to add up. The field strd is handled
    // as text in archive_payslip_title, so not every box can be read as a number. Captions do not
    // identify fields across the tables: "Hrubý příjem" is danzakl here but zakld in the payslip
    // sections.
    static const std::vector<ArchivePartBox> boxes = {
        { QStringLiteral("Odpracované dny"), QStringLiteral("odprdny") },
        { QStringLiteral("Odpracované hodiny"), QStringLiteral("prach") },
        { QStringLiteral("Přesčas 25% /hodin"), QStringLiteral("pres25") },
        { QStringLiteral("Přesčas 25% /kč"), QStringLiteral("preskcs") },
        { QStringLiteral("Přesčas 50% /hodin"), QStringLiteral("pres50") },
        { QStringLiteral("Přesčas 50% /kč"), QStringLiteral("pres2kcs") },
        { QStringLiteral("Základní mzda"), QStringLiteral("zakkcs") },
        { QStringLiteral("Prémie %"), QStringLiteral("prempro") },
        { QStringLiteral("Prémie kč"), QStringLiteral("premkcs") },
        { QStringLiteral("Středisko"), QStringLiteral("strd") },
        { QStringLiteral("SP základ"), QStringLiteral("spzaklad") },
        { QStringLiteral("ZP základ"), QStringLiteral("zpzaklad") },
        { QStringLiteral("Pojistné sociální"), QStringLiteral("sppojist") },
        { QStringLiteral("Pojistné zdravotní"), QStringLiteral("zppojist") },
        { QStringLiteral("Hrubý příjem"), QStringLiteral("danzakl") },
    };
    return boxes;
}

} // namespace kiv::calculation

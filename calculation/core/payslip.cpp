/*
 * Describes the payslip's columns in one table of name, storage and member pointer, so that a
 * field can be reached by its column name without naming the member. The lookup hands out pointers
 * into that table, and the trimming of texts walks it to find the text members and their widths.
 * The gross sum does not use the table but names its members itself, so a new gross component has
 * to be entered in both places.
 */
#include "calculation/core/payslip.h"

#include <array>

namespace kiv::calculation {

namespace {

using T = PayslipField::Type;
using P = Payslip;

// The builders for numbers, texts and dates each set one of the four member pointers and leave the
// other three null. Code that walks the table relies on this: it tests which pointer is set before
// it follows it. The values are positional, in the order integer, number, text, date.
constexpr PayslipField num(const char* name, Decimal P::*m, int width = 12, int decimals = 2)
{
    return {name, T::Number, width, decimals, nullptr, m, nullptr, nullptr};
}
constexpr PayslipField txt(const char* name, QString P::*m, int width)
{
    return {name, T::Text, width, 0, nullptr, nullptr, m, nullptr};
}
constexpr PayslipField dat(const char* name, QDate P::*m)
{
    return {name, T::Date, 10, 0, nullptr, nullptr, nullptr, m};
}

// Name and member are paired by hand, and two members of the same type can be swapped without the
// compiler noticing. `cprac` is written out in full because the builders have no form for an int
// member.
const std::array fields = {
    PayslipField {"cprac", T::Number, 4, 0, &P::cprac, nullptr, nullptr, nullptr},
    txt("vo", &P::vo, 6),
    txt("jmeno", &P::jmeno, 51),
    txt("clen", &P::clen, 1),
    txt("str", &P::str, 5),
    txt("kodpoj", &P::kodpoj, 5),
    txt("pojistovna", &P::pojistovna, 40),
    txt("mistvyp", &P::mistvyp, 2),
    dat("dppod", &P::dppod),
    dat("dppdo", &P::dppdo),
    num("zmzdam", &P::zmzdam),
    num("zmzdah", &P::zmzdah),
    num("dovnar", &P::dovnar),
    num("dovcer", &P::dovcer),
    num("dovkra", &P::dovkra),
    num("pripojist", &P::pripojist),
    num("zivpoj", &P::zivpoj),
    num("pripocet", &P::pripocet),
    num("odpr", &P::odpr),
    num("p25", &P::p25),
    num("p50", &P::p50),
    num("dp_pochod", &P::dp_pochod),
    num("dovh", &P::dovh),
    num("ocr", &P::ocr),
    num("nemoc", &P::nemoc),
    num("absense", &P::absense),
    num("osth", &P::osth),
    num("neplvol", &P::neplvol),
    num("neodprah", &P::neodprah),
    num("svathod", &P::svathod),
    num("odprdny", &P::odprdny),
    num("dnpdny", &P::dnpdny),
    num("zmzda", &P::zmzda),
    num("prem", &P::prem),
    num("osoh", &P::osoh),
    num("p25k", &P::p25k),
    num("p50k", &P::p50k),
    num("sone", &P::sone),
    num("pohot", &P::pohot),
    num("auto", &P::auto_),
    num("pripost", &P::pripost),
    num("pripl5", &P::pripl5),
    num("pripl6", &P::pripl6),
    num("pripl7", &P::pripl7),
    num("natural", &P::natural),
    num("placsvat", &P::placsvat),
    num("dovnah", &P::dovnah),
    num("ostnah", &P::ostnah),
    num("minmzda", &P::minmzda),
    num("ostod", &P::ostod),
    num("ofv", &P::ofv),
    num("odvp", &P::odvp),
    num("odjub", &P::odjub),
    num("premielz", &P::premielz),
    num("podilhv", &P::podilhv),
    num("odstup", &P::odstup),
    num("odskod", &P::odskod),
    num("fksp", &P::fksp),
    num("doplnka", &P::doplnka),
    num("odskod2", &P::odskod2),
    num("cestnah", &P::cestnah),
    num("pausal", &P::pausal),
    num("davkynp", &P::davkynp),
    num("soubcin", &P::soubcin),
    num("dpc", &P::dpc),
    num("dpp", &P::dpp),
    num("p_blb", &P::p_blb),
    num("zakld", &P::zakld),
    num("spzaklad", &P::spzaklad),
    num("zpzaklad", &P::zpzaklad),
    num("prodnp", &P::prodnp),
    num("pojisoc", &P::pojisoc),
    num("pojizdr", &P::pojizdr),
    num("ozaklad", &P::ozaklad),
    num("odeti", &P::odeti),
    num("oinvalida", &P::oinvalida),
    num("ostudent", &P::ostudent),
    num("danzakl", &P::danzakl),
    num("zaklad10", &P::zaklad10),
    num("danmz", &P::danmz),
    num("danost", &P::danost),
    num("dan10", &P::dan10),
    num("dansleva", &P::dansleva),
    num("danbonus", &P::danbonus),
    num("danrok", &P::danrok),
    num("odpocpol", &P::odpocpol),
    num("srazky", &P::srazky),
    num("popu", &P::popu),
    num("pujcky", &P::pujcky),
    num("sporeni", &P::sporeni),
    num("exef", &P::exef),
    num("exep", &P::exep),
    num("exen", &P::exen),
    num("oh", &P::oh),
    num("zaloha", &P::zaloha),
    num("stravne", &P::stravne),
    num("vyplac", &P::vyplac),
    num("cisty", &P::cisty),
    num("doplat", &P::doplat),
};

} // namespace

std::span<const PayslipField> payslip_fields()
{
    return fields;
}

// A linear search that compares case exactly. The pointer leads into the static table, so the
// caller neither frees it nor has to copy it.
const PayslipField* payslip_field(QStringView name)
{
    for (const PayslipField& f : fields)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

void keep_texts_as_stored(Payslip& p)
{
    for (const PayslipField& f : fields) {
        if (!f.text)
            continue;
        QString& t = p.*(f.text);
        // Cut first, then strip: the cut itself can leave blanks at the end. With a width of 5,
        // "AB   X" becomes "AB   " and then "AB". A text of blanks alone ends empty.
        t.truncate(f.width);
        qsizetype end = t.size();
        while (end > 0 && t.at(end - 1) == u' ')
            --end;
        t.truncate(end);
    }
}

// A plain sum without rounding. `odskod` counts but `odskod2` does not, and the other income
// (`doplnka`, `cestnah`, `pausal` and the rest of that group) stays out as well.
Decimal gross_components(const Payslip& p)
{
    return p.zmzda + p.osoh + p.p25k + p.p50k + p.pripost + p.ofv + p.odjub + p.prem + p.odskod
        + p.natural + p.odvp + p.placsvat + p.dovnah + p.ostnah + p.minmzda + p.auto_ + p.sone
        + p.pohot + p.pripl5 + p.pripl6 + p.pripl7 + p.ostod + p.podilhv + p.odstup
        + p.premielz + p.fksp;
}

} // namespace kiv::calculation

/*
 * Describes the fields of a part in one table and decides which part an absence belongs to.
 * part_rows walks the table to read and write rows, so the names in it must match the columns of
 * cprap. nahrady_of_part relies on absence_owner, which gives an absence to one part at most, so
 * no compensation is counted under two parts.
 */
#include "calculation/core/parts.h"

#include <array>

namespace kiv::calculation {

PartKind part_kind(QStringView typpp)
{
    // A, B and C are recognised by their first letter, the other kinds only as a whole: B1 is
    // concurrent, but a D followed by anything except C or P is ignored.
    const QStringView k = typpp.trimmed();
    if (k.startsWith(u'A'))
        return PartKind::Main;
    if (k == u"DC")
        return PartKind::AgreementDC;
    if (k == u"DP")
        return PartKind::AgreementDP;
    if (k == u"FC")
        return PartKind::Officer;
    if (k.startsWith(u'B') || k.startsWith(u'C'))
        return PartKind::Concurrent;
    return PartKind::Ignored;
}

namespace {

using T = PartField::Type;
// Each helper sets exactly one of the four member pointers and leaves the others null, which is
// what write_part and part_of_row branch on.
constexpr PartField num(const char* name, Decimal Part::*m, int width = 12, int decimals = 2)
{
    return {name, T::Number, width, decimals, nullptr, m, nullptr, nullptr};
}
constexpr PartField txt(const char* name, QString Part::*m, int width)
{
    return {name, T::Text, width, 0, nullptr, nullptr, m, nullptr};
}
constexpr PartField dat(const char* name, QDate Part::*m)
{
    return {name, T::Date, 10, 0, nullptr, nullptr, nullptr, m};
}

// cprac is spelled out because it is the one int member, and num accepts only Decimal members.
const std::array fields = {
    PartField {"cprac", T::Number, 4, 0, &Part::cprac, nullptr, nullptr, nullptr},
    txt("typpp", &Part::typpp, 2),
    txt("strd", &Part::strd, 5),
    txt("vo", &Part::vo, 6),
    txt("prizakt", &Part::prizakt, 1),
    txt("clen", &Part::clen, 1),
    num("odprdny", &Part::odprdny),
    num("prach", &Part::prach),
    num("pres25", &Part::pres25),
    num("preskcs", &Part::preskcs),
    num("pres50", &Part::pres50),
    num("pres2kcs", &Part::pres2kcs),
    num("zakkcs", &Part::zakkcs),
    num("prempro", &Part::prempro, 6, 2),
    num("premkcs", &Part::premkcs),
    num("sone", &Part::sone),
    num("pohot", &Part::pohot),
    num("prauto", &Part::prauto),
    num("prost", &Part::prost),
    num("pripl5", &Part::pripl5),
    num("pripl6", &Part::pripl6),
    num("pripl7", &Part::pripl7),
    num("prpausal", &Part::prpausal),
    num("cestnah", &Part::cestnah),
    num("natural", &Part::natural),
    num("odfv", &Part::odfv),
    num("odjub", &Part::odjub),
    num("odost", &Part::odost),
    num("premielz", &Part::premielz),
    num("nahrady", &Part::nahrady),
    num("danzakl", &Part::danzakl),
    num("spzaklad", &Part::spzaklad),
    num("zpzaklad", &Part::zpzaklad),
    num("sppojist", &Part::sppojist),
    num("zppojist", &Part::zppojist),
    dat("dppod", &Part::dppod),
    dat("dppdo", &Part::dppdo),
    txt("ucet", &Part::ucet, 5),
    num("hod_end", &Part::hod_end),
};

bool is_part_compensation(QChar kind)
{
    return QStringView(u"DSYCVQTR&Z").contains(kind);
}

} // namespace

std::span<const PartField> part_fields()
{
    return fields;
}

// The result points into the static table, so it stays valid; an unknown name gives null. The
// comparison is case-sensitive.
const PartField* part_field(QStringView name)
{
    for (const PartField& f : fields)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

int absence_owner(std::span<const Part> parts, const kiv::inputs::Absence& absence)
{
    const QString link = absence.typrp.trimmed().toUpper();
    if (link.isEmpty())
        return -1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const QString kind = parts[i].typpp.trimmed().toUpper();
        // A one-letter link takes the first part whose kind begins with it, a longer one needs the
        // whole kind. With parts A0, B0 and B1, the link B gives 1, B1 gives 2 and DP gives -1.
        if (link.size() == 1 ? kind.startsWith(link) : kind == link)
            return static_cast<int>(i);
    }
    return -1;
}

Decimal nahrady_of_part(std::span<const Part> parts, std::size_t index,
                        std::span<const kiv::inputs::Absence> absences)
{
    Decimal sum;
    // Absences without an owner have index -1, which equals no part's index, so they enter no sum.
    // Two matching absences of 1200 and 300 give 1500; none gives 0.
    for (const kiv::inputs::Absence& a : absences)
        if (is_part_compensation(kiv::inputs::absence_kind(a))
            && absence_owner(parts, a) == static_cast<int>(index))
            sum += a.kcsabs;
    return sum;
}

} // namespace kiv::calculation

/*
 * Holds a table of codes and texts for each printed field and looks codes up in it. print_text
 * picks the table through print_codes and searches it with find; the filler templates in the
 * header call print_text row by row and take their column names from code_column and text_column.
 * Marital status stands apart, since its wording depends on a second code, the sex. A new field
 * needs its enumerator, its table and a case in both switches.
 */
#include "common/code_texts.h"

namespace kiv::common {

namespace {

constexpr CodeText narodnost[] = {
    { 1, u"česká" },
    { 2, u"slovenská" },
    { 3, u"ukrajinská" },
    { 4, u"ruská" },
    { 5, u"polská" },
    { 6, u"maďarská" },
    { 7, u"německá" },
    { 8, u"ostatní" },
};
// Code 0 stands last here; the order matters to a caller that lists the codes through print_codes,
// not to the search.
constexpr CodeText st_prisl[] = {
    { 1, u"ČR" },
    { 2, u"Polsko" },
    { 3, u"Maďarsko" },
    { 4, u"SRN" },
    { 5, u"EUN" },
    { 6, u"Kuba" },
    { 7, u"Vietnam" },
    { 8, u"Jugoslávie" },
    { 9, u"SR" },
    { 0, u"Ostatní" },
};
constexpr CodeText odbory[] = { { 0, u"není člen" }, { 1, u"člen" } };
constexpr CodeText v_druh[] = { { 0, u"dítě" }, { 1, u"manžel(ka)" } };
// Code 3 has no entry, so a row that holds it keeps the text it had.
constexpr CodeText bran_po[] = {
    { 1, u"nevoják" },
    { 2, u"branec" },
    { 4, u"voják,poddust." },
    { 5, u"prap.,dust.,gen" },
};
constexpr CodeText vzdel_nej[] = {
    { 1, u"neukončené základ." },
    { 2, u"úplné základní" },
    { 3, u"vyučen" },
    { 4, u"SO bez maturity" },
    { 5, u"úplné střed.všeob." },
    { 6, u"úplné střed.odbor." },
    { 7, u"vyšší odborné" },
    { 8, u"vysokoškolské" },
    { 9, u"vědecká kvalifik." },
};
constexpr CodeText prob_vz[] = {
    { 0, u"žádné" },
    { 1, u"pomaturit.studium" },
    { 2, u"postgrad.studium" },
    { 3, u"studium SO s matur." },
    { 4, u"studium VŠ" },
    { 5, u"specializac.škol" },
    { 6, u"jiné škol.pro děl." },
    { 7, u"škol.pro ost.zaměst." },
    { 8, u"jiná škol.pro ost." },
};
constexpr CodeText duchod[] = {
    { 0, u"žádný" },
    { 11, u"částečný invalidní" },
    { 12, u"invalidní" },
    { 13, u"starobní" },
    { 14, u"vdovský" },
    { 15, u"sirotčí" },
    { 16, u"sociální" },
    { 17, u"ostatní" },
};
constexpr CodeText druh_pom[] = {
    { 1, u"HPP doba neurčitá" },
    { 2, u"HPP doba určitá" },
    { 3, u"VPP doba neurčitá" },
    { 4, u"VPP doba určitá" },
    { 7, u"dohoda o PP" },
    { 8, u"dohoda o PČ" },
    { 9, u"společník bez pp" },
    { 0, u"Funkcionář" },
};
constexpr CodeText kateg[] = {
    { 0, u"výrobní dělník" },
    { 1, u"režijní dělník" },
    { 3, u"THP" },
    { 4, u"Učeň" },
    { 5, u"Dočasná výpomoc" },
};
constexpr CodeText stav_man[]
    = { { 1, u"svobodný" }, { 2, u"ženatý" }, { 3, u"rozvedený" }, { 4, u"ovdovělý" } };
// The same codes as in stav_man with feminine endings; a status added to one table only would have
// no text for the other sex.
constexpr CodeText stav_woman[]
    = { { 1, u"svobodná" }, { 2, u"vdaná" }, { 3, u"rozvedená" }, { 4, u"ovdovělá" } };

// Compares codes one by one because they cannot serve as an array index: `duchod` jumps from 0 to
// 11. The texts must end with a null character, as fromUtf16 gets no length.
std::optional<QString> find(std::span<const CodeText> list, int code)
{
    for (const CodeText& c : list)
        if (c.code == code)
            return QString::fromUtf16(c.text);
    return std::nullopt;
}

} // namespace

// The span points into a constexpr table that lives as long as the program, so a caller may keep
// it.
std::span<const CodeText> print_codes(CodedField field)
{
    switch (field) {
    case CodedField::narodnost:
        return narodnost;
    case CodedField::st_prisl:
        return st_prisl;
    case CodedField::odbory:
        return odbory;
    case CodedField::v_druh:
        return v_druh;
    case CodedField::bran_po:
        return bran_po;
    case CodedField::vzdel_nej:
        return vzdel_nej;
    case CodedField::prob_vz:
        return prob_vz;
    case CodedField::duchod:
        return duchod;
    case CodedField::druh_pom:
        return druh_pom;
    case CodedField::kateg:
        return kateg;
    }
    // Reached only by a value that is no enumerator; the empty span then makes print_text give
    // nothing. With no default case, a compiler can warn about an enumerator left out.
    return {};
}

std::optional<QString> print_text(CodedField field, int code)
{
    return find(print_codes(field), code);
}

// `stav` 2 gives "ženatý" for `pohl` 1 and "vdaná" for `pohl` 0.
std::optional<QString> stav_text(int stav, int pohl)
{
    if (pohl == 1)
        return find(stav_man, stav);
    if (pohl == 0)
        return find(stav_woman, stav);
    return std::nullopt;
}

QString code_column(CodedField field)
{
    switch (field) {
    case CodedField::narodnost:
        return QStringLiteral("narodnost");
    case CodedField::st_prisl:
        return QStringLiteral("st_prisl");
    case CodedField::odbory:
        return QStringLiteral("odbory");
    case CodedField::v_druh:
        return QStringLiteral("v_druh");
    case CodedField::bran_po:
        return QStringLiteral("bran_po");
    case CodedField::vzdel_nej:
        return QStringLiteral("vzdel_nej");
    case CodedField::prob_vz:
        return QStringLiteral("prob_vz");
    case CodedField::duchod:
        return QStringLiteral("duchod");
    case CodedField::druh_pom:
        return QStringLiteral("druh_pom");
    case CodedField::kateg:
        return QStringLiteral("kateg");
    }
    return QString();
}

QString text_column(CodedField field)
{
    return code_column(field) + u't';
}

} // namespace kiv::common

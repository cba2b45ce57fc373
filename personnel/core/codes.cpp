/*
 * Builds the choice lists of coded fields and turns codes into texts. Many lists start from the
 * shared printout texts and replace single wordings; others are spelled out in full, and marital
 * status has one list for each sex. The accessors build their lists on the first call and keep
 * them for the life of the program, so callers share constant objects by reference. A position in
 * a list is turned back into a code by code_at, so the order of the items matters as much as their
 * codes.
 */
#include "personnel/core/codes.h"

#include <initializer_list>
#include <utility>

namespace kiv::personnel {

namespace {

using kiv::common::CodedField;

// One item and its wording. In from_print a null pointer keeps the default; explicit_list has no
// printout text to fall back on, so there the text must be set.
struct Override
{
    int code;
    const char16_t* text; // nullptr: the printout text
    const char16_t* list_item; // nullptr: the same as the text
};

// A form list built from the printout texts with the form's own deviations.
CodeList from_print(
    CodedField field, const char16_t* heading, std::initializer_list<Override> overrides = {})
{
    CodeList list;
    list.field = kiv::common::code_column(field);
    list.heading = QString::fromUtf16(heading);
    // Runs over the printout codes, so their order becomes the list order, and an override for a
    // code that is not among them adds nothing.
    for (const kiv::common::CodeText& c : kiv::common::print_codes(field)) {
        CodeItem item { c.code, QString::fromUtf16(c.text), QString() };
        for (const Override& o : overrides) {
            if (o.code != c.code)
                continue;
            if (o.text)
                item.text = QString::fromUtf16(o.text);
            if (o.list_item)
                item.list_item = QString::fromUtf16(o.list_item);
        }
        // Comes after the overrides, so an item whose text alone was replaced shows the new text
        // in the list as well.
        if (item.list_item.isEmpty())
            item.list_item = item.text;
        list.items.push_back(std::move(item));
    }
    return list;
}

CodeList explicit_list(
    const char16_t* field, const char16_t* heading, std::initializer_list<Override> items)
{
    CodeList list;
    list.field = QString::fromUtf16(field);
    list.heading = QString::fromUtf16(heading);
    for (const Override& o : items) {
        const QString text = QString::fromUtf16(o.text);
        list.items.push_back(
            { o.code, text, o.list_item ? QString::fromUtf16(o.list_item) : text });
    }
    return list;
}

CodeList stav_list(int pohl)
{
    CodeList list;
    list.field = QStringLiteral("stav");
    list.heading = QStringLiteral("Rodinný stav");
    for (int code = 1; code <= 4; ++code) {
        // The dereference relies on stav_text having a text for codes 1 to 4 with either value of
        // pohl that is used here, 1 and 0.
        const QString text = *kiv::common::stav_text(code, pohl);
        list.items.push_back({ code, text, text });
    }
    return list;
}

} // namespace

std::optional<QString> CodeList::text(int code) const
{
    for (const CodeItem& item : items)
        if (item.code == code)
            return item.text;
    return std::nullopt;
}

std::optional<int> CodeList::code_at(int index) const
{
    // Also covers -1, which Qt widgets use for no selection.
    if (index < 0 || index >= static_cast<int>(items.size()))
        return std::nullopt;
    return items[static_cast<std::size_t>(index)].code;
}

const CodeList& druh_pom_codes()
{
    // The null text keeps the printout wording beside the list; only the list item of code 4
    // differs.
    static const CodeList l = from_print(
        CodedField::druh_pom, u"Druh pracovního poměru", { { 4, nullptr, u"VPP do určitá" } });
    return l;
}

const CodeList& kateg_codes()
{
    static const CodeList l
        = from_print(CodedField::kateg, u"Pracovní kategorie", { { 4, u"učen", u"učeň" } });
    return l;
}

const CodeList& narodnost_codes()
{
    static const CodeList l = from_print(CodedField::narodnost, u"Národnost");
    return l;
}

const CodeList& st_prisl_codes()
{
    static const CodeList l = from_print(
        CodedField::st_prisl, u"Státní příslušnost", { { 0, u"ostatni", u"ostatní" } });
    return l;
}

const CodeList& odbory_codes()
{
    static const CodeList l = from_print(CodedField::odbory, u"Odbory");
    return l;
}

const CodeList& bran_po_codes()
{
    static const CodeList l = from_print(
        CodedField::bran_po, u"Branná povinnost", { { 5, nullptr, u"parp.,dust.,gen." } });
    return l;
}

const CodeList& vzdel_nej_codes()
{
    static const CodeList l = from_print(CodedField::vzdel_nej, u"Nejvyšší dosažené vzdělání");
    return l;
}

const CodeList& prob_vz_codes()
{
    static const CodeList l = from_print(
        CodedField::prob_vz, u"Probíhající vzdělání", { { 5, nullptr, u"specializac.škol." } });
    return l;
}

const CodeList& duchod_codes()
{
    static const CodeList l = from_print(CodedField::duchod, u"Důchod");
    return l;
}

const CodeList& stav_codes(int pohl)
{
    // Both lists are built on the first call, whichever sex is asked for; later calls only choose
    // between them.
    static const CodeList man = stav_list(1);
    static const CodeList woman = stav_list(0);
    return pohl == 1 ? man : woman;
}

const CodeList& ukon_pv_codes()
{
    static const CodeList l = explicit_list(u"ukon_pv", u"Důvod výpovědi",
        {
            { 0, u"V evidenci", nullptr },
            { 1, u"Dohodou", nullptr },
            { 2, u"Výpověď ze strany organizace", nullptr },
            { 3, u"Výpověď ze strany zaměstnance", nullptr },
            { 4, u"Okamžitá výpověď(ze str.org.)", nullptr },
            { 5, u"Ukončení ve zkušební době", nullptr },
            { 6, u"Vyněťí (na dobu určitou)", nullptr },
            { 7, u"Odchod do důchodu", nullptr },
            { 8, u"Převod zaměstnance", nullptr },
            { 9, u"Jiné důvody", nullptr },
        });
    return l;
}

const CodeList& vyzosoby_druh_codes()
{
    static const CodeList l = from_print(CodedField::v_druh, u"Vyživované osoby");
    return l;
}

// There is no code 2 here, so position and code part ways: index 2 is code 3 and index 3 is code
// 4. A chosen position must go through code_at.
const CodeList& soubpp_kateg_codes()
{
    static const CodeList l = explicit_list(u"kateg", u"Pracovní kategorie",
        {
            { 0, u"výrobní dělník", nullptr },
            { 1, u"režijní dělník", nullptr },
            { 3, u"THP", nullptr },
            { 4, u"učen", u"učeň" },
        });
    return l;
}

// Stricter than stav_codes, which takes any value but 1 as a woman: here a value other than 0 and
// 1 gives nothing.
std::optional<QString> pohl_text(int pohl)
{
    if (pohl == 1)
        return QStringLiteral("muž");
    if (pohl == 0)
        return QStringLiteral("žena");
    return std::nullopt;
}

QString vyzosoby_druh_text(int druh)
{
    return druh == 0 ? QStringLiteral("dítě") : QStringLiteral("manžel(ka)");
}

} // namespace kiv::personnel

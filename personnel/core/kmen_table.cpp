/*
 * Declares the employee table `kmen` from four constant arrays, which are both its column list and
 * the source of the field-name lists given to callers. kmen_table() feeds the arrays to a new
 * declaration in a fixed order and then adds the tags, while four accessors turn the same arrays
 * into name lists. A field added to an array therefore reaches the table and its group's list
 * together. The list of fields outside the record form is written out by hand and has to be kept
 * in step with the payroll array.
 */
#include "personnel/core/kmen_table.h"

namespace kiv::personnel {

using kiv::db::FieldType;
using kiv::db::Order;
using kiv::db::TableDecl;
using kiv::db::Unique;

namespace {

// One column as plain constant data, which lets the arrays below be constexpr. The members stand
// in the order in which add() passes them to TableDecl::field. Dates and the logical field carry 0
// for both width and decimals.
struct F
{
    const char* name;
    FieldType type;
    int width;
    int decimals;
};

constexpr FieldType C = FieldType::text;
constexpr FieldType N = FieldType::number;
constexpr FieldType D = FieldType::date;
constexpr FieldType L = FieldType::logical;

// Personnel part.
constexpr F personnel[] = {
    { "cprac", N, 4, 0 },
    { "jmeno", C, 20, 0 },
    { "prijmeni", C, 30, 0 },
    { "rjmeno", C, 30, 0 },
    { "r_cislo", C, 10, 0 },
    { "datnar", D, 0, 0 },
    { "pohl", N, 1, 0 },
    { "m_nar", C, 30, 0 },
    { "o_nar", C, 30, 0 },
    { "narodnost", N, 1, 0 },
    { "st_prisl", N, 1, 0 },
    { "svatek", C, 4, 0 },
    { "c_op", C, 15, 0 },
    { "c_pasu", C, 15, 0 },
    { "odbory", N, 1, 0 },
    { "cripr", C, 15, 0 },
    { "rpskup", C, 10, 0 },
    { "jmen_k", C, 30, 0 },
    { "konto", C, 30, 0 },
    { "specsym", C, 10, 0 },
    { "varsym", C, 10, 0 },
    { "konsym", C, 10, 0 },
    { "ucetj", C, 10, 0 },
    // Addresses and telephones.
    { "trv_ulice", C, 30, 0 },
    { "trv_mesto", C, 30, 0 },
    { "trv_cpop", C, 10, 0 },
    { "trv_psc", C, 6, 0 },
    { "pre_ulice", C, 30, 0 },
    { "pre_mesto", C, 30, 0 },
    { "pre_cpop", C, 10, 0 },
    { "pre_psc", C, 6, 0 },
    { "t_byt", C, 15, 0 },
    { "t_zam", C, 15, 0 },
    { "linka", C, 6, 0 },
    // Children, education, status.
    { "stav", N, 1, 0 },
    { "poc_deti", N, 2, 0 },
    { "vyz_osoby", N, 2, 0 },
    { "bran_po", N, 1, 0 },
    { "vzdel_nej", N, 1, 0 },
    { "prob_vz", N, 1, 0 },
    { "zps", N, 3, 0 },
    { "tzp", N, 3, 0 },
    { "duchod", N, 2, 0 },
    { "datpridu", D, 0, 0 },
    { "dustapar", C, 10, 0 },
    { "datnardu", D, 0, 0 },
    // Work data.
    { "cstred", C, 5, 0 },
    { "nazevstr", C, 30, 0 },
    { "druh_pom", N, 1, 0 },
    { "kateg", N, 1, 0 },
    { "smenost", N, 1, 0 },
    { "denuvaz", N, 5, 2 },
    { "soubpp", N, 1, 0 },
    { "doba_c", N, 6, 0 },
    { "nastup", D, 0, 0 },
    { "praxe", N, 4, 0 },
    { "c_fce", C, 10, 0 },
    { "popis", C, 30, 0 },
    { "ppdo", D, 0, 0 },
    { "clen", C, 1, 0 },
    { "praccykl", C, 1, 0 },
};

// A separate array because each group accessor returns the names of one whole array; moving a row
// to another array changes two lists as well as the column order.
constexpr F staff[] = {
    { "odchod", D, 0, 0 },
    { "ukon_pv", N, 1, 0 },
};

constexpr F carried[] = {
    { "celkemph", N, 8, 2 },
    { "zalhv", N, 12, 2 },
    { "doplhv", N, 12, 2 },
    { "prizhv", N, 1, 0 },
    { "premielz", N, 12, 2 },
    { "pridav", N, 12, 2 },
    { "doczar", C, 10, 0 },
};

// The last three rows are named again in kmen_fields_outside_record_form(), so renaming one here
// means changing it there too.
constexpr F payroll[] = {
    { "zaltrv", N, 12, 2 },
    { "zalmes", N, 12, 2 },
    { "prudnpz", N, 10, 2 },
    { "prunahpz", N, 10, 2 },
    { "prisp", N, 6, 2 },
    { "zakmzdat", N, 12, 2 },
    { "zakmzdad", N, 10, 2 },
    { "osobhod", N, 12, 2 },
    { "mistvyp", C, 2, 0 },
    { "dovnar", N, 6, 2 },
    { "dovcer", N, 6, 2 },
    { "dovkra", N, 6, 2 },
    { "pvedeni", N, 12, 2 },
    { "pzvlast", N, 12, 2 },
    { "odeti", N, 10, 2 },
    { "omanzel", N, 10, 2 },
    { "oinvalida", N, 10, 2 },
    { "onedmin", N, 10, 2 },
    { "ostudent", N, 10, 2 },
    { "zp_stat", C, 1, 0 },
    { "pojistovna", C, 30, 0 },
    { "pripocet", N, 12, 2 },
    { "kodpoj", C, 5, 0 },
    { "prohlaseni", C, 1, 0 },
    { "pripojist", N, 10, 2 },
    { "zp_min", C, 1, 0 },
    { "nahrdob", N, 6, 2 },
    { "prumold", N, 10, 2 },
    { "vymzold", N, 10, 2 },
    { "sp_ucast", C, 1, 0 },
    { "zvlprisp", N, 12, 2 },
    { "ourok", N, 12, 2 },
    { "opp", N, 12, 2 },
    { "zivpoj", N, 10, 2 },
    { "plasva", C, 1, 0 },
    // Never written by the employee record form.
    { "celkmzdy", L, 0, 0 },
    { "hod_dpc", N, 8, 2 },
    { "hod_end", N, 8, 2 },
};

// Taking the array by reference lets the compiler deduce its length n, so the loop covers every
// row without a separate count. The names keep the order of the array.
template <std::size_t n> QStringList names(const F (&fields)[n])
{
    QStringList l;
    for (const F& f : fields)
        l << QString::fromLatin1(f.name);
    return l;
}

// Appends to the declaration in place, so the order of the calls decides the order of the columns.
template <std::size_t n> void add(TableDecl& t, const F (&fields)[n])
{
    for (const F& f : fields)
        t.field(QString::fromLatin1(f.name), f.type, f.width, f.decimals);
}

} // namespace

TableDecl kmen_table()
{
    TableDecl t(QStringLiteral("kmen"));
    // These four calls fix the column order: 61 personnel fields, then 2, 7 and 38. So `odchod` is
    // the 62nd column, `celkemph` the 64th and `zaltrv` the 71st.
    add(t, personnel);
    add(t, staff);
    add(t, carried);
    add(t, payroll);
    // The renumbering sets this order on `kmen` and seeks an employee by number in it, so the
    // tag's name must stay as it is.
    t.tag(QStringLiteral("cprac"), Order::machine, Unique::yes);
    // Names, streets and towns are Czech text and take the Czech order, whereas `cprac` and
    // `r_cislo` take the machine order.
    for (const char* f :
        { "jmeno", "prijmeni", "trv_ulice", "trv_mesto", "pre_ulice", "pre_mesto" })
        t.tag(QString::fromLatin1(f), Order::czech);
    t.tag(QStringLiteral("r_cislo"), Order::machine);
    return t;
}

const QStringList& kmen_personnel_fields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the language runs the initialisation once even if several threads arrive together.
    // The other accessors below work the same way.
    static const QStringList l = names(personnel);
    return l;
}

const QStringList& kmen_staff_fields()
{
    static const QStringList l = names(staff);
    return l;
}

const QStringList& kmen_carried_fields()
{
    static const QStringList l = names(carried);
    return l;
}

const QStringList& kmen_payroll_fields()
{
    static const QStringList l = names(payroll);
    return l;
}

const QStringList& kmen_fields_outside_record_form()
{
    // Literals rather than a slice of the payroll array, so this list does not depend on the
    // position of the three rows there.
    static const QStringList l
        = { QStringLiteral("celkmzdy"), QStringLiteral("hod_dpc"), QStringLiteral("hod_end") };
    return l;
}

} // namespace kiv::personnel

// The Czech texts that the personnel printouts show for the coded fields of the employee
// master and its dependants, and the fillers DOPLN_... that write them into a print result set.
// A code without a text gives nothing, and the fillers then leave the text column as it was
// (blank in a fresh print result set). Every text fits 20 characters.
#pragma once

#include <QString>
#include <QStringView>
#include <concepts>
#include <optional>
#include <span>

namespace kiv::common {

struct CodeText
{
    int code;
    const char16_t* text;
};

// The fields that have printout texts; the text column is the field name with "t" appended.
enum class CodedField {
    narodnost,
    st_prisl,
    odbory,
    v_druh,
    bran_po,
    vzdel_nej,
    prob_vz,
    duchod,
    druh_pom,
    kateg,
};

// The codes of a field and their printout texts, in the order the lists give them.
std::span<const CodeText> print_codes(CodedField field);
// The printout text of one code, or nothing when the code has none.
std::optional<QString> print_text(CodedField field, int code);
// Marital status in the words of the sex: `pohl` 1 a man, 0 a woman; `stav` 1 to 4. Any other
// sex or status has no text.
std::optional<QString> stav_text(int stav, int pohl);

// The name of a field's code column and of its text column ("narodnost", "narodnostt").
QString code_column(CodedField field);
QString text_column(CodedField field);

// --- fillers ---------------------------------------------------------------------------------
// Each filler goes through every row of a result set or cursor (anything with first, eof, next,
// value(column) and replace(column, value)) and writes the text of the row's code into the text
// column; a row whose code has no text keeps its text. Afterwards the set stands past its last
// row, so a print goes back to the first row before printing.

template <class Rows>
concept RowSet = requires(Rows& r, const QString& column)
{
    r.first();
    r.next();
    {
        r.eof()
        } -> std::convertible_to<bool>;
    r.value(column);
};

// The whole-number code of a column value; nothing for a value with a fraction.
template <class V> std::optional<int> whole_code(const V& v)
{
    if (!v.number().is_whole())
        return std::nullopt;
    return static_cast<int>(v.integer());
}

template <RowSet Rows> void fill_code_texts(Rows& rows, CodedField field)
{
    const QString code = code_column(field);
    const QString text = text_column(field);
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto c = whole_code(rows.value(code));
        if (!c)
            continue;
        if (const auto t = print_text(field, *c))
            rows.replace(text, *t);
    }
}

template <RowSet Rows> void DOPLN_NARODNOST(Rows& rows)
{
    fill_code_texts(rows, CodedField::narodnost);
}
template <RowSet Rows> void DOPLN_ST_PRISL(Rows& rows)
{
    fill_code_texts(rows, CodedField::st_prisl);
}
template <RowSet Rows> void DOPLN_ODBORY(Rows& rows)
{
    fill_code_texts(rows, CodedField::odbory);
}
template <RowSet Rows> void DOPLN_V_DRUH(Rows& rows)
{
    fill_code_texts(rows, CodedField::v_druh);
}
template <RowSet Rows> void DOPLN_BRAN_PO(Rows& rows)
{
    fill_code_texts(rows, CodedField::bran_po);
}
template <RowSet Rows> void DOPLN_VZDEL_NEJ(Rows& rows)
{
    fill_code_texts(rows, CodedField::vzdel_nej);
}
template <RowSet Rows> void DOPLN_PROB_VZ(Rows& rows)
{
    fill_code_texts(rows, CodedField::prob_vz);
}
template <RowSet Rows> void DOPLN_DUCHOD(Rows& rows)
{
    fill_code_texts(rows, CodedField::duchod);
}
template <RowSet Rows> void DOPLN_DRUH_POM(Rows& rows)
{
    fill_code_texts(rows, CodedField::druh_pom);
}
template <RowSet Rows> void DOPLN_KATEG(Rows& rows)
{
    fill_code_texts(rows, CodedField::kateg);
}

// Marital status by `stav` and the sex `pohl` into `stavt`.
template <RowSet Rows> void DOPLN_STAV(Rows& rows)
{
    const QString stav = QStringLiteral("stav");
    const QString pohl = QStringLiteral("pohl");
    const QString text = QStringLiteral("stavt");
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto s = whole_code(rows.value(stav));
        const auto p = whole_code(rows.value(pohl));
        if (!s || !p)
            continue;
        if (const auto t = stav_text(*s, *p))
            rows.replace(text, *t);
    }
}

} // namespace kiv::common

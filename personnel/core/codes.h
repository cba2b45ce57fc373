// The coded fields of the personnel data as the forms offer them: a list heading and, per
// code, the text shown beside the list and the wording of the list item. The texts are the
// printout texts of the shared library (common/code_texts.h) except where the forms have
// always shown another word (category 4 "učen", citizenship 0 "ostatni"), so forms and prints
// read one set of texts.
#pragma once

#include "common/code_texts.h"

#include <QString>
#include <optional>
#include <vector>

namespace kiv::personnel {

struct CodeItem
{
    int code = 0;
    QString text; // shown beside the list, in the `...t` column
    QString list_item; // the list's wording of the item
};

struct CodeList
{
    QString field; // the code column ("druh_pom")
    QString heading; // the list's first item, which chooses nothing
    std::vector<CodeItem> items; // in the order of the list

    // The text of a code, or nothing when the code has none.
    std::optional<QString> text(int code) const;
    // The code of a list item (0-based, the heading not counted), or nothing.
    std::optional<int> code_at(int index) const;
};

// The lists of the employee record.
const CodeList& druh_pom_codes();
const CodeList& kateg_codes();
const CodeList& narodnost_codes();
const CodeList& st_prisl_codes();
const CodeList& odbory_codes();
const CodeList& bran_po_codes();
const CodeList& vzdel_nej_codes();
const CodeList& prob_vz_codes();
const CodeList& duchod_codes();
// Marital status in the words of the sex (`pohl` 1 a man, anything else a woman's list).
const CodeList& stav_codes(int pohl);
// Reasons of removal from the staff, 0 "V evidenci" to 9; heading "Důvod výpovědi".
const CodeList& ukon_pv_codes();
// Kind of a dependant, 0 "dítě", 1 "manžel(ka)"; heading "Vyživované osoby".
const CodeList& vyzosoby_druh_codes();
// Category of a concurrent employment: 0, 1, 3, 4 (list item "učeň", text "učen").
const CodeList& soubpp_kateg_codes();

// Sex: 1 "muž", 0 "žena".
std::optional<QString> pohl_text(int pohl);
// A dependant's kind text as the list shows it: "dítě" for 0, "manžel(ka)" for any other.
QString vyzosoby_druh_text(int druh);

} // namespace kiv::personnel

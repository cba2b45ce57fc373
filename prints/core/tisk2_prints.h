// The prints of the closing form's page "Tisk 2": the open month's prints restricted to the kind
// of employment chosen in the kind box, the union fees, and the insurance overviews with the
// secondary relationships merged in. Each is a declaration of the one print mechanism; the form
// runs it through `prepare_print` and hands its rows to the report output. Nothing is stored.
#pragma once

#include "prints/core/print.h"

#include <vector>

namespace kiv::prints {

inline const QString kind_not_set = QStringLiteral("Není nastaven typ pracovního poměru");
inline const QString kind_heading = QStringLiteral("Druh pracovního poměru");
inline const QString sort_question = QStringLiteral("Třídit dle  Čísla (Ano) / Příjmení (NE) ");
inline const QString per_person_question = QStringLiteral("Vytisknout po osobách ?");
inline const QString first_page_question = QStringLiteral("Export první strany ?");

// The items of the kind box in their order: the text and the kind (-1: the heading, which
// changes nothing).
struct KindItem
{
    QString text;
    int druh_pom;
};
const std::vector<KindItem>& kind_items();

// The context of a print of the page: the settings snapshot taken now, the open month, every
// employee, and the kind chosen (-1 none).
PrintContext tisk2_context(
    kiv::db::Session& session, const QString& company, int druh_pom, const QString& druh_pomt);

// The twelve prints of the page in the order of their buttons (caption and tool tip).
const std::vector<PrintDecl>& tisk2_prints();
const PrintDecl* tisk2_print(const QString& caption);

// "Přehled Soc.MO" has two pages, each a print of its own: the insured (`c_tisk1`) and those
// without participation in social insurance (`c_tisk2`).
PrintDecl soc_mo_second_page();

// The code of the kind of activity on the small-organisation overview.
int activity_code(int druh_pom);

} // namespace kiv::prints

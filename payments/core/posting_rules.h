// The posting rules `uctop` and the accounting document `upol` of the payroll database, the
// texts the posting form shows for the rules' codes, and the display texts of the current
// rule that `napln` fills and `vymaz` clears.
#pragma once

#include "platform/db/table.h"

#include <QString>

namespace kiv::payments {

kiv::db::TableDecl uctop_table();
kiv::db::TableDecl upol_table();
// Adds `uctop` and `upol` to the payroll database.
void add_posting_tables(kiv::db::ContainerDecl& kiv);

// The texts of the codes (empty for a code without a text).
QString source_text(const QString& u_vybert); // "N": "Mzda", else "Trvalé srážky"
QString employment_kind_text(int druh_pom);
QString category_text(int kateg);
QString grouping_text(int seskup);
// Kind of standing deduction; "E" (distraint) has no text, so no rule can be made for it.
QString deduction_kind_text(const QString& typsr);

// The codes a rule may take, as the editor offers them (9 is never offered).
inline constexpr int rule_employment_kinds[] = { 1, 2, 3, 4, 7, 8, 0 };

// The five display texts of the current rule.
struct RuleTexts
{
    QString text_u_vybert;
    QString text_druh_pom;
    QString text_prac_kat;
    QString t_seskup;
    QString text_srazky = QStringLiteral("text typ srážky"); // until the first fill

    // `napln`: the texts of a rule's codes.
    void napln(const QString& u_vybert, int druh_pom, int kateg, int seskup, const QString& typsr);
    // `vymaz`: all five cleared.
    void vymaz();
};

} // namespace kiv::payments

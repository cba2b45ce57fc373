// The rules of the 2007 pension-insurance record form, without widgets: the kinds of record its
// list offers, the small-scale employment flag tests against the row's code, the district
// office code, the sequence number of the file, and where its help document and the
// administration's page of the forms are.
#pragma once

#include <QList>
#include <QString>

namespace kiv::social {

// --- the kinds of record ------------------------------------------------------------------
struct RecordKind
{
    QString text; // as the list shows it
    QString code; // what choosing it writes into `typ`; empty for the heading
};
// The heading "Seznam typ eldp" first, then the twelve kinds in the form's order.
const QList<RecordKind>& record_kinds();

// --- the small-scale employment flag ------------------------------------------------------
// The flag "A" (or "a") refused for the row's code, with the reason; empty when the flag may
// stand. Of the three tests the first that fails speaks: the first character M, P, R or S; the
// third B, J, V or T; the second P or R. Any other flag passes.
QString small_scale_refusal(const QString& code, const QString& flag);

// The fields of a period row: "a", "b", "c" give `coda`/`zmra` and so on.
inline const QStringList period_rows { QStringLiteral("a"), QStringLiteral("b"),
    QStringLiteral("c") };

// --- the texts of the 2007 screen and its file --------------------------------------------
inline const QString small_scale_question = QStringLiteral("Zaměstnání malého rozsahu A/N ");
inline const QString district_code_prompt = QStringLiteral("Zadejte prosím 3 místný kód ossz ");
inline const QString sequence_prompt = QStringLiteral("Pořadové číslo odeslaného eldp za daný den");
inline const QString district_code_refused = QStringLiteral("Kód OSSZ musí mít právě tři číslice.");
inline const QString sequence_refused
    = QStringLiteral("Pořadové číslo musí být kladné celé číslo.");

// The district office code: exactly three digits.
bool district_code_ok(const QString& kossz);
// The sequence number of the file: a positive whole number (blanks around it allowed).
bool sequence_number_ok(const QString& sqnr);

// --- the help document and the administration's page --------------------------------------
// The help document of the form, looked for only in the program's help folder.
inline const QString help_document_name = QStringLiteral("ELDP_od_2007.pdf");
inline const QString help_label_text
    = QStringLiteral("Nápověda na  vyplnění položky kód/celé ELDP");
// The administration's page of the record forms, and the link's short caption.
inline const QString forms_page_address
    = QStringLiteral("https://www.cssz.cz/web/cz/evidencni-list-duchodoveho-pojisteni");
inline const QString forms_page_caption = QStringLiteral("Odkaz : www.cssz.cz/...");

// The help document's path under `help_folder`: only the one PDF of that name as a plain file
// directly in that folder; empty when it is not there (a folder or a link of that name is no
// document).
QString help_document_path(const QString& help_folder);

} // namespace kiv::social

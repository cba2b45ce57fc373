/*
 * Declares the tables `uctop` and `upol` and turns the short codes of a posting rule into Czech
 * display texts. The table functions only build declarations, and `add_posting_tables` hands both
 * to the container of the payroll database. The text functions are pure lookups without shared
 * state. `RuleTexts::napln` calls them together for one rule and keeps the results until the next
 * `napln` or `vymaz`.
 */
#include "payments/core/posting_rules.h"

namespace kiv::payments {

kiv::db::TableDecl uctop_table()
{
    kiv::db::TableDecl t(QStringLiteral("uctop"));
    t.text(QStringLiteral("kod"), 10)
        .text(QStringLiteral("ucetj"), 10)
        .text(QStringLiteral("synt"), 10)
        .text(QStringLiteral("anal"), 10)
        .text(QStringLiteral("strd"), 5)
        .logical(QStringLiteral("str_ne"))
        .text(QStringLiteral("text"), 60)
        .logical(QStringLiteral("jm"))
        .text(QStringLiteral("md"), 1)
        .text(QStringLiteral("plus"), 1)
        .text(QStringLiteral("oznac"), 254)
        .text(QStringLiteral("podminka"), 254)
        .text(QStringLiteral("u_vybert"), 1)
        .number(QStringLiteral("druh_pom"), 1)
        .number(QStringLiteral("kateg"), 1)
        .number(QStringLiteral("seskup"), 1)
        .text(QStringLiteral("typsr"), 1)
        .text(QStringLiteral("vs1"), 10)
        .text(QStringLiteral("ks1"), 10);
    // Each of these tags has the name of its own field, so one argument is enough; a tag whose
    // name differs must pass its key fields as a list.
    for (const char* f : { "kod", "synt", "anal", "text", "druh_pom", "kateg" })
        t.tag(QString::fromLatin1(f));
    // Named apart from its key field, as the forms set it.
    t.tag(QStringLiteral("uvyber_t"), { QStringLiteral("u_vybert") });
    return t;
}

kiv::db::TableDecl upol_table()
{
    kiv::db::TableDecl t(QStringLiteral("upol"));
    t.text(QStringLiteral("ucetj"), 10)
        .text(QStringLiteral("kod"), 10)
        .text(QStringLiteral("mes"), 2)
        .text(QStringLiteral("strd"), 5)
        .text(QStringLiteral("ucet"), 20)
        .number(QStringLiteral("md"), 14, 2)
        .number(QStringLiteral("dl"), 14, 2)
        .text(QStringLiteral("text"), 120)
        .text(QStringLiteral("cdok"), 4)
        .text(QStringLiteral("cpol"), 4)
        .text(QStringLiteral("vars"), 10)
        .text(QStringLiteral("kore"), 10);
    return t;
}

void add_posting_tables(kiv::db::ContainerDecl& kiv)
{
    kiv.add(uctop_table());
    kiv.add(upol_table());
}

// Blanks and case do not matter, so "n " still gives "Mzda". Any other code, an empty one too,
// falls to the deduction text.
QString source_text(const QString& u_vybert)
{
    return u_vybert.trimmed().compare(u"N", Qt::CaseInsensitive) == 0
        ? QStringLiteral("Mzda")
        : QStringLiteral("Trvalé srážky");
}

// Zero is a real code here, not a sign of "not set", so a rule whose kind was never filled in also
// shows "Funkcionář".
QString employment_kind_text(int druh_pom)
{
    switch (druh_pom) {
    case 1: return QStringLiteral("HPP doba neurčitá");
    case 2: return QStringLiteral("HPP doba určitá");
    case 3: return QStringLiteral("VPP doba neurčitá");
    case 4: return QStringLiteral("VPP doba určitá");
    case 7: return QStringLiteral("dohoda o PP");
    case 8: return QStringLiteral("dohoda o PČ");
    case 0: return QStringLiteral("Funkcionář");
    default: return {};
    }
}

// The codes have a gap: 2 gives an empty text, as does a value above 5.
QString category_text(int kateg)
{
    switch (kateg) {
    case 0: return QStringLiteral("výrobní dělník");
    case 1: return QStringLiteral("režijní dělník");
    case 3: return QStringLiteral("THP");
    case 4: return QStringLiteral("učen");
    case 5: return QStringLiteral("Dočasná výpomoc");
    default: return {};
    }
}

QString grouping_text(int seskup)
{
    switch (seskup) {
    case 1: return QStringLiteral("Po zaměstnanci");
    case 2: return QStringLiteral("Po středisku");
    case 3: return QStringLiteral("Celkem");
    default: return {};
    }
}

// The code is trimmed and upper-cased before the lookup, so "s " finds "Spoření". An empty or
// unlisted code matches no entry and gives an empty text.
QString deduction_kind_text(const QString& typsr)
{
    const QString c = typsr.trimmed().toUpper();
    static const std::pair<const char16_t*, const char16_t*> texts[] = { { u"S", u"Spoření" },
        { u"O", u"Pojištění" }, { u"F", u"Půjčka FKSP" }, { u"P", u"Půjčka" },
        { u"N", u"Náhrady škod" }, { u"D", u"Ostatní dobrovolné" }, { u"V", u"Výživné" },
        { u"Z", u"Ostatní zákonné" }, { u"I", u"Vnitropod.spoření" },
        { u"U", u"Důchodové připojištění" }, { u"X", u"Životní pojištění" },
        { u"T", u"Stavební spoření" } };
    for (const auto& [code, text] : texts)
        if (c == QStringView(code))
            return QString::fromUtf16(text);
    return {};
}

// Overwrites the five texts together, so nothing of the previous rule stays behind. The deduction
// kind is looked up whatever `u_vybert` says; a wage rule with an empty `typsr` gets an empty
// `text_srazky`.
void RuleTexts::napln(
    const QString& u_vybert, int druh_pom, int kateg, int seskup, const QString& typsr)
{
    text_u_vybert = source_text(u_vybert);
    text_druh_pom = employment_kind_text(druh_pom);
    text_prac_kat = category_text(kateg);
    t_seskup = grouping_text(seskup);
    text_srazky = deduction_kind_text(typsr);
}

// Leaves `text_srazky` empty too; the placeholder it starts with does not come back.
void RuleTexts::vymaz()
{
    text_u_vybert.clear();
    text_druh_pom.clear();
    text_prac_kat.clear();
    t_seskup.clear();
    text_srazky.clear();
}

} // namespace kiv::payments

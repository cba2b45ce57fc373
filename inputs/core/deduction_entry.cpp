/*
 * Moves a standing deduction between a `ptrv` row and the form's entry, and checks it before it is
 * written. deduction_entry_of reads the row and adds the shown texts; the choose functions change
 * the kind or the distraint by list line; put_deduction runs the right and value checks and then
 * fills the cursor's buffer. The starting month is edited as datod_text, and that text, not
 * values.datod, is what gets checked and written. balance_open and distraint_open decide by kind
 * which extra fields are written.
 */
#include "inputs/core/deduction_entry.h"

#include "common/bank_account.h"
#include "platform/db/value.h"

namespace kiv::inputs {

using kiv::db::Cursor;
using kiv::db::Value;

namespace {

QString trimmed(const Cursor& c, const char16_t* field)
{
    return c.text(QStringView(field)).trimmed();
}

Decimal limit_of(int digits)
{
    // Gives the first number with too many digits, for use as an excluded upper bound: limit_of(3)
    // is 1000, so 999 still fits.
    Decimal limit(1);
    for (int i = 0; i < digits; ++i)
        limit = limit * Decimal(10);
    return limit;
}

} // namespace

DeductionEntry empty_deduction_entry(int cprac)
{
    DeductionEntry e;
    e.values.cprac = cprac;
    return e;
}

DeductionEntry deduction_entry_of(const Cursor& ptrv)
{
    DeductionEntry e;
    // Off a row the entry stays empty, with the employee number left at its default.
    if (ptrv.bof() || ptrv.eof())
        return e;
    StandingDeduction& d = e.values;
    d.record = ptrv.recno();
    d.cprac = int(ptrv.integer(u"cprac"));
    d.typsr = trimmed(ptrv, u"typsr");
    d.nazsr = trimmed(ptrv, u"nazsr");
    d.datod = trimmed(ptrv, u"datod");
    d.prizn = trimmed(ptrv, u"prizn");
    d.mes = ptrv.value(u"mes").number();
    d.zbyvapu = ptrv.value(u"zbyvapu").number();
    d.cisuc = trimmed(ptrv, u"cisuc");
    d.penezust = trimmed(ptrv, u"penezust");
    d.varsym = trimmed(ptrv, u"varsym");
    d.specsym = trimmed(ptrv, u"specsym");
    d.konsym = trimmed(ptrv, u"konsym");
    d.kod = trimmed(ptrv, u"kod");
    d.cissml = trimmed(ptrv, u"cissml");
    d.celkmzdy = ptrv.logical(u"celkmzdy");
    d.sporoziro = ptrv.logical(u"sporoziro");
    d.exekuce = trimmed(ptrv, u"exekuce");
    // Both shown texts are derived from the stored values just read, so these two lines must come
    // after the fields are filled.
    e.exekuce_t = distraint_text(d.exekuce);
    e.datod_text = datod_shown(d.datod);
    return e;
}

const QStringList& deduction_kind_lines()
{
    static const QStringList lines = [] {
        QStringList l { QStringLiteral("Typ trvalých srážek") };
        for (const DeductionKind& k : deduction_kinds)
            l << QString::fromUtf16(k.list_item);
        return l;
    }();
    return lines;
}

void choose_deduction_kind(DeductionEntry& entry, int line)
{
    // The heading and lines out of range leave the entry as it is.
    if (line < 1 || line > int(std::size(deduction_kinds)))
        return;
    const DeductionKind& k = deduction_kinds[line - 1];
    entry.values.typsr = QString(QChar(k.letter));
    entry.values.nazsr = QString::fromUtf16(k.name);
}

const QStringList& distraint_lines()
{
    static const QStringList lines = [] {
        QStringList l { QString::fromUtf16(distraint_prompt) };
        for (const DistraintKind& k : distraint_kinds)
            l << QString::fromUtf16(k.text);
        return l;
    }();
    return lines;
}

void choose_distraint(DeductionEntry& entry, int line)
{
    if (line < 1 || line > int(std::size(distraint_kinds)))
        return;
    entry.values.exekuce = QString::fromUtf16(distraint_kinds[line - 1].code);
    // The code and its shown text are set together so that the form can't show one distraint and
    // store another.
    entry.exekuce_t = distraint_text(entry.values.exekuce);
}

bool balance_open(QStringView typsr)
{
    const QStringView t = typsr.trimmed();
    // Kind E opens the balance as well as the distraint; F and N open the balance alone.
    return t == u"F" || t == u"N" || t == u"E";
}

bool distraint_open(QStringView typsr)
{
    return typsr.trimmed() == u"E";
}

QString datod_shown(QStringView stored)
{
    const QStringView s = stored.trimmed();
    if (s.isEmpty())
        return {};
    // Cuts by position: "032024" is shown as "03/2024", the form datod_of_typed reads back.
    return s.left(2).toString() + u'/' + s.mid(2).toString();
}

TypedDatod datod_of_typed(QStringView typed)
{
    const QString refusal = QStringLiteral(
        "Datum od musí být měsíc a rok ve tvaru MM/RRRR (měsíc 01 až 12). Srážka nebyla uložena.");
    QString t = typed.trimmed().toString();
    // An empty text or a lone slash means no starting month: the stored text is empty and there is
    // no refusal.
    if (t.isEmpty() || t == u"/")
        return {};
    const qsizetype slash = t.indexOf(u'/');
    // Exactly one slash is required, so "032024" and "1/3/2024" are both refused.
    if (slash < 0 || t.indexOf(u'/', slash + 1) >= 0)
        return { QString(), refusal };
    const QString month = t.left(slash).trimmed();
    const QString year = t.mid(slash + 1).trimmed();
    // Only the characters 0 to 9 pass, and at least one is needed, so signs, inner blanks and
    // other scripts' digits are refused before toInt.
    auto digits = [](const QString& s) {
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return !s.isEmpty();
    };
    if (!digits(month) || !digits(year) || month.size() > 2 || year.size() != 4)
        return { QString(), refusal };
    const int m = month.toInt();
    if (m < 1 || m > 12)
        return { QString(), refusal };
    // The month is padded to two digits, because datod_shown takes the first two characters as the
    // month: "3/2024" is stored as "032024".
    return { QStringLiteral("%1%2").arg(m, 2, 10, QChar(u'0')).arg(year), std::nullopt };
}

std::optional<QString> deduction_save_refusal(const DeductionEntry& entry, bool with_account)
{
    const StandingDeduction& d = entry.values;
    if (d.typsr.trimmed().isEmpty())
        return QStringLiteral("Není vyplněn typ trvalé srážky");
    const auto datod = datod_of_typed(entry.datod_text);
    if (datod.refusal)
        return datod.refusal;
    if (d.mes < Decimal(0) || d.mes >= limit_of(mes_digits))
        return QStringLiteral("Měsíční částka musí být celé číslo od 0 do 99999. Srážka nebyla "
                              "uložena.");
    // The balance is tested only for the kinds that write it, so a value left over from another
    // kind does not block the save.
    if (balance_open(d.typsr) && (d.zbyvapu < Decimal(0) || d.zbyvapu >= limit_of(zbyvapu_digits)))
        return QStringLiteral("Zbývající částka musí být celé číslo od 0 do 999999. Srážka "
                              "nebyla uložena.");
    // An empty account is accepted; a filled one must come through check_account with a count of
    // 0.
    if (with_account && !d.cisuc.trimmed().isEmpty()
        && kiv::common::check_account(d.cisuc).count() != 0)
        return QStringLiteral("Číslo účtu %1 neodpovídá pravidlům bankovního účtu. Srážka nebyla "
                              "uložena.")
            .arg(d.cisuc.trimmed());
    return std::nullopt;
}

bool deduction_account_passes(const DeductionEntry& entry, const QString& jmeno,
    const QString& prijmeni, kiv::common::MessagePort& port)
{
    if (entry.values.cisuc.trimmed().isEmpty())
        return true;
    // Starts true, so the result is false only when kontrola_ucet makes it so.
    bool passes = true;
    kiv::common::kontrola_ucet(
        { { entry.values.cisuc, jmeno, prijmeni, entry.values.cprac } }, port, passes);
    return passes;
}

bool asks_for_amount(const DeductionEntry& entry)
{
    // A zero amount raises the question only while celkmzdy is off.
    return entry.values.mes == Decimal(0) && !entry.values.celkmzdy;
}

std::optional<QString> deduction_change_refusal(const kiv::personnel::Rights& rights)
{
    if (rights.gloprkiv)
        return std::nullopt;
    return QString::fromUtf16(kiv::personnel::no_right_text);
}

std::optional<QString> put_deduction(Cursor& ptrv, const DeductionEntry& entry, bool novy,
    std::int64_t recno, const kiv::personnel::Rights& rights)
{
    // Refusals come before the cursor is touched, and a missing employee is found before append,
    // so a refused new deduction leaves no blank row in the buffer.
    if (auto refusal = deduction_change_refusal(rights))
        return refusal;
    if (auto refusal = deduction_save_refusal(entry))
        return refusal;
    const StandingDeduction& d = entry.values;
    if (novy) {
        if (d.cprac == 0)
            return QStringLiteral("Není vybrán žádný zaměstnanec. Srážka nebyla uložena.");
        ptrv.append();
        ptrv.replace(u"cprac", kiv::decimal::Decimal(d.cprac));
    } else if (recno <= 0 || (ptrv.recno() != recno && !ptrv.go_to(recno))) {
        // Standing on the row already, it keeps the values it was read with, so that another
        // user's change since is found by the store.
        return QStringLiteral("Opravovaná srážka již neexistuje, nejspíš ji mezitím vymazal jiný "
                              "uživatel. Nic nebylo uloženo.");
    }
    ptrv.replace(u"typsr", d.typsr.trimmed());
    ptrv.replace(u"nazsr", d.nazsr.trimmed());
    // The text is parsed again to get the stored form; deduction_save_refusal has already ruled
    // out a refusal here.
    ptrv.replace(u"datod", datod_of_typed(entry.datod_text).stored);
    ptrv.replace(u"prizn", d.prizn.trimmed());
    ptrv.replace(u"mes", Value(d.mes));
    ptrv.replace(u"celkmzdy", d.celkmzdy);
    ptrv.replace(u"sporoziro", d.sporoziro);
    const QString kind = d.typsr.trimmed();
    // For other kinds the row keeps the zbyvapu and exekuce it has; they are not emptied.
    if (balance_open(kind))
        ptrv.replace(u"zbyvapu", Value(d.zbyvapu));
    if (distraint_open(kind))
        ptrv.replace(u"exekuce", d.exekuce.trimmed());
    ptrv.replace(u"cisuc", d.cisuc.trimmed());
    ptrv.replace(u"penezust", d.penezust.trimmed());
    ptrv.replace(u"varsym", d.varsym.trimmed());
    ptrv.replace(u"specsym", d.specsym.trimmed());
    ptrv.replace(u"konsym", d.konsym.trimmed());
    ptrv.replace(u"kod", d.kod.trimmed());
    ptrv.replace(u"cissml", d.cissml.trimmed());
    return std::nullopt;
}

} // namespace kiv::inputs

/*
 * Builds the accounting document in `upol` from the posting rules in `uctop`, and prepares the
 * opening state of the posting form. A build takes the table lock, opens a transaction, reads the
 * rules, and runs every source through up to three grouping levels into one list in memory. That
 * list is then rounded, numbered and written in place of the old document. A refusal or an error
 * before the commit rolls back, so the old document stays, and the caller learns the reason from
 * the result's message.
 */
#include "payments/core/posting_build.h"

#include "payments/core/infokiv.h"
#include "payments/core/posting_document.h"
#include "payments/core/posting_sources.h"
#include "personnel/core/period.h"
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/db/result_set.h"
#include "platform/db/session.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include <array>
#include <optional>

namespace kiv::payments {

using decimal::Decimal;
using kiv::db::Session;
using kiv::db::Value;

QString unbalanced_text()
{
    return QStringLiteral("Doklad není vyrovnaný detailní informace na tlačítku rozdíl ");
}

QString month_13_text()
{
    return QStringLiteral("Období je měsíc 13 (prosinec je uzavřen, roční uzávěrka neproběhla). "
                          "Doklad se vytvoří s měsícem 13.");
}

QList<PostingRule> read_rules(Session& s)
{
    // Columns are read by position below, so a change in the select list has to be matched in the
    // indexes. The record order is kept on purpose: rules are later picked in this order within
    // each level.
    const auto rs = s.query(QStringLiteral(
        "select _recno, kod, ucetj, synt, anal, strd, str_ne, text, jm, md, plus, oznac, "
        "podminka, u_vybert, druh_pom, kateg, seskup, typsr, vs1, ks1 from uctop order by _recno"));
    QList<PostingRule> out;
    for (int i = 0; i < rs.row_count(); ++i) {
        auto t = [&](int c) { return rs.value(i, c).text(); };
        auto n = [&](int c) { return int(rs.value(i, c).number().whole()); };
        PostingRule r;
        r.recno = rs.value(i, 0).integer();
        r.kod = t(1);
        r.ucetj = t(2);
        r.synt = t(3);
        r.anal = t(4);
        r.strd = t(5);
        r.str_ne = rs.value(i, 6).logical();
        r.text = t(7);
        r.jm = rs.value(i, 8).logical();
        r.md = t(9);
        r.plus = t(10);
        r.oznac = t(11);
        r.podminka = t(12);
        r.u_vybert = t(13);
        r.druh_pom = n(14);
        r.kateg = n(15);
        r.seskup = n(16);
        r.typsr = t(17);
        r.vs1 = t(18);
        r.ks1 = t(19);
        out << r;
    }
    return out;
}

QList<DocumentLine> read_document(Session& s)
{
    // Unlike the rules, the texts are trimmed here. The values fill DocumentLine by position, so
    // the select list, the initialiser and the order of the struct's fields must agree.
    const auto rs = s.query(QStringLiteral("select ucetj, kod, mes, strd, ucet, md, dl, text, "
                                           "cdok, cpol, vars, kore from upol order by _recno"));
    QList<DocumentLine> out;
    for (int i = 0; i < rs.row_count(); ++i) {
        auto t = [&](int c) { return rs.value(i, c).text().trimmed(); };
        DocumentLine l { t(0), t(1), t(2), t(3), t(4), rs.value(i, 5).number(),
            rs.value(i, 6).number(), t(7), t(8), t(9), t(10), t(11) };
        out << l;
    }
    return out;
}

BuildResult build_document(Session& s, const QString& mesic, const personnel::Period& period,
    bool gloprkiv, const std::function<void(const QString&)>& progress,
    const std::function<void(const QString&)>& step_hook)
{
    BuildResult result;
    if (!gloprkiv) {
        result.message = QString::fromUtf16(no_right_text);
        return result;
    }
    // The table lock keeps a second builder out for the whole run; it is seen by every
    // session on the file and given back at the end whatever happens.
    if (!s.lock_table(QStringLiteral("upol"))) {
        result.message = QStringLiteral("Účetní doklad právě vytváří nebo upravuje jiný "
                                        "uživatel. Zkuste to prosím později.");
        return result;
    }
    // Declared before the transaction, so it is destroyed after it: on each way out the
    // transaction is ended first and only then is the table released to other users.
    struct Unlock
    {
        Session& s;
        ~Unlock() { s.unlock(QStringLiteral("upol")); }
    } unlock { s };

    // Holds the name of the step in progress for the error messages at the end; `at` must
    // therefore be called before the work it names.
    QString step = QStringLiteral("čtení pravidel");
    auto at = [&](const QString& name) {
        step = name;
        if (step_hook)
            step_hook(name);
    };
    // The handlers go from the particular to the general: overflow_error derives from
    // std::exception, so it must be caught first to get its own text about a too large amount.
    try {
        kiv::db::Transaction t(s);
        at(step);
        const QList<PostingRule> rules = read_rules(s);
        QList<DocumentLine> lines;
        // One limit for the whole build, carried across all sources and levels.
        LineLimit limit;
        for (PostingSource source : all_sources) {
            const QString text = source_progress_text(source);
            at(text.trimmed());
            if (progress)
                progress(text);
            // Index is the level less one: a rule with seskup 3 goes to selected[2]. A rule with
            // any other number than 1 to 3 is not posted.
            std::array<QList<PostingRule>, 3> selected;
            for (int seskup = 1; seskup <= 3; ++seskup)
                for (const PostingRule& r : rules)
                    if (r.seskup == seskup && rule_of_source(r, source))
                        selected[seskup - 1] << r;
            if (selected[0].isEmpty() && selected[1].isEmpty() && selected[2].isEmpty())
                continue; // no rule posts the source: nothing to read
            // Level 1 is posted as its rows are read and levels 2 and 3 grouped from them, so
            // that no level is held whole.
            LevelPosting level1(selected[0], level1_columns(source), QStringLiteral("c_nahraj1"),
                source_variant(source), mesic);
            // A grouping is created only if its level has rules, so no rows are gathered for a
            // level that posts nothing.
            std::optional<LevelGrouping> level2, level3;
            if (!selected[1].isEmpty())
                level2 = LevelGrouping::of(source, 2);
            if (!selected[2].isEmpty())
                level3 = LevelGrouping::of(source, 3);
            // The source is read once and each row feeds all the levels in use.
            each_source_row(s, source, period, [&](const QList<ExprValue>& row) {
                level1.post(row);
                if (level2)
                    level2->add(row);
                if (level3)
                    level3->add(row);
            });
            // Remembers where the new lines begin, so that the limit is given just those added by
            // the level. Level 1 is finished first, hence a source's lines stand in the document
            // in the order of levels 1, 2, 3.
            qsizetype first = lines.size();
            level1.finish(lines, result.rule_errors);
            std::optional<QString> refused = limit.add(lines, first);
            for (int seskup = 2; seskup <= 3 && !refused; ++seskup) {
                std::optional<LevelGrouping>& grouping = seskup == 2 ? level2 : level3;
                if (!grouping)
                    continue;
                first = lines.size();
                post_level(selected[seskup - 1], grouping->take(), source_variant(source), mesic,
                    lines, result.rule_errors);
                refused = limit.add(lines, first);
            }
            if (refused) {
                result.message = *refused;
                result.rule_errors.clear();
                return result; // the transaction rolls back: the old document stays
            }
        }
        // `upol` holds crowns with hundredths; the balance is checked on the stored amounts.
        for (DocumentLine& l : lines) {
            // Rounding line by line can move a sum. Three lines of 33.335 become 33.34 each,
            // 100.02 together, while a single opposite line of 100.005 becomes 100.01; the check
            // below then finds the difference of 0.01.
            l.md = l.md.round_half_away(2);
            l.dl = l.dl.round_half_away(2);
        }
        at(QStringLiteral("číslování dokladu"));
        if (progress)
            progress(QStringLiteral("Prosím čekejte dělají se poslední úpravy"));
        if (const auto refused = uprav_upol(lines)) {
            result.message = *refused;
            result.rule_errors.clear();
            return result; // the transaction rolls back: the old document stays
        }
        at(QStringLiteral("výmaz starého dokladu"));
        // The callback lets the step name change from deleting to writing within the one call, so
        // an error message can tell the two apart.
        write_document(s, lines, [&] { at(QStringLiteral("zápis nového dokladu")); });
        at(QStringLiteral("uložení dokladu"));
        t.commit();
        // Follows the commit, so a failed commit is not reported as a built document. Being out of
        // balance does not prevent storing; it is only reported with the result.
        result.built = true;
        result.lines = int(lines.size());
        result.balanced = balanced(lines);
        result.imbalances = imbalances(lines);
        // Either sign is enough: the month text passed in or the period itself.
        result.month_13 = mesic.trimmed() == u"13" || period.is_month_13();
        return result;
    } catch (const kiv::db::DbError& e) {
        result.message = QStringLiteral("Doklad nebyl vytvořen, chyba v kroku „%1“: %2")
                             .arg(step, e.message());
    } catch (const std::overflow_error&) {
        // A sum or a rounding of the document's amounts beyond what an amount can hold.
        result.message = QStringLiteral("Doklad nebyl vytvořen, chyba v kroku „%1“: částka je "
                                        "příliš velká")
                             .arg(step);
    } catch (const std::exception& e) {
        result.message = QStringLiteral("Doklad nebyl vytvořen, chyba v kroku „%1“: %2")
                             .arg(step, QString::fromLocal8Bit(e.what()));
    }
    // Reached only from the handlers, since the try block ends in a return. A failed build reports
    // its message alone, without rule errors about lines that were being prepared.
    result.rule_errors.clear();
    return result;
}

PostingOpening open_posting(Session& s, const QString& program_folder, bool gloprkiv)
{
    PostingOpening o;
    o.caption = QStringLiteral("Aplikace pro vytvoření účetního dokladu");
    // The period is settled first because its month text is what the marker step writes into the
    // rules. Without a period the caption stays general and mesic stays empty.
    const personnel::Settings settings = personnel::read_settings(s);
    if (settings.has_vo) {
        o.period = settings.period();
        if (o.period) {
            o.caption = QStringLiteral("Aplikace pro vytvoření účetního dokladu, měsíc : ")
                + o.period->shown();
            o.mesic = o.period->month_text();
        }
    }
    o.rules_rewritten = apply_vs_marker(s, program_folder, o.mesic, gloprkiv);
    return o;
}

bool qv_marker(const QString& program_folder)
{
    // Only the presence of the file counts, its content is not read, and a folder of that name
    // does not qualify. The empty path is excluded because QDir would take it for the current
    // directory.
    return !program_folder.isEmpty()
        && QFileInfo(QDir(program_folder).filePath(QStringLiteral("qv.poz"))).isFile();
}

int apply_vs_marker(Session& s, const QString& program_folder, const QString& mesic, bool gloprkiv)
{
    if (!gloprkiv || !qv_marker(program_folder))
        return 0;
    // Rules with a blank vs1 stay blank; any other value is overwritten. With mesic "05", a rule
    // holding "12" gets "05", and one already holding "05" is rewritten and counted as well.
    kiv::db::Transaction t(s);
    const int n = int(
        s.exec(QStringLiteral("update uctop set vs1 = ? where trim(vs1) <> ''"), { Value(mesic) }));
    t.commit();
    return n;
}

} // namespace kiv::payments

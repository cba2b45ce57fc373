// The posting engine: the rules of `uctop` walked over the rows of one grouping level of a
// posting source give the lines of the accounting document; `uprav_upol` sorts and numbers
// them, and the balance is checked per accounting unit, journal and document.
// GUI-free and free of the database: the caller reads the rules and builds the rows.
#pragma once

#include "payments/core/posting_expression.h"
#include "platform/decimal/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace kiv::payments {

// One row of `uctop`, as read (the engine trims the texts itself).
struct PostingRule
{
    std::int64_t recno = 0; // names the rule in messages
    QString kod, ucetj, synt, anal, strd;
    bool str_ne = false;
    QString text;
    bool jm = false;
    QString md, plus, oznac, podminka, u_vybert;
    int druh_pom = 0, kateg = 0, seskup = 0;
    QString typsr, vs1, ks1;
};

// The rows of one grouping level: the result set's name (`c_nahraj1`..`c_nahraj3`), its
// columns (the vocabulary of the rules' expressions) and its rows in their order.
struct PostingRows
{
    QString name;
    QList<ExprColumn> columns;
    QList<QList<ExprValue>> rows;

    int column(const QString& name) const; // -1 when the level has no such column
};

// One line of `upol`.
struct DocumentLine
{
    QString ucetj, kod, mes, strd, ucet;
    decimal::Decimal md, dl;
    QString text, cdok, cpol, vars, kore;

    friend bool operator==(const DocumentLine&, const DocumentLine&) = default;
};

// The three variants differ in what of the row the rule must match besides the kind of
// employment: employments the category, agreements nothing more, deductions the category
// and the kind of deduction.
enum class EngineVariant { employments, agreements, deductions };

// Posts the rules (already selected for the source and level, in the rule list's order)
// over the rows; appends the lines to `out`. A rule whose expression does not parse, or
// fails on a row, is reported once in `errors` (Czech, naming the rule) and writes nothing
// further.
void post_level(const QList<PostingRule>& rules, const PostingRows& level, EngineVariant variant,
    const QString& mesic, QList<DocumentLine>& out, QStringList& errors);

// The same posting fed a row at a time, for a level read row by row and not held whole: the
// lines and the errors come out in post_level()'s order (rule by rule, each rule's lines in
// the order of the rows).
class LevelPosting
{
public:
    LevelPosting(const QList<PostingRule>& rules, const QList<ExprColumn>& columns,
        const QString& level_name, EngineVariant variant, const QString& mesic);
    bool has_rules() const { return !rules_.empty(); }
    void post(const QList<ExprValue>& row);
    // Appends the lines to `out` and the errors to `errors`; the posting is empty after.
    void finish(QList<DocumentLine>& out, QStringList& errors);

private:
    struct Rule
    {
        PostingRule rule;
        std::optional<Expression> amount, filter;
        bool debit = false, as_computed = true, stopped = false;
        decimal::Decimal druh_pom, kateg;
        QString kod, ucet, ucetj, strd, vars, kore, text, typsr;
        QString error;
        QList<DocumentLine> lines;
    };
    std::vector<Rule> rules_;
    EngineVariant variant_;
    QString mesic_;
    int c_druh_, c_kateg_, c_typsr_, c_ucetj_, c_str_, c_jmeno_, c_prijmeni_;
};

// The rule's name in messages: "Pravidlo č. 7 (MZ 521/100 Mzdy)".
QString rule_name(const PostingRule& rule);

// `uprav_upol`: orders the lines by unit, journal, cost centre and account (lines equal in all
// four keep their order), writes the document "0001" and numbers them per unit, month,
// journal and document from "0001". More than 9999 lines in one group is refused: nothing is
// changed and the message is returned.
std::optional<QString> uprav_upol(QList<DocumentLine>& lines);

// The count of lines per numbering group, kept while a document is built so that a document
// over the limit is refused as soon as it is, not after it was built whole.
class LineLimit
{
public:
    // Counts the lines from `first` on; the refusal uprav_upol() would give, once a group is
    // over 9999 lines (the first such group in the document's order).
    std::optional<QString> add(const QList<DocumentLine>& lines, qsizetype first);

private:
    std::map<std::tuple<QString, QString, QString>, int> counts_; // unit, journal, month
};

// A group of unit, journal and document whose debit and credit differ.
struct Imbalance
{
    QString ucetj, kod, cdok;
    decimal::Decimal md, dl;
};
// The groups that do not balance, in document order.
QList<Imbalance> imbalances(const QList<DocumentLine>& lines);
// Whether the total debit equals the total credit over all lines.
bool balanced(const QList<DocumentLine>& lines);

} // namespace kiv::payments

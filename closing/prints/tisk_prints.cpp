/*
 * Declares the prints of the page "Tisk" as data: each pairs a caption and a layout with a builder
 * that reads the rows and a sequence of steps that change them, ask the user or warn. The list is
 * made once, on first use, and then shared unchanged, while the settings in the context are read
 * anew for each call. The error report stands apart, since its rows come from a text handed in and
 * not from a query. The order of steps matters, because later ones work on the rows and columns
 * that earlier ones leave.
 */
#include "closing/prints/tisk_prints.h"

#include "common/bank_account.h"
#include "personnel/core/settings_store.h"
#include "prints/core/steps.h"

namespace kiv::closing_prints {

namespace {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using kiv::prints::EmptyTest;
using kiv::prints::MergeMode;
using kiv::prints::MergeOptions;
using kiv::prints::Output;
using kiv::prints::PrintData;
using kiv::prints::Refusal;
using kiv::prints::Step;
using kiv::prints::StepEnv;

const QString title = QStringLiteral("Hlášení");

// The caption is more than a label: tisk_print() finds the print by it and takes the first match,
// so it must be unique in the list. Layout names are read as Latin-1 and the two texts as UTF-8.
// What is not set here keeps its default until the caller changes it.
PrintDecl declared(const char* caption, const char* tooltip, const char* layout,
    kiv::prints::Builder build, std::vector<Step> steps = {})
{
    PrintDecl d;
    d.caption = QString::fromUtf8(caption);
    d.tooltip = QString::fromUtf8(tooltip);
    d.layouts = { QString::fromLatin1(layout) };
    d.build = std::move(build);
    d.steps = std::move(steps);
    d.output = Output::paper;
    return d;
}

// Asks for the order; No sorts the rows by the surname in `surname_column`.
Step order_by_surname_step(QString surname_column)
{
    // Any answer but No leaves the rows in the order of the query, and no answer stops the print.
    // The column name is captured by value because the step lives on in the shared list.
    return [surname_column](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        if (env.port.message(order_question, title, MessageIcon::information,
                MessageButtons::yes_no, 1)
            == MessageAnswer::no)
            data.rows.sort({ kiv::db::SortKey { surname_column, kiv::db::Order::czech } });
        return std::nullopt;
    };
}

// "Trval" warns and goes on whatever the answer; the box closes itself after six seconds.
Step trval_warning_step()
{
    return [](PrintData&, StepEnv& env) -> std::optional<Refusal> {
        env.port.message(trval_warning, title, MessageIcon::stop, MessageButtons::ok, 1, 6);
        return std::nullopt;
    };
}

// The secondary parts' figures added into the payslip's, the four columns keeping their share.
Step add_secondary_share_step()
{
    return [](PrintData& data, StepEnv&) -> std::optional<Refusal> {
        auto& rows = data.rows;
        // Each payslip column stands with the column holding the parts' share. A base of 10000
        // with a share of 2000 becomes 12000, and the share column still reads 2000. The step must
        // follow the merge that fills the shares and may run only once, since a second pass would
        // add them again.
        const std::pair<const char16_t*, const char16_t*> pairs[] { { u"spzaklad", u"spzaklad1" },
            { u"zpzaklad", u"zpzaklad1" }, { u"pojisoc", u"sppojist" },
            { u"pojizdr", u"zppojist" } };
        for (int r = 0; r < rows.row_count(); ++r)
            for (const auto& [into, from] : pairs)
                rows.set_value(r, QStringView(into),
                    kiv::db::Value(rows.value(r, QStringView(into)).number()
                        + rows.value(r, QStringView(from)).number()));
        return std::nullopt;
    };
}

kiv::prints::RowTest text_is_empty(QString column)
{
    return [column](const kiv::db::ResultSet& rows, int r) {
        return rows.value(r, column).text().trimmed().isEmpty();
    };
}

// Only the cell is trimmed and raised to upper case, so `value` must be given in upper case. With
// "A" a cell "a " passes as equal, while an empty cell counts as different.
kiv::prints::RowTest text_is_not(QString column, QString value)
{
    return [column, value](const kiv::db::ResultSet& rows, int r) {
        return rows.value(r, column).text().trimmed().toUpper() != value;
    };
}

// "Rekapii" merges the parts that have a base: their bases and premiums into the payslip's.
Step merge_parts_with_bases_step()
{
    return [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        auto parts = kiv::prints::read_secondary_parts(env.session, env.context);
        // A part is left out only when both bases are zero; one with bases 0 and 500 is still
        // merged.
        std::erase_if(parts, [](const kiv::prints::SecondaryPart& p) {
            return p.spzaklad.is_zero() && p.zpzaklad.is_zero();
        });
        kiv::prints::merge_secondary(data.rows, parts, MergeOptions {});
        return std::nullopt;
    };
}

// The creditors' accounts of "Trvprik" are listed when faulty; the order prints all the same.
Step list_faulty_accounts_step()
{
    // Collects the faults over the rows still present and shows them in one box, or no box when
    // there are none. It never returns a refusal.
    return [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        QStringList faults;
        for (const auto& row : kiv::common::account_rows(data.rows))
            faults << kiv::common::account_fault_messages(row);
        if (!faults.isEmpty())
            env.port.message(faulty_creditor_accounts + u'\n' + faults.join(u'\n'), title,
                MessageIcon::warning);
        return std::nullopt;
    };
}

// The order of the entries is the order of the buttons and gives each print its number. An entry
// put in before "Nezprac" would move it away from the 8 that nezprac_print() sets.
std::vector<PrintDecl> make_prints()
{
    using namespace kiv::prints;
    std::vector<PrintDecl> out;
    out.push_back(declared("Bezhotovost", "Seznam plateb poukázaných na účet za výplatní období",
        "tmuzav_1", build_bezhotovost));
    out.push_back(declared("Hlaseni", "Hlášení zdravotním pojišťovnám", "tmuzav_2", build_hlaseni));

    // "Mvl": the bases of the parts with premiums into the payslip's, their premiums beside.
    MergeOptions bases;
    // "Mvl" selects the fields of two tables that both have a column cprac, so the merge has to be
    // told which column to match by.
    bases.cprac_column = QStringLiteral("cprac_a");
    // This first merge adds bases only. With premiums switched on, the payslip's figures would
    // already contain what the second merge puts beside them.
    bases.premiums = false;
    MergeOptions beside;
    beside.mode = MergeMode::beside;
    beside.cprac_column = QStringLiteral("cprac_a");
    out.push_back(declared("Mvl", "Sestava   výplatních  lístků", "tmuzav_3", build_mvl,
        { order_by_surname_step(QStringLiteral("prijmeni")),
            merge_secondary_step(bases, PartFilter::with_premiums),
            merge_secondary_step(beside, PartFilter::with_premiums) }));
    out.push_back(declared("Nahrady", " Náhrady - podklady pro výpocet za dané období ",
        "tmuzav_4", build_nahrady));
    out.push_back(declared("Neprit", "Přehled nepřítomnosti za dané období", "tmuzav_5",
        build_neprit, { drop_rows_step(is_zero(QStringLiteral("pocpra"))) }));
    out.push_back(
        declared("Pojiura", " Pojistné proti pracovnímu úrazu", "tmuzav_6", build_pojiura));
    {
        PrintDecl d = declared(
            "Polrekap", "Rekapitulace položek za výplatní období", "tmuzav_7a", build_polrekap);
        // With no empty test, this print is not stopped for having selected nothing.
        d.empty_test = EmptyTest::none;
        out.push_back(d);
    }
    {
        // Its rows are the form's error text: `nezprac_print` declares it with them.
        PrintDecl d = nezprac_print({});
        out.push_back(d);
    }
    // The bases go to columns ending in 1, because the payslip has its own spzaklad and zpzaklad.
    // The premiums can keep their names: the payslip's are called pojisoc and pojizdr.
    MergeOptions share;
    share.mode = MergeMode::beside;
    share.beside = { { QStringLiteral("spzaklad"), QStringLiteral("spzaklad1") },
        { QStringLiteral("zpzaklad"), QStringLiteral("zpzaklad1") },
        { QStringLiteral("sppojist"), QStringLiteral("sppojist") },
        { QStringLiteral("zppojist"), QStringLiteral("zppojist") } };
    // The shares are merged, then added, then rows without an insurer are dropped. The adding step
    // reads what the merge wrote, so those two cannot change places. Both insurance prints use the
    // same steps and builder and differ in layout.
    const std::vector<Step> insurance { merge_secondary_step(share), add_secondary_share_step(),
        drop_rows_step(text_is_empty(QStringLiteral("kodpoj"))) };
    out.push_back(declared(
        "Pojist2", "Pojistné za dané období", "tmuzav_9", build_pojistne, insurance));
    out.push_back(declared(
        "Pojistne", "Pojistné za dané období", "tmuzav_10", build_pojistne, insurance));
    out.push_back(declared("Postpo", "Seznam poštovních poukázek", "tmuzav_11", build_postpo));
    out.push_back(declared("Pracvyk", "Pracovní výkaz za období", "tmuzav_12", build_pracvyk));
    out.push_back(declared("Prehled", "Přehled o platbě pojistného na zdravotní pojištění",
        "tmuzav_13", build_prehled));
    {
        // The constant symbol is asked for before the step that fills it into the rows, and the
        // accounts are checked in between.
        PrintDecl d = declared("Prikaz", "HROMADNÝ PŘÍKAZ K ÚHRADĚ", "tmuzav_14", build_prikaz,
            { number_sheets_step(QStringLiteral("doplat")), ask_constant_symbol_step(),
                account_check_step(),
                fill_constant_symbol_step() });
        out.push_back(d);
    }
    out.push_back(declared("Prrekap", "Rekapitulace příplatků za dané období", "tmuzav_15",
        build_prrekap));
    out.push_back(declared(
        "Rejstrik", "Rejstřík výplaty DNP za dané období", "tmuzav_16", build_rejstrik));
    out.push_back(declared("Rekapii", "Jmenná rekapitulace mezd za dané období", "tmuzav_17",
        build_rekapii, { merge_parts_with_bases_step() }));
    {
        PrintDecl d = declared("Rozuct", "Rozúčtování mezd", "tmuzav_18a", build_rozuct);
        // Replaces the single layout set by declared(), so the first name has to be repeated here.
        // The form prints both over the same rows.
        d.layouts = { QStringLiteral("tmuzav_18a"), QStringLiteral("tmuzav_18b") };
        out.push_back(d);
    }
    out.push_back(
        declared("Stravne", "Stravné za výplatní období", "tmuzav_19", build_stravne));
    out.push_back(declared(
        "Trval", "Trvalé srážky", "tmuzav_20", build_trval, { trval_warning_step() }));
    // Rows not marked A in prizn and rows with a non-zero ukon_pv go first, so the sheets are
    // numbered over the remaining deductions only. The account check comes last and thus does not
    // report accounts of dropped rows.
    out.push_back(declared("Trvprik", "Hromadný příkaz pro trvalé srážky", "tmuzav_21",
        build_trvprik,
        { drop_rows_step(text_is_not(QStringLiteral("prizn"), QStringLiteral("A"))),
            drop_rows_step(
                [](const kiv::db::ResultSet& rows, int r) {
                    return rows.value(r, u"ukon_pv").integer() != 0;
                }),
            number_sheets_step(QStringLiteral("mes")), ask_constant_symbol_step(),
            fill_constant_symbol_step(), list_faulty_accounts_step() }));
    {
        // The breakdown runs before the question about the order, and it needs the column zalmes
        // that build_vyplaty() adds.
        PrintDecl d = declared("Vyplaty", "Výplatní listina", "tmuzav_22", build_vyplaty,
            { cash_breakdown_step(),
                order_by_surname_step(QStringLiteral("prijmeni")) });
        d.empty_text = nothing_to_print + u' ';
        out.push_back(d);
    }
    {
        PrintDecl d = declared("Exekuce", "Seznam exekucí", "tmuzav_23", build_exekuce);
        d.empty_text = nothing_to_print + u' ';
        out.push_back(d);
    }
    // Numbers follow the position from 1. "Nezprac" is the eighth entry, so it gets 8 here again,
    // the same as in the declaration the form makes for itself.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].number = int(i) + 1;
    return out;
}

} // namespace

// The period is taken from the settings just read, so a click after a closing works with the new
// state. The range 0 to 999999 stands for no choice of employees on this page.
PrintContext tisk_context(kiv::db::Session& session, const QString& company)
{
    PrintContext c;
    c.settings = kiv::prints::catalogue_snapshot(kiv::personnel::read_settings(session));
    c.mode = kiv::prints::PeriodMode::current;
    c.obdobi = c.settings.vyub();
    c.range = { 0, 999999 };
    c.company = company;
    return c;
}

const std::vector<PrintDecl>& tisk_prints()
{
    // Made on the first call and constant from then on, which is why the pointers handed out by
    // tisk_print() stay valid until the program ends.
    static const std::vector<PrintDecl> prints = make_prints();
    return prints;
}

// The caption must match exactly, including case. An unknown one gives nullptr, which callers have
// to test.
const PrintDecl* tisk_print(const QString& caption)
{
    for (const PrintDecl& p : tisk_prints())
        if (p.caption == caption)
            return &p;
    return nullptr;
}

// The builder captures the text by value, so the declaration keeps the report it was made with
// even if another run replaces the form's text.
PrintDecl nezprac_print(const QString& hlchyb)
{
    PrintDecl d = declared("Nezprac", "Tisk hlášení chyb", "tmuzav_8",
        [hlchyb](kiv::db::Session&, const PrintContext&) {
            // One row per line of the report, so that a long report runs over its pages.
            kiv::db::ResultSet rows(QStringLiteral("C_TISK"),
                { kiv::db::Field { QStringLiteral("radek"), kiv::db::FieldType::memo, 10, 0 } });
            // Splitting an empty string would give one empty line, so without this test an empty
            // report would count as one row. Blank lines inside a report stay as empty rows: "A",
            // a blank line and "B" make three. Other lines keep their indentation, as trimming
            // serves only the test.
            if (!hlchyb.isEmpty())
                for (const QString& line : hlchyb.split(u'\n'))
                    rows.append_row({ kiv::db::Value(line.trimmed().isEmpty() ? QString() : line) });
            Built b = kiv::prints::selected_rows(std::move(rows));
            // The whole text is also passed on as one variable, beside the rows that hold it line
            // by line.
            b.data.variables.insert(QStringLiteral("hlchyb"), hlchyb);
            return b;
        });
    d.number = 8;
    return d;
}

} // namespace kiv::closing_prints

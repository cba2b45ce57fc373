/*
 * Turns the rows of a data source and a loaded layout into pages of placed texts, lines and boxes.
 * The work runs in a fixed order: check the names the layout uses and total the summed columns,
 * turn rows and group changes into one flat list of band instances, spread that list over pages,
 * then format the values and emit the pages. Planning the pages first is what lets a page show the
 * total page count. The steps hand their results on through the Renderer's members, and a mismatch
 * they find is thrown as RenderError, which run() turns into a failed result.
 */
#include "platform/report/renderer.h"

#include "platform/report/value_format.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kiv::report {

QString nothing_to_print_text()
{
    return QStringLiteral("Není co tisknout");
}

QString nothing_to_print_title()
{
    return QStringLiteral("Hlášení");
}

namespace {

// Thrown by fail() and caught in run(), so it does not leave this file; its text becomes the
// result's message.
struct RenderError
{
    QString text;
};

// One band as it is printed once: for a row, a group run, or the whole report.
struct Instance
{
    // Points into the Layout given to the Renderer, so that layout must outlive the instance.
    const Band* band = nullptr;
    int row = 0; // the row whose columns the band shows
    int first = 0; // rows its group sums and counts cover
    // Inclusive; the defaults 0 and -1 make an empty range.
    int last = -1;
    // Asks paginate() for a new page before this band; it has no effect while the page is still
    // empty, so no blank page appears.
    bool break_before = false;
};

struct PlacedBand
{
    // Index into instances_.
    int instance = 0;
    double top = 0; // mm from the paper's top
};

struct PagePlan
{
    std::vector<PlacedBand> bands;
    // Data rows of the first and last detail band on the page, -1 while it has none; group
    // headers, group footers and the summary do not set them.
    int first_detail = -1, last_detail = -1;
    int first_row = 0, last_row = 0; // rows of whatever the page shows
};

// Group keys compare texts without trailing blanks, like the tables do.
// A value that `blank-zero` shows as nothing: null, an empty text, or a number equal to 0.
bool blank(const QVariant& value)
{
    if (value.isNull()
        || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return true;
    // A value that number_of cannot read as a number is not blank: the empty optional makes the
    // result false.
    const std::optional<decimal::Decimal> n = number_of(value);
    return n && n->is_zero();
}

// Text under which build_instances() compares neighbouring rows. "Brno" and "Brno  " give the same
// key, while leading blanks and letter case still make a difference. Null and an empty text both
// give an empty key, so a change from one to the other starts no group.
QString key_text(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
        text.truncate(end);
        return text;
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

// Holds the state of one rendering. The inputs are kept as references and must live until run()
// returns. The member lists are only appended to, so an object serves a single run().
class Renderer
{
public:
    Renderer(const Layout& layout, const DataSource& data, const Variables& variables,
        const Progress& progress, PageSink* sink = nullptr)
        : sink_(sink)
        , layout_(layout)
        , data_(data)
        , variables_(variables)
        , progress_(progress)
        , rows_(data.row_count())
    {
    }

    RenderResult run()
    {
        RenderResult result;
        result.document.title = layout_.title;
        result.document.page = layout_.page;
        if (data_.nothing_to_print()) {
            result.status = RenderStatus::nothing_to_print;
            result.message = nothing_to_print_text();
            return result;
        }
        try {
            // Order matters: build_instances() needs the group columns found here, and paginate()
            // needs the instances. The sink's begin() comes after all three, so a missing name or
            // a value that cannot be summed is reported before the sink is called at all.
            resolve_names();
            build_instances();
            paginate();
            if (sink_ && !sink_->begin(result.document))
                result.status = RenderStatus::failed;
            else
                result.status = emit_pages(result.document);
        } catch (const RenderError& e) {
            result.status = RenderStatus::failed;
            result.message = e.text;
            // A value that cannot be formatted may turn up on a late page; the pages kept before
            // it are dropped, so a failed result holds none.
            result.document.pages.clear();
        }
        return result;
    }

private:
    [[noreturn]] void fail(const QString& text) { throw RenderError { text }; }

    QString data_name() const
    {
        return data_.name().isEmpty() ? QStringLiteral("výsledná sada")
                                      : QStringLiteral("výsledná sada „%1“").arg(data_.name());
    }

    // Index of a column the layout needs; a missing one ends the rendering with the layout's file
    // and line in the message. The last two texts go in with one arg() call, so a percent mark
    // inside the column name is not taken for a placeholder.
    int column_of(const QString& name, int line)
    {
        const int index = data_.column_index(name);
        if (index < 0)
            fail(QStringLiteral("Sestava „%1“ (řádek %2) potřebuje sloupec „%3“, který %4 "
                                "nemá.")
                     .arg(layout_.file_name)
                     .arg(line)
                     .arg(name, data_name()));
        return index;
    }

    const Band* band_ptr(const std::optional<Band>& band) const { return band ? &*band : nullptr; }

    // The bands the layout really has: absent ones come in as null and are erased at the end, so
    // callers need no null check.
    std::vector<const Band*> all_bands() const
    {
        std::vector<const Band*> bands = { band_ptr(layout_.page_header),
            band_ptr(layout_.column_header), band_ptr(layout_.detail), band_ptr(layout_.summary),
            band_ptr(layout_.page_footer) };
        for (const Group& g : layout_.groups) {
            bands.push_back(band_ptr(g.header));
            bands.push_back(band_ptr(g.footer));
        }
        bands.erase(std::remove(bands.begin(), bands.end(), nullptr), bands.end());
        return bands;
    }

    // Every name the layout uses must be there before anything is drawn.
    void resolve_names()
    {
        // One entry per group in the layout's order, so the same level number indexes both
        // layout_.groups and group_columns_.
        for (const Group& g : layout_.groups)
            group_columns_.push_back(column_of(g.column, g.source_line));
        for (const Band* band : all_bands()) {
            for (const Element& e : band->elements) {
                if (e.kind == ElementKind::column) {
                    // Called for its check alone; emit_band() looks the index up again and relies
                    // on finding it.
                    column_of(e.name, e.source_line);
                } else if (e.kind == ElementKind::sum) {
                    const int c = column_of(e.name, e.source_line);
                    const ColumnType type = data_.column(c).type;
                    if (type != ColumnType::number && type != ColumnType::integer)
                        fail(QStringLiteral("Sestava „%1“ (řádek %2) sčítá sloupec „%3“, který "
                                            "není číselný.")
                                 .arg(layout_.file_name)
                                 .arg(e.source_line)
                                 .arg(e.name));
                    // Done here for each summed column, as sum() expects its totals to be present
                    // already.
                    prepare_sums(c);
                } else if (e.kind == ElementKind::variable) {
                    // This check is what allows emit_band() to dereference find_variable() without
                    // testing it.
                    if (!find_variable(e.name))
                        fail(QStringLiteral("Sestava „%1“ (řádek %2) potřebuje hodnotu „%3“, "
                                            "kterou tisk nepředal.")
                                 .arg(layout_.file_name)
                                 .arg(e.source_line)
                                 .arg(e.name));
                }
            }
        }
    }

    // An exact match wins over one that differs in letter case: with both "Period" and "period"
    // handed over, each is found under its own spelling. The pointer leads into variables_; null
    // means there is no such name.
    const QVariant* find_variable(const QString& name) const
    {
        auto it = variables_.constFind(name);
        if (it != variables_.constEnd())
            return &*it;
        // Without an exact match the first fitting name in the map's key order is taken.
        for (auto i = variables_.constBegin(); i != variables_.constEnd(); ++i) {
            if (i.key().compare(name, Qt::CaseInsensitive) == 0)
                return &*i;
        }
        return nullptr;
    }

    // Running totals of a summed column, so any range of rows sums exactly in one step.
    void prepare_sums(int column)
    {
        // Several elements may sum the same column, in different bands or scopes; its rows are
        // read once.
        if (prefix_.contains(column))
            return;
        // Entry r is the total of the rows before row r, hence one entry more than there are rows.
        // Values 10, 20, 5 give 0, 10, 30, 35.
        std::vector<decimal::Decimal> prefix(static_cast<size_t>(rows_) + 1);
        for (int r = 0; r < rows_; ++r) {
            const QVariant value = data_.value(r, column);
            const auto number = number_of(value);
            if (!number)
                fail(QStringLiteral("Sloupec „%1“ má v řádku %2 hodnotu „%3“, která není číslo.")
                         .arg(data_.column(column).name)
                         .arg(r + 1)
                         .arg(value.toString()));
            // The running total over all rows must fit the decimal type, even when the layout
            // prints only group or page sums of the column. The overflow becomes a RenderError,
            // the one exception run() catches.
            try {
                prefix[size_t(r) + 1] = prefix[size_t(r)] + *number;
            } catch (const std::overflow_error&) {
                fail(QStringLiteral("Součet sloupce „%1“ je v řádku %2 příliš velký.")
                         .arg(data_.column(column).name)
                         .arg(r + 1));
            }
        }
        prefix_.insert(column, std::move(prefix));
    }

    // Sum of rows first..last, both included, as the difference of two running totals. With totals
    // 0, 10, 30, 35, rows 1..2 give 35 - 10 = 25. The column must have gone through
    // prepare_sums().
    decimal::Decimal sum(int column, int first, int last) const
    {
        if (last < first)
            return {};
        const auto& prefix = prefix_[column];
        return prefix[size_t(last) + 1] - prefix[size_t(first)];
    }

    // Lists the bands in printing order, still without positions. Example with two groups and keys
    // (A,1), (A,2), (B,2): the outermost changes are at levels 0, 1, 0. Row 2 starts a new inner
    // run although its inner key stays 2, because the outer key changed. Before row 1 only the
    // inner footer is listed; before row 2 the inner and then the outer one. Rows require the
    // layout to have a detail band.
    void build_instances()
    {
        const int levels = int(layout_.groups.size());
        // The outermost level whose run begins at each row (levels = none).
        std::vector<int> change(static_cast<size_t>(rows_), levels);
        std::vector<QString> previous(static_cast<size_t>(levels));
        for (int r = 0; r < rows_; ++r) {
            for (int level = 0; level < levels; ++level) {
                const QString key = key_text(data_.value(r, group_columns_[size_t(level)]));
                // The test for `levels` keeps the first, outermost level found; inner levels that
                // change in the same row do not overwrite it.
                if ((r == 0 || key != previous[size_t(level)]) && change[size_t(r)] == levels)
                    change[size_t(r)] = level;
                // Stored for every level, also after a change was found, so the next row is
                // compared with this one and not with an older row.
                previous[size_t(level)] = key;
            }
            if (r == 0)
                change[0] = 0;
        }
        // Where each level's run that contains a row ends.
        std::vector<std::vector<int>> run_end(
            static_cast<size_t>(levels), std::vector<int>(static_cast<size_t>(rows_)));
        // Walks backwards so that a header can know its run's last row before the rows are listed.
        // A run of a level ends where that level or an outer one changes. For the keys above, the
        // outer ends are 1, 1, 2 and the inner ends 0, 1, 2.
        for (int level = 0; level < levels; ++level) {
            int end = rows_ - 1;
            for (int r = rows_ - 1; r >= 0; --r) {
                run_end[size_t(level)][size_t(r)] = end;
                if (change[size_t(r)] <= level)
                    end = r - 1;
            }
        }
        std::vector<int> run_start(static_cast<size_t>(levels), 0);
        // Closes the runs from the innermost level out to `down_to`. A footer shows the columns of
        // the run's last row and covers the rows from run_start to that row.
        auto footers = [&](int down_to, int last_row) {
            for (int level = levels - 1; level >= down_to; --level) {
                const Group& g = layout_.groups[level];
                if (g.footer)
                    instances_.push_back(
                        { &*g.footer, last_row, run_start[size_t(level)], last_row, false });
            }
        };
        for (int r = 0; r < rows_; ++r) {
            const int c = change[size_t(r)];
            // Must come before the headers below: they overwrite run_start, which the footers of
            // the ending runs still need.
            if (r > 0 && c < levels)
                footers(c, r - 1);
            bool break_before = false;
            if (r > 0) {
                // One break is enough even when several of the starting groups ask for a new page.
                // The first row never asks, as it opens the first page anyway.
                for (int level = c; level < levels; ++level)
                    break_before = break_before || layout_.groups[level].new_page;
            }
            for (int level = c; level < levels; ++level) {
                run_start[size_t(level)] = r;
                const Group& g = layout_.groups[level];
                if (g.header) {
                    instances_.push_back(
                        { &*g.header, r, r, run_end[size_t(level)][size_t(r)], break_before });
                    // Only the first header carries the break; otherwise each inner header would
                    // start a page of its own. When no starting group has a header, the detail
                    // band below carries it.
                    break_before = false;
                }
            }
            // Outside any single run, so a group sum or count in the detail band covers the whole
            // report.
            instances_.push_back({ &*layout_.detail, r, 0, rows_ - 1, break_before });
        }
        // No later change closes the runs still open at the last row.
        if (rows_ > 0)
            footers(0, rows_ - 1);
        // Shows the columns of the last row and sums over all rows.
        if (layout_.summary)
            instances_.push_back({ &*layout_.summary, rows_ - 1, 0, rows_ - 1, false });
    }

    double band_height(const std::optional<Band>& band) const { return band ? band->height : 0; }

    // Gives each instance a page and a top edge. The body lies between the headers and the page
    // footer, whose heights are reserved on each page whether or not they end up with text.
    void paginate()
    {
        const QSizeF size = layout_.page.size();
        const double body_top = layout_.page.margin_top + band_height(layout_.page_header)
            + band_height(layout_.column_header);
        const double body_bottom
            = size.height() - layout_.page.margin_bottom - band_height(layout_.page_footer);
        // Heights are added up as floating point numbers; without this tolerance, bands that fill
        // the body exactly could be pushed to the next page by a rounding error.
        const double epsilon = 1e-6;

        pages_.push_back({});
        double y = body_top;
        for (size_t i = 0; i < instances_.size(); ++i) {
            const Instance& in = instances_[i];
            PagePlan* page = &pages_.back();
            double needed = in.band->height;
            // For headers of 8 and 6 mm over a detail of 5 mm, the outer header asks for 19 mm;
            // with 15 mm left, all three move to the next page. Only the header's own 8 mm are
            // then used up at `y`, as the others are placed in their own turns.
            if (in.band->kind == BandKind::group_header) {
                // Keep the header with the headers below it and the first row.
                for (size_t j = i + 1; j < instances_.size(); ++j) {
                    needed += instances_[j].band->height;
                    if (instances_[j].band->kind == BandKind::detail)
                        break;
                }
            }
            // A band taller than the body still has to go somewhere: on an empty page it is placed
            // as it is, not preceded by a blank page.
            const bool has_content = !page->bands.empty();
            if (has_content && (in.break_before || y + needed > body_bottom + epsilon)) {
                pages_.push_back({});
                // push_back may have moved the plans in memory, so the old pointer must not be
                // used any more.
                page = &pages_.back();
                y = body_top;
            }
            page->bands.push_back({ int(i), y });
            y += in.band->height;
            if (in.band->kind == BandKind::detail) {
                if (page->first_detail < 0)
                    page->first_detail = in.row;
                page->last_detail = in.row;
            }
        }
        // Settles which rows the page header, column header and page footer take their columns
        // from: the first and last detail row on the page, or, on a page of footers or a summary
        // alone, the rows of its first and last band.
        for (PagePlan& page : pages_) {
            if (page.first_detail >= 0) {
                page.first_row = page.first_detail;
                page.last_row = page.last_detail;
            } else if (page.bands.empty()) {
                // A print with no rows and no summary: the page of its headers alone.
                page.first_row = 0;
                page.last_row = -1;
            } else {
                page.first_row = instances_[size_t(page.bands.front().instance)].row;
                page.last_row = instances_[size_t(page.bands.back().instance)].row;
            }
        }
    }

    // What an element's value may depend on besides its row. The page fields are set once per
    // page, the row and the group range anew for each body band.
    struct Context
    {
        int row = 0;
        int group_first = 0, group_last = -1;
        int page_first = 0, page_last = -1;
        int page_number = 1;
        int page_count = 1;
    };

    // Formats and delivers the planned pages in order, to the sink if there is one, otherwise into
    // the document. A value that cannot be formatted throws out of here to run().
    RenderStatus emit_pages(Document& document)
    {
        const int count = int(pages_.size());
        const QSizeF size = layout_.page.size();
        for (int p = 0; p < count; ++p) {
            const PagePlan& plan = pages_[size_t(p)];
            Page page;
            Context ctx;
            ctx.page_number = p + 1;
            ctx.page_count = count;
            ctx.page_first = plan.first_detail;
            ctx.page_last = plan.first_detail < 0 ? -1 : plan.last_detail;
            for (const PlacedBand& placed : plan.bands) {
                const Instance& in = instances_[size_t(placed.instance)];
                ctx.row = in.row;
                ctx.group_first = in.first;
                ctx.group_last = in.last;
                emit_band(page, *in.band, placed.top, ctx);
            }
            // The header and footer bands are emitted after the body, so their items stand later
            // in the page's lists than the body's, whatever their place on the paper.
            double top = layout_.page.margin_top;
            if (layout_.page_header) {
                ctx.row = plan.first_row;
                emit_band(page, *layout_.page_header, top, ctx);
                top += layout_.page_header->height;
            }
            if (layout_.column_header) {
                ctx.row = plan.first_row;
                emit_band(page, *layout_.column_header, top, ctx);
            }
            if (layout_.page_footer) {
                ctx.row = plan.last_row;
                emit_band(page, *layout_.page_footer,
                    size.height() - layout_.page.margin_bottom - layout_.page_footer->height, ctx);
            }
            // A refusal by the sink ends the run as failed without a message.
            if (sink_) {
                if (!sink_->page(page, p, count))
                    return RenderStatus::failed;
            } else {
                document.pages.append(std::move(page));
            }
            progress_.report(p + 1, count);
            // Not asked after the last page: the report is complete by then, and a late stop
            // request must not mark it as stopped.
            if (p + 1 < count && progress_.should_stop())
                return RenderStatus::stopped;
        }
        return RenderStatus::ok;
    }

    // The element's font with gaps filled from the layout: an empty family and a size of zero or
    // less mean the layout's default.
    FontStyle font_of(const Element& e) const
    {
        FontStyle font = e.font;
        if (font.family.isEmpty())
            font.family = layout_.font_family;
        if (font.size <= 0)
            font.size = layout_.font_size;
        return font;
    }

    // Row numbers count from 0 in the code and from 1 in the message.
    [[noreturn]] void value_fail(const Element& e, int row, const QString& what)
    {
        fail(QStringLiteral("Sestava „%1“ (řádek %2), sloupec „%3“, řádek dat %4: %5.")
                 .arg(layout_.file_name)
                 .arg(e.source_line)
                 .arg(e.name)
                 .arg(row + 1)
                 .arg(what));
    }

    // Adds the band's elements to the page. Their positions are relative to the left margin and
    // the band's top edge and become positions on the paper here.
    void emit_band(Page& page, const Band& band, double top, const Context& ctx)
    {
        const double left = layout_.page.margin_left;
        for (const Element& e : band.elements) {
            if (e.kind == ElementKind::line) {
                page.lines.append({ QPointF(left + e.x, top + e.y),
                    QPointF(left + e.x2, top + e.y2), e.thickness, band.kind });
                continue;
            }
            if (e.kind == ElementKind::box) {
                page.boxes.append(
                    { QRectF(left + e.x, top + e.y, e.width, e.height), e.thickness, band.kind });
                continue;
            }
            TextItem item;
            item.rect = QRectF(left + e.x, top + e.y, e.width, e.height);
            item.font = font_of(e);
            item.align = e.align;
            item.band = band.kind;
            FormattedValue value;
            switch (e.kind) {
            case ElementKind::text:
                value.text = e.text;
                break;
            case ElementKind::page_number:
                // The closing brace belongs to the searched text, so replacing {page} leaves
                // {pages} alone. On page 2 of 7, "{page}/{pages}" becomes "2/7".
                value.text
                    = QString(e.text)
                          .replace(QLatin1String("{page}"), QString::number(ctx.page_number))
                          .replace(QLatin1String("{pages}"), QString::number(ctx.page_count));
                break;
            case ElementKind::column: {
                const int c = data_.column_index(e.name);
                const Column column = data_.column(c);
                QString error;
                const QVariant v = data_.value(ctx.row, c);
                if (!format_value(v, column.type, column.decimals, e.format, value, error))
                    value_fail(e, ctx.row, error);
                // Comes after the formatting, so a value that does not suit its format still
                // fails. The whole FormattedValue is reset, not just its text, so no number is
                // left behind an empty field.
                if (e.format.blank_zero && blank(v))
                    value = {};
                break;
            }
            case ElementKind::variable: {
                const QVariant v = *find_variable(e.name);
                QString error;
                if (!format_value(v, variable_type(v), -1, e.format, value, error))
                    fail(QStringLiteral("Sestava „%1“ (řádek %2), hodnota „%3“: %4.")
                             .arg(layout_.file_name)
                             .arg(e.source_line)
                             .arg(e.name, error));
                if (e.format.blank_zero && blank(v))
                    value = {};
                break;
            }
            case ElementKind::sum:
            case ElementKind::count: {
                const auto [first, last] = range_of(e.scope, ctx);
                if (e.kind == ElementKind::count) {
                    // Both ends are included: rows 3..7 count as 5. A report without rows has the
                    // range 0..-1 and counts 0.
                    value = format_number(decimal::Decimal(std::max(0, last - first + 1)), 0, false,
                        e.format.grouping);
                } else {
                    const int c = data_.column_index(e.name);
                    const Column column = data_.column(c);
                    const bool kc = e.format.kind == FormatKind::amount_kc;
                    // Decimals given in the layout win; otherwise an amount_kc format takes 2, an
                    // integer column 0, and other columns their own setting.
                    const int decimals = e.format.decimals.value_or(kc ? 2
                            : column.type == ColumnType::integer       ? 0
                                                                       : column.decimals);
                    value = format_number(sum(c, first, last), decimals, kc, e.format.grouping);
                }
                break;
            }
            case ElementKind::line:
            case ElementKind::box:
                break;
            }
            // The unformatted value and its number settings travel along with the text, so whoever
            // takes the page need not parse the printed text back.
            item.text = value.text;
            item.kind = value.kind;
            item.raw = value.raw;
            item.decimals = value.decimals;
            item.kc = value.kc;
            item.grouping = value.grouping;
            page.texts.append(std::move(item));
        }
    }

    // Rows that a sum or count covers, both ends included; any scope other than group or page
    // means the whole report.
    std::pair<int, int> range_of(Scope scope, const Context& ctx) const
    {
        switch (scope) {
        case Scope::group:
            return { ctx.group_first, ctx.group_last };
        case Scope::page:
            return { ctx.page_first, ctx.page_last };
        case Scope::report:
            break;
        }
        return { 0, rows_ - 1 };
    }

    // Not owned; null when the pages are kept in the result's document.
    PageSink* sink_;
    const Layout& layout_;
    const DataSource& data_;
    const Variables& variables_;
    const Progress& progress_;
    // Read once at the start; the totals and group tables are sized by it, so the data source must
    // not change its rows during the run.
    const int rows_;
    std::vector<int> group_columns_;
    // Running totals by column index, filled by prepare_sums() before sum() reads them.
    QHash<int, std::vector<decimal::Decimal>> prefix_;
    std::vector<Instance> instances_;
    std::vector<PagePlan> pages_;
};

} // namespace

RenderResult render(const Layout& layout, const DataSource& data, const Variables& variables,
    const Progress& progress)
{
    return Renderer(layout, data, variables, progress).run();
}

RenderResult render(const Layout& layout, const DataSource& data, const Variables& variables,
    const Progress& progress, PageSink& sink)
{
    return Renderer(layout, data, variables, progress, &sink).run();
}

} // namespace kiv::report

/*
 * Keeps the rows of a query in memory, column by column in a compact coding, with a cursor over
 * them. Each column is a ColumnStore that picks its coding from the values it receives; the
 * columns and the row count sit in a Store that several results can share. Every change goes
 * through store(), which first makes a copy of a shared Store and fills in columns it lacks, while
 * reads go straight to the data. Values set from outside are normalized to the column's field, but
 * append_read takes them as they come and settle_computed afterwards gives such a column one type.
 * The cursor is current_ with the flag bof_ for the place before the first row.
 */
#include "platform/db/result_set.h"

#include "platform/db/error.h"
#include "platform/db/sql.h"
#include "platform/text/collation.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace kiv::db {

namespace {

// The values of one column. Numbers, whole numbers, dates and logical values are kept as 64-bit
// codes, each divided by the column's common power of ten and held in as few bytes as the
// column's largest code needs (a column of amounts in whole crowns and zeros takes a byte or two
// a row); the column is coded anew when a value does not fit. Texts are kept in one buffer and
// named by an entry number, a text met again taking the entry it already has. A column that
// receives values of different kinds keeps them as they are.
class ColumnStore
{
public:
    // The mode is `nulls` until the first value that is not null decides it. A value of another
    // kind then moves the column to `any`, and no later change leads back.
    enum class Mode : unsigned char { nulls, number, integer, date, logical, text, any };

    int size() const { return size_; }

    Value get(int i) const
    {
        // Asked first, because the cell of a null holds code 0 or entry 0 and would otherwise read
        // as the number 0, an empty date or false.
        if (!nulls_.empty() && nulls_[size_t(i)])
            return {};
        switch (mode_) {
        case Mode::nulls:
            return {};
        case Mode::number:
            return Value(decimal::Decimal::from_units(load(i)));
        case Mode::integer:
            return Value(load(i));
        case Mode::date: {
            const std::int64_t code = load(i);
            // Undoes code_of: code 3 gives (3 - 1) / 2 = 1, the day after day_base, 1970-01-02.
            return Value(code == 0 ? QDate() : QDate::fromJulianDay((code - 1) / 2 + day_base));
        }
        case Mode::logical:
            return Value(load(i) != 0);
        case Mode::text:
            return Value(text_of(ids_[size_t(i)]));
        case Mode::any:
            return any_.at(i);
        }
        return {};
    }

    void push(const Value& v)
    {
        // The size grows before the value is written: write() and what it calls count the new row
        // in size_ and use `fresh` to know that its cell is still missing.
        ++size_;
        if (!nulls_.empty() || v.is_null())
            nulls_.resize(size_t(size_), false);
        write(size_ - 1, v, true);
    }

    void set(int i, const Value& v) { write(i, v, false); }

    void erase(int i)
    {
        // Only the row's own cell goes. Its text stays in arena_, since other rows may name the
        // same entry, and the width and step are not narrowed.
        if (!nulls_.empty())
            nulls_.erase(nulls_.begin() + i);
        if (mode_ == Mode::text)
            ids_.erase(ids_.begin() + i);
        else if (mode_ == Mode::any)
            any_.removeAt(i);
        else if (mode_ != Mode::nulls)
            bytes_.erase(
                bytes_.begin() + qsizetype(i) * width_, bytes_.begin() + qsizetype(i + 1) * width_);
        --size_;
    }

    // The row k becomes the row order[k] was.
    void permute(const std::vector<int>& order)
    {
        // `order` must name each old row exactly once, as sort() makes it. Texts are moved by
        // their entry numbers alone, arena_ is not touched.
        if (!nulls_.empty()) {
            std::vector<bool> n(nulls_.size());
            for (size_t k = 0; k < order.size(); ++k)
                n[k] = nulls_[size_t(order[k])];
            nulls_ = std::move(n);
        }
        if (mode_ == Mode::text) {
            std::vector<std::uint32_t> n(ids_.size());
            for (size_t k = 0; k < order.size(); ++k)
                n[k] = ids_[size_t(order[k])];
            ids_ = std::move(n);
        } else if (mode_ == Mode::any) {
            QList<Value> n;
            n.reserve(any_.size());
            for (int r : order)
                n.append(any_.at(r));
            any_ = std::move(n);
        } else if (mode_ != Mode::nulls) {
            std::vector<unsigned char> n(bytes_.size());
            for (size_t k = 0; k < order.size(); ++k)
                std::memcpy(n.data() + k * size_t(width_),
                    bytes_.data() + size_t(order[k]) * size_t(width_), size_t(width_));
            bytes_ = std::move(n);
        }
    }

private:
    // Julian day of 1970-01-01: a date's code is 2 * (day - day_base) + 1, the empty date 0.
    static constexpr std::int64_t day_base = 2440588;
    // Texts met this many times a column are looked up before a new entry is made.
    static constexpr qsizetype known_limit = 1 << 14;

    static Mode mode_of(Value::Kind k)
    {
        switch (k) {
        case Value::Kind::null:
            return Mode::nulls;
        case Value::Kind::number:
            return Mode::number;
        case Value::Kind::integer:
            return Mode::integer;
        case Value::Kind::date:
            return Mode::date;
        case Value::Kind::logical:
            return Mode::logical;
        case Value::Kind::text:
            return Mode::text;
        case Value::Kind::date_time:
            // A date's code holds whole days only, so values with a time are kept as they are.
            return Mode::any;
        }
        return Mode::any;
    }

    static std::int64_t code_of(const Value& v, Mode m)
    {
        switch (m) {
        case Mode::number:
            return v.number().units();
        case Mode::integer:
            return v.integer();
        case Mode::date: {
            const QDate d = v.date();
            // The code of a valid date is odd, so it cannot meet the 0 of the empty date:
            // 1970-01-01 is 1 and the day before it is -1. With a plain day count plus one, that
            // earlier day would be 0.
            return d.isValid() ? 2 * (d.toJulianDay() - day_base) + 1 : 0;
        }
        case Mode::logical:
            return v.logical() ? 1 : 0;
        default:
            return 0;
        }
    }

    // Writes the value of row i (a new row when `fresh`: its cell is not yet there).
    void write(int i, const Value& v, bool fresh)
    {
        const bool null = v.is_null();
        if (!nulls_.empty() || null) {
            // The flags come into being with the first null; the rows before it are all marked as
            // not null.
            if (nulls_.empty())
                nulls_.resize(size_t(size_), false);
            nulls_[size_t(i)] = null;
        }
        // A null fits any mode and so never changes it.
        const Mode m = null ? mode_ : mode_of(v.kind());
        // A new row's cell is appended further down, so begin() must make cells for the earlier
        // rows only. Pushing a number after three nulls, size_ is already 4 and begin() gets 3;
        // set() on a column of four nulls passes all 4.
        if (mode_ == Mode::nulls && m != Mode::nulls)
            begin(m, fresh ? size_ - 1 : size_);
        else if (m != mode_ && mode_ != Mode::any)
            to_any(fresh);
        switch (mode_) {
        case Mode::nulls:
            return;
        case Mode::text: {
            // A null value and a null text share entry 0; the flag in nulls_ tells them apart in
            // get().
            const std::uint32_t id = null ? 0 : entry_for(v.text());
            if (fresh)
                ids_.push_back(id);
            else
                ids_[size_t(i)] = id;
            return;
        }
        case Mode::any:
            if (fresh)
                any_.append(v);
            else
                any_[i] = v;
            return;
        default: {
            const std::int64_t code = null ? 0 : code_of(v, mode_);
            // The cell is added, holding 0, before recode() runs, because recode() reads and
            // writes size_ cells.
            if (fresh)
                bytes_.resize(bytes_.size() + size_t(width_));
            if (!fits(code, width_, step_))
                recode(code);
            save(i, code);
        }
        }
    }

    // The column of `rows` nulls takes its first value's mode.
    void begin(Mode m, int rows)
    {
        mode_ = m;
        if (m == Mode::text) {
            arena_.clear();
            // With both bounds at 0, the first real text becomes entry 2 and starts at ends_[1] =
            // 0.
            ends_ = { 0, 0 }; // entry 0 the null text, entry 1 the empty one
            ids_.assign(size_t(rows), 0);
        } else if (m == Mode::any) {
            any_.fill(Value(), rows);
        } else {
            width_ = 1;
            // The largest power of ten in 64 bits. Zeros are multiples of it, and recode() only
            // ever divides the step, so the first other value brings it down as far as needed.
            step_ = 1'000'000'000'000'000'000;
            bytes_.assign(size_t(rows), 0);
        }
    }

    void to_any(bool fresh)
    {
        // A new row is counted in size_ but has no cell yet, so it is left out here and appended
        // by write().
        const int rows = fresh ? size_ - 1 : size_;
        QList<Value> values;
        values.reserve(size_);
        // Read through get() while mode_ and the old buffers still stand; only then may they be
        // replaced.
        for (int r = 0; r < rows; ++r)
            values.append(get(r));
        mode_ = Mode::any;
        any_ = std::move(values);
        bytes_ = {};
        ids_ = {};
        arena_ = {};
        ends_ = {};
        known_ = {};
    }

    QString text_of(std::uint32_t id) const
    {
        // A null and an empty text are different values in Qt, so each has its own entry and
        // survives the round trip.
        if (id == 0)
            return {};
        if (id == 1)
            return QStringLiteral("");
        const qsizetype from = ends_[id - 1];
        return QString(arena_.constData() + from, ends_[id] - from);
    }

    // Gives the entry number of a text, adding it when it is not known. On an empty column "ab"
    // makes ends_ {0, 0, 2} and gets entry 2, "c" makes {0, 0, 2, 3} and gets 3, and "ab" met
    // again gets 2.
    std::uint32_t entry_for(const QString& text)
    {
        if (text.isNull())
            return 0;
        if (text.isEmpty())
            return 1;
        const size_t h = qHash(QStringView(text));
        const auto known = known_.constFind(h);
        if (known != known_.constEnd()) {
            const qsizetype from = ends_[*known - 1];
            // Equal hashes do not prove equal texts, so the characters are compared too. A
            // different text with the same hash falls through and gets an entry of its own.
            if (QStringView(arena_).sliced(from, ends_[*known] - from) == text)
                return *known;
        }
        arena_ += text;
        ends_.push_back(arena_.size());
        const auto id = std::uint32_t(ends_.size() - 1);
        // The first text keeps its place under a hash, and a full table takes no more. Texts left
        // out are stored again at each meeting, which costs space but changes no value.
        if (known == known_.constEnd() && known_.size() < known_limit)
            known_.insert(h, id);
        return id;
    }

    // A code fits when the step divides it without remainder and the quotient lies in the range of
    // the width; at width 8 only the remainder matters.
    static bool fits(std::int64_t code, int width, std::int64_t step)
    {
        if (code % step != 0)
            return false;
        const std::int64_t q = code / step;
        switch (width) {
        case 1:
            return q >= std::numeric_limits<std::int8_t>::min()
                && q <= std::numeric_limits<std::int8_t>::max();
        case 2:
            return q >= std::numeric_limits<std::int16_t>::min()
                && q <= std::numeric_limits<std::int16_t>::max();
        case 4:
            return q >= std::numeric_limits<std::int32_t>::min()
                && q <= std::numeric_limits<std::int32_t>::max();
        default:
            return true;
        }
    }

    std::int64_t load(int i) const
    {
        const unsigned char* p = bytes_.data() + size_t(i) * size_t(width_);
        switch (width_) {
        case 1: {
            std::int8_t q;
            std::memcpy(&q, p, 1);
            // Gives back the exact code, since save() divided it without remainder. The bytes are
            // copied with memcpy because reading them through a cast pointer to a wider type is
            // not allowed by the language.
            return q * step_;
        }
        case 2: {
            std::int16_t q;
            std::memcpy(&q, p, 2);
            return q * step_;
        }
        case 4: {
            std::int32_t q;
            std::memcpy(&q, p, 4);
            return q * step_;
        }
        default: {
            std::int64_t q;
            std::memcpy(&q, p, 8);
            return q * step_;
        }
        }
    }

    void save(int i, std::int64_t code)
    {
        unsigned char* p = bytes_.data() + size_t(i) * size_t(width_);
        // The caller must have asked fits() first, or have chosen the coding in recode();
        // otherwise the division or the narrowing would lose digits.
        const std::int64_t q = code / step_;
        switch (width_) {
        case 1: {
            const auto v = std::int8_t(q);
            std::memcpy(p, &v, 1);
            break;
        }
        case 2: {
            const auto v = std::int16_t(q);
            std::memcpy(p, &v, 2);
            break;
        }
        case 4: {
            const auto v = std::int32_t(q);
            std::memcpy(p, &v, 4);
            break;
        }
        default:
            std::memcpy(p, &q, 8);
        }
    }

    // Codes the column anew so that `code` fits beside every value it holds.
    void recode(std::int64_t code)
    {
        // All codes are read with the old step and width before either changes. When set()
        // replaces a value, the one going away is still counted.
        std::vector<std::int64_t> codes(static_cast<size_t>(size_));
        for (int r = 0; r < size_; ++r)
            codes[size_t(r)] = load(r); // the new row's cell holds 0 until it is saved
        // For 250 crowns, code 250000000, the step falls from 10^18 to 10^7 and 25 fits one byte.
        // When 1300.50 follows, code 1300500000, the step falls to 10^5: 13005 needs two bytes and
        // 250 is now held as 2500. At step 1 everything divides, so the loop ends.
        std::int64_t step = step_;
        while (code % step != 0)
            step /= 10;
        int width = width_;
        while (!fits(code, width, step))
            width *= 2;
        // A smaller step makes the older quotients larger, so they may need more bytes too. The
        // loop ends because the new step divides the old one and so every old code; with a
        // remainder fits() would refuse each width for ever.
        for (const std::int64_t c : codes)
            while (!fits(c, width, step))
                width *= 2;
        step_ = step;
        width_ = width;
        bytes_.assign(size_t(size_) * size_t(width_), 0);
        for (int r = 0; r < size_; ++r)
            save(r, codes[size_t(r)]);
    }

    Mode mode_ = Mode::nulls;
    int size_ = 0;
    std::vector<bool> nulls_; // empty while the column holds no null
    // Numbers, whole numbers, dates, logical values: code / step_ in width_ bytes a row.
    std::vector<unsigned char> bytes_;
    int width_ = 1;
    std::int64_t step_ = 1;
    // Texts: the entry of each row; entry e is arena_[ends_[e - 1], ends_[e]).
    std::vector<std::uint32_t> ids_;
    QString arena_;
    std::vector<qsizetype> ends_;
    QHash<size_t, std::uint32_t> known_; // hash of a text: its entry
    QList<Value> any_;
};

} // namespace

// Outside a change in progress, every column holds exactly `rows` values.
struct ResultSet::Store
{
    int rows = 0;
    std::vector<ColumnStore> columns;
};

ResultSet::ResultSet(QString name, QList<Field> columns)
    : name_(std::move(name))
    , columns_(std::move(columns))
{
}

// Ignores letter case and takes the first match; -1 when there is none, which callers turn into an
// exception or, in add_column, into leave to add.
int ResultSet::column_index(QAnyStringView name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (QAnyStringView::compare(columns_[i].name, name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

[[noreturn]] void no_column(const QString& set, QAnyStringView column)
{
    throw DbError(
        QStringLiteral("Výsledek dotazu %1 nemá sloupec %2.").arg(set, column.toString()));
}

} // namespace

// The way to the data for every change. A Store shared with another result is copied first, so the
// other does not see the change.
ResultSet::Store& ResultSet::store()
{
    if (!store_)
        store_ = std::make_shared<Store>();
    else if (store_.use_count() > 1)
        store_ = std::make_shared<Store>(*store_);
    Store& s = *store_;
    // Columns declared but not yet stored get the empty value of their type in each existing row,
    // so a Store made here for the first time is complete.
    while (s.columns.size() < size_t(columns_.size())) {
        const FieldType type = columns_[qsizetype(s.columns.size())].type;
        ColumnStore c;
        for (int r = 0; r < s.rows; ++r)
            c.push(Value::empty_of(type));
        s.columns.push_back(std::move(c));
    }
    return s;
}

int ResultSet::row_count() const
{
    return store_ ? store_->rows : 0;
}

void ResultSet::check_cell(int row, int column) const
{
    // Also guards store_ itself: without a Store row_count() is 0 and every row is refused, so the
    // readers may follow the pointer afterwards.
    if (row < 0 || row >= row_count() || column < 0 || column >= columns_.size())
        throw DbError(QStringLiteral("Výsledek dotazu %1 nemá řádek %2, sloupec %3.")
                          .arg(name_)
                          .arg(row)
                          .arg(column));
}

void ResultSet::add_column(const Field& column)
{
    if (column_index(column.name) >= 0)
        throw DbError(
            QStringLiteral("Výsledek dotazu %1 už má sloupec %2.").arg(name_, column.name));
    store();
    columns_.append(column);
    // columns_ is now one longer than the Store, so this call adds the column and fills it for the
    // rows already there.
    store();
}

Value ResultSet::value(int row, int column) const
{
    check_cell(row, column);
    return store_->columns[size_t(column)].get(row);
}

Value ResultSet::value(int row, QAnyStringView column) const
{
    const int c = column_index(column);
    if (c < 0)
        no_column(name_, column);
    return value(row, c);
}

QList<Value> ResultSet::row_values(int row) const
{
    if (row < 0 || row >= row_count())
        throw DbError(QStringLiteral("Výsledek dotazu %1 nemá řádek %2.").arg(name_).arg(row));
    QList<Value> values;
    values.reserve(columns_.size());
    for (int c = 0; c < columns_.size(); ++c)
        values.append(store_->columns[size_t(c)].get(row));
    return values;
}

void ResultSet::set_value(int row, int column, const Value& v)
{
    check_cell(row, column);
    // Normalized before store() is called, so a refused value causes no copy and changes nothing.
    const Value n = detail::normalize(columns_[column], v);
    store().columns[size_t(column)].set(row, n);
}

void ResultSet::set_value(int row, QAnyStringView column, const Value& v)
{
    const int c = column_index(column);
    if (c < 0)
        no_column(name_, column);
    set_value(row, c, v);
}

int ResultSet::append_row()
{
    Store& s = store();
    for (int c = 0; c < columns_.size(); ++c)
        s.columns[size_t(c)].push(Value::empty_of(columns_[c].type));
    // The old count is the index of the new row, and the cursor moves onto it.
    current_ = s.rows++;
    bof_ = false;
    return current_;
}

int ResultSet::append_row(const QList<Value>& values)
{
    if (values.size() > columns_.size())
        throw DbError(QStringLiteral("Výsledek dotazu %1 má jen %2 sloupců.")
                          .arg(name_)
                          .arg(columns_.size()));
    // Converted before the row is added, so a value refused adds no row.
    QList<Value> row;
    row.reserve(columns_.size());
    // A list shorter than the columns is filled up with empty values; a longer one was refused
    // above.
    for (int i = 0; i < columns_.size(); ++i)
        row.append(i < values.size() ? detail::normalize(columns_[i], values[i])
                                     : Value::empty_of(columns_[i].type));
    append_read(row);
    current_ = row_count() - 1;
    bof_ = false;
    return current_;
}

void ResultSet::append_read(const QList<Value>& values)
{
    // Takes the values without normalizing them, so a column can receive mixed kinds here. Missing
    // values become null, not empty, and the cursor stays where it was.
    Store& s = store();
    for (int c = 0; c < columns_.size(); ++c)
        s.columns[size_t(c)].push(c < values.size() ? values[c] : Value());
    ++s.rows;
}

void ResultSet::settle_computed(int column)
{
    // Two passes: the first looks at the kinds of all values to choose the type, the second
    // converts the values to it, which cannot be done before the last row is seen.
    Store& s = store();
    ColumnStore& values = s.columns[size_t(column)];
    Field& f = columns_[column];
    bool any_text = false, any_number = false, any_integer = false;
    int width = 1;
    for (int r = 0; r < s.rows; ++r) {
        const Value v = values.get(r);
        switch (v.kind()) {
        case Value::Kind::text:
            any_text = true;
            width = std::max(width, int(v.text().size()));
            break;
        case Value::Kind::number:
            any_number = true;
            break;
        case Value::Kind::integer:
            any_integer = true;
            break;
        default:
            break;
        }
    }
    // One text makes the whole column text, and so does a column without any text, number or whole
    // number, such as one of nulls only. Otherwise one number is enough to make whole numbers into
    // numbers: 5 and 12.5 give a number column.
    if (any_text || (!any_number && !any_integer))
        f = Field { f.name, FieldType::text, width, 0 };
    else if (any_number)
        f = Field { f.name, FieldType::number, 20, 6 };
    else
        f = Field { f.name, FieldType::integer, 4, 0 };
    // Built as a new store, because a column that went over to mode `any` does not return to the
    // compact coding by itself. Nulls stay null.
    ColumnStore settled;
    for (int r = 0; r < s.rows; ++r) {
        const Value v = values.get(r);
        if (!v.is_null() && f.type == FieldType::text && v.kind() != Value::Kind::text)
            settled.push(Value(v.text()));
        else if (!v.is_null() && f.type == FieldType::number && v.kind() == Value::Kind::integer)
            settled.push(Value(v.number()));
        else
            settled.push(v);
    }
    values = std::move(settled);
}

void ResultSet::remove_row(int row)
{
    if (row < 0 || row >= row_count())
        throw DbError(QStringLiteral("Výsledek dotazu %1 nemá řádek %2.").arg(name_).arg(row));
    Store& s = store();
    for (ColumnStore& c : s.columns)
        c.erase(row);
    --s.rows;
    // Keeps the cursor on the same row: standing on 3 with row 1 removed, it goes to 2. When its
    // own row is removed the index stays and names the row that followed.
    if (current_ > row)
        --current_;
}

void ResultSet::clear_rows()
{
    // Only this result's share is let go, so another result using the same Store keeps its rows.
    // The column list stays, and store() builds from it again.
    store_.reset();
    current_ = 0;
    bof_ = false;
}

void ResultSet::sort(const QList<SortKey>& keys)
{
    // All key columns are looked up before anything moves, so an unknown name throws with the rows
    // and the cursor unchanged.
    QList<std::pair<int, const SortKey*>> cols;
    for (const SortKey& k : keys) {
        const int c = column_index(k.column);
        if (c < 0)
            no_column(name_, k.column);
        cols.append({ c, &k });
    }
    const int n = row_count();
    // Each key's values once, ready to compare: texts without their trailing blanks.
    struct Keys
    {
        bool by_number = false; // numbers, whole numbers and logical values; else texts
        std::vector<QString> texts;
        std::vector<std::int64_t> numbers; // millionths of a number, else the whole value
    };
    std::vector<Keys> prepared(size_t(cols.size()));
    for (qsizetype k = 0; k < cols.size(); ++k) {
        const int c = cols[k].first;
        const FieldType t = columns_[c].type;
        const bool by_number = t == FieldType::number || t == FieldType::integer;
        const bool by_logical = t == FieldType::logical;
        prepared[size_t(k)].by_number = by_number || by_logical;
        for (int r = 0; r < n; ++r) {
            const Value v = value(r, c);
            if (t == FieldType::number) {
                prepared[size_t(k)].numbers.push_back(v.number().units());
            } else if (t == FieldType::integer) {
                prepared[size_t(k)].numbers.push_back(v.integer());
            } else if (by_logical) {
                prepared[size_t(k)].numbers.push_back(v.logical() ? 1 : 0);
            } else {
                QString text = v.text(); // ISO texts order as dates
                // Trailing blanks do not count in the comparison, so "Novak  " and "Novak" tie and
                // the next key decides. Only this copy is shortened, the stored text keeps them.
                if (t == FieldType::text || t == FieldType::memo)
                    while (text.endsWith(u' '))
                        text.chop(1);
                prepared[size_t(k)].texts.push_back(std::move(text));
            }
        }
    }
    // Goes through the keys until one differs. Rows equal in all keys give false both ways, as the
    // sort requires, in descending order too.
    auto compare = [&](int a, int b) {
        for (qsizetype k = 0; k < cols.size(); ++k) {
            const SortKey* key = cols[k].second;
            const Keys& p = prepared[size_t(k)];
            int r = 0;
            if (p.by_number) {
                const std::int64_t x = p.numbers[size_t(a)], y = p.numbers[size_t(b)];
                r = x < y ? -1 : (y < x ? 1 : 0);
            } else {
                const QString& x = p.texts[size_t(a)];
                const QString& y = p.texts[size_t(b)];
                const FieldType t = columns_[cols[k].first].type;
                // Czech collation is used only for text and memo fields whose key asks for it;
                // other texts, dates among them, are compared by character codes.
                r = (t == FieldType::text || t == FieldType::memo) && key->order == Order::czech
                    ? kiv::text::compare_czech(x, y)
                    : x.compare(y);
            }
            if (r != 0)
                return key->descending ? r > 0 : r < 0;
        }
        return false;
    };
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Stable, so rows with equal keys keep their former order. The values 30, 10, 20 give the
    // order 1, 2, 0: the old row 1 comes first.
    std::stable_sort(order.begin(), order.end(), compare);
    // Without rows there is nothing to move, and no Store is made or copied for it.
    if (n > 0) {
        Store& s = store();
        for (ColumnStore& c : s.columns)
            c.permute(order);
    }
    current_ = 0;
    bof_ = false;
}

bool ResultSet::first()
{
    current_ = 0;
    bof_ = false;
    return !eof();
}

bool ResultSet::last()
{
    bof_ = false;
    current_ = row_count() == 0 ? 0 : row_count() - 1;
    return !eof();
}

bool ResultSet::next()
{
    // From before the first row the step leads onto row 0, although current_ is 0 already.
    if (bof_)
        return first();
    if (eof())
        return false;
    ++current_;
    return !eof();
}

bool ResultSet::prev()
{
    if (bof_)
        return false;
    // Before the first row current_ stays 0 and only bof_ marks the place, so code that uses
    // current_ has to look at bof_ as well. On an empty result this is the outcome too.
    if (current_ == 0) {
        bof_ = true;
        return false;
    }
    --current_;
    return true;
}

bool ResultSet::go_to(int row)
{
    // A row out of range leaves the cursor where it was.
    if (row < 0 || row >= row_count())
        return false;
    current_ = row;
    bof_ = false;
    return true;
}

Value ResultSet::value(QAnyStringView column) const
{
    const int c = column_index(column);
    if (c < 0)
        no_column(name_, column);
    // Off the rows a read gives the empty value of the column's type, where replace() throws; an
    // unknown column throws in either case.
    if (bof_ || eof())
        return Value::empty_of(columns_[c].type);
    return store_->columns[size_t(c)].get(current_);
}

void ResultSet::replace(QAnyStringView column, const Value& v)
{
    // Without the test of bof_ a write from before the first row would land in row 0.
    if (bof_ || eof())
        throw DbError(QStringLiteral("Výsledek dotazu %1 nestojí na žádném řádku.").arg(name_));
    set_value(current_, column, v);
}

} // namespace kiv::db

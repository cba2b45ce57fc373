/*
 * Builds the SQL names and column definitions of the data files and carries values between the
 * program and SQLite. A Field turns into a declared type and back, so a column's type can be
 * recovered from the schema. A value is fitted to its field by normalize(), written by bind() and
 * read by read_value(), with decimal numbers travelling as whole millionths both ways. Connections
 * come from open_connection(), which registers the collation and functions the SQL relies on
 * before handing them out. Engine failures start as SQLite::Exception, and raise() turns them into
 * a DbError with a Czech message.
 */
#include "platform/db/sql.h"

#include "platform/text/collation.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace kiv::db::detail {

// A name accepted by is_valid_name() starts with a letter, so the underscore keeps base tables
// apart from such names: Osoby is stored as _osoby.
QString base_table(QStringView table)
{
    return u'_' + table.toString().toLower();
}

// Valid names hold no double underscore, so the joint stays unambiguous: table a_b with tag c
// gives _a_b__c, table a with tag b_c gives _a__b_c.
QString index_name(QStringView table, QStringView tag)
{
    return u'_' + table.toString().toLower() + QStringLiteral("__") + tag.toString().toLower();
}

QString quoted(QStringView identifier)
{
    QString s = identifier.toString();
    // A quote inside the name is doubled, as SQL asks: a"b becomes "a""b". Otherwise it would end
    // the identifier early.
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString qualified(QStringView schema, QStringView name)
{
    return quoted(schema) + u'.' + quoted(name);
}

bool is_valid_name(QStringView name)
{
    // Letters and digits in groups joined by single underscores, a letter first: plat_2 passes,
    // while _x, a__b, x_ and the empty name do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)*$"));
    return name.size() <= 64 && re.match(name.toString()).hasMatch();
}

QString declared_type(const Field& f)
{
    // SQLite derives the column's affinity from words in this text: INTEGER keeps numbers whole
    // and TEXT keeps dates as text, where a bare DECIMAL or DATE would give numeric affinity.
    // Existing files carry these texts, so a change here must stay readable to
    // field_from_declared_type().
    switch (f.type) {
    case FieldType::text:
        return QStringLiteral("CHAR(%1)").arg(f.width);
    case FieldType::number:
        return QStringLiteral("DECIMAL INTEGER(%1,%2)").arg(f.width).arg(f.decimals);
    case FieldType::date:
        return QStringLiteral("DATE TEXT");
    case FieldType::date_time:
        return QStringLiteral("DATETIME TEXT");
    case FieldType::logical:
        return QStringLiteral("LOGICAL INTEGER");
    case FieldType::memo:
        return QStringLiteral("MEMO TEXT");
    case FieldType::integer:
        return QStringLiteral("INTEGER");
    }
    return QStringLiteral("TEXT");
}

QString empty_literal(const Field& f)
{
    // An empty field is 0 or an empty text, not NULL. column_definition() makes this the default,
    // so an INSERT may leave the column out despite NOT NULL.
    switch (f.type) {
    case FieldType::number:
    case FieldType::integer:
    case FieldType::logical:
        return QStringLiteral("0");
    default:
        return QStringLiteral("''");
    }
}

QString column_definition(const Field& f)
{
    const QString n = quoted(f.name);
    QString s
        = n + u' ' + declared_type(f) + QStringLiteral(" NOT NULL DEFAULT ") + empty_literal(f);
    switch (f.type) {
    case FieldType::text:
        // Trailing spaces do not count in comparisons: 'AB' equals 'AB  '. This agrees with
        // normalize(), which cuts them off.
        s += QStringLiteral(" COLLATE RTRIM");
        break;
    // Numbers are whole millionths: a float or a text slipping in would break exact sums.
    case FieldType::number:
    case FieldType::integer:
        s += QStringLiteral(" CHECK (typeof(%1) = 'integer')").arg(n);
        break;
    case FieldType::logical:
        s += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(n);
        break;
    case FieldType::date:
        // Fixed places for digits and dashes make text order the same as date order, with the
        // empty date first.
        s += QStringLiteral(
            " CHECK (%1 = '' OR %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')")
                 .arg(n);
        break;
    default:
        break;
    }
    return s;
}

std::optional<Field> field_from_declared_type(const QString& name, const char* declared)
{
    // SQLite reports no declared type for an expression, so a computed column ends here without a
    // Field.
    if (!declared)
        return std::nullopt;
    const QString t = QString::fromUtf8(declared).trimmed().toUpper();
    // The patterns must match the whole text: CHAR(20) gives text of width 20, DECIMAL
    // INTEGER(10,2) a number of width 10 with 2 decimals. Plain INTEGER further down is another
    // type, not scaled to millionths, so confusing the two would shift a value a million times.
    static const QRegularExpression chr(QStringLiteral("^CHAR\\((\\d+)\\)$"));
    static const QRegularExpression num(QStringLiteral("^DECIMAL INTEGER\\((\\d+),(\\d+)\\)$"));
    if (const auto m = chr.match(t); m.hasMatch())
        return Field { name, FieldType::text, m.captured(1).toInt(), 0 };
    if (const auto m = num.match(t); m.hasMatch())
        return Field { name, FieldType::number, m.captured(1).toInt(), m.captured(2).toInt() };
    if (t == QStringLiteral("DATE TEXT"))
        return Field { name, FieldType::date, 8, 0 };
    if (t == QStringLiteral("DATETIME TEXT"))
        return Field { name, FieldType::date_time, 8, 0 };
    if (t == QStringLiteral("LOGICAL INTEGER"))
        return Field { name, FieldType::logical, 1, 0 };
    if (t == QStringLiteral("MEMO TEXT"))
        return Field { name, FieldType::memo, 4, 0 };
    if (t == QStringLiteral("INTEGER"))
        return Field { name, FieldType::integer, 4, 0 };
    return std::nullopt;
}

QString collation_of(Order order)
{
    // The czech collation exists only on connections set up by configure_connection(); RTRIM is
    // built into SQLite.
    return order == Order::czech ? QStringLiteral("COLLATE czech")
                                 : QStringLiteral("COLLATE RTRIM");
}

QStringList tag_key_terms(const TableDecl& table, const Tag& tag)
{
    QStringList terms;
    // An expression takes precedence over the field list. The parentheses are needed because
    // COLLATE binds tighter than other operators: in a || b COLLATE czech it would apply to b
    // alone.
    if (!tag.expression.isEmpty()) {
        terms << u'(' + tag.expression + u')' + u' ' + collation_of(tag.order);
        return terms;
    }
    for (const QString& name : tag.fields) {
        const Field& f = table.field_named(name);
        QString term = quoted(f.name);
        // Only free text needs a collation. Numbers compare as integers, and dates as text in a
        // fixed form.
        if (f.type == FieldType::text || f.type == FieldType::memo)
            term += u' ' + collation_of(tag.order);
        terms << term;
    }
    return terms;
}

namespace {

QString rtrimmed(const QString& s)
{
    // Only spaces are cut, just what the RTRIM collation ignores; tabs and line ends stay, unlike
    // with QString::trimmed().
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Being noreturn, it can close a case of normalize() without a break: control cannot fall into the
// next case.
[[noreturn]] void wrong_type(const Field& f, const Value& v)
{
    throw DbError(QStringLiteral("Do pole %1 (typ %2) nelze uložit hodnotu %3.")
                      .arg(f.name, QString(QLatin1Char(char(f.type))), v.debug_text()));
}

} // namespace

// Fits a value to its field before it is stored: what can be converted without doubt is converted,
// anything else throws a DbError naming the field. Text too long is cut, but a number too big is
// refused.
Value normalize(const Field& f, const Value& v)
{
    using K = Value::Kind;
    // Null passes for every field type; whether it may be stored is left to the column's NOT NULL.
    if (v.is_null())
        return v;
    switch (f.type) {
    case FieldType::text:
        if (v.kind() != K::text)
            wrong_type(f, v);
        // Cutting comes first, since it can leave new trailing spaces: "Jan  Novak" at width 5
        // becomes "Jan  " and then "Jan".
        return Value(rtrimmed(v.text().left(f.width)));
    case FieldType::memo:
        if (v.kind() != K::text)
            wrong_type(f, v);
        return v;
    case FieldType::number: {
        if (v.kind() != K::number && v.kind() != K::integer)
            wrong_type(f, v);
        // Rounding comes before the test because it may add a digit: 99.996 at two decimals
        // becomes 100.00, and that is the value which must fit.
        const decimal::Decimal n = rounded(v.number(), f.decimals);
        if (!n.fits(f.width, f.decimals))
            throw DbError(
                QStringLiteral("Hodnota %1 se nevejde do pole %2 (%3 znaků, %4 desetinných míst).")
                    .arg(n.to_text(f.decimals), f.name)
                    .arg(f.width)
                    .arg(f.decimals));
        return Value(n);
    }
    case FieldType::integer:
        if (v.kind() == K::integer)
            return v;
        // A decimal is taken only when nothing is lost: 3.000000 becomes 3, while 3.5 is refused.
        if (v.kind() == K::number && v.number().is_whole())
            return Value(v.number().whole());
        wrong_type(f, v);
    case FieldType::logical:
        if (v.kind() == K::logical)
            return v;
        if (v.kind() == K::integer && (v.integer() == 0 || v.integer() == 1))
            return Value(v.integer() == 1);
        wrong_type(f, v);
    case FieldType::date:
        if (v.kind() == K::date)
            return v;
        if (v.kind() == K::date_time)
            return Value(v.date_time().date());
        if (v.kind() == K::text) {
            const QString t = v.text().trimmed();
            // Blank text means an empty date, which is a date Value holding a null QDate and not a
            // null Value. Text that is no ISO date, such as 2024-02-30, falls through to
            // wrong_type().
            if (t.isEmpty())
                return Value(QDate());
            const QDate d = QDate::fromString(t, Qt::ISODate);
            if (d.isValid())
                return Value(d);
        }
        wrong_type(f, v);
    case FieldType::date_time:
        if (v.kind() == K::date_time)
            return v;
        if (v.kind() == K::date)
            return Value(v.date_time());
        if (v.kind() == K::text) {
            const QString t = v.text().trimmed();
            if (t.isEmpty())
                return Value(QDateTime());
            const QDateTime d = QDateTime::fromString(t, Qt::ISODate);
            if (d.isValid())
                return Value(d);
        }
        wrong_type(f, v);
    }
    return v;
}

// The caller owns the returned statement and must finalize it. The persistent flag tells SQLite
// that the statement will be kept and used many times.
sqlite3_stmt* compile(sqlite3* db, const QString& sql, bool persistent)
{
    // This buffer must live to the end of the check below, as tail points into it.
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()),
        persistent ? SQLITE_PREPARE_PERSISTENT : 0, &st, &tail);
    if (rc != SQLITE_OK)
        throw SQLite::Exception(db, rc);
    // One statement per call: a second one would run unseen.
    for (; tail && *tail; ++tail) {
        // "SELECT 1; " passes, "SELECT 1; SELECT 2" does not, and neither does a comment after the
        // semicolon. The compiled statement is freed before the throw because nobody else holds it
        // yet.
        if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != '\r' && *tail != ';') {
            sqlite3_finalize(st);
            throw SQLite::Exception("only one SQL statement may be run at a time", SQLITE_MISUSE);
        }
    }
    // SQLite accepts blank text or a lone comment with SQLITE_OK but returns no statement.
    if (!st)
        throw SQLite::Exception("empty SQL statement", SQLITE_MISUSE);
    return st;
}

// The initializer of st_ reads db_, so db_ must stay declared first in the class. If compile()
// throws, there is nothing to free.
Stmt::Stmt(SQLite::Database& db, const QString& sql)
    : db_(db.getHandle())
    , st_(compile(db_, sql))
{
}

Stmt::~Stmt()
{
    sqlite3_finalize(st_);
}

bool Stmt::step()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The reset ends the failed run, so the statement keeps no lock. It reports the same error
    // again, so the connection still has the message that the exception reads.
    sqlite3_reset(st_);
    throw SQLite::Exception(db_, rc);
}

void Stmt::run()
{
    // Rows are thrown away, but the steps must go on to the end: a statement is finished only at
    // SQLITE_DONE.
    while (step()) { }
}

void Stmt::reset()
{
    // Bound values survive a reset; clear_bindings() is what sets them back to NULL.
    sqlite3_reset(st_);
}

void Stmt::clear_bindings()
{
    sqlite3_clear_bindings(st_);
}

QString Stmt::text(int column) const
{
    // The text is asked for before its length: this call may convert the value to UTF-8, and
    // sqlite3_column_bytes then gives the size of the converted text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st_, column)) : QString();
}

void bind(sqlite3_stmt* h, int index, const Value& v)
{
    using K = Value::Kind;
    int rc = SQLITE_OK;
    switch (v.kind()) {
    case K::null:
        rc = sqlite3_bind_null(h, index);
        break;
    case K::text:
    case K::date:
    case K::date_time: {
        const QByteArray t = v.text().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the array is gone when this case
        // ends.
        rc = sqlite3_bind_text(h, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case K::number:
        // A decimal is bound in millionths and an integer as it stands: number 3 goes in as
        // 3000000, integer 3 as 3.
        rc = sqlite3_bind_int64(h, index, v.number().units());
        break;
    case K::integer:
        rc = sqlite3_bind_int64(h, index, v.integer());
        break;
    case K::logical:
        rc = sqlite3_bind_int(h, index, v.logical() ? 1 : 0);
        break;
    }
    // Parameter indexes start at 1; one beyond the statement's placeholders is reported by SQLite
    // and thrown here.
    if (rc != SQLITE_OK)
        throw SQLite::Exception(sqlite3_db_handle(h), rc);
}

void bind_all(sqlite3_stmt* st, const Params& params, int first_index)
{
    // Placeholders past the end of the list are not touched: they are NULL in a new statement and
    // keep their former value in a reused one.
    for (int i = 0; i < params.size(); ++i)
        bind(st, first_index + i, params[i]);
}

namespace {

QString column_text(sqlite3_stmt* st, int col)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
}

decimal::Decimal column_number(sqlite3_stmt* st, int col, int type)
{
    switch (type) {
    case SQLITE_INTEGER:
        return decimal::Decimal::from_units(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT: {
        // Only from SQL arithmetic that left whole numbers (avg, division): round to a millionth.
        const double d = sqlite3_column_double(st, col);
        // The limit keeps llround() inside 64 bits, whose maximum is about 9.22e18. The double is
        // in millionths already: an average of 1500000.5 becomes 1500001 units.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            return {};
        return decimal::Decimal::from_units(static_cast<std::int64_t>(std::llround(d)));
    }
    case SQLITE_TEXT:
        // Text is read as a written number, not as units: '1.5' gives 1500000 units. Text that is
        // no number gives the default Decimal.
        return decimal::Decimal::parse(column_text(st, col)).value_or(decimal::Decimal());
    default:
        return {};
    }
}

} // namespace

Value read_value(sqlite3_stmt* st, int col, const Field& f)
{
    // Asked once: each column call of the API takes the connection's mutex.
    const int type = sqlite3_column_type(st, col);
    if (type == SQLITE_NULL)
        return {};
    switch (f.type) {
    case FieldType::text:
    case FieldType::memo:
        return Value(column_text(st, col));
    case FieldType::number:
        return Value(column_number(st, col, type));
    case FieldType::integer:
        // SQLite's own conversion would cut the fraction off, giving 2 for 2.7; here it is rounded
        // to 3.
        if (type == SQLITE_FLOAT)
            return Value(static_cast<std::int64_t>(std::llround(sqlite3_column_double(st, col))));
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(st, col)));
    case FieldType::logical:
        return Value(sqlite3_column_int64(st, col) != 0);
    case FieldType::date: {
        const QString t = column_text(st, col);
        // Ten characters are the date part, so a stored 2024-05-01T10:00:00 also reads as the date
        // 2024-05-01. An empty text gives an empty date, unlike NULL, which gave an empty Value
        // above.
        return Value(t.isEmpty() ? QDate() : QDate::fromString(t.left(10), Qt::ISODate));
    }
    case FieldType::date_time: {
        const QString t = column_text(st, col);
        return Value(t.isEmpty() ? QDateTime() : QDateTime::fromString(t, Qt::ISODate));
    }
    }
    return {};
}

Value read_untyped(sqlite3_stmt* st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        // An integer keeps its raw value: a SUM over a number field worth 1.5 arrives here as
        // 1500000, since nothing tells its scale. Reading it as 1.5 takes a Field and
        // read_value().
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT: {
        // A float can only come from SQL arithmetic; it is taken at six decimals.
        const double d = sqlite3_column_double(st, col);
        return Value(
            decimal::Decimal::parse(QString::number(d, 'f', 6)).value_or(decimal::Decimal()));
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return Value(column_text(st, col));
    default:
        return {};
    }
}

namespace {

// num(x): a constant for an N field in SQL, in the field's unit of millionths.
void num_function(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    switch (sqlite3_value_type(a)) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_value_int64(a);
        // The limits are divided before anything is multiplied, because signed overflow is
        // undefined in C++. At a million units to one, 9223372036854 still passes and
        // 9223372036855 is refused.
        if (v > std::numeric_limits<sqlite3_int64>::max() / decimal::Decimal::one
            || v < std::numeric_limits<sqlite3_int64>::min() / decimal::Decimal::one) {
            sqlite3_result_error(ctx, "num(): number too big", -1);
            return;
        }
        sqlite3_result_int64(ctx, v * decimal::Decimal::one);
        return;
    }
    default: {
        // Floats come this way too, through their text form: num(1.5) is parsed from "1.5" and
        // gives exactly 1500000.
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(a));
        const auto n = decimal::Decimal::parse(QString::fromUtf8(t ? t : ""));
        if (!n) {
            // The error fails the running statement, and Stmt::step() throws it with this text.
            sqlite3_result_error(ctx, "num(): not a number", -1);
            return;
        }
        sqlite3_result_int64(ctx, n->units());
    }
    }
}

// casefold(x): the text with its case folded over the whole of Unicode (SQLite's own lower()
// folds only ASCII), for keys compared without case, such as a unique tag of login names.
void casefold_function(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    if (sqlite3_value_type(a) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(a));
    // The length is taken after sqlite3_value_text(), so it is the length of the UTF-8 form.
    const QByteArray folded
        = QString::fromUtf8(t ? t : "", sqlite3_value_bytes(a)).toCaseFolded().toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

void configure_connection(SQLite::Database& db, int busy_timeout_ms)
{
    db.setBusyTimeout(busy_timeout_ms);
    sqlite3* h = db.getHandle();
    // Data folders are shared over a network: a rollback journal, never WAL.
    db.exec("PRAGMA journal_mode = DELETE");
    // FULL waits for the disk at each commit. Like most settings here it belongs to the connection
    // and is not stored in the file, so every connection has to be configured.
    db.exec("PRAGMA synchronous = FULL");
    db.exec("PRAGMA foreign_keys = OFF");
    // A run storing a month of payslips keeps its changed pages in memory (up to 16,383 pages,
    // 64 MB) instead of writing them into the file mid-transaction: no extra journal syncs, and
    // other PCs may go on reading until the commit. Not 16,384: SQLite also reads the number as
    // a flag through its low byte, and a multiple of 256 turns spilling off altogether, so that
    // a long run (a closing) would hold every changed page in memory.
    db.exec("PRAGMA cache_spill = 16383");
    // The pages read beside them stay cached too: with SQLite's own 2 MB, a run writing many
    // pages (a fill of every employee's row) leaves no room for the pages it reads, and each
    // row read goes back to the file.
    db.exec("PRAGMA cache_size = -65536");
    // The file stores only the collation's name, and without this function SQLite cannot use an
    // index built with it. Its order must not change while such indexes exist, or lookups in them
    // would miss rows.
    sqlite3_create_collation_v2(
        h, "czech", SQLITE_UTF8, nullptr, &kiv::text::compare_czech_utf8, nullptr);
    // SQLite admits only functions marked deterministic into index expressions; equal input must
    // therefore go on giving equal output.
    sqlite3_create_function_v2(h, "num", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        &num_function, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        &casefold_function, nullptr, nullptr, nullptr);
}

std::unique_ptr<SQLite::Database> open_connection(const QString& file, int busy_timeout_ms)
{
    try {
        // A connection is used by one thread only (a session lives on its thread): SQLite need
        // not take the connection's mutex on every call.
        auto db = std::make_unique<SQLite::Database>(file.toStdString(),
            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX, busy_timeout_ms);
        // SQLite reads a file only when first needed, so one that is no database may be found out
        // here. The exception then closes the connection and gets the message below.
        configure_connection(*db, busy_timeout_ms);
        return db;
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Databázový soubor %1 nelze otevřít").arg(file));
    }
}

DbError engine_error(const SQLite::Exception& e, const QString& what)
{
    const QString text = QString::fromUtf8(e.what());
    // The engine's English stays in engine_text() for the error log.
    const QString czech = engine_refusal_text(e.getExtendedErrorCode());
    // An error code with no Czech text shows the engine's own words instead.
    return DbError(
        what + QStringLiteral(": ") + (czech.isEmpty() ? text : czech), e.getExtendedErrorCode(), text);
}

void raise(const SQLite::Exception& e, const QString& what)
{
    throw engine_error(e, what);
}

void exec(SQLite::Database& db, const QString& sql, const Params& params)
{
    // Compiled and freed on each call, so it suits statements run once; result rows are dropped.
    Stmt st(db, sql);
    bind_all(st, params);
    st.run();
}

std::int64_t scalar_int(SQLite::Database& db, const QString& sql, const Params& params)
{
    Stmt st(db, sql);
    bind_all(st, params);
    // No row, a NULL and a stored 0 all give 0, which suits counts.
    if (!st.step())
        return 0;
    return sqlite3_column_int64(st.handle(), 0);
}

QString now_iso()
{
    // Local time without an offset, in whole seconds and at a fixed width.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

std::int64_t now_seconds()
{
    // Counted in UTC, so differences are not upset by time zones or summer time, unlike the text
    // of now_iso().
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace kiv::db::detail

#include "platform/db/cursor.h"

#include "platform/db/error.h"
#include "platform/db/session_impl.h"
#include "platform/text/collation.h"

#include <algorithm>
#include <sqlite3.h>

namespace kiv::db {

using namespace detail;

// --- buffered rows -----------------------------------------------------------------------------

bool BufferedRow::changed() const
{
    if (appended || current.deleted() != original.deleted())
        return true;
    for (int i = 0; i < current.values().size(); ++i)
        if (!(current.value(i) == original.value(i)))
            return true;
    return false;
}

bool BufferedRow::field_changed(int index) const
{
    return !(current.value(index) == original.value(index));
}

// --- state -------------------------------------------------------------------------------------

SessionImpl& CursorState::sess() const
{
    auto s = session.lock();
    if (closed || !s || s->closed)
        throw DbError(
            QStringLiteral("Tabulka %1 je již zavřena.").arg(decl ? decl->name() : QString()));
    return *s;
}

SQLite::Database& CursorState::db() const
{
    return sess().conn();
}

QString CursorState::base() const
{
    return qualified(schema, base_table(decl->name()));
}

namespace {

struct Where
{
    QString sql;
    Params params;
};

QList<Value> empty_values(const TableDecl& t)
{
    QList<Value> v;
    for (const Field& f : t.fields())
        v.append(Value::empty_of(f.type));
    return v;
}

// Live rows of the cursor: not deleted (on disk or in the buffer), within the filter and the
// parent's relation.
Where live_where(const CursorState& c)
{
    Where w;
    QStringList parts { QStringLiteral("\"_deleted\" = 0") };
    if (!c.filter.isEmpty()) {
        parts << u'(' + c.filter + u')';
        w.params += c.filter_params;
    }
    if (c.link_none) {
        parts << QStringLiteral("0");
    } else if (!c.link_field.isEmpty()) {
        const Field& f = c.decl->field_named(c.link_field);
        parts << quoted(f.name) + QStringLiteral(" = ?");
        Value v = c.link_value;
        try {
            v = normalize(f, v);
        } catch (const DbError&) {
        }
        w.params << v;
    }
    QStringList marks;
    for (const auto& [recno, row] : c.buffer) {
        if (recno > 0 && row.current.deleted()) {
            marks << QStringLiteral("?");
            w.params << Value(recno);
        }
    }
    if (!marks.isEmpty())
        parts << QStringLiteral("\"_recno\" NOT IN (%1)").arg(marks.join(QStringLiteral(", ")));
    w.sql = parts.join(QStringLiteral(" AND "));
    return w;
}

QString select_list(const CursorState& c)
{
    if (!c.select_list.isEmpty())
        return c.select_list;
    QStringList cols { QStringLiteral("\"_recno\""), QStringLiteral("\"_deleted\"") };
    for (const Field& f : c.decl->fields())
        cols << quoted(f.name);
    cols += c.key_terms;
    c.select_list = cols.join(QStringLiteral(", "));
    return c.select_list;
}

QString order_clause(const CursorState& c, bool desc)
{
    QStringList terms = c.key_terms;
    terms << QStringLiteral("\"_recno\"");
    if (desc)
        for (QString& t : terms)
            t += QStringLiteral(" DESC");
    return terms.join(QStringLiteral(", "));
}

struct Fetched
{
    Row row;
    QList<Value> key;
};

std::optional<Fetched> fetch_one(const CursorState& c, const QString& condition,
    const Params& params, bool desc, bool live = true)
{
    Where w;
    if (live)
        w = live_where(c);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select_list(c), c.base());
    QStringList conds;
    if (!w.sql.isEmpty())
        conds << w.sql;
    if (!condition.isEmpty())
        conds << condition;
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + order_clause(c, desc) + QStringLiteral(" LIMIT 1");
    try {
        StatementCache::Lease st = c.sess().cached(sql);
        bind_all(st.handle(), w.params + params);
        if (!st.step())
            return std::nullopt;
        sqlite3_stmt* h = st.handle();
        const auto& fields = c.decl->fields();
        QList<Value> values;
        values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            values.append(read_value(h, 2 + i, fields[i]));
        QList<Value> key;
        for (int k = 0; k < c.key_terms.size(); ++k)
            key.append(read_untyped(h, 2 + int(fields.size()) + k));
        return Fetched { Row(c.decl, sqlite3_column_int64(h, 0), sqlite3_column_int64(h, 1) != 0,
                             std::move(values)),
            std::move(key) };
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
}

std::optional<Fetched> fetch_recno(const CursorState& c, std::int64_t recno, bool live)
{
    return fetch_one(c, QStringLiteral("\"_recno\" = ?"), { Value(recno) }, false, live);
}

// (key..., recno) beyond the given position in the order.
std::optional<Fetched> fetch_beyond(
    const CursorState& c, const QList<Value>& key, std::int64_t recno, bool desc)
{
    QStringList lhs = c.key_terms;
    lhs << QStringLiteral("\"_recno\"");
    QStringList marks;
    Params p = key;
    p << Value(recno);
    for (int i = 0; i < p.size(); ++i)
        marks << QStringLiteral("?");
    const QString cond
        = QStringLiteral("(%1) %2 (%3)")
              .arg(lhs.join(QStringLiteral(", ")), desc ? QStringLiteral("<") : QStringLiteral(">"),
                  marks.join(QStringLiteral(", ")));
    return fetch_one(c, cond, p, desc);
}

void place(CursorState& c, Fetched f)
{
    c.disk = std::move(f.row);
    c.disk_key = std::move(f.key);
    c.pos = CursorState::on_row;
}

void place_appended(CursorState& c, std::int64_t recno)
{
    c.disk = c.buffer.at(recno).current;
    c.disk_key.clear();
    c.pos = CursorState::on_row;
}

bool visible_appended(const CursorState& c, std::int64_t recno)
{
    auto it = c.buffer.find(recno);
    return it != c.buffer.end() && !it->second.current.deleted();
}

bool first_appended(CursorState& c, bool from_end)
{
    const int n = int(c.appended.size());
    for (int k = 0; k < n; ++k) {
        const std::int64_t r = c.appended[from_end ? n - 1 - k : k];
        if (visible_appended(c, r)) {
            place_appended(c, r);
            return true;
        }
    }
    return false;
}

Value value_of(const CursorState& c, int index)
{
    if (c.pos != CursorState::on_row)
        return Value::empty_of(c.decl->fields()[index].type);
    auto it = c.buffer.find(c.disk.recno());
    if (it != c.buffer.end())
        return it->second.current.value(index);
    return c.disk.value(index);
}

void sync_children(CursorState& c);

bool do_first(CursorState& c)
{
    if (auto f = fetch_one(c, {}, {}, false))
        place(c, std::move(*f));
    else if (!first_appended(c, false))
        c.pos = CursorState::at_eof;
    return c.pos == CursorState::on_row;
}

bool do_last(CursorState& c)
{
    if (first_appended(c, true))
        return true;
    if (auto f = fetch_one(c, {}, {}, true)) {
        place(c, std::move(*f));
        return true;
    }
    c.pos = CursorState::at_eof;
    return false;
}

bool do_next(CursorState& c)
{
    if (c.pos == CursorState::at_eof)
        return false;
    if (c.pos == CursorState::at_bof)
        return do_first(c);
    const std::int64_t r = c.disk.recno();
    if (r < 0) {
        const qsizetype i = c.appended.indexOf(r);
        for (qsizetype k = i + 1; k < c.appended.size(); ++k)
            if (visible_appended(c, c.appended[k])) {
                place_appended(c, c.appended[k]);
                return true;
            }
        c.pos = CursorState::at_eof;
        return false;
    }
    if (auto f = fetch_beyond(c, c.disk_key, r, false)) {
        place(c, std::move(*f));
        return true;
    }
    if (first_appended(c, false))
        return true;
    c.pos = CursorState::at_eof;
    return false;
}

bool do_prev(CursorState& c)
{
    if (c.pos == CursorState::at_bof)
        return false;
    if (c.pos == CursorState::at_eof)
        return do_last(c);
    const std::int64_t r = c.disk.recno();
    if (r < 0) {
        const qsizetype i = c.appended.indexOf(r);
        for (qsizetype k = i - 1; k >= 0; --k)
            if (visible_appended(c, c.appended[k])) {
                place_appended(c, c.appended[k]);
                return true;
            }
        if (auto f = fetch_one(c, {}, {}, true)) {
            place(c, std::move(*f));
            return true;
        }
        c.pos = CursorState::at_bof;
        return false;
    }
    if (auto f = fetch_beyond(c, c.disk_key, r, true)) {
        place(c, std::move(*f));
        return true;
    }
    c.pos = CursorState::at_bof;
    return false;
}

bool do_go_to(CursorState& c, std::int64_t recno)
{
    if (recno < 0) {
        if (!visible_appended(c, recno))
            return false;
        place_appended(c, recno);
        return true;
    }
    if (auto f = fetch_recno(c, recno, true)) {
        place(c, std::move(*f));
        return true;
    }
    return false;
}

// Reads the current stored row again (its key in the current order too), whatever its marks.
void reread_current(CursorState& c)
{
    if (c.pos != CursorState::on_row)
        return;
    if (c.disk.recno() < 0) {
        if (c.buffer.count(c.disk.recno()))
            place_appended(c, c.disk.recno());
        else
            c.pos = CursorState::at_eof;
        return;
    }
    if (auto f = fetch_recno(c, c.disk.recno(), false))
        place(c, std::move(*f));
}

void sync_children(CursorState& c)
{
    c.children.removeIf([](const CursorState::Child& ch) { return ch.child.expired(); });
    for (const auto& ch : c.children) {
        auto child = ch.child.lock();
        if (!child || child->closed)
            continue;
        ++child->edits;
        child->link_field = ch.child_field;
        child->link_none = c.pos != CursorState::on_row;
        child->link_value
            = child->link_none ? Value() : value_of(c, c.decl->field_index(ch.parent_field));
        do_first(*child);
        sync_children(*child);
    }
}

int field_index_or_throw(const CursorState& c, QAnyStringView field)
{
    const int i = c.decl->field_index(field);
    if (i < 0)
        c.decl->field_named(field); // throws
    return i;
}

// A seek key as the stored keys hold it: texts without trailing blanks (and never cut, so a
// longer text does not match a shorter key), numbers in millionths.
Value seek_value(const CursorState& c, int term, const Value& v)
{
    if (v.is_null())
        return v;
    if (c.tag->expression.isEmpty()) {
        const Field& f = c.decl->field_named(c.tag->fields.at(term));
        switch (f.type) {
        case FieldType::text:
        case FieldType::memo: {
            QString t = v.text();
            while (t.endsWith(u' '))
                t.chop(1);
            return Value(t);
        }
        case FieldType::number:
            return Value(v.number());
        case FieldType::integer:
            return Value(v.integer());
        default:
            return normalize(f, v);
        }
    }
    if (v.kind() == Value::Kind::text) {
        QString t = v.text();
        while (t.endsWith(u' '))
            t.chop(1);
        return Value(t);
    }
    return v;
}

void require_order(const CursorState& c)
{
    if (!c.tag)
        throw DbError(
            QStringLiteral("Tabulka %1 nemá nastavené třídění; hledat nelze.").arg(c.decl->name()));
}

void restore(CursorState& c, const Bookmark& b)
{
    if (b.state == CursorState::on_row) {
        if (!do_go_to(c, b.recno))
            c.pos = CursorState::at_eof;
    } else {
        c.pos = static_cast<CursorState::Pos>(b.state);
    }
}

bool is_text_key(const CursorState& c)
{
    if (!c.tag->expression.isEmpty())
        return true;
    const FieldType t = c.decl->field_named(c.tag->fields.first()).type;
    return t == FieldType::text || t == FieldType::memo;
}

QString parse_field_of(const QString& message)
{
    // "UNIQUE constraint failed: _kmen.cprac" / "NOT NULL constraint failed: _kmen.jmeno"
    const qsizetype colon = message.indexOf(QStringLiteral("failed: "));
    if (colon < 0)
        return {};
    QString rest = message.mid(colon + 8).section(u',', 0, 0).trimmed();
    if (rest.startsWith(QStringLiteral("index ")))
        return {};
    return rest.section(u'.', -1);
}

StoreResult refusal_from(const SQLite::Exception& e, std::int64_t recno)
{
    StoreResult r;
    r.recno = recno;
    r.engine_code = e.getExtendedErrorCode();
    r.engine_text = QString::fromUtf8(e.what());
    // A refusal the clerk can meet (another PC holding the data, a full disk) in Czech; the
    // engine's text stays in engine_text.
    QString czech = engine_refusal_text(r.engine_code);
    if (!czech.isEmpty())
        czech[0] = czech[0].toUpper();
    r.message = czech.isEmpty() ? r.engine_text : czech;
    switch (r.engine_code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        r.cause = StoreCause::unique;
        r.field = parse_field_of(r.engine_text);
        return r;
    case SQLITE_CONSTRAINT_NOTNULL:
        r.cause = StoreCause::null_value;
        r.field = parse_field_of(r.engine_text);
        return r;
    case SQLITE_CONSTRAINT_TRIGGER:
        r.cause = StoreCause::trigger;
        return r;
    default:
        break;
    }
    const int primary = r.engine_code & 0xff;
    r.cause = (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) ? StoreCause::locked
                                                                   : StoreCause::engine;
    return r;
}

QString holder_text(const SessionInfo& h)
{
    return h.user.isEmpty() ? h.computer : h.user + QStringLiteral(" (") + h.computer + u')';
}

} // namespace

// --- Session::open -------------------------------------------------------------------------------

Cursor Session::open(const QString& table, BufferMode mode)
{
    if (!impl_)
        throw DbError(QStringLiteral("Relace s databází je již ukončena."));
    SessionImpl& s = *impl_;
    s.check_open();
    const ContainerDecl& c = s.container_of_table(table);
    const AttachedFile& f = s.file_of(c);
    auto st = std::make_shared<CursorState>();
    st->session = impl_;
    for (const auto& t : c.tables())
        if (t->name().compare(table, Qt::CaseInsensitive) == 0)
            st->decl = t;
    st->container = &c;
    st->schema = f.schema;
    st->mode = mode;
    s.cursors.append(st);
    Cursor cur(st);
    cur.first();
    return cur;
}

// --- Cursor --------------------------------------------------------------------------------------

CursorState& Cursor::st() const
{
    if (!state_)
        throw DbError(QStringLiteral("Tabulka není otevřena."));
    state_->sess(); // throws when the session or the cursor is closed
    return *state_;
}

QString Cursor::table() const
{
    return st().decl->name();
}
const TableDecl& Cursor::declaration() const
{
    return *st().decl;
}
BufferMode Cursor::buffer_mode() const
{
    return st().mode;
}
void Cursor::set_buffer_mode(BufferMode mode)
{
    st().mode = mode;
}

void Cursor::set_order(const QString& tag)
{
    CursorState& c = st();
    if (tag.isEmpty()) {
        c.tag = nullptr;
        c.order.clear();
        c.key_terms.clear();
    } else {
        const Tag* t = c.decl->find_tag(tag);
        if (!t)
            throw DbError(QStringLiteral("Tabulka %1 nemá index %2.").arg(c.decl->name(), tag));
        c.tag = t;
        c.order = t->name;
        c.key_terms = tag_key_terms(*c.decl, *t);
    }
    c.select_list.clear();
    ++c.edits;
    reread_current(c);
}

QString Cursor::order() const
{
    return st().order;
}

void Cursor::set_filter(const QString& condition, const Params& params)
{
    CursorState& c = st();
    if (!condition.trimmed().isEmpty())
        c.sess().check_numbers(QStringLiteral("SELECT 1 FROM %1 WHERE (%2)")
                                   .arg(detail::quoted(c.decl->name().toLower()), condition),
            params);
    c.filter = condition.trimmed();
    c.filter_params = params;
    ++c.edits;
    first();
}

void Cursor::clear_filter()
{
    set_filter({}, {});
}

bool Cursor::first()
{
    CursorState& c = st();
    const bool r = do_first(c);
    sync_children(c);
    return r;
}

bool Cursor::last()
{
    CursorState& c = st();
    const bool r = do_last(c);
    sync_children(c);
    return r;
}

bool Cursor::next()
{
    CursorState& c = st();
    const bool r = do_next(c);
    sync_children(c);
    return r;
}

bool Cursor::prev()
{
    CursorState& c = st();
    const bool r = do_prev(c);
    sync_children(c);
    return r;
}

bool Cursor::skip(int n)
{
    CursorState& c = st();
    bool r = c.pos == CursorState::on_row;
    for (int i = 0; i < n; ++i)
        if (!(r = do_next(c)))
            break;
    for (int i = 0; i > n; --i)
        if (!(r = do_prev(c)))
            break;
    sync_children(c);
    return r;
}

bool Cursor::go_to(std::int64_t recno)
{
    CursorState& c = st();
    if (!do_go_to(c, recno))
        return false;
    sync_children(c);
    return true;
}

bool Cursor::go_to(const Bookmark& mark)
{
    CursorState& c = st();
    restore(c, mark);
    sync_children(c);
    return c.pos == CursorState::on_row;
}

Bookmark Cursor::bookmark() const
{
    const CursorState& c = st();
    return Bookmark { c.pos == CursorState::on_row ? c.disk.recno() : 0, int(c.pos) };
}

bool Cursor::bof() const
{
    return st().pos == CursorState::at_bof;
}
bool Cursor::eof() const
{
    return st().pos == CursorState::at_eof;
}

std::int64_t Cursor::recno() const
{
    const CursorState& c = st();
    return c.pos == CursorState::on_row ? c.disk.recno() : 0;
}

std::int64_t Cursor::count() const
{
    const CursorState& c = st();
    const Where w = live_where(c);
    try {
        return c.sess().scalar_int(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(c.base(), w.sql), w.params);
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
}

void Cursor::refresh()
{
    CursorState& c = st();
    reread_current(c);
    sync_children(c);
}

bool Cursor::seek(const Value& key, OnMiss on_miss)
{
    return seek(Params { key }, on_miss);
}

bool Cursor::seek(const Params& keys, OnMiss on_miss)
{
    CursorState& c = st();
    require_order(c);
    if (keys.isEmpty() || keys.size() > c.key_terms.size())
        throw DbError(QStringLiteral("Index %1 tabulky %2 má %3 klíčových polí.")
                          .arg(c.order, c.decl->name())
                          .arg(c.key_terms.size()));
    const Bookmark before = bookmark();
    QStringList marks;
    Params p;
    for (int i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral("?");
        p << seek_value(c, i, keys[i]);
    }
    const QString lhs = u'(' + c.key_terms.mid(0, keys.size()).join(QStringLiteral(", ")) + u')';
    const QString rhs = u'(' + marks.join(QStringLiteral(", ")) + u')';
    if (auto f = fetch_one(c, lhs + QStringLiteral(" = ") + rhs, p, false)) {
        place(c, std::move(*f));
        c.found = true;
    } else {
        c.found = false;
        if (on_miss == OnMiss::stay) {
            restore(c, before);
        } else if (auto g = fetch_one(c, lhs + QStringLiteral(" > ") + rhs, p, false)) {
            place(c, std::move(*g));
        } else {
            c.pos = CursorState::at_eof;
        }
    }
    sync_children(c);
    return c.found;
}

bool Cursor::seek_prefix(const QString& text, OnMiss on_miss)
{
    CursorState& c = st();
    require_order(c);
    if (!is_text_key(c)) {
        // A number or date order: the typed text is read as the key itself.
        const Field& f = c.decl->field_named(c.tag->fields.first());
        Value key;
        if (f.type == FieldType::number || f.type == FieldType::integer) {
            if (const auto n = Number::parse(text))
                key = Value(*n);
        } else if (f.type == FieldType::date) {
            const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
            if (d.isValid())
                key = Value(d);
        }
        if (key.is_null()) {
            c.found = false;
            if (on_miss == OnMiss::near) {
                c.pos = CursorState::at_eof;
                sync_children(c);
            }
            return false;
        }
        return seek(key, on_miss);
    }
    QString t = text;
    while (t.endsWith(u' '))
        t.chop(1);
    const Bookmark before = bookmark();
    const bool czech = c.tag->order == Order::czech;
    c.found = false;
    auto candidate
        = fetch_one(c, u'(' + c.key_terms.first() + QStringLiteral(") >= ?"), { Value(t) }, false);
    if (candidate) {
        const QString key = candidate->key.value(0).text();
        if (czech)
            // Czech order finds the name whatever the case of the typed letters.
            c.found = key.size() >= t.size()
                && kiv::text::compare_czech(key.left(t.size()).toCaseFolded(), t.toCaseFolded())
                    == 0;
        else
            c.found = key.startsWith(t);
    }
    if (c.found) {
        place(c, std::move(*candidate));
    } else if (on_miss == OnMiss::stay) {
        restore(c, before);
    } else if (candidate) {
        place(c, std::move(*candidate));
    } else {
        c.pos = CursorState::at_eof;
    }
    sync_children(c);
    return c.found;
}

bool Cursor::found() const
{
    return st().found;
}

void Cursor::relate(Cursor child, const QString& parent_field, const QString& child_field)
{
    CursorState& c = st();
    CursorState& ch = child.st();
    c.decl->field_named(parent_field);
    ch.decl->field_named(child_field);
    c.children.append(CursorState::Child { child.state_, parent_field, child_field });
    ++ch.edits;
    sync_children(c);
}

void Cursor::clear_relations()
{
    CursorState& c = st();
    for (const auto& ch : c.children)
        if (auto p = ch.child.lock()) {
            ++p->edits;
            p->link_field.clear();
            p->link_none = false;
        }
    c.children.clear();
}

Value Cursor::value(QAnyStringView field) const
{
    const CursorState& c = st();
    return value_of(c, field_index_or_throw(c, field));
}

Row Cursor::row() const
{
    const CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return Row(c.decl, 0, false, empty_values(*c.decl));
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() ? it->second.current : c.disk;
}

Row Cursor::read(std::int64_t recno) const
{
    const CursorState& c = st();
    auto it = c.buffer.find(recno);
    if (recno < 0)
        return it != c.buffer.end() && !it->second.current.deleted() ? it->second.current : Row();
    if (auto f = fetch_recno(c, recno, true))
        return it != c.buffer.end() ? it->second.current : f->row;
    return {};
}

QList<Row> Cursor::rows() const
{
    const CursorState& c = st();
    const Where w = live_where(c);
    QList<Row> out;
    try {
        StatementCache::Lease q = c.sess().cached(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                .arg(select_list(c), c.base(), w.sql, order_clause(c, false)));
        bind_all(q.handle(), w.params);
        sqlite3_stmt* h = q.handle();
        const auto& fields = c.decl->fields();
        while (q.step()) {
            const std::int64_t r = sqlite3_column_int64(h, 0);
            auto it = c.buffer.find(r);
            if (it != c.buffer.end()) {
                out.append(it->second.current);
                continue;
            }
            QList<Value> values;
            values.reserve(fields.size());
            for (int i = 0; i < fields.size(); ++i)
                values.append(read_value(h, 2 + i, fields[i]));
            out.append(Row(c.decl, r, false, std::move(values)));
        }
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
    for (std::int64_t r : c.appended)
        if (visible_appended(c, r))
            out.append(c.buffer.at(r).current);
    return out;
}

QList<std::int64_t> Cursor::recnos() const
{
    const CursorState& c = st();
    const Where w = live_where(c);
    QList<std::int64_t> out;
    try {
        StatementCache::Lease q = c.sess().cached(
            QStringLiteral("SELECT \"_recno\" FROM %1 WHERE %2 ORDER BY %3")
                .arg(c.base(), w.sql, order_clause(c, false)));
        bind_all(q.handle(), w.params);
        while (q.step())
            out.append(sqlite3_column_int64(q.handle(), 0));
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
    for (std::int64_t r : c.appended)
        if (visible_appended(c, r))
            out.append(r);
    return out;
}

QList<QList<Value>> Cursor::read_fields(
    const QList<std::int64_t>& recnos, const QList<int>& fields) const
{
    const CursorState& c = st();
    const auto& all = c.decl->fields();
    QStringList cols;
    for (int f : fields) {
        if (f < 0 || f >= all.size())
            throw DbError(QStringLiteral("Tabulka %1 nemá pole č. %2.").arg(c.decl->name()).arg(f));
        cols << quoted(all[f].name);
    }
    QList<QList<Value>> out;
    out.reserve(recnos.size());
    try {
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE \"_recno\" = ? AND "
                                           "\"_deleted\" = 0")
                                .arg(cols.isEmpty() ? QStringLiteral("1") : cols.join(u", "),
                                    c.base());
        for (std::int64_t r : recnos) {
            QList<Value> values;
            if (auto it = c.buffer.find(r); it != c.buffer.end()) {
                for (int f : fields)
                    values.append(it->second.current.value(f));
            } else if (r > 0) {
                StatementCache::Lease q = c.sess().cached(sql);
                bind(q.handle(), 1, Value(r));
                if (q.step())
                    for (int i = 0; i < fields.size(); ++i)
                        values.append(read_value(q.handle(), i, all[fields[i]]));
            }
            out.append(std::move(values));
        }
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
    return out;
}

Cursor::DataState Cursor::data_state() const
{
    const CursorState& c = st();
    SessionImpl& s = c.sess();
    try {
        const std::uint64_t version = std::uint64_t(s.scalar_int(
            QStringLiteral("PRAGMA %1.data_version").arg(quoted(c.schema))));
        return { version, s.writes_of(c.schema, base_table(c.decl->name())), c.edits };
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
}

std::uint64_t Cursor::data_stamp() const
{
    const DataState d = data_state();
    // Mixed so that a move of any of the three changes the stamp.
    std::uint64_t h = d.version * 0x9E3779B97F4A7C15ull;
    h ^= d.own_writes + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= d.edits + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
    return h;
}

std::optional<QList<std::int64_t>> Cursor::own_writes_since(std::uint64_t own_writes) const
{
    const CursorState& c = st();
    return c.sess().writes_since(c.schema, base_table(c.decl->name()), own_writes);
}

QList<std::int64_t> Cursor::listed_in_order(const QList<std::int64_t>& recnos) const
{
    const CursorState& c = st();
    QList<std::int64_t> out;
    if (recnos.isEmpty())
        return out;
    Where w = live_where(c);
    QStringList marks;
    for (std::int64_t r : recnos) {
        marks << QStringLiteral("?");
        w.params << Value(r);
    }
    try {
        StatementCache::Lease q = c.sess().cached(
            QStringLiteral("SELECT \"_recno\" FROM %1 WHERE %2 AND \"_recno\" IN (%3) ORDER BY %4")
                .arg(c.base(), w.sql, marks.join(u", "), order_clause(c, false)));
        bind_all(q.handle(), w.params);
        while (q.step())
            out.append(sqlite3_column_int64(q.handle(), 0));
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Tabulku %1 nelze číst").arg(c.decl->name()));
    }
    return out;
}

namespace {

BufferedRow& entry_for_current(CursorState& c, const char* what)
{
    ++c.edits;
    if (c.pos != CursorState::on_row)
        throw DbError(QStringLiteral("Tabulka %1 nestojí na žádném záznamu: %2 nelze provést.")
                          .arg(c.decl->name(), QString::fromUtf8(what)));
    auto it = c.buffer.find(c.disk.recno());
    if (it == c.buffer.end())
        it = c.buffer.emplace(c.disk.recno(), BufferedRow { c.disk, c.disk, false }).first;
    return it->second;
}

void drop_if_unchanged(CursorState& c)
{
    auto it = c.buffer.find(c.disk.recno());
    if (it != c.buffer.end() && !it->second.appended && !it->second.changed())
        c.buffer.erase(it);
}

} // namespace

void Cursor::replace(QAnyStringView field, const Value& v)
{
    CursorState& c = st();
    const int i = field_index_or_throw(c, field);
    const Value n = normalize(c.decl->fields()[i], v);
    if (c.pos == CursorState::on_row && value_of(c, i) == n && !n.is_null())
        return; // the value the row holds: no change
    BufferedRow& e = entry_for_current(c, "zápis do pole");
    e.current.set(i, n);
    drop_if_unchanged(c);
}

void Cursor::append()
{
    CursorState& c = st();
    const std::int64_t r = c.next_temp--;
    Row empty(c.decl, r, false, empty_values(*c.decl));
    c.buffer.emplace(r, BufferedRow { empty, empty, true });
    ++c.edits;
    c.appended.append(r);
    place_appended(c, r);
    sync_children(c);
}

void Cursor::mark_deleted()
{
    CursorState& c = st();
    entry_for_current(c, "výmaz").current.set_deleted(true);
    drop_if_unchanged(c);
}

void Cursor::recall()
{
    CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return;
    entry_for_current(c, "obnovení").current.set_deleted(false);
    drop_if_unchanged(c);
}

bool Cursor::is_deleted() const
{
    const CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return false;
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() ? it->second.current.deleted() : c.disk.deleted();
}

bool Cursor::changed() const
{
    const CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return false;
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() && it->second.changed();
}

bool Cursor::any_changed() const
{
    for (const auto& [r, e] : st().buffer)
        if (e.changed())
            return true;
    return false;
}

bool Cursor::field_changed(QAnyStringView field) const
{
    const CursorState& c = st();
    const int i = field_index_or_throw(c, field);
    if (c.pos != CursorState::on_row)
        return false;
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() && it->second.field_changed(i);
}

Value Cursor::original(QAnyStringView field) const
{
    const CursorState& c = st();
    const int i = field_index_or_throw(c, field);
    if (c.pos != CursorState::on_row)
        return Value::empty_of(c.decl->fields()[i].type);
    auto it = c.buffer.find(c.disk.recno());
    return it != c.buffer.end() ? it->second.original.value(i) : c.disk.value(i);
}

QList<std::int64_t> Cursor::changed_recnos() const
{
    const CursorState& c = st();
    QList<std::int64_t> out;
    for (const auto& [r, e] : c.buffer)
        if (r > 0 && e.changed())
            out.append(r);
    for (std::int64_t r : c.appended)
        if (c.buffer.count(r))
            out.append(r);
    return out;
}

void Cursor::revert()
{
    CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return;
    const std::int64_t r = c.disk.recno();
    c.buffer.erase(r);
    ++c.edits;
    if (r < 0) {
        c.appended.removeAll(r);
        c.pos = CursorState::at_eof;
    } else {
        reread_current(c);
    }
    sync_children(c);
}

void Cursor::revert_all()
{
    CursorState& c = st();
    c.buffer.clear();
    c.appended.clear();
    ++c.edits;
    reread_current(c);
    sync_children(c);
}

// --- store -----------------------------------------------------------------------------------

namespace {

// Field and row rules of the rows to store (deletions are not validated).
std::optional<StoreResult> check_rules(const CursorState& c, const QList<std::int64_t>& ids)
{
    const auto& fields = c.decl->fields();
    for (std::int64_t id : ids) {
        const BufferedRow& e = c.buffer.at(id);
        if (e.current.deleted())
            continue;
        for (int i = 0; i < fields.size(); ++i) {
            const FieldRule* rule = c.decl->rule_of(i);
            if (!rule || (!e.appended && !e.field_changed(i)))
                continue;
            const QString msg = (*rule)(e.current.value(i));
            if (!msg.isEmpty()) {
                StoreResult r;
                r.cause = StoreCause::field_rule;
                r.recno = id;
                r.field = fields[i].name;
                r.message = msg;
                return r;
            }
        }
        for (const RowRule& rule : c.decl->row_rules()) {
            const QString msg = rule(e.current);
            if (!msg.isEmpty()) {
                StoreResult r;
                r.cause = StoreCause::row_rule;
                r.recno = id;
                r.message = msg;
                return r;
            }
        }
    }
    return std::nullopt;
}

struct Attempt
{
    StoreResult result;
    bool retry = false; // refused by another session's record lock: worth another try
    QMap<std::int64_t, std::int64_t> new_recnos;
};

Attempt attempt_store(CursorState& c, const QList<std::int64_t>& ids, Force force)
{
    SessionImpl& s = c.sess();
    SQLite::Database& db = s.conn();
    const bool nested = s.level > 0;
    Attempt a;
    try {
        if (nested)
            s.run(QStringLiteral("SAVEPOINT kiv_store"));
        else
            s.begin_reserving({ c.schema });
    } catch (const SQLite::Exception& e) {
        a.result = refusal_from(e, ids.first());
        return a;
    }
    auto undo = [&] {
        if (nested) {
            db.tryExec("ROLLBACK TO kiv_store");
            db.tryExec("RELEASE kiv_store");
        } else {
            db.tryExec("ROLLBACK");
        }
    };
    const QString table = c.decl->name();
    const auto& fields = c.decl->fields();
    try {
        // Record locks of other sessions (the whole table's lock stops appends too).
        for (std::int64_t id : ids) {
            const BufferedRow& e = c.buffer.at(id);
            if (e.appended && e.current.deleted())
                continue;
            // An append meets only a lock of the whole table (recno -1 matches no row lock).
            if (auto h = s.lock_by_other(c.schema, table, e.appended ? -1 : id)) {
                undo();
                a.result.cause = StoreCause::locked;
                a.result.recno = id;
                a.result.message = QStringLiteral("Záznam č. %1 tabulky %2 má uzamknutý %3.")
                                       .arg(id)
                                       .arg(table, holder_text(*h));
                a.retry = true;
                return a;
            }
        }
        // Conflicts: the disk row differs from the one this session began with. A row another
        // session deleted meanwhile is refused by a forced store too (unless this one deletes
        // it as well): an edit written into a deleted row would be lost from every view.
        {
            for (std::int64_t id : ids) {
                const BufferedRow& e = c.buffer.at(id);
                if (e.appended)
                    continue;
                const auto disk = fetch_recno(c, id, false);
                const bool gone = !disk || (disk->row.deleted() && !e.original.deleted());
                if (force == Force::yes && (!gone || e.current.deleted()))
                    continue;
                RowConflict rc;
                rc.recno = id;
                bool differs = false;
                if (!disk) {
                    rc.deleted_on_disk = true; // gone altogether: taken as deleted
                    differs = true;
                } else {
                    rc.deleted_on_disk = disk->row.deleted() && !e.original.deleted();
                    differs = disk->row.deleted() != e.original.deleted();
                }
                for (int i = 0; i < fields.size(); ++i) {
                    FieldConflict fc;
                    fc.field = fields[i].name;
                    fc.original = e.original.value(i);
                    fc.buffer = e.current.value(i);
                    fc.disk = disk ? disk->row.value(i) : Value::empty_of(fields[i].type);
                    fc.changed_by_user = !(fc.buffer == fc.original);
                    fc.changed_on_disk = !(fc.disk == fc.original);
                    differs = differs || fc.changed_on_disk;
                    rc.fields.append(fc);
                }
                if (differs)
                    a.result.conflicts.append(rc);
            }
            if (!a.result.conflicts.isEmpty()) {
                undo();
                a.result.cause = StoreCause::conflict;
                a.result.recno = a.result.conflicts.first().recno;
                return a;
            }
        }
        // Writes: appends whole, edits only in the fields this session changed.
        for (std::int64_t id : ids) {
            const BufferedRow& e = c.buffer.at(id);
            if (e.appended) {
                if (e.current.deleted())
                    continue;
                QStringList cols, marks;
                for (const Field& f : fields) {
                    cols << quoted(f.name);
                    marks << QStringLiteral("?");
                }
                s.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(c.base(), cols.join(QStringLiteral(", ")),
                              marks.join(QStringLiteral(", "))),
                    e.current.values());
                a.new_recnos.insert(id, sqlite3_last_insert_rowid(db.getHandle()));
            } else {
                QStringList sets;
                Params p;
                for (int i = 0; i < fields.size(); ++i) {
                    if (e.field_changed(i)) {
                        sets << quoted(fields[i].name) + QStringLiteral(" = ?");
                        p << e.current.value(i);
                    }
                }
                if (e.current.deleted() != e.original.deleted()) {
                    sets << QStringLiteral("\"_deleted\" = ?");
                    p << Value(e.current.deleted() ? 1 : 0);
                }
                if (sets.isEmpty())
                    continue;
                p << Value(id);
                s.run(QStringLiteral("UPDATE %1 SET %2 WHERE \"_recno\" = ?")
                          .arg(c.base(), sets.join(QStringLiteral(", "))),
                    p);
            }
            a.result.stored_rows++;
        }
        s.run(nested ? QStringLiteral("RELEASE kiv_store") : QStringLiteral("COMMIT"));
    } catch (const SQLite::Exception& e) {
        undo();
        a.new_recnos.clear();
        a.result = refusal_from(e, ids.first());
        return a;
    }
    return a;
}

} // namespace

StoreResult Cursor::store(StoreScope scope, Force force)
{
    CursorState& c = st();
    const bool current_only = scope == StoreScope::current_row
        || (scope == StoreScope::by_mode && c.mode == BufferMode::row);
    QList<std::int64_t> ids;
    if (current_only) {
        if (changed())
            ids << c.disk.recno();
    } else {
        ids = changed_recnos();
    }
    if (ids.isEmpty())
        return {};
    if (auto refusal = check_rules(c, ids))
        return *refusal;

    SessionImpl& s = c.sess();
    Attempt a;
    for (int attempt = 0;; ++attempt) {
        a = attempt_store(c, ids, force);
        if (!a.retry || attempt >= s.options.lock_retries)
            break;
        s.sleep_retry();
    }
    if (!a.result.ok())
        return a.result;

    // Stored: the buffer of these rows is clear; appended rows have their record numbers.
    const std::int64_t cur = c.pos == CursorState::on_row ? c.disk.recno() : 0;
    for (std::int64_t id : ids) {
        c.buffer.erase(id);
        c.appended.removeAll(id);
    }
    // Rows stored in place reach a grid as the session's writes (it reads those rows again);
    // appended rows change the list of rows itself.
    if (std::any_of(ids.cbegin(), ids.cend(), [](std::int64_t id) { return id < 0; }))
        ++c.edits;
    if (c.pos == CursorState::on_row) {
        if (cur < 0 && a.new_recnos.contains(cur)) {
            c.disk.set_recno(a.new_recnos.value(cur));
            reread_current(c);
        } else if (cur < 0 && !c.buffer.count(cur)) {
            c.pos = CursorState::at_eof; // an appended row deleted before it was stored
        } else if (cur > 0) {
            reread_current(c);
        }
    }
    return a.result;
}

bool Cursor::lock()
{
    CursorState& c = st();
    if (c.pos != CursorState::on_row)
        return false;
    if (c.disk.recno() < 0)
        return true;
    return c.sess().lock_with_retries(c.decl->name(), { c.disk.recno() });
}

bool Cursor::lock_table()
{
    CursorState& c = st();
    return c.sess().lock_with_retries(c.decl->name(), { 0 });
}

void Cursor::unlock_all()
{
    CursorState& c = st();
    SessionImpl& s = c.sess();
    try {
        s.with_write(c.schema, [&] {
            s.release(c.schema, c.decl->name());
            return true;
        });
    } catch (const SQLite::Exception& e) {
        raise(e, QStringLiteral("Zámky tabulky %1 nelze uvolnit").arg(c.decl->name()));
    }
}

void Cursor::close()
{
    if (!state_ || state_->closed)
        return;
    if (auto s = state_->session.lock())
        s->cursors.removeAll(state_);
    state_->buffer.clear();
    state_->appended.clear();
    state_->closed = true;
}

} // namespace kiv::db

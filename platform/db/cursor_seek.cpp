// Seeks in a cursor's current order: an exact key (of one or several fields) and a begins-with
// text, each either staying on the former row or standing near when nothing is found.
#include "platform/db/cursor_moves.h"
#include "platform/db/error.h"
#include "platform/text/collation.h"

namespace kiv::db {

using namespace detail;

namespace {

// A seek key as the stored keys hold it: texts without trailing blanks (and never cut, so a
// longer text does not match a shorter key), numbers in millionths.
Value seek_value(const CursorState& c, int term, const Value& v)
{
    // In SQL a comparison with null is never true, so a seek for a single null key is always a
    // miss.
    if (v.is_null())
        return v;
    // An order over fields converts each key by the type of the field at the same position. An
    // order over an expression has no field to ask, so there only the kind of the value decides.
    if (c.tag->expression.isEmpty()) {
        const Field& f = c.decl->field_named(c.tag->fields.at(term));
        switch (f.type) {
        case FieldType::text:
        case FieldType::memo: {
            // "Novák" typed with two blanks behind it is sought as "Novák"; blanks in front or
            // inside stay.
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

// Must run before seek_value() and is_text_key(), which use c.tag without testing it.
void require_order(const CursorState& c)
{
    if (!c.tag)
        throw DbError(
            QStringLiteral("Tabulka %1 nemá nastavené třídění; hledat nelze.").arg(c.decl->name()));
}

// Looks at the first field only, as seek_prefix() compares nothing but the first key term. An
// expression counts as text whatever it yields.
bool is_text_key(const CursorState& c)
{
    if (!c.tag->expression.isEmpty())
        return true;
    const FieldType t = c.decl->field_named(c.tag->fields.first()).type;
    return t == FieldType::text || t == FieldType::memo;
}

} // namespace

// In an order of several fields this compares the first one alone.
bool Cursor::seek(const Value& key, OnMiss on_miss)
{
    return seek(Params { key }, on_miss);
}

bool Cursor::seek(const Params& keys, OnMiss on_miss)
{
    CursorState& c = st();
    require_order(c);
    // Fewer keys than the order has fields are allowed and match its leading fields; none at all,
    // or too many, is an error.
    if (keys.isEmpty() || keys.size() > c.key_terms.size())
        throw DbError(QStringLiteral("Index %1 tabulky %2 má %3 klíčových polí.")
                          .arg(c.order, c.decl->name())
                          .arg(c.key_terms.size()));
    // Taken before anything moves, so that a miss with OnMiss::stay can go back to it.
    const Bookmark before = bookmark();
    QStringList marks;
    Params p;
    for (int i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral("?");
        p << seek_value(c, i, keys[i]);
    }
    // Two keys give "(a, b) = (?, ?)". The same sides serve the search with ">" below, where
    // SQLite compares from left to right: after (1, 5) come (1, 7) and (2, 0), but not (1, 3).
    const QString lhs = u'(' + c.key_terms.mid(0, keys.size()).join(QStringLiteral(", ")) + u')';
    const QString rhs = u'(' + marks.join(QStringLiteral(", ")) + u')';
    if (auto f = fetch_one(c, lhs + QStringLiteral(" = ") + rhs, p, false)) {
        place(c, std::move(*f));
        c.found = true;
    } else {
        c.found = false;
        // A miss either restores the former row or stands on the next greater key, and at the end
        // when there is none. In both cases the answer stays false.
        if (on_miss == OnMiss::stay) {
            restore(c, before);
        } else if (auto g = fetch_one(c, lhs + QStringLiteral(" > ") + rhs, p, false)) {
            place(c, std::move(*g));
        } else {
            c.pos = CursorState::at_eof;
        }
    }
    // Runs after every outcome, as the cursor may now stand on another row or on none.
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
            if (const auto n = decimal::Decimal::parse(text))
                key = Value(*n);
        } else if (f.type == FieldType::date) {
            // Day and month may be typed without a leading zero: "5.3.2024" is 5 March 2024. Text
            // that is no valid date leaves the key null.
            const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
            if (d.isValid())
                key = Value(d);
        }
        // Unreadable text, or a field of yet another type, counts as a miss without a query.
        // OnMiss::stay then leaves position and children untouched.
        if (key.is_null()) {
            c.found = false;
            if (on_miss == OnMiss::near) {
                c.pos = CursorState::at_eof;
                sync_children(c);
            }
            return false;
        }
        // From here the match is exact, not begins-with: typing 12 does not find 123.
        return seek(key, on_miss);
    }
    QString t = text;
    while (t.endsWith(u' '))
        t.chop(1);
    const Bookmark before = bookmark();
    const bool czech = c.tag->order == Order::czech;
    c.found = false;
    // One row is enough to decide: keys that begin with the text sort at or after it, so if the
    // first such row does not match, no later one is expected to. For "Nov" the candidate may be
    // "Novák" (found) or "Opava" (a miss).
    auto candidate
        = fetch_one(c, u'(' + c.key_terms.first() + QStringLiteral(") >= ?"), { Value(t) }, false);
    if (candidate) {
        const QString key = candidate->key.value(0).text();
        // The key is cut to the length of the typed text before comparing, so "nov" is held
        // against "Nov" of "Novák". The length test refuses a key shorter than the text.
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
        // Unlike seek(), standing near needs no second query, since the candidate already is the
        // first row at or after the text.
        restore(c, before);
    } else if (candidate) {
        place(c, std::move(*candidate));
    } else {
        c.pos = CursorState::at_eof;
    }
    sync_children(c);
    return c.found;
}

// Both seeks set this on a hit and on a miss, so it repeats the answer of the last one.
bool Cursor::found() const
{
    return st().found;
}

} // namespace kiv::db

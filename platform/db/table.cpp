/*
 * Builds table, container and catalog declarations and looks them up by name. The calls that can
 * refuse their input do so before they append, so a refused table, field or tag leaves the
 * declaration as it was. Fields must be declared before the field tags and field rules that name
 * them, because those are checked against the fields present at that moment. Tables then move into
 * a container, and containers into the catalog, which resolves a bare table name to its container.
 * Lookups ignore letter case and report a miss as null or -1, except field_named(), which throws.
 */
#include "platform/db/table.h"

#include "platform/db/error.h"
#include "platform/db/sql.h"

namespace kiv::db {

namespace {

void check_name(const QString& name, const char* what)
{
    if (!detail::is_valid_name(name))
        throw DbError(QStringLiteral("Neplatný název %1: \"%2\".").arg(QLatin1String(what), name));
}

// Fixed widths of the types whose width the caller cannot choose; field() asks for no others.
int default_width(FieldType type)
{
    switch (type) {
    case FieldType::date:
        return 8;
    case FieldType::logical:
        return 1;
    case FieldType::memo:
        return 4;
    case FieldType::date_time:
        return 8;
    case FieldType::integer:
        return 4;
    default:
        return 0;
    }
}

} // namespace

TableDecl::TableDecl(QString name)
    : name_(std::move(name))
{
    // The parameter has been moved from by now, so the member is checked.
    check_name(name_, "tabulky");
}

TableDecl& TableDecl::text(const QString& name, int width)
{
    return field(name, FieldType::text, width);
}
TableDecl& TableDecl::number(const QString& name, int width, int decimals)
{
    return field(name, FieldType::number, width, decimals);
}
TableDecl& TableDecl::date(const QString& name)
{
    return field(name, FieldType::date);
}
TableDecl& TableDecl::logical(const QString& name)
{
    return field(name, FieldType::logical);
}
TableDecl& TableDecl::memo(const QString& name)
{
    return field(name, FieldType::memo);
}
TableDecl& TableDecl::date_time(const QString& name)
{
    return field(name, FieldType::date_time);
}
TableDecl& TableDecl::integer(const QString& name)
{
    return field(name, FieldType::integer);
}

TableDecl& TableDecl::field(const QString& name, FieldType type, int width, int decimals)
{
    check_name(name, "pole");
    if (name.startsWith(u'_'))
        throw DbError(QStringLiteral("Pole nesmí začínat podtržítkem: %1.").arg(name));
    // Lookup ignores letter case, so Mesic after mesic is refused too.
    if (find_field(name))
        throw DbError(QStringLiteral("Pole %1 je v tabulce %2 dvakrát.").arg(name, name_));
    if (type == FieldType::text && width <= 0)
        throw DbError(QStringLiteral("Textové pole %1.%2 potřebuje šířku.").arg(name_, name));
    // Room is needed for the point and one digit before it: 2 decimals take a width of at least 4,
    // as in 0.25, while width 3 is refused.
    if (type == FieldType::number) {
        if (width <= 0 || width > 20 || decimals < 0 || decimals > decimal::Decimal::scale
            || (decimals > 0 && decimals + 2 > width))
            throw DbError(QStringLiteral("Číselné pole %1.%2 má neplatnou šířku %3,%4.")
                              .arg(name_, name)
                              .arg(width)
                              .arg(decimals));
    } else {
        decimals = 0;
    }
    // A width passed for these types is replaced, so a date declared with 30 still gets 8.
    if (type != FieldType::text && type != FieldType::number)
        width = default_width(type);
    fields_.append(Field { name, type, width, decimals });
    return *this;
}

TableDecl& TableDecl::tag(const QString& field, Order order, Unique unique)
{
    return tag(field, QStringList { field }, order, unique);
}

TableDecl& TableDecl::tag(
    const QString& name, const QStringList& key_fields, Order order, Unique unique)
{
    check_name(name, "indexu");
    if (find_tag(name))
        throw DbError(QStringLiteral("Index %1 je v tabulce %2 dvakrát.").arg(name, name_));
    if (key_fields.isEmpty())
        throw DbError(QStringLiteral("Index %1.%2 nemá klíč.").arg(name_, name));
    // Called only for its exception: a key field must already be declared.
    for (const QString& f : key_fields)
        field_named(f);
    tags_.append(Tag { name, key_fields, {}, order, unique });
    return *this;
}

TableDecl& TableDecl::expression_tag(
    const QString& name, const QString& expression, Order order, Unique unique)
{
    check_name(name, "indexu");
    if (find_tag(name))
        throw DbError(QStringLiteral("Index %1 je v tabulce %2 dvakrát.").arg(name, name_));
    // Only blank text is refused; field names inside the expression are not checked here.
    if (expression.trimmed().isEmpty())
        throw DbError(QStringLiteral("Index %1.%2 nemá klíč.").arg(name_, name));
    tags_.append(Tag { name, {}, expression, order, unique });
    return *this;
}

TableDecl& TableDecl::field_rule(const QString& field, FieldRule rule)
{
    // Throws for an unknown field, so the index stored next is never -1. The index stays right
    // because fields are only ever appended.
    field_named(field);
    field_rules_.append({ field_index(field), std::move(rule) });
    return *this;
}

TableDecl& TableDecl::row_rule(RowRule rule)
{
    row_rules_.append(std::move(rule));
    return *this;
}

int TableDecl::field_index(QAnyStringView name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (QAnyStringView::compare(fields_[i].name, name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Field* TableDecl::find_field(QAnyStringView name) const
{
    const int i = field_index(name);
    // The pointer leads into the list, so adding another field may invalidate it.
    return i < 0 ? nullptr : &fields_[i];
}

const Field& TableDecl::field_named(QAnyStringView name) const
{
    const Field* f = find_field(name);
    if (!f)
        throw DbError(QStringLiteral("Tabulka %1 nemá pole %2.").arg(name_, name.toString()));
    return *f;
}

const Tag* TableDecl::find_tag(QAnyStringView name) const
{
    for (const Tag& t : tags_)
        if (QAnyStringView::compare(t.name, name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const FieldRule* TableDecl::rule_of(int field_index) const
{
    // The first rule added for the field is the one returned.
    for (const auto& [i, rule] : field_rules_)
        if (i == field_index)
            return &rule;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

ContainerDecl::ContainerDecl(QString name, int version)
    : name_(std::move(name))
    , version_(version)
{
    check_name(name_, "databáze");
    if (version_ < 1)
        throw DbError(QStringLiteral("Verze databáze %1 musí být kladná.").arg(name_));
}

ContainerDecl& ContainerDecl::add(TableDecl table)
{
    if (find_table(table.name()))
        throw DbError(
            QStringLiteral("Tabulka %1 je v databázi %2 dvakrát.").arg(table.name(), name_));
    // Held by shared pointer, so a table's address survives later additions, and copies of the
    // container share the declaration.
    tables_.append(std::make_shared<const TableDecl>(std::move(table)));
    return *this;
}

ContainerDecl& ContainerDecl::migration(int to_version, Migration step)
{
    // A container of version 3 accepts steps to 2 and 3; version 1 is the starting form and has no
    // step. Steps stay in the order they were added.
    if (to_version < 2 || to_version > version_)
        throw DbError(QStringLiteral("Krok převodu databáze %1 na verzi %2 je mimo její verzi.")
                          .arg(name_)
                          .arg(to_version));
    migrations_.append({ to_version, std::move(step) });
    return *this;
}

const TableDecl* ContainerDecl::find_table(QAnyStringView name) const
{
    for (const auto& t : tables_)
        if (QAnyStringView::compare(t->name(), name, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

void Catalog::add(ContainerDecl container)
{
    if (find_container(container.name()))
        throw DbError(QStringLiteral("Databáze %1 je v katalogu dvakrát.").arg(container.name()));
    // container_of() finds a table by its bare name, so the name must be unique across all
    // containers, not just within one.
    for (const auto& t : container.tables())
        if (find_table(t->name()))
            throw DbError(QStringLiteral("Tabulka %1 je v katalogu dvakrát.").arg(t->name()));
    containers_.append(std::make_shared<ContainerDecl>(std::move(container)));
}

void Catalog::add_free_table(TableDecl table, int version)
{
    // Copied first, since the table is moved into the container.
    const QString name = table.name();
    ContainerDecl c(name, version);
    c.add(std::move(table));
    add_free_table(std::move(c));
}

void Catalog::add_free_table(ContainerDecl container)
{
    // The size test comes first so that constFirst() is not called on an empty list.
    if (container.tables().size() != 1
        || container.tables().constFirst()->name().compare(container.name(), Qt::CaseInsensitive)
            != 0)
        throw DbError(QStringLiteral("Volná tabulka %1 musí být jediná tabulka svého souboru.")
                          .arg(container.name()));
    // Stored in lower case because is_free_table() lowers its argument and contains() is
    // case-sensitive; Kmen is kept as kmen.
    const QString name = container.name().toLower();
    // add() may throw on a duplicate name, and then nothing is listed as free.
    add(std::move(container));
    free_.append(name);
}

const ContainerDecl* Catalog::find_container(QAnyStringView name) const
{
    for (const auto& c : containers_)
        if (QAnyStringView::compare(c->name(), name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

const ContainerDecl* Catalog::container_of(QAnyStringView table) const
{
    for (const auto& c : containers_)
        if (c->find_table(table))
            return c.get();
    return nullptr;
}

const TableDecl* Catalog::find_table(QAnyStringView table) const
{
    const ContainerDecl* c = container_of(table);
    return c ? c->find_table(table) : nullptr;
}

bool Catalog::is_free_table(QAnyStringView table) const
{
    return free_.contains(table.toString().toLower());
}

Catalog& Catalog::program()
{
    // Created on the first call, which C++ makes thread-safe; add() itself takes no lock.
    static Catalog catalog;
    return catalog;
}

} // namespace kiv::db

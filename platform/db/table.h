// Table declarations: each table is declared once, as a list of fields and index tags, and the
// layer derives from it the SQLite table, the upgrade of an older file (missing columns), the
// indexes, typed access and the re-indexing. Containers group the tables of one SQLite file;
// the catalog holds every container the program knows.
#pragma once

#include "platform/db/value.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kiv::db {

class Row;
class SchemaEditor;

// A field rule gives an empty text when the value is acceptable, else the reason (Czech).
using FieldRule = std::function<QString(const Value&)>;
// A row rule sees the whole row as it would be stored; empty text = acceptable.
using RowRule = std::function<QString(const Row&)>;

struct Field
{
    QString name;
    FieldType type = FieldType::text;
    int width = 0; // C: characters; N: all characters with sign and point; others: fixed
    int decimals = 0; // N only
};

// Text keys are ordered by character codes (machine) or by the Czech alphabet; number and date
// keys in their natural order either way.
enum class Order { machine, czech };
enum class Unique { no, yes };

struct Tag
{
    QString name;
    QStringList fields; // key fields, in order; empty when `expression` is given
    QString expression; // SQL expression over the fields (written by a programmer, never data)
    Order order = Order::machine;
    Unique unique = Unique::no; // a unique tag counts live rows only
};

class TableDecl
{
public:
    // Names: a letter, then letters, digits and single underscores (no "__").
    explicit TableDecl(QString name);

    TableDecl& text(const QString& name, int width);
    TableDecl& number(const QString& name, int width, int decimals = 0);
    TableDecl& date(const QString& name);
    TableDecl& logical(const QString& name);
    TableDecl& memo(const QString& name);
    TableDecl& date_time(const QString& name);
    TableDecl& integer(const QString& name);
    TableDecl& field(const QString& name, FieldType type, int width = 0, int decimals = 0);

    // A tag on the field of the same name.
    TableDecl& tag(const QString& field, Order order = Order::machine, Unique unique = Unique::no);
    // A tag named `name` on one or more key fields.
    TableDecl& tag(const QString& name, const QStringList& key_fields, Order order = Order::machine,
        Unique unique = Unique::no);
    // A tag on an SQL expression over the fields ("cprac * 100 + mesic").
    TableDecl& expression_tag(const QString& name, const QString& expression,
        Order order = Order::machine, Unique unique = Unique::no);

    // Validation checked by every store of a changed or appended row (causes field_rule and
    // row_rule of StoreResult).
    TableDecl& field_rule(const QString& field, FieldRule rule);
    TableDecl& row_rule(RowRule rule);

    const QString& name() const { return name_; }
    const QList<Field>& fields() const { return fields_; }
    const QList<Tag>& tags() const { return tags_; }
    // Index of a field by name (case-insensitive), -1 when the table has none.
    int field_index(QAnyStringView name) const;
    const Field* find_field(QAnyStringView name) const;
    // Throws DbError naming the table when the field does not exist.
    const Field& field_named(QAnyStringView name) const;
    const Tag* find_tag(QAnyStringView name) const;
    const FieldRule* rule_of(int field_index) const;
    const QList<RowRule>& row_rules() const { return row_rules_; }

private:
    QString name_;
    QList<Field> fields_;
    QList<Tag> tags_;
    QList<std::pair<int, FieldRule>> field_rules_;
    QList<RowRule> row_rules_;
};

// An upgrade step of a container file: runs inside the upgrade transaction after the missing
// tables and columns were added and before the tags' indexes are built again, when an existing
// file's version is below `to_version` (a new file is created in the declared form and needs
// no step). So a step can make older rows fit a new unique tag.
using Migration = std::function<void(SchemaEditor&)>;

// The tables of one SQLite file: a database container ("kiv", "cis") or one free table (its
// container is named after the table). The version is kept in the file; a file of a newer
// version than the declaration is refused.
class ContainerDecl
{
public:
    ContainerDecl(QString name, int version);

    ContainerDecl& add(TableDecl table);
    ContainerDecl& migration(int to_version, Migration step);

    const QString& name() const { return name_; }
    int version() const { return version_; }
    const QList<std::shared_ptr<const TableDecl>>& tables() const { return tables_; }
    const TableDecl* find_table(QAnyStringView name) const;
    const QList<std::pair<int, Migration>>& migrations() const { return migrations_; }

private:
    QString name_;
    int version_;
    QList<std::shared_ptr<const TableDecl>> tables_;
    QList<std::pair<int, Migration>> migrations_;
};

// Every container the program knows. The program fills Catalog::program() at start-up from the
// cores' declarations; tests build their own and pass it in SessionOptions.
class Catalog
{
public:
    void add(ContainerDecl container);
    // A free table of the program folder: a container of one table, named after it.
    void add_free_table(TableDecl table, int version = 1);
    // The same with upgrade steps: `container` holds the one table and is named after it.
    void add_free_table(ContainerDecl container);

    const ContainerDecl* find_container(QAnyStringView name) const;
    // The container that declares the table, or null.
    const ContainerDecl* container_of(QAnyStringView table) const;
    const TableDecl* find_table(QAnyStringView table) const;
    bool is_free_table(QAnyStringView table) const;
    QStringList free_tables() const { return free_; }

    static Catalog& program();

private:
    QList<std::shared_ptr<ContainerDecl>> containers_;
    QStringList free_;
};

// What a migration step may do: run statements on the container being upgraded. Names in the
// SQL are the tables' own ("kmen"); they are the views the layer keeps over its storage, so
// updates and inserts work as in any query (deletes mark rows deleted).
class SchemaEditor
{
public:
    virtual ~SchemaEditor() = default;
    virtual void exec(const QString& sql, const Params& params = {}) = 0;
    // The version the file had before this upgrade (0 for a new file).
    virtual int old_version() const = 0;
};

} // namespace kiv::db

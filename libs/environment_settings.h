// The environment settings a form applies to its set of open tables when it loads, by name, and
// RSET, which changes one of them for as long as it lives. Most settings hold by construction of
// the database layer and the formatting; the form keeps them so that code that switches one for
// a while (the find switches exact comparison off, the save routine lets deleted rows count)
// says so and puts it back.
#pragma once

#include "common/data_environment.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>

namespace kiv::common {
class ErrorHandler;
}

namespace kiv::libs {

// Names of the settings; on/off settings hold a bool, the others a number or a text.
namespace setting {
inline const QString asserts = QStringLiteral("asserts");
inline const QString echo = QStringLiteral("echo");
inline const QString console = QStringLiteral("console");
inline const QString exclusive = QStringLiteral("exclusive");
inline const QString multilocks = QStringLiteral("multilocks");
inline const QString deleted = QStringLiteral("deleted"); // on: deleted rows hidden
inline const QString refresh = QStringLiteral("refresh"); // seconds
inline const QString reprocess = QStringLiteral("reprocess"); // lock retries
inline const QString ansi = QStringLiteral("ansi"); // whole-length query compare
inline const QString exact = QStringLiteral("exact"); // exact text comparison
inline const QString near = QStringLiteral("near");
inline const QString safety = QStringLiteral("safety"); // ask before overwriting
inline const QString confirm = QStringLiteral("confirm"); // full box waits for Enter
inline const QString date = QStringLiteral("date"); // "dmy"
inline const QString century = QStringLiteral("century");
inline const QString hours = QStringLiteral("hours");
inline const QString clock = QStringLiteral("clock");
inline const QString collate = QStringLiteral("collate");
inline const QString currency = QStringLiteral("currency"); // symbol after amounts
inline const QString escape = QStringLiteral("escape");
inline const QString memowidth = QStringLiteral("memowidth");
inline const QString point = QStringLiteral("point");
inline const QString fixed = QStringLiteral("fixed");
inline const QString lenient_grouping = QStringLiteral("lenient_grouping");
} // namespace setting

class EnvironmentSettings
{
public:
    // The full list, from the shared data environment.
    static EnvironmentSettings from_data_environment(const common::DataEnvironment& environment);
    // A form's own list, used when the shared settings could not be applied: the full list
    // without the currency symbol, the fixed decimals and the lenient grouping of queries.
    static EnvironmentSettings own_list();

    // Applies `source` (by default SETDATAENVIRONMENT) with a temporary handler that only notes
    // an error; when one was noted, the own list. Nothing is shown or logged.
    static EnvironmentSettings load(std::function<const common::DataEnvironment&()> source = {},
        common::ErrorHandler* errors = nullptr);

    bool has(const QString& name) const { return values_.contains(name); }
    QVariant value(const QString& name) const { return values_.value(name); }
    bool on(const QString& name) const { return values_.value(name).toBool(); }
    void set(const QString& name, const QVariant& value) { values_.insert(name, value); }
    void remove(const QString& name) { values_.remove(name); }

    // Whether the full list was applied (false: the own list).
    bool shared_applied() const { return shared_applied_; }

private:
    QMap<QString, QVariant> values_;
    bool shared_applied_ = false;
};

// Changes one setting while the object lives and puts the remembered value back when it ends.
// `is_value` tells a setting that takes a value (a number, a text) from an on/off one; an on/off
// setting takes the value as true or false.
class RSET
{
public:
    RSET(EnvironmentSettings& settings, const QString& name, const QVariant& value,
        bool is_value = false);
    ~RSET();
    RSET(const RSET&) = delete;
    RSET& operator=(const RSET&) = delete;

private:
    EnvironmentSettings& settings_;
    QString cset;
    QVariant cvalue;
    bool had_value_;
    bool isto;
};

} // namespace kiv::libs

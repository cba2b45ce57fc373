// CINIFILE keeps a settings file of sections and keys (the common ini format, code page 1250)
// in memory and writes it back when it ends, if it changed. A section begins with its name in
// square brackets; a key line is the key, "=" and the value; blanks around names and values do
// not count, and names are compared ignoring case. Numbers are written with a decimal point.
#pragma once

#include "platform/decimal/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <optional>
#include <variant>

namespace kiv::libs {

class CINIFILE
{
public:
    // A value to write: null (written ".NULL."), a text, a number, a logical value, a date, a
    // date and time.
    using Value = std::variant<std::nullptr_t, QString, decimal::Decimal, bool, QDate, QDateTime>;

    CINIFILE() = default;
    // Writes the file back when it changed and a name is known.
    ~CINIFILE();
    CINIFILE(const CINIFILE&) = delete;
    CINIFILE& operator=(const CINIFILE&) = delete;

    // Reads the file (a bare name is also looked for along the program's search path). A missing
    // file gives false and an empty content that counts as changed, so the file is created
    // when the object ends.
    bool LOADFROMFILE(const QString& file);
    // Writes the content over the file; true when at least one byte was written. Nothing is
    // written when the content holds a character that code page 1250 cannot hold.
    bool SAVETOFILE(const QString& file);
    QString GETFILENAME() const { return cfilename; }
    bool changed() const { return lchange; }

    // The value of the key in the section; without the section, the lines before the first
    // section. Null for ".NULL."; the default when the key is missing.
    std::optional<QString> READSTRING(
        const QString& section, const QString& key, const QString& default_value = {}) const;
    // The number at the start of the key's value (0 when it begins with none); null for
    // ".NULL.". A default other than 0 is taken as a whole number.
    std::optional<decimal::Decimal> READNUMBER(
        const QString& section, const QString& key, decimal::Decimal default_value = {}) const;
    // Writes the key into the section (replacing its line, or after the section line; a missing
    // section is appended). Texts are trimmed; numbers with a fraction get four decimals, whole
    // ones none; logical values "1"/"0"; dates "^yyyy-mm-dd", with a time " hh:mm:ss" after.
    // False, and nothing changed, when the section, key or text holds a character that code
    // page 1250 cannot hold.
    bool WRITEVALUE(const QString& section, const QString& key, const Value& value);

private:
    static QString EXTRACTKEYNAME(const QString& line);
    static QString EXTRACTVALUE(const QString& line);
    static QString DTOCSTRICTFORMAT(const QDate& date);
    static QString TTOCSTRICTFORMAT(const QDateTime& when);

    QString ccontent;
    QString cfilename;
    bool lchange = false;
};

} // namespace kiv::libs

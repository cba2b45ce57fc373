/*
 * Builds the layer's exception and turns SQLite's codes into Czech phrases, which callers use
 * alone or inside a longer message.
 */
#include "platform/db/error.h"

#include <sqlite3.h>

namespace kiv::db {

// The base class gets the message as UTF-8, so what() gives the same text as message().
DbError::DbError(
    const QString& message, int engine_code, QString engine_text, std::source_location where)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , engine_code_(engine_code)
    , engine_text_(std::move(engine_text))
    , where_(where)
{
}

QString engine_refusal_text(int engine_code)
{
    // The low byte is the primary code: SQLITE_IOERR_READ, 266, becomes 10, SQLITE_IOERR.
    switch (engine_code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("data právě zpracovává jiný uživatel. Zkuste to prosím za chvíli "
                              "znovu.");
    case SQLITE_FULL:
        return QStringLiteral("na disku není dost místa.");
    case SQLITE_READONLY:
        return QStringLiteral("do souboru dat nelze zapisovat (jen pro čtení nebo bez práva "
                              "zápisu).");
    case SQLITE_IOERR:
        return QStringLiteral("soubor dat nelze číst nebo zapisovat (chyba disku nebo sítě).");
    case SQLITE_CANTOPEN:
        return QStringLiteral("soubor dat nelze otevřít.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("soubor dat je poškozený.");
    default:
        // Empty tells callers to fall back to the engine's own text.
        return {};
    }
}

} // namespace kiv::db

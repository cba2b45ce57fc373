/*
 * Stores error rows through a session opened on first use and then kept in state_. append() and
 * cursor() both go through open(), and after close() the next of them starts a new session. A
 * failed append() ends as false and a diagnostic line, while open() and cursor() let exceptions
 * out.
 */
#include "common/error_log.h"

#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QDebug>

namespace kiv::common {

// The session stands first so that the cursor, destroyed in reverse order, goes before it.
struct MainErrorLog::State
{
    db::Session session;
    db::Cursor log;
};

MainErrorLog::MainErrorLog(QString program_folder, const db::Catalog* catalog)
    : folder_(std::move(program_folder))
    , catalog_(catalog)
{
}

// Defined here, where State is complete, because unique_ptr needs that to delete it.
MainErrorLog::~MainErrorLog() = default;

void MainErrorLog::set_program_folder(const QString& folder)
{
    if (folder == folder_)
        return;
    // Without this the next row would still go to the old folder's table.
    close();
    folder_ = folder;
}

void MainErrorLog::open()
{
    if (state_)
        return;
    db::SessionOptions options = db::default_session_options();
    if (catalog_)
        options.catalog = catalog_;
    db::Session session(db::Location::free_tables(folder_), options);
    db::Cursor log = session.open(QStringLiteral("main_error"));
    // Set only after both steps have succeeded: a throw above leaves state_ null and the next call
    // tries again.
    state_ = std::make_unique<State>(State { std::move(session), log });
}

db::Cursor MainErrorLog::cursor()
{
    open();
    return state_->log;
}

bool MainErrorLog::append(const ErrorRow& row)
{
    try {
        open();
        db::Cursor& log = state_->log;
        log.append();
        log.replace(u"numb_er", decimal::Decimal(row.numb_er));
        log.replace(u"mess_err", row.mess_err);
        log.replace(u"as_for", row.as_for);
        log.replace(u"numb_lin", decimal::Decimal(row.numb_lin));
        log.replace(u"m_object", row.m_object);
        log.replace(u"m_date", row.m_date);
        log.replace(u"m_pc", row.m_pc);
        log.replace(u"m_capt", row.m_capt);
        const db::StoreResult stored = log.store(db::StoreScope::current_row);
        // A refused row is reverted and the session kept; an exception closes the session instead,
        // so the next row opens a new one.
        if (!stored.ok()) {
            log.revert_all();
            qWarning().noquote() << "main_error:" << stored.message << stored.engine_text;
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        qWarning().noquote() << "main_error:" << error.what();
        close();
        return false;
    }
}

void MainErrorLog::close()
{
    state_.reset();
}

} // namespace kiv::common

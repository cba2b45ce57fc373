/*
 * Turns a failure, passed in as an ErrorInfo or caught as an exception, into one message to the
 * user and one ErrorRow for the log. handle_current_exception rethrows the active exception to
 * read it, then takes the same path as an explicit call. On that path a living Trap swallows the
 * error, a handler that is not installed prints it, and otherwise the message port waits for a key
 * before the sink gets the row. The message port, sink and clock are held by reference and must
 * outlive the handler.
 */
#include "common/error_handler.h"

#include "platform/db/error.h"
#include "platform/os/machine.h"
#include "common/message_port.h"
#include "common/secret_scope.h"
#include "platform/db/error.h"

#include <QDebug>
#include <exception>

namespace kiv::common {

RuntimeError::RuntimeError(
    qint64 number, const QString& message, const char* statement, std::source_location where)
    : std::runtime_error(message.toStdString())
    , number_(number)
    , message_(message)
    , statement_(QString::fromUtf8(statement))
    , procedure_(QString::fromUtf8(where.function_name()))
    , line_(where.line())
{
}

ErrorInfo current_exception_info(
    const QString& procedure, const QString& statement, std::source_location where)
{
    ErrorInfo info;
    info.procedure = procedure;
    info.statement = statement.isEmpty() ? QString::fromUtf8(where.function_name()) : statement;
    info.line = where.line();
    // Rethrowing is how the type of the active exception is found out; with none active, `throw;`
    // ends the program. RuntimeError is caught before std::exception because it derives from it
    // and would otherwise lose its number and place.
    try {
        throw;
    } catch (const RuntimeError& error) {
        info.number = error.number();
        info.message = error.message();
        info.statement = error.statement();
        info.procedure = error.procedure();
        info.line = error.line();
    } catch (const db::DbError& error) {
        info.number = error_number_exception;
        info.message = error.message();
        // An engine text that the message already holds is not kept twice; an empty one counts as
        // held.
        if (!error.message().contains(error.engine_text()))
            info.detail = error.engine_text();
        info.statement = QString::fromUtf8(error.where().function_name());
        info.line = error.where().line();
    } catch (const std::exception& error) {
        info.number = error_number_exception;
        info.message = QString::fromUtf8(error.what());
    } catch (...) {
        info.number = error_number_unknown;
        info.message = QStringLiteral("Neznámá chyba programu.");
    }
    return info;
}

QString secret_message_text()
{
    return QStringLiteral("(text chyby nezapsán: týkal se hesla)");
}

ErrorHandler::ErrorHandler(MessagePort& messages, ErrorLogSink& log, const Clock& clock)
    : messages_(messages)
    , log_(log)
    , clock_(clock)
    , computer_name_([] { return os::computer_name(); })
{
}

void ErrorHandler::set_computer_name_source(std::function<QString()> source)
{
    // An empty source brings the system's name back, because ERRHAND calls computer_name_ without
    // testing it.
    computer_name_ = source ? std::move(source) : [] { return os::computer_name(); };
}

ErrorHandler::Trap::Trap(ErrorHandler& handler)
    : handler_(handler)
{
    // The handler keeps the bare address, which is why a Trap cannot be copied; the handler must
    // outlive the Trap, whose destructor reaches back into it.
    handler_.traps_.push_back(this);
}

ErrorHandler::Trap::~Trap()
{
    std::erase(handler_.traps_, this);
}

ErrorRow ErrorHandler::row_for(
    const ErrorInfo& error, const QDateTime& when, const QString& computer) const
{
    // Either the error's own mark or an active SecretScope hides the text. as_for then stays empty
    // too, so neither the statement nor the engine's detail reaches the log.
    const bool secret = error.secret || SecretScope::active();
    ErrorRow row;
    row.numb_er = error.number;
    row.mess_err = secret ? secret_message_text() : error.message;
    // The engine's own detail comes first: it is what the log is read for; the statement says
    // where it happened.
    if (!secret)
        row.as_for = error.detail.isEmpty() ? error.statement
            : error.statement.isEmpty()     ? error.detail
                                            : error.detail + QStringLiteral(" | ") + error.statement;
    row.numb_lin = error.line;
    row.m_object = error.procedure;
    row.m_date = when;
    row.m_pc = computer.trimmed();
    const QString caption = caption_ ? caption_() : QString();
    row.m_capt = caption.isEmpty() ? QStringLiteral("procedura") : caption;
    return row;
}

void ErrorHandler::ERRHAND(qint64 number, const QString& message, const QString& statement,
    const QString& procedure, qint64 line)
{
    ERRHAND(ErrorInfo { number, message, statement, procedure, line });
}

void ErrorHandler::ERRHAND(const ErrorInfo& error)
{
    // Tested before installed_, so a Trap counts even when the handler is not installed. With
    // nested traps only the innermost counts; the outer one's raised() does not see the error.
    if (!traps_.empty()) {
        ++traps_.back()->count_;
        return;
    }
    if (!installed_) {
        qWarning().noquote() << "KIV error" << error.number << error.procedure << error.line
                             << (error.secret || SecretScope::active() ? secret_message_text()
                                                                       : error.message);
        return;
    }
    // The handler must never raise an error of its own into the code it serves.
    try {
        // The computer name is taken before the user is asked, the time when the row is
        // written, as the log has always had them.
        const QString computer = computer_name_();
        messages_.wait_for_key(QStringLiteral("chyba:") + error.message);
        const ErrorRow row = row_for(error, clock_.now(), computer);
        // A row that cannot be written is only printed: handing that failure to ERRHAND again
        // could repeat without end.
        if (!log_.append(row))
            qWarning().noquote() << "KIV error log not written:" << row.numb_er << row.m_object;
    } catch (...) {
        qWarning("KIV error handler failed");
    }
}

void ErrorHandler::handle_current_exception(
    const QString& procedure, const QString& statement, std::source_location where)
{
    ERRHAND(current_exception_info(procedure, statement, where));
}

} // namespace kiv::common

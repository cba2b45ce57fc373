// The program-wide handler of unexpected run-time errors: it shows "chyba:" and the message,
// waits for a key, appends one row to the error log and lets the program go on. Errors reach
// it as exceptions caught at the event loop or by explicit calls. A temporary Trap only counts
// the errors raised while it lives; they are neither shown nor logged.
#pragma once

#include "common/clock.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <source_location>
#include <stdexcept>
#include <vector>

namespace kiv::common {

class MessagePort;

// What the handler is told about one error.
struct ErrorInfo
{
    qint64 number = 0;
    QString message;
    // Program text of the failing statement, never a value; empty when not available.
    QString statement;
    QString procedure;
    qint64 line = 0;
    // The error concerns a secret (a password): its message and statement are not logged.
    bool secret = false;
    // The engine's own text behind a Czech message (English, for the log only): logged before
    // the statement, never shown.
    QString detail;
};

// One row of the error log, fields as the table names them.
struct ErrorRow
{
    qint64 numb_er = 0;
    QString mess_err;
    QString as_for;
    qint64 numb_lin = 0;
    QString m_object;
    QDateTime m_date;
    QString m_pc;
    QString m_capt;
};

// Where the rows go; false when the row could not be written.
class ErrorLogSink
{
public:
    virtual ~ErrorLogSink() = default;
    virtual bool append(const ErrorRow& row) = 0;
};

// Error numbers of errors that carry none of their own.
inline constexpr qint64 error_number_exception = 1;
inline constexpr qint64 error_number_unknown = 2;

// A run-time error of the program's own code, with its number and where it was raised.
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(qint64 number, const QString& message, const char* statement = "",
        std::source_location where = std::source_location::current());

    qint64 number() const { return number_; }
    QString message() const { return message_; }
    QString statement() const { return statement_; }
    QString procedure() const { return procedure_; }
    qint64 line() const { return line_; }

private:
    qint64 number_;
    QString message_;
    QString statement_;
    QString procedure_;
    qint64 line_;
};

// The description of the exception being handled; call it inside a catch block. `procedure`
// names the place that caught it when the exception does not say where it came from. The
// statement and the line are the exception's own where it carries them (the program's own
// errors, those of the database layer: the raising function and its line); otherwise
// `statement` (what was being executed, by default the catching function) and the line of the
// catch.
ErrorInfo current_exception_info(const QString& procedure = {}, const QString& statement = {},
    std::source_location where = std::source_location::current());

// The text the log keeps in place of the message of a secret error.
QString secret_message_text();

class ErrorHandler
{
public:
    ErrorHandler(MessagePort& messages, ErrorLogSink& log, const Clock& clock);

    // The caption of the active form; an empty text when no form is active.
    void set_caption_source(std::function<QString()> source) { caption_ = std::move(source); }
    // The computer's name (tests fix it); by default the system's.
    void set_computer_name_source(std::function<QString()> source);

    void install() { installed_ = true; }
    void remove() { installed_ = false; }
    bool installed() const { return installed_; }

    // The handler. Not installed: the error is only written to the diagnostic output.
    void ERRHAND(qint64 number, const QString& message, const QString& statement,
        const QString& procedure, qint64 line);
    void ERRHAND(const ErrorInfo& error);
    // ERRHAND for the exception being handled (inside a catch block).
    void handle_current_exception(const QString& procedure = {}, const QString& statement = {},
        std::source_location where = std::source_location::current());

    // The row ERRHAND writes for `error` at `when` on the computer named so.
    ErrorRow row_for(const ErrorInfo& error, const QDateTime& when, const QString& computer) const;

    // While a Trap lives, errors that reach the handler only raise its count.
    class Trap
    {
    public:
        explicit Trap(ErrorHandler& handler);
        ~Trap();
        Trap(const Trap&) = delete;
        Trap& operator=(const Trap&) = delete;
        int count() const { return count_; }
        bool raised() const { return count_ > 0; }

    private:
        friend class ErrorHandler;
        ErrorHandler& handler_;
        int count_ = 0;
    };

private:
    MessagePort& messages_;
    ErrorLogSink& log_;
    const Clock& clock_;
    std::function<QString()> caption_;
    std::function<QString()> computer_name_;
    std::vector<Trap*> traps_;
    bool installed_ = false;
};

} // namespace kiv::common

/*
 * Opens typed mail and web addresses and shows two fixed notices through the message port. An
 * address is first turned into a URL, or into an empty text when it is unsuitable; open_address
 * then reports the empty one as refused without starting anything. SENDEMAIL takes the same path
 * as STARTEMAIL but drops the result code.
 */
#include "common/shell_procedures.h"

#include "common/message_port.h"
#include "platform/os/shell.h"

#include <QUrl>

namespace kiv::common {

namespace {

int open_address(const QString& url, const AddressOpener& open)
{
    if (url.isEmpty())
        return shell_code::refused;
    // A caller's opener replaces the system's default program; an empty one selects that program.
    const bool started = open ? open(url) : os::open_with_default_program(url);
    return started ? shell_code::opened : shell_code::start_failed;
}

} // namespace

QString mail_address_url(const QString& address)
{
    const QString a = address.trimmed();
    const int at = a.indexOf(u'@');
    // Requires exactly one "@" with text on both sides; `at < 1` covers both a missing and a
    // leading one.
    if (at < 1 || at == a.size() - 1 || a.indexOf(u'@', at + 1) >= 0)
        return {};
    // Several of these have a meaning in a URL: a "?" would begin mailto header fields such as a
    // subject. Such an address is refused, not escaped.
    static const QString refused = QStringLiteral("?&#%,;:\"'<>()[]\\/");
    for (QChar c : a)
        if (c.isSpace() || c.category() == QChar::Other_Control || refused.contains(c))
            return {};
    return QStringLiteral("mailto:") + a;
}

QString web_address_url(const QString& address)
{
    const QString a = address.trimmed();
    // Strict mode reports a malformed address as invalid instead of repairing it, and the scheme
    // test keeps other kinds, such as "file", from being opened.
    const QUrl url(a, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return {};
    // The typed text itself is returned, not QUrl's version of it, so its own characters are
    // checked.
    for (QChar c : a)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return {};
    return a;
}

int STARTEMAIL(const QString& address, const AddressOpener& open)
{
    return open_address(mail_address_url(address), open);
}

int STARTWWW(const QString& address, const AddressOpener& open)
{
    return open_address(web_address_url(address), open);
}

void SENDEMAIL(const QString& address, const AddressOpener& open)
{
    open_address(mail_address_url(address), open);
}

void NO_IMPLEMENTATION(MessagePort& messages)
{
    messages.message(QStringLiteral("Funkce není prozatím implementována!"),
        QStringLiteral("Hlášení programu"), MessageIcon::information);
}

void NODELETELOCK(MessagePort& messages)
{
    messages.message(QStringLiteral("Operaci nelze momentálně provést, neboť jiný uživatel "
                                    "uzamknul příslušné záznamy patřící k aktuálnímu záznamu!\n\n"
                                    "Zkuste prosím, operaci zopakovat později."),
        QStringLiteral("Hlášení programu - mazání záznamu"), MessageIcon::information);
}

} // namespace kiv::common

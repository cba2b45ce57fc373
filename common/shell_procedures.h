// Mail and web addresses handed to the desktop, and two of the library's fixed messages. Only
// a "mailto:" address of one mailbox and an "http" or "https" page are ever handed over: any
// other text is refused before the desktop sees it.
#pragma once

#include <QString>
#include <functional>

namespace kiv::common {

class MessagePort;

// The answers of the shell's "Open": from 32 up the document was opened.
namespace shell_code {
constexpr int refused = 0; // nothing handed over
constexpr int file_not_found = 2;
constexpr int start_failed = 29;
constexpr int no_association = 31;
constexpr int opened = 33;
} // namespace shell_code

// Hands an address to the desktop's default program; true when it started. Empty: the
// desktop's own (platform/os).
using AddressOpener = std::function<bool(const QString& address)>;

// "mailto:" + the address, or an empty text when it is not one mailbox ("jmeno@firma.cz":
// text before and after one at sign, no blanks, no "?", "&", "#", "%", comma or quotes that
// would add recipients, headers or attachments).
QString mail_address_url(const QString& address);
// The address when it is an "http" or "https" page with a host, else an empty text.
QString web_address_url(const QString& address);

// Opens a new mail to the (trimmed) address; refused gives shell_code::refused.
int STARTEMAIL(const QString& address, const AddressOpener& open = {});
// Opens the (trimmed) web page.
int STARTWWW(const QString& address, const AddressOpener& open = {});
// As STARTEMAIL, without a result.
void SENDEMAIL(const QString& address, const AddressOpener& open = {});

// "Funkce není prozatím implementována!"
void NO_IMPLEMENTATION(MessagePort& messages);
// Another user holds locks on the records that belong to the current one.
void NODELETELOCK(MessagePort& messages);

} // namespace kiv::common

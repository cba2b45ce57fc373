/*
 * Sends the active standing payments to the outside transfer-order table through a chain of checks
 * and questions, any of which can end the send before a row is written. The rows read at the start
 * feed both the account test and the orders built later. One TransferSendInfo serves the question
 * about an earlier send and then the writer, so a send is looked up and recorded under the same
 * source, period and unit.
 */
#include "payments/core/standing_transfer.h"

#include "common/bank_account.h"
#include "common/message_port.h"
#include "payments/core/infokiv.h"
#include "payments/core/transfer_order_table.h"
#include "payments/core/transfer_orders.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

namespace kiv::payments {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using kiv::db::Value;

// Zero stands alike for a missing right, nothing to send, a stopped check, a declined question and
// a failed append, so the caller cannot tell them apart by the number.
int send_standing_payments(kiv::db::Session& session, const QString& vyub, QDate today,
    common::MessagePort& port, bool gloprkiv)
{
    const QString hlaseni = QStringLiteral("Hlášení");
    if (!gloprkiv) {
        port.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
        return 0;
    }
    // The order by kind carries through to the orders and so to the numbers the writer gives them.
    const kiv::db::ResultSet rs = session.query(
        QStringLiteral("select kod, ucet, text, varsym, specsym, konstsym, castka from stalpla "
                       "where trim(priz) = '' and castka <> ? order by kod"),
        { Value(Decimal(0)) });
    if (rs.row_count() == 0)
        return 0;

    std::vector<common::AccountRow> accounts;
    for (int r = 0; r < rs.row_count(); ++r) {
        const QString kod = rs.value(r, u"kod").text().trimmed();
        accounts.push_back({ rs.value(r, u"ucet").text(), {}, {}, 0,
            QStringLiteral(" Kód: ") + kod, QStringLiteral(" Kód:") + kod });
    }
    bool prizup = true;
    if (common::kontrola_ucet(accounts, port, prizup) > 0)
        return 0;
    const PaymentSettings settings = read_infokiv(session);
    if (!check_sender_account(settings.zqucetodes, port))
        return 0;

    const QString unit
        = port.input_box({ QStringLiteral("Zadejte účetní jednotku"), hlaseni }).trimmed();
    if (unit.isEmpty()) {
        port.message(QStringLiteral("Nelze pokračovat není zadána účetní jednotka"), hlaseni,
            MessageIcon::stop);
        return 0;
    }

    TransferSendInfo info;
    info.source = TransferSource::standing;
    info.obdobi = vyub;
    info.when = today;
    if (const std::optional<QString> earlier = earlier_send(session, info, unit);
        earlier
        && port.message(*earlier + QStringLiteral("\nPoslat znovu ?"), hlaseni,
               MessageIcon::question, MessageButtons::yes_no, 2)
            != MessageAnswer::yes)
        return 0;

    // All orders carry the one unit typed in, so they get consecutive numbers and share one record
    // of the send.
    QList<TransferOrder> orders;
    for (int r = 0; r < rs.row_count(); ++r) {
        TransferOrder o;
        o.ucetj = unit;
        o.faktura = rs.value(r, u"varsym").text();
        o.ucetodes = settings.zqucetodes;
        o.konto = rs.value(r, u"ucet").text();
        o.konst = rs.value(r, u"konstsym").text();
        o.specif = rs.value(r, u"specsym").text();
        o.celkem = rs.value(r, u"castka").number();
        o.jmeno = rs.value(r, u"text").text();
        o.poznamka = o.jmeno;
        o.vystaveni = today;
        o.splatno = today;
        // Both texts go in with one call, so a "%1" inside the payment's own text is not taken for
        // a place to fill.
        o.label = QStringLiteral("kód %1 (%2)").arg(rs.value(r, u"kod").text().trimmed(),
            o.jmeno.trimmed());
        orders.append(o);
    }
    const TransferAppend appended = append_transfer_orders(session, settings.cestazq, orders, info);
    if (!appended.ok) {
        port.message(appended.message, hlaseni, MessageIcon::stop);
        return 0;
    }
    port.message(QStringLiteral("Data byla přenesena, zapsáno řádků: %1").arg(appended.appended), hlaseni,
        MessageIcon::none);
    // A message beside a successful append means the rows stand in the table but the send was not
    // recorded; hence a warning, and the count is still returned.
    if (!appended.message.isEmpty())
        port.message(appended.message, hlaseni, MessageIcon::warning);
    return appended.appended;
}

} // namespace kiv::payments

/*
 * Builds the report runs the payment window prints and the next-due text a reprinted receipt
 * shows. Each run names the report files, the selection formula and formula 0. Every function here
 * works from its arguments alone and fills a fresh ReportRun or string.
 */
#include "paymentreports.h"

#include "common/dates.h"
#include "common/report/formulaliteral.h"
#include "payments/paymentmessages.h"

#include <algorithm>

namespace vonu {

namespace {

QString contractSelection(const QString &policyNo)
{
    return QStringLiteral("{Policy.Policy_no} = ") + report::textLiteral(policyNo);
}

} // namespace

ReportRun ReceiptPrint(const ReceiptPrintInput &in)
{
    ReportRun run;
    // The instalment number narrows the selection to one card row of the contract. For example,
    // contract rows 1 to 12 and payNo 3 select only row 3. The number is appended bare because it
    // is an int.
    run.selection = QStringLiteral("{Card.Policy_no} = ") + report::textLiteral(in.policyNo)
        + QStringLiteral(" and {Card.pay_no} = ") + QString::number(in.payNo);
    run.formula0 = in.formula0;
    // The top-up report is chosen before recv_cfg is looked at. It applies only when the caller
    // asked for the check and the printed row carries the top-up mark.
    if (in.topUpCheck && in.rowRecvNo == CardRow::TopUpMark) {
        run.files = {QStringLiteral("\\LoanMore.rpt")};
        return run;
    }
    if (in.recv_cfg == u"1")
        run.files = {in.recvTTOnly ? QStringLiteral("\\recvform_ttOnly.rpt") : QStringLiteral("\\recvform.rpt")};
    else if (in.recv_cfg == u"2")
        run.files = {in.recvTTOnly ? QStringLiteral("\\recvform_both_ttOnly.rpt") : QStringLiteral("\\recvform_both.rpt")};
    else
        run.files = {in.recvTTOnly ? QStringLiteral("\\recvform_ttOnly.rpt") : QStringLiteral("\\recvform.rpt"),
                     QStringLiteral("\\recvform_copy.rpt")};
    return run;
}

ReportRun DebtorCardPrint(DebtorCard card, const QString &policyNo, const QString &refNo, int taxType, const QString &policyUse)
{
    ReportRun run;
    switch (card) {
    case DebtorCard::Type1:
        run.files = {QStringLiteral("\\Cardform.rpt")};
        break;
    case DebtorCard::Type2:
        run.files = {taxType == 1 ? QStringLiteral("\\Cardform2.rpt") : QStringLiteral("\\Cardform2_2.rpt")};
        break;
    case DebtorCard::PassbookHead:
        run.files = {QStringLiteral("\\Cardform_Head_only.rpt")};
        break;
    }
    run.formula0 = QStringLiteral("Policy = ") + report::textLiteral(policyUse == u"1" ? policyNo : refNo);
    run.selection = contractSelection(policyNo);
    return run;
}

QString NextPayFormula(const QString &nextPayText)
{
    return QStringLiteral("next_pay = ") + report::textLiteral(nextPayText);
}

QString ReprintNextPayText(const CardRow &paid, const std::vector<CardRow> &cards, bool contractOpen)
{
    // A later row counts as a payment when it is not unpaid and has a receipt number. For example,
    // if row 5 is reprinted on a closed contract whose row 6 is unpaid, the receipt gives the
    // paid-off text; if row 6 has a receipt, it gives row 5's stored Next_Pay.
    const bool laterPayment = std::any_of(cards.begin(), cards.end(), [&paid](const CardRow &r) {
        return r.pay_no > paid.pay_no && !r.isUnpaid() && !r.recv_no.isEmpty();
    });
    if (!contractOpen && !laterPayment)
        return PaymentText::ContractPaidOff;
    return paid.Next_Pay.isValid() ? ShortDate(paid.Next_Pay) : QString();
}

} // namespace vonu

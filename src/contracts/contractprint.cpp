/*
 * Chooses the report file and formula texts for one printed contract document. ContractPrintCall
 * picks the file from the document and the input flags through byLender, and quotes every value
 * with report::textLiteral. The selection always names the contract by its policy number, while
 * formula slot 0 names either that number or the own number, depending on policyUse.
 */
#include "contractprint.h"

#include "common/report/formulaliteral.h"

namespace vonu {

namespace {

// A layout of the lender's kind: "\kuform.rpt" for a juristic person, "\kuform_Kon.rpt" else.
QString byLender(const char *name, bool comKon)
{
    // When comKon is true the plain layout is used; when false "_Kon" is appended, so "kuform"
    // gives "\kuform_Kon.rpt".
    return u'\\' + QLatin1StringView(name) + (comKon ? QStringLiteral(".rpt") : QStringLiteral("_Kon.rpt"));
}

QString showRateText(const std::optional<bool> &showRate)
{
    // A settings row without Show_rate gives empty text, which textLiteral still turns into a
    // quoted literal.
    if (!showRate)
        return QString();
    return *showRate ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

ContractReportCall ContractPrintCall(const ContractPrintInput &in)
{
    ContractReportCall call;
    switch (in.document) {
    case ContractDocument::LoanContract:
        call.file = byLender(in.assetShown ? "kuform2" : "kuform", in.comKon);
        call.formula1 = QStringLiteral("Show_rate = ") + report::textLiteral(showRateText(in.showRate));
        break;
    case ContractDocument::Guarantee:
        call.file = byLender("kumform", in.comKon);
        break;
    case ContractDocument::Agreement:
        call.file = byLender("nabform", in.comKon);
        break;
    case ContractDocument::DebtorCard1:
        call.file = QStringLiteral("\\Cardform.rpt");
        break;
    case ContractDocument::DebtorCard2:
        // Only this document depends on the tax option; none of the card layouts depends on the
        // lender's kind.
        call.file = in.taxType1 ? QStringLiteral("\\Cardform2.rpt") : QStringLiteral("\\Cardform2_2.rpt");
        break;
    }
    call.formula0 = QStringLiteral("Policy = ") + report::textLiteral(in.policyUse == u"1" ? in.policyNo : in.refNo);
    call.selection = QStringLiteral("{Policy.Policy_no} = ") + report::textLiteral(in.policyNo);
    return call;
}

} // namespace vonu

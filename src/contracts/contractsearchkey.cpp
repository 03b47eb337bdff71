/*
 * Maps each search key to its caption and its `Policy` column through two parallel lists indexed
 * by the enum's value, so the enum order and both lists must stay aligned.
 */
#include "contractsearchkey.h"

namespace vonu::ContractSearchKeys {

const QStringList &captions()
{
    static const QStringList list = {QStringLiteral("เลขที่สัญญา"), QStringLiteral("เลขที่บัตรประชาชน"), QStringLiteral("ชื่อ"),
                                     QStringLiteral("นามสกุล"), QStringLiteral("เลขที่สัญญากำหนดเอง")};
    return list;
}

const QStringList &columns()
{
    static const QStringList list = {QStringLiteral("Policy_no"), QStringLiteral("Ku_ID"), QStringLiteral("Ku_Fname"),
                                     QStringLiteral("Ku_Lname"), QStringLiteral("Ref_no")};
    return list;
}

QString column(ContractSearchKey key)
{
    // Indexes by the key's ordinal, so every enum value needs an entry at that position in both
    // lists.
    return columns().at(int(key));
}

QString caption(ContractSearchKey key)
{
    return captions().at(int(key));
}

bool offersFindNext(ContractSearchKey key)
{
    return key == ContractSearchKey::CitizenId || key == ContractSearchKey::FirstName || key == ContractSearchKey::LastName;
}

} // namespace vonu::ContractSearchKeys

/*
 * Reads a contract's borrower or guarantor from its columns, and checks that a party carrying a
 * customer code matches a registered customer with that code. Prefixes maps the party index to its
 * column prefix and is shared by of, columns and the refusal's focus column, so the index must be
 * 0, 1 or 2. CheckContractParty accepts the party if any customer in the list matches it by
 * isThatCustomer. Otherwise it builds a message that names the party's role and the buttons that
 * fill it.
 */
#include "contractparties.h"

#include "common/messagetitles.h"

namespace vonu {

namespace {

const char *const Prefixes[] = {"Ku_", "K1_", "K2_"};

// Drops every whitespace character, so name lines that differ only in spacing compare equal.
QString withoutBlanks(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

bool isThatCustomer(const ContractParty &party, const PartyDetails &customer)
{
    // The name line ignores every blank, but the citizen ID only ignores surrounding ones.
    if (withoutBlanks(party.nameLine) != withoutBlanks(customer.fullName) || party.citizenId.trimmed() != customer.citizenId.trimmed())
        return false;
    // A guarantor is matched on name line and ID alone. The borrower also needs the first name and
    // surname to be equal after trimming.
    return party.index != 0
        || (party.firstName.trimmed() == customer.name.trimmed() && party.lastName.trimmed() == customer.surname.trimmed());
}

} // namespace

ContractParty ContractParty::of(int index, const std::function<QString(const QString &)> &column)
{
    const QString prefix = QLatin1StringView(Prefixes[index]);
    // firstName and lastName stay empty for guarantors, whose columns() list also leaves those
    // columns out.
    ContractParty p{index, column(prefix + u"code"), column(prefix + u"name"), column(prefix + u"ID"), {}, {}};
    if (index == 0) {
        p.firstName = column(QStringLiteral("Ku_Fname"));
        p.lastName = column(QStringLiteral("Ku_Lname"));
    }
    return p;
}

QStringList ContractParty::columns(int index)
{
    const QString prefix = QLatin1StringView(Prefixes[index]);
    QStringList names{prefix + u"code", prefix + u"name", prefix + u"ID"};
    if (index == 0)
        names << QStringLiteral("Ku_Fname") << QStringLiteral("Ku_Lname");
    return names;
}

QString ContractParty::role() const
{
    return index == 0 ? QStringLiteral("ผู้กู้") : QStringLiteral("ผู้ค้ำประกัน") + QString::number(index);
}

std::optional<Refusal> CheckContractParty(const ContractParty &party, const std::vector<PartyDetails> &withCode)
{
    // A party with no code is accepted without looking at withCode.
    if (party.code.isEmpty())
        return std::nullopt;
    for (const PartyDetails &customer : withCode)
        if (isThatCustomer(party, customer))
            return std::nullopt;
    // The borrower and the guarantors are filled by different controls, so the message names
    // different buttons.
    const QString buttons = party.index == 0 ? QStringLiteral("\"หา\" หรือ \"ค้นหาเพื่อมาใส่\"")
                                             : QStringLiteral("\"ค้นหาเพื่อมาใส่\" หรือกด Enter ในช่อง รหัสลูกค้า");
    const QString column = QLatin1StringView(Prefixes[party.index]) + u"code";
    // An empty list means no customer has this code. Otherwise the message quotes the first
    // customer's name, even when several share the code.
    if (withCode.empty())
        return Refusal{QStringLiteral("ไม่มีลูกค้ารหัส ") + party.code + QStringLiteral(" ในทะเบียนลูกค้า จึงจัดเก็บเป็น") + party.role()
                           + QStringLiteral("ไม่ได้ กรุณาเลือก") + party.role() + QStringLiteral("ด้วยปุ่ม ") + buttons,
                       column, ErrorTitle};
    const PartyDetails &customer = withCode.front();
    return Refusal{QStringLiteral("ชื่อหรือเลขบัตรประชาชนของ") + party.role() + QStringLiteral(" ไม่ใช่ของลูกค้ารหัส ") + party.code + QStringLiteral(" (")
                       + customer.fullName.trimmed() + QStringLiteral(") กรุณาเลือก") + party.role()
                       + QStringLiteral("อีกครั้งด้วยปุ่ม ") + buttons
                       + QStringLiteral(" (ถ้าแก้ชื่อลูกค้า ให้จัดเก็บในหน้าจอลูกค้าก่อน)"),
                   column, ErrorTitle};
}

} // namespace vonu

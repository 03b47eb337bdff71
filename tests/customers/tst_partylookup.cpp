#include "customers/partylookup.h"

#include <QTest>

using namespace vonu;

// What the contract window's borrower lookup writes from the customer it found.
class TestPartyLookup : public QObject
{
    Q_OBJECT
private slots:
    void boxesFromTheFoundCustomer_data()
    {
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QStringList>("boxes"); // code, name line, age, citizen ID, phones, address
        const QVariantMap full{{"C_code", "7"},
                               {"C_prename", "นาย"},
                               {"C_name", "สมชาย"},
                               {"C_Sname", "ใจดี"},
                               {"C_age", 35},
                               {"C_ID", "1000000000050"},
                               {"Full_address1", "9 "},
                               {"Full_address2", "ถนนห้วยแก้ว"},
                               {"Spare3", "จ.เชียงใหม่ 50200"},
                               {"C_HP", "053-1"},
                               {"C_MP", "081-2"}};
        QTest::newRow("every column")
            << full << QStringList{"7", "นายสมชาย ใจดี", "35", "1000000000050", "053-1 , 081-2", "9  ถนนห้วยแก้ว จ.เชียงใหม่ 50200"};
        QVariantMap noFirstLine = full;
        noFirstLine.remove("Full_address1");
        noFirstLine.remove("C_HP");
        // No stray separator before the mobile: the documents print the phones as they are.
        QTest::newRow("no first address line, mobile only")
            << noFirstLine << QStringList{"7", "นายสมชาย ใจดี", "35", "1000000000050", "081-2", " ถนนห้วยแก้ว จ.เชียงใหม่ 50200"};
        QVariantMap homeOnly = full;
        homeOnly["C_MP"] = "";
        homeOnly["Spare3"] = "";
        QTest::newRow("home phone only, no third line")
            << homeOnly << QStringList{"7", "นายสมชาย ใจดี", "35", "1000000000050", "053-1", "9  ถนนห้วยแก้ว"};
        // A bare customer added by a name lookup and not completed yet: no age, no prefix, no
        // surname, no ID.
        QTest::newRow("bare customer") << QVariantMap{{"C_code", "12"}, {"C_name", "สมใหม่"}}
                                       << QStringList{"12", "สมใหม่ ", "", "", "", ""};
        QTest::newRow("nothing at all") << QVariantMap{} << QStringList{"", " ", "", "", "", ""};
    }
    void boxesFromTheFoundCustomer()
    {
        QFETCH(QVariantMap, columns);
        CustomerRow row;
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            row.set(it.key(), it.value());
        const PartyDetails p = LookedUpParty(row);
        QFETCH(QStringList, boxes);
        QCOMPARE((QStringList{p.code, p.fullName, p.age, p.citizenId, p.phones, p.address}), boxes);
        // The hidden name boxes belong to the same customer as the name line.
        QCOMPARE(p.name, columns.value("C_name").toString());
        QCOMPARE(p.surname, columns.value("C_Sname").toString());
    }

    void tagOfTheAddedCustomer()
    {
        QCOMPARE(AddedCustomerTag(LookupKey::Code), QStringLiteral("K1_detail_C_Code"));
        QCOMPARE(AddedCustomerTag(LookupKey::FirstName), QStringLiteral("K1_detail_C_Name"));
        QCOMPARE(AddedCustomerTag(LookupKey::CitizenId), QStringLiteral("K1_detail_ID"));
    }
};

QTEST_GUILESS_MAIN(TestPartyLookup)
#include "tst_partylookup.moc"

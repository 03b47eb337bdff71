/*
 * Holds the table that pairs each contract column with its control, how its value is saved and
 * loaded, and a caption. ContractFields builds it once, on first use, and FieldOfColumn finds a
 * column in it. The table's order is makeFields' order: the contract's own fields, the borrower's
 * boxes, the two guarantors' generated rows, then the calculation fields.
 */
#include "contractfields.h"

namespace vonu {

namespace {

// The arguments fill the field in the order given; fields given no caption get an empty one.
ContractField field(const char16_t *column, const char16_t *control, SaveAs save, LoadAs load, const char16_t *caption = u"")
{
    return {QString::fromUtf16(column), QString::fromUtf16(control), save, load, QString::fromUtf16(caption)};
}

// A party's seven boxes: code, name line, age, ID, phones, address, other details.
void addGuarantor(QList<ContractField> &fields, const char16_t *columnPrefix, const char16_t *boxPrefix)
{
    // Example: "K1_" with "T2_" gives K1_code in T2_1 through K1_other in T2_7. All seven are
    // saved as text and loaded guarded, with no caption. The count of 7 matches the array.
    static const char16_t *const suffixes[] = {u"code", u"name", u"age", u"ID", u"MP", u"address", u"other"};
    for (int i = 0; i < 7; ++i)
        fields.append({QString::fromUtf16(columnPrefix) + QString::fromUtf16(suffixes[i]),
                       QString::fromUtf16(boxPrefix) + QString::number(i + 1),
                       SaveAs::Text,
                       LoadAs::Guarded,
                       {}});
}

QList<ContractField> makeFields()
{
    using S = SaveAs;
    using L = LoadAs;
    // Only some numeric fields carry a caption, passed as the fifth argument.
    QList<ContractField> f{
        field(u"Policy_no", u"T_0", S::Text, L::Plain),
        field(u"Ref_no", u"T_67", S::Text, L::Plain),
        field(u"Amount", u"T_4", S::Number, L::Plain, u"ยอดปล่อยกู้"),
        field(u"Word", u"Text1", S::Text, L::Plain),
        field(u"Interest_rate", u"T_57", S::Number, L::Plain, u"อัตราดอกเบี้ย"),
        field(u"Fee_rate", u"T_58", S::Number, L::Plain, u"ค่าธรรมเนียมเงินกู้"),
        field(u"plub", u"T_59", S::LeadingNumber, L::Plain),
        field(u"Plub_percent", u"Check4", S::Tick, L::Flag),
        field(u"PlubAsTable", u"Check5", S::Tick, L::Flag),
        field(u"Follow_rate", u"T_60", S::Number, L::Plain, u"ค่าติดตามทวงถาม"),
        field(u"Letter_rate", u"T_61", S::Number, L::Plain, u"ทวงถามทางไปรษณิย์"),
        field(u"Notice_rate", u"T_62", S::Number, L::Plain, u"ค่ายื่น Notice"),
        field(u"ect1_detail", u"T_9", S::Text, L::Plain),
        field(u"Ect1_rate", u"T_63", S::Number, L::Plain, u"ค่าใช้จ่ายอื่น"),
        field(u"Ect2_detail", u"T_64", S::Text, L::Plain),
        field(u"Ect3_detail", u"T_65", S::Text, L::Plain),
        field(u"total_payback", u"T_68", S::Number, L::Plain, u"ยอดชำระตลอดสัญญา"),
        field(u"fee_one", u"T_71", S::LeadingNumber, L::Plain),
        field(u"fee_one_value", u"Text3", S::NumberIfAny, L::Plain, u"ค่า ธน.จ่ายครั้งเดียว"),
        field(u"fee_one_add", u"Check2", S::Tick, L::Flag),
        field(u"service_one", u"T_72", S::LeadingNumber, L::Plain),
        field(u"service_one_value", u"Text4", S::NumberIfAny, L::Plain, u"ค่าจัดการให้กู้"),
        field(u"service_one_add", u"Check3", S::Tick, L::Flag),
        field(u"ku_request", u"Text5", S::Number, L::Plain, u"ยอดขอกู้"),
        field(u"asset", u"Text11", S::Text, L::Plain),
        field(u"asset_show", u"Check1", S::Tick, L::Flag),
        field(u"Image1", u"Text8", S::Text, L::Plain),
        field(u"Image2", u"Text9", S::Text, L::Guarded),
        field(u"Image3", u"Text12", S::Text, L::Guarded),
        field(u"dt_im1", u"Text16", S::Text, L::Guarded),
        field(u"dt_im2", u"Text17", S::Text, L::Guarded),
        field(u"dt_im3", u"Text18", S::Text, L::Guarded),
        field(u"ppp", u"T_5", S::Number, L::Plain, u"คืนงวดละ/งวดชำระ"),
        field(u"period_pay", u"Combo2", S::Text, L::Plain),
        field(u"pay_no", u"T_6", S::Number, L::Plain, u"จำนวนงวด"),
        field(u"P_status", u"Frame8", S::Open, L::ClosedMark),
        field(u"total_month", u"T_7", S::Number, L::Plain, u"จำนวนเดือน"),
        field(u"P_note", u"Text2", S::Text, L::Guarded),
        field(u"Policy_date", u"DTPicker1", S::Date, L::Date),
        field(u"End_date", u"DTPicker2", S::Date, L::Date),
        field(u"First_pay_date", u"DTPicker3", S::Date, L::Date),
        field(u"En_Followup", u"T_8", S::Text, L::Guarded),
        field(u"Payan1", u"T_1", S::Text, L::Guarded),
        field(u"Payan2", u"T_2", S::Text, L::Guarded),
        field(u"Payan3", u"T_3", S::Text, L::Guarded),
        field(u"Ku_code", u"T1_1", S::Text, L::Plain),
        field(u"Ku_name", u"T1_2", S::Text, L::Plain, u"ชื่อผู้กู้"),
        field(u"Ku_age", u"T1_3", S::Text, L::Plain),
        field(u"Ku_Fname", u"T1_0", S::Text, L::Plain),
        field(u"Ku_Lname", u"T1_8", S::Text, L::Plain),
        field(u"Ku_ID", u"T1_4", S::Text, L::Plain),
        field(u"Ku_MP", u"T1_5", S::Text, L::Plain),
        field(u"Ku_address", u"T1_6", S::Text, L::Plain),
        field(u"Ku_other", u"T1_7", S::Text, L::Guarded),
    };
    // The guarantors follow the borrower's boxes: K1_ columns in T2_ boxes, K2_ columns in T3_
    // boxes.
    addGuarantor(f, u"K1_", u"T2_");
    addGuarantor(f, u"K2_", u"T3_");
    // interes_cal and TAX_Type name no control: their values are handled by their own Mode and
    // TaxOption ways of saving and loading.
    f.append({
        field(u"interes_cal", u"", S::Mode, L::Mode),
        field(u"Int_Periodly", u"Text24", S::LeadingNumber, L::Formatted),
        field(u"Fee_periodly", u"Text25", S::LeadingNumber, L::Formatted),
        field(u"Int_daily", u"Text26", S::LeadingNumber, L::Formatted),
        field(u"Fee_daily", u"Text27", S::LeadingNumber, L::Formatted),
        field(u"cal_use", u"Text28", S::Text, L::Plain),
        field(u"TAX_Type", u"", S::TaxOption, L::TaxOption),
    });
    return f;
}

} // namespace

const QList<ContractField> &ContractFields()
{
    // A function-local static is built once, on the first call, with thread-safe initialisation.
    // It lives until the program ends, so references and the pointers FieldOfColumn returns stay
    // valid.
    static const QList<ContractField> fields = makeFields();
    return fields;
}

// A linear search with an exact, case-sensitive match. It returns the first field with that
// column, or nullptr for a column not in the table.
const ContractField *FieldOfColumn(QStringView column)
{
    for (const ContractField &f : ContractFields())
        if (f.column == column)
            return &f;
    return nullptr;
}

} // namespace vonu

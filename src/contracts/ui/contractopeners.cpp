#include "contractopeners.h"

#include "common/messenger.h"
#include "customers/ui/partyboxes.h"

namespace vonu {

namespace {

// A function-local static is built on first use, so it exists whenever setContractOpeners is first
// called.
ContractOpeners &openers()
{
    static ContractOpeners o;
    return o;
}

std::function<PictureTarget *()> &pictureFinder()
{
    static std::function<PictureTarget *()> f;
    return f;
}

const QString PartyWindowClosed = QStringLiteral("หน้าจอสัญญาปิดไปแล้ว จึงส่งข้อมูลลูกค้าไปไม่ได้");

class PictureStandIn final : public PictureTarget
{
public:
    void storePicture(const QString &slotTag, const QString &fileName) override
    {
        // An unset finder, or one that returns null, counts as no contract window; the message
        // names the file so the user can find the picture.
        if (PictureTarget *window = pictureFinder() ? pictureFinder()() : nullptr)
            window->storePicture(slotTag, fileName);
        else
            showMessage(QStringLiteral("หน้าจอสัญญาปิดไปแล้ว จึงไม่ได้ใส่ภาพลงในสัญญา แฟ้มภาพอยู่ที่ ") + fileName);
    }
};

class PartyBoxesStandIn final : public PartyBoxes
{
public:
    void fillBorrower(const PartyDetails &party) override
    {
        if (PartyBoxes *boxes = PartyBoxes::contractWindow())
            boxes->fillBorrower(party);
        else
            showMessage(PartyWindowClosed);
    }
    void fillGuarantor(int guarantor, const PartyDetails &party) override
    {
        if (PartyBoxes *boxes = PartyBoxes::contractWindow())
            boxes->fillGuarantor(guarantor, party);
        else
            showMessage(PartyWindowClosed);
    }
    // With no contract window open, reads return an empty string instead of a message.
    QString borrowerCode() const override { return read(&PartyBoxes::borrowerCode); }
    QString borrowerCitizenId() const override { return read(&PartyBoxes::borrowerCitizenId); }
    QString borrowerName() const override { return read(&PartyBoxes::borrowerName); }
    QString guarantorCode(int guarantor) const override
    {
        const PartyBoxes *boxes = PartyBoxes::contractWindow();
        return boxes ? boxes->guarantorCode(guarantor) : QString();
    }

private:
    // Takes a pointer to a PartyBoxes getter so that the three borrower reads share one null
    // check.
    static QString read(QString (PartyBoxes::*box)() const)
    {
        const PartyBoxes *boxes = PartyBoxes::contractWindow();
        return boxes ? (boxes->*box)() : QString();
    }
};

} // namespace

void setContractOpeners(const ContractOpeners &o)
{
    // Replaces both openers at once, by assignment.
    openers() = o;
}

const ContractOpeners &contractOpeners()
{
    return openers();
}

PictureTarget *contractPictureTarget()
{
    static PictureStandIn standIn;
    return &standIn;
}

PartyBoxes *contractPartyBoxes()
{
    static PartyBoxesStandIn standIn;
    return &standIn;
}

void setContractPictureFinder(std::function<PictureTarget *()> finder)
{
    pictureFinder() = std::move(finder);
}

} // namespace vonu

#pragma once

#include "capture/idcardrequest.h"
#include "capture/picturetarget.h"

#include <functional>

namespace vonu {

class PartyBoxes;

// The capture and ID-card windows as the contract window reaches them. The application sets
// them once at start; while one is not set, its buttons say the window is not in this version.
struct ContractOpeners
{
    CaptureOpener *capture = nullptr;
    IdCardOpener *idCard = nullptr;
};
void setContractOpeners(const ContractOpeners &openers);
const ContractOpeners &contractOpeners();

// What the contract window hands to the capture and ID-card windows. Those windows may stay open
// after the contract window closed, so they get stand-ins that live as long as the program and
// reach the contract window open when an answer arrives; with none open the answer is refused
// with a message.
PictureTarget *contractPictureTarget();
PartyBoxes *contractPartyBoxes();
// The contract window registers where its picture rows are while it is open (as it does its
// party boxes with PartyBoxes::setContractWindowFinder).
void setContractPictureFinder(std::function<PictureTarget *()> finder);

} // namespace vonu

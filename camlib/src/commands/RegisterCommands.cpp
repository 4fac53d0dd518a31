// RegisterCommands.cpp - 32-bit register access and the camera's control flags.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"

// The reply buffer is one 32-bit word; the address goes out as that same size at payload offset 0,
// filling the 4-byte payload.
int tcVXCamera::Read32Data(int anAddress, int* apValue)
{
    LogEntered("Read32Data");
    if (apValue == nullptr) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kWord] = {};
    tcRequestFrame lcFrame(kReqRead32, 4);
    lcFrame.PutU32(0, Word(anAddress));
    const int lnResult = SendAndWait(lcFrame.Data(), kPendRead32, lcReply, nullptr);
    // The reply word is little-endian, and *apValue is written only on VXRC_OK, so after a failure
    // the caller's variable keeps what it held.
    if (lnResult == VXRC_OK) *apValue = static_cast<int>(GetU32LE(lcReply));
    return lnResult;
}

int tcVXCamera::Write32Data(int anAddress, int anValue)
{
    LogEntered("Write32Data");
    // The address comes first, then the value, each as one 32-bit word.
    SendWords(*this, kReqWrite32, {Word(anAddress), Word(anValue)});
    return VXRC_OK;
}

int tcVXCamera::SetControlFlags(const unsigned char* apFlags)
{
    LogEntered("SetControlFlags");
    if (apFlags == nullptr) return VXRC_BAD_ARG;
    // Only the first two bytes of apFlags are read, and each goes out as a full 32-bit word
    // through Flag32.
    return SendWords(*this, kReqSetControlFlags, {Flag32(apFlags[0]), Flag32(apFlags[1])});
}

int tcVXCamera::GetControlFlags(unsigned char* apFlags)
{
    LogEntered("GetControlFlags");
    if (apFlags == nullptr) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kTwoWords] = {};
    const int lnResult = AskCamera(*this, kReqGetControlFlags, kPendControlFlags, lcReply);
    if (lnResult != VXRC_OK) return lnResult;
    // Any nonzero word reads back as 1, so apFlags[0] and apFlags[1] hold only 0 or 1 whatever the
    // camera sent: the word at offset 0 is flag 0, the word at offset 4 is flag 1.
    apFlags[0] = GetU32LE(lcReply, 0) != 0 ? 1 : 0;
    apFlags[1] = GetU32LE(lcReply, 4) != 0 ? 1 : 0;
    return VXRC_OK;
}

// ModelPrefix.cpp - model name prefix comparison.
#include "ModelPrefix.h"

#include <cctype>
#include <cstring>

bool ModelHasPrefix(const TVXCameraHardware& acHardware, const char* acPrefix)
{
    const size_t lnLength = std::strlen(acPrefix);
    // The name field need not end in a NUL: only its own bytes are compared.
    if (lnLength > sizeof(acHardware.ModelNumber)) return false;
    bool lbAsWritten = true;
    bool lbLower = true;
    for (size_t i = 0; i < lnLength; ++i)
    {
        const char lnName = acHardware.ModelNumber[i];
        const char lnPrefix = acPrefix[i];
        lbAsWritten = lbAsWritten && lnName == lnPrefix;
        lbLower = lbLower && lnName == static_cast<char>(std::tolower(static_cast<unsigned char>(lnPrefix)));
    }
    return lbAsWritten || lbLower;
}

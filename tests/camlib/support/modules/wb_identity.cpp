// wb_identity.cpp - a handler module that only says which build of it was loaded (VX_WB_IDENTITY),
// so the module scan's tests can tell the checked file from one swapped in after the check. It
// registers nothing and needs nothing of the library.
extern "C" __attribute__((visibility("default"))) const char* WbIdentity()
{
    return VX_WB_IDENTITY;
}

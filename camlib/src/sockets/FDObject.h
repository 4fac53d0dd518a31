// FDObject.h - the base of the library's descriptor objects: one descriptor, owned by the object.
#pragma once

class HFDObject
{
  public:
    static constexpr int kNoFd = -1;

    HFDObject() = default;
    virtual ~HFDObject() = default;
    HFDObject(const HFDObject&) = delete;
    HFDObject& operator=(const HFDObject&) = delete;

    virtual int GetFd() const { return mFd; }
    // Replaces the descriptor; the previous one is not closed (the caller took it over).
    virtual void SetFd(int anFd) { mFd = anFd; }

  protected:
    int mFd = kNoFd;
};

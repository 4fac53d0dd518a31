// SourceSuccession.cpp - the succession of image sources a display follows.
#include "SourceSuccession.h"

#include "PravixWidget.h"

#include <algorithm>

bool tcSourceSuccession::Announce(PravixWidget* apWidget)
{
    if (!apWidget || !apWidget->HasImageSources()) return false;
    // Drop the records of widgets gone meanwhile, so an address used again is not taken for them.
    mcImageSources.erase(std::remove_if(mcImageSources.begin(), mcImageSources.end(),
                                        [](const tsAnnounced& arEntry) { return arEntry.Widget.isNull(); }),
                         mcImageSources.end());
    if (IsImageSource(apWidget)) return false;
    mcImageSources.append(tsAnnounced{apWidget, apWidget});
    if (!mbAwaiting) return false;
    mbAwaiting = false;
    return true;
}

PravixWidget* tcSourceSuccession::Lose(const QObject* apGone)
{
    if (!IsImageSource(apGone)) return nullptr;
    for (auto it = mcImageSources.crbegin(); it != mcImageSources.crend(); ++it)
        if (it->Address != apGone && !it->Widget.isNull())
        {
            mbAwaiting = false;
            return it->Widget;
        }
    mbAwaiting = true;
    return nullptr;
}

PravixWidget* tcSourceSuccession::Newest() const
{
    for (auto it = mcImageSources.crbegin(); it != mcImageSources.crend(); ++it)
        if (!it->Widget.isNull()) return it->Widget;
    return nullptr;
}

bool tcSourceSuccession::IsImageSource(const QObject* apWidget) const
{
    // By address alone: a dying widget's guard may already read null. Records of gone widgets are
    // dropped before another widget is recorded, so an address is never taken for a former owner's.
    return apWidget != nullptr &&
           std::any_of(mcImageSources.cbegin(), mcImageSources.cend(),
                       [apWidget](const tsAnnounced& arEntry) { return arEntry.Address == apWidget; });
}

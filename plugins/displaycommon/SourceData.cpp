// SourceData.cpp - the source menu entry.
#include "SourceData.h"

// Builds one source menu entry, either the empty record or one naming a widget, an image name and
// its index, keeping the widget's address apart from its guard.
tcSourceData::tcSourceData(QObject* apParent) : QObject(apParent) {}

tcSourceData::tcSourceData(PravixWidget* apSource, const QString& acName, int anIndex, QObject* apParent)
    : QObject(apParent), mpSource(apSource), SourceName(acName), SourceIndex(anIndex),
      mpSourceObject(apSource)
{
}

tcSourceData::~tcSourceData() = default;

tcSourceData& tcSourceData::operator=(const tcSourceData& arOther)
{
    mpSource = arOther.mpSource;
    SourceName = arOther.SourceName;
    SourceIndex = arOther.SourceIndex;
    // The address moves with the guard, so IsSource and mpSource keep naming one widget.
    mpSourceObject = arOther.mpSourceObject;
    return *this;
}

// ColorMapList.h - the image window's fourteen colour maps, in the order of its Color Set box:
// "B&W", "Bone", "Hot", then one map per colour-map resource in name order, each named by its file's
// base name with the first letter upper-cased.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QwtLinearColorMap;

class tcColorMapList
{
public:
    // Where the colour-map resources are listed.
    static const char* const kResourceFolder;

    tcColorMapList();
    ~tcColorMapList();
    tcColorMapList(const tcColorMapList&) = delete;
    tcColorMapList& operator=(const tcColorMapList&) = delete;

    int Count() const { return mcMaps.size(); }
    QString Name(int anIndex) const { return mcNames.at(anIndex); }
    // The map at the index; the first map for an index outside the list.
    const QwtLinearColorMap& Map(int anIndex) const;

private:
    QList<QwtLinearColorMap*> mcMaps; // owned
    QStringList mcNames;
};

// Makes the plugin's resources (icon, colour maps) available; later calls do nothing.
void InitImageViewResources();

// ColorMapList.cpp - building the colour-map list from the built-in tables and the resources.
#include "ColorMapList.h"

#include "ColorMapFile.h"
#include "ColorMapTables.h"

#include <qwt_color_map.h>

#include <QDir>

#include <mutex>

// Outside any namespace, as Q_INIT_RESOURCE needs.
static void InitImageViewResourceFile()
{
    Q_INIT_RESOURCE(imageview);
}

void InitImageViewResources()
{
    // The resources live in the plugin's static core library, whose resource object nothing
    // references by name; they are registered explicitly.
    static std::once_flag scOnce;
    std::call_once(scOnce, InitImageViewResourceFile);
}

const char* const tcColorMapList::kResourceFolder = ":/SnapshotPlugIn/colormaps";

tcColorMapList::tcColorMapList()
{
    InitImageViewResources();
    mcMaps.append(new QwtLinearColorMap(Qt::black, Qt::white, QwtColorMap::RGB));
    mcNames.append(QStringLiteral("B&W"));
    mcMaps.append(ColorMapFromTable(BoneTable()));
    mcNames.append(QStringLiteral("Bone"));
    mcMaps.append(ColorMapFromTable(HotTable()));
    mcNames.append(QStringLiteral("Hot"));

    const QDir lcFolder(QString::fromLatin1(kResourceFolder));
    const QStringList lcFiles = lcFolder.entryList(QStringList{QStringLiteral("*.txt")},
                                                   QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& lcFile : lcFiles)
    {
        QString lcName;
        QwtLinearColorMap* lpMap = LoadColorMapFile(lcFolder.filePath(lcFile), lcName);
        if (!lpMap) continue;
        if (!lcName.isEmpty()) lcName[0] = lcName.at(0).toUpper();
        mcMaps.append(lpMap);
        mcNames.append(lcName);
    }
}

tcColorMapList::~tcColorMapList()
{
    qDeleteAll(mcMaps);
}

const QwtLinearColorMap& tcColorMapList::Map(int anIndex) const
{
    if (anIndex < 0 || anIndex >= mcMaps.size()) anIndex = 0;
    return *mcMaps.at(anIndex);
}
